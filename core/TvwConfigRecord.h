#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace Tvwa {

class TvwConfig;

// Turns a configuration into its row of the settings table and writes it; the generic row
// operations are TvwConfigTable's.
class TvwConfigRecord
{
public:
    TvwConfigRecord() = delete;

    // All fourteen columns, with the current time as UpdateTime and this build's version.
    [[nodiscard]] static QVariantMap buildRecord(const TvwConfig& config);

    // The record as an update writes it: for the main window AutoStart is false, since its
    // automatic start is the autostart entry, not the table.
    [[nodiscard]] static QVariantMap asUpdated(const TvwConfig& config, QVariantMap record);

    // Writes the record, as asUpdated gives it, into the row of its Id. With
    // insertIfMissing, a missing row is inserted from the full record of the configuration.
    // False with a message when no row was written.
    [[nodiscard]] static bool updateRecord(const TvwConfig& config, QVariantMap record,
                                           QSqlDatabase db, QString* message = nullptr,
                                           bool insertIfMissing = false);

    // The Content, Transition, MotionEffect and Others sections of the record, in this order.
    static void applyPlaybackSections(TvwConfig& config, const QVariantMap& record);

    // The local time as "yyyy-MM-dd hh:mm:ss.zzz".
    [[nodiscard]] static QString currentTimeText();
};

} // namespace Tvwa
