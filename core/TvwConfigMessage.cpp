/*
 * Translates a settings failure text into the caller's optional message slot and fills in the one
 * argument when given; a null pointer leaves nothing set.
 */
#include "TvwConfigMessage.h"

#include <QCoreApplication>

namespace Tvwa {

void setConfigMessage(QString* message, const char* sourceText)
{
    if (message)
        *message = QCoreApplication::translate(ConfigMessage::Context, sourceText);
}

void setConfigMessage(QString* message, const char* sourceText, const QString& argument)
{
    if (message)
        *message = QCoreApplication::translate(ConfigMessage::Context, sourceText).arg(argument);
}

} // namespace Tvwa
