/*
 * Lists transition directions for a QML view, filtered from one fixed table of untranslated names
 * and direction flags. reset picks the rows by a bit filter and skips the model reset when the
 * directions come out the same. data translates a name each time it is read. indexNumber and
 * directionByIndexNumber map between a flag set and a row of the current list, and the constructor
 * fills the list with the unfiltered table through reset().
 */
#include "TvwDirectionModel.h"

#include "TvwDefs.h"

#include <QCoreApplication>

namespace Tvwa {

namespace {

// Names stay untranslated here and are translated when shown, so that they follow a translator
// installed or removed after the first model was made.
const QList<TvwDirectionModel::Entry>& allDirections()
{
    static const QList<TvwDirectionModel::Entry> entries{
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "None"), TvwDefs::DIR_None},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "Left to Right"), TvwDefs::DIR_LeftToRight},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "Bottom to Top"), TvwDefs::DIR_BottomToTop},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "Right to Left"), TvwDefs::DIR_RightToLeft},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "Top to Bottom"), TvwDefs::DIR_TopToBottom},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "To Outside"), TvwDefs::DIR_ToOutside},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "To Inside"), TvwDefs::DIR_ToInside},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "Curl"), TvwDefs::DIR_Curl},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "Uncurl"), TvwDefs::DIR_Uncurl},
        {QT_TRANSLATE_NOOP("Tvwa::TvwDirectionModel", "Random"), TvwDefs::DIR_Random},
    };
    return entries;
}

// Compares only the direction flags, in order: lists of different length are unequal, and two
// empty lists are equal.
bool sameDirections(const QList<TvwDirectionModel::Entry>& a,
                    const QList<TvwDirectionModel::Entry>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const auto& x, const auto& y) { return x.direction == y.direction; });
}

} // namespace

TvwDirectionModel::TvwDirectionModel(QObject* parent)
    : QAbstractListModel(parent)
{
    reset();
}

int TvwDirectionModel::rowCount(const QModelIndex&) const
{
    return int(m_rows.size());
}

QVariant TvwDirectionModel::data(const QModelIndex& index, int role) const
{
    // A row outside the list, as an invalid index gives, yields an empty value.
    if (index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Entry& entry = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return QCoreApplication::translate("Tvwa::TvwDirectionModel", entry.source);
    case DirectionRole:
        return entry.direction;
    default:
        return {};
    }
}

QHash<int, QByteArray> TvwDirectionModel::roleNames() const
{
    // Both "display" and "text" give the same translated name.
    return {{Qt::DisplayRole, "display"}, {TextRole, "text"}, {DirectionRole, "direction"}};
}

void TvwDirectionModel::reset(int filter)
{
    QList<Entry> kept;
    for (const Entry& entry : allDirections()) {
        // The equality test lets a filter of 0 keep an entry whose direction is 0, which the bit
        // test alone never would.
        if (entry.direction == filter || (entry.direction & filter) != 0)
            kept.append(entry);
    }
    // Skipping the reset keeps the views' current rows, since a model reset invalidates every
    // index they hold.
    if (sameDirections(kept, m_rows))
        return;
    beginResetModel();
    m_rows = kept;
    endResetModel();
}

void TvwDirectionModel::reset()
{
    reset(-1);
}

int TvwDirectionModel::indexNumber(int directions) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if ((m_rows.at(row).direction & directions) != 0)
            return row;
    }
    // A miss gives the same answer as a match on the first row.
    return 0;
}

int TvwDirectionModel::directionByIndexNumber(int row) const
{
    // A row out of range gives direction 0.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).direction : 0;
}

} // namespace Tvwa
