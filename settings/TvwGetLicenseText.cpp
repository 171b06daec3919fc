/*
 * Reads the licence notices of one folder and emits them as text chunks. start walks fileNames in
 * order and picks for each the best language variant through chosenFile and languageVariant. The
 * program's own licence goes out alone, followed by a pause of PauseAfterOwnLicenceMs, and the
 * rest goes out in one final chunk before finished.
 */
#include "TvwGetLicenseText.h"

#include "TvwTranslator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QThread>

namespace Tvwa {

namespace {

constexpr int PauseAfterOwnLicenceMs = 5000;

// Sleeps in short steps so that a reader whose text nobody waits for any more ends soon.
void pauseUnlessInterrupted(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    QThread* thread = QThread::currentThread();
    // Each step sleeps at most 50 ms and at least 1 ms, so a 5000 ms pause takes about a hundred
    // steps and an interruption ends it within one step.
    while (!deadline.hasExpired() && !thread->isInterruptionRequested())
        QThread::msleep(std::min<qint64>(50, std::max<qint64>(1, deadline.remainingTime())));
}

} // namespace

const QStringList TvwGetLicenseText::fileNames{
    QStringLiteral("License.txt"),      QStringLiteral("License_Coverage.txt"),
    QStringLiteral("LICENSE-LGPL-3"),   QStringLiteral("LICENSE_BOTAN"),
    QStringLiteral("LICENSE_ICU"),      QStringLiteral("LICENSE_MEDIAINFO"),
    QStringLiteral("LICENSE_ZLIB"),     QStringLiteral("LICENSE_Qt"),
    QStringLiteral("LICENSE.Chromium"), QStringLiteral("LICENSE_PDFium"),
    QStringLiteral("LICENSE_TinyEXIF"), QStringLiteral("LICENSE_FFmpeg"),
};

TvwGetLicenseText::TvwGetLicenseText(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
{}

QString TvwGetLicenseText::defaultFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("LICENSE"));
}

QString TvwGetLicenseText::languageVariant(const QString& name, const QString& language)
{
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return name;
    // The language goes before the first dot: "License_Coverage.txt" in "de" becomes
    // "License_Coverage_de.txt".
    return name.left(dot) + u'_' + language + name.mid(dot);
}

QString TvwGetLicenseText::chosenFile(const QString& name, const QString& language) const
{
    const QDir folder(m_folder);
    QStringList candidates;
    if (!language.isEmpty())
        candidates.append(languageVariant(name, language));
    candidates.append(languageVariant(name, QStringLiteral("en")));
    candidates.append(name);
    for (const QString& candidate : std::as_const(candidates)) {
        if (folder.exists(candidate))
            return folder.filePath(candidate);
    }
    return {};
}

void TvwGetLicenseText::start()
{
    QString buffer;
    if (!QDir(m_folder).exists()) {
        // A missing folder still emits an empty chunk and finished, so a listener waiting for the
        // end is released.
        emit licenseTextGotten(buffer);
        emit finished();
        return;
    }

    const QString language = TvwTranslator::languageCode();
    for (const QString& name : fileNames) {
        const QString path = chosenFile(name, language);
        if (path.isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // One notice that cannot be read must not hide the others.
            qWarning() << "Licence notice skipped:" << path << file.errorString();
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        if (text.isEmpty())
            continue;

        // A heading made of the notice's name and 80 "=" precedes each notice that is not the
        // first in its chunk.
        if (!buffer.isEmpty())
            buffer += QStringLiteral("\n\n\n===== %1 %2\n").arg(name, QString(80, u'='));
        buffer += text;
        // If the own licence is missing, unreadable or empty, nothing is emitted early and there
        // is no pause; every notice then arrives in the final chunk.
        if (name == fileNames.constFirst()) {
            emit licenseTextGotten(buffer);
            buffer.clear();
            pauseUnlessInterrupted(PauseAfterOwnLicenceMs);
        }
    }
    // This chunk may be empty when no notice followed the own licence.
    emit licenseTextGotten(buffer);
    emit finished();
}

} // namespace Tvwa
