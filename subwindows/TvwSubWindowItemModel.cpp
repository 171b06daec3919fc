/*
 * Presents heap-allocated sub window items to QML as a flat list model sorted by id. insertItem
 * finds each item's ordered row, insertAt parents the item to the model, and removeItem deletes
 * it. data maps each role to a getter and hands out the item itself for any other role. setData
 * accepts only six roles, converts the value first and writes through the item's setters, emitting
 * dataChanged only on a real change; QML reaches roles by name through roleByName.
 */
#include "TvwSubWindowItemModel.h"

#include "TvwSubWindowItem.h"

#include <optional>

namespace Tvwa {

namespace {

// Converts a value for an editable role; nothing for roles QML may not write.
std::optional<QVariant> acceptedValue(int role, const QVariant& value)
{
    // Conversion happens here so that setData can compare the converted value with the current one
    // before writing.
    switch (role) {
    case TvwSubWindowItemModel::RunningRole:
    case TvwSubWindowItemModel::AutoStartRole:
    case TvwSubWindowItemModel::WindowPinningRole:
        return QVariant(value.toBool());
    case TvwSubWindowItemModel::WindowRectRole:
        return QVariant(value.toRect());
    case TvwSubWindowItemModel::WindowNameRole:
        return QVariant(value.toString());
    // Unlike the bool, rect and string roles, a value that does not convert to an int is refused
    // rather than written as 0: "abc" gives nothing, while "3" gives 3.
    case TvwSubWindowItemModel::WindowStateRole: {
        bool ok = false;
        const int state = value.toInt(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(state);
    }
    default:
        return std::nullopt;
    }
}

void setItemValue(TvwSubWindowItem& item, int role, const QVariant& value)
{
    // Expects a value already converted by acceptedValue; roles it does not handle are ignored.
    switch (role) {
    case TvwSubWindowItemModel::RunningRole:
        item.setRunning(value.toBool());
        break;
    case TvwSubWindowItemModel::AutoStartRole:
        item.setAutoStart(value.toBool());
        break;
    case TvwSubWindowItemModel::WindowPinningRole:
        item.setWindowPinning(value.toBool());
        break;
    case TvwSubWindowItemModel::WindowRectRole:
        item.setWindowRect(value.toRect());
        break;
    case TvwSubWindowItemModel::WindowNameRole:
        item.setWindowName(value.toString());
        break;
    case TvwSubWindowItemModel::WindowStateRole:
        item.setWindowState(value.toInt());
        break;
    default:
        break;
    }
}

} // namespace

TvwSubWindowItemModel::TvwSubWindowItemModel(QObject* parent)
    : QAbstractListModel(parent)
{}

int TvwSubWindowItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : itemCount();
}

QVariant TvwSubWindowItemModel::data(const QModelIndex& index, int role) const
{
    const TvwSubWindowItem* item = itemAt(index.row());
    if (!item)
        return {};
    switch (role) {
    case InitialEditRole:
        return item->initialEdit();
    case RunningRole:
        return item->running();
    case WidRole:
        return item->id();
    case WindowRectRole:
        return item->windowRect();
    case WindowNameRole:
        return item->name();
    case AutoStartRole:
        return item->autoStart();
    case WindowStateRole:
        return item->windowState();
    case WindowPinningRole:
        return item->windowPinning();
    default:
        // ConfigRole and every role without a case, Qt's own roles included, return the item
        // pointer itself, which QML reads as an object.
        return QVariant::fromValue(const_cast<TvwSubWindowItem*>(item));
    }
}

bool TvwSubWindowItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TvwSubWindowItem* item = itemAt(index.row());
    if (!item)
        return false;
    const std::optional<QVariant> accepted = acceptedValue(role, value);
    // Reading the current value through data makes a write of an equal value return false without
    // touching the item or emitting dataChanged, for example running=true on a row that is already
    // running.
    if (!accepted || data(index, role) == *accepted)
        return false;
    setItemValue(*item, role, *accepted);
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> TvwSubWindowItemModel::roleNames() const
{
    return {
        {ConfigRole, QByteArrayLiteral("config")},
        {InitialEditRole, QByteArrayLiteral("initialEdit")},
        {RunningRole, QByteArrayLiteral("running")},
        {WidRole, QByteArrayLiteral("wid")},
        {WindowRectRole, QByteArrayLiteral("windowRect")},
        {WindowNameRole, QByteArrayLiteral("windowName")},
        {AutoStartRole, QByteArrayLiteral("autoStart")},
        {WindowStateRole, QByteArrayLiteral("windowState")},
        {WindowPinningRole, QByteArrayLiteral("windowPinning")},
    };
}

bool TvwSubWindowItemModel::setData(int index, const QString& name, const QVariant& value)
{
    // An unknown name maps to role 0, which acceptedValue refuses, so the call returns false.
    return setData(this->index(index, 0), value, roleByName(name));
}

int TvwSubWindowItemModel::validateSubWindowName(const QString& name, qsizetype index) const
{
    if (name.isEmpty())
        return 1;
    // Names compare case-sensitively; the default index -1 matches no row, so every row is
    // checked.
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (row != index && m_items.at(row)->name() == name)
            return 2;
    }
    return 0;
}

