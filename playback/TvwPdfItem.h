#pragma once

#include "TvwImageItem.h"

namespace Tvwa {

// One page of a PDF file, shown like a still image; the PDF image provider renders it.
class TvwPdfItem : public TvwImageItem
{
    Q_OBJECT

public:
    using TvwImageItem::TvwImageItem;

    [[nodiscard]] QString sourceUrl(const QString& pathOrUrl, int page) const override;
};

} // namespace Tvwa
