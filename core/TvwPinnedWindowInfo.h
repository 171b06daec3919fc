#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QRect>
#include <QString>

namespace Tvwa {

// Keys of the JSON form of a pinned window, as stored in the settings database.
namespace PinnedWindowKey {
inline const QString WindowRect = QStringLiteral("WindowRect");
inline const QString MonitorRect = QStringLiteral("MonitorRect");
inline const QString MonitorDpi = QStringLiteral("MonitorDpi");
inline const QString X = QStringLiteral("x");
inline const QString Y = QStringLiteral("y");
inline const QString Width = QStringLiteral("width");
inline const QString Height = QStringLiteral("height");
} // namespace PinnedWindowKey

// Where a window stood when it was pinned: its rectangle and the rectangle and DPI of its
// monitor, in physical pixels, plus its window state. A value type: the state takes part
// in comparisons but is not stored in the JSON form.
class TvwPinnedWindowInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRect windowRect READ windowRect WRITE setWindowRect NOTIFY windowRectChanged)
    Q_PROPERTY(QRect monitorRect READ monitorRect WRITE setMonitorRect NOTIFY monitorRectChanged)
    Q_PROPERTY(int monitorDpi READ monitorDpi WRITE setMonitorDpi NOTIFY monitorDpiChanged)

public:
    static constexpr int DefaultDpi = 96;

    explicit TvwPinnedWindowInfo(QObject* parent = nullptr);
    explicit TvwPinnedWindowInfo(const QJsonValue& json);
    TvwPinnedWindowInfo(const TvwPinnedWindowInfo& other);
    TvwPinnedWindowInfo& operator=(const TvwPinnedWindowInfo& other);
    ~TvwPinnedWindowInfo() override = default;

    [[nodiscard]] bool operator==(const TvwPinnedWindowInfo& other) const;

    [[nodiscard]] QRect windowRect() const { return m_windowRect; }
    void setWindowRect(const QRect& rect);
    [[nodiscard]] QRect monitorRect() const { return m_monitorRect; }
    void setMonitorRect(const QRect& rect);
    [[nodiscard]] int monitorDpi() const { return m_monitorDpi; }
    void setMonitorDpi(int dpi);
    [[nodiscard]] int windowState() const { return m_windowState; }
    void setWindowState(int state) { m_windowState = state; }

    void clear();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static QJsonObject rectToJson(const QRect& rect);
    // The stored rectangle, moved back where its far edges would pass the range of int.
    [[nodiscard]] static QRect rectFromJson(const QJsonValue& json);

signals:
    void windowRectChanged(const QRect& rect);
    void monitorRectChanged(const QRect& rect);
    void monitorDpiChanged(int dpi);

private:
    QRect m_windowRect;
    QRect m_monitorRect;
    int m_monitorDpi = DefaultDpi;
    int m_windowState = 0;
};

} // namespace Tvwa

Q_DECLARE_METATYPE(Tvwa::TvwPinnedWindowInfo)
