// Runs the position-and-size editor's tst_*.qml files in the player's Universal style on an
// X server of their own with the monitors LEFT and RIGHT, with the real application manager
// (which moves the window named "rootWindow"), window manager and list of monitors.
#include "TvwManager.h"
#include "TvwWindowManager.h"
#include "XvfbQuickTestMain.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Universal")); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Each test file gets its own engine; the managers go with it.
        new Tvwa::TvwManager(engine, nullptr, engine);
        new Tvwa::TvwWindowManager(engine, nullptr, engine);
    }
};

int main(int argc, char** argv)
{
    Setup setup;
    return xvfbQuickTestMain(argc, argv, &setup);
}

#include "PositionAndSizeTestMain.moc"
