/*
 * Gives the playback tests a short, stable name for a node, so recorded events and starts compare
 * as plain strings.
 */
#include "NodeLabel.h"

#include <QDir>

QString nodeLabel(const Tvwa::TvwMediaInfo::Pointer& node, const QString& contentRoot)
{
    if (!node)
        return QStringLiteral("(none)");
    if (node->isExtra())
        return node->path().isEmpty() ? QStringLiteral("blank") : QStringLiteral("logo");
    QString name = QDir(contentRoot).relativeFilePath(node->path());
    if (node->type() == Tvwa::TvwMediaInfo::Pdf)
        name += u'#' + QString::number(node->pageNumber());
    return name;
}
