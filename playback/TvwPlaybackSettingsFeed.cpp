/*
 * Connects the change signal of every playback setting to report, which emits a complete new
 * snapshot built by TvwPlaybackSettings::of. current builds the same snapshot on demand, so the
 * first hand-over needs no change.
 */
#include "TvwPlaybackSettingsFeed.h"

#include "TvwConfig.h"

namespace Tvwa {

TvwPlaybackSettingsFeed::TvwPlaybackSettingsFeed(const TvwConfig& config, QObject* parent)
    : QObject(parent)
    , m_config(config)
{
    // Registered under its qualified name, as written in the changed signal, so the snapshot can
    // travel through queued connections.
    qRegisterMetaType<TvwPlaybackSettings>("Tvwa::TvwPlaybackSettings");
    const auto feed = [this](auto signal) {
        connect(&m_config, signal, this, &TvwPlaybackSettingsFeed::report);
    };
    feed(&TvwConfig::dataDirPathChanged);
    feed(&TvwConfig::usingScheduleChanged);
    feed(&TvwConfig::effectiveSchedulePathChanged);
    feed(&TvwConfig::holidayInScheduleChanged);
    feed(&TvwConfig::useDefaultPathIfEmptyScheduleChanged);
    feed(&TvwConfig::durationChanged);
    feed(&TvwConfig::videoUseOwnDurationChanged);
    feed(&TvwConfig::extractingDurationEmbeddedInNameChanged);
    feed(&TvwConfig::pdfOnlyFirstPageChanged);
    feed(&TvwConfig::directoryHierarchyDepthChanged);
    feed(&TvwConfig::shufflePlaybackChanged);
}

TvwPlaybackSettings TvwPlaybackSettingsFeed::current() const
{
    return TvwPlaybackSettings::of(m_config);
}

void TvwPlaybackSettingsFeed::report()
{
    emit changed(current());
}

} // namespace Tvwa
