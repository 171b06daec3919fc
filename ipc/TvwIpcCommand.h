#pragma once

#include <QObject>
#include <QString>

class QPoint;
class QRect;
class QSize;

namespace Tvwa {

// Composer and parser of the instance-protocol text "(id)[command]argument" and the
// encodings of its argument values. Stateless: a namespace with a meta-object.
class TvwIpcCommand
{
    Q_GADGET

public:
    struct Message
    {
        QString id;
        QString command;
        QString argument;

        friend bool operator==(const Message&, const Message&) = default;
    };

    TvwIpcCommand() = delete;

    // Backslashes and the delimiters a field's parser would act on are escaped, so that
    // every field survives parseMessage unchanged.
    [[nodiscard]] static QString makeMessage(const Message& message);
    [[nodiscard]] static Message parseMessage(const QString& text);

    // "true" in any letter case or "1" is true, everything else false.
    [[nodiscard]] static bool boolFromString(const QString& text);
    // The fallbacks, (0, 0), the invalid size and the null rectangle, come with *ok false.
    [[nodiscard]] static QPoint pointFromString(const QString& text, bool* ok = nullptr);
    [[nodiscard]] static QSize sizeFromString(const QString& text, bool* ok = nullptr);
    [[nodiscard]] static QRect rectFromString(const QString& text, bool* ok = nullptr);
    [[nodiscard]] static QString pointToString(const QPoint& point);
    [[nodiscard]] static QString rectToString(const QRect& rect);
};

} // namespace Tvwa
