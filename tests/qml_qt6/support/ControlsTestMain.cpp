// Runs the tst_*.qml files of one control's folder with the Universal style and the
// objects the controls reach by name: "configManager" and the test's own "testHelper".
#include "ControlsTestHelper.h"
#include "TvwConfigManager.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("configManager"),
                                                  &m_configManager);
        engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), &m_helper);
    }

private:
    Tvwa::TvwConfigManager m_configManager;
    ControlsTestHelper m_helper;
};

int main(int argc, char** argv)
{
    QQuickStyle::setStyle(QStringLiteral("Universal"));
    Setup setup;
    return quick_test_main_with_setup(argc, argv, TVW_QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "ControlsTestMain.moc"
