#pragma once

#include <QMetaType>
#include <QString>

namespace Tvwa {

class TvwConfig;

// The settings the content thread plays by. The GUI thread copies them out of the window
// configuration and hands the copy over, so the content thread never reads the configuration
// while it is being written.
struct TvwPlaybackSettings
{
    QString dataDirPath;
    bool usingSchedule = false;
    QString schedulePath;
    bool holidayInSchedule = false;
    bool useDefaultPathIfEmptySchedule = false;
    int duration = 0;
    bool videoUseOwnDuration = false;
    bool extractingDurationEmbeddedInName = false;
    bool pdfOnlyFirstPage = false;
    int directoryHierarchyDepth = 1;
    bool shufflePlayback = false;

    [[nodiscard]] static TvwPlaybackSettings of(const TvwConfig& config);
    [[nodiscard]] bool operator==(const TvwPlaybackSettings& other) const = default;
};

} // namespace Tvwa

Q_DECLARE_METATYPE(Tvwa::TvwPlaybackSettings)
