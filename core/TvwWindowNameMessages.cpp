/*
 * Translates a result code's message under the shared context at the moment it is looked up.
 */
#include "TvwWindowNameMessages.h"

#include <QCoreApplication>

namespace Tvwa {

QString windowNameMessage(int code)
{
    if (code < 0 || code >= int(WindowNameMessages.size()))
        return {};
    return QCoreApplication::translate(WindowNameMessageContext, WindowNameMessages[code]);
}

} // namespace Tvwa
