/*
 * Checks how TvwWebShortcut::read and TvwWebLoginScript handle INI-style shortcuts, XML and binary
 * property lists, and script settings. Each case is written into a fresh temporary directory.
 * Helpers in the anonymous namespace build binary property lists byte by byte, and a callback can
 * alter the trailer after the real layout is known, so malformed files sit beside valid ones. Most
 * slots are data-driven: a `_data` slot adds the rows and its partner fetches each row. The last
 * test uses FifoReader and LogReader to check that readers neither block on special files nor read
 * oversized ones, and that the log names every refused file.
 */
#include "FifoReader.h"
#include "LogReader.h"
#include "TvwWebLoginScript.h"
#include "TvwWebShortcut.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Tvwa;

namespace {

// Picks the shortest length form. Below 15 bytes, the length sits in the low bits of the marker
// byte, so "URL" becomes 0x53 followed by three bytes. Below 256 bytes, a two-byte marker is
// followed by one length byte. Otherwise two big-endian length bytes follow.
QByteArray stringObject(const QByteArray& text)
{
    if (text.size() < 15)
        return QByteArray(1, char(0x50 | text.size())) + text;
    if (text.size() < 256)
        return QByteArray("\x5f\x10", 2) + char(text.size()) + text;
    return QByteArray("\x5f\x11", 2) + char(text.size() >> 8) + char(text.size() & 0xff) + text;
}

// Emits the low size bytes of value, most significant first: bigEndian(0x0102, 2) gives 01 02, and
// bigEndian(5, 8) gives seven zero bytes then 05.
QByteArray bigEndian(quint64 value, int size)
{
    QByteArray out;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xff);
    return out;
}

// What the 32-byte trailer of a binary property list says about the rest of the file.
struct PlistTrailer
{
    // Width in bytes of each offset-table entry; two bytes is enough for the small lists built
    // here.
    quint8 offsetSize = 2;
    // Width of the object references inside containers; one byte lets the dictionary point at
    // objects 1 and 2.
    quint8 refSize = 1;
    quint64 objectCount = 0;
    // Index of the root object; binaryPlist leaves it at 0.
    quint64 topObject = 0;
    // Byte position where the offset table starts; binaryPlist sets it to the end of the last
    // object.
    quint64 offsetTable = 0;
};

// A binary property list of the objects, object 0 at the top; lie changes the trailer that
// describes them.
QByteArray binaryPlist(const QList<QByteArray>& objects,
                       const std::function<void(PlistTrailer&)>& lie = {})
{
    // Objects follow the 8-byte magic header back to back, and each start position is recorded for
    // the offset table.
    QByteArray bytes = "bplist00";
    QList<int> offsets;
    for (const QByteArray& object : objects) {
        offsets << int(bytes.size());
        bytes += object;
    }
    PlistTrailer trailer;
    trailer.objectCount = quint64(objects.size());
    trailer.offsetTable = quint64(bytes.size());
    for (const int offset : offsets)
        bytes += bigEndian(quint64(offset), trailer.offsetSize);
    // The lie runs after the offsets are written, so it changes only what the trailer claims,
    // never the bytes it describes.
    if (lie)
        lie(trailer);
    // The trailer is 32 bytes: six zero bytes, the two widths, then the object count, top index
    // and table position as 8-byte big-endian numbers.
    return bytes + QByteArray(6, '\0') + char(trailer.offsetSize) + char(trailer.refSize) +
           bigEndian(trailer.objectCount, 8) + bigEndian(trailer.topObject, 8) +
           bigEndian(trailer.offsetTable, 8);
}

// A binary property list whose top dictionary maps "URL" to url, as the desktop writes one.
QByteArray binaryPlist(const QByteArray& url)
{
    // After the dictionary marker come two one-byte references, 1 for the key and 2 for the value,
    // matching refSize 1.
    return binaryPlist({QByteArray("\xd1\x01\x02", 3), stringObject("URL"), stringObject(url)});
}

// The url is spliced in without XML escaping, so callers pass only URLs free of markup characters.
QByteArray xmlPlist(const QByteArray& url)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>URL</key>\n\t<string>" +
           url + "</string>\n</dict>\n</plist>\n";
}

const QByteArray ShortcutUrl = "http://example.test/page";
const QByteArray ScriptText = "document.title = 'x';";

