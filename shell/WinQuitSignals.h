#pragma once

#include <QObject>

class QSocketNotifier;

namespace Tvwa {

// Turns SIGTERM, SIGINT and SIGHUP into a signal on the GUI thread, so that a stop by the
// session or a service manager runs the same orderly shutdown as closing the window.
class WinQuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit WinQuitSignals(QObject* parent = nullptr);
    ~WinQuitSignals() override;

signals:
    void received();

private:
    int m_readFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Tvwa
