/*
 * Serves the transition type table to QML as a flat list model, copying each entry except
 * TT_Common into m_rows once at construction. The data roles and the Q_INVOKABLE getters all look
 * rows up through rowAt, so an out-of-range row gives an empty QVariant, 0 or false instead of
 * reading past the list. indexNumber is the reverse lookup, from a type number back to its row.
 */
#include "TvwTransitionModel.h"

#include <QCoreApplication>

namespace Tvwa {

TvwTransitionModel::TvwTransitionModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Entries keep the table's order, so a row number is the entry's position among the kept
    // types.
    for (const TvwTransition::TypeInfo& type : TvwTransition::transitionTypes()) {
        if (type.typeNumber != TvwDefs::TT_Common)
            m_rows.append(type);
    }
}

int TvwTransitionModel::rowCount(const QModelIndex&) const
{
    // The parent index is ignored because the model has no children.
    return int(m_rows.size());
}

QVariant TvwTransitionModel::data(const QModelIndex& index, int role) const
{
    const TvwTransition::TypeInfo* type = rowAt(index.row());
    if (!type)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        // Translated here rather than taken from the table, which keeps the language of its
        // first use.
        return QCoreApplication::translate("TvwTransition", type->sourceName);
    case TypeRole:
        return type->typeNumber;
    case DirectionRole:
        return type->directions;
    case ColorRole:
        return type->isUsingColor;
    case AngleRole:
        return type->angle;
    default:
        return {};
    }
}

QHash<int, QByteArray> TvwTransitionModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {TypeRole, "type"},   {TextRole, "text"},
            {DirectionRole, "direction"}, {ColorRole, "color"}, {AngleRole, "angle"}};
}

int TvwTransitionModel::directions(int row) const
{
    const TvwTransition::TypeInfo* type = rowAt(row);
    return type ? type->directions : 0;
}

int TvwTransitionModel::indexNumber(int type) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).typeNumber == type)
            return row;
    }
    // A type the model lacks also gives row 0, so callers cannot tell it from a type that sits in
    // the first row.
    return 0;
}

int TvwTransitionModel::transitionTypeByIndex(int row) const
{
    const TvwTransition::TypeInfo* type = rowAt(row);
    return type ? type->typeNumber : 0;
}

bool TvwTransitionModel::isUsingColor(int row) const
{
    const TvwTransition::TypeInfo* type = rowAt(row);
    return type && type->isUsingColor;
}

bool TvwTransitionModel::isUsingAngle(int row) const
{
    const TvwTransition::TypeInfo* type = rowAt(row);
    return type && type->isUsingAngle;
}

const TvwTransition::TypeInfo* TvwTransitionModel::rowAt(int row) const
{
    // The pointer is into m_rows, which nothing in this class changes after construction.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

} // namespace Tvwa
