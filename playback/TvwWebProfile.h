#pragma once

#include <QString>

class QQmlEngine;
class QQuickWebEngineProfile;

namespace Tvwa {

// The one web profile every web view of a window uses: two profiles on the same storage at
// once are not safe. It lives with the engine, is published to QML as "tvwWebProfile" and
// takes the window's HTTP cache setting when it is made.
class TvwWebProfile
{
public:
    TvwWebProfile() = delete;

    static QQuickWebEngineProfile* publish(QQmlEngine* engine);
    [[nodiscard]] static QQuickWebEngineProfile* profile();

    // The page settings a shortcut file gives; the last page loaded sets them for all.
    static void apply(bool savingCookies, const QString& httpAcceptLanguage);
};

} // namespace Tvwa
