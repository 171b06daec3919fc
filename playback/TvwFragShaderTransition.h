#pragma once

#include "TvwAbstractTransitionItem.h"

namespace Tvwa {

// The transition kind the player uses: the shader transition view, created by the content
// area's "createShaderTransitionItem", draws one fragment shader of the shader set.
class TvwFragShaderTransition : public TvwAbstractTransitionItem
{
    Q_OBJECT

public:
    explicit TvwFragShaderTransition(QObject* parent = nullptr);
    ~TvwFragShaderTransition() override;

    QObject* createItem() override;

    // "qrc:/shader/<type>_<direction>.frag.qsb"; empty name part for types without a shader.
    [[nodiscard]] QString shaderUrl() const;

    // The view reports the nominal and the measured time of its progress animation.
    Q_INVOKABLE void setAnimationDurationResult(double originalDuration, double durationResult);

public slots:
    void applyValuesToItem(QQuickItem* item);
    void applyValuesToItem();

protected:
    QString qmlBody() const override;
};

} // namespace Tvwa
