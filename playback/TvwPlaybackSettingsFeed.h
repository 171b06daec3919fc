#pragma once

#include "TvwPlaybackSettings.h"

#include <QObject>

namespace Tvwa {

class TvwConfig;

// Lives on the configuration's thread and reports a fresh copy of the playback settings
// whenever one of them changes there; connected queued, the copy reaches the content thread.
class TvwPlaybackSettingsFeed : public QObject
{
    Q_OBJECT

public:
    explicit TvwPlaybackSettingsFeed(const TvwConfig& config, QObject* parent = nullptr);

    [[nodiscard]] TvwPlaybackSettings current() const;

signals:
    void changed(const Tvwa::TvwPlaybackSettings& settings);

private:
    void report();

    const TvwConfig& m_config;
};

} // namespace Tvwa
