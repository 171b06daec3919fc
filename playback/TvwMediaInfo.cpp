/*
 * A tree of playlist nodes: files, folders, PDFs and their pages, and extra placeholders. Each
 * node holds a weak pointer to its parent and shared pointers to its children. rescan lists a
 * folder lazily, reusing child nodes by path, and lists again only when the folder's stamp
 * changed. A PDF gets one child node for each page after its first. firstPlayable and nextAfter
 * walk the tree in playing order down to the configured depth, while in shuffle mode the root
 * draws from a pool that rebuildChildren fills. Nodes must come from create, which stores the self
 * pointer used when attaching children.
 */
#include "TvwMediaInfo.h"

#include "TvwCommon.h"
#include "TvwPlaybackSettings.h"
#include "TvwPlayingOrder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRandomGenerator64>

namespace Tvwa {

namespace {

// A fresh, securely seeded generator per draw, so shuffle orders are not reproducible
// between windows or runs.
int drawIndex(int count)
{
    // bounded(count) returns 0 to count - 1. Both callers draw only from a pool they have checked
    // is not empty.
    QRandomGenerator generator(QRandomGenerator64::securelySeeded());
    return int(generator.bounded(count));
}

} // namespace

TvwMediaInfo::TvwMediaInfo(QObject* parent)
    : QObject(parent)
{}

TvwMediaInfo::~TvwMediaInfo()
{
    // Each child is detached from QObject ownership before its shared pointer is dropped, so only
    // those pointers decide when it dies.
    for (const Pointer& child : std::as_const(m_children))
        child->setParent(nullptr);
    m_children.clear();
    qDebug() << "Destroyed:" << this;
}

TvwMediaInfo::Pointer TvwMediaInfo::create()
{
    Pointer node(new TvwMediaInfo);
    // The weak self pointer is what attachChild hands children as their parent. A node made with
    // plain new has none, so its children would get a null parent.
    node->setSelf(node);
    return node;
}

void TvwMediaInfo::registerMetaType()
{
    // Registered under this name so that queued signals can carry the shared pointer.
    qRegisterMetaType<Pointer>("QSharedPointer<TvwMediaInfo>");
}

QString TvwMediaInfo::nativePath() const
{
    return QDir::toNativeSeparators(m_path);
}

QString TvwMediaInfo::typeName() const
{
    switch (m_type) {
    case Image:
        return tr("Image");
    case Video:
        return tr("Video");
    case Text:
        return tr("Text");
    case Web:
        return tr("Web");
    case Folder:
        return tr("Folder");
    case Extra:
        return tr("Extra");
    case Pdf:
        return tr("PDF");
    default:
        return tr("Unknown");
    }
}

qint64 TvwMediaInfo::mediaDuration() const
{
    // Duration, position, URL and parent are the only fields read and written under m_sharedLock.
    // The other fields go without it.
    QMutexLocker locker(&m_sharedLock);
    return m_mediaDuration;
}

void TvwMediaInfo::setMediaDuration(qint64 duration)
{
    QMutexLocker locker(&m_sharedLock);
    m_mediaDuration = duration;
}

int TvwMediaInfo::position() const
{
    QMutexLocker locker(&m_sharedLock);
    return m_position;
}

void TvwMediaInfo::setPosition(int position)
{
    QMutexLocker locker(&m_sharedLock);
    m_position = position;
}

QString TvwMediaInfo::url() const
{
    QMutexLocker locker(&m_sharedLock);
    return m_url;
}

void TvwMediaInfo::setUrl(const QString& url)
{
    QMutexLocker locker(&m_sharedLock);
    m_url = url;
}

TvwMediaInfo::Pointer TvwMediaInfo::parentNode() const
{
    QMutexLocker locker(&m_sharedLock);
    return m_parent.toStrongRef();
}

void TvwMediaInfo::setParentNode(const Pointer& parent)
{
    QMutexLocker locker(&m_sharedLock);
    m_parent = parent;
}

void TvwMediaInfo::setSettings(const std::shared_ptr<const TvwPlaybackSettings>& settings)
{
    // An equal pointer stops the walk, so only a new settings object spreads through the whole
    // subtree.
    if (m_settings == settings)
        return;
    m_settings = settings;
    for (const Pointer& child : std::as_const(m_children))
        child->setSettings(settings);
}

void TvwMediaInfo::appendChild(const Pointer& child)
{
    // A child from outside may stand for a listed entry: the next rebuild lists again.
    m_listingStamp = {};
    attachChild(child, m_self.toStrongRef());
}

void TvwMediaInfo::attachChild(const Pointer& child, const Pointer& self)
{
    // A depth already set is kept; otherwise the child sits one level below this node.
    if (child->m_depth == 0)
        child->m_depth = m_depth + 1;
    m_children.append(child);
    child->setParentNode(self);
    // Positions are 1-based: the first child gets 1, which is what indexAfter's position() - 1
    // relies on.
    child->setPosition(int(m_children.size()));
    child->setSettings(m_settings);
}

void TvwMediaInfo::copySettingsFrom(const TvwMediaInfo& source)
{
    m_type = source.m_type;
    m_displayDuration = source.m_displayDuration;
    m_path = source.m_path;
    m_transition = source.m_transition;
    m_motionEffect.assign(source.m_motionEffect);
    m_depth = source.m_depth;
    setPosition(source.position());
    setMediaDuration(source.mediaDuration());
    m_pageNumber = source.m_pageNumber.load();
    m_pageCount = source.m_pageCount.load();
    m_extra = source.m_extra;
    m_settings = source.m_settings;
    m_fileSize = source.m_fileSize;
    m_modified = source.m_modified;
    setUrl(source.url());
}

QString TvwMediaInfo::indexPath() const
{
    // The root, at depth 0, adds nothing. For example, a file third in a folder that is second
    // under the root gives "2_3".
    QString path = QString::number(position());
    for (Pointer parent = parentNode(); parent && parent->m_depth > 0;
         parent = parent->parentNode())
        path.prepend(QString::number(parent->position()) + u'_');
    return path;
}

bool TvwMediaInfo::playsPdfPages() const
{
    // Without settings, no PDF is played page by page.
    return m_settings && !m_settings->pdfOnlyFirstPage;
}

int TvwMediaInfo::hierarchyDepth() const
{
    // The default of 1 enters no folder below the root's children, because firstPlayable and
    // nextAfter descend only into nodes with depth below the limit.
    return m_settings ? m_settings->directoryHierarchyDepth : 1;
}

void TvwMediaInfo::addToShufflePool(const Pointer& node)
{
    // A node already drawn in this cycle stays out until m_played is cleared at the cycle's end.
    if (!m_played.contains(node.data()))
        m_shufflePool.append(node);
}

void TvwMediaInfo::rescan()
{
    // A PDF's children are its pages, which are rebuilt from the file rather than listed.
    if (m_type == Pdf) {
        buildPdfPages();
        return;
    }
    // Taken before listing: a change made while listing then shows at the next rescan.
    const TvwFolderStamp stamp = TvwFolderStamp::of(m_path);
    // A path that is not a folder (now or any more) is typed again from its path if it was not a
    // folder node, and loses its children.
    if (!stamp.isFolder()) {
        m_listingStamp = {};
        if (m_type != Folder) {
            m_type = TvwCommon::mediaTypeOfPath(m_path);
            m_children.clear();
        } else {
            // A missing folder keeps its last listing, but a shown placeholder must go, or
            // the walk would hand it out again and again.
            m_children.removeIf(
                [](const Pointer& child) { return child->m_extra && child->m_extraShown; });
        }
        return;
    }
    // Every step of the walk rescans; an unchanged folder is not listed again.
    const QList<Pointer> listed = stamp == m_listingStamp ? listedChildren() : listFolder();
    // An unsettled stamp is not kept, so the folder is listed again at the next rescan.
    m_listingStamp = stamp.isSettled() ? stamp : TvwFolderStamp();
    rebuildChildren(listed);
}

// The folder's playable entries in playing order, as nodes: those of the current children
// by path, new ones for the rest.
QList<TvwMediaInfo::Pointer> TvwMediaInfo::listFolder() const
{
    QHash<QString, Pointer> byPath;
    byPath.reserve(m_children.size());
    for (const Pointer& child : std::as_const(m_children)) {
        // Extras are never matched by path, so listing reuses only file and folder nodes.
        if (!child->m_extra)
            byPath.insert(child->m_path, child);
    }

    const QList<QFileInfo> entries = TvwCommon::mediaEntryInfoList(
        m_path, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, true);
    const bool withPages = playsPdfPages();
    QList<Pointer> listed;
    listed.reserve(entries.size());
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        Pointer child = byPath.value(path);
        if (!child) {
            child = create();
            child->m_type = entry.isDir() ? Folder : TvwCommon::mediaTypeOfPath(path);
            // Pages are counted only for a PDF file when pages are played; otherwise the count is
            // 1.
            child->m_pageCount = child->m_type == Pdf && entry.isFile() && withPages
                                     ? TvwCommon::pdfPageCount(path)
                                     : 1;
            child->m_depth = m_depth + 1;
            child->m_fileSize = entry.size();
            child->m_modified = entry.lastModified();
            child->m_path = path;
        }
        listed.append(child);
    }
    return listed;
}

