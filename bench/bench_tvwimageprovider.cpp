// Times decoding a 3840 x 2160 JPEG through the image provider, as an image view asks for
// it at screen size, against a bare QImageReader read of the same file; prints the
// medians and their ratio. Then a 7000 x 5000 camera photo, which the provider decodes at
// the size that covers the screen, against a bare read of it at full size.

#include "BenchTiming.h"
#include "TvwImageProvider.h"
#include "TvwImageUrl.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

using namespace Tvwa;

namespace {

constexpr int Runs = 30;

// A photo-like picture: smooth gradients under many hard-edged shapes.
QImage photo(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, QColor(20, 60, 120));
    gradient.setColorAt(1, QColor(230, 180, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(42);
    for (int i = 0; i < 2000; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPoint(random.bounded(image.width()), random.bounded(image.height())),
                            random.bounded(5, 80), random.bounded(5, 80));
    }
    return image;
}

struct Comparison
{
    double throughProvider = 0;
    double bare = 0;
};

Comparison compare(TvwImageProvider& provider, const QString& path, const QSize& requestedSize)
{
    const QString url = TvwImageUrl::forImage(path, QStringLiteral("bench"));
    const QString id = QUrl(url).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    Comparison times;
    times.bare = timeRuns(Runs, [&path] {
                     QImageReader reader(path);
                     if (reader.read().isNull())
                         qFatal("bare read failed");
                 }).median;
    times.throughProvider = timeRuns(Runs, [&] {
                                QSize size;
                                if (provider.requestImage(id, &size, requestedSize).isNull())
                                    qFatal("provider read failed");
                            }).median;
    return times;
}

bool writePhoto(const QString& path, const QSize& size)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(photo(size));
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString screenPhoto = dir.filePath(QStringLiteral("photo 4k.jpg"));
    const QString cameraPhoto = dir.filePath(QStringLiteral("camera.jpg"));
    if (!writePhoto(screenPhoto, QSize(3840, 2160)) || !writePhoto(cameraPhoto, QSize(7000, 5000)))
        return 1;

    // Created first: it also lets the bare reads decode the camera photo whole.
    TvwImageProvider provider;
    const QSize screenSize = QGuiApplication::primaryScreen()->size();

    const Comparison screen = compare(provider, screenPhoto, screenSize);
    QTextStream(stdout) << "3840x2160 JPEG: provider median " << screen.throughProvider
                        << " ms, bare QImageReader median " << screen.bare << " ms, ratio "
                        << screen.throughProvider / screen.bare << " over " << Runs << " runs\n";
    const Comparison camera = compare(provider, cameraPhoto, {});
    QTextStream(stdout) << "7000x5000 JPEG: provider median " << camera.throughProvider
                        << " ms (covering a " << screenSize.width() << "x" << screenSize.height()
                        << " screen), bare full-size QImageReader median " << camera.bare
                        << " ms over " << Runs << " runs\n";
    return 0;
}
