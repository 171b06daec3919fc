#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// An Xvfb of the test's own on a free display, one 3840x1080 screen split into the
// monitors LEFT (1920x1080+0+0) and RIGHT (1920x1080+1920+0). Starting it points
// DISPLAY at it, so it can run before the application object exists; it is stopped
// when the object goes.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    [[nodiscard]] bool isRunning() const { return m_pid > 0; }
    [[nodiscard]] QString display() const { return m_display; }

    // xrandr --setmonitor / --delmonitor on the current DISPLAY.
    static bool setMonitor(const QString& name, const QRect& geometry,
                           const QString& output = QStringLiteral("none"));
    static bool deleteMonitor(const QString& name);

    // Runs a program with an argument list and waits for it; true on exit code 0.
    static bool run(const QString& program, const QStringList& arguments);

private:
    pid_t m_pid = -1;
    QString m_display;
};
