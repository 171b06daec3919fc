/*
 * Builds and parses the "(id)[command]argument" text and converts point, size and rect arguments
 * to and from comma-separated ints. makeMessage escapes each field only against the delimiters
 * that parseMessage checks while it is inside that field. parseMessage walks the text once and
 * moves to the next field at each unescaped closing delimiter. The value parsers share
 * intsFromString and report failure through an optional ok pointer.
 */
#include "TvwIpcCommand.h"

#include "TvwRectWithinInt.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

namespace Tvwa {

namespace {

constexpr QChar Escape = u'\\';

struct DelimiterPair
{
    QChar open;
    QChar close;
};

// Indexed by the field parseMessage is in: 0 for the id, 1 for the command.
constexpr std::array<DelimiterPair, 2> Delimiters = {{{u'(', u')'}, {u'[', u']'}}};

// Escapes the backslash and the given delimiters; the argument field has none of its own.
QString escaped(const QString& field, const DelimiterPair* pair)
{
    QString result;
    result.reserve(field.size());
    for (const QChar c : field) {
        // Example: the id "a)b" becomes "a\)b", and "x\y" becomes "x\\y".
        if (c == Escape || (pair && (c == pair->open || c == pair->close)))
            result += Escape;
        result += c;
    }
    return result;
}

// The first count comma-separated base-10 ints of text, empty parts skipped.
std::optional<QList<int>> intsFromString(const QString& text, qsizetype count)
{
    // Example: "3,,4,9" with count 2 gives 3 and 4. Parts after the first count are ignored, and a
    // non-number among the first count fails the whole.
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    if (parts.size() < count)
        return std::nullopt;
    QList<int> values;
    for (qsizetype i = 0; i < count; ++i) {
        bool ok = false;
        values.append(parts.at(i).toInt(&ok, 10));
        if (!ok)
            return std::nullopt;
    }
    return values;
}

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

} // namespace

QString TvwIpcCommand::makeMessage(const Message& message)
{
    return QStringLiteral("(%1)[%2]%3")
        .arg(escaped(message.id, &Delimiters[0]), escaped(message.command, &Delimiters[1]),
             escaped(message.argument, nullptr));
}

TvwIpcCommand::Message TvwIpcCommand::parseMessage(const QString& text)
{
    Message message;
    std::array<QString*, 3> fields = {&message.id, &message.command, &message.argument};
    std::size_t current = 0;
    bool isEscaped = false;
    bool inside = false;
    for (const QChar c : text) {
        if (!isEscaped && c == Escape) {
            isEscaped = true;
            continue;
        }
        // Delimiters are only recognised for the current field; once both closing ones are passed,
        // everything else, brackets included, goes into the argument.
        if (!isEscaped && current < Delimiters.size()) {
            if (c == Delimiters[current].open) {
                // Characters before an opening delimiter are dropped, because inside stays false
                // until it.
                inside = true;
                continue;
            }
            if (c == Delimiters[current].close) {
                ++current;
                // After the command's close, the argument starts at once, with no opening
                // delimiter of its own.
                inside = current == Delimiters.size();
                continue;
            }
        }
        // An escaped character is taken literally, so "\)" in the id adds ")" without closing the
        // field.
        isEscaped = false;
        if (inside)
            fields[current]->append(c);
    }
    return message;
}

bool TvwIpcCommand::boolFromString(const QString& text)
{
    return text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1";
}

QPoint TvwIpcCommand::pointFromString(const QString& text, bool* ok)
{
    const auto values = intsFromString(text, 2);
    setOk(ok, values.has_value());
    return values ? QPoint(values->at(0), values->at(1)) : QPoint(0, 0);
}

QSize TvwIpcCommand::sizeFromString(const QString& text, bool* ok)
{
    const auto values = intsFromString(text, 2);
    setOk(ok, values.has_value());
    return values ? QSize(values->at(0), values->at(1)) : QSize();
}

QRect TvwIpcCommand::rectFromString(const QString& text, bool* ok)
{
    const auto values = intsFromString(text, 4);
    setOk(ok, values.has_value());
    // The four ints are read as x, y, width and height, the same order rectToString writes.
    return values ? TvwRectWithinInt::fromCornerAndSize(values->at(0), values->at(1), values->at(2),
                                                        values->at(3))
                  : QRect();
}

QString TvwIpcCommand::pointToString(const QPoint& point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QString TvwIpcCommand::rectToString(const QRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace Tvwa
