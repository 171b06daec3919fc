/*
 * Checks the text and wire formats of IPC messages. makeMessage and parseMessage turn a Message of
 * id, command and argument into "(id)[command]argument" text and back, using backslash escapes.
 * The string helpers read and write bools, points, sizes and rects, and TvwIpcFrame wraps text in
 * a length-prefixed frame and reassembles it from bytes. Most cases are data-driven: each _data
 * function lists rows that its test function fetches and compares. The frame tests feed bytes one
 * at a time, with trailing data, and with lengths at and past the reader's cap.
 */
#include "TvwIpcCommand.h"
#include "TvwIpcFrame.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

using namespace Tvwa;
using Message = TvwIpcCommand::Message;

class TestTvwIpcCommand : public QObject
{
    Q_OBJECT

private slots:
    void makeMessage_data();
    void makeMessage();
    void parseMessage_data();
    void parseMessage();
    void roundTrip_data();
    void roundTrip();
    void boolFromString_data();
    void boolFromString();
    void pointFromString_data();
    void pointFromString();
    void sizeFromString_data();
    void sizeFromString();
    void rectFromString_data();
    void rectFromString();
    void valuesToString();
    void frameGoldenBytes();
    void frameArrivesInPieces();
    void frameOddLengths_data();
    void frameOddLengths();
};

void TestTvwIpcCommand::makeMessage_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain fields") << Message{"WID000000001", "GET_RUNNING", "true"}
                                  << "(WID000000001)[GET_RUNNING]true";
    QTest::newRow("empty argument")
        << Message{"WID000000001", "QUIT", ""} << "(WID000000001)[QUIT]";
    // The fields are joined as they are, with no placeholder substitution, so "%1" and "100%" come
    // out unchanged.
    QTest::newRow("percent signs are no placeholders")
        << Message{"%1", "%2", "%3 100%"} << "(%1)[%2]%3 100%";
    // Only the backslash is escaped in the argument; its delimiters need no escape because the
    // argument runs to the end of the text.
    QTest::newRow("backslash in the argument is doubled")
        << Message{"A", "SET_NAME", "C:\\dir"} << "(A)[SET_NAME]C:\\\\dir";
    QTest::newRow("delimiters in the argument stay as they are")
        << Message{"A", "SET_NAME", "(x)[y]"} << "(A)[SET_NAME](x)[y]";
    // Only the characters that close or open the id's own field are escaped there; brackets in the
    // id stay plain, and only the command escapes brackets.
    QTest::newRow("parentheses in the id are escaped")
        << Message{"a(b)", "C", ""} << "(a\\(b\\))[C]";
    QTest::newRow("brackets in the command are escaped, not in the id")
        << Message{"a[b]", "C[D]", ""} << "(a[b])[C\\[D\\]]";
}

void TestTvwIpcCommand::makeMessage()
{
    QFETCH(Message, message);
    QFETCH(QString, text);
    QCOMPARE(TvwIpcCommand::makeMessage(message), text);
}

void TestTvwIpcCommand::parseMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Message>("message");
    QTest::newRow("request without argument")
        << "(WID000000001)[QUIT]" << Message{"WID000000001", "QUIT", ""};
    QTest::newRow("reply with value")
        << "(WID000000011)[RES_RECT]REJ" << Message{"WID000000011", "RES_RECT", "REJ"};
    // Without "(" nothing is read as the id, but the command and argument are still found.
    QTest::newRow("missing opening parenthesis loses the id") << "x)[Y]z" << Message{"", "Y", "z"};
    // An unescaped "(" inside the id is dropped rather than kept, so "(a(b)" gives the id "ab".
    QTest::newRow("second opening parenthesis is dropped") << "(a(b)[C]" << Message{"ab", "C", ""};
    QTest::newRow("brackets are ordinary inside the id") << "(a[b])[C]" << Message{"a[b]", "C", ""};
    QTest::newRow("parentheses are ordinary inside the command")
        << "(a)[(C)]" << Message{"a", "(C)", ""};
    // Characters outside the delimited fields before the argument are discarded, not placed in any
    // field.
    QTest::newRow("text between the fields is lost") << "junk(a)junk[C]v" << Message{"a", "C", "v"};
    QTest::newRow("delimiters are ordinary inside the argument")
        << "(a)[C](x)[y]" << Message{"a", "C", "(x)[y]"};
    // Parsing drops the backslash and keeps the next character, so "\d" gives "d"; only a doubled
    // backslash leaves a backslash behind.
    QTest::newRow("single backslash makes the next character literal")
        << "(A)[SET_NAME]C:\\dir" << Message{"A", "SET_NAME", "C:dir"};
    QTest::newRow("doubled backslash is one backslash")
        << "(A)[SET_NAME]C:\\\\dir" << Message{"A", "SET_NAME", "C:\\dir"};
    QTest::newRow("escaped closing parenthesis stays in the id")
        << "(a\\)b)[C]" << Message{"a)b", "C", ""};
    // Text with no delimiters yields an all-empty Message, not a command or argument made from the
    // whole text.
    QTest::newRow("no delimiters at all") << "GET_RUNNING" << Message{};
    QTest::newRow("empty text") << "" << Message{};
    // A missing "]" still ends the command at the end of the text.
    QTest::newRow("missing closing bracket") << "(A)[QUIT" << Message{"A", "QUIT", ""};
    // A backslash with nothing after it is dropped.
    QTest::newRow("trailing backslash is dropped") << "(A)[C]v\\" << Message{"A", "C", "v"};
}

