#pragma once

#include <QObject>

namespace Tvwa {

// Counts its live instances across this user's processes: each instance holds a lock on one
// byte of its own in a file of the user's private folder, and the count is the number of
// bytes locked. The kernel drops a killed process's lock, so the count never keeps the dead.
class TvwSharedCounter : public QObject
{
    Q_OBJECT

public:
    explicit TvwSharedCounter(QObject* parent = nullptr);
    ~TvwSharedCounter() override;

public slots:
    int readCount();

signals:
    void countHasRead(int count);
    void countDowned();

private slots:
    int countUp();
    int countDown();

private:
    [[nodiscard]] int othersCount() const;

    int m_fd = -1;
    off_t m_slot = -1;
};

} // namespace Tvwa

Q_DECLARE_METATYPE(Tvwa::TvwSharedCounter*)
