// Runs the scene's tst_*.qml files in the Universal style the player selects, with the
// module "Tessaview" 2.0 and the playback engine's views available. Built with
// TVW_SCENE_WITH_CONFIG, the scene gets a real window configuration as "appconfig".
// With TVW_SCENE_SCREENSHOTS set to a folder, tests that sample the scene's pixels also
// keep the pictures they sampled there.
#include "MotionEffect.h"
#include "TvwConfig.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

namespace {
#ifdef TVW_SCENE_WITH_CONFIG
constexpr bool WithConfig = true;
#else
constexpr bool WithConfig = false;
#endif
} // namespace

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Universal"));
        registerMotionEffectTypes();
        if (WithConfig)
            m_config = std::make_unique<Tvwa::TvwConfig>();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotFolder"),
                                                  qEnvironmentVariable("TVW_SCENE_SCREENSHOTS"));
        if (m_config)
            engine->rootContext()->setContextProperty(QStringLiteral("appconfig"), m_config.get());
    }

private:
    std::unique_ptr<Tvwa::TvwConfig> m_config;
};

int main(int argc, char** argv)
{
    Setup setup;
    return quick_test_main_with_setup(argc, argv, TVW_QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "SceneTestMain.moc"
