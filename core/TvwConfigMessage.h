#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvwa {

// The failure texts of the settings store, in the configuration's translation context.
// They stay untranslated here and are translated when set.
namespace ConfigMessage {
inline constexpr const char* Context = "Tvwa::TvwConfig";
inline constexpr const char* OpenForTablesFailed =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Failed to open the database of the config.");
inline constexpr const char* TableListFailed =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Failed to execute the SQL to get a table.");
inline constexpr const char* ScriptUnreadable =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Unable to read the SQL to create the table.");
inline constexpr const char* CreateTableFailed =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Unable to create the table of database for config.");
inline constexpr const char* IdEmpty = QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Id is empty.");
inline constexpr const char* OpenForLoadFailed =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Unable to open the database of the config.");
inline constexpr const char* OpenForSelectFailed =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Failed to open the database.");
inline constexpr const char* RecordNotFound =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "The record of Id (%1) was not found.");
inline constexpr const char* OpenForWriteFailed =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Unable to open the database of the configuration.");
inline constexpr const char* InsertFailed =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Failed to insert a record to the database.");
inline constexpr const char* NoId =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "This data contains no Id.");
inline constexpr const char* StatementFailed = QT_TRANSLATE_NOOP(
    "Tvwa::TvwConfig", "Unable to execute the SQL for the database of the configuration.(%1)");
inline constexpr const char* NoSettingsFolder =
    QT_TRANSLATE_NOOP("Tvwa::TvwConfig", "Setting Load Error\n\nThere is no folder for the "
                                         "setting file.\nAnd creation of the folder failed.");
} // namespace ConfigMessage

// Stores the translated text (with %1 replaced by the argument, when given) when the
// caller asked for a message.
void setConfigMessage(QString* message, const char* sourceText);
void setConfigMessage(QString* message, const char* sourceText, const QString& argument);

} // namespace Tvwa
