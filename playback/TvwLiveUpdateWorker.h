#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Tvwa {

class TvwFileOperations;
class TvwLiveUpdateControl;

// The work of one live update, on a thread of its own: waits for the old file to be let
// go of, then moves "<file>._tvu" into place through "<file>._tvutmp". It holds plain
// values only, so nothing of the GUI thread is touched or kept alive from here.
class TvwLiveUpdateWorker : public QObject
{
    Q_OBJECT

public:
    // Which media item, if any, must let go of the file before the swap.
    enum class Release {
        None,
        AtOnce,
        AfterStop,
    };

    struct Job
    {
        QString targetPath;
        Release release = Release::None;
        bool isPdf = false;
        int pageCount = 1;
    };

    TvwLiveUpdateWorker(Job job, std::shared_ptr<TvwLiveUpdateControl> control,
                        std::shared_ptr<TvwFileOperations> fileOperations);

public slots:
    void start();

signals:
    void requestReleaseResources();
    // Every run ends with it, whether the file was replaced, kept or the run aborted.
    void finished();

private:
    enum class Attempt {
        Done,
        Retry,
        GiveUp,
    };

    void runUpdate();
    [[nodiscard]] bool letGoOfOldFile();
    [[nodiscard]] bool swapIntoPlace();
    [[nodiscard]] Attempt trySwap(QString* error);
    void storePageCount() const;
    [[nodiscard]] QString updatePath() const;
    [[nodiscard]] QString tempPath() const;

    const Job m_job;
    const std::shared_ptr<TvwLiveUpdateControl> m_control;
    const std::shared_ptr<TvwFileOperations> m_fileOperations;
};

} // namespace Tvwa
