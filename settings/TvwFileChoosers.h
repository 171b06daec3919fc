#pragma once

#include <QString>

class QQuickItem;

namespace Tvwa {

// The modal folder and file dialogs of the settings pages. A chosen path goes back to the asking
// QML item through its function setDataFolderPath or setFilePath (one string parameter).
class TvwFileChoosers
{
public:
    TvwFileChoosers() = delete;

    static void chooseDirectory(QQuickItem* item, const QString& defaultPath);
    static void chooseScheduleFile(QQuickItem* item, const QString& defaultPath);
    static void chooseFile(QQuickItem* item, const QString& filter, const QString& defaultPath);

    // Documents/Tessaview/schedule, or as far down that road as the folders exist.
    [[nodiscard]] static QString defaultScheduleFolder();
    [[nodiscard]] static QString scheduleStartFolder(const QString& defaultPath);
};

} // namespace Tvwa
