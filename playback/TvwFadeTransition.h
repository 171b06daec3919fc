#pragma once

#include "TvwAbstractTransitionItem.h"

namespace Tvwa {

// A transition built from QML text: the incoming view fades in with an opacity animator.
class TvwFadeTransition : public TvwAbstractTransitionItem
{
    Q_OBJECT

public:
    explicit TvwFadeTransition(QObject* parent = nullptr);

protected:
    QString qmlBody() const override;
};

} // namespace Tvwa
