/*
 * Wraps a Qt Pdf document that reads its bytes from memory through a QBuffer. Loading tears down
 * any previous document before its device, and a failed load leaves nothing open. renderPage sizes
 * the page from its point size and the requested box. close drops the document, the device, the
 * path and the shared bytes.
 */
#include "TvPdf.h"

#include "TvPdfLibrary.h"

#include <QBuffer>
#include <QPdfDocument>

#include <utility>

namespace Tvwc {

TvPdf::TvPdf(QObject* parent)
    : QObject(parent)
{
    // Touches the library holder so the PDF library stays initialised even when this is the only
    // document.
    TvPdfLibrary::instance();
}

TvPdf::~TvPdf() = default;

bool TvPdf::loadMemory(const char* data, int size, const QString& password)
{
    // The document goes first, then the device, so the old document never outlives the buffer it
    // reads.
    m_document.reset();
    m_device.reset();
    if (!data || size <= 0)
        return false;

    m_device = std::make_unique<QBuffer>();
    // fromRawData does not copy, which is why the caller's memory must outlive the document.
    m_device->setData(QByteArray::fromRawData(data, size));
    m_device->open(QIODevice::ReadOnly);

    m_document = std::make_unique<QPdfDocument>(nullptr);
    m_document->setPassword(password);
    m_document->load(m_device.get());
    if (isOpen())
        return true;

    m_document.reset();
    m_device.reset();
    return false;
}

bool TvPdf::loadMemory(const QSharedPointer<QByteArray>& buffer, const QString& password)
{
    // The previous bytes stay alive until a document still reading them is gone.
    const QSharedPointer<QByteArray> previous = std::exchange(m_buffer, buffer);
    if (!m_buffer)
        return false;
    return loadMemory(m_buffer->constData(), int(m_buffer->size()), password);
}

int TvPdf::pageCount() const
{
    return isOpen() ? m_document->pageCount() : 0;
}

std::unique_ptr<QImage> TvPdf::renderPage(int pageIndex, const QSize& requestedSize)
{
    if (!isOpen() || pageIndex < 0 || pageIndex >= m_document->pageCount())
        return {};

    const QSizeF points = m_document->pagePointSize(pageIndex);
    // A 600×800-point page at scale 1.0 starts as 600×800 pixels, and a 300×300 request shrinks it
    // to 225×300.
    QSize size(int(points.width() * m_scaleFactor), int(points.height() * m_scaleFactor));
    if (!requestedSize.isEmpty())
        size.scale(requestedSize, Qt::KeepAspectRatio);
    if (size.isEmpty())
        return {};

    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    const QImage rendered = m_document->render(pageIndex, size, options);
    if (rendered.isNull())
        return {};

    // Callers expect straight alpha with unpainted areas left transparent.
    return std::make_unique<QImage>(rendered.convertToFormat(QImage::Format_ARGB32));
}

void TvPdf::close()
{
    if (m_document)
        m_document->close();
    m_document.reset();
    m_device.reset();
    m_filePath.clear();
    m_buffer.reset();
}

bool TvPdf::isOpen() const
{
    return m_document && m_document->status() == QPdfDocument::Status::Ready;
}

} // namespace Tvwc
