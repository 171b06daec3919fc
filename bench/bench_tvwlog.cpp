// Lines per second that the log writer takes from four threads at once, and a check that
// none of them is lost.
#include "TvwCom.h"
#include "TvwLog.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <vector>

using namespace Tvwa;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int ThreadCount = 4;
    // The default of 50000 lines per thread gives 200000 lines in all from the four threads.
    const int linesPerThread = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;

    // Debug messages of the default category are filtered out before the run.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QTemporaryDir appData;
    TvwCom::setAppDataPath(appData.path());
    TvwCom::setWindowId(QStringLiteral("WID000000001"));
    // A fixed noon clock puts every line into one dated file, even if the run crosses midnight,
    // and lets the file name below be built from that date.
    const QDateTime noon(QDate::currentDate(), QTime(12, 0));
    TvwLog::setClock([noon] { return noon; });

    QElapsedTimer elapsed;
    elapsed.start();
    TvwLog::start();
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        // Each thread writes its own numbered lines through TvwLog::notice while the other threads
        // do the same.
        threads.emplace_back(QThread::create([t, linesPerThread] {
            for (int n = 0; n < linesPerThread; ++n)
                TvwLog::notice(QStringLiteral("thread %1 line %2").arg(t).arg(n));
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        thread->wait();
    // The timing includes TvwLog::stop, and the file is read only after it.
    TvwLog::stop();
    // The time is at least 1 ms, so lines per second never divides by zero.
    const qint64 ms = std::max<qint64>(1, elapsed.elapsed());

    QFile file(
        QDir(TvwLog::defaultLogFolderPath())
            .absoluteFilePath(
                QStringLiteral("WID000000001/logs_%1.log").arg(noon.date().toString(Qt::ISODate))));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // Less the first and last lines of the run.
    const qint64 written = file.readAll().count('\n') - 2;
    const qint64 expected = qint64(ThreadCount) * linesPerThread;

    QTextStream out(stdout);
    out << expected << " lines from " << ThreadCount << " threads in " << ms
        << " ms: " << expected * 1000 / ms << " lines/s; written " << written << ", lost "
        << expected - written << Qt::endl;
    // Exit code 2 means the number of lines in the file differs from the number sent.
    return written == expected ? 0 : 2;
}
