/*
 * Builds the player window's scene from its QML file, with the image providers and a screen
 * manager on the scene's engine, and logs each start the screen manager reports along with the
 * time since start() and whether a head transition brought it in. start launches the screen
 * manager's setup; quit asks it to finish and waits for its finished signal.
 */
#include "ScreenScene.h"

#include "NodeLabel.h"

#include "MotionEffect.h"
#include "TvPdfImageProvider.h"
#include "TvwImageProvider.h"
#include "TvwImageUrl.h"
#include "TvwAbstractMediaItem.h"
#include "TvwMediaItemIdManager.h"
#include "TvwScreenManager.h"

#include <QQuickWindow>
#include <QSignalSpy>

using namespace Tvwa;

namespace {

// Registered once per process, as at start-up: the id manager keeps the first pair.
void addProviders(QQmlApplicationEngine& engine)
{
    auto* const imageProvider = new TvwImageProvider;
    auto* const pdfImageProvider = new Tvwc::TvPdfImageProvider;
    engine.addImageProvider(TvwImageUrl::ImageProviderName, imageProvider);
    engine.addImageProvider(TvwImageUrl::PdfImageProviderName, pdfImageProvider);
    TvwMediaItemIdManager::instance()->setImageProvider(imageProvider);
    TvwMediaItemIdManager::instance()->setPdfImageProvider(pdfImageProvider);
}

} // namespace

ScreenScene::ScreenScene(const QString& contentRoot)
    : m_contentRoot(contentRoot)
{
    registerMotionEffectTypes();
    addProviders(m_engine);
    m_engine.load(QUrl(QStringLiteral("qrc:/testscene/main.qml")));
    // When the QML fails to load, m_window stays null and isLoaded reports false.
    if (!m_engine.rootObjects().isEmpty())
        m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().constFirst());
    m_screen = std::make_unique<TvwScreenManager>(&m_engine);
    connect(m_screen.get(), &TvwScreenManager::mediaItemStarted, this,
            [this](const TvwMediaInfo::Pointer& node) {
                // The screen's current item is read when the start arrives, so transition reflects
                // that item's head transition.
                const TvwScreenManager::Item current = m_screen->currentItem();
                m_starts << Start{label(node), m_clock.elapsed(),
                                  current && current->headTransition() != nullptr};
            });
}

ScreenScene::~ScreenScene()
{
    quit();
}

void ScreenScene::start()
{
    m_clock.start();
    m_screen->setup();
}

bool ScreenScene::quit()
{
    // Returns true at once if start was never called or the screen has already stopped, so
    // quitting twice or from the destructor is harmless.
    if (!m_clock.isValid() || m_screen->state() == TvwDefs::PS_Stopped)
        return true;
    QSignalSpy finished(m_screen.get(), &TvwScreenManager::finished);
    m_screen->quit();
    // Waits at most ten seconds; returns false if finished never arrives.
    return finished.wait(10000);
}

QStringList ScreenScene::startLabels() const
{
    QStringList labels;
    for (const Start& start : m_starts)
        labels << start.label;
    return labels;
}

QString ScreenScene::label(const TvwMediaInfo::Pointer& node) const
{
    return nodeLabel(node, m_contentRoot);
}

QImage ScreenScene::grab() const
{
    // Returns a null image when the scene did not load.
    return m_window ? m_window->grabWindow() : QImage();
}
