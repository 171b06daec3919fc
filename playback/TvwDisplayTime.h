#pragma once

#include <QtGlobal>

namespace Tvwa {

class TvwMediaInfo;
struct TvwPlaybackSettings;

// How long a node plays, from the window's settings, the duration token in its file name
// and, for videos, the media's own length. Read when a node starts and when it is to be
// switched, so that a setting changed during play applies at the next decision.
class TvwDisplayTime
{
public:
    TvwDisplayTime() = delete;

    // The preload timer gets half of this once the node has started.
    [[nodiscard]] static qint64 preloadBase(const TvwMediaInfo& node,
                                            const TvwPlaybackSettings& settings);
    // What is left of the node's time after elapsed ms; may be negative.
    [[nodiscard]] static qint64 changeDelay(const TvwMediaInfo& node,
                                            const TvwPlaybackSettings& settings, qint64 elapsed);
    // True when the video's own end, not a time, ends the node.
    [[nodiscard]] static bool endDecides(const TvwMediaInfo& node,
                                         const TvwPlaybackSettings& settings);
};

} // namespace Tvwa
