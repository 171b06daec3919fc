/*
 * Keeps one web profile in a file-wide pointer. It is made on the first publish and owned by that
 * call's engine; once the engine deletes it, the pointer turns null and the next publish makes a
 * new one.
 */
#include "TvwWebProfile.h"

#include "TvwConfig.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>

namespace Tvwa {

namespace {

const QString ContextName = QStringLiteral("tvwWebProfile");
QPointer<QQuickWebEngineProfile> sharedProfile;

} // namespace

QQuickWebEngineProfile* TvwWebProfile::publish(QQmlEngine* engine)
{
    if (!sharedProfile) {
        sharedProfile = new QQuickWebEngineProfile(engine);
        sharedProfile->setStorageName(QStringLiteral("Default"));
        // Named storage that is not off the record, so cookies and cache can persist on disk.
        sharedProfile->setOffTheRecord(false);
        if (const TvwConfig* const config = TvwConfig::global())
            sharedProfile->setHttpCacheType(
                QQuickWebEngineProfile::HttpCacheType(config->httpCacheType()));
    }
    // Set once per engine, only while its context lacks the name.
    if (engine && engine->rootContext()->contextProperty(ContextName).isNull())
        engine->rootContext()->setContextProperty(ContextName, sharedProfile.data());
    return sharedProfile;
}

QQuickWebEngineProfile* TvwWebProfile::profile()
{
    return sharedProfile;
}

void TvwWebProfile::apply(bool savingCookies, const QString& httpAcceptLanguage)
{
    // Before any publish there is no profile, and the settings are dropped.
    if (!sharedProfile)
        return;
    sharedProfile->setPersistentCookiesPolicy(savingCookies
                                                  ? QQuickWebEngineProfile::ForcePersistentCookies
                                                  : QQuickWebEngineProfile::NoPersistentCookies);
    sharedProfile->setHttpAcceptLanguage(httpAcceptLanguage);
}

} // namespace Tvwa
