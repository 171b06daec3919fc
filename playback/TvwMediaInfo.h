#pragma once

#include "TvwFolderStamp.h"
#include "TvwMotionEffect.h"
#include "TvwTransition.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include <atomic>
#include <memory>

namespace Tvwa {

struct TvwPlaybackSettings;

// One node of a window's content tree: the content folder, a file or folder in it, a further
// page of a PDF, or a placeholder the content manager makes itself. Built and walked on the
// content thread; the GUI thread reads nodes it was handed and writes url and mediaDuration,
// which are therefore guarded, as are the links indexPath follows.
class TvwMediaInfo : public QObject
{
    Q_OBJECT

public:
    using Pointer = QSharedPointer<TvwMediaInfo>;

    enum NodeType {
        Unknown = 0,
        Image = 1,
        Video = 2,
        Text = 3,
        Web = 4,
        Folder = 5,
        Extra = 6,
        Pdf = 7,
    };

    explicit TvwMediaInfo(QObject* parent = nullptr);
    ~TvwMediaInfo() override;

    // A new node wrapped in its shared pointer, with self set.
    [[nodiscard]] static Pointer create();
    // Registers "QSharedPointer<TvwMediaInfo>" for queued connections; safe to call repeatedly.
    static void registerMetaType();

    [[nodiscard]] int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    [[nodiscard]] QString path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }
    [[nodiscard]] QString nativePath() const;
    [[nodiscard]] QString typeName() const;
    [[nodiscard]] int displayDuration() const { return m_displayDuration; }
    void setDisplayDuration(int duration) { m_displayDuration = duration; }
    [[nodiscard]] qint64 mediaDuration() const;
    void setMediaDuration(qint64 duration);
    [[nodiscard]] bool isExtra() const { return m_extra; }
    void setExtra(bool extra) { m_extra = extra; }
    [[nodiscard]] bool isExtraShown() const { return m_extraShown; }
    [[nodiscard]] int pageNumber() const { return m_pageNumber; }
    [[nodiscard]] int pageCount() const { return m_pageCount; }
    [[nodiscard]] int depth() const { return m_depth; }
    [[nodiscard]] int position() const;
    [[nodiscard]] QString url() const;
    void setUrl(const QString& url);
    [[nodiscard]] qint64 fileSize() const { return m_fileSize; }
    [[nodiscard]] QDateTime modified() const { return m_modified; }
    [[nodiscard]] const TvwTransition& transition() const { return m_transition; }
    [[nodiscard]] const TvwMotionEffect& motionEffect() const { return m_motionEffect; }
    // The content manager's copy of the settings, shared by every node of its tree.
    [[nodiscard]] const std::shared_ptr<const TvwPlaybackSettings>& settings() const
    {
        return m_settings;
    }
    [[nodiscard]] QList<Pointer> children() const { return m_children; }

    [[nodiscard]] Pointer parentNode() const;
    void setParentNode(const Pointer& parent);
    void setSelf(const Pointer& self) { m_self = self; }
    void setSettings(const std::shared_ptr<const TvwPlaybackSettings>& settings);
    void appendChild(const Pointer& child);
    void copySettingsFrom(const TvwMediaInfo& source);

    [[nodiscard]] QString indexPath() const;

    void rescan();
    void buildPdfPages();
    [[nodiscard]] Pointer firstPlayable();
    [[nodiscard]] Pointer nextAfter(const Pointer& child, bool leavingPdf);

private:
    [[nodiscard]] Pointer nextShuffled(const Pointer& shown);
    // Where the walk goes on after child, which may no longer be listed.
    [[nodiscard]] qsizetype indexAfter(const TvwMediaInfo& child) const;
    [[nodiscard]] bool isPdfOwnNode() const { return m_type == Pdf && m_pageNumber == 0; }
    [[nodiscard]] bool playsPdfPages() const;
    [[nodiscard]] int hierarchyDepth() const;
    void setPosition(int position);
    void addToShufflePool(const Pointer& node);
    void attachChild(const Pointer& child, const Pointer& self);
    [[nodiscard]] QList<Pointer> listFolder() const;
    [[nodiscard]] QList<Pointer> listedChildren() const;
    void rebuildChildren(const QList<Pointer>& listed);

    int m_type = Unknown;
    int m_displayDuration = -1;
    QString m_path;
    TvwTransition m_transition;
    TvwMotionEffect m_motionEffect;
    int m_depth = 0;
    int m_position = 0;
    qint64 m_mediaDuration = 0;
    // Rewritten by rescans on the content thread while the GUI thread reads them.
    std::atomic<int> m_pageNumber = 0;
    std::atomic<int> m_pageCount = 1;
    bool m_extra = false;
    bool m_extraShown = false;
    QString m_url;
    QList<Pointer> m_children;
    QWeakPointer<TvwMediaInfo> m_parent;
    QWeakPointer<TvwMediaInfo> m_self;
    QMap<TvwMediaInfo*, Pointer> m_played;
    QList<Pointer> m_shufflePool;
    std::shared_ptr<const TvwPlaybackSettings> m_settings;
    qint64 m_fileSize = 0;
    QDateTime m_modified;
    // The folder as it was when the listed children were read; equal again, they still hold.
    TvwFolderStamp m_listingStamp;

    // Guards what the GUI thread reads or writes while the content thread rebuilds.
    mutable QMutex m_sharedLock;
};

} // namespace Tvwa

Q_DECLARE_METATYPE(QSharedPointer<Tvwa::TvwMediaInfo>)
