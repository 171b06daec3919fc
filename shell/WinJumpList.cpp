/*
 * Writes the user's desktop entry for the application, with one extra action that runs a program
 * from the application's folder. registerTasks fills the main group and the action group, then
 * saves them to the path from entryPath.
 */
#include "WinJumpList.h"

#include "TvwDesktopEntry.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace Tvwa {

namespace {

Q_LOGGING_CATEGORY(lcJumpList, "tessaview.jumplist")

const QString ShowOnThisMonitorAction = QStringLiteral("show-on-this-monitor");

} // namespace

void WinJumpList::registerTasks()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString& main = TvwDesktopEntry::MainGroup;
    // The desktop entry format names an action's group "Desktop Action" followed by the id listed
    // under Actions.
    const QString actionGroup = QStringLiteral("Desktop Action ") + ShowOnThisMonitorAction;

    TvwDesktopEntry entry;
    entry.setValue(main, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setValue(main, QStringLiteral("Version"), QStringLiteral("1.4"));
    entry.setValue(main, QStringLiteral("Name"), QStringLiteral("Tessaview"));
    entry.setValue(main, QStringLiteral("Exec"),
                   TvwDesktopEntry::execLine({QCoreApplication::applicationFilePath()}));
    entry.setValue(main, QStringLiteral("Path"), folder);
    // Actions is a semicolon-terminated list, here holding a single id.
    entry.setValue(main, QStringLiteral("Actions"), ShowOnThisMonitorAction + u';');
    entry.setValue(actionGroup, QStringLiteral("Name"), tr("Show on This Monitor"));
    entry.setValue(actionGroup, QStringLiteral("Exec"),
                   TvwDesktopEntry::execLine({folder + QStringLiteral("/DisplayShift")}));

    QString error;
    // A failed write is only logged, and the caller gets no result.
    if (!entry.save(entryPath(), &error))
        qCWarning(lcJumpList) << "Cannot write the desktop entry" << error;
}

QString WinJumpList::entryPath()
{
    // Points to the applications folder under the user's writable data location, where per-user
    // entries are looked up.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/applications/com.morlande.Tessaview.desktop");
}

} // namespace Tvwa
