/*
 * Answers requests from the interface, mostly by passing them on to date-name, path-rule,
 * file-chooser, version and schedule-view helpers. Path validation runs on the global thread pool
 * and answers through one of two signals, passed as a member pointer, that carry the path, the
 * result and the target the caller named. A target destroyed while its check runs gets no answer.
 * Saving turns a failed save of a TvwConfig into a message.
 */
#include "TvwConfigManager.h"

#include "TvwConfig.h"
#include "TvwFileChoosers.h"
#include "TvwPathRules.h"
#include "TvwScheduleViewInfo.h"
#include "TvwVersionRange.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

namespace Tvwa {

TvwConfigManager::TvwConfigManager(QObject* parent)
    : TvwTransitionPreview(parent)
{}

TvwConfigManager::~TvwConfigManager() = default;

QStringList TvwConfigManager::datePartsOrder() const
{
    return m_dateNames.datePartsOrder();
}

QStringList TvwConfigManager::monthFullNames() const
{
    return m_dateNames.monthFullNames();
}

QStringList TvwConfigManager::monthShortNames() const
{
    return m_dateNames.monthShortNames();
}

QList<TvwNameWithValue*> TvwConfigManager::yearFullNames(const QDate& fromDate,
                                                         const QDate& toDate) const
{
    return m_dateNames.yearFullNames(fromDate, toDate);
}

QList<TvwNameWithValue*> TvwConfigManager::dayOfMonthFullNames(const QDate& date) const
{
    return m_dateNames.dayOfMonthFullNames(date);
}

void TvwConfigManager::removeAll(const QList<TvwNameWithValue*>& list) const
{
    m_dateNames.removeAll(list);
}

void TvwConfigManager::validateDirectoryPathAsync(const QString& path, QObject* target)
{
    // The folder rule is the configuration's, but needs no configuration to run.
    validateAsync(path, target, &TvwConfig::validateFolderPath,
                  &TvwConfigManager::directoryPathValidated);
}

// Without a target the answer carries a null target and is never dropped.
void TvwConfigManager::validateDirectoryPathAsync(const QString& path)
{
    validateDirectoryPathAsync(path, nullptr);
}

void TvwConfigManager::validateFilePathAsync(const QString& path, QObject* target)
{
    validateAsync(path, target, &TvwPathRules::isUsableFile, &TvwConfigManager::filePathValidated);
}

void TvwConfigManager::validateFilePathAsync(const QString& path)
{
    validateFilePathAsync(path, nullptr);
}

void TvwConfigManager::validateAsync(const QString& path, QObject* target, Check check,
                                     Answer answer)
{
    // A string without the form of a path is refused at once through the same signal, without
    // using the pool.
    if (!TvwPathRules::hasPathForm(path)) {
        emit(this->*answer)(path, false, target);
        return;
    }
    // The answer is delivered on this object's thread, where the target lives and dies, so the
    // guard is read where it cannot change underneath; the watcher dies with this object.
    const bool hasTarget = target != nullptr;
    // hasTarget tells a null target passed by the caller apart from one destroyed meanwhile; only
    // the latter drops the answer.
    const QPointer<QObject> guardedTarget(target);
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this,
            [this, watcher, path, hasTarget, guardedTarget, answer] {
                // deleteLater defers the deletion past this handler, so the result can still be
                // read below.
                watcher->deleteLater();
                if (hasTarget && !guardedTarget)
                    return;
                emit(this->*answer)(path, watcher->result(), guardedTarget.data());
            });
    // QtConcurrent::run copies path for the pool thread; finished then arrives queued on this
    // object's thread.
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), check, path));
}

bool TvwConfigManager::isDirectory(const QString& path) const
{
    return TvwPathRules::isDirectoryUrl(path);
}

bool TvwConfigManager::isFile(const QString& path) const
{
    return TvwPathRules::isFileUrl(path);
}

QString TvwConfigManager::getLocalPathFromUrl(const QString& url) const
{
    return TvwPathRules::localPathFromUrl(url);
}

QString TvwConfigManager::toNativeSeparators(const QString& path) const
{
    return QDir::toNativeSeparators(path);
}

QString TvwConfigManager::fromNativeSeparators(const QString& path) const
{
    return QDir::fromNativeSeparators(path);
}

int TvwConfigManager::fileExists(const QString& path) const
{
    return TvwPathRules::existence(path);
}

void TvwConfigManager::openFolderWithFileBrowser(const QString& path) const
{
    // absolutePath drops the last component: /data/show/a.mp4 opens /data/show, and /data/show
    // opens /data.
    const QFileInfo info(QDir::fromNativeSeparators(path));
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

void TvwConfigManager::changeCursorShape(Qt::CursorShape shape) const
{
    // Replaces the top override cursor instead of pushing another, so repeated calls leave one
    // entry on the override stack and a single restore removes it.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void TvwConfigManager::clearClipboard() const
{
    // Only the main clipboard mode is cleared; the selection and find-buffer modes keep their
    // contents.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
}

QString TvwConfigManager::versionTest(const QString& curVer, const QString& verMin,
                                      const QString& verMax) const
{
    return TvwVersionRange::contains(curVer, verMin, verMax) ? QStringLiteral("true")
                                                             : QStringLiteral("false");
}

QVariantMap TvwConfigManager::getScheduleInfo(const QDateTime& dateTime) const
{
    // A locale built from the default locale's name, so number options set on the default locale
    // do not carry over.
    const QLocale locale(QLocale().name());
    const TvwConfig* config = TvwConfig::global();
    // Without a global configuration the schedule path is empty and holidays are taken as part of
    // the schedule.
    return TvwScheduleViewInfo::at(dateTime, config ? config->effectiveSchedulePath() : QString(),
                                   config ? config->holidayInSchedule() : true, locale);
}

QString TvwConfigManager::saveConfig(QObject* config) const
{
    auto* configuration = qobject_cast<TvwConfig*>(config);
    // An empty string means there is nothing to report, and a null object or an object other than
    // a TvwConfig gives one too.
    if (!configuration)
        return QString();
    QString message;
    // On failure save may leave the message empty; the translated default below makes sure a
    // failed save always returns some text.
    if (configuration->save(&message))
        return QString();
    // The store has logged the failure and keeps trying.
    if (message.isEmpty())
        message = tr("The settings could not be saved.");
    return message;
}

void TvwConfigManager::openDirectoryChooser(QQuickItem* item, const QString& defaultPath)
{
    TvwFileChoosers::chooseDirectory(item, defaultPath);
}

void TvwConfigManager::openDirectoryChooser(QQuickItem* item)
{
    openDirectoryChooser(item, QString());
}

void TvwConfigManager::openScheduleFileChooser(QQuickItem* item, const QString& defaultPath)
{
    TvwFileChoosers::chooseScheduleFile(item, defaultPath);
}

void TvwConfigManager::openScheduleFileChooser(QQuickItem* item)
{
    openScheduleFileChooser(item, QString());
}

void TvwConfigManager::openFileChooser(QQuickItem* item, const QString& filter,
                                       const QString& defaultPath)
{
    TvwFileChoosers::chooseFile(item, filter, defaultPath);
}

void TvwConfigManager::openFileChooser(QQuickItem* item, const QString& filter)
{
    openFileChooser(item, filter, QString());
}

} // namespace Tvwa
