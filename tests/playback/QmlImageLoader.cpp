/*
 * Loads an image source through a QML Image created fresh for each call on the loader's own
 * engine, then waits for the Image to leave the loading state.
 */
#include "QmlImageLoader.h"

#include <QQmlComponent>
#include <QTest>

#include <memory>

namespace {

// Image.Loading, compared as a plain int because the status is read through the property system.
constexpr int Loading = 2;

const QByteArray ImageView = R"(
import QtQuick
Image {
    property string src
    asynchronous: true
    cache: false
    source: src
}
)";

} // namespace

QmlImageLoader::QmlImageLoader(const QString& providerName, QQmlImageProviderBase* provider)
{
    m_engine.addImageProvider(providerName, provider);
}

QmlImageLoader::Result QmlImageLoader::load(const QString& source)
{
    QQmlComponent component(&m_engine);
    component.setData(ImageView, QUrl());
    const std::unique_ptr<QObject> image(component.create());
    if (!image) {
        qWarning() << component.errors();
        return {};
    }
    image->setProperty("src", source);
    // The wait lasts ten seconds at most; a timeout returns Loading with no size, which a caller
    // can tell apart from Error.
    if (!QTest::qWaitFor([&] { return image->property("status").toInt() != Loading; }, 10000))
        return {Loading, {}};
    return {image->property("status").toInt(), image->property("sourceSize").toSize()};
}
