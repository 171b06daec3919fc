/*
 * Plays one node's video through a player leased from the pool, together with the view it draws
 * into. createPlayer must run before createVisualItem, which returns null without a player and
 * sets the source only after the view and its frame connection exist. The item counts as
 * content-ready once the first valid frame has arrived and the file's colour description has been
 * read off the GUI thread. Player state and status signals map onto the item's state bits and its
 * started, paused and reachedToEnd signals; on destruction the player and view go back to the pool
 * through a signal.
 */
#include "TvwVideoItem.h"

#include "CMediaPlayer.h"
#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwVideoPlayerPool.h"

#include <QDebug>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

namespace Tvwa {

TvwVideoItem::TvwVideoItem(QObject* parent)
    : TvwAbstractMediaItem(parent)
{
    // Without a configuration, no setting changes are followed; each followed change reapplies the
    // view's properties.
    if (TvwConfig* const configuration = config()) {
        connect(configuration, &TvwConfig::mutedChanged, this, &TvwVideoItem::setMuted);
        const auto reapply = [this] { applyValuesToVisualItem(); };
        connect(configuration, &TvwConfig::expandVideoPlaybackBufferChanged, this, reapply);
        connect(configuration, &TvwConfig::contrastAdjustmentBt2020Changed, this, reapply);
        connect(configuration, &TvwConfig::backgroundColorChanged, this, reapply);
        connect(configuration, &TvwConfig::contentStretchChanged, this, reapply);
    }
    // The watcher reports on this object's thread once the background read of the colour
    // description is done.
    connect(&m_colourDescription, &QFutureWatcherBase::finished, this,
            &TvwVideoItem::onColourDescriptionRead);
}

TvwVideoItem::~TvwVideoItem()
{
    returnPlayer();
}

// The player goes back with the view it draws into: the two stay together for the window's
// life, so the media backend never swaps its video sink.
void TvwVideoItem::returnPlayer()
{
    // Exchanging with null makes a second call, such as the destructor's after an earlier return,
    // do nothing.
    const QSharedPointer<CMediaPlayer> player = std::exchange(m_player, {});
    if (!player)
        return;
    disconnect(player.data(), nullptr, this, nullptr);
    if (QVideoSink* const sink = player->videoSink())
        disconnect(sink, nullptr, this, nullptr);
    m_pooledView.clear();
    emit requestReleaseVideoPlayer(player, handOverVisualItem());
}

void TvwVideoItem::createPlayer(TvwVideoPlayerPool& pool)
{
    // No player is leased here, so a later createVisualItem returns null.
    if (!engine() || !engine()->rootContext())
        return;
    const TvwVideoPlayerPool::Lease lease = pool.acquire();
    const QSharedPointer<CMediaPlayer>& player = lease.player;
    player->setObjectName(itemName() + QStringLiteral("_player"));
    if (TvwConfig* const configuration = config()) {
        // Remembered so that start can apply the muting again before playing.
        m_muted = configuration->muted();
        player->setAudioMuted(m_muted);
    }
    m_player = player;
    m_pooledView = lease.view;
    connect(player.data(), &QMediaPlayer::playbackStateChanged, this,
            &TvwVideoItem::onPlayingStateChanged);
    connect(player.data(), &QMediaPlayer::mediaStatusChanged, this,
            &TvwVideoItem::onMediaStateChanged);
    connect(player.data(), &QMediaPlayer::durationChanged, this,
            &TvwVideoItem::onMediaDurationChanged);
}

QQuickItem* TvwVideoItem::createVisualItem()
{
    if (!mediaInfo() || !m_player)
        return nullptr;
    // A pooled view already draws this player; only a freshly created view needs the player set as
    // its video output.
    QQuickItem* view = m_pooledView.data();
    if (view) {
        adoptView(view);
    } else {
        view = createViewThrough("createVideoItem");
        if (view)
            QMetaObject::invokeMethod(
                view, "setVideoOutput",
                Q_ARG(QVariant, QVariant::fromValue<QObject*>(m_player.data())));
    }
    if (view) {
        view->setZ(-3);
        applyValuesToVisualItem(view);
        // Connected before the source is set below, so the first decoded frame cannot pass
        // unnoticed.
        if (QVideoSink* const sink = m_player->videoSink())
            connect(sink, &QVideoSink::videoFrameChanged, this, &TvwVideoItem::onFrameArrived);
    }
    setVisualItem(view);
    m_player->setSource(QUrl(mediaInfo()->path(), QUrl::TolerantMode));
    return view;
}

QString TvwVideoItem::fragmentShader() const
{
    QFile shader(QStringLiteral(":/shader/videoadjustfilter.frag.qsb"));
    // An unreadable shader resource yields an empty string.
    return shader.open(QIODevice::ReadOnly) ? QString::fromLatin1(shader.readAll()) : QString();
}

void TvwVideoItem::applyValuesToVisualItem(QQuickItem* item)
{
    QQuickItem* const view = item ? item : visualItem();
    TvwConfig* const configuration = config();
    // When applyStretchAndBackground reports false, neither scale nor colour settings are applied.
    if (!applyStretchAndBackground(view))
        return;
    view->setProperty("scale", configuration->expandVideoPlaybackBuffer() ? 2.0 : 1.0);
    changeVideoContrastAndGamma(m_colourFormatName);
}

void TvwVideoItem::changeVideoContrastAndGamma(const QString& colorFormatName)
{
    QQuickItem* const view = visualItem();
    TvwConfig* const configuration = config();
    if (!view || !configuration)
        return;
    // The BT.2020 contrast and gamma are used only for a file found to be BT.2020; the adjustment
    // flag also needs the configuration to enable it.
    const bool bt2020 = colorFormatName == m_bt2020Marker;
    view->setProperty("contrast", bt2020 ? m_bt2020Contrast : m_contrast);
    view->setProperty("gamma", bt2020 ? m_bt2020Gamma : m_gamma);
    view->setProperty("contrastAdjustmentBt2020",
                      bt2020 && configuration->contrastAdjustmentBt2020());
}

// Media state

bool TvwVideoItem::isMediaLoaded() const
{
    // Buffering states count as loaded, so start plays at once instead of waiting; callers check
    // m_player first.
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
           status == QMediaPlayer::BufferedMedia;
}

void TvwVideoItem::onMediaStateChanged(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        onMediaLoaded();
        break;
    case QMediaPlayer::EndOfMedia:
        // Only an end the player did not see coming is reported here; an end reached near the end
        // is reported from the paused state instead.
        if (m_player && !m_player->hasReachedNearEnd())
            emit reachedToEnd(mediaInfo());
        break;
    case QMediaPlayer::InvalidMedia:
        onErrorOccuredInItem(m_player ? m_player->errorString() : QString());
        break;
    default:
        break;
    }
}

