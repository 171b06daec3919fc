#pragma once

#include <memory>

class QPdfDocument;
class QRecursiveMutex;

namespace Tvwc {

// Every caller that enters the PDF library holds this lock: the library keeps global
// state and must never run on two threads at once. Recursive, so a holder may call
// code that takes it again.
QRecursiveMutex& pdfiumMutex();

// Keeps the PDF library initialised for the life of the process. Qt Pdf initialises
// the library with its first document and shuts it down with its last; one document
// held here for good makes that happen once, as the player expects.
class TvPdfLibrary
{
public:
    static TvPdfLibrary* instance();

    TvPdfLibrary(const TvPdfLibrary&) = delete;
    TvPdfLibrary& operator=(const TvPdfLibrary&) = delete;

private:
    TvPdfLibrary();

    std::unique_ptr<QPdfDocument> m_keepAlive;
};

} // namespace Tvwc
