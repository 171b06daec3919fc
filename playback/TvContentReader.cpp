#include "TvContentReader.h"

#include "TvContentCache.h"
#include "TvContentReader_Ctrl.h"

namespace Tvwc {

TvContentReader::TvContentReader(const QSharedPointer<TvContentCache>& cache, QObject* parent)
    : QObject(parent)
    , m_cache(cache)
{}

TvContentReader::~TvContentReader()
{
    // Controllers already taken out of the map may still wait for their deletion.
    const QList<TvContentReader_Ctrl*> controllers =
        findChildren<TvContentReader_Ctrl*>(Qt::FindDirectChildrenOnly);
    for (TvContentReader_Ctrl* controller : controllers)
        controller->abort();
    // Before the cache reference goes, so the workers never hold the last one.
    qDeleteAll(controllers);
}

void TvContentReader::read(const QString& uri, int pageIndex, const QSize& size)
{
    TvContentReader_Ctrl*& controller = m_controllers[uri];
    if (!controller) {
        controller = new TvContentReader_Ctrl(uri, m_cache, this);
        connect(controller, &TvContentReader_Ctrl::readyContent, this,
                &TvContentReader::readyContent);
        connect(controller, &TvContentReader_Ctrl::failedToRead, this,
                &TvContentReader::failedToRead);
        connect(controller, &TvContentReader_Ctrl::gotContentPageCount, this,
                &TvContentReader::gotContentPageCount);
        connect(controller, &TvContentReader_Ctrl::allFinished, this,
                &TvContentReader::on_allFinished);
    }
    controller->read(pageIndex, size);
}

void TvContentReader::on_allFinished(const QString& uri)
{
    TvContentReader_Ctrl* controller = m_controllers.value(uri);
    // A request sent after the worker ran dry is still on its way to it.
    if (!controller || !controller->isIdle())
        return;
    m_controllers.remove(uri);
    controller->deleteLater();
}

} // namespace Tvwc