void TvwVideoItem::onMediaLoaded()
{
    if (!m_player)
        return;
    // start came before loading finished and left the play for now.
    if (m_playWhenLoaded) {
        m_playWhenLoaded = false;
        m_player->play();
    } else if (!m_frameArrived && m_player->hasVideo()) {
        // Pausing decodes the first frame into the hidden view.
        m_prerolling = true;
        m_player->pause();
    }
    // Audio-only media never delivers a frame, so that condition is met at once.
    if (!m_player->hasVideo())
        m_frameArrived = true;
    // LoadedMedia may come again; the colour read starts only once per item.
    if (m_analysisStarted)
        return;
    m_analysisStarted = true;
    const QUrl source = m_player->source();
    // With no source there is nothing to read, so the colour part counts as done.
    if (source.isEmpty()) {
        m_colourRead = true;
        updateContentReady();
        return;
    }
    // Reading the file may take long: the GUI thread goes on meanwhile.
    const QString path =
        source.isLocalFile() ? source.toLocalFile() : source.path(QUrl::FullyDecoded);
    m_colourDescription.setFuture(
        QtConcurrent::run([path] { return TvwCommon::videoColourDescription(path); }));
}

void TvwVideoItem::onColourDescriptionRead()
{
    const QMap<QString, QString> description = m_colourDescription.result();
    for (const QString& value : description) {
        // Any value starting with the marker, in any case, switches to BT.2020; without one the
        // format name stays as it was.
        if (value.startsWith(m_bt2020Marker, Qt::CaseInsensitive)) {
            m_colourFormatName = m_bt2020Marker;
            changeVideoContrastAndGamma(m_colourFormatName);
        }
    }
    m_colourRead = true;
    updateContentReady();
}

