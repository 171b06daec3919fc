#pragma once

#include "XvfbServer.h"

#include <QtQuickTest>

// Runs the calling folder's tst_*.qml files with setup on an Xvfb of the test's own with two
// monitors, started before the application object exists.
inline int xvfbQuickTestMain(int argc, char** argv, QObject* setup)
{
    XvfbServer server;
    if (!server.isRunning())
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    return quick_test_main_with_setup(argc, argv, TVW_QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR,
                                      setup);
}