// The nodes of the last listing, which only a rebuild puts among the children.
QList<TvwMediaInfo::Pointer> TvwMediaInfo::listedChildren() const
{
    QList<Pointer> listed;
    listed.reserve(m_children.size());
    for (const Pointer& child : std::as_const(m_children)) {
        if (!child->m_extra)
            listed.append(child);
    }
    return listed;
}

void TvwMediaInfo::rebuildChildren(const QList<Pointer>& listed)
{
    // Unshown extras are kept, keyed by their old position; shown ones are dropped by the rebuild.
    QHash<int, Pointer> unshownExtras;
    for (const Pointer& child : std::as_const(m_children)) {
        if (child->m_extra && !child->m_extraShown)
            unshownExtras.insert(child->position(), child);
    }
    m_children.clear();
    m_shufflePool.clear();

    const Pointer self = m_self.toStrongRef();
    const bool isRoot = m_depth == 0;
    m_children.reserve(listed.size() + unshownExtras.size());
    int place = 1;
    for (const Pointer& child : listed) {
        if (!unshownExtras.isEmpty()) {
            // An extra goes back in front of the entry that reaches its old place. For example, an
            // extra at 2 comes after the first listed entry and takes place 2, and the second
            // entry moves to 3.
            if (const Pointer extra = unshownExtras.take(place)) {
                attachChild(extra, self);
                ++place;
            }
        }
        // A listed node is the file or PDF itself, so its page number is 0.
        child->m_pageNumber = 0;
        attachChild(child, self);

        // Only the root fills the shuffle pool: each of its files, and each page node of its PDFs
        // as well. Folders under the root add nothing to it.
        if (isRoot && child->m_type != Folder) {
            addToShufflePool(child);
            if (child->m_type == Pdf) {
                child->buildPdfPages();
                for (const Pointer& page : std::as_const(child->m_children))
                    addToShufflePool(page);
            }
        }
        ++place;
    }
}

