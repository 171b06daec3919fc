#pragma once

#include <QProcess>

// openbox on the test's X server for as long as the object lives: maximising, full screen
// and window placement need a window manager.
class WindowManager
{
public:
    explicit WindowManager(const QStringList& arguments = {})
    {
        m_process.start(QStringLiteral("openbox"), arguments);
    }
    ~WindowManager()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool waitForStarted() { return m_process.waitForStarted(); }

private:
    QProcess m_process;
};
