#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;

// The monitor's icon in the notification area, with the running or stopped picture. A
// left or right click opens the menu. Without a tray the window alone serves the user.
class NotifyIcon : public QObject
{
    Q_OBJECT

public:
    NotifyIcon(QMenu* menu, QObject* parent);

    // Replaces any icon shown before.
    void create(const QString& tip, bool running);
    void showRunning();
    void showStopped();
    void remove();

private:
    void setPicture(bool running);

    QMenu* m_menu;
    QSystemTrayIcon* m_icon = nullptr;
};
