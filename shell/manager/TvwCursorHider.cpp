/*
 * Keeps at most one entry of its own on the application's override-cursor stack: the first hide
 * pushes one, later hides replace it, and show pops it only while hidden.
 */
#include "TvwCursorHider.h"

#include <QColor>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

namespace Tvwa {

TvwCursorHider::~TvwCursorHider()
{
    // Without a running application there is no stack to pop.
    if (qGuiApp)
        show();
}

void TvwCursorHider::hide()
{
    hideWith(QCursor(Qt::BlankCursor));
}

void TvwCursorHider::hideAlmost()
{
    QPixmap pixmap(1, 1);
    pixmap.fill(QColor(255, 255, 255, 1));
    hideWith(QCursor(pixmap));
}

void TvwCursorHider::show()
{
    if (!m_hidden)
        return;
    m_hidden = false;
    QGuiApplication::restoreOverrideCursor();
}

void TvwCursorHider::hideWith(const QCursor& cursor)
{
    if (m_hidden) {
        QGuiApplication::changeOverrideCursor(cursor);
        return;
    }
    m_hidden = true;
    QGuiApplication::setOverrideCursor(cursor);
}

} // namespace Tvwa