// A file the reader accepts, padded inside a comment to size bytes when size is not 0.
QByteArray readableFile(const QString& reader, qint64 size)
{
    // Each branch puts the real content in head and opens a comment, so the 'x' padding is
    // ignored. The comment is a JS line comment, an INI ';' comment, or an XML comment placed
    // between the declaration and <plist>.
    QByteArray head;
    QByteArray tail;
    if (reader == QLatin1String("login script")) {
        head = ScriptText + "\n//";
    } else if (reader == QLatin1String("INI shortcut")) {
        head = "[InternetShortcut]\nURL=" + ShortcutUrl + "\n;";
    } else {
        const QByteArray plist = xmlPlist(ShortcutUrl);
        const qsizetype body = plist.indexOf("<plist");
        head = plist.left(body) + "<!--";
        tail = "-->\n" + plist.mid(body);
    }
    // Fills the gap to exactly size bytes. The INI head is 49 bytes, so asking for 100 adds 51 'x'
    // bytes. A size of 0 adds none.
    const qsizetype padding = size == 0 ? 0 : size - head.size() - tail.size();
    return head + QByteArray(padding, 'x') + tail;
}

// Runs a login script against a page of three fields and a button; returns what the fields
// hold and what the script returned, one per line.
QString runOnLoginPage(const QString& script)
{
    // A fake DOM: getElementById returns one of three objects or null, and login.click sets
    // clicked. The script runs in the same engine, so it sees these globals.
    QJSEngine engine;
    engine.evaluate(QStringLiteral(
        "var clicked = false;"
        "var fields = { username: { value: '' }, password: { value: '' },"
        "               login: { click: function () { clicked = true; } } };"
        "var document = { getElementById: function (id) { return fields[id] || null; } };"));
    const QJSValue result = engine.evaluate(script);
    // A thrown error becomes the returned text, so the caller's comparison fails and shows the
    // message.
    if (result.isError())
        return QStringLiteral("error: ") + result.toString();
    // The result has four lines: username, password, clicked, then the script's own return value.
    return engine
               .evaluate(QStringLiteral(
                   "[fields.username.value, fields.password.value, clicked].join('\\n')"))
               .toString() +
           u'\n' + result.toString();
}

} // namespace

class TestTvwWebShortcut : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function. Assigning a new QTemporaryDir deletes the previous one with
    // its files, so tests never see each other's files.
    void init();

    void readsIniValues_data();
    void readsIniValues();
    void readsLinesWithoutGroup_data();
    void readsLinesWithoutGroup();
    void readsPropertyLists_data();
    void readsPropertyLists();
    void refusesMalformedBinaryPropertyLists_data();
    void refusesMalformedBinaryPropertyLists();
    void keepsPageBlankUntilStartWhenAsked();
    void readsScriptSettings_data();
    void readsScriptSettings();
    void keepsLoginValuesInsideTheScript();
    void readsOnlySmallRegularFiles_data();
    void readsOnlySmallRegularFiles();

private:
    [[nodiscard]] QString write(const QString& name, const QByteArray& content);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTvwWebShortcut::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Returns an empty path when the file cannot be opened or fully written, so callers can QVERIFY on
// isEmpty.
QString TestTvwWebShortcut::write(const QString& name, const QByteArray& content)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// Rows check that ';' and ',' stay literal characters and that a Desktop Entry group also supplies
// the URL. They also check that ZoomFactor is clamped: 9 becomes 5.0 and 0 becomes 0.1.
void TestTvwWebShortcut::readsIniValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("loginUser");
    QTest::addColumn<QString>("loginPassword");
    QTest::addColumn<double>("zoomFactor");

    QTest::newRow("';' and ',' in the URL")
        << QByteArray("[InternetShortcut]\nURL=http://example.test/a;b,c?x=1,2;3\n")
        << "http://example.test/a;b,c?x=1,2;3"
        << ""
        << "" << 1.0;
    QTest::newRow("credentials with ';' and ','")
        << QByteArray("[InternetShortcut]\nURL=http://example.test/\n[Tvwc]\n"
                      "LoginUser=ad,min\nLoginPassword=p;w,d\n")
        << "http://example.test/"
        << "ad,min"
        << "p;w,d" << 1.0;
    QTest::newRow("desktop entry")
        << QByteArray("[Desktop Entry]\nType=Link\nURL=https://example.test/d\n")
        << "https://example.test/d"
        << ""
        << "" << 1.0;
    QTest::newRow("zoom above the range")
        << QByteArray("[InternetShortcut]\nURL=http://a.test/\n[Tvwc]\nZoomFactor=9\n")
        << "http://a.test/"
        << ""
        << "" << 5.0;
    QTest::newRow("zoom below the range")
        << QByteArray("[InternetShortcut]\nURL=http://a.test/\n[Tvwc]\nZoomFactor=0\n")
        << "http://a.test/"
        << ""
        << "" << 0.1;
}

