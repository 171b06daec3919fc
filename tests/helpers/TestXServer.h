#pragma once

#include <QByteArray>

#include <sys/types.h>

// An Xvfb of the test's own, for tests that change server-wide state (the screen
// saver, held keys) or need two monitors: one 3840x1080 screen at 96 DPI, split
// into the monitors LEFT and RIGHT (1920x1080 each) when asked.
class TestXServer
{
public:
    enum class Layout { OneMonitor, TwoMonitors };

    explicit TestXServer(Layout layout);
    ~TestXServer();

    TestXServer(const TestXServer&) = delete;
    TestXServer& operator=(const TestXServer&) = delete;

    [[nodiscard]] bool isRunning() const { return !m_display.isEmpty(); }
    // ":N"; also exported as DISPLAY.
    [[nodiscard]] QByteArray display() const { return m_display; }

private:
    pid_t m_pid = 0;
    QByteArray m_display;
};

// main() for a test on its own X server: the server must exist before the
// application object connects to it.
#define TVW_TEST_MAIN_ON_OWN_X(TestObject, layout)                                                 \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TestXServer server(layout);                                                                \
        if (!server.isRunning())                                                                   \
            return 1;                                                                              \
        qputenv("QT_QPA_PLATFORM", "xcb");                                                         \
        QGuiApplication app(argc, argv);                                                           \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