void TvwMediaInfo::buildPdfPages()
{
    if (m_type != Pdf || !playsPdfPages())
        return;
    const int count = TvwCommon::pdfPageCount(m_path);
    m_pageCount = count;
    // With fewer than two pages, the PDF node itself is the only page, so it gets no children.
    if (count < 2) {
        m_children.clear();
        return;
    }
    QHash<int, Pointer> byPage;
    for (const Pointer& page : std::as_const(m_children))
        byPage.insert(page->m_pageNumber, page);
    m_children.clear();
    const Pointer self = m_self.toStrongRef();
    // Page 0 is the PDF node itself, so children cover pages 1 to count - 1, reusing existing page
    // nodes by number. For example, 4 pages give children 1, 2 and 3.
    for (int number = 1; number < count; ++number) {
        Pointer page = byPage.value(number);
        if (!page) {
            page = create();
            page->copySettingsFrom(*this);
            page->m_pageCount = count;
            page->m_pageNumber = number;
            page->m_depth = m_depth + 1;
        }
        attachChild(page, self);
    }
}

TvwMediaInfo::Pointer TvwMediaInfo::firstPlayable()
{
    if (m_type == Pdf) {
        // Only a PDF's own node, page 0, hands out pages. A page node, or a PDF not played page by
        // page, hands out nothing.
        if (m_pageNumber != 0 || !playsPdfPages() || m_pageCount == 0)
            return {};
        buildPdfPages();
        return m_children.isEmpty() ? Pointer() : m_children.first();
    }
    if (m_type != Folder)
        return {};

    rescan();
    if (m_children.isEmpty())
        return {};
    // A leading extra is marked shown and returned. The rescan that follows drops it from the
    // children, so it is handed out only once.
    if (const Pointer first = m_children.first(); first->m_extra) {
        first->m_extraShown = true;
        rescan();
        return first;
    }
    const int limit = hierarchyDepth();
    const QList<Pointer> children = m_children;
    for (const Pointer& child : children) {
        if (child->m_type != Folder)
            return child;
        // A folder is entered only when its depth is below the limit. With a limit of 2, a depth-1
        // folder is entered but a depth-2 one is not.
        if (child->m_depth < limit) {
            if (Pointer found = child->firstPlayable())
                return found;
        }
    }
    return {};
}

