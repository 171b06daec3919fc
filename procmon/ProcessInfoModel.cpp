/*
 * Presents the enabled player windows from the settings database as a flat four-column table and
 * passes the user's watch choices to a Manager on its own thread. checkSettingsDatabase must run
 * first, since it sets the database path and the validity flag that loadTargets and createManager
 * rely on. Checking a row only emits a request; the row changes when the Manager's queued
 * confirmation reaches applyMonitoring. Check, start and stop results come back the same way and
 * set each row's state, icon and status message.
 */
#include "ProcessInfoModel.h"

#include "Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace {

Q_LOGGING_CATEGORY(lcModel, "tessaview.keeper.model")

constexpr int ColumnCount = 4;

// The icon resource and the untranslated state name for one state; the name is translated when
// shown.
struct StateLook
{
    const char* icon;
    const char* name;
};

// Indexed by TvwPmDefs::ProcessStates.
constexpr StateLook StateLooks[] = {
    {":/images/unmonitoring_icon.svg", QT_TRANSLATE_NOOP("ProcessInfoModel", "Unmonitoring")},
    {":/images/error_icon.svg", QT_TRANSLATE_NOOP("ProcessInfoModel", "Error")},
    {":/images/ready_icon.svg", QT_TRANSLATE_NOOP("ProcessInfoModel", "Ready")},
    {":/images/starting_icon.svg", QT_TRANSLATE_NOOP("ProcessInfoModel", "Starting")},
    {":/images/running_icon.svg", QT_TRANSLATE_NOOP("ProcessInfoModel", "Running")},
    {":/images/stopping_icon.svg", QT_TRANSLATE_NOOP("ProcessInfoModel", "Stopping")},
    {":/images/stopped_icon.svg", QT_TRANSLATE_NOOP("ProcessInfoModel", "Stopped")},
};

// Any value outside the table falls back to the first entry instead of reading past the end.
const StateLook& stateLook(int state)
{
    return state >= 0 && state <= TvwPmDefs::Stopped ? StateLooks[state] : StateLooks[0];
}

} // namespace

ProcessInfoModel::ProcessInfoModel(const QString& dataDir, QObject* parent)
    : QAbstractItemModel(parent)
    , m_dataDir(dataDir)
{}

QModelIndex ProcessInfoModel::index(int row, int column, const QModelIndex&) const
{
    if (row < 0 || row >= m_targets.size() || column < 0 || column >= ColumnCount)
        return {};
    // Rows are flat; the internal id carries the row's window number.
    return createIndex(row, column, quintptr(m_targets.at(row).number()));
}

QModelIndex ProcessInfoModel::parent(const QModelIndex&) const
{
    return {};
}

int ProcessInfoModel::rowCount(const QModelIndex&) const
{
    return int(m_targets.size());
}

int ProcessInfoModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

bool ProcessInfoModel::hasChildren(const QModelIndex& parent) const
{
    // Only the root has children, and only when rows are loaded.
    return !parent.isValid() && !m_targets.isEmpty();
}

QVariant ProcessInfoModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_targets.size() || index.column() >= ColumnCount)
        return {};
    const ProcessInfo& target = m_targets.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return target.id();
        case 1:
            return target.name();
        case 2:
            return target.autoStart() ? tr("Enabled") : tr("Disabled");
        // Column 3 shows the update time.
        default:
            return target.updateTime();
        }
    }
    // Icon, tooltip and check box belong to the id column only.
    if (index.column() != 0)
        return {};
    switch (role) {
    case Qt::DecorationRole:
        return QIcon(QString::fromLatin1(stateLook(target.state()).icon));
    case Qt::ToolTipRole:
        return tr(stateLook(target.state()).name);
    case Qt::CheckStateRole:
        // Returned as an int, the form views read for check state.
        return int(target.monitored() ? Qt::Checked : Qt::Unchecked);
    default:
        return {};
    }
}

bool ProcessInfoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only check changes on the id column are accepted.
    if (!index.isValid() || index.row() >= m_targets.size() || index.column() != 0 ||
        role != Qt::CheckStateRole)
        return false;
    // The row's own id: one rebuilt from its number would name another window when the
    // stored id is not in the nine-digit form.
    const QString wid = m_targets.at(index.row()).id();
    // The row is not changed here; it follows when the Manager confirms and applyMonitoring runs,
    // even though true is returned now.
    if (value.toInt() == Qt::Checked)
        emit requestToAddMonitoringTarget(wid);
    else
        emit requestToRemoveMonitoringTarget(wid);
    return true;
}

