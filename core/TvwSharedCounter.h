#pragma once

#include <QObject>
#include <QSharedMemory>

namespace Tvwa {

// Counts its live instances across this user's processes in a 4-byte shared
// segment: an instance counts itself in on construction and out on destruction.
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
    bool attachOrCreate(bool* created);

    QSharedMemory m_memory;
};

} // namespace Tvwa

Q_DECLARE_METATYPE(Tvwa::TvwSharedCounter*)
