#include "MotionEffect.h"

#include <QObject>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // As at start-up: the types are registered before the QML engine exists.
    void applicationAvailable() { registerMotionEffectTypes(); }
};

QUICK_TEST_MAIN_WITH_SETUP(motioneffect, Setup)
#include "tst_motioneffect.moc"
