/*
 * Checks the reading of licence notices from a folder. TvwGetLicenseText reads one folder, chooses
 * the language variant of each file name, emits the joined text in chunks and then finished.
 * TvwLicenseTexts drives the reading in the background and reports through its own signals. init
 * gives every test a fresh temporary folder with a LICENSE subfolder. cleanup restores the C
 * default locale, because tests change it, and deletes the folder.
 */
#include "TvwGetLicenseText.h"
#include "TvwLicenseTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

// Expected notices after the first are joined as three newlines, "===== ", the file name, a space,
// this 80-character rule and a newline.
const QString Rule(80, u'=');

// Succeeds only when every byte was written; empty text counts as written because 0 equals 0.
bool writeFile(const QDir& folder, const QString& name, const QByteArray& text)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Reads the folder on the calling thread and gives the chunks; one chunk after another.
QStringList readAll(const QString& folder)
{
    TvwGetLicenseText reader(folder);
    QSignalSpy chunks(&reader, &TvwGetLicenseText::licenseTextGotten);
    QSignalSpy finished(&reader, &TvwGetLicenseText::finished);
    // Signals are emitted directly during start(), so the spies already hold everything when it
    // returns.
    reader.start();
    QStringList texts;
    for (const QList<QVariant>& chunk : std::as_const(chunks))
        texts.append(chunk.constFirst().toString());
    // Appends a marker so a missing or repeated finished signal shows up in the compared list
    // instead of passing silently.
    if (finished.size() != 1)
        texts.append(QStringLiteral("<finished %1 times>").arg(finished.size()));
    return texts;
}

} // namespace

class TestTvwGetLicenseText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void languageVariant_data();
    void languageVariant();
    void choosesLanguageVariant_data();
    void choosesLanguageVariant();
    void missingFolderGivesOneEmptyChunk();
    void joinsNoticesUnderHeaders();
    void unreadableNoticeIsSkipped();
    void ownLicenceComesFirstThenTheRest();
    void reopenedReadingGetsOnlyItsOwnText();

private:
    // Held by pointer so init can create a new folder for every test and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QDir m_folder;
};

void TestTvwGetLicenseText::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = QDir(m_dir->filePath(QStringLiteral("LICENSE")));
    QVERIFY(QDir().mkpath(m_folder.path()));
}

void TestTvwGetLicenseText::cleanup()
{
    QLocale::setDefault(QLocale::c());
    m_dir.reset();
}

void TestTvwGetLicenseText::languageVariant_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("variant");

    // The language goes in as "_" plus the code before the first dot, for example "a.b.c" with
    // "en" gives "a_en.b.c". A name without a dot stays unchanged.
    QTest::newRow("suffix") << "License.txt"
                            << "ja"
                            << "License_ja.txt";
    QTest::newRow("name after the dot") << "LICENSE.Chromium"
                                        << "ja"
                                        << "LICENSE_ja.Chromium";
    QTest::newRow("first dot") << "a.b.c"
                               << "en"
                               << "a_en.b.c";
    QTest::newRow("no dot") << "LICENSE_ZLIB"
                            << "ja"
                            << "LICENSE_ZLIB";
}

void TestTvwGetLicenseText::languageVariant()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    QFETCH(QString, variant);
    QCOMPARE(TvwGetLicenseText::languageVariant(name, language), variant);
}

void TestTvwGetLicenseText::choosesLanguageVariant_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");

    // Expected choice order: the variant in the locale's language, then the English variant, then
    // the plain name. With only a foreign variant nothing is read, and the C locale counts as
    // English.
    const QStringList all{"LICENSE.Chromium", "LICENSE_en.Chromium", "LICENSE_ja.Chromium"};
    QTest::newRow("own language") << "ja_JP" << all << "LICENSE_ja.Chromium";
    QTest::newRow("English when the language has none") << "de_DE" << all << "LICENSE_en.Chromium";
    QTest::newRow("plain name without variants")
        << "de_DE" << QStringList{"LICENSE.Chromium", "LICENSE_ja.Chromium"} << "LICENSE.Chromium";
    QTest::newRow("C locale") << "C" << all << "LICENSE_en.Chromium";
    QTest::newRow("only a foreign variant") << "de_DE" << QStringList{"LICENSE_ja.Chromium"} << "";
}

void TestTvwGetLicenseText::choosesLanguageVariant()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, files);
    QFETCH(QString, text);

    for (const QString& name : std::as_const(files))
        QVERIFY(writeFile(m_folder, name, name.toUtf8()));
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(readAll(m_folder.path()), QStringList{text});
}

void TestTvwGetLicenseText::missingFolderGivesOneEmptyChunk()
{
    // A missing folder still gives exactly one chunk, which is empty, and one finished signal.
    QCOMPARE(readAll(m_dir->filePath(QStringLiteral("nothing"))), QStringList{QString()});
}

