/*
 * Wraps a Qt media player that owns its audio output and watches the playback position. Once
 * playback passes within the margin of the end, the player pauses and emits reachedNearByMediaEnd
 * a single time. A later stop re-arms that check.
 */
#include "CMediaPlayer.h"

#include <QAudioOutput>
#include <QDebug>
#include <QUrl>

CMediaPlayer::CMediaPlayer(QObject* parent)
    : QMediaPlayer(parent)
    , m_audioOutput(new QAudioOutput)
{
    setAudioOutput(m_audioOutput);
    connect(this, &QMediaPlayer::positionChanged, this, &CMediaPlayer::onPositionChanged);
    // A stopped player is played again from its start, by the same item or the next.
    connect(this, &QMediaPlayer::playbackStateChanged, this, [this](PlaybackState state) {
        if (state == StoppedState)
            m_nearEndReached = false;
    });
}

CMediaPlayer::~CMediaPlayer()
{
    stop();
    setSource(QUrl());
    setVideoOutput(nullptr);
    setAudioOutput(nullptr);
    delete m_audioOutput;
    qDebug() << "Destroyed CMediaPlayer: " << this;
}

void CMediaPlayer::setAudioMuted(bool muted)
{
    if (!m_audioOutput) {
        m_audioOutput = new QAudioOutput;
        setAudioOutput(m_audioOutput);
    }
    m_audioOutput->setMuted(muted);
}

void CMediaPlayer::onPositionChanged(qint64 currentPos)
{
    if (m_nearEndReached)
        return;
    const qint64 length = duration();
    // With a margin of 200 and a duration of 10000, the first position above 9800 pauses the
    // player. A position of 0, or an unknown duration of 0, never triggers.
    if (currentPos > 0 && length > 0 && currentPos > length - m_nearEndMargin) {
        m_nearEndReached = true;
        pause();
        emit reachedNearByMediaEnd();
    }
}