// Without LoadOnStart, an INI shortcut gives the same URL as page, item and preserved URL.
void TestTvwWebShortcut::readsIniValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, url);
    QFETCH(QString, loginUser);
    QFETCH(QString, loginPassword);
    QFETCH(double, zoomFactor);

    const TvwWebShortcut shortcut = TvwWebShortcut::read(write("page.url", content));
    QCOMPARE(shortcut.pageUrl, url);
    QCOMPARE(shortcut.itemUrl, url);
    QCOMPARE(shortcut.preservedUrl, url);
    QCOMPARE(shortcut.loginUser, loginUser);
    QCOMPARE(shortcut.loginPassword, loginPassword);
    QCOMPARE(shortcut.zoomFactor, zoomFactor);
}

// A group-less lower-case url line still names a page, but a URL line after an empty line does
// not. HTML content, an empty URL and a missing file all fall back to about:blank.
void TestTvwWebShortcut::readsLinesWithoutGroup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("namesPage");

    QTest::newRow("lower-case line")
        << "a.website" << QByteArray("url=http://a.test/x\n") << "http://a.test/x" << true;
    QTest::newRow("after an empty line")
        << "b.website" << QByteArray("x=1\n\nURL=http://b.test/\n") << "about:blank" << false;
    QTest::newRow("html page") << "c.html" << QByteArray("<html><body>hi</body></html>\n")
                               << "about:blank" << false;
    QTest::newRow("empty URL") << "d.url" << QByteArray("[InternetShortcut]\nURL=\n")
                               << "about:blank" << false;
    // An empty name makes the test point at a path that is never written.
    QTest::newRow("missing file") << "" << QByteArray() << "about:blank" << false;
}

// The blank page stands in for a shortcut that gives no URL; the player skips such a
// shortcut, so the reading says it names no page.
void TestTvwWebShortcut::readsLinesWithoutGroup()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, url);
    QFETCH(bool, namesPage);

    const QString path = name.isEmpty() ? m_dir->filePath("none.url") : write(name, content);
    const TvwWebShortcut shortcut = TvwWebShortcut::read(path);
    QCOMPARE(shortcut.pageUrl, url);
    QCOMPARE(shortcut.namesPage, namesPage);
}

// The binary URLs are 11, 28 and 320 bytes long, so each of the three stringObject length forms is
// exercised.
void TestTvwWebShortcut::readsPropertyLists_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("url");

    const QByteArray shortUrl = "http://a.b/";
    const QByteArray mediumUrl = "http://example.test/page?q=1";
    const QByteArray longUrl = "http://example.test/" + QByteArray(300, 'x');
    QTest::newRow("binary, short URL") << binaryPlist(shortUrl) << QString(shortUrl);
    QTest::newRow("binary, one-byte length") << binaryPlist(mediumUrl) << QString(mediumUrl);
    QTest::newRow("binary, two-byte length") << binaryPlist(longUrl) << QString(longUrl);
    QTest::newRow("xml") << xmlPlist(mediumUrl) << QString(mediumUrl);
    // Only the key bytes change, because "x" contains no "URL". The lengths are equal, so every
    // offset stays valid.
    QTest::newRow("binary without URL key") << binaryPlist("x").replace("URL", "URI") << "";
}

// Unlike INI shortcuts, property lists give no item URL and leave the preserved URL blank.
void TestTvwWebShortcut::readsPropertyLists()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, url);

    const TvwWebShortcut shortcut = TvwWebShortcut::read(write("page.webloc", content));
    QCOMPARE(shortcut.pageUrl, url);
    QCOMPARE(shortcut.namesPage, !url.isEmpty());
    QCOMPARE(shortcut.itemUrl, QString());
    QCOMPARE(shortcut.preservedUrl, QStringLiteral("about:blank"));
}

