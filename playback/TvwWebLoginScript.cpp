/*
 * Builds the script a web view runs after loading, using a shortcut's settings, and lets QML call
 * view functions later. load clears the old state and then picks either the built-in resource
 * script or a script file resolved against the shortcut's folder. Only when a script is found does
 * it read the delay, the confirm URL, the credentials and the element ids. The built-in script
 * gets those values as escaped JavaScript string literals in place of its placeholders; a script
 * file runs as written.
 */
#include "TvwWebLoginScript.h"

#include "TvwLog.h"
#include "TvwRawIni.h"
#include "TvwSmallFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

namespace {

const QString BuiltInScriptPath = QStringLiteral(":/JS/InternalLogin.js");

QString readBuiltInScript()
{
    QFile file(BuiltInScriptPath);
    // A missing resource gives an empty script, which load turns into NoScript.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A script file named by a shortcut may lie anywhere; it is read only when it is a regular
// file of a script's size, and the log says which file runs.
QString readScriptFile(const QString& shortcutPath, const QString& scriptPath)
{
    const Tvwa::TvwSmallFile::Content file =
        Tvwa::TvwSmallFile::read(scriptPath, TvwWebLoginScript::MaxScriptBytes);
    if (!file.isRead()) {
        Tvwa::TvwLog::warning(
            TvwWebLoginScript::tr("The script file %1 of the web shortcut %2 is not run. %3")
                .arg(QDir::toNativeSeparators(scriptPath), QDir::toNativeSeparators(shortcutPath),
                     file.error));
        return {};
    }
    const QString script = QString::fromUtf8(file.bytes);
    // An empty file counts as no script: it is not announced, and load records NoScript.
    if (!script.isEmpty()) {
        Tvwa::TvwLog::notice(
            TvwWebLoginScript::tr("The web shortcut %1 runs the script file %2.")
                .arg(QDir::toNativeSeparators(shortcutPath), QDir::toNativeSeparators(scriptPath)));
    }
    return script;
}

// A JavaScript string literal of text: whatever the text holds, it stays one string.
QString scriptLiteral(const QString& text)
{
    // Serializes a one-element JSON array and strips the brackets, leaving a quoted, escaped
    // string: a"b becomes "a\"b", quotes included.
    QString literal = QString::fromUtf8(
        QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).chopped(1).mid(1));
    literal.replace(u'<', QStringLiteral("\\u003c"));
    literal.replace(u'>', QStringLiteral("\\u003e"));
    literal.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    literal.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return literal;
}

} // namespace

TvwWebLoginScript::TvwWebLoginScript(QObject* parent)
    : QObject(parent)
{}

void TvwWebLoginScript::clear()
{
    m_runScriptSetting.clear();
    m_script.clear();
    m_scriptType = NoScript;
    m_delay = 0;
    m_confirmUrl.clear();
    m_user.clear();
    m_password.clear();
    m_userElementId.clear();
    m_passwordElementId.clear();
    m_buttonElementId.clear();
    m_result.clear();
}

void TvwWebLoginScript::load(const Tvwa::TvwRawIni& settings)
{
    // Cleared first so that no value from a shortcut read earlier survives into this one.
    clear();
    m_runScriptSetting =
        settings.text(QStringLiteral("Tvwc/RunScriptOnLoaded")).value_or(QString());
    if (m_runScriptSetting.compare(QLatin1String("internal"), Qt::CaseInsensitive) == 0) {
        m_script = readBuiltInScript();
        m_scriptType = m_script.isEmpty() ? NoScript : BuiltIn;
    } else if (!m_runScriptSetting.isEmpty()) {
        // Relative names resolve against the shortcut's folder: js/login.js beside a shortcut in
        // /show gives /show/js/login.js, and cleanPath folds any "..".
        const QDir folder = QFileInfo(settings.filePath()).absoluteDir();
        m_script = readScriptFile(settings.filePath(),
                                  QDir::cleanPath(folder.absoluteFilePath(m_runScriptSetting)));
        m_scriptType = m_script.isEmpty() ? NoScript : ScriptFile;
    }
    if (m_scriptType == NoScript)
        return;

    const auto text = [&settings](const char* key) {
        return settings.text(QStringLiteral("Tvwc/") + QLatin1String(key)).value_or(QString());
    };
    // Seconds in the file, milliseconds here: 2.5 gives 2500, and a missing key gives 0.
    m_delay = int(settings.value(QStringLiteral("Tvwc/ScriptDelayTime"), 0.0).toDouble() * 1000);
    m_user = text("ScriptUser");
    m_password = text("ScriptPassword");
    m_confirmUrl = text("ScriptConfirmUrl");
    m_userElementId = text("ScriptUserElementId");
    m_passwordElementId = text("ScriptPasswordElementId");
    m_buttonElementId = text("ScriptButtonElementId");

    // Each placeholder is replaced by a quoted literal, so it stands in the built-in script where
    // a string expression goes.
    if (m_scriptType == BuiltIn) {
        m_script.replace(QLatin1String("%USERELEMENTID%"), scriptLiteral(m_userElementId));
        m_script.replace(QLatin1String("%PASSWORDELEMENTID%"), scriptLiteral(m_passwordElementId));
        m_script.replace(QLatin1String("%SUBMITELEMENTID%"), scriptLiteral(m_buttonElementId));
        m_script.replace(QLatin1String("%USERNAME%"), scriptLiteral(m_user));
        m_script.replace(QLatin1String("%PASSWORD%"), scriptLiteral(m_password));
    }
}

void TvwWebLoginScript::lazyRun(QQuickItem* item, const QString& funcName, int delay)
{
    // The QPointer drops the call when the item is gone before the timer fires; the timer is also
    // tied to this object.
    QTimer::singleShot(delay, this, [item = QPointer<QQuickItem>(item), funcName] {
        if (item)
            QMetaObject::invokeMethod(item, funcName.toLatin1().constData());
    });
}

void TvwWebLoginScript::lazyRun(QQuickItem* item, const QString& funcName)
{
    // A delay of 0 still defers the call to a later pass of the event loop.
    lazyRun(item, funcName, 0);
}

void TvwWebLoginScript::setResult(const QVariant& result)
{
    m_result = result;
    qDebug() << "Result" << result;
}
