/*
 * Exposes the application's screens as a list model, one row per QScreen, with name, geometry,
 * manufacturer and model roles. It starts from QGuiApplication::screens(), then inserts and
 * removes rows as the application reports screens added or removed. It also watches each listed
 * screen's geometry, so views get a dataChanged for that role alone.
 */
#include "TvwScreenItemModel.h"

#include <QGuiApplication>
#include <QScreen>

namespace Tvwa {

namespace {

// Strips the leading prefix from the platform's screen name; a name without it passes through
// unchanged.
QString cleanedName(const QScreen* screen)
{
    static const QString devicePrefix = QStringLiteral("\\\\.\\");
    QString name = screen->name();
    if (name.startsWith(devicePrefix))
        name.remove(0, devicePrefix.size());
    return name;
}

} // namespace

TvwScreenItemModel::TvwScreenItemModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_screens(QGuiApplication::screens())
{
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &TvwScreenItemModel::addScreen);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &TvwScreenItemModel::removeScreen);
    for (QScreen* screen : std::as_const(m_screens))
        followGeometry(screen);
}

int TvwScreenItemModel::rowCount(const QModelIndex&) const
{
    return int(m_screens.size());
}

QVariant TvwScreenItemModel::data(const QModelIndex& index, int role) const
{
    // A row outside the list gives an invalid QVariant.
    if (index.row() < 0 || index.row() >= m_screens.size())
        return {};
    const QScreen* screen = m_screens.at(index.row());
    switch (role) {
    case GeometryRole:
        return screen->geometry();
    case ManufacturerRole:
        return screen->manufacturer();
    case MonitorModelRole:
        return screen->model();
    // Every role other than the three above, NameRole included, answers with the cleaned name.
    default:
        return cleanedName(screen);
    }
}

QHash<int, QByteArray> TvwScreenItemModel::roleNames() const
{
    return {
        {NameRole, QByteArrayLiteral("name")},
        {GeometryRole, QByteArrayLiteral("geometry")},
        {ManufacturerRole, QByteArrayLiteral("manufacturer")},
        {MonitorModelRole, QByteArrayLiteral("monitormodel")},
    };
}

void TvwScreenItemModel::addScreen(QScreen* screen)
{
    // A screen that is already listed, such as one taken from screens() at construction and then
    // announced again, gets no second row and no second connection.
    if (m_screens.contains(screen))
        return;
    const int row = int(m_screens.size());
    beginInsertRows(QModelIndex(), row, row);
    m_screens.append(screen);
    endInsertRows();
    followGeometry(screen);
}

void TvwScreenItemModel::removeScreen(QScreen* screen)
{
    const int row = int(m_screens.indexOf(screen));
    if (row < 0)
        return;
    // A screen object that comes back must not be followed twice.
    disconnect(screen, nullptr, this, nullptr);
    beginRemoveRows(QModelIndex(), row, row);
    m_screens.removeAt(row);
    endRemoveRows();
}

void TvwScreenItemModel::followGeometry(QScreen* screen)
{
    // The row is looked up at each change because removals shift rows; a screen that is no longer
    // listed is ignored.
    connect(screen, &QScreen::geometryChanged, this, [this, screen] {
        const int row = int(m_screens.indexOf(screen));
        if (row < 0)
            return;
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {GeometryRole});
    });
}

} // namespace Tvwa
