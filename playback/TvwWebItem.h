#pragma once

#include "TvwAbstractMediaItem.h"
#include "TvwWebLoginScript.h"
#include "TvwWebShortcut.h"

#include <QUrl>

namespace Tvwa {

// A web page named by a web-shortcut file, shown in a web view. The page stays muted except
// while the item plays; its credentials and login script serve the shortcut's own site only.
class TvwWebItem : public TvwAbstractMediaItem
{
    Q_OBJECT

public:
    explicit TvwWebItem(QObject* parent = nullptr);
    ~TvwWebItem() override;

    QQuickItem* createVisualItem() override;
    [[nodiscard]] QString url() const { return m_url; }
    [[nodiscard]] bool loadOnStart() const { return m_loadOnStart; }
    [[nodiscard]] const TvwWebLoginScript& loginScript() const { return m_loginScript; }

    // Whether url belongs to the shortcut's site: same scheme, host and port.
    Q_INVOKABLE [[nodiscard]] bool isShortcutOrigin(const QUrl& url) const;

signals:
    void stateChanged(Tvwa::TvwDefs::PlayingState oldState, Tvwa::TvwDefs::PlayingState newState);

public slots:
    void start() override;
    void pause() override;
    void stop() override;
    void setMuted(bool muted);
    void onRecentlyAudiableChanged(bool audiable);
    void onLoadStarted() {}
    void onLoadStopped();
    void onLoadSucceeded();
    void onLoadFailed();
    void onFirstDraw();

protected slots:
    void applyValuesToVisualItem(QQuickItem* item = nullptr);
    void updateBackgroundColor(QQuickItem* item = nullptr);
    void setState(Tvwa::TvwDefs::PlayingState state);

private:
    bool m_loadOnStart = false;
    bool m_muted = false;
    TvwDefs::PlayingState m_webState = TvwDefs::PS_Unknown;
    bool m_audioGuard = false;
    QString m_url;
    TvwWebLoginScript m_loginScript;
    TvwWebShortcut m_shortcut;
};

} // namespace Tvwa
