#include "TvwLogText.h"

namespace Tvwa {

namespace {

// Tab stays: it cannot start a line, and the message is the last field of a line.
bool needsEscape(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

QString escaped(char16_t c)
{
    switch (c) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    default:
        return c <= 0xff ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                         : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
}

} // namespace

QString TvwLogText::lineText(const QString& message)
{
    qsizetype kept = std::min(message.size(), MaxLength);
    // A cut between the halves of a surrogate pair would leave half a character.
    if (kept < message.size() && kept > 0 && message.at(kept - 1).isHighSurrogate())
        --kept;

    QString text;
    text.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i) {
        const char16_t c = message.at(i).unicode();
        if (needsEscape(c))
            text += escaped(c);
        else
            text += QChar(c);
    }
    if (kept < message.size())
        text += QStringLiteral("… [cut, %1 characters in all]").arg(message.size());
    return text;
}

} // namespace Tvwa