QVariant ProcessInfoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Centred alignment is returned for section 0 in either orientation.
    if (section == 0 && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Window ID");
    case 1:
        return tr("Name");
    case 2:
        return tr("Auto Start");
    case 3:
        return tr("Update");
    default:
        return {};
    }
}

Qt::ItemFlags ProcessInfoModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    // Only the id column offers a check box.
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QSqlDatabase ProcessInfoModel::database() const
{
    // A QSqlDatabase connection may only be used in the thread that made it, so the name carries
    // both process and thread: process 1234 gets "TPM-1234-" followed by the thread id.
    const QString name = QStringLiteral("TPM-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(quintptr(QThread::currentThreadId()));
    // An existing connection is fetched without being opened; opening happens in openDatabase.
    QSqlDatabase db = QSqlDatabase::contains(name)
                          ? QSqlDatabase::database(name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Each model names its own file; the connection of the thread is shared between them.
    db.setDatabaseName(m_databasePath);
    // The player owns this file: the monitor never writes it.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return db;
}

bool ProcessInfoModel::openDatabase(QSqlDatabase& db) const
{
    // SQLite would wait for ever on a FIFO's writer: only a regular file is opened.
    return QFileInfo(m_databasePath).isFile() && (db.isOpen() || db.open());
}

bool ProcessInfoModel::checkSettingsDatabase()
{
    emit sendMessage(tr("Initializing..."), TvwPmDefs::InformationMessage);
    // The settings file has a fixed name inside the data folder.
    m_databasePath = QDir(m_dataDir).absoluteFilePath(QStringLiteral("AppConfig.db"));
    m_databaseValid = validateSettingsDatabase();
    return m_databaseValid;
}

bool ProcessInfoModel::validateSettingsDatabase()
{
    // Each check sends its own message and stops at the first failure: missing file, not a regular
    // file, cannot open, unreadable table info, missing columns.
    if (!QFileInfo::exists(m_databasePath)) {
        emit sendMessage(tr("The settings of Tessaview does not exist."), TvwPmDefs::ErrorMessage);
        return false;
    }
    if (!QFileInfo(m_databasePath).isFile()) {
        emit sendMessage(
            tr("The settings of Tessaview (%1) is not a regular file.").arg(m_databasePath),
            TvwPmDefs::ErrorMessage);
        return false;
    }
    QSqlDatabase db = database();
    if (!openDatabase(db)) {
        emit sendMessage(tr("The settings of Tessaview can not be opened."),
                         TvwPmDefs::ErrorMessage);
        return false;
    }
    QStringList present;
    {
        // The query lives in its own block so that it is gone before db.close().
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA table_info('AppConfig_TBL')"))) {
            query.finish();
            db.close();
            emit sendMessage(tr("The settings of Tessaview is probably corrupted."),
                             TvwPmDefs::ErrorMessage);
            return false;
        }
        while (query.next())
            present.append(query.value(1).toString());
    }
    db.close();
    // Every name in requiredColumns must be among the table's columns.
    const bool complete = std::all_of(requiredColumns.cbegin(), requiredColumns.cend(),
                                      [&present](const QString& c) { return present.contains(c); });
    if (!complete) {
        emit sendMessage(tr("The settings of Tessaview is not initialized."),
                         TvwPmDefs::ErrorMessage);
        return false;
    }
    return true;
}

bool ProcessInfoModel::loadTargets()
{
    QSqlDatabase db = database();
    // When the file cannot be opened the model is emptied, so no stale rows remain.
    if (!openDatabase(db)) {
        beginResetModel();
        m_targets.clear();
        endResetModel();
        emit sendMessage(tr("Unable to open the settings of Tessaview."), TvwPmDefs::ErrorMessage);
        return false;
    }
    // Ids kept in Config decide which rows start checked.
    const QMap<QString, ProcessInfo> kept = Config::targetInfo();
    QList<ProcessInfo> targets;
    bool read = false;
    {
        QSqlQuery query(db);
        read = query.prepare(QStringLiteral("SELECT Id, ConfigType, Name, AutoStart, UpdateTime "
                                            "FROM 'AppConfig_TBL' WHERE Enabled=1 ORDER BY Id")) &&
               query.exec();
        while (read && query.next()) {
            const QSqlRecord record = query.record();
            const QString id = record.value(QStringLiteral("Id")).toString();
            QString name = record.value(QStringLiteral("Name")).toString();
            // Rows of ConfigType 0 show a fixed translated name instead of their stored one.
            if (record.value(QStringLiteral("ConfigType")).toInt() == 0)
                name = tr("Main Window");
            ProcessInfo target(id, name, record.value(QStringLiteral("AutoStart")).toBool(),
                               record.value(QStringLiteral("UpdateTime")).toDateTime(),
                               windowNumberFromId(id), TvwPmDefs::Unmonitoring);
            target.setMonitored(kept.contains(id));
            targets.append(target);
        }
        if (!read)
            qCWarning(lcModel) << "Cannot read the windows of" << m_databasePath
                               << query.lastError().text();
    }
    db.close();
    beginResetModel();
    // A failed read leaves an empty model rather than the rows read before the failure.
    m_targets = read ? targets : QList<ProcessInfo>();
    endResetModel();
    m_targetsLoaded = read;
    return read;
}

void ProcessInfoModel::createManager()
{
    // No parent, because an object with a parent cannot be moved to another thread.
    m_manager = new Manager;
    // Every link between the two threads is queued, so each slot runs in its receiver's own
    // thread.
    constexpr auto queued = Qt::QueuedConnection;
    connect(this, &ProcessInfoModel::requestToAddMonitoringTarget, m_manager,
            &Manager::addMonitoringTarget, queued);
    connect(this, &ProcessInfoModel::requestToAddMonitoringTargets, m_manager,
            &Manager::addMonitoringTargets, queued);
    connect(this, &ProcessInfoModel::requestToRemoveMonitoringTarget, m_manager,
            &Manager::removeMonitoringTarget, queued);
    connect(this, &ProcessInfoModel::requestToRemoveMonitoringTargets, m_manager,
            &Manager::removeMonitoringTargets, queued);
    connect(this, &ProcessInfoModel::requestToStartProcess, m_manager, &Manager::startProcess,
            queued);
    connect(this, &ProcessInfoModel::requestToStopProcess, m_manager, &Manager::stopProcess,
            queued);
    connect(this, &ProcessInfoModel::requestToStartManager, m_manager, &Manager::start, queued);
    connect(this, &ProcessInfoModel::requestToStopManager, m_manager, &Manager::stop, queued);
    connect(this, &ProcessInfoModel::requestToQuitManager, m_manager, &Manager::quit, queued);

    connect(m_manager, &Manager::failedToStartProcess, this,
            &ProcessInfoModel::onFailedToStartProcess, queued);
    connect(m_manager, &Manager::succeededToStartProcess, this,
            &ProcessInfoModel::onSucceededToStartProcess, queued);
    connect(m_manager, &Manager::succeededToFindProcessWorking, this,
            &ProcessInfoModel::onSucceededToFindProcessWorking, queued);
    connect(m_manager, &Manager::failedToFindProcessWorking, this,
            &ProcessInfoModel::onFaildToFindProcessWorking, queued);
    connect(m_manager, &Manager::failedToStopProcess, this,
            &ProcessInfoModel::onFailedToStopProcess, queued);
    connect(m_manager, &Manager::succeededToStopProcess, this,
            &ProcessInfoModel::onSucceededToStopProcess, queued);
    connect(m_manager, &Manager::monitoringTargetAdded, this,
            &ProcessInfoModel::onMonitoringTargetAdded, queued);
    connect(m_manager, &Manager::monitoringTargetsAdded, this,
            &ProcessInfoModel::onMonitoringTargetsAdded, queued);
    connect(m_manager, &Manager::monitoringTargetRemoved, this,
            &ProcessInfoModel::onMonitoringTargetRemoved, queued);
    connect(m_manager, &Manager::monitoringTargetsRemoved, this,
            &ProcessInfoModel::onMonitoringTargetsRemoved, queued);
    connect(m_manager, &Manager::stateChanged, this, &ProcessInfoModel::onManagerStateChanged,
            queued);

    auto* thread = new QThread;
    const bool startNow = Config::startMonitoringAtStartup() && m_databaseValid;
    // Auto connection: started is emitted in the new thread, where the Manager then lives, so
    // start runs there directly.
    if (startNow)
        connect(thread, &QThread::started, m_manager, &Manager::start);
    // Shutdown chain: finished quits the thread, the thread's finished deletes the Manager, the
    // Manager's destruction deletes the thread, and the thread's destruction reaches
    // onManagerThreadDestroyed.
    connect(m_manager, &Manager::finished, thread, &QThread::quit);
    connect(thread, &QThread::finished, m_manager, &QObject::deleteLater);
    connect(m_manager, &QObject::destroyed, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &ProcessInfoModel::onManagerThreadDestroyed, queued);
    // Once the thread runs, the checked rows loaded from the settings are handed to the Manager.
    connect(thread, &QThread::started, this, &ProcessInfoModel::sendMonitoringTargetsToManager,
            queued);
    // The Manager and its member timer are both moved before the thread starts.
    m_manager->moveToThread(thread);
    m_manager->moveTimerToThread(thread);
    thread->start(QThread::InheritPriority);
    if (startNow)
        emit sendMessage(tr("Started Monitoring."), TvwPmDefs::NoticeMessage);
}

void ProcessInfoModel::startManager()
{
    // The first call only creates the Manager, which starts at once only when monitoring at
    // startup is configured and the database passed its check.
    if (!m_manager) {
        createManager();
        return;
    }
    if (!m_databaseValid)
        return;
    // Checked rows show Ready as soon as monitoring starts, without waiting for the first check.
    resetWatchedRowsToReady();
    emit requestToStartManager();
    emit sendMessage(tr("Started Monitoring."), TvwPmDefs::NoticeMessage);
}

void ProcessInfoModel::stopManager()
{
    emit requestToStopManager();
    resetWatchedRowsToReady();
    emit sendMessage(tr("Stopped Monitoring."), TvwPmDefs::WarningMessage);
}

void ProcessInfoModel::resetWatchedRowsToReady()
{
    for (int row = 0; row < m_targets.size(); ++row) {
        if (!m_targets.at(row).monitored())
            continue;
        m_targets[row].setState(TvwPmDefs::Ready);
        emitDecorationChanged(row);
    }
}

void ProcessInfoModel::emitDecorationChanged(int row)
{
    // Only the id column's icon depends on the state.
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::DecorationRole});
}

