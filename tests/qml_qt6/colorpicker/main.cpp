// Runs the colour picker suites with a window configuration as "appconfig", which the
// colour field stores its colour into.
#include "TvwConfig.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // The configuration reads the application's font, so it is made once the application is.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_config = std::make_unique<Tvwa::TvwConfig>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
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

#include "main.moc"