void TestTvwIpcCommand::parseMessage()
{
    QFETCH(QString, text);
    QFETCH(Message, message);
    QCOMPARE(TvwIpcCommand::parseMessage(text), message);
}

void TestTvwIpcCommand::roundTrip_data()
{
    QTest::addColumn<Message>("message");
    QTest::newRow("windows path") << Message{"WID000000011", "SET_DATADIR", "C:\\data\\signs"};
    QTest::newRow("trailing backslash") << Message{"A", "SET_NAME", "ends with\\"};
    // Every delimiter and a trailing backslash in each field must survive makeMessage followed by
    // parseMessage.
    QTest::newRow("delimiters in every field") << Message{"(a)[b]\\", "[c](d)\\", "(e)[f]\\"};
    QTest::newRow("non-ASCII text") << Message{"WID000000001", "SET_NAME", "ロビー 北"};
    QTest::newRow("all empty") << Message{};
}

void TestTvwIpcCommand::roundTrip()
{
    QFETCH(Message, message);
    QCOMPARE(TvwIpcCommand::parseMessage(TvwIpcCommand::makeMessage(message)), message);
}

void TestTvwIpcCommand::boolFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("0") << "0" << false;
    // Only "true" in any letter case and "1" count as true; a leading space, "yes" and empty text
    // are false.
    QTest::newRow(" true with a space") << " true" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTvwIpcCommand::boolFromString()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    QCOMPARE(TvwIpcCommand::boolFromString(text), value);
}

void TestTvwIpcCommand::pointFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("ok");
    QTest::newRow("two numbers") << "5,7" << QPoint(5, 7) << true;
    QTest::newRow("negative") << "-1920,-4" << QPoint(-1920, -4) << true;
    // Empty parts between commas are skipped, so "5,,7" reads as two numbers.
    QTest::newRow("empty parts skipped") << "5,,7" << QPoint(5, 7) << true;
    // Only the first two non-empty parts are read; whatever follows is not checked.
    QTest::newRow("further parts ignored") << "1,2,x" << QPoint(1, 2) << true;
    QTest::newRow("origin parses") << "0,0" << QPoint(0, 0) << true;
    QTest::newRow("one part") << "5" << QPoint(0, 0) << false;
    QTest::newRow("not a number") << "5,y" << QPoint(0, 0) << false;
    // Only decimal numbers are accepted, and any failure gives the point (0,0).
    QTest::newRow("hexadecimal") << "0x10,1" << QPoint(0, 0) << false;
    QTest::newRow("empty") << "" << QPoint(0, 0) << false;
}

void TestTvwIpcCommand::pointFromString()
{
    QFETCH(QString, text);
    QFETCH(QPoint, point);
    QFETCH(bool, ok);
    // The flag starts as the opposite of the expected value, so the check after the call proves
    // the function wrote it.
    bool parsed = !ok;
    QCOMPARE(TvwIpcCommand::pointFromString(text, &parsed), point);
    QCOMPARE(parsed, ok);
}

void TestTvwIpcCommand::sizeFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ok");
    QTest::newRow("zero size is valid") << "0,0" << QSize(0, 0) << true;
    QTest::newRow("width and height") << "640,480" << QSize(640, 480) << true;
    // A failed parse gives QSize(-1,-1), the invalid size, while "0,0" is a valid zero size.
    QTest::newRow("unparsable gives the invalid size") << "640" << QSize(-1, -1) << false;
}

void TestTvwIpcCommand::sizeFromString()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(bool, ok);
    bool parsed = !ok;
    QCOMPARE(TvwIpcCommand::sizeFromString(text, &parsed), size);
    QCOMPARE(parsed, ok);
}

