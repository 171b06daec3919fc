#pragma once

#include "TvwMediaInfo.h"

#include <QString>

// How the playback tests name a node: its path below the content folder, "#<page>" for a PDF
// page, "logo" or "blank" for the placeholders, "(none)" for no node.
[[nodiscard]] QString nodeLabel(const Tvwa::TvwMediaInfo::Pointer& node,
                                const QString& contentRoot);
