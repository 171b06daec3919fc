#include "TvwIpcConnection.h"

#include "TvwIpcByteBudget.h"

#include <QSocketNotifier>

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace Tvwa {

namespace {

constexpr qsizetype ReadChunk = 64 * 1024;

} // namespace

TvwIpcConnection::TvwIpcConnection(int descriptor, int timeoutMs,
                                   std::shared_ptr<TvwIpcByteBudget> budget, QObject* parent)
    : QObject(parent)
    , m_descriptor(descriptor)
    , m_readable(new QSocketNotifier(descriptor, QSocketNotifier::Read, this))
    , m_writable(new QSocketNotifier(descriptor, QSocketNotifier::Write, this))
    , m_budget(std::move(budget))
{
    m_writable->setEnabled(false);
    connect(m_readable, &QSocketNotifier::activated, this, &TvwIpcConnection::onReadable);
    connect(m_writable, &QSocketNotifier::activated, this, &TvwIpcConnection::onWritable);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &TvwIpcConnection::close);
    m_deadline.start(timeoutMs);
}

TvwIpcConnection::~TvwIpcConnection()
{
    closeDescriptor();
}

bool TvwIpcConnection::isReading() const
{
    return m_descriptor >= 0 && m_frame.state() == TvwIpcFrame::State::Incomplete;
}

void TvwIpcConnection::reply(const QString& text)
{
    if (m_descriptor < 0)
        return;
    m_unsent = TvwIpcFrame::encode(text);
    // A peer that never takes its reply is not kept for ever either.
    m_deadline.start();
    onWritable();
}

void TvwIpcConnection::onReadable()
{
    char buffer[ReadChunk];
    const ssize_t count = ::recv(m_descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            close();
        return;
    }
    if (count == 0) {
        // After a whole request this is a peer that only shut down its writing side: it
        // still waits for the reply.
        if (isReading())
            close();
        else
            m_readable->setEnabled(false);
        return;
    }
    // One request per connection; whatever follows it is not kept.
    if (!isReading())
        return;
    m_lastHeard = Clock::now();
    const TvwIpcFrame::State state = m_frame.append(QByteArray::fromRawData(buffer, count));
    if (state == TvwIpcFrame::State::Invalid || !m_budget->hold(m_budgetHeld, m_frame.size())) {
        close();
        return;
    }
    if (state == TvwIpcFrame::State::Complete) {
        // From here on the server answers; a question may wait on the GUI thread.
        m_deadline.stop();
        emit requestArrived(m_frame.text());
    }
}

void TvwIpcConnection::onWritable()
{
    while (!m_unsent.isEmpty()) {
        const ssize_t count = ::send(m_descriptor, m_unsent.constData(), size_t(m_unsent.size()),
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                m_writable->setEnabled(true);
                return;
            }
            // The peer hung up while it waited.
            break;
        }
        m_unsent.remove(0, count);
    }
    close();
}

void TvwIpcConnection::close()
{
    if (m_descriptor < 0)
        return;
    closeDescriptor();
    emit closed();
    deleteLater();
}

void TvwIpcConnection::closeDescriptor()
{
    if (m_descriptor < 0)
        return;
    m_deadline.stop();
    // Before the descriptor goes: its number may be reused at once.
    m_readable->setEnabled(false);
    m_writable->setEnabled(false);
    ::close(m_descriptor);
    m_descriptor = -1;
    // At once, not when the object is deleted later: a peer served in the meantime may need
    // the bytes. The frame's memory goes with the object: freed here, a large frame was
    // handed back to the system and taken again for every request.
    (void)m_budget->hold(m_budgetHeld, 0);
}

} // namespace Tvwa