QStringList ProcessInfoModel::idsWhere(bool monitored)
{
    const QMutexLocker locker(&m_targetsMutex);
    QStringList ids;
    for (const ProcessInfo& target : std::as_const(m_targets)) {
        if (target.monitored() == monitored)
            ids.append(target.id());
    }
    return ids;
}

void ProcessInfoModel::includeAll()
{
    const QStringList ids = idsWhere(false);
    // Nothing is sent when no row needs the change.
    if (!ids.isEmpty())
        emit requestToAddMonitoringTargets(ids);
}

void ProcessInfoModel::excludeAll()
{
    const QStringList ids = idsWhere(true);
    if (!ids.isEmpty())
        emit requestToRemoveMonitoringTargets(ids);
}

void ProcessInfoModel::includeTarget(const QString& wid)
{
    emit requestToAddMonitoringTarget(wid);
}

void ProcessInfoModel::excludeTarget(const QString& wid)
{
    emit requestToRemoveMonitoringTarget(wid);
}

QMap<QString, ProcessInfo> ProcessInfoModel::monitoredTargets()
{
    const QMutexLocker locker(&m_targetsMutex);
    // Keyed by id, so rows sharing an id end up as one entry.
    QMap<QString, ProcessInfo> monitored;
    for (const ProcessInfo& target : std::as_const(m_targets)) {
        if (target.monitored())
            monitored.insert(target.id(), target);
    }
    return monitored;
}

