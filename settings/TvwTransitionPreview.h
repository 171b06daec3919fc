#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QQuickItem;

namespace Tvwa {

class TvwAbstractTransitionItem;

// Plays the configured transition between two sample items of the settings page and hosts
// the callbacks of the transition view it creates, which addresses it as "configManager".
class TvwTransitionPreview : public QObject
{
    Q_OBJECT

public:
    explicit TvwTransitionPreview(QObject* parent = nullptr);
    ~TvwTransitionPreview() override;

    // The child of the incoming sample's parent named so, by objectName first, then by QML
    // id; null before the first preview or when none matches.
    Q_INVOKABLE QQuickItem* getItemFromRootContentByName(const QString& name) const;

public slots:
    // The lower of the two items (itemB when level) comes in over the other; types None and
    // Common play nothing. The button is disabled while the transition runs.
    void startPreviewTransition(QQuickItem* itemA, QQuickItem* itemB, QQuickItem* previewButton);
    void startPreviewTransition(QQuickItem* itemA, QQuickItem* itemB);
    void onTransitionStarted(const QString& transitionId, int transitionSide);
    void onTransitionStopped(const QString& transitionId, int transitionSide);

private slots:
    void onPreviewTransitionFinished(Tvwa::TvwAbstractTransitionItem* transition);

private:
    void setButtonEnabled(bool enabled);

    QPointer<QQuickItem> m_incomingItem;
    QPointer<QQuickItem> m_outgoingItem;
    QPointer<QQuickItem> m_previewButton;
};

} // namespace Tvwa
