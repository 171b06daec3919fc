#include "TvwToolWindowManager.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWindow>

namespace Tvwa {

TvwToolWindowManager::TvwToolWindowManager(QObject* parent)
    : QObject(parent)
{}

QWindow* TvwToolWindowManager::findWindow(const QString& objectName)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        if (window->objectName() == objectName)
            return window;
    }
    return nullptr;
}

void TvwToolWindowManager::setWindowMask(const QString& objectName, double radius)
{
    QWindow* window = findWindow(objectName);
    if (!window)
        return;
    QImage shape(window->size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(shape.rect(), radius, radius, Qt::AbsoluteSize);
    }
    // The region is taken from the shape's alpha: a colour conversion would turn the
    // white shape into clear bits and leave only the corners in the mask.
    window->setMask(QRegion(QBitmap::fromImage(shape.createAlphaMask())));
}

// Both calls stay for the QML that makes them; neither changes a window.
void TvwToolWindowManager::addAsChild(const QString&)
{}

void TvwToolWindowManager::setAsToolWindow(const QString&)
{}

} // namespace Tvwa
