#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QQuickItem;

namespace Tvwa {
class TvwRawIni;
} // namespace Tvwa

// The script a web view runs after its page has loaded: the built-in login script, filled in
// with the shortcut's user name and password, or a script file beside the shortcut.
class TvwWebLoginScript : public QObject
{
    Q_OBJECT

public:
    enum ScriptType {
        NoScript = 0,
        BuiltIn = 1,
        ScriptFile = 2,
    };

    // A login script is a few lines; a larger file is not run.
    static constexpr qint64 MaxScriptBytes = 1024 * 1024;

    explicit TvwWebLoginScript(QObject* parent = nullptr);

    void clear();
    void load(const Tvwa::TvwRawIni& settings);

    [[nodiscard]] int scriptType() const { return m_scriptType; }
    [[nodiscard]] int delay() const { return m_delay; }
    [[nodiscard]] QString confirmUrl() const { return m_confirmUrl; }
    [[nodiscard]] QVariant result() const { return m_result; }

    Q_INVOKABLE [[nodiscard]] QString script() const { return m_script; }
    // Invokes the QML function funcName of item, without arguments, delay ms from now.
    Q_INVOKABLE void lazyRun(QQuickItem* item, const QString& funcName, int delay);
    Q_INVOKABLE void lazyRun(QQuickItem* item, const QString& funcName);
    Q_INVOKABLE void setResult(const QVariant& result);

private:
    QString m_runScriptSetting;
    QString m_script;
    int m_scriptType = NoScript;
    int m_delay = 0;
    QString m_confirmUrl;
    QString m_user;
    QString m_password;
    QString m_userElementId;
    QString m_passwordElementId;
    QString m_buttonElementId;
    QVariant m_result;
};
