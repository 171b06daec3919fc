/*
 * Writes pageCount margin-free pages, each with a dark block half the page wide and a tenth high
 * at the top left. It returns false if painting cannot begin or a new page fails.
 */
#include "TestPdfFiles.h"

#include <QPainter>
#include <QPdfWriter>

bool writePdf(const QString& path, int pageCount, const QPageSize& pageSize)
{
    QPdfWriter writer(path);
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= pageCount; ++page) {
        // The painter's begin already opened the first page, so only the later pages need newPage.
        if (page > 1 && !writer.newPage())
            return false;
        painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 10), Qt::darkBlue);
    }
    return painter.end();
}
