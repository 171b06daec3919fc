/*
 * Turns a configuration into a map of settings-table columns, and writes such a map through
 * TvwConfigTable inside a connection scope. buildRecord gives every column of the row. asUpdated
 * adjusts a record before an update writes it. updateRecord can check whether the row exists and
 * insert the full built record in its place. applyPlaybackSections goes the other way, reading
 * four section columns of a record into a configuration.
 */
#include "TvwConfigRecord.h"

#include "TvwBasicSection.h"
#include "TvwConfig.h"
#include "TvwConfigMessage.h"
#include "TvwConfigTable.h"
#include "TvwConnectionScope.h"
#include "TvwContentSection.h"
#include "TvwMotionEffectSection.h"
#include "TvwOthersSection.h"
#include "TvwTransitionSection.h"
#include "TvwVersionInfo.h"
#include "TvwWindowIds.h"
#include "TvwWindowsSection.h"

#include <QDateTime>

namespace Tvwa {

QVariantMap TvwConfigRecord::buildRecord(const TvwConfig& config)
{
    // An empty id is stored under the main window's id, and ConfigType is chosen from that same
    // value.
    const QString id = config.id().isEmpty() ? TvwWindowIds::mainWindowId() : config.id();
    return {
        {AppConfigColumn::Id, id},
        {AppConfigColumn::Enabled, 1},
        // From the id as written, so a configuration without an id is stored as the main row.
        {AppConfigColumn::ConfigType, TvwConfig::isMainWindowId(id) ? 0 : 1},
        {AppConfigColumn::Name, config.name()},
        {AppConfigColumn::Version, TvwVersionInfo().productVersion()},
        {AppConfigColumn::UpdateTime, currentTimeText()},
        {AppConfigColumn::AutoStart, config.autoStart()},
        {AppConfigColumn::ReferMainSettings, config.referMainSettings()},
        {AppConfigColumn::Windows, TvwWindowsSection::write(config)},
        {AppConfigColumn::Basic, TvwBasicSection::write(config)},
        {AppConfigColumn::Content, TvwContentSection::write(config)},
        {AppConfigColumn::Transition, TvwTransitionSection::write(config)},
        {AppConfigColumn::MotionEffect, TvwMotionEffectSection::write(config)},
        {AppConfigColumn::Others, TvwOthersSection::write(config)},
    };
}

QVariantMap TvwConfigRecord::asUpdated(const TvwConfig& config, QVariantMap record)
{
    // A record without an AutoStart column gains none. For example, {Id, Name} for the main window
    // comes back unchanged.
    if (!config.isSubType() && record.contains(AppConfigColumn::AutoStart))
        record.insert(AppConfigColumn::AutoStart, false);
    return record;
}

bool TvwConfigRecord::updateRecord(const TvwConfig& config, QVariantMap record, QSqlDatabase db,
                                   QString* message, bool insertIfMissing)
{
    // Without an Id there is no row to address, so the call fails before the database is opened.
    if (!record.contains(AppConfigColumn::Id)) {
        setConfigMessage(message, ConfigMessage::NoId);
        return false;
    }
    record = asUpdated(config, std::move(record));

    // The scope keeps the connection open across both the existence check and the write.
    const TvwConnectionScope scope(db);
    if (!scope.isOpen()) {
        setConfigMessage(message, ConfigMessage::OpenForWriteFailed);
        return false;
    }
    if (insertIfMissing) {
        bool exists = false;
        if (!TvwConfigTable::rowExists(record.value(AppConfigColumn::Id).toString(), db, &exists,
                                       message)) {
            // A look-up that fails ends the call and never falls through to an update.
            return false;
        }
        if (!exists)
            return TvwConfigTable::insertRecord(buildRecord(config), db, message);
    }
    return TvwConfigTable::updateRow(record, db, message);
}

void TvwConfigRecord::applyPlaybackSections(TvwConfig& config, const QVariantMap& record)
{
    TvwContentSection::apply(config, record.value(AppConfigColumn::Content).toByteArray());
    TvwTransitionSection::apply(config, record.value(AppConfigColumn::Transition).toByteArray());
    TvwMotionEffectSection::apply(config,
                                  record.value(AppConfigColumn::MotionEffect).toByteArray());
    TvwOthersSection::apply(config, record.value(AppConfigColumn::Others).toByteArray());
}

QString TvwConfigRecord::currentTimeText()
{
    // Local time with a fixed width, to the millisecond. For example, "2024-01-02 03:04:05.006"
    // has 23 characters.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

} // namespace Tvwa
