#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>

class QScreen;
class QWindow;

namespace Tvwa {

// The screen sizes the image providers render at. The providers run on the engine's
// loading threads, where screens and windows must not be touched: this object follows
// them on the GUI thread it is created on and hands out copies under a lock.
class TvwScreenSizes : public QObject
{
    Q_OBJECT

public:
    explicit TvwScreenSizes(QObject* parent = nullptr);
    ~TvwScreenSizes() override;

    // Size of the area from the origin over every screen's available geometry, to the
    // outer right and bottom edges, so one 1920 x 1040 area gives its full size.
    [[nodiscard]] QSize availableArea() const;
    // Device pixels of the virtual desktop of the screen at the window "rootWindow";
    // invalid while there is no such window.
    [[nodiscard]] QSize rootWindowDesktopSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchScreen(QScreen* screen);
    void watchRootWindow(QWindow* window);
    void findRootWindow();
    void refresh();

    QPointer<QWindow> m_rootWindow;
    mutable QMutex m_mutex;
    QSize m_availableArea;
    QSize m_rootWindowDesktopSize;
};

} // namespace Tvwa
