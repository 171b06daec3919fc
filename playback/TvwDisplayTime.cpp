#include "TvwDisplayTime.h"

#include "TvwCommon.h"
#include "TvwMediaInfo.h"
#include "TvwPlaybackSettings.h"

namespace Tvwa {

namespace {

constexpr int PlayToEnd = -2;
constexpr int NoToken = -1;

// The file-name token, or NoToken while the setting ignores tokens.
int nameToken(const TvwMediaInfo& node, const TvwPlaybackSettings& settings)
{
    return settings.extractingDurationEmbeddedInName ? TvwCommon::durationFromFileName(node.path())
                                                     : NoToken;
}

bool isVideo(const TvwMediaInfo& node)
{
    return node.type() == TvwMediaInfo::Video;
}

} // namespace

qint64 TvwDisplayTime::preloadBase(const TvwMediaInfo& node, const TvwPlaybackSettings& settings)
{
    // The logo and the blank item keep their own time: the settings' time, up to a day, would
    // hold the first item back for half of it.
    if (node.isExtra())
        return node.displayDuration();
    const int token = nameToken(node, settings);
    if (token == PlayToEnd)
        return isVideo(node) ? node.mediaDuration() : PlayToEnd;
    if (token >= 0)
        return token;
    return isVideo(node) && settings.videoUseOwnDuration ? node.mediaDuration() : settings.duration;
}

qint64 TvwDisplayTime::changeDelay(const TvwMediaInfo& node, const TvwPlaybackSettings& settings,
                                   qint64 elapsed)
{
    if (node.isExtra())
        return node.displayDuration() - elapsed;
    const int token = nameToken(node, settings);
    if (token > 0)
        return token - elapsed;
    const bool ownEnd =
        token == PlayToEnd ? isVideo(node) : isVideo(node) && settings.videoUseOwnDuration;
    return ownEnd ? 0 : settings.duration - elapsed;
}

bool TvwDisplayTime::endDecides(const TvwMediaInfo& node, const TvwPlaybackSettings& settings)
{
    if (!isVideo(node))
        return false;
    const int token = nameToken(node, settings);
    return token == PlayToEnd || (token == NoToken && settings.videoUseOwnDuration);
}

} // namespace Tvwa
