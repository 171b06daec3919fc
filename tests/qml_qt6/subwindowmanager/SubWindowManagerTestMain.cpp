// Runs the sub-window panel's tst_*.qml files in the player's Universal style with the real
// window manager over a temporary settings database. Its sub windows are stand-in players
// that record every window command they receive; "testHelper" reads those records and the
// settings rows.
#include "SubWindowFixture.h"
#include "SubWindowTestHelper.h"
#include "TvwWindowManager.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <csignal>
#include <memory>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

using namespace Tvwa;

class StandinTestHelper : public SubWindowTestHelper
{
    Q_OBJECT

public:
    StandinTestHelper(SubWindowFixture* fixture, const QString& recordPath)
        : SubWindowTestHelper(fixture)
        , m_recordPath(recordPath)
    {}

    // One line per start ("start <pid> <args>") and per window command received.
    Q_INVOKABLE [[nodiscard]] QStringList standinLines() const
    {
        QFile file(m_recordPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The stand-ins outlive the test otherwise, holding its output open.
    Q_INVOKABLE void killStandins() const
    {
        const QRegularExpression start(QStringLiteral("^start (\\d+) "));
        for (const QString& line : standinLines()) {
            const QRegularExpressionMatch match = start.match(line);
            if (match.hasMatch())
                ::kill(pid_t(match.captured(1).toLongLong()), SIGKILL);
        }
    }

private:
    QString m_recordPath;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Universal"));
        const QString recordPath = m_recordDir.filePath(QStringLiteral("standin.log"));
        qputenv("TVW_STANDIN_RECORD", recordPath.toUtf8());
        m_fixture = std::make_unique<SubWindowFixture>();
        m_helper = std::make_unique<StandinTestHelper>(m_fixture.get(), recordPath);
        // Lobby starts at the origin, so its first moves start from 0; Hall is pinned and
        // starts on its own.
        const bool written = m_fixture->reset() &&
                             m_fixture->insert({
                                 {MainId, QStringLiteral("Main"), 0},
                                 {Lobby, QStringLiteral("Lobby"), 1, 1, 0,
                                  SubWindowFixture::windowsJson(QRect(0, 0, 640, 360), 0, false)},
                                 {Hall, QStringLiteral("Hall <b>East</b>"), 1, 1, 1,
                                  SubWindowFixture::windowsJson(QRect(100, 50, 640, 360), 2, true)},
                             });
        if (!written)
            qFatal("The settings database of the test could not be written");
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_manager = std::make_unique<TvwWindowManager>(engine, m_fixture->config());
        m_manager->setPlayerProgram(QStringLiteral(TVW_STANDIN_PLAYER));
        engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), m_helper.get());
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        m_helper->killStandins();
    }

private:
    QTemporaryDir m_recordDir;
    std::unique_ptr<SubWindowFixture> m_fixture;
    std::unique_ptr<StandinTestHelper> m_helper;
    std::unique_ptr<TvwWindowManager> m_manager;
};

int main(int argc, char** argv)
{
    Setup setup;
    return quick_test_main_with_setup(argc, argv, TVW_QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "SubWindowManagerTestMain.moc"
