#pragma once

#include "XvfbTestMain.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// The web engine is set up before the application object exists. Tests run as root in
// containers, where the browser's sandbox cannot start.
inline void prepareWebEngine()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebEngineQuick::initialize();
}

// Like TVW_XVFB_TEST_MAIN, for scenes that show web pages.
#define TVW_XVFB_WEB_TEST_MAIN(TestObject)                                                         \
    TVW_XVFB_TEST_MAIN_PREPARED(TestObject, prepareWebEngine())
