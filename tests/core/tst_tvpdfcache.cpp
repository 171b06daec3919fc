/*
 * Checks the process-wide TvPdfCache: pageCountChanged fires only when a key's page count changes,
 * a receiver may read the cache from inside that signal, empty and matching entries follow set
 * rules, and keys can be taken from URLs. All tests share the one instance, so each test uses its
 * own key.
 */
#include "TvPdfCache.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using Tvwc::TvPdfCache;

class TestTvPdfCache : public QObject
{
    Q_OBJECT

private slots:
    void announcesOnlyChangedCounts();
    void receiverMayUseTheCache();
    void entryRules();
    void keyFromUrl();
};

namespace {

TvPdfCache::Entry entryWith(int pageCount, qint64 size = 100)
{
    // Every entry made here has the same modification time, so entries differ only in page count
    // and size.
    return {pageCount, size, QDateTime(QDate(2024, 5, 1), QTime(12, 0))};
}

} // namespace

void TestTvPdfCache::announcesOnlyChangedCounts()
{
    const QString key = QStringLiteral("/show/announce.pdf");
    QSignalSpy spy(TvPdfCache::instance(), &TvPdfCache::pageCountChanged);

    // Storing a key for the first time with 3 pages emits nothing, and neither does a new size
    // with the same count. Only the change from 3 to 5 emits, carrying the key and the new count.
    TvPdfCache::setEntry(key, entryWith(3));
    QCOMPARE(spy.count(), 0);
    TvPdfCache::setEntry(key, entryWith(3, 200));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(TvPdfCache::entry(key).fileSize, 200);

    TvPdfCache::setEntry(key, entryWith(5));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), key);
    QCOMPARE(spy.at(0).at(1).toUInt(), 5u);
}

void TestTvPdfCache::receiverMayUseTheCache()
{
    // A receiver on the emitting thread runs inside setEntry; emitting under the lock
    // would deadlock here.
    const QString key = QStringLiteral("/show/reentrant.pdf");
    TvPdfCache::setEntry(key, entryWith(1));
    int seen = -1;
    const QMetaObject::Connection connection =
        connect(TvPdfCache::instance(), &TvPdfCache::pageCountChanged, this,
                [&](const QString& changed) { seen = TvPdfCache::entry(changed).pageCount; });

    TvPdfCache::setEntry(key, entryWith(2));
    disconnect(connection);
    QCOMPARE(seen, 2);
}

void TestTvPdfCache::entryRules()
{
    QVERIFY(TvPdfCache::entry(QStringLiteral("/never/stored.pdf")).isEmpty());
    // An entry counts as empty when its page count or its size is 0. matches needs both the size
    // and the modification time to be equal.
    QVERIFY(entryWith(0).isEmpty());
    QVERIFY(entryWith(3, 0).isEmpty());
    QVERIFY(!entryWith(3).isEmpty());

    const TvPdfCache::Entry entry = entryWith(3);
    QVERIFY(entry.matches(100, entry.lastModified));
    QVERIFY(!entry.matches(101, entry.lastModified));
    QVERIFY(!entry.matches(100, entry.lastModified.addSecs(1)));
}

void TestTvPdfCache::keyFromUrl()
{
    // A file URL becomes a decoded local path, while any other URL is kept as its full text.
    QCOMPARE(TvPdfCache::keyFromUrl(QUrl(QStringLiteral("file:///show/a%20b.pdf"))),
             QStringLiteral("/show/a b.pdf"));
    QCOMPARE(TvPdfCache::keyFromUrl(QUrl(QStringLiteral("https://example.com/a.pdf"))),
             QStringLiteral("https://example.com/a.pdf"));
}

QTEST_GUILESS_MAIN(TestTvPdfCache)
#include "tst_tvpdfcache.moc"
