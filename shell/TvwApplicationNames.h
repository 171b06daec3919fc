#pragma once

namespace Tvwa {

class TvwVersionInfo;

namespace TvwApplicationNames {

// Sets the organisation and product names and settles the per-user data folder from them,
// the same way in every program that reads the player's settings.
void apply(const TvwVersionInfo& versionInfo);

} // namespace TvwApplicationNames

} // namespace Tvwa
