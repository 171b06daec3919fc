#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace Tvwa {

// The directions the chosen transition type allows, for the settings page's list.
class TvwDirectionModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        TextRole = Qt::UserRole + 1,
        DirectionRole,
    };

    struct Entry
    {
        const char* source = nullptr;
        int direction = 0;
    };

    explicit TvwDirectionModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Keeps the directions equal to the filter or sharing a bit with it; -1 keeps all but
    // "None". Signals a reset only when the rows really change.
    Q_INVOKABLE void reset(int filter);
    Q_INVOKABLE void reset();
    // The first row sharing a bit with the directions; 0 when none does.
    Q_INVOKABLE int indexNumber(int directions) const;
    Q_INVOKABLE int directionByIndexNumber(int row) const;

private:
    QList<Entry> m_rows;
};

} // namespace Tvwa
