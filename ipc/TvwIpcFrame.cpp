#include "TvwIpcFrame.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace Tvwa {

namespace {

constexpr int StreamVersion = QDataStream::Qt_5_13;
// A null byte array is streamed as this length and no bytes.
constexpr quint32 NullLength = 0xFFFFFFFF;

} // namespace

QByteArray TvwIpcFrame::encode(const QString& text)
{
    static_assert(StreamVersion == 19);
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out.setByteOrder(QDataStream::BigEndian);
    out << qint64(0) << text.toUtf8();
    out.device()->seek(0);
    out << qint64(frame.size() - qint64(sizeof(qint64)));
    return frame;
}

TvwIpcFrame::State TvwIpcFrame::append(const QByteArray& bytes)
{
    if (m_state != State::Incomplete)
        return m_state;
    m_bytes += bytes;
    if (m_bytes.size() < HeaderSize)
        return m_state;
    // The 64-bit size is not trusted; the byte array's own length tells where the frame ends.
    const quint32 length = qFromBigEndian<quint32>(m_bytes.constData() + sizeof(qint64));
    if (length == NullLength) {
        m_bytes.truncate(HeaderSize);
        m_state = State::Complete;
    } else if (length > MaxTextSize) {
        m_bytes.clear();
        m_state = State::Invalid;
    } else if (m_bytes.size() >= HeaderSize + qsizetype(length)) {
        m_bytes.truncate(HeaderSize + length);
        m_state = State::Complete;
    }
    return m_state;
}

QString TvwIpcFrame::text() const
{
    if (m_state != State::Complete)
        return {};
    return QString::fromUtf8(m_bytes.mid(HeaderSize));
}

} // namespace Tvwa
