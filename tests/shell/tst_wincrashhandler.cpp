/*
 * Tests the crash-line formatters of WinCrashHandler, which write into a caller's char buffer and
 * return the number of characters written. formatLine builds one text line from local seconds, a
 * signal code and a fault address. formatSentLine does the same with the sending process id in
 * place of the address. The data rows fix the layout: a bracketed timestamp, the code as 8
 * upper-case hex digits after 0x, the address as 16 upper-case hex digits, and a closing newline.
 * A separate test gives too small a size and checks that the output is truncated and stays within
 * bounds.
 */
#include "WinCrashHandler.h"

#include <QTest>

#include <cstring>

using namespace Tvwa;

class TestWinCrashHandler : public QObject
{
    Q_OBJECT

private slots:
    void formatLine_data();
    void formatLine();
    void formatLineNeverOverflows();
    void formatSentLine_data();
    void formatSentLine();
};

void TestWinCrashHandler::formatLine_data()
{
    QTest::addColumn<qint64>("localSeconds");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<quint64>("address");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("epoch, SIGSEGV at null")
        << qint64(0) << quint32(11) << quint64(0)
        << QByteArray("[1970-01-01 00:00:00] Unhandled exception: code=0x0000000B at "
                      "address=0000000000000000\n");
    QTest::newRow("leap day, SIGABRT")
        << qint64(1709251199) << quint32(6) << quint64(0x7F12AB34CD56)
        << QByteArray("[2024-02-29 23:59:59] Unhandled exception: code=0x00000006 at "
                      "address=00007F12AB34CD56\n");
    QTest::newRow("turn of the century")
        << qint64(946684800) << quint32(7) << quint64(0xFFFFFFFFFFFFFFFF)
        << QByteArray("[2000-01-01 00:00:00] Unhandled exception: code=0x00000007 at "
                      "address=FFFFFFFFFFFFFFFF\n");
    // A negative second count formats as the second before the epoch, so the time conversion
    // accepts values below zero.
    QTest::newRow("before the epoch")
        << qint64(-1) << quint32(8) << quint64(16)
        << QByteArray("[1969-12-31 23:59:59] Unhandled exception: code=0x00000008 at "
                      "address=0000000000000010\n");
}

void TestWinCrashHandler::formatLine()
{
    QFETCH(qint64, localSeconds);
    QFETCH(quint32, code);
    QFETCH(quint64, address);
    QFETCH(QByteArray, line);

    // LineCapacity is the full-line buffer size; each expected line must fit in it, because the
    // result is compared whole.
    char buffer[WinCrashHandler::LineCapacity];
    const std::size_t length = WinCrashHandler::formatLine(buffer, sizeof buffer, localSeconds,
                                                           code, std::uintptr_t(address));
    QCOMPARE(QByteArray(buffer, qsizetype(length)), line);
}

void TestWinCrashHandler::formatLineNeverOverflows()
{
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    // Only 10 of the 16 bytes are offered, and the other 6 keep their 'x' fill, so any write past
    // the limit would show.
    const std::size_t length = WinCrashHandler::formatLine(buffer, 10, 0, 11, 0);
    // With size 10 the output is the 9 characters "[1970-01-" followed by a terminating zero at
    // index 9, and the returned length leaves out that zero.
    QCOMPARE(length, std::size_t(9));
    QCOMPARE(QByteArray(buffer, 10), QByteArray("[1970-01-\0", 10));
    // buffer[10] still holding 'x' shows that nothing was written past the size that was passed.
    QCOMPARE(buffer[10], 'x');
}

void TestWinCrashHandler::formatSentLine_data()
{
    QTest::addColumn<qint64>("localSeconds");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<qint64>("sender");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("SIGSEGV from kill()")
        << qint64(1709251199) << quint32(11) << qint64(4242)
        << QByteArray("[2024-02-29 23:59:59] Unhandled exception: code=0x0000000B sent by "
                      "process=4242\n");
    // The process id is printed in plain decimal with no padding, so a seven-digit id simply makes
    // the line longer.
    QTest::newRow("largest process id")
        << qint64(0) << quint32(6) << qint64(4194304)
        << QByteArray("[1970-01-01 00:00:00] Unhandled exception: code=0x00000006 sent by "
                      "process=4194304\n");
}

void TestWinCrashHandler::formatSentLine()
{
    QFETCH(qint64, localSeconds);
    QFETCH(quint32, code);
    QFETCH(qint64, sender);
    QFETCH(QByteArray, line);

    char buffer[WinCrashHandler::LineCapacity];
    // The sender goes in as long, the type formatSentLine takes for the process id.
    const std::size_t length =
        WinCrashHandler::formatSentLine(buffer, sizeof buffer, localSeconds, code, long(sender));
    QCOMPARE(QByteArray(buffer, qsizetype(length)), line);
}

QTEST_APPLESS_MAIN(TestWinCrashHandler)
#include "tst_wincrashhandler.moc"
