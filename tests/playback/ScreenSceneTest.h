#pragma once

#include "ScreenScene.h"

#include "TvwConfig.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A 64 x 48 picture of one colour.
bool writeStill(const QString& path, const QColor& colour);
bool writeFile(const QString& path, const QByteArray& bytes);
// The content-start lines among the log's lines, each from its "Type: " on.
QStringList contentStartLines(const QStringList& lines);
// Where the pixel lies on the line from a to b, 0 at a and 1 at b, when no channel is further
// from it than the tolerance; none otherwise.
std::optional<double> blendPosition(const QColor& pixel, const QColor& a, const QColor& b,
                                    int tolerance);

// The set-up shared by the tests of a screen manager in the player window's scene: every test
// function gets a fresh content folder and a configuration playing it; the log writer runs in
// a data folder of the test case's own.
class ScreenSceneTest : public QObject
{
protected:
    static constexpr int WaitLimit = 30000;

    // For initTestCase, init and cleanup.
    void setUpCase();
    void setUpTest();
    void tearDownTest();

    [[nodiscard]] QString appDataPath() const { return m_appData.path(); }
    [[nodiscard]] QString contentPath(const QString& name = {}) const;
    [[nodiscard]] Tvwa::TvwConfig* config() const { return m_config.get(); }
    [[nodiscard]] ScreenScene* scene() const { return m_scene.get(); }

    void startScene();
    // Quits and drops the scene, so that the next startScene begins afresh.
    void endScene();
    void waitForStarts(int count);

private:
    QTemporaryDir m_appData;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Tvwa::TvwConfig> m_config;
    std::unique_ptr<ScreenScene> m_scene;
};
