#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QCoreApplication;
class QTranslator;

namespace Tvwa {

// Installs every "*_<language>.qm" from the folder "translations" beside the executable
// and then from ":/translations", and removes them again when destroyed.
class TvwTranslator : public QObject
{
public:
    explicit TvwTranslator(QCoreApplication* application, QObject* parent = nullptr);
    ~TvwTranslator() override;

    // The default locale's language code: "ja" for ja_JP, empty for a name without "_".
    [[nodiscard]] static QString languageCode();

    // True when this call installed at least one translation.
    bool load(const QString& language);
    bool loadForDefaultLocale();

private:
    QCoreApplication* m_application;
    QStringList m_folders;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

} // namespace Tvwa