void TestTvwIpcCommand::rectFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("ok");
    QTest::newRow("four numbers") << "10,20,300,400" << QRect(10, 20, 300, 400) << true;
    // A zero width is accepted as parsed even though the QRect is not valid.
    QTest::newRow("zero width parses, is not valid")
        << "10,20,0,50" << QRect(10, 20, 0, 50) << true;
    // 2147483000 + 800 passes INT_MAX, so x becomes 2147482848, where the right edge x + 800 - 1
    // is exactly 2147483647.
    QTest::newRow("far edge past the int range, corner moved back")
        << "2147483000,5,800,600" << QRect(2147482848, 5, 800, 600) << true;
    // x = 2 would put the right edge at 2 + 2147483647 - 1, past INT_MAX, so x moves to 1. y = -5
    // gives a bottom edge of 2147483641, which fits, so y stays.
    QTest::newRow("largest size, corner moved back")
        << "2,-5,2147483647,2147483647" << QRect(1, -5, 2147483647, 2147483647) << true;
    QTest::newRow("three parts") << "10,20,300" << QRect(0, 0, 0, 0) << false;
    QTest::newRow("bad fourth part") << "10,20,300,h" << QRect(0, 0, 0, 0) << false;
}

void TestTvwIpcCommand::rectFromString()
{
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QFETCH(bool, ok);
    bool parsed = !ok;
    QCOMPARE(TvwIpcCommand::rectFromString(text, &parsed), rect);
    QCOMPARE(parsed, ok);
}

void TestTvwIpcCommand::valuesToString()
{
    QCOMPARE(TvwIpcCommand::pointToString(QPoint(-5, 7)), QStringLiteral("-5,7"));
    QCOMPARE(TvwIpcCommand::rectToString(QRect(-10, 20, 300, 400)),
             QStringLiteral("-10,20,300,400"));
    const QRect rect(1, -2, 3, 4);
    // A negative top must survive rectToString followed by rectFromString.
    QCOMPARE(TvwIpcCommand::rectFromString(TvwIpcCommand::rectToString(rect)), rect);
}

void TestTvwIpcCommand::frameGoldenBytes()
{
    const QString text = TvwIpcCommand::makeMessage({"WID000000001", "GET_RUNNING", "true"});
    const QByteArray frame = TvwIpcFrame::encode(text);
    // Twelve header bytes come before the UTF-8 text: an 8-byte field, then a 4-byte field. With
    // the 31 bytes of text that makes 43.
    const QByteArray expected = QByteArray::fromHex("0000000000000023"
                                                    "0000001f") +
                                "(WID000000001)[GET_RUNNING]true";
    QCOMPARE(frame.size(), 43);
    QCOMPARE(frame, expected);
}

void TestTvwIpcCommand::frameArrivesInPieces()
{
    const QString text = QStringLiteral("(WID000000001)[SET_NAME]ロビー");
    const QByteArray frame = TvwIpcFrame::encode(text);
    TvwIpcFrame reader;
    // Feeds all bytes but the last one at a time, which also splits the multi-byte UTF-8
    // characters, and expects no text before the frame is whole.
    for (qsizetype i = 0; i + 1 < frame.size(); ++i) {
        QCOMPARE(reader.append(frame.mid(i, 1)), TvwIpcFrame::State::Incomplete);
        QVERIFY(reader.text().isEmpty());
    }
    // Bytes after the end of the frame do not stop it completing, and they do not enter the text.
    QCOMPARE(reader.append(frame.right(1) + "trailing bytes"), TvwIpcFrame::State::Complete);
    QCOMPARE(reader.text(), text);
}

void TestTvwIpcCommand::frameOddLengths_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TvwIpcFrame::State>("state");
    QTest::addColumn<QString>("text");
    // Per the row names, the leading 8-byte field is not used for sizing, and the 4-byte length
    // field alone decides how much text follows.
    QTest::newRow("null byte array is an empty text")
        << QByteArray::fromHex("0000000000000004ffffffff") << TvwIpcFrame::State::Complete << "";
    QTest::newRow("wrong 64-bit size is ignored")
        << QByteArray::fromHex("7fffffffffffffff00000002") + "ab" << TvwIpcFrame::State::Complete
        << "ab";
    // A length over the cap is rejected at once as Invalid, without waiting for the text. The two
    // rows after it put the length exactly at the cap and one byte past it.
    QTest::newRow("length beyond the cap is invalid")
        << QByteArray::fromHex("000000000010000400100000") << TvwIpcFrame::State::Invalid << "";
    QTest::newRow("length of exactly the cap waits for its text")
        << QByteArray::fromHex("000000000001000400010000") << TvwIpcFrame::State::Incomplete << "";
    QTest::newRow("length one byte beyond the cap is invalid")
        << QByteArray::fromHex("000000000001000500010001") << TvwIpcFrame::State::Invalid << "";
    // Seven bytes are less than the 12-byte header, so the reader waits.
    QTest::newRow("short header waits")
        << QByteArray::fromHex("00000000000000") << TvwIpcFrame::State::Incomplete << "";
}

void TestTvwIpcCommand::frameOddLengths()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TvwIpcFrame::State, state);
    QFETCH(QString, text);
    TvwIpcFrame reader;
    QCOMPARE(reader.append(bytes), state);
    QCOMPARE(reader.text(), text);
}

QTEST_GUILESS_MAIN(TestTvwIpcCommand)
#include "tst_tvwipccommand.moc"
