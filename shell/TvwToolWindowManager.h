#pragma once

#include <QObject>

class QWindow;

namespace Tvwa {

// Finds the application's top-level QML windows by object name for the user interface
// and shapes them.
class TvwToolWindowManager : public QObject
{
    Q_OBJECT

public:
    explicit TvwToolWindowManager(QObject* parent = nullptr);

    // The first of the application's windows whose object name equals the given one.
    [[nodiscard]] static QWindow* findWindow(const QString& objectName);

    // Clips the window to a rectangle of its size with corners of the given radius.
    Q_INVOKABLE void setWindowMask(const QString& objectName, double radius);
    Q_INVOKABLE void addAsChild(const QString& objectName);
    Q_INVOKABLE void setAsToolWindow(const QString& objectName);
};

} // namespace Tvwa