QString ProcessInfoModel::windowIdAt(int row) const
{
    // Returns an empty string for a row out of range.
    return row >= 0 && row < m_targets.size() ? m_targets.at(row).id() : QString();
}

void ProcessInfoModel::quitManager()
{
    qCDebug(lcModel) << "ProcessInfoModel::quitManager()";
    // The Manager winds down on its own thread; allThreadFinished follows once that thread is
    // destroyed.
    emit requestToQuitManager();
}

int ProcessInfoModel::findTarget(const QString& wid) const
{
    // Linear search; the first row with the id wins.
    for (int row = 0; row < m_targets.size(); ++row) {
        if (m_targets.at(row).id() == wid)
            return row;
    }
    return -1;
}

bool ProcessInfoModel::setTargetState(const QString& wid, int state)
{
    const int row = findTarget(wid);
    // Returns false for an unknown id or an unchanged state, so callers send their message once
    // per change. Checks repeat every second, but a window that stays down goes from Running to
    // Stopped only once and is reported once.
    if (row < 0 || m_targets.at(row).state() == state)
        return false;
    m_targets[row].setState(state);
    emitDecorationChanged(row);
    return true;
}

void ProcessInfoModel::onSucceededToStartProcess(const QString& wid)
{
    setTargetState(wid, TvwPmDefs::Starting);
    emit sendMessage(tr("Starting up Tessaview (%1)...").arg(wid), TvwPmDefs::InformationMessage);
}

