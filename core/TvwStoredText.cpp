/*
 * Cuts a settings text that exceeds its limit and warns about the cut.
 */
#include "TvwStoredText.h"

#include "TvwLog.h"

namespace Tvwa {

QString TvwStoredText::bounded(const QString& text, qsizetype maxLength, const QString& field)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype length = maxLength;
    // Example: a limit of 3 on "ab" plus an emoji's surrogate pair keeps "ab" and reports 2
    // characters.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    TvwLog::startupWarning(
        QStringLiteral("Settings: %1 is %2 characters long; only the first %3 are used.")
            .arg(field)
            .arg(text.size())
            .arg(length));
    return text.left(length);
}

} // namespace Tvwa
