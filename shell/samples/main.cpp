// Makes a folder the main window's content folder, as a user would choose it in the
// settings, unless the player has been set up already. scripts/run uses it for the samples.
#include "TvwApplicationNames.h"
#include "TvwCom.h"
#include "TvwConfig.h"
#include "TvwVersionInfo.h"
#include "TvwWindowIds.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QTextStream>

using namespace Tvwa;

int main(int argc, char* argv[])
{
    // The settings take their default font from the application: a GUI application without a
    // window, so that it has one and runs on any display or none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || !QFileInfo(arguments.at(1)).isDir()) {
        err << "Usage: tvw_use_samples <folder>\n";
        return 2;
    }
    const TvwVersionInfo versionInfo;
    TvwApplicationNames::apply(versionInfo);

    TvwConfig config;
    config.setConfigDirPath(TvwCom::appDataPath());
    config.setId(TvwWindowIds::mainWindowId());
    // A player that ran before has its settings; they are the user's and stay.
    if (QFileInfo::exists(config.databaseFilePath()))
        return 0;
    QDir().mkpath(TvwCom::appDataPath());
    QString message;
    if (!config.load(&message)) {
        err << "Cannot create the settings: " << message << '\n';
        return 1;
    }
    config.setDataDirPath(QFileInfo(arguments.at(1)).absoluteFilePath());
    // Off screen there is no monitor to place the window on: with no rectangle stored, the
    // player centres its first window on the user's primary monitor.
    config.setWindowRect(QRect());
    if (!config.save(&message)) {
        err << "Cannot save the settings: " << message << '\n';
        return 1;
    }
    return 0;
}
