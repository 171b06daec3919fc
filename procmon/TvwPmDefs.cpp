/*
 * Gives the shown names of message types, and converts between window numbers and their "WID" id
 * strings.
 */
#include "TvwPmDefs.h"

#include <QCoreApplication>

QString messageTypeName(int type)
{
    switch (type) {
    case TvwPmDefs::InformationMessage:
        return QCoreApplication::translate("TvwPmDefs", "Information");
    case TvwPmDefs::NoticeMessage:
        return QCoreApplication::translate("TvwPmDefs", "Notice");
    case TvwPmDefs::WarningMessage:
    case TvwPmDefs::ErrorMessage:
        // Errors share the name of warnings.
        return QCoreApplication::translate("TvwPmDefs", "Warning");
    default:
        return QCoreApplication::translate("TvwPmDefs", "Unknown");
    }
}

QString windowIdFromNumber(quint64 number)
{
    // For example, 42 gives "WID000000042"; numbers of more than nine digits are kept whole.
    return QStringLiteral("WID%1").arg(number, 9, 10, QLatin1Char('0'));
}

quint64 windowNumberFromId(const QString& windowId)
{
    bool ok = false;
    // The first three characters are skipped without being checked.
    const quint64 number = windowId.mid(3).toULongLong(&ok, 10);
    return ok ? number : 0;
}
