/*
 * Keeps at most one tray icon alive and switches its picture between the running and stopped
 * images from resources. create deletes any earlier icon first, so it may be called again.
 */
#include "NotifyIcon.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

const QString RunningPicture =
    QStringLiteral(":/icons/default-theme/ui-icons/app_icon_running.svg");
const QString StoppedPicture =
    QStringLiteral(":/icons/default-theme/ui-icons/app_icon_stopped.svg");

} // namespace

NotifyIcon::NotifyIcon(QMenu* menu, QObject* parent)
    : QObject(parent)
    , m_menu(menu)
{}

void NotifyIcon::create(const QString& tip, bool running)
{
    remove();
    m_icon = new QSystemTrayIcon(this);
    m_icon->setToolTip(tip);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A plain click pops the menu at the cursor; the context menu set above handles
                // the context click.
                if (reason == QSystemTrayIcon::Trigger)
                    m_menu->popup(QCursor::pos());
            });
    setPicture(running);
    m_icon->show();
}

void NotifyIcon::showRunning()
{
    setPicture(true);
}

void NotifyIcon::showStopped()
{
    setPicture(false);
}

void NotifyIcon::remove()
{
    delete m_icon;
    m_icon = nullptr;
}

void NotifyIcon::setPicture(bool running)
{
    // Does nothing before create or after remove.
    if (m_icon)
        m_icon->setIcon(QIcon(running ? RunningPicture : StoppedPicture));
}
