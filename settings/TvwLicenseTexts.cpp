/*
 * Runs each licence reading on a new thread and forwards its chunks only while it is still the
 * latest request, which the counter m_currentReading tracks. Each request also asks the threads of
 * earlier readings to cut their pauses short. Reader and thread delete themselves once the reading
 * has finished.
 */
#include "TvwLicenseTexts.h"

#include "TvwGetLicenseText.h"

#include <QThread>
#include <QTimer>

namespace Tvwa {

namespace {

constexpr int StartDelayMs = 200;

} // namespace

TvwLicenseTexts::TvwLicenseTexts(QObject* parent)
    : TvwLicenseTexts(TvwGetLicenseText::defaultFolder(), parent)
{}

TvwLicenseTexts::TvwLicenseTexts(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
{}

TvwLicenseTexts::~TvwLicenseTexts()
{
    // Every thread is interrupted and quit first, then waited for, so the threads wind down
    // together rather than one after another.
    const QList<QThread*> threads = findChildren<QThread*>(Qt::FindDirectChildrenOnly);
    for (QThread* thread : threads) {
        thread->requestInterruption();
        thread->quit();
    }
    for (QThread* thread : threads)
        thread->wait();
}

void TvwLicenseTexts::getLicenseText()
{
    const int reading = ++m_currentReading;
    auto* thread = new QThread(this);
    // The reader has no parent because an object with a parent cannot be moved to another thread.
    auto* reader = new TvwGetLicenseText(m_folder);
    reader->moveToThread(thread);

    connect(thread, &QThread::started, reader, &TvwGetLicenseText::start);
    connect(reader, &TvwGetLicenseText::finished, thread, &QThread::quit);
    // Cleanup chain: finished quits the thread, the ended thread deletes the reader, and the
    // reader's destruction deletes the thread.
    connect(thread, &QThread::finished, reader, &QObject::deleteLater);
    connect(reader, &QObject::destroyed, thread, &QObject::deleteLater);
    connect(
        reader, &TvwGetLicenseText::licenseTextGotten, this,
        [this, reading](const QString& text) {
            // This runs queued on this object's thread; chunks of a superseded reading are dropped
            // here.
            if (reading == m_currentReading)
                emit licenseTextGotten(text);
        },
        Qt::QueuedConnection);
    connect(
        reader, &TvwGetLicenseText::finished, this,
        [this, reading] {
            if (reading == m_currentReading)
                emit gettingLicenseTextFinished();
        },
        Qt::QueuedConnection);

    // An earlier reading is of no use any more.
    const QList<QThread*> threads = findChildren<QThread*>(Qt::FindDirectChildrenOnly);
    for (QThread* earlier : threads) {
        if (earlier != thread)
            earlier->requestInterruption();
    }
    // The timer is bound to the thread object, so the start is dropped if that object is destroyed
    // before the delay ends.
    QTimer::singleShot(StartDelayMs, thread, [thread] { thread->start(QThread::InheritPriority); });
}

} // namespace Tvwa
