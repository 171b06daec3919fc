#pragma once

#include <QByteArray>
#include <QCollator>
#include <QFileInfo>
#include <QList>
#include <QString>

namespace Tvwa {

// The order in which the entries of a folder play: by name with numbers compared by value,
// and names the collator finds equal (x1, x01) by their bytes, so that it is a total order
// whatever order the folder reads in.
class TvwPlayingOrder
{
public:
    TvwPlayingOrder();

    // Sort keys make each comparison a byte compare instead of a full collation.
    struct Key
    {
        QCollatorSortKey collated;
        QByteArray rawName;

        [[nodiscard]] bool operator<(const Key& other) const;
    };

    [[nodiscard]] Key keyOf(const QString& fileName) const;
    void sort(QList<QFileInfo>& entries) const;

private:
    QCollator m_collator;
};

} // namespace Tvwa
