#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QThread>

#include <memory>

namespace Tvwa {

class TvwFileOperations;
class TvwLiveUpdateControl;
class TvwMediaInfo;
class TvwReleasableItem;

// Replaces a node's file by its live-update file on a thread of its own, then asks for the
// node's item again through finished. Lives on the GUI thread and deletes itself once the
// work is done. The media items are held weakly: the screen manager alone decides when
// they die, and they die on the GUI thread.
class TvwLiveUpdater : public QObject
{
    Q_OBJECT

public:
    TvwLiveUpdater(QSharedPointer<TvwMediaInfo> node,
                   const QSharedPointer<TvwReleasableItem>& currentItem,
                   const QSharedPointer<TvwReleasableItem>& previousItem,
                   QObject* parent = nullptr);
    ~TvwLiveUpdater() override;

    // Call before startAsync.
    void setFileOperations(std::shared_ptr<TvwFileOperations> fileOperations);

public slots:
    // Runs once; later calls do nothing.
    void startAsync();
    void abort();

signals:
    void finished(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo, bool noSignal,
                  bool skipCheckUpdate);

private slots:
    void onFinished();

private:
    const QSharedPointer<TvwMediaInfo> m_node;
    const QPointer<TvwReleasableItem> m_currentItem;
    const QPointer<TvwReleasableItem> m_previousItem;
    const std::shared_ptr<TvwLiveUpdateControl> m_control;
    std::shared_ptr<TvwFileOperations> m_fileOperations;
    QThread m_thread;
};

} // namespace Tvwa