TvwMediaInfo::Pointer TvwMediaInfo::nextAfter(const Pointer& child, bool leavingPdf)
{
    rescan();
    if (m_settings && m_settings->shufflePlayback)
        return nextShuffled(child);

    // Coming from a PDF's own node, its pages play next, unless the walk is just leaving that PDF.
    if (child->isPdfOwnNode() && !leavingPdf && playsPdfPages() && child->m_pageCount > 1) {
        if (Pointer page = child->firstPlayable())
            return page;
    }

    // One listing serves the whole step: folders with nothing to play are passed over here,
    // not by asking again for each of them.
    const int limit = hierarchyDepth();
    for (qsizetype index = indexAfter(*child); index < m_children.size(); ++index) {
        const Pointer next = m_children.at(index);
        // An extra the walk reaches is marked shown, so the next rescan removes it.
        if (next->m_extra)
            next->m_extraShown = true;
        if (next->m_type != Folder)
            return next;
        if (next->m_depth < limit) {
            if (Pointer found = next->firstPlayable())
                return found;
        }
    }

    // Below the root, the walk wraps round to the first playable entry of the whole list.
    if (child->m_depth == 1)
        return firstPlayable();
    const Pointer parent = parentNode();
    if (!parent)
        return {};
    // The parent carries on after this node. When this node is a PDF, leavingPdf keeps the parent
    // from handing out its pages again.
    return parent->nextAfter(m_self.toStrongRef(), m_type == Pdf);
}

qsizetype TvwMediaInfo::indexAfter(const TvwMediaInfo& child) const
{
    // The quick path checks that the child still sits at its recorded 1-based place.
    const qsizetype at = child.position() - 1;
    if (at >= 0 && at < m_children.size() && m_children.at(at).data() == &child)
        return at + 1;
    // Pages follow one another by number, and a placeholder stood in front of the entry that
    // has taken its place.
    if (m_type == Pdf)
        return at + 1;
    // A placeholder that was removed is followed by whatever now sits at its old place, clamped to
    // the list.
    if (child.m_extra)
        return qBound(qsizetype(0), at, m_children.size());

    // A file or folder no longer listed is followed by the first entry that plays after its
    // name: its old place says nothing once other entries came or went as well.
    const TvwPlayingOrder order;
    const TvwPlayingOrder::Key gone = order.keyOf(QFileInfo(child.m_path).fileName());
    for (qsizetype index = 0; index < m_children.size(); ++index) {
        const TvwMediaInfo& listed = *m_children.at(index);
        if (!listed.m_extra && gone < order.keyOf(QFileInfo(listed.m_path).fileName()))
            return index;
    }
    return m_children.size();
}

TvwMediaInfo::Pointer TvwMediaInfo::nextShuffled(const Pointer& shown)
{
    // The draw happens at the root; a deeper node stands for its ancestor below the root.
    Pointer node = shown;
    // The node stands in for its ancestor that is a direct child of the root, at depth 1. For
    // example, a page at depth 2 stands for its PDF.
    while (node && node->m_depth > 1)
        node = node->parentNode();
    if (!node)
        return {};
    const Pointer nodeParent = node->parentNode();
    // A call made on any node other than that ancestor's parent is passed upward until it reaches
    // the root.
    if (nodeParent.data() != this)
        return nodeParent ? nodeParent->nextShuffled(shown) : Pointer();

    // An empty pool ends the cycle: the played nodes are forgotten, and the rescan refills the
    // pool.
    if (m_shufflePool.isEmpty()) {
        m_played.clear();
        rescan();
        if (m_shufflePool.isEmpty())
            return {};
    }

    const int first = drawIndex(int(m_shufflePool.size()));
    Pointer result = m_shufflePool.takeAt(first);
    // A new cycle must not open with the node just shown, a PDF page included.
    if (result == shown && !m_shufflePool.isEmpty()) {
        const int second = drawIndex(int(m_shufflePool.size()));
        Pointer replacement = m_shufflePool.takeAt(second);
        // Say the pool is [A,B,C] and A, just shown, is drawn at 0. If C is then drawn from [B,C],
        // A goes back at index 0, giving [A,B], and C is returned.
        m_shufflePool.insert(qMin(first, int(m_shufflePool.size())), result);
        result = replacement;
    }
    // Recorded so that addToShufflePool leaves this node out until the cycle ends.
    m_played.insert(result.data(), result);
    return result;
}

} // namespace Tvwa