void TestTvwWebShortcut::refusesMalformedBinaryPropertyLists_data()
{
    QTest::addColumn<QByteArray>("content");

    // The three well-formed objects that lying() wraps with an altered trailer.
    const QByteArray dict("\xd1\x01\x02", 3);
    const QByteArray key = stringObject("URL");
    const QByteArray url = stringObject("http://a.b/");
    const auto lying = [&](const std::function<void(PlistTrailer&)>& lie) {
        return binaryPlist({dict, key, url}, lie);
    };
    // Built by hand with 8-byte offsets and references. Claiming 2^62 objects whose table starts
    // at 2^62 would need a 2^65-byte offset table, so the reader must refuse from the numbers
    // alone.
    QTest::newRow("offset table claims 2^62 objects")
        << QByteArray("bplist00\xd1\x01\x02SURL_\x10\x05http:", 23) + QByteArray(4, '\0') +
               QByteArray(6, '\0') + char(8) + char(8) + bigEndian(quint64(1) << 62, 8) +
               bigEndian(0, 8) + bigEndian(quint64(1) << 62, 8);
    QTest::newRow("offset table beyond the end")
        << lying([](PlistTrailer& t) { t.offsetTable += 1000; });
    // Adding the table's length to this position overflows 64 bits.
    QTest::newRow("offset table at the end of the address space")
        << lying([](PlistTrailer& t) { t.offsetTable = ~quint64(0) - 1; });
    // Position 2 lies inside the 8-byte magic header.
    QTest::newRow("offset table inside the header")
        << lying([](PlistTrailer& t) { t.offsetTable = 2; });
    QTest::newRow("more objects than the offset table holds")
        << lying([](PlistTrailer& t) { t.objectCount = ~quint64(0); });
    // With three objects the valid indexes are 0 to 2, so topObject equals one past the last.
    QTest::newRow("top object out of range")
        << lying([](PlistTrailer& t) { t.topObject = t.objectCount; });
    // Widths of 0 and 9 sit just outside the 1 to 8 bytes an 8-byte trailer field can hold.
    QTest::newRow("offset size 0") << lying([](PlistTrailer& t) { t.offsetSize = 0; });
    QTest::newRow("offset size 9") << lying([](PlistTrailer& t) { t.offsetSize = 9; });
    QTest::newRow("reference size 0") << lying([](PlistTrailer& t) { t.refSize = 0; });
    QTest::newRow("reference size 9") << lying([](PlistTrailer& t) { t.refSize = 9; });
    // Reference 7, with only three objects present.
    QTest::newRow("key reference out of range")
        << binaryPlist({QByteArray("\xd1\x07\x02", 3), key, url});
    QTest::newRow("value reference out of range")
        << binaryPlist({QByteArray("\xd1\x01\x07", 3), key, url});
    // The value reference 0 points at the dictionary itself rather than at a string.
    QTest::newRow("value refers back to the dictionary")
        << binaryPlist({QByteArray("\xd1\x01\x00", 3), key, url});
    // The table starts 32 trailer bytes plus three 2-byte entries before the end. Overwriting
    // entry 0 with that position makes the top object start inside the table.
    QByteArray intoTable = binaryPlist({dict, key, url});
    const qsizetype table = intoTable.size() - 32 - 3 * 2;
    intoTable.replace(table, 2, bigEndian(quint64(table), 2));
    QTest::newRow("object offset inside the offset table") << intoTable;
    // 2^63 references of two bytes each: the value list would start 2^64 bytes on.
    QTest::newRow("dictionary count wraps the reference arithmetic") << binaryPlist(
        {QByteArray("\xdf\x13", 2) + bigEndian(quint64(1) << 63, 8) + bigEndian(1, 2), key, url},
        [](PlistTrailer& t) { t.refSize = 2; });
    // A string length of 2^64 - 1 wraps when added to the string's position.
    QTest::newRow("string length wraps past the end")
        << binaryPlist({dict, key, QByteArray("\x5f\x13", 2) + bigEndian(~quint64(0), 8) + "http"});
}

// A property list whose trailer, references or lengths lie names no page; it is refused at
// once, whatever its numbers claim.
void TestTvwWebShortcut::refusesMalformedBinaryPropertyLists()
{
    QFETCH(QByteArray, content);

    const TvwWebShortcut shortcut = TvwWebShortcut::read(write("page.webloc", content));
    QCOMPARE(shortcut.pageUrl, QString());
    QVERIFY(!shortcut.namesPage);
}

