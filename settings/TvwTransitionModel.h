#pragma once

#include "TvwTransition.h"

#include <QAbstractListModel>
#include <QList>

namespace Tvwa {

// The transition types the settings page offers: the playback engine's table without the
// window-wide "Common" entry, which is no choice of its own.
class TvwTransitionModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        TypeRole = Qt::UserRole + 1,
        TextRole,
        DirectionRole,
        ColorRole,
        AngleRole,
    };

    explicit TvwTransitionModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Each gives 0 or false for a row outside the model.
    Q_INVOKABLE int directions(int row) const;
    // The first row of the type; 0 when the model has none.
    Q_INVOKABLE int indexNumber(int type) const;
    Q_INVOKABLE int transitionTypeByIndex(int row) const;
    Q_INVOKABLE bool isUsingColor(int row) const;
    Q_INVOKABLE bool isUsingAngle(int row) const;

private:
    [[nodiscard]] const TvwTransition::TypeInfo* rowAt(int row) const;

    QList<TvwTransition::TypeInfo> m_rows;
};

} // namespace Tvwa
