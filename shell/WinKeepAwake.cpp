/*
 * Keeps the display awake through two independent channels: the X screen saver extension of the
 * application's display, and the session bus's org.freedesktop.ScreenSaver Inhibit call. hold and
 * release flip m_held and drive both channels. The bus side is asynchronous, so m_inhibitPending
 * and m_hasCookie track an outstanding Inhibit and the cookie its reply returned. If release came
 * in while Inhibit was pending, the reply handler undoes the inhibit itself. Each channel has its
 * own flag for warnOnce.
 */
#include "WinKeepAwake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace Tvwa {

namespace {

Q_LOGGING_CATEGORY(lcKeepAwake, "tessaview.keepawake")

const QString ScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString ScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// The flag is set on first use, so later messages sharing it are dropped even if their text
// differs.
void warnOnce(bool& warned, const QString& message)
{
    if (warned)
        return;
    warned = true;
    qCWarning(lcKeepAwake).noquote() << message;
}

QDBusMessage screenSaverCall(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(ScreenSaverService, ScreenSaverPath,
                                                       ScreenSaverService, method);
    call.setArguments(arguments);
    return call;
}

// A missing service only means this desktop offers none.
bool isRealFailure(const QDBusError& error)
{
    // An invalid error means there was no error, so it is not a failure either.
    return error.isValid() && error.type() != QDBusError::ServiceUnknown;
}

} // namespace

WinKeepAwake& WinKeepAwake::instance()
{
    // A single instance per process, created on the first call.
    static WinKeepAwake keepAwake;
    return keepAwake;
}

void WinKeepAwake::hold()
{
    if (m_held)
        return;
    m_held = true;
    suspendScreenSaver(true);
    inhibit();
}

void WinKeepAwake::release()
{
    if (!m_held)
        return;
    m_held = false;
    suspendScreenSaver(false);
    uninhibit();
}

void WinKeepAwake::suspendScreenSaver(bool suspend)
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
        warnOnce(m_screenSaverWarned,
                 QStringLiteral("Keep awake: the X server has no MIT-SCREEN-SAVER extension"));
        return;
    }
    // Suspension is a flag held on the server, and XFlush sends the request now instead of at the
    // next flush of the output queue.
    XScreenSaverSuspend(display, suspend ? True : False);
    XFlush(display);
}

void WinKeepAwake::inhibit()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // At most one Inhibit is outstanding or held at a time. Without a running application or a
    // connected session bus, the bus side is skipped.
    if (m_inhibitPending || m_hasCookie || !qApp || !bus.isConnected())
        return;
    m_inhibitPending = true;
    const QVariantList arguments{QCoreApplication::applicationName(),
                                 QCoreApplication::translate("WinKeepAwake", "Playing content")};
    auto* watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(screenSaverCall(QStringLiteral("Inhibit"), arguments)), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, qApp,
                     [this](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         m_inhibitPending = false;
                         const QDBusPendingReply<uint> reply = *finished;
                         if (reply.isError()) {
                             if (isRealFailure(reply.error()))
                                 warnOnce(m_busWarned,
                                          QStringLiteral("Keep awake: Inhibit failed: ") +
                                              reply.error().message());
                             return;
                         }
                         // The cookie is stored before the m_held check below, because uninhibit
                         // acts only when a cookie is held.
                         m_cookie = reply.value();
                         m_hasCookie = true;
                         // Released while the answer was on its way.
                         if (!m_held)
                             uninhibit();
                     });
}

void WinKeepAwake::uninhibit()
{
    if (!m_hasCookie)
        return;
    // The flag is cleared before the call, so a second release before the reply sends no second
    // UnInhibit.
    m_hasCookie = false;
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(
            screenSaverCall(QStringLiteral("UnInhibit"), {QVariant::fromValue(m_cookie)})),
        qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, qApp,
                     [this](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         if (isRealFailure(finished->error()))
                             warnOnce(m_busWarned,
                                      QStringLiteral("Keep awake: UnInhibit failed: ") +
                                          finished->error().message());
                     });
}

} // namespace Tvwa
