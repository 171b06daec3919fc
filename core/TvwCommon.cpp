/*
 * Collects static helpers for media files, PDFs and the QML scene. Suffix tables map upper-case
 * file suffixes to media type numbers and back, and the folder listing filters entries through
 * them before putting the rest in playing order. Display times are parsed from '@' tokens in file
 * names. PDF page counts go through TvPdfCache, and a file is read and parsed, under the PDF
 * library lock, only when its size or modification time has changed. The remaining helpers convert
 * paths and URLs and look up QML items, object names, context properties and the primary screen.
 */
#include "TvwCommon.h"

#include "TvPdf.h"
#include "TvPdfCache.h"
#include "TvPdfLibrary.h"
#include "TvwLog.h"
#include "TvwPlayingOrder.h"
#include "TvwUndecodableNames.h"
#include "TvwVideoColourReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QRecursiveMutex>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>

#include <limits>

namespace Tvwa {

namespace {

constexpr int NoDuration = -1;

void registerMetaTypes()
{
    // Runs when the core application is constructed; registering the name lets ErrorCode travel
    // through queued signal connections.
    qRegisterMetaType<TvwCommon::ErrorCode>("Tvwa::TvwCommon::ErrorCode");
}
Q_COREAPP_STARTUP_FUNCTION(registerMetaTypes)

const QStringList& excludedFolderSuffixes()
{
    // When folders are listed, folders with these suffixes are skipped; the comparison uses the
    // upper-cased suffix.
    static const QStringList suffixes = {QStringLiteral("APP"),          QStringLiteral("BAK"),
                                         QStringLiteral("GIT"),          QStringLiteral("EXCEPT"),
                                         QStringLiteral("WEB"),          QStringLiteral("WITHOUT"),
                                         QStringLiteral("PHOTOSLIBRARY")};
    return suffixes;
}

const QRegularExpression& durationPattern()
{
    static const QRegularExpression pattern = [] {
        QRegularExpression re(QStringLiteral(R"(t([\+\-])?(\d+)*([a-z]+)*)"),
                              QRegularExpression::CaseInsensitiveOption);
        // Compiled here, once, so threads only ever read it.
        re.optimize();
        return re;
    }();
    return pattern;
}

int typeOfSuffix(const QString& suffix)
{
    // Upper-casing makes the lookup case-insensitive; an unknown or empty suffix gives 0.
    return TvwCommon::typesBySuffix().value(suffix.toUpper(), 0);
}

// Seconds become milliseconds; a count too large for an int is held at its largest value.
int secondsToMilliseconds(int seconds)
{
    constexpr int Largest = std::numeric_limits<int>::max();
    // The comparison comes before the multiplication so the product cannot overflow: 2147483
    // seconds fits, while 2147484 gives the largest int.
    return seconds > Largest / 1000 ? Largest : seconds * 1000;
}

int durationFromToken(int n, const QString& unit)
{
    // Values from -2 to 0 pass through as codes, and anything lower becomes -1.
    if (n >= -2 && n <= 0)
        return n;
    if (n < -2)
        return NoDuration;
    if (unit.compare(QLatin1String("ms"), Qt::CaseInsensitive) == 0)
        return n < 1000 ? n + 1000 : n;
    return secondsToMilliseconds(n);
}

} // namespace

TvwCommon::TvwCommon(QObject* parent)
    : QObject(parent)
{}

const QMultiMap<int, QString>& TvwCommon::suffixesByType()
{
    static const QMultiMap<int, QString> table = [] {
        const QList<std::pair<int, QStringList>> rows = {
            {1, {"BMP", "JPG", "JPEG", "GIF", "PNG", "SVG"}},
            {2, {"AVI", "MPG", "MPEG", "MP4", "MPEG4", "M4P", "MOV", "WEBM", "MKV", "ASF", "WMV"}},
            {4, {"WEBSITE", "URL", "HTM", "HTML", "DESKTOP", "WEBLOC", "FILELOC"}},
            {7, {"PDF"}},
        };
        QMultiMap<int, QString> map;
        // A multimap hands back the values of one key newest first, so each row goes in
        // backwards to come out in table order.
        for (const auto& [type, suffixes] : rows) {
            for (auto it = suffixes.crbegin(); it != suffixes.crend(); ++it)
                map.insert(type, *it);
        }
        return map;
    }();
    return table;
}

const QHash<QString, int>& TvwCommon::typesBySuffix()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> hash;
        const QMultiMap<int, QString>& byType = suffixesByType();
        for (auto it = byType.cbegin(); it != byType.cend(); ++it)
            hash.insert(it.value(), it.key());
        return hash;
    }();
    return table;
}

int TvwCommon::mediaTypeOfPath(const QString& path)
{
    return typeOfSuffix(QFileInfo(path).suffix());
}

int TvwCommon::durationFromFileName(const QString& path)
{
    return durationFromFileName(QFileInfo(path));
}