void TvwSubWindowItemModel::insertItem(TvwSubWindowItem* item, bool skipDuplicate)
{
    if (!item)
        return;
    // Keeps rows in ascending id order by QString comparison: with rows "a" and "c", an item "b"
    // stops at row 1. An equal id that is not skipped moves on and lands after the equal rows.
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        const QString& rowId = m_items.at(row)->id();
        if (item->id() < rowId) {
            insertAt(row, item);
            return;
        }
        if (item->id() == rowId && skipDuplicate) {
            // The model takes ownership even when it does not insert, so the refused duplicate is
            // freed here.
            delete item;
            return;
        }
    }
    insertAt(m_items.size(), item);
}

void TvwSubWindowItemModel::removeItem(TvwSubWindowItem* item)
{
    const qsizetype row = m_items.indexOf(item);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), int(row), int(row));
    delete m_items.takeAt(row);
    endRemoveRows();
    emit itemCountChanged();
}

TvwSubWindowItem* TvwSubWindowItemModel::itemById(const QString& id) const
{
    for (TvwSubWindowItem* item : m_items) {
        if (item->id().compare(id, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

TvwSubWindowItem* TvwSubWindowItemModel::itemAt(qsizetype row) const
{
    // Any out-of-range row, negative or past the end, gives null, which data and setData treat as
    // an invalid index.
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

QModelIndex TvwSubWindowItemModel::indexOfId(const QString& id) const
{
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row)->id() == id)
            return index(int(row), 0);
    }
    return {};
}

bool TvwSubWindowItemModel::setDataById(const QString& id, const QVariant& value, int role)
{
    const QModelIndex index = indexOfId(id);
    return index.isValid() && setData(index, value, role);
}

void TvwSubWindowItemModel::emitRoleChanged(const QString& id, const QString& roleName)
{
    const QModelIndex index = indexOfId(id);
    const int role = roleByName(roleName);
    if (index.isValid() && role != 0)
        emit dataChanged(index, index, {role});
}

int TvwSubWindowItemModel::roleByName(const QString& name) const
{
    // Role names are Latin-1 byte arrays, so the name is converted before matching. The result 0
    // means no match and never names a model role, since the roles start above Qt::UserRole.
    const QByteArray latin1 = name.toLatin1();
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == latin1)
            return it.key();
    }
    return 0;
}

void TvwSubWindowItemModel::insertAt(qsizetype row, TvwSubWindowItem* item)
{
    // Parented so that QML, which reads the item through the config role, never takes it.
    item->setParent(this);
    beginInsertRows(QModelIndex(), int(row), int(row));
    m_items.insert(row, item);
    endInsertRows();
    emit itemCountChanged();
}

} // namespace Tvwa
