/*
 * Copies each playback setting out of the configuration into a plain value, taking the effective
 * schedule path. The designated initializers must keep the struct's field order.
 */
#include "TvwPlaybackSettings.h"

#include "TvwConfig.h"

namespace Tvwa {

TvwPlaybackSettings TvwPlaybackSettings::of(const TvwConfig& config)
{
    return {
        .dataDirPath = config.dataDirPath(),
        .usingSchedule = config.usingSchedule(),
        .schedulePath = config.effectiveSchedulePath(),
        .holidayInSchedule = config.holidayInSchedule(),
        .useDefaultPathIfEmptySchedule = config.useDefaultPathIfEmptySchedule(),
        .duration = config.duration(),
        .videoUseOwnDuration = config.videoUseOwnDuration(),
        .extractingDurationEmbeddedInName = config.extractingDurationEmbeddedInName(),
        .pdfOnlyFirstPage = config.pdfOnlyFirstPage(),
        .directoryHierarchyDepth = config.directoryHierarchyDepth(),
        .shufflePlayback = config.shufflePlayback(),
    };
}

} // namespace Tvwa
