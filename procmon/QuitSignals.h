#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP, which a sign-out or shutdown sends, into a signal on
// the GUI thread, so that the monitor can save its settings and quit in order.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

signals:
    void received();

private:
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
