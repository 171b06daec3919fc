#pragma once

#include "TvwMediaInfo.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QQmlApplicationEngine>
#include <QString>

#include <memory>

namespace Tvwa {
class TvwScreenManager;
} // namespace Tvwa

class QQuickWindow;

// The player window's scene with its image providers and a screen manager playing the
// configuration's content folder; records each content start as the screen manager reports it.
class ScreenScene : public QObject
{
    Q_OBJECT

public:
    struct Start
    {
        QString label;
        qint64 msec = 0;
        // The started item came in through a head transition.
        bool transition = false;
    };

    // contentRoot names the nodes in labels: "red.png", "doc.pdf#1", "logo".
    explicit ScreenScene(const QString& contentRoot);
    ~ScreenScene() override;

    [[nodiscard]] bool isLoaded() const { return m_window != nullptr; }
    [[nodiscard]] Tvwa::TvwScreenManager* screen() const { return m_screen.get(); }
    [[nodiscard]] QQuickWindow* window() const { return m_window; }
    [[nodiscard]] QQmlApplicationEngine* engine() { return &m_engine; }

    void start();
    // Quits the content thread and waits for the screen manager to finish.
    bool quit();

    [[nodiscard]] QList<Start> starts() const { return m_starts; }
    [[nodiscard]] QStringList startLabels() const;
    [[nodiscard]] qint64 elapsed() const { return m_clock.elapsed(); }
    [[nodiscard]] QString label(const Tvwa::TvwMediaInfo::Pointer& node) const;

    // The window as drawn now.
    [[nodiscard]] QImage grab() const;

private:
    QString m_contentRoot;
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
    std::unique_ptr<Tvwa::TvwScreenManager> m_screen;
    QElapsedTimer m_clock;
    QList<Start> m_starts;
};
