#include "TvwConfigSaveRetry.h"

#include "TvwLog.h"

namespace Tvwa {

namespace {

QString saveName(TvwConfigSaveRetry::Save save)
{
    switch (save) {
    case TvwConfigSaveRetry::Save::All:
        return QStringLiteral("all settings");
    case TvwConfigSaveRetry::Save::WindowInfo:
        return QStringLiteral("window place");
    case TvwConfigSaveRetry::Save::WindowName:
        return QStringLiteral("window name");
    case TvwConfigSaveRetry::Save::AutoStart:
        return QStringLiteral("auto start");
    }
    return {};
}

} // namespace

TvwConfigSaveRetry::TvwConfigSaveRetry(Write write, Target target, QObject* parent)
    : QObject(parent)
    , m_write(std::move(write))
    , m_target(std::move(target))
{
    m_timer.setInterval(IntervalMs);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TvwConfigSaveRetry::retry);
}

bool TvwConfigSaveRetry::save(Save save, QString* message)
{
    QString failure;
    if (m_write(save, &failure)) {
        landed(save);
        return true;
    }
    if (!isPending()) {
        TvwLog::warning(QStringLiteral("Settings: saving %1 failed (%2): %3. The change is kept "
                                       "and saved again every %4 s until it lands.")
                            .arg(m_target(), saveName(save), failure)
                            .arg(IntervalMs / 1000));
    }
    m_pending |= save;
    if (!m_timer.isActive())
        m_timer.start();
    if (message)
        *message = failure;
    return false;
}

void TvwConfigSaveRetry::retry()
{
    ++m_retries;
    for (const Save save : {Save::All, Save::WindowInfo, Save::WindowName, Save::AutoStart}) {
        if (m_pending.testFlag(save) && m_write(save, nullptr))
            landed(save);
    }
    if (isPending())
        m_timer.start();
}

void TvwConfigSaveRetry::landed(Save save)
{
    if (!m_pending.testFlag(save))
        return;
    m_pending &= ~Saves(save);
    if (isPending())
        return;
    m_timer.stop();
    TvwLog::notice(QStringLiteral("Settings: saving %1 landed after %2 retries.")
                       .arg(m_target())
                       .arg(m_retries));
    m_retries = 0;
}

} // namespace Tvwa
