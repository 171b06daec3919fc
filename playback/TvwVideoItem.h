#pragma once

#include "TvwAbstractMediaItem.h"

#include <QFutureWatcher>
#include <QMap>
#include <QMediaPlayer>
#include <QPointer>

class CMediaPlayer;

namespace Tvwa {

class TvwVideoPlayerPool;

// A video, played by a media player taken from the window's pool into the video view. Its
// content is ready once the media has loaded, its first frame is in the view and its colour
// description has been read, off the GUI thread; so the view can replace the one before it
// without a black frame. BT.2020 videos are drawn through the contrast-and-gamma shader when
// the settings ask.
class TvwVideoItem : public TvwAbstractMediaItem
{
    Q_OBJECT
    Q_PROPERTY(QString fragmentShader READ fragmentShader CONSTANT)

public:
    explicit TvwVideoItem(QObject* parent = nullptr);
    ~TvwVideoItem() override;

    // Before createVisualItem.
    void createPlayer(TvwVideoPlayerPool& pool);
    [[nodiscard]] QSharedPointer<CMediaPlayer> player() const { return m_player; }
    // Once its view is hidden for good: the next item may take the player meanwhile.
    void returnPlayer();
    QQuickItem* createVisualItem() override;
    [[nodiscard]] QString fragmentShader() const;
    [[nodiscard]] QString colourFormatName() const { return m_colourFormatName; }

signals:
    // The view is the one the player draws into, or null.
    void requestReleaseVideoPlayer(const QSharedPointer<CMediaPlayer>& videoPlayer,
                                   QQuickItem* view);
    void mediaDurationChanged(qlonglong duration);
    void videoStarted();

public slots:
    void start() override;
    void pause() override;
    void stop() override;
    void releaseResources() override;
    void setMuted(bool muted) { m_muted = muted; }

protected slots:
    void onPlayingStateChanged(QMediaPlayer::PlaybackState state);
    void onMediaStateChanged(QMediaPlayer::MediaStatus status);
    void onMediaDurationChanged(qlonglong duration);
    void changeVideoContrastAndGamma(const QString& colorFormatName);
    void applyValuesToVisualItem(QQuickItem* item = nullptr);

private:
    void onMediaLoaded();
    void onColourDescriptionRead();
    void onFrameArrived();
    void updateContentReady();
    [[nodiscard]] bool isMediaLoaded() const;

    const double m_contrast = 5.0;
    const double m_gamma = 1.0;
    const double m_bt2020Contrast = 12.0;
    const double m_bt2020Gamma = 1.1;
    const QString m_bt2020Marker = QStringLiteral("BT.2020");
    QString m_colourFormatName;
    bool m_muted = false;
    QSharedPointer<CMediaPlayer> m_player;
    // The view that came from the pool with the player, until this item adopts it.
    QPointer<QQuickItem> m_pooledView;
    qint64 m_mediaDuration = -1;
    // GStreamer may hang when asked to play before the media has loaded.
    bool m_playWhenLoaded = false;
    bool m_analysisStarted = false;
    bool m_colourRead = false;
    // Paused on its first frame until the item starts; that pause is no pause of the item.
    bool m_prerolling = false;
    bool m_frameArrived = false;
    QFutureWatcher<QMap<QString, QString>> m_colourDescription;
};

} // namespace Tvwa