void TvwVideoItem::onFrameArrived()
{
    // Only the first valid frame counts; later frames return early.
    if (m_frameArrived || !m_player || !m_player->videoSink() ||
        !m_player->videoSink()->videoFrame().isValid())
        return;
    m_frameArrived = true;
    updateContentReady();
}

void TvwVideoItem::updateContentReady()
{
    // Needs both the frame and the colour description, whichever comes last; content is marked
    // ready only once.
    if (m_colourRead && m_frameArrived && !isContentReady())
        setContentReady(true);
}

void TvwVideoItem::onMediaDurationChanged(qlonglong duration)
{
    qDebug() << "onMediaDurationChanged" << duration;
    // Repeated reports of the same duration are dropped; a new one is also stored on the node.
    if (duration == m_mediaDuration)
        return;
    m_mediaDuration = duration;
    if (mediaInfo())
        mediaInfo()->setMediaDuration(duration);
    emit mediaDurationChanged(duration);
}

void TvwVideoItem::onPlayingStateChanged(QMediaPlayer::PlaybackState state)
{
    switch (state) {
    case QMediaPlayer::StoppedState:
        markStopped();
        break;
    case QMediaPlayer::PlayingState:
        setStateBits(TvwDefs::PS_Playing);
        emit started(mediaInfo());
        break;
    case QMediaPlayer::PausedState:
        // The pause that prerolls the first frame is not reported as a pause.
        if (m_prerolling)
            break;
        if (m_player && m_player->hasReachedNearEnd()) {
            emit reachedToEnd(mediaInfo());
        } else if (!(this->state() & (TvwDefs::PS_Stopping | TvwDefs::PS_Stopped))) {
            setStateBits(TvwDefs::PS_Paused | TvwDefs::PS_Playing);
            emit paused(mediaInfo());
        }
        break;
    }
}

// Operations

void TvwVideoItem::start()
{
    // Later pauses are real ones and are reported again.
    m_prerolling = false;
    markStarting();
    if (m_player) {
        m_player->setAudioMuted(m_muted);
        // Otherwise onMediaLoaded starts playback once the media has loaded.
        if (isMediaLoaded())
            m_player->play();
        else
            m_playWhenLoaded = true;
    }
    startHeadTransition();
    markPlaying();
    emit videoStarted();
}

void TvwVideoItem::pause()
{
    // Clearing it keeps a load that finishes later from starting playback.
    m_playWhenLoaded = false;
    m_prerolling = false;
    if (m_player)
        m_player->pause();
    pauseHeadTransition();
}

// The player pauses rather than stops, so that its last frame stays for the transition. The end
// of the media may come before any position report close to it: a player stopped there holds
// its last frame already, and pausing it would take it back to its first.
void TvwVideoItem::stop()
{
    // A load that finishes after stopping must not start playback.
    m_playWhenLoaded = false;
    markStopping();
    if (m_player && !m_player->hasReachedNearEnd() &&
        m_player->mediaStatus() != QMediaPlayer::EndOfMedia)
        m_player->pause();
    stopHeadTransition();
    markStopped();
}

void TvwVideoItem::releaseResources()
{
    if (!m_player)
        return;
    // Disconnected first, so the state changes caused by stopping never reach this item's
    // handlers.
    disconnect(m_player.data(), nullptr, this, nullptr);
    m_player->stop();
}

} // namespace Tvwa
