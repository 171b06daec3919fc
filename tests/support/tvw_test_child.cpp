// Child process for tests. Modes:
//   wait            print "ready", then run until stdin closes
//   counter         hold a TvwSharedCounter, print "ready <count>", run until stdin closes
//   claim <key>     claim the key, print "claimed" or "refused", run until stdin closes
//   hold <key> <id> claim the key and store the given process id as its owner, print
//                   "held", run until stdin closes (a kill leaves that id behind)
//   first-starts <folder>
//                   print "ready", then start the player's settings for the first time in
//                   sub-folder 0, 1, 2 ... of the folder, printing each number when done,
//                   until killed
//   saves <folder>  load the settings of the folder, print "ready", then save them again and
//                   again with the next number as the window name, printing each number
//                   once saved, until killed
//   lock <file> [<statement>]
//                   take the SQLite database file exclusively and run the statement in that
//                   transaction, print "locked" or "refused", hold the file until stdin closes,
//                   then commit
//   <anything else> append the working folder and every argument, one per line,
//                   to the file named by TVW_CHILD_RECORD, then exit
#include "TvwConfig.h"
#include "TvwProcessClaim.h"
#include "TvwSharedCounter.h"
#include "TvwUserScope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void waitForStdinToClose()
{
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
}

int record(int argc, char** argv)
{
    QFile file(QFile::decodeName(qgetenv("TVW_CHILD_RECORD")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;
    file.write(QFile::encodeName(QDir::currentPath()) + '\n');
    for (int i = 1; i < argc; ++i)
        file.write(QByteArray(argv[i]) + '\n');
    return 0;
}

int firstStarts(const QString& folder)
{
    // The process-wide configuration, made first as in the player.
    const Tvwa::TvwConfig global;
    say("ready");
    for (int start = 0;; ++start) {
        const QString configFolder = QDir(folder).filePath(QString::number(start));
        if (!QDir().mkpath(configFolder))
            return 1;
        // A thread's connection keeps the file it was made for: one thread per start.
        bool loaded = false;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            Tvwa::TvwConfig config;
            config.setConfigDirPath(configFolder);
            loaded = config.load();
        }));
        thread->start();
        thread->wait();
        if (!loaded)
            return 1;
        say(QByteArray::number(start));
    }
}

int saves(const QString& folder)
{
    Tvwa::TvwConfig config;
    config.setConfigDirPath(folder);
    if (!config.load())
        return 1;
    say("ready");
    for (int save = config.name().toInt() + 1;; ++save) {
        config.setName(QString::number(save));
        if (!config.save())
            return 1;
        say(QByteArray::number(save));
    }
}

int lock(const QString& file, const QString& statement)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(file);
        const bool locked = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")) &&
                            (statement.isEmpty() || QSqlQuery(db).exec(statement));
        say(locked ? "locked" : "refused");
        waitForStdinToClose();
        if (locked)
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // The settings read the application's font and screens.
    if ((mode == "first-starts" || mode == "saves") && argc > 2) {
        QGuiApplication app(argc, argv);
        const QString folder = QFile::decodeName(argv[2]);
        return mode == "saves" ? saves(folder) : firstStarts(folder);
    }
    QCoreApplication app(argc, argv);
    if (mode == "wait") {
        say("ready");
        waitForStdinToClose();
        return 0;
    }
    if (mode == "counter") {
        Tvwa::TvwSharedCounter counter;
        say("ready " + QByteArray::number(counter.readCount()));
        waitForStdinToClose();
        return 0;
    }
    if (mode == "claim" && argc > 2) {
        Tvwa::TvwProcessClaim claim(QString::fromLocal8Bit(argv[2]));
        say(claim.claim() ? "claimed" : "refused");
        waitForStdinToClose();
        return 0;
    }
    if (mode == "lock" && argc > 2)
        return lock(QFile::decodeName(argv[2]), argc > 3 ? QString::fromUtf8(argv[3]) : QString());
    if (mode == "hold" && argc > 3) {
        const QString key = QString::fromLocal8Bit(argv[2]);
        Tvwa::TvwProcessClaim claim(key);
        QFile file(Tvwa::TvwUserScope::claimFilePath(key));
        if (!claim.claim() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QByteArray(argv[3]) + '\n') < 0 || !file.flush())
            return 1;
        say("held");
        waitForStdinToClose();
        return 0;
    }
    return record(argc, argv);
}