void TestTvwGetLicenseText::joinsNoticesUnderHeaders()
{
    // The first notice with text gets no header, the empty LGPL notice adds neither text nor
    // header, and the unlisted file is left out.
    QVERIFY(writeFile(m_folder, "License_Coverage.txt", "coverage\n"));
    QVERIFY(writeFile(m_folder, "LICENSE-LGPL-3", ""));
    // The non-ASCII bytes must come back decoded to the Unicode literal in the expected text.
    QVERIFY(writeFile(m_folder, "LICENSE_ZLIB", "zlib \xc3\xa9\n"));
    QVERIFY(writeFile(m_folder, "LICENSE_FFmpeg", "ffmpeg"));
    QVERIFY(writeFile(m_folder, "unlisted", "unlisted"));

    QCOMPARE(readAll(m_folder.path()),
             QStringList{"coverage\n"
                         "\n\n\n===== LICENSE_ZLIB " +
                         Rule + "\nzlib \u00e9\n" + "\n\n\n===== LICENSE_FFmpeg " + Rule +
                         "\nffmpeg"});
}

void TestTvwGetLicenseText::unreadableNoticeIsSkipped()
{
    // A folder in the place of a notice cannot be opened as a file, even by root.
    QVERIFY(writeFile(m_folder, "LICENSE-LGPL-3", "lgpl"));
    // A folder named like a notice makes that notice fail to open.
    QVERIFY(m_folder.mkdir(QStringLiteral("LICENSE_ICU")));
    QVERIFY(writeFile(m_folder, "LICENSE_Qt", "qt"));

    // The test fails unless this warning is printed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Licence notice skipped:.*LICENSE_ICU"));
    // The skipped notice leaves no header, so the Qt notice directly follows the LGPL text.
    QCOMPARE(readAll(m_folder.path()), QStringList{"lgpl\n\n\n===== LICENSE_Qt " + Rule + "\nqt"});
}

void TestTvwGetLicenseText::ownLicenceComesFirstThenTheRest()
{
    QVERIFY(writeFile(m_folder, "License.txt", "own"));
    QVERIFY(writeFile(m_folder, "License_ja.txt", "\xe8\x87\xaa\xe5\x88\x86"));
    QVERIFY(writeFile(m_folder, "License_Coverage.txt", "coverage"));
    QVERIFY(writeFile(m_folder, "LICENSE_Qt", "qt"));
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));

    TvwLicenseTexts texts(m_folder.path(), nullptr);
    QSignalSpy chunks(&texts, &TvwLicenseTexts::licenseTextGotten);
    QSignalSpy finished(&texts, &TvwLicenseTexts::gettingLicenseTextFinished);
    texts.getLicenseText();

    // The first chunk is the own licence in the locale's language variant, expected within two
    // seconds.
    QVERIFY(chunks.wait(2000));
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    QCOMPARE(chunks.constLast().constFirst().toString(), QStringLiteral("\u81ea\u5206"));
    QVERIFY(finished.wait(8000));
    // The remaining notices must come no earlier than 4900 ms after the first chunk; the failure
    // message shows the measured time.
    QVERIFY2(sinceFirst.elapsed() >= 4900, qPrintable(QString::number(sinceFirst.elapsed())));
    // Exactly two chunks: the own licence, then all the rest in one chunk.
    QCOMPARE(chunks.size(), 2);
    // The rest leaves out License.txt and its variants and starts with the coverage notice, which
    // has no header.
    QCOMPARE(chunks.constLast().constFirst().toString(),
             QStringLiteral("coverage\n\n\n===== LICENSE_Qt ") + Rule + "\nqt");
}

void TestTvwGetLicenseText::reopenedReadingGetsOnlyItsOwnText()
{
    QVERIFY(writeFile(m_folder, "License.txt", "own 1"));
    QVERIFY(writeFile(m_folder, "LICENSE_Qt", "qt 1"));

    TvwLicenseTexts texts(m_folder.path(), nullptr);
    QSignalSpy chunks(&texts, &TvwLicenseTexts::licenseTextGotten);
    QSignalSpy finished(&texts, &TvwLicenseTexts::gettingLicenseTextFinished);
    texts.getLicenseText();
    QVERIFY(chunks.wait(2000));

    // The first reading pauses now; the viewer is closed and opened again.
    QVERIFY(writeFile(m_folder, "License.txt", "own 2"));
    QVERIFY(writeFile(m_folder, "LICENSE_Qt", "qt 2"));
    // Starting again during the pause must end the first reading: "qt 1" never arrives, and
    // finished is emitted once.
    texts.getLicenseText();
    QVERIFY(finished.wait(8000));
    // Gives a late chunk from the first reading time to arrive before the chunks are counted.
    QTest::qWait(300);

    QStringList received;
    for (const QList<QVariant>& chunk : std::as_const(chunks))
        received.append(chunk.constFirst().toString());
    QCOMPARE(received, (QStringList{"own 1", "own 2", "qt 2"}));
    QCOMPARE(finished.size(), 1);
}

QTEST_GUILESS_MAIN(TestTvwGetLicenseText)
#include "tst_tvwgetlicensetext.moc"
