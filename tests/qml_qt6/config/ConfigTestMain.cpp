// Runs the settings panel's tst_*.qml files in the player's Universal style, with a real
// configuration on a temporary settings database, the real back end and a stand-in manager.
// Like the player, it registers the motion effect types and publishes the transition models.
#include "ConfigTestManager.h"
#include "ConfigTestStore.h"
#include "MotionEffect.h"
#include "TvwConfig.h"
#include "TvwConfigManager.h"
#include "TvwDirectionModel.h"
#include "TvwTransitionModel.h"
#include "TvwWindowManager.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Universal"));
        registerMotionEffectTypes();
        m_config = std::make_unique<Tvwa::TvwConfig>();
        m_config->setConfigDirPath(m_dir.path());
        m_config->setId(QStringLiteral("WID000000001"));
        m_config->load();
        m_store = std::make_unique<ConfigTestStore>(m_config->databaseFilePath());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlContext* context = engine->rootContext();
        context->setContextProperty(QStringLiteral("appconfig"), m_config.get());
        context->setContextProperty(QStringLiteral("configManager"), &m_configManager);
        context->setContextProperty(QStringLiteral("manager"), &m_manager);
        context->setContextProperty(QStringLiteral("versionInfo"), m_manager.versionInfo());
        context->setContextProperty(QStringLiteral("settingsStore"), m_store.get());
        context->setContextProperty(QStringLiteral("transTypeModel"), &m_transitionModel);
        context->setContextProperty(QStringLiteral("directionModel"), &m_directionModel);
        // Publishes itself as "windowManager", as in the player.
        m_windowManager = std::make_unique<Tvwa::TvwWindowManager>(engine, m_config.get());
    }

private:
    QTemporaryDir m_dir;
    Tvwa::TvwConfigManager m_configManager;
    Tvwa::TvwTransitionModel m_transitionModel;
    Tvwa::TvwDirectionModel m_directionModel;
    ConfigTestManager m_manager;
    std::unique_ptr<Tvwa::TvwConfig> m_config;
    std::unique_ptr<ConfigTestStore> m_store;
    std::unique_ptr<Tvwa::TvwWindowManager> m_windowManager;
};

int main(int argc, char** argv)
{
    Setup setup;
    return quick_test_main_with_setup(argc, argv, TVW_QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "ConfigTestMain.moc"
