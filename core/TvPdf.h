#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

class QBuffer;
class QPdfDocument;

namespace Tvwc {

// One open PDF document read from memory. Callers hold pdfiumMutex() around every
// operation; the object takes no lock of its own.
class TvPdf : public QObject
{
    Q_OBJECT

public:
    explicit TvPdf(QObject* parent = nullptr);
    ~TvPdf() override;

    // The memory stays the caller's and must outlive the open document.
    [[nodiscard]] bool loadMemory(const char* data, int size, const QString& password);
    // Keeps a reference to the buffer for as long as the document may read it.
    [[nodiscard]] bool loadMemory(const QSharedPointer<QByteArray>& buffer,
                                  const QString& password);
    [[nodiscard]] int pageCount() const;
    // An empty requestedSize renders at one pixel per point; otherwise the page is fitted
    // inside it. Null when the page cannot be rendered.
    [[nodiscard]] std::unique_ptr<QImage> renderPage(int pageIndex, const QSize& requestedSize);
    void close();

    [[nodiscard]] QString filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }

private:
    [[nodiscard]] bool isOpen() const;

    // Declared so that the document goes before the device and the bytes it reads.
    QString m_filePath;
    QSharedPointer<QByteArray> m_buffer;
    std::unique_ptr<QBuffer> m_device;
    std::unique_ptr<QPdfDocument> m_document;
    double m_scaleFactor = 1.0;
};

} // namespace Tvwc
