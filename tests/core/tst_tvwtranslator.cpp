/*
 * Checks that TvwTranslator picks a language code from the default locale and installs Japanese
 * translations from both the resource and a translations folder beside the test executable. It
 * also checks that unreadable files are skipped, that English installs nothing, and that
 * destroying the translator removes what it installed. init gives each test case an empty beside
 * folder, and cleanup restores the starting locale and deletes the folder, so no test sees
 * another's files or locale. Results are read through QCoreApplication::translate with the
 * contexts the translated texts carry.
 */
#include "TvwTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include <memory>

using namespace Tvwa;

namespace {

// Asks for a text in the Tvwa::TvwLog context, which the bundled Japanese resource translates; it
// comes back unchanged when no matching translation is installed.
QString translatedWarning()
{
    return QCoreApplication::translate("Tvwa::TvwLog", "Warning");
}

// A text that only the beside-the-executable file translates, so its result tells whether that
// folder was loaded.
QString translatedBesideOnly()
{
    return QCoreApplication::translate("TestTvwTranslator", "Only beside the executable");
}

} // namespace

class TestTvwTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void languageCode_data();
    void languageCode();
    void defaultLocaleJapaneseInstallsResource();
    void bothFoldersInstallAndResourceWins();
    void damagedFileIsSkipped();
    void englishInstallsNothing();
    void destructionRemovesTranslations();

private:
    void placeBesideExecutable(const QString& fileName, const QByteArray& contents);
    void placeBesideTranslation();

    QLocale m_initialLocale;
    QDir m_besideFolder;
};

void TestTvwTranslator::initTestCase()
{
    // Taken before any test calls QLocale::setDefault, so cleanup can put the starting locale
    // back.
    m_initialLocale = QLocale();
    m_besideFolder = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    // The Japanese cases depend on this compiled-in resource, so the run stops here instead of
    // failing later for an unclear reason.
    QVERIFY(QFile::exists(QStringLiteral(":/translations/Tessaview_ja.qm")));
}

void TestTvwTranslator::init()
{
    // removeRecursively also returns true when the folder does not exist, so the first test case
    // passes this check too.
    QVERIFY(m_besideFolder.removeRecursively());
    QVERIFY(m_besideFolder.mkpath(QStringLiteral(".")));
}

void TestTvwTranslator::cleanup()
{
    QLocale::setDefault(m_initialLocale);
    QVERIFY(m_besideFolder.removeRecursively());
}

void TestTvwTranslator::placeBesideExecutable(const QString& fileName, const QByteArray& contents)
{
    QFile file(m_besideFolder.filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write would leave a truncated file, which the translator would then see as damaged.
    QCOMPARE(file.write(contents), contents.size());
}

// A valid translation of its own, with one text the resource also translates.
void TestTvwTranslator::placeBesideTranslation()
{
    QFile beside(QStringLiteral(":/testdata/BesideExecutable_ja.qm"));
    QVERIFY(beside.open(QIODevice::ReadOnly));
    placeBesideExecutable(QStringLiteral("BesideExecutable_ja.qm"), beside.readAll());
}

void TestTvwTranslator::languageCode_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");

    QTest::newRow("ja_JP") << "ja_JP"
                           << "ja";
    QTest::newRow("en_US") << "en_US"
                           << "en";
    // With the C locale the expected code is empty rather than the whole name.
    QTest::newRow("C locale has no separator") << "C"
                                               << "";
}

void TestTvwTranslator::languageCode()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);

    QLocale::setDefault(QLocale(locale));
    QCOMPARE(TvwTranslator::languageCode(), code);
}

void TestTvwTranslator::defaultLocaleJapaneseInstallsResource()
{
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    TvwTranslator translator(QCoreApplication::instance());

    QVERIFY(translator.loadForDefaultLocale());
    QCOMPARE(translatedWarning(), QStringLiteral("警告"));
    QCOMPARE(QCoreApplication::translate("Tvwa::TvwLog", "Content Start"),
             QStringLiteral("コンテンツ開始"));
}

void TestTvwTranslator::bothFoldersInstallAndResourceWins()
{
    placeBesideTranslation();
    TvwTranslator translator(QCoreApplication::instance());

    // Both sources hold a ja file: the beside-only text proves that folder was installed, and the
    // shared Warning text matching the resource's translation proves the resource takes
    // precedence.
    QVERIFY(translator.load(QStringLiteral("ja")));
    QCOMPARE(translatedBesideOnly(), QStringLiteral("実行ファイルの横だけ"));
    QCOMPARE(translatedWarning(), QStringLiteral("警告"));
}

void TestTvwTranslator::damagedFileIsSkipped()
{
    // A file with the right suffix but invalid contents must not stop the valid file next to it
    // from loading, and load must still report success.
    placeBesideExecutable(QStringLiteral("Damaged_ja.qm"), QByteArray("not a translation"));
    placeBesideTranslation();
    TvwTranslator translator(QCoreApplication::instance());

    QVERIFY(translator.load(QStringLiteral("ja")));
    QCOMPARE(translatedBesideOnly(), QStringLiteral("実行ファイルの横だけ"));
    QCOMPARE(translatedWarning(), QStringLiteral("警告"));
}

void TestTvwTranslator::englishInstallsNothing()
{
    TvwTranslator translator(QCoreApplication::instance());

    // No English files exist, so load returns false and texts stay as written.
    QVERIFY(!translator.load(QStringLiteral("en")));
    QCOMPARE(translatedWarning(), QStringLiteral("Warning"));
}

void TestTvwTranslator::destructionRemovesTranslations()
{
    placeBesideTranslation();
    auto translator = std::make_unique<TvwTranslator>(QCoreApplication::instance());
    QVERIFY(translator->load(QStringLiteral("ja")));

    // Destroying the translator must uninstall both translations, which the texts falling back to
    // their source form then shows.
    translator.reset();

    QCOMPARE(translatedWarning(), QStringLiteral("Warning"));
    QCOMPARE(translatedBesideOnly(), QStringLiteral("Only beside the executable"));
}

QTEST_GUILESS_MAIN(TestTvwTranslator)
#include "tst_tvwtranslator.moc"