int TvwCommon::durationFromFileName(const QFileInfo& fileInfo)
{
    const QString baseName = fileInfo.baseName();
    if (!baseName.contains(u'@'))
        return NoDuration;

    const QStringList pieces = baseName.split(u'@', Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        const QRegularExpressionMatch match = durationPattern().match(piece);
        if (!match.hasMatch())
            continue;
        bool converted = false;
        // Sign and digits are joined before converting, so "t-2" reads as -2. A piece with no
        // digits after the t fails to convert, and the next piece is tried.
        const int n = (match.captured(1) + match.captured(2)).toInt(&converted, 10);
        if (converted)
            return durationFromToken(n, match.captured(3));
    }
    return NoDuration;
}

QList<QFileInfo> TvwCommon::mediaEntryInfoList(const QString& folderPath, QDir::Filters filters,
                                               bool withFolders)
{
    const QDir folder(QDir::fromNativeSeparators(folderPath));
    // Read as the folder lists: QDir::NoSort would still sort by name, only to be sorted again.
    const QList<QFileInfo> all = folder.entryInfoList(filters, QDir::Unsorted);

    QList<QFileInfo> playable;
    playable.reserve(all.size());
    for (const QFileInfo& info : all) {
        const QString suffix = info.suffix().toUpper();
        // When folders are wanted, a folder is judged only by its suffix against the exclusion
        // list; every other entry must carry a known media suffix.
        const bool keep = withFolders && info.isDir() ? !excludedFolderSuffixes().contains(suffix)
                                                      : typesBySuffix().contains(suffix);
        if (keep)
            playable.append(info);
    }
    TvwPlayingOrder().sort(playable);

    // The count uses the same folder and filters as the listing, and a warning is logged only when
    // it is non-zero.
    if (const int undecodable = TvwUndecodableNames::count(folder.path(), filters)) {
        TvwLog::warning(tr("Entries left out of \"%1\" because their names are not valid UTF-8: %2")
                            .arg(folder.path())
                            .arg(undecodable));
    }
    return playable;
}

int TvwCommon::pdfPageCount(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    // An empty path yields an empty URL, which is not local, so the result is 0.
    if (!url.isLocalFile())
        return 0;
    const QString localPath = url.toLocalFile();

    // Size and time are taken before reading: a file rewritten meanwhile then looks
    // changed to the next call instead of matching a count of its older version.
    const QFileInfo info(localPath);
    if (!info.exists())
        return 0;
    const qint64 size = info.size();
    const QDateTime lastModified = info.lastModified();

    const Tvwc::TvPdfCache::Entry cached = Tvwc::TvPdfCache::entry(localPath);
    // A stored count of 0 counts as empty, so a file that failed to parse is read again on every
    // call.
    if (!cached.isEmpty() && cached.matches(size, lastModified))
        return cached.pageCount;

    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The header check spares reading a whole non-PDF file.
    if (file.read(5).compare("%PDF-", Qt::CaseInsensitive) != 0)
        return 0;
    // Rewinds so readAll returns the whole file, including the header already checked.
    file.seek(0);
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return 0;

    int pageCount = 0;
    {
        const QMutexLocker locker(&Tvwc::pdfiumMutex());
        // Declared after the locker, the document is destroyed before the lock is released, so its
        // teardown also runs under the lock.
        Tvwc::TvPdf pdf;
        if (pdf.loadMemory(bytes.constData(), int(bytes.size()), QString()))
            pageCount = pdf.pageCount();
        pdf.close();
    }
    Tvwc::TvPdfCache::setEntry(localPath, {pageCount, size, lastModified});
    return pageCount;
}

QMap<QString, QString> TvwCommon::videoColourDescription(const QString& path)
{
    TvwVideoColourReader reader(localPathFromUrl(path));
    return reader.read();
}

QString TvwCommon::localPathFromUrl(const QString& pathOrUrl)
{
    const QString text = QDir::fromNativeSeparators(pathOrUrl);
    // Text starting with file: is parsed as a URL. Anything else, with backslashes already turned
    // into slashes, is taken as a local path.
    const QUrl url = text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
                         ? QUrl(text, QUrl::TolerantMode)
                         : QUrl::fromLocalFile(text);
    return url.toLocalFile();
}

QQuickItem* TvwCommon::findQuickItem(QQmlApplicationEngine* engine, const QString& objectName)
{
    if (!engine)
        return nullptr;
    const QList<QObject*> roots = engine->rootObjects();
    if (roots.isEmpty() || !roots.constFirst())
        return nullptr;
    // Only the tree of the first root object is searched.
    return roots.constFirst()->findChild<QQuickItem*>(objectName, Qt::FindChildrenRecursively);
}

QString TvwCommon::qmlObjectName(QObject* object)
{
    if (!object)
        return {};
    const QQmlContext* context = qmlContext(object);
    return context ? context->nameForObject(object) : QString();
}

QString TvwCommon::screenObjectName(int screenNumber)
{
    return QStringLiteral("screen_%1").arg(screenNumber);
}

QRect TvwCommon::primaryScreenGeometry()
{
    // Without a GUI application, or with no application at all, there is no screen to ask, so an
    // empty rect is returned.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

bool TvwCommon::setContextProperty(QQmlEngine* engine, QObject* object, const QString& name)
{
    // Returns false, with nothing set, when the engine, the object or the root context is missing.
    if (!engine || !object || !engine->rootContext())
        return false;
    engine->rootContext()->setContextProperty(name, object);
    return true;
}

} // namespace Tvwa
