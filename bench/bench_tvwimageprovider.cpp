// Times decoding a 3840 x 2160 JPEG through the image provider, as an image view asks for
// it at screen size, against a bare QImageReader read of the same file; prints the
// medians and their ratio.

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
QImage photo()
{
    QImage image(3840, 2160, QImage::Format_RGB32);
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

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo 4k.jpg"));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    if (!writer.write(photo()))
        return 1;

    TvwImageProvider provider;
    const QString url = TvwImageUrl::forImage(path, QStringLiteral("bench"));
    const QString id = QUrl(url).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    const QSize screenSize = QGuiApplication::primaryScreen()->size();

    const double bare = timeRuns(Runs, [&path] {
                            QImageReader reader(path);
                            if (reader.read().isNull())
                                qFatal("bare read failed");
                        }).median;
    const double throughProvider = timeRuns(Runs, [&] {
                                       QSize size;
                                       if (provider.requestImage(id, &size, screenSize).isNull())
                                           qFatal("provider read failed");
                                   }).median;

    QTextStream(stdout) << "3840x2160 JPEG: provider median " << throughProvider
                        << " ms, bare QImageReader median " << bare << " ms, ratio "
                        << throughProvider / bare << " over " << Runs << " runs\n";
    return 0;
}
