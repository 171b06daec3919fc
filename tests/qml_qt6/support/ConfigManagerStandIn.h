#pragma once

#include "TvwLocaleDateNames.h"

#include <QString>

// The settings back end as the controls see it: the real locale date names plus its URL
// functions, which stand in here until that back end is merged.
class ConfigManagerStandIn : public Tvwa::TvwLocaleDateNames
{
    Q_OBJECT

public:
    explicit ConfigManagerStandIn(QObject* parent = nullptr);

    Q_INVOKABLE [[nodiscard]] bool isDirectory(const QString& path) const;
    Q_INVOKABLE [[nodiscard]] bool isFile(const QString& path) const;
    Q_INVOKABLE [[nodiscard]] QString getLocalPathFromUrl(const QString& url) const;
};
