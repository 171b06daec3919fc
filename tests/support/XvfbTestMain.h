#pragma once

#include "XvfbServer.h"

#include <QGuiApplication>
#include <QTest>

// Like QTEST_MAIN, but the application connects to an Xvfb of the test's own with two
// monitors, started before the application object exists.
#define TVW_XVFB_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        XvfbServer server;                                                                         \
        if (!server.isRunning())                                                                   \
            return 1;                                                                              \
        qputenv("QT_QPA_PLATFORM", "xcb");                                                         \
        QGuiApplication app(argc, argv);                                                           \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
