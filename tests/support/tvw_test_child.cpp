// Child process for tests. Modes:
//   wait            print "ready", then run until stdin closes
//   counter         hold a TvwSharedCounter, print "ready <count>", run until stdin closes
//   claim <key>     claim the key, print "claimed" or "refused", run until stdin closes
//   hold <key> <id> create the key's segment holding the given process id, print "held",
//                   run until stdin closes (a kill leaves the segment behind)
//   <anything else> append the working folder and every argument, one per line,
//                   to the file named by TVW_CHILD_RECORD, then exit
#include "TvwSharedCounter.h"
#include "TvwSharedMemoryClaim.h"
#include "TvwUserScope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSharedMemory>

#include <cstdio>
#include <cstring>
#include <iostream>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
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
        Tvwa::TvwSharedMemoryClaim claim(QString::fromLocal8Bit(argv[2]));
        say(claim.claim() ? "claimed" : "refused");
        waitForStdinToClose();
        return 0;
    }
    if (mode == "hold" && argc > 3) {
        QSharedMemory memory(Tvwa::TvwUserScope::sharedMemoryKey(QString::fromLocal8Bit(argv[2])));
        const qint64 owner = QByteArray(argv[3]).toLongLong();
        if (!memory.create(sizeof owner))
            return 1;
        std::memcpy(memory.data(), &owner, sizeof owner);
        say("held");
        waitForStdinToClose();
        return 0;
    }
    return record(argc, argv);
}
