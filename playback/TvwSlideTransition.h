#pragma once

#include "TvwAbstractTransitionItem.h"

namespace Tvwa {

// A transition built from QML text: the incoming view slides in from the edge its direction
// names with a position animator.
class TvwSlideTransition : public TvwAbstractTransitionItem
{
    Q_OBJECT

public:
    explicit TvwSlideTransition(QObject* parent = nullptr);

protected:
    QString qmlBody() const override;
};

} // namespace Tvwa
