#pragma once

#include <QObject>
#include <QString>

// The monitor's two enumerations and the shown names of its message types.
class TvwPmDefs : public QObject
{
    Q_OBJECT

public:
    enum ProcessStates {
        Unmonitoring = 0,
        Error = 1,
        Ready = 2,
        Starting = 3,
        Running = 4,
        Stopping = 5,
        Stopped = 6,
    };
    Q_ENUM(ProcessStates)

    enum MessageTypes {
        InformationMessage = 1,
        NoticeMessage = 2,
        WarningMessage = 3,
        ErrorMessage = 4,
    };
    Q_ENUM(MessageTypes)

    TvwPmDefs() = delete;
};

// The translated name of a message type. Readers of the log files match these words,
// so their spelling stays as it always was.
[[nodiscard]] QString messageTypeName(int type);

// "WID" and the number in at least nine digits.
[[nodiscard]] QString windowIdFromNumber(quint64 number);
// The digits after the first three characters; 0 when they are not a number.
[[nodiscard]] quint64 windowNumberFromId(const QString& windowId);
