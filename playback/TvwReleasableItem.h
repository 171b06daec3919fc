#pragma once

#include <QObject>
#include <QSharedPointer>

namespace Tvwa {

class TvwMediaInfo;

// What the live updater asks of a media item on the GUI thread: the node it shows,
// whether it has stopped, and to let go of the file it holds open.
class TvwReleasableItem : public QObject
{
    Q_OBJECT

public:
    explicit TvwReleasableItem(QObject* parent = nullptr);

    [[nodiscard]] virtual QSharedPointer<TvwMediaInfo> mediaInfo() const = 0;
    // Bits of TvwDefs::PlayingStates.
    [[nodiscard]] virtual int state() const = 0;

public slots:
    virtual void releaseResources();

signals:
    void stopped(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
};

} // namespace Tvwa
