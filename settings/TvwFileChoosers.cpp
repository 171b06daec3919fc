/*
 * Shows the settings pages' modal folder and file dialogs and hands a chosen path back to the
 * asking QML item by calling one of its functions by name. Each chooser returns early without an
 * item or a widget application. Schedule files start in a folder worked out from the given path,
 * falling back to the documents folder chain.
 */
#include "TvwFileChoosers.h"

#include "TvwConfig.h"
#include "TvwLog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QQuickItem>
#include <QStandardPaths>

namespace Tvwa {

namespace {

// The dialogs are widgets: without a QApplication they would abort the process.
bool canShowDialogs()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    TvwLog::warning(QStringLiteral("Settings: no file dialog without a widget application"));
    return false;
}

void handBack(QQuickItem* item, const char* function, const QString& path)
{
    // An empty path, as a cancelled dialog returns, calls nothing.
    if (path.isEmpty())
        return;
    // The item gets the path with native separators, whatever form the dialog returned.
    QMetaObject::invokeMethod(item, function, Q_ARG(QString, QDir::toNativeSeparators(path)));
}

QString chooseOpenFile(const QString& startFolder, const QString& filter)
{
    return QFileDialog::getOpenFileName(
        nullptr, QCoreApplication::translate("Tvwa::TvwConfigManager", "Open Schedule File"),
        startFolder, filter);
}

} // namespace

void TvwFileChoosers::chooseDirectory(QQuickItem* item, const QString& defaultPath)
{
    if (!item || !canShowDialogs())
        return;
    handBack(
        item, "setDataFolderPath",
        QFileDialog::getExistingDirectory(nullptr, QString(), defaultPath, QFileDialog::ReadOnly));
}

void TvwFileChoosers::chooseScheduleFile(QQuickItem* item, const QString& defaultPath)
{
    const QString startFolder = scheduleStartFolder(defaultPath);
    if (!item || !canShowDialogs())
        return;
    // The two filters are joined with ";;", the dialog's separator between filter entries.
    const QString filter = QStringLiteral("%1;;%2").arg(
        QCoreApplication::translate("Tvwa::TvwConfigManager", "Schedule File (*.tvscd)"),
        QCoreApplication::translate("Tvwa::TvwConfigManager", "Others (*.*)"));
    handBack(item, "setFilePath", chooseOpenFile(startFolder, filter));
}

void TvwFileChoosers::chooseFile(QQuickItem* item, const QString& filter,
                                 const QString& defaultPath)
{
    if (!item || !canShowDialogs())
        return;
    handBack(item, "setFilePath", chooseOpenFile(defaultPath, filter));
}

QString TvwFileChoosers::defaultScheduleFolder()
{
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (folder.cd(QStringLiteral("Tessaview")))
        folder.cd(QStringLiteral("schedule"));
    return folder.absolutePath();
}

QString TvwFileChoosers::scheduleStartFolder(const QString& defaultPath)
{
    // The configured default schedule path, matched in any letter case, also starts in the default
    // folder rather than next to that file.
    if (defaultPath.isEmpty() ||
        defaultPath.compare(TvwConfig::getDefaultSchedulePath(), Qt::CaseInsensitive) == 0) {
        return defaultScheduleFolder();
    }
    const QFileInfo info(defaultPath);
    // An existing file such as C:\plans\week.tvscd starts the dialog in its folder, returned as
    // C:/plans.
    if (info.isFile())
        return info.absolutePath();
    if (info.isDir())
        return defaultPath;
    // A path that exists as neither a file nor a folder falls back to the default folder.
    return defaultScheduleFolder();
}

} // namespace Tvwa
