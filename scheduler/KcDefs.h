#pragma once

#include <QObject>

namespace Plon {

// The enumerations shared by the schedule file, the resolution and the triggers.
class KcDefs
{
    Q_GADGET

public:
    enum DateInfoTypes {
        DIT_Unknown = 0,
        DIT_Date = 1,
        DIT_DayOfWeek = 8,
        DIT_Holiday = 16,
        DIT_Default = 32,
        DIT_UserDefined = 128,
        DIT_All = 185,
    };
    Q_ENUM(DateInfoTypes)

    enum TimeInfoTypes {
        TIT_Unknown = 0,
        TIT_Url = 1,
        TIT_Trigger = 2,
        TIT_Info = 3,
    };
    Q_ENUM(TimeInfoTypes)

    enum TriggerTypes {
        TRG_Undefined = 0,
        TRG_Shutdown = 1,
        TRG_Restart = 2,
        TRG_Hibernate = 3,
        TRG_Suspend = 4,
        TRG_UserDefined = 127,
    };
    Q_ENUM(TriggerTypes)
};

// How schedule files store their dates.
inline const QString ScheduleDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace Plon
