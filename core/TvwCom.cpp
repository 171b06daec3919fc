/*
 * Holds process-wide start-up values in one object that is never destroyed, and expands
 * environment references in text. The data path falls back to a standard location when it has not
 * been set. Expansion scans from left to right and resumes after each inserted value.
 */
#include "TvwCom.h"

#include "TvwVersionInfo.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Tvwa {

TvwCom* TvwCom::instance()
{
    static TvwCom* const com = new TvwCom;
    return com;
}

void TvwCom::setAppDataPath(const QString& path)
{
    instance()->m_appDataPath = path;
}

QString TvwCom::appDataPath()
{
    const QString& stored = instance()->m_appDataPath;
    if (!stored.isEmpty())
        return stored;
    // The folder the start-up would have stored, for callers that run before it.
    const TvwVersionInfo version;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
           version.companyDomain() + u'/' + version.productName();
}

void TvwCom::setWindowId(const QString& id)
{
    instance()->m_windowId = id.toUpper();
}

QString TvwCom::windowId()
{
    return instance()->m_windowId;
}

QString TvwCom::expandVariables(const QString& text)
{
    static const QRegularExpression reference(
        QStringLiteral(R"((%([^%]+)%|\$([A-Za-z_][A-Za-z0-9_]*)|\$\{([^}]+)\}))"));

    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString result = text;
    qsizetype from = 0;
    for (QRegularExpressionMatch match = reference.match(result, from); match.hasMatch();
         match = reference.match(result, from)) {
        // Only one of the three alternatives captures, so the first non-empty group is the name.
        // An unset variable gives an empty value, which removes the reference.
        QString name = match.captured(2);
        if (name.isEmpty())
            name = match.captured(3);
        if (name.isEmpty())
            name = match.captured(4);
        const QString value = environment.value(name);
        result.replace(match.capturedStart(), match.capturedLength(), value);
        // Resuming after the inserted value keeps it from being expanded again: with HOME set to
        // /h, "%HOME%/x" becomes "/h/x" and the search restarts at index 2.
        from = match.capturedStart() + value.size();
    }
    return result;
}

} // namespace Tvwa
