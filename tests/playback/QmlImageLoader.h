#pragma once

#include <QQmlEngine>
#include <QSize>
#include <QString>

class QQmlImageProviderBase;

// Loads a source through a QML Image as the media views do (asynchronous, uncached), so
// the request takes the engine's own URL handling and loading thread.
class QmlImageLoader
{
public:
    // The engine takes the provider.
    QmlImageLoader(const QString& providerName, QQmlImageProviderBase* provider);

    struct Result
    {
        int status = 0; // Image.Null, Ready 1, Loading 2, Error 3
        QSize sourceSize;
    };
    [[nodiscard]] Result load(const QString& source);

private:
    QQmlEngine m_engine;
};
