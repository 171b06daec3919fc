#pragma once

#include <QByteArray>
#include <QString>

namespace Tvwa {

// One frame of the instance protocol: a 64-bit size (of what follows), then the UTF-8 text
// as a data-stream byte array, big-endian, stream version 19. The reader collects the bytes
// of one frame as they arrive and tells when the whole frame is there.
class TvwIpcFrame
{
public:
    enum class State {
        Incomplete,
        Complete,
        Invalid, // larger than MaxTextSize: the peer is not speaking the protocol
    };

    // Messages are a window id, a word and a short value; a path is the longest value.
    static constexpr qint64 MaxTextSize = 64 * 1024;

    [[nodiscard]] static QByteArray encode(const QString& text);

    // Appends bytes that arrived; bytes past a complete frame are ignored.
    State append(const QByteArray& bytes);
    [[nodiscard]] State state() const { return m_state; }
    // Bytes held: what arrived of an unfinished frame, or the whole frame.
    [[nodiscard]] qsizetype size() const { return m_bytes.size(); }
    // The decoded text once the frame is complete, else empty.
    [[nodiscard]] QString text() const;

private:
    static constexpr qsizetype HeaderSize = 12;

    QByteArray m_bytes;
    State m_state = State::Incomplete;
};

} // namespace Tvwa
