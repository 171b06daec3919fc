#include "TvwDisplayTime.h"

#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwMediaInfo.h"

namespace Tvwa {

namespace {

constexpr int PlayToEnd = -2;
constexpr int NoToken = -1;

// The file-name token, or NoToken while the setting ignores tokens.
int nameToken(const TvwMediaInfo& node, const TvwConfig& config)
{
    return config.extractingDurationEmbeddedInName() ? TvwCommon::durationFromFileName(node.path())
                                                     : NoToken;
}

bool isVideo(const TvwMediaInfo& node)
{
    return node.type() == TvwMediaInfo::Video;
}

} // namespace

qint64 TvwDisplayTime::preloadBase(const TvwMediaInfo& node, const TvwConfig& config)
{
    const int token = nameToken(node, config);
    if (token == PlayToEnd)
        return isVideo(node) ? node.mediaDuration() : PlayToEnd;
    if (token >= 0)
        return token;
    return isVideo(node) && config.videoUseOwnDuration() ? node.mediaDuration() : config.duration();
}

qint64 TvwDisplayTime::changeDelay(const TvwMediaInfo& node, const TvwConfig& config,
                                   qint64 elapsed)
{
    if (node.isExtra())
        return node.displayDuration() - elapsed;
    const int token = nameToken(node, config);
    if (token > 0)
        return token - elapsed;
    const bool ownEnd =
        token == PlayToEnd ? isVideo(node) : isVideo(node) && config.videoUseOwnDuration();
    return ownEnd ? 0 : config.duration() - elapsed;
}

bool TvwDisplayTime::endDecides(const TvwMediaInfo& node, const TvwConfig& config)
{
    if (!isVideo(node))
        return false;
    const int token = nameToken(node, config);
    return token == PlayToEnd || (token == NoToken && config.videoUseOwnDuration());
}

} // namespace Tvwa
