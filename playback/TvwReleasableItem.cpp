/*
 * Base media item whose default releaseResources has nothing to free.
 */
#include "TvwReleasableItem.h"

namespace Tvwa {

TvwReleasableItem::TvwReleasableItem(QObject* parent)
    : QObject(parent)
{}

void TvwReleasableItem::releaseResources()
{}

} // namespace Tvwa
