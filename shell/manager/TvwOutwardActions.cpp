/*
 * Carries out the window's requests that leave the player. It starts the process monitor and the
 * schedule editor as detached processes, opens URLs and local paths through the desktop services,
 * checks the clipboard and builds the short license text. Helper programs are looked for beside
 * the player's own executable first.
 */
#include "TvwOutwardActions.h"

#include "TvwVersionInfo.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Tvwa {

namespace {

constexpr char ProcMonProgram[] = "TvwKeeper";
constexpr char SchedulerProgram[] = "TessaviewScd";

// Joins the bare name onto the running executable's directory with no extension added, so the name
// has to match the file as it is on disk.
QString besidePlayer(const char* program)
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QLatin1StringView(program));
}

} // namespace

TvwOutwardActions::TvwOutwardActions(const TvwVersionInfo* versionInfo, QObject* parent)
    : QObject(parent)
    , m_versionInfo(versionInfo)
{}

bool TvwOutwardActions::openProcMon()
{
    const QString program = besidePlayer(ProcMonProgram);
    // Checking for the file first gives a missing monitor and a failed launch different messages.
    if (!QFileInfo::exists(program)) {
        emit requestMessageBox(tr("Tessaview Process Monitor is not found."),
                               QStringLiteral("caution"));
        return false;
    }
    if (!QProcess::startDetached(program, {QStringLiteral("-sw")})) {
        emit requestMessageBox(tr("Unable to start Tessaview Process Monitor."),
                               QStringLiteral("caution"));
        return false;
    }
    return true;
}

void TvwOutwardActions::openScheduler()
{
    const QString program = schedulerProgram();
    // An empty path means the editor is neither beside the player nor on PATH. The launch is then
    // skipped, and the failure is reported by signal rather than by message box.
    if (!program.isEmpty() && QProcess::startDetached(program, {}))
        emit openSchedulerSucceeded();
    else
        emit openSchedulerFailed();
}

QString TvwOutwardActions::schedulerProgram()
{
    const QFileInfo beside(besidePlayer(SchedulerProgram));
    // The file beside the player is used only if it is an executable regular file. A directory or
    // a non-executable file of that name falls back to the PATH search.
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(QLatin1StringView(SchedulerProgram));
}

bool TvwOutwardActions::openUrl(const QString& url)
{
    // TolerantMode lets loosely typed input still form a URL.
    return QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

bool TvwOutwardActions::openPathWithShell(const QString& path)
{
    // Turns the path into a file URL, so the desktop opens it with its associated program.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool TvwOutwardActions::hasClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Only non-empty plain text counts.
    return clipboard && !clipboard->text().isEmpty();
}

QFontMetricsF TvwOutwardActions::fontMetrics(const QFont& font)
{
    return QFontMetricsF(font);
}

QString TvwOutwardActions::shortLicense() const
{
    return tr("%1 version %2\n%3\nThis program uses the Qt framework under the GNU Lesser General "
              "Public License version 3, and further libraries whose notices follow.")
        .arg(m_versionInfo->productName(), m_versionInfo->productVersion(),
             m_versionInfo->copyright());
}

} // namespace Tvwa