// LoadOnStart keeps pageUrl blank, while preservedUrl and itemUrl still hold the real URL.
void TestTvwWebShortcut::keepsPageBlankUntilStartWhenAsked()
{
    const TvwWebShortcut shortcut = TvwWebShortcut::read(
        write("p.url", "[InternetShortcut]\nURL=http://a.test/\n[Tvwc]\nLoadOnStart=true\n"));
    QVERIFY(shortcut.loadOnStart);
    QCOMPARE(shortcut.pageUrl, QStringLiteral("about:blank"));
    QCOMPARE(shortcut.preservedUrl, QStringLiteral("http://a.test/"));
    QCOMPARE(shortcut.itemUrl, QStringLiteral("http://a.test/"));
}

// The "internal" keyword is matched regardless of case. ScriptDelayTime is read in seconds and
// truncated to milliseconds: 1.5 gives 1500, and 0.0019 gives 1.9 and so 1. A script file counts
// only if it exists beside the shortcut.
void TestTvwWebShortcut::readsScriptSettings_data()
{
    QTest::addColumn<QByteArray>("tvwc");
    QTest::addColumn<int>("scriptType");
    QTest::addColumn<int>("delay");

    QTest::newRow("built-in, capital I") << QByteArray("RunScriptOnLoaded=Internal\n") << 1 << 0;
    QTest::newRow("delay 1.5 s") << QByteArray("RunScriptOnLoaded=internal\nScriptDelayTime=1.5\n")
                                 << 1 << 1500;
    QTest::newRow("delay truncated")
        << QByteArray("RunScriptOnLoaded=internal\nScriptDelayTime=0.0019\n") << 1 << 1;
    QTest::newRow("script file") << QByteArray("RunScriptOnLoaded=own.js\n") << 2 << 0;
    QTest::newRow("missing script file") << QByteArray("RunScriptOnLoaded=gone.js\n") << 0 << 0;
    QTest::newRow("no script") << QByteArray() << 0 << 0;
}

void TestTvwWebShortcut::readsScriptSettings()
{
    QFETCH(QByteArray, tvwc);
    QFETCH(int, scriptType);
    QFETCH(int, delay);

    // own.js must exist before the read so the "script file" row finds it; gone.js is never
    // written.
    QVERIFY(!write("own.js", "document.title = 'x';").isEmpty());
    // read fills script through the pointer; the returned shortcut itself is discarded.
    TvwWebLoginScript script;
    (void)TvwWebShortcut::read(
        write("p.url", "[InternetShortcut]\nURL=http://a.test/\n[Tvwc]\n" + tvwc), &script);
    QCOMPARE(script.scriptType(), scriptType);
    QCOMPARE(script.delay(), delay);
    if (scriptType == TvwWebLoginScript::ScriptFile)
        QCOMPARE(script.script(), QStringLiteral("document.title = 'x';"));
}

// Values with quotes, a backslash, a line break escape and a closing script tag reach the
// page's fields exactly as written and change nothing else.
void TestTvwWebShortcut::keepsLoginValuesInsideTheScript()
{
    const QByteArray user = R"(o'brien")";
    // In a raw string, \n is a backslash followed by n, not a line break.
    const QByteArray password = R"(a"b'c\n</script><script>clicked=1;//)";
    TvwWebLoginScript script;
    (void)TvwWebShortcut::read(write("p.url", "[InternetShortcut]\nURL=http://a.test/\n[Tvwc]\n"
                                              "RunScriptOnLoaded=internal\nScriptUser=" +
                                                  user + "\nScriptPassword=" + password + "\n"),
                               &script);
    QCOMPARE(script.scriptType(), int(TvwWebLoginScript::BuiltIn));
    // Expected output: both values unchanged, clicked true, and the built-in script's return text.
    QCOMPARE(runOnLoginPage(script.script()),
             QString::fromUtf8(user + "\n" + password + "\ntrue\nLogin executed."));
}

