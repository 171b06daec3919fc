#include "TvPdfLibrary.h"

#include <QPdfDocument>
#include <QRecursiveMutex>

namespace Tvwc {

QRecursiveMutex& pdfiumMutex()
{
    // Never destroyed: renderers on other threads may still hold it while the process ends.
    static auto* mutex = new QRecursiveMutex;
    return *mutex;
}

TvPdfLibrary* TvPdfLibrary::instance()
{
    static auto* library = new TvPdfLibrary;
    return library;
}

TvPdfLibrary::TvPdfLibrary()
    : m_keepAlive(std::make_unique<QPdfDocument>(nullptr))
{}

} // namespace Tvwc