void ProcessInfoModel::onFailedToStartProcess(const QString& wid, const QString& msg)
{
    setTargetState(wid, TvwPmDefs::Error);
    emit sendMessage(msg, TvwPmDefs::ErrorMessage);
}

void ProcessInfoModel::onSucceededToFindProcessWorking(const QString& wid)
{
    if (setTargetState(wid, TvwPmDefs::Running))
        emit sendMessage(tr("Tessaview (%1) is working.").arg(wid), TvwPmDefs::NoticeMessage);
}

void ProcessInfoModel::onFaildToFindProcessWorking(const QString& wid)
{
    if (setTargetState(wid, TvwPmDefs::Stopped))
        emit sendMessage(tr("Tessaview (%1) is down.").arg(wid), TvwPmDefs::WarningMessage);
}

void ProcessInfoModel::onSucceededToStopProcess(const QString& wid)
{
    // A quit accepted by the player shows Stopping; a later check that finds the window down turns
    // it to Stopped.
    setTargetState(wid, TvwPmDefs::Stopping);
    emit sendMessage(tr("Tessaview (%1) is being stopped...").arg(wid),
                     TvwPmDefs::InformationMessage);
}

void ProcessInfoModel::onFailedToStopProcess(const QString& wid, const QString& msg)
{
    // The message is sent only when the state changes, so repeated failures show once.
    if (setTargetState(wid, TvwPmDefs::Error))
        emit sendMessage(msg, TvwPmDefs::WarningMessage);
}

void ProcessInfoModel::onProcessUnmonitored(const QString& wid)
{
    emit sendMessage(tr("Tessaview (%1) is unmonitored.").arg(wid), TvwPmDefs::NoticeMessage);
}

void ProcessInfoModel::onMonitoringTargetAdded(const QString& wid)
{
    applyMonitoring({wid}, true);
}

void ProcessInfoModel::onMonitoringTargetsAdded(const QStringList& wids)
{
    applyMonitoring(wids, true);
}

void ProcessInfoModel::onMonitoringTargetRemoved(const QString& wid)
{
    applyMonitoring({wid}, false);
}

void ProcessInfoModel::onMonitoringTargetsRemoved(const QStringList& wids)
{
    applyMonitoring(wids, false);
}

void ProcessInfoModel::applyMonitoring(const QStringList& wids, bool monitored)
{
    int first = -1;
    int last = -1;
    // first and last bound the rows changed; matching counts every row now in the requested state.
    int matching = 0;
    {
        const QMutexLocker locker(&m_targetsMutex);
        for (int row = 0; row < m_targets.size(); ++row) {
            ProcessInfo& target = m_targets[row];
            if (wids.contains(target.id())) {
                target.setMonitored(monitored);
                // Watched rows go to Ready and unwatched rows to Unmonitoring.
                target.setState(monitored ? TvwPmDefs::Ready : TvwPmDefs::Unmonitoring);
                if (first < 0)
                    first = row;
                last = row;
            }
            // Counted after the change, so a row just updated counts.
            if (target.monitored() == monitored)
                ++matching;
        }
    }
    // One signal spans first to last, including any unchanged rows between them.
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, 0), {Qt::CheckStateRole, Qt::DecorationRole});
    // Example: with five rows, three checked and two more added, matching reaches 5 and
    // allTargetsMonitored is sent. Removing one of five leaves a single unchecked row, so matching
    // is 1 and partialTargetsMonitored is sent. An empty model sends one of the all signals.
    if (matching < m_targets.size())
        emit partialTargetsMonitored();
    else if (monitored)
        emit allTargetsMonitored();
    else
        emit allTargetsUnmonitored();
}

void ProcessInfoModel::onManagerStateChanged(Manager::States state)
{
    emit managerStateChanged(state);
}

void ProcessInfoModel::onManagerThreadDestroyed()
{
    qCDebug(lcModel) << "onManagerThreadDestroyed()";
    // Last step of the shutdown chain that quitManager begins.
    emit allThreadFinished();
}

void ProcessInfoModel::sendMonitoringTargetsToManager()
{
    const QStringList ids = idsWhere(true);
    // addMonitoringTargets skips ids already watched, so resent ids keep their records.
    if (!ids.isEmpty())
        emit requestToAddMonitoringTargets(ids);
}