// Each reader meets six targets, and each limit is taken from the reader's own class constant.
void TestTvwWebShortcut::readsOnlySmallRegularFiles_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("read");

    const struct
    {
        const char* reader;
        const char* suffix;
        qint64 maxBytes;
    } readers[] = {
        {"login script", "js", TvwWebLoginScript::MaxScriptBytes},
        {"INI shortcut", "url", TvwWebShortcut::MaxFileBytes},
        {"property list", "webloc", TvwWebShortcut::MaxFileBytes},
    };
    for (const auto& r : readers) {
        // The row lambda captures r by reference, so it names the reader of the current loop pass.
        const auto row = [&](const char* target, bool read) {
            QTest::addRow("%s: %s", r.reader, target)
                << r.reader << r.suffix << r.maxBytes << target << read;
        };
        row("FIFO", false);
        row("link to /dev/zero", false);
        row("folder", false);
        row("one byte over the limit", false);
        row("at the limit", true);
        row("good file", true);
    }
}

// A file that is not a small regular file is neither waited on nor read whole: the reader
// goes on as for a missing file and the log names the file.
void TestTvwWebShortcut::readsOnlySmallRegularFiles()
{
    QFETCH(QString, reader);
    QFETCH(QString, suffix);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, target);
    QFETCH(bool, read);

    const QString path = m_dir->filePath(QStringLiteral("target.") + suffix);
    if (target == QLatin1String("FIFO"))
        QVERIFY(FifoReader::make(path));
    else if (target == QLatin1String("link to /dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (target == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (target == QLatin1String("one byte over the limit"))
        QVERIFY(!write(QFileInfo(path).fileName(), readableFile(reader, maxBytes + 1)).isEmpty());
    else if (target == QLatin1String("at the limit"))
        QVERIFY(!write(QFileInfo(path).fileName(), readableFile(reader, maxBytes)).isEmpty());
    else
        QVERIFY(!write(QFileInfo(path).fileName(), readableFile(reader, 0)).isEmpty());

    // Read on a thread of its own: a reader that waits on the FIFO fails the row, not the run.
    const QString appData = m_dir->filePath(QStringLiteral("appdata"));
    // The log is started before reading so it captures the reader's message about the target.
    LogReader::start(appData);
    bool finished = false;
    if (reader == QLatin1String("login script")) {
        // The login script is reached indirectly, through a shortcut beside it that names the
        // target file. encodeName gives the file name in file-system bytes.
        const QString shortcut =
            write("p.url", "[InternetShortcut]\nURL=http://a.test/\n[Tvwc]\nRunScriptOnLoaded=" +
                               QFile::encodeName(QFileInfo(path).fileName()) + "\n");
        TvwWebLoginScript script;
        finished = FifoReader::finishesWithoutWaiting(
            path, [&] { (void)TvwWebShortcut::read(shortcut, &script); });
        QCOMPARE(script.scriptType(),
                 int(read ? TvwWebLoginScript::ScriptFile : TvwWebLoginScript::NoScript));
        if (read)
            QVERIFY(script.script().startsWith(QString::fromUtf8(ScriptText)));
    } else {
        // When a file is refused, an INI shortcut falls back to about:blank and a property list to
        // an empty URL, as in the earlier tests.
        const QString missing =
            reader == QLatin1String("INI shortcut") ? QStringLiteral("about:blank") : QString();
        TvwWebShortcut shortcut;
        finished = FifoReader::finishesWithoutWaiting(
            path, [&] { shortcut = TvwWebShortcut::read(path); });
        QCOMPARE(shortcut.pageUrl, read ? QString::fromUtf8(ShortcutUrl) : missing);
        QCOMPARE(shortcut.namesPage, read);
    }
    const QStringList lines = LogReader::stopAndRead(appData);
    // finished is checked only after the log is stopped, because a failing QVERIFY returns at once
    // and would otherwise leave the log running.
    QVERIFY2(finished, "the reader waited for a writer to open the file");

    // Log lines name the file with native separators.
    const QStringList naming = lines.filter(QDir::toNativeSeparators(path));
    // An accepted script file is logged once as a Notice, an accepted shortcut is not named at
    // all, and any refused file is logged once as a Warning.
    if (read && reader == QLatin1String("login script")) {
        QCOMPARE(naming.size(), 1);
        QVERIFY2(naming.constFirst().contains(QLatin1String("[Notice]")),
                 qPrintable(naming.constFirst()));
    } else if (read) {
        QCOMPARE(naming, QStringList());
    } else {
        QCOMPARE(naming.size(), 1);
        QVERIFY2(naming.constFirst().contains(QLatin1String("[Warning]")),
                 qPrintable(naming.constFirst()));
    }
}

// No GUI application is needed. The .moc include is required because Q_OBJECT is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestTvwWebShortcut)
#include "tst_tvwwebshortcut.moc"
