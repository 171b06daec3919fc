#pragma once

#include "XvfbServer.h"

#include <QGuiApplication>
#include <QTest>

// Like QTEST_MAIN, but the application connects to an Xvfb of the test's own with two
// monitors, started before the application object exists; prepare runs just before that object
// is made.
#define TVW_XVFB_TEST_MAIN_PREPARED(TestObject, prepare)                                           \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        XvfbServer server;                                                                         \
        if (!server.isRunning())                                                                   \
            return 1;                                                                              \
        qputenv("QT_QPA_PLATFORM", "xcb");                                                         \
        prepare;                                                                                   \
        QGuiApplication app(argc, argv);                                                           \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#define TVW_XVFB_TEST_MAIN(TestObject) TVW_XVFB_TEST_MAIN_PREPARED(TestObject, (void)0)
