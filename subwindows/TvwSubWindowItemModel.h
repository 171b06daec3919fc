#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Tvwa {

class TvwSubWindowItem;

// The sub windows for QML, one row per item in ascending id order. The model owns its items;
// only the window manager adds and removes rows.
class TvwSubWindowItemModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)

public:
    enum Roles {
        ConfigRole = Qt::UserRole + 1,
        InitialEditRole,
        RunningRole,
        WidRole,
        WindowRectRole,
        WindowNameRole,
        AutoStartRole,
        WindowStateRole,
        WindowPinningRole,
    };

    explicit TvwSubWindowItemModel(QObject* parent = nullptr);

    [[nodiscard]] int itemCount() const { return int(m_items.size()); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE bool setData(int index, const QString& name, const QVariant& value);
    // 1 for an empty name, 2 when a row other than index has the name, else 0.
    Q_INVOKABLE [[nodiscard]] int validateSubWindowName(const QString& name,
                                                        qsizetype index = -1) const;

    // Takes the item; an item whose id a row has already is deleted when skipDuplicate.
    void insertItem(TvwSubWindowItem* item, bool skipDuplicate);
    // Removes the row of this very item and deletes it.
    void removeItem(TvwSubWindowItem* item);
    // Ids compare ignoring case here, exactly in indexOfId.
    [[nodiscard]] TvwSubWindowItem* itemById(const QString& id) const;
    [[nodiscard]] TvwSubWindowItem* itemAt(qsizetype row) const;
    [[nodiscard]] QModelIndex indexOfId(const QString& id) const;
    bool setDataById(const QString& id, const QVariant& value, int role);
    // Tells views to read the role again without changing its value.
    void emitRoleChanged(const QString& id, const QString& roleName);

signals:
    void itemCountChanged();

private:
    [[nodiscard]] int roleByName(const QString& name) const;
    void insertAt(qsizetype row, TvwSubWindowItem* item);

    QList<TvwSubWindowItem*> m_items;
};

} // namespace Tvwa

Q_DECLARE_METATYPE(Tvwa::TvwSubWindowItemModel*)
