/*
 * Lists the enabled sub-window rows of the settings database in the item model and hands them to a
 * window monitor running on its own thread. QML requests for rect, state, pinning, start and stop
 * go to the monitor as signals, and the monitor's reports come back as queued calls that update
 * the model. Rows are written through TvwSubWindowStore on the config's database. A new row is
 * written directly, and its item appears only once the monitor's database check reports it to
 * onItemAppended. Shutdown goes through quit, and finished follows once the monitor thread object
 * has been destroyed.
 */
#include "TvwWindowManager.h"

#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwConfigRecord.h"
#include "TvwConfigTable.h"
#include "TvwConnectionScope.h"
#include "TvwDeleteAfterStop.h"
#include "TvwIpcAddress.h"
#include "TvwIpcClient.h"
#include "TvwIpcCommand.h"
#include "TvwIpcWords.h"
#include "TvwLog.h"
#include "TvwScreenItemModel.h"
#include "TvwStartWindowProcesses.h"
#include "TvwSubWindowStore.h"
#include "TvwWindowIds.h"
#include "TvwWindowMonitor.h"
#include "TvwWindowNameMessages.h"
#include "TvwWindowsSection.h"

#include <QThread>

namespace Tvwa {

namespace {

// Waits for a thread this manager started; false when it did not end in time.
bool endThread(QThread* thread, QObject* receiver)
{
    // Drops every connection from the thread to the receiver first, so that its finished or
    // destroyed signals no longer reach the receiver while it is being destroyed.
    thread->disconnect(receiver);
    thread->quit();
    // On timeout the thread object is left running and undeleted, and false is returned.
    if (!thread->wait(TvwWindowManager::ShutdownTimeoutMs)) {
        TvwLog::warning(QStringLiteral("Sub windows: a worker thread did not end within %1 ms")
                            .arg(TvwWindowManager::ShutdownTimeoutMs));
        return false;
    }
    delete thread;
    return true;
}

} // namespace

TvwWindowManager::TvwWindowManager(QQmlEngine* engine, TvwConfig* config, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_config(config)
    , m_model(new TvwSubWindowItemModel(this))
    , m_screenModel(new TvwScreenItemModel(this))
    , m_deletions(new TvwDeleteAfterStop(this))
{
    // The item and list registrations let these types travel through the queued connections to and
    // from the monitor's thread. The pointer registrations let QML and the meta-object system
    // handle these types.
    qRegisterMetaType<TvwSubWindowItem*>("TvwSubWindowItem*");
    qRegisterMetaType<TvwSubWindowItemModel*>("TvwSubWindowItemModel*");
    qRegisterMetaType<TvwScreenItemModel*>("TvwScreenItemModel*");
    qRegisterMetaType<TvwSubWindowItem>();
    qRegisterMetaType<QList<TvwSubWindowItem>>();

    // The manager and both models created above are published to QML under these names.
    // setSubWindowItemModel later changes m_model but not this context property.
    TvwCommon::setContextProperty(m_engine, this, QStringLiteral("windowManager"));
    TvwCommon::setContextProperty(m_engine, m_model, QStringLiteral("subWindowItemModel"));
    TvwCommon::setContextProperty(m_engine, m_screenModel, QStringLiteral("screenItemModel"));

    // Queued, so that rows reach the model only after the load that read them has returned.
    connect(this, &TvwWindowManager::subWindowConfigUpdated, this,
            &TvwWindowManager::onSubWindowConfigUpdated, Qt::QueuedConnection);
    // Signal-to-signal: a stop requested by the deletion tracker goes out as
    // requestToStopWindowProcess. It reaches the monitor through the connection made in
    // connectMonitor.
    connect(m_deletions, &TvwDeleteAfterStop::stopRequested, this,
            &TvwWindowManager::requestToStopWindowProcess);
    // The tracker reports a row as ready once polling has seen its process stop, and only then are
    // the row and item deleted.
    connect(m_deletions, &TvwDeleteAfterStop::readyToDelete, this,
            [this](const QString& wid) { deleteSubWindowItem(wid); });
}

TvwWindowManager::~TvwWindowManager()
{
    // m_monitor is touched only while reachable, since after quit the monitor may already be gone
    // on its own thread.
    if (monitorReachable())
        m_monitor->setEnabled(false);
    // The monitor is deleted on its thread when the thread finishes.
    if (m_monitorThread)
        endThread(m_monitorThread, this);
    if (m_autoStartThread)
        endThread(m_autoStartThread, this);
}

// m_config is a QPointer, so a deleted config reads as null, and every method that checks it
// returns early.
void TvwWindowManager::setConfig(TvwConfig* config)
{
    m_config = config;
}

void TvwWindowManager::setPlayerProgram(const QString& program)
{
    m_launcher = TvwSubWindowLauncher(program);
}

// Only the pointer is swapped: the old model is neither deleted nor reparented here.
void TvwWindowManager::setSubWindowItemModel(TvwSubWindowItemModel* model)
{
    if (m_model == model)
        return;
    m_model = model;
    emit subWindowItemModelChanged();
}

// loadingChanged is emitted only on an actual change, so the repeated setLoading(false) calls from
// the queued slots are silent.
void TvwWindowManager::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void TvwWindowManager::loadSubWindowConfigs()
{
    if (!m_config || !m_model)
        return;
    // The scope keeps the connection open across the read and closes it only if it opened it.
    QSqlDatabase db = m_config->database();
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return;
    setLoading(true);
    TvwSubWindowItems items;
    // A failed read yields an empty list, and the monitor is still started or refreshed with no
    // items.
    const QList<TvwSubWindowItem> rows =
        TvwSubWindowStore::enabledSubWindows(db).value_or(QList<TvwSubWindowItem>());
    for (const TvwSubWindowItem& row : rows) {
        // A listed row keeps its item, so the monitor is given what the list shows: its next
        // database check then reports where the stored row differs.
        const TvwSubWindowItem* listed = m_model->itemById(row.id());
        // Example: with stored rows A and B where A is already listed, the monitor gets the listed
        // A and the stored B.
        items.insert(row.id(), listed ? *listed : row);
        // Queued, so each row is inserted into the model later by onSubWindowConfigUpdated, as a
        // copy of the stored row.
        emit subWindowConfigUpdated(row);
    }
    setLoading(false);
    startMonitor(items);
}

void TvwWindowManager::startMonitor(const TvwSubWindowItems& items)
{
    if (!m_config)
        return;
    // An existing monitor is reused. One that is ending is left alone and not replaced, so a
    // second monitor never runs beside it.
    if (m_monitor) {
        if (!m_monitorEnding) {
            m_monitor->setItems(items);
            m_monitor->setPaused(false);
        }
        return;
    }
    // Created without a parent, because an object with a parent cannot be moved to another thread.
    m_monitor = new TvwWindowMonitor(m_launcher);
    m_monitorEnding = false;
    m_monitor->setConfig(m_config);
    m_monitor->setItems(items);
    // Enabled from here on, so that a database check asked for before the thread has started
    // its loop is not dropped.
    m_monitor->setEnabled(true);
    m_monitorThread = new QThread;
    // Connections are made before the thread starts, so its started signal cannot be missed by
    // startMainLoop.
    connectMonitor();
    m_monitor->moveToThread(m_monitorThread);
    m_monitorThread->start();
}

void TvwWindowManager::connectMonitor()
{
    // Copied into locals so that the destroyed lambda below keeps this thread, whatever
    // m_monitorThread holds later.
    TvwWindowMonitor* monitor = m_monitor;
    QThread* thread = m_monitorThread;
    const auto queued = Qt::QueuedConnection;
    using M = TvwWindowMonitor;
    using W = TvwWindowManager;

    connect(monitor, &M::windowProcessRunningChanged, this, &W::onWindowProcessRunningChanged,
            queued);
    connect(monitor, &M::windowProcessConnectionFailed, this, &W::onWindowProcessConnectionFailed,
            queued);
    connect(monitor, &M::windowProcessConnectionSucceed, this, &W::onWindowProcessConnectionSucceed,
            queued);
    // The failure message is dropped, and only the id is passed on.
    connect(
        monitor, &M::failedToStartWindowProcess, this,
        [this](const QString& wid, const QString&) { onFailedToStartWindowProcess(wid); }, queued);
    connect(monitor, &M::failedToStopWindowProcess, this, &W::onFailedToStopWindowProcess, queued);
    connect(monitor, &M::stopWindowProcessAccepted, this, &W::onStopWindowProcessAccepted, queued);
    connect(monitor, &M::nameUpdated, this, &W::onWindowNameUpdated, queued);
    connect(monitor, &M::rectUpdated, this, &W::onWindowRectUpdated, queued);
    connect(monitor, &M::autoStartUpdated, this, &W::onAutoStartUpdated, queued);
    connect(monitor, &M::stateUpdated, this, &W::onWindowStateUpdated, queued);
    connect(monitor, &M::windowPinningUpdated, this, &W::onWindowPinningUpdated, queued);
    connect(monitor, &M::itemAdded, this, &W::onItemAppended, queued);
    connect(monitor, &M::itemRemoved, this, &W::onItemRemoved, queued);
    connect(this, &W::sendCommandSetRect, monitor, &M::sendCommandSetRect, queued);
    // Each failure to send a command falls back to storing the item's value in the database,
    // through the saveSubWindow methods.
    connect(monitor, &M::failedToSendCommandSetRect, this, &W::onFaildToSendCommandSetRect, queued);
    connect(this, &W::sendCommandSetWindowState, monitor, &M::sendCommandSetWindowState, queued);
    connect(monitor, &M::failedToSendCommandSetWindowState, this,
            &W::onFaildToSendCommandSetWindowState, queued);
    connect(this, &W::sendCommandSetWindowPinning, monitor, &M::sendCommandSetWindowPinning,
            queued);
    connect(monitor, &M::failedToSendCommandSetWindowPinning, this,
            &W::onFaildToSendCommandSetWindowPinning, queued);
    connect(this, &W::sendCommandMoveToScreen, monitor, &M::sendCommnadMoveToScreen, queued);
    // A database check by the monitor reports new rows through itemAdded and removed ones through
    // itemRemoved.
    connect(this, &W::monitorDatabase, monitor, &M::monitorDatabase, queued);
    // These two use the automatic connection type, which queues them once the monitor lives on its
    // thread.
    connect(this, &W::requestToStartWindowProcess, monitor, &M::startWindowProcess);
    connect(this, &W::requestToStopWindowProcess, monitor, &M::stopWindowProcess);
    // Queued, so the main loop starts from the new thread's event loop.
    connect(thread, &QThread::started, monitor, &M::startMainLoop, queued);
    connect(monitor, &M::finished, monitor, &QObject::deleteLater);
    // A thread that ends before the loop does, as in the destructor, still deletes it.
    connect(thread, &QThread::finished, monitor, &QObject::deleteLater);
    // The thread deletes itself once it finishes, which clears the m_monitorThread QPointer.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The thread's destruction, not the monitor's, is what the manager reports as finished.
    connect(thread, &QObject::destroyed, this, &W::onWindowMonitorThreadFinished);
    // Queued to this thread, since the monitor is destroyed on its own thread. Quitting the thread
    // then leads, through the connections above, to its deletion and to finished.
    connect(monitor, &QObject::destroyed, this, [this, thread] {
        m_monitor = nullptr;
        thread->quit();
    });
}

void TvwWindowManager::pauseSubWindowMonitor()
{
    if (monitorReachable())
        m_monitor->setPaused(true);
}

void TvwWindowManager::quit()
{
    // Without a monitor thread there is nothing to wait for, so finished is emitted at once.
    if (!m_monitorThread) {
        emit finished();
        return;
    }
    if (monitorReachable()) {
        // Set before asking the monitor to end, so nothing here uses m_monitor afterwards. A
        // monitor already ending gets no second request, and finished still follows from the
        // thread's destruction.
        m_monitorEnding = true;
        m_monitor->quit();
    }
}

void TvwWindowManager::onWindowMonitorThreadFinished()
{
    emit finished();
}

void TvwWindowManager::startSubWindowProcesses()
{
    // Auto start runs only from a config that is not of the sub type.
    if (!m_config || m_config->isSubType())
        return;
    auto* worker = new TvwStartWindowProcesses(m_launcher);
    auto* thread = new QThread;
    connect(thread, &QThread::started, worker, &TvwStartWindowProcesses::start);
    // Once the worker finishes it quits its thread. Both the worker and the thread then delete
    // themselves, which clears m_autoStartThread.
    connect(worker, &TvwStartWindowProcesses::finished, thread, &QThread::quit);
    connect(worker, &TvwStartWindowProcesses::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    worker->moveToThread(thread);
    // A second call overwrites this pointer with the newer thread. The destructor then waits only
    // for that one.
    m_autoStartThread = thread;
    thread->start();
}

// Returns null on every path. The caller learns of the new item through subWindowItemAppended once
// the monitor has reported the row.
TvwSubWindowItem* TvwWindowManager::addNewSubWindowItem(bool initialEdit)
{
    if (!m_config)
        return nullptr;
    const QString id = TvwWindowIds::allocateWindowId(true);
    // An empty id ends the call before the database is touched.
    if (id.isEmpty())
        return nullptr;
    QSqlDatabase db = m_config->database();
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return nullptr;
    // UpdateTime is passed explicitly, so saveColumns stores this value rather than its own
    // current time.
    const QVariantMap values = {
        {AppConfigColumn::ConfigType, 1},
        {AppConfigColumn::Enabled, 1},
        {AppConfigColumn::Name, TvwWindowIds::uniqueWindowName(db, tr("New Sub Window"))},
        {AppConfigColumn::ReferMainSettings, 1},
        {AppConfigColumn::UpdateTime, TvwConfigRecord::currentTimeText()},
        {AppConfigColumn::Windows, TvwWindowsSection::write(*m_config)},
    };
    if (TvwSubWindowStore::saveColumns(db, id, values)) {
        // Only one pending id is kept. Example: two calls before either row arrives leave only the
        // second id to be marked for initial edit.
        m_pendingNewId = id;
        m_pendingInitialEdit = initialEdit;
        // The new row is not put into the model here. The monitor's check reads it and reports it
        // to onItemAppended.
        emit monitorDatabase();
    }
    // The item arrives later, through the monitor's database check.
    return nullptr;
}

TvwConfig* TvwWindowManager::createConfigAsSubWindow()
{
    if (!m_config)
        return nullptr;
    const QString id = TvwWindowIds::allocateWindowId(true);
    if (id.isEmpty())
        return nullptr;
    // Nothing is written to the database. The allocated id and a unique name are only set on this
    // unparented copy of the current config.
    auto* config = new TvwConfig;
    config->copyFrom(*m_config, false, false, false);
    config->setConfigDirPath(m_config->configDirPath());
    config->setId(id);
    config->setName(TvwWindowIds::uniqueWindowName(m_config->database(), tr("New Sub Window")));
    config->setReferMainSettings(true);
    return config;
}

bool TvwWindowManager::deleteSubWindowItem(const QString& id)
{
    // An empty id, a missing model or an unlisted id all yield false.
    if (id.isEmpty() || !m_model)
        return false;
    return deleteSubWindowItem(m_model->itemById(id));
}

bool TvwWindowManager::deleteSubWindowItem(TvwSubWindowItem* item)
{
    if (!item || !m_model || !m_config)
        return false;
    // The model changes only after the row has been deleted, so a failed delete leaves the item
    // listed.
    if (!TvwSubWindowStore::deleteRow(m_config->database(), item->id()))
        return false;
    m_model->removeItem(item);
    emit subWindowItemModelChanged();
    return true;
}

void TvwWindowManager::deleteSubWindowItemAfterStopping(const QString& id)
{
    TvwSubWindowItem* item = m_model && !id.isEmpty() ? m_model->itemById(id) : nullptr;
    if (!item)
        return;
    // Without a monitor nothing polls, and nothing could stop the process either.
    if (!monitorReachable()) {
        // A running item is left listed and its row kept, since nothing could stop the process or
        // report that it has stopped.
        if (!item->running())
            deleteSubWindowItem(item);
        return;
    }
    // The tracker asks for the stop and later emits readyToDelete, which deletes the item by id.
    m_deletions->request(item->id());
}

void TvwWindowManager::applySubWindowRect(const QString& id)
{
    // The value sent is the one held in the model, not the stored one. A failed send stores it
    // through onFaildToSendCommandSetRect.
    if (const TvwSubWindowItem* item = m_model ? m_model->itemById(id) : nullptr)
        emit sendCommandSetRect(item->windowRect(), id);
}

void TvwWindowManager::applySubWindowState(const QString& id)
{
    if (const TvwSubWindowItem* item = m_model ? m_model->itemById(id) : nullptr)
        emit sendCommandSetWindowState(item->windowState(), id);
}

void TvwWindowManager::applySubWindowPinning(const QString& id)
{
    if (const TvwSubWindowItem* item = m_model ? m_model->itemById(id) : nullptr)
        emit sendCommandSetWindowPinning(item->windowPinning(), id);
}

void TvwWindowManager::moveToScreen(const QPoint& pos, const QString& wid)
{
    emit sendCommandMoveToScreen(pos, wid);
}

void TvwWindowManager::startWindowProcess(const QString& wid)
{
    emit requestToStartWindowProcess(wid);
}

void TvwWindowManager::stopWindowProcess(const QString& wid)
{
    emit requestToStopWindowProcess(wid);
}

void TvwWindowManager::forceEmitPropertyChanged(const QString& wid, const QString& propertyName)
{
    if (m_model)
        m_model->emitRoleChanged(wid, propertyName);
}

void TvwWindowManager::forceEmitPropertyChanged(int index, const QString& propertyName)
{
    // Resolves the index to an id, and does nothing when no item is at the index.
    if (const TvwSubWindowItem* item = m_model ? m_model->itemAt(index) : nullptr)
        forceEmitPropertyChanged(item->id(), propertyName);
}

bool TvwWindowManager::saveSubWindowName(const QString& id)
{
    const TvwSubWindowItem* item = m_model ? m_model->itemById(id) : nullptr;
    // False when the id is not listed or the write fails. The name is written without the
    // uniqueness check done by validateWindowName.
    return item && saveColumns(id, {{AppConfigColumn::Name, item->name()}});
}

bool TvwWindowManager::saveSubWindowAutoStart(const QString& id)
{
    const TvwSubWindowItem* item = m_model ? m_model->itemById(id) : nullptr;
    return item && saveColumns(id, {{AppConfigColumn::AutoStart, item->autoStart()}});
}

bool TvwWindowManager::saveSubWindowRect(const QString& id)
{
    const TvwSubWindowItem* item = m_model ? m_model->itemById(id) : nullptr;
    // Rect, state and pinning go into the row's Windows section as single keys, leaving its other
    // keys and UpdateTime as they are.
    return item && saveWindowsValue(id, TvwWindowsSection::Rect, item->windowRect());
}

bool TvwWindowManager::saveSubWindowState(const QString& id)
{
    const TvwSubWindowItem* item = m_model ? m_model->itemById(id) : nullptr;
    return item && saveWindowsValue(id, TvwWindowsSection::State, item->windowState());
}

bool TvwWindowManager::saveSubWindowPinning(const QString& id)
{
    const TvwSubWindowItem* item = m_model ? m_model->itemById(id) : nullptr;
    return item && saveWindowsValue(id, TvwWindowsSection::WindowPinning, item->windowPinning());
}

bool TvwWindowManager::saveWindowsValue(const QString& id, const QString& key,
                                        const QVariant& value)
{
    return m_config && TvwSubWindowStore::saveWindowsValue(m_config->database(), id, key, value);
}

bool TvwWindowManager::saveSubWindowConfig(int index)
{
    const TvwSubWindowItem* item = m_model ? m_model->itemAt(index) : nullptr;
    if (!item || !m_config)
        return false;
    QSqlDatabase db = m_config->database();
    // The scope keeps one connection open across the read and the write that follow.
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return false;
    // When the section cannot be read, writing starts from an empty map. Example: a failed read
    // makes the stored Windows section hold only Rect.
    QVariantMap windows = TvwSubWindowStore::windowsOf(db, item->id()).value_or(QVariantMap());
    windows.insert(TvwWindowsSection::Rect, item->windowRect());
    return TvwSubWindowStore::saveColumns(
        db, item->id(),
        {{AppConfigColumn::AutoStart, item->autoStart()},
         {AppConfigColumn::Name, item->name()},
         {AppConfigColumn::Windows, TvwWindowsSection::toJson(windows)}});
}

bool TvwWindowManager::saveColumns(const QString& id, const QVariantMap& values)
{
    return m_config && TvwSubWindowStore::saveColumns(m_config->database(), id, values);
}

int TvwWindowManager::validateWindowName(const QString& name, const QString& id, bool toSave)
{
    // An empty name is refused at once for a sub window. For the main window's id it still goes to
    // checkName.
    if (name.isEmpty() && id != TvwWindowIds::mainWindowId())
        return TvwSubWindowStore::NameEmpty;
    if (!m_config || !m_model)
        return TvwSubWindowStore::NameCheckFailed;
    return TvwSubWindowStore::checkName(m_config->database(), name, id, toSave);
}

int TvwWindowManager::validateWindowName(const QString& name, qsizetype index)
{
    const TvwSubWindowItem* item = m_model ? m_model->itemAt(index) : nullptr;
    // With no item at the index, or no config, the name is accepted without any check. This
    // overload never stores the name.
    if (!item || !m_config)
        return TvwSubWindowStore::NameAccepted;
    return TvwSubWindowStore::checkName(m_config->database(), name, item->id(), false);
}

QString TvwWindowManager::getMessage(int code) const
{
    // Only the check-failed code has its text here; every other code gets its message from
    // windowNameMessage.
    if (code == TvwSubWindowStore::NameCheckFailed)
        return tr("The name could not be checked: the settings cannot be read or written.");
    return windowNameMessage(code);
}

void TvwWindowManager::updateSubWindowRunning(const QString& wid)
{
    // A one-shot client parented to the manager. Each path below deletes it later, and an error
    // deletes it without changing the running state.
    auto* client = new TvwIpcClient(QString(), this);
    client->setTimeout(TvwWindowMonitor::PollTimeoutMs);
    connect(client, &TvwIpcClient::recieved, this, [this, client, wid](const QString& text) {
        client->deleteLater();
        // The process counts as running only when the reply's argument equals IpcTrue.
        onWindowProcessRunningChanged(wid, TvwIpcCommand::parseMessage(text).argument == IpcTrue);
    });
    connect(client, &TvwIpcClient::errorOccured, client, &QObject::deleteLater);
    // The request names the sender by the config's id, or by the main window's id when there is no
    // config or its id is empty.
    const QString ownId =
        m_config && !m_config->id().isEmpty() ? m_config->id() : TvwWindowIds::mainWindowId();
    if (!client->send(TvwIpcCommand::makeMessage({ownId, IpcGetRunning, IpcTrue}),
                      TvwIpcAddress::serverName(wid))) {
        // A send that cannot start marks the window as not running at once, which also reaches the
        // deletion tracker.
        onWindowProcessRunningChanged(wid, false);
        client->deleteLater();
    }
}

void TvwWindowManager::onMonitorDatabase()
{
    emit monitorDatabase();
}

void TvwWindowManager::onSubWindowConfigUpdated(const TvwSubWindowItem& item)
{
    if (m_model)
        m_model->insertItem(new TvwSubWindowItem(item), true);
    setLoading(false);
}

void TvwWindowManager::onItemAppended(const QList<TvwSubWindowItem>& items)
{
    bool newItemArrived = false;
    for (const TvwSubWindowItem& item : items) {
        auto* copy = new TvwSubWindowItem(item);
        // The row matching the pending id from addNewSubWindowItem is flagged for initial edit
        // when asked, and the pending state is cleared.
        if (copy->id() == m_pendingNewId) {
            if (m_pendingInitialEdit)
                copy->setInitialEdit(true);
            m_pendingNewId.clear();
            m_pendingInitialEdit = false;
            newItemArrived = true;
        }
        if (m_model)
            m_model->insertItem(copy, true);
        else
            delete copy;
        setLoading(false);
    }
    if (newItemArrived && m_model) {
        emit subWindowItemModelChanged();
        // The index sent is that of the model's last row after the insertions.
        emit subWindowItemAppended(m_model->itemCount() - 1);
    }
}

void TvwWindowManager::onItemRemoved(const QStringList&)
{
    // Rows this manager deletes have left the list already; the others stay listed.
}

void TvwWindowManager::onWindowProcessRunningChanged(const QString& wid, bool isRunning)
{
    if (m_model)
        m_model->setDataById(wid, isRunning, TvwSubWindowItemModel::RunningRole);
    // A poll that sees the process stopped lets the deletion tracker finish a pending deletion.
    m_deletions->onPolled(wid, isRunning);
}

void TvwWindowManager::onWindowProcessConnectionSucceed(const QString& wid)
{
    emit windowProcessConnectionSucceed(wid);
}

void TvwWindowManager::onWindowProcessConnectionFailed(const QString& wid)
{
    emit windowProcessConnectionFailed(wid);
}

void TvwWindowManager::onFailedToStartWindowProcess(const QString& wid)
{
    emit failedToStartWindowProcess(wid);
}

void TvwWindowManager::onFailedToStopWindowProcess(const QString& wid, const QString&)
{
    emit failedToStopWindowProcess(wid);
}

void TvwWindowManager::onStopWindowProcessAccepted(const QString& wid)
{
    emit stopWindowProcessAccepted(wid);
}

void TvwWindowManager::onWindowNameUpdated(const QString& wid, const QString& name)
{
    if (m_model)
        m_model->setDataById(wid, name, TvwSubWindowItemModel::WindowNameRole);
}

void TvwWindowManager::onWindowRectUpdated(const QString& wid, const QRect& rect)
{
    if (m_model)
        m_model->setDataById(wid, rect, TvwSubWindowItemModel::WindowRectRole);
}

void TvwWindowManager::onWindowStateUpdated(const QString& wid, int state)
{
    if (m_model)
        m_model->setDataById(wid, state, TvwSubWindowItemModel::WindowStateRole);
}

void TvwWindowManager::onAutoStartUpdated(const QString& wid, bool autoStart)
{
    if (m_model)
        m_model->setDataById(wid, autoStart, TvwSubWindowItemModel::AutoStartRole);
}

void TvwWindowManager::onWindowPinningUpdated(const QString& wid, bool pinning)
{
    if (m_model)
        m_model->setDataById(wid, pinning, TvwSubWindowItemModel::WindowPinningRole);
}

void TvwWindowManager::onFaildToSendCommandSetRect(const QRect&, const QString& id, const QString&)
{
    // The rect that could not be sent is stored in the database from the model, so the process can
    // pick it up from its row.
    saveSubWindowRect(id);
}

void TvwWindowManager::onFaildToSendCommandSetWindowState(int, const QString& id, const QString&)
{
    saveSubWindowState(id);
}

void TvwWindowManager::onFaildToSendCommandSetWindowPinning(bool, const QString& id, const QString&)
{
    saveSubWindowPinning(id);
}

} // namespace Tvwa
