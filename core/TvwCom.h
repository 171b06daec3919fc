#pragma once

#include <QObject>
#include <QString>

namespace Tvwa {

// Process-wide values settled once at start-up, read by every later service.
class TvwCom : public QObject
{
    Q_OBJECT

public:
    static TvwCom* instance();

    static void setAppDataPath(const QString& path);
    [[nodiscard]] static QString appDataPath();

    // Ids are stored upper-case so that every later comparison can be exact.
    static void setWindowId(const QString& id);
    [[nodiscard]] static QString windowId();

    // Replaces %NAME%, $NAME and ${NAME} with the variable's value (empty when unset);
    // inserted values are not searched again.
    [[nodiscard]] static QString expandVariables(const QString& text);

private:
    TvwCom() = default;

    QString m_appDataPath;
    QString m_windowId;
};

} // namespace Tvwa
