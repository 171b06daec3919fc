// Runs the scene's tst_*.qml files in the Universal style the player selects, with the
// module "Tessaview" 2.0 and the playback engine's views available.
#include "MotionEffect.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Universal"));
        registerMotionEffectTypes();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

int main(int argc, char** argv)
{
    Setup setup;
    return quick_test_main_with_setup(argc, argv, TVW_QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "SceneTestMain.moc"
