#pragma once

#include <QAbstractListModel>
#include <QList>

class QScreen;

namespace Tvwa {

// One row per monitor for the "Move to Monitor" menus, in the application's screen
// order; monitors connected later are appended and follow changes like the others.
class TvwScreenItemModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        GeometryRole,
        ManufacturerRole,
        MonitorModelRole,
    };

    explicit TvwScreenItemModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private slots:
    void addScreen(QScreen* screen);
    void removeScreen(QScreen* screen);

private:
    void followGeometry(QScreen* screen);

    QList<QScreen*> m_screens;
};

} // namespace Tvwa
