/*
 * Shared fixture for screen scene tests, plus helpers that write test media, pick content-start
 * lines out of the log and measure blended pixels. Each test gets a new temporary content folder
 * and a TvwConfig pointed at it with no motion effect. startScene and endScene build and quit a
 * ScreenScene over that folder, and waitForStarts polls its recorded starts.
 */
#include "ScreenSceneTest.h"

#include "LogReader.h"
#include "MotionEffect.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QTest>

#include <algorithm>

using namespace Tvwa;

namespace {

// The background colour set on every test's configuration.
const QColor Background(0xff, 0x00, 0xff);

} // namespace

bool writeStill(const QString& path, const QColor& colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList contentStartLines(const QStringList& lines)
{
    QStringList starts;
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(QLatin1String("Type: "));
        if (at >= 0)
            starts << line.mid(at);
    }
    return starts;
}

std::optional<double> blendPosition(const QColor& pixel, const QColor& a, const QColor& b,
                                    int tolerance)
{
    // t is the projection of the pixel onto the a to b line. For example, with a (0,0,0), b
    // (200,0,0) and pixel (100,2,0), t is 20000 / 40000 = 0.5, and the per-channel residuals
    // (0,2,0) must each be within the tolerance.
    const int d[3] = {b.red() - a.red(), b.green() - a.green(), b.blue() - a.blue()};
    const int p[3] = {pixel.red() - a.red(), pixel.green() - a.green(), pixel.blue() - a.blue()};
    const int length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t =
        length == 0
            ? 0.0
            : std::clamp(double(p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 0.0, 1.0);
    for (int i = 0; i < 3; ++i) {
        if (qAbs(p[i] - t * d[i]) > tolerance)
            return std::nullopt;
    }
    return t;
}

void ScreenSceneTest::setUpCase()
{
    QVERIFY(m_appData.isValid());
    // Turns off qDebug output of the default category for the whole test case.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void ScreenSceneTest::setUpTest()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir("content"));
    m_config = std::make_unique<TvwConfig>();
    m_config->setDataDirPath(contentPath());
    m_config->setBackgroundColor(Background);
    m_config->setMotionEffectType(MotionEffect::AnimationType_None);
    LogReader::start(m_appData.path());
}

void ScreenSceneTest::tearDownTest()
{
    // The scene is quit first, while the configuration and the content folder it plays still
    // exist.
    endScene();
    (void)LogReader::stopAndRead(m_appData.path());
    m_config.reset();
    m_dir.reset();
}

QString ScreenSceneTest::contentPath(const QString& name) const
{
    return m_dir->filePath(QStringLiteral("content/") + name);
}

void ScreenSceneTest::startScene()
{
    m_scene = std::make_unique<ScreenScene>(contentPath());
    QVERIFY(m_scene->isLoaded());
    m_scene->start();
}

void ScreenSceneTest::endScene()
{
    if (m_scene)
        QVERIFY(m_scene->quit());
    m_scene.reset();
}

void ScreenSceneTest::waitForStarts(int count)
{
    // Polls while processing events, so the screen manager's start signals are delivered; reaching
    // more starts than count also passes.
    QTRY_VERIFY_WITH_TIMEOUT(m_scene->starts().size() >= count, WaitLimit);
}
