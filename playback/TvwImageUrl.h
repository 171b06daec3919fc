#pragma once

#include <QString>

class QUrl;

namespace Tvwa {

// The URLs through which image and PDF views ask the image providers for their pictures.
// The content's own URL travels percent-encoded, so that any file name ('#', '?', '%',
// spaces, non-Latin letters) survives the engine's URL parsing; the providers decode it.
class TvwImageUrl
{
public:
    static inline const QString ImageProviderName = QStringLiteral("ImageProvider");
    static inline const QString PdfImageProviderName = QStringLiteral("PdfImageProvider");

    // pathOrUrl: a local path, a URL ("qrc:///images/a.svg", "file:///a.jpg") or empty for
    // the blank item. An empty mediaItemId adds no item id.
    [[nodiscard]] static QString forImage(const QString& pathOrUrl, const QString& mediaItemId);
    // page is zero-based; the provider clamps it to the document.
    [[nodiscard]] static QString forPdfPage(const QString& pathOrUrl, int page,
                                            const QString& mediaItemId);

    // An absolute local path becomes a file URL; anything else is read as a URL.
    [[nodiscard]] static QUrl contentUrl(const QString& pathOrUrl);
    // The content URL with its query, from the id the engine hands a provider.
    [[nodiscard]] static QUrl fromImageId(const QString& id);
};

} // namespace Tvwa
