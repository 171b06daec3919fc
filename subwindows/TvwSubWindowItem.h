/*
 * A value-like sub window item with eleven properties over nine fields, where name/windowName and
 * id/wid are two names for one field each. Items have a default and a copy constructor, so
 * Q_DECLARE_METATYPE can carry them in QVariant and TvwSubWindowItems can keep them by value under
 * a string key. Setters notify only when the stored value changes.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QRect>
#include <QString>

namespace Tvwa {

// One sub window as the list shows it. Copies travel between the window manager and its
// monitor thread, so a copy never takes a parent: an item handed to another thread must not
// be owned by an object of the thread it came from.
class TvwSubWindowItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool initialEdit READ initialEdit WRITE setInitialEdit NOTIFY initialEditChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString windowName READ name WRITE setWindowName NOTIFY windowNameChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString wid READ id WRITE setWid NOTIFY widChanged)
    Q_PROPERTY(QRect windowRect READ windowRect WRITE setWindowRect NOTIFY windowRectChanged)
    Q_PROPERTY(bool autoStart READ autoStart WRITE setAutoStart NOTIFY autoStartChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(
        QDateTime lastUpdated READ lastUpdated WRITE setLastUpdated NOTIFY lastUpdatedChanged)
    Q_PROPERTY(int windowState READ windowState WRITE setWindowState NOTIFY windowStateChanged)
    Q_PROPERTY(
        bool windowPinning READ windowPinning WRITE setWindowPinning NOTIFY windowPinningChanged)

public:
    // A parent given here owns the item as usual; copies made through the copy constructor never
    // get one.
    explicit TvwSubWindowItem(QObject* parent = nullptr);
    // The copy constructor and operator= make the item storable by value in QVariant and QMap,
    // which a plain QObject does not allow.
    TvwSubWindowItem(const TvwSubWindowItem& other);
    // Copies the values only: the target keeps its own parent and no signal is emitted.
    TvwSubWindowItem& operator=(const TvwSubWindowItem& other);
    ~TvwSubWindowItem() override = default;

    [[nodiscard]] bool initialEdit() const { return m_initialEdit; }
    void setInitialEdit(bool initialEdit);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    void setWindowName(const QString& name);
    [[nodiscard]] QString id() const { return m_id; }
    void setId(const QString& id);
    void setWid(const QString& id);
    [[nodiscard]] QRect windowRect() const { return m_windowRect; }
    void setWindowRect(const QRect& rect);
    [[nodiscard]] bool autoStart() const { return m_autoStart; }
    void setAutoStart(bool autoStart);
    [[nodiscard]] bool running() const { return m_running; }
    void setRunning(bool running);
    // Returns a reference into the item, valid only while the item lives and is not reassigned.
    [[nodiscard]] const QDateTime& lastUpdated() const { return m_lastUpdated; }
    void setLastUpdated(const QDateTime& time);
    [[nodiscard]] int windowState() const { return m_windowState; }
    void setWindowState(int state);
    [[nodiscard]] bool windowPinning() const { return m_windowPinning; }
    void setWindowPinning(bool pinning);

signals:
    void initialEditChanged();
    void nameChanged();
    void windowNameChanged();
    void idChanged();
    void widChanged();
    void windowRectChanged();
    void autoStartChanged();
    void runningChanged();
    void lastUpdatedChanged();
    void windowStateChanged();
    void windowPinningChanged();

private:
    bool m_initialEdit = false;
    bool m_running = false;
    // Starts as an invalid QDateTime until setLastUpdated stores a time.
    QDateTime m_lastUpdated;
    QString m_id;
    QString m_name;
    QRect m_windowRect;
    bool m_autoStart = false;
    // Plain int with default 0; the item gives the number no meaning of its own, and its setter
    // stores any value.
    int m_windowState = 0;
    bool m_windowPinning = false;
};

using TvwSubWindowItems = QMap<QString, TvwSubWindowItem>;

} // namespace Tvwa

// Registers the item for QVariant, which needs the public default and copy constructors declared
// above.
Q_DECLARE_METATYPE(Tvwa::TvwSubWindowItem)
