#pragma once

#include <QMediaPlayer>

class QAudioOutput;

// A media player that pauses itself just before the end of its media, so that the last frame
// stays on screen until the next item has taken over.
class CMediaPlayer : public QMediaPlayer
{
    Q_OBJECT

public:
    explicit CMediaPlayer(QObject* parent = nullptr);
    ~CMediaPlayer() override;

    void setAudioMuted(bool muted);
    [[nodiscard]] bool hasReachedNearEnd() const { return m_nearEndReached; }

signals:
    void reachedNearByMediaEnd();

private slots:
    void onPositionChanged(qint64 currentPos);

private:
    QAudioOutput* m_audioOutput;
    const int m_nearEndMargin = 200;
    bool m_nearEndReached = false;
};
