#pragma once

#include "TvwLocaleDateNames.h"
#include "TvwNameWithValue.h"
#include "TvwTransitionPreview.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QQuickItem;

namespace Tvwa {

// The settings panel's native side ("configManager"): path checks away from the GUI thread,
// the file dialogs, URL helpers, schedule look-ups and saving with the store's message. It reads
// the process-wide configuration when called, so it may exist before any configuration does.
// It is also the host the transition preview's view reports to, and gives the date selector its
// names in the default locale.
class TvwConfigManager : public TvwTransitionPreview
{
    Q_OBJECT

public:
    explicit TvwConfigManager(QObject* parent = nullptr);
    ~TvwConfigManager() override;

    // An empty or malformed path is answered before the call returns, anything else from the
    // thread pool. An answer whose target was deleted meanwhile is dropped.
    Q_INVOKABLE void validateDirectoryPathAsync(const QString& path, QObject* target);
    Q_INVOKABLE void validateDirectoryPathAsync(const QString& path);
    Q_INVOKABLE void validateFilePathAsync(const QString& path, QObject* target);
    Q_INVOKABLE void validateFilePathAsync(const QString& path);

    Q_INVOKABLE [[nodiscard]] bool isDirectory(const QString& path) const;
    Q_INVOKABLE [[nodiscard]] bool isFile(const QString& path) const;
    Q_INVOKABLE [[nodiscard]] QString getLocalPathFromUrl(const QString& url) const;
    Q_INVOKABLE [[nodiscard]] QString toNativeSeparators(const QString& path) const;
    Q_INVOKABLE [[nodiscard]] QString fromNativeSeparators(const QString& path) const;
    Q_INVOKABLE [[nodiscard]] int fileExists(const QString& path) const;
    Q_INVOKABLE void openFolderWithFileBrowser(const QString& path) const;
    Q_INVOKABLE void changeCursorShape(Qt::CursorShape shape) const;
    Q_INVOKABLE void clearClipboard() const;
    Q_INVOKABLE [[nodiscard]] QString versionTest(const QString& curVer, const QString& verMin,
                                                  const QString& verMax) const;

    Q_INVOKABLE [[nodiscard]] QStringList datePartsOrder() const;
    Q_INVOKABLE [[nodiscard]] QStringList monthFullNames() const;
    Q_INVOKABLE [[nodiscard]] QStringList monthShortNames() const;
    Q_INVOKABLE [[nodiscard]] QList<Tvwa::TvwNameWithValue*>
    yearFullNames(const QDate& fromDate, const QDate& toDate) const;
    Q_INVOKABLE [[nodiscard]] QList<Tvwa::TvwNameWithValue*>
    dayOfMonthFullNames(const QDate& date) const;
    Q_INVOKABLE void removeAll(const QList<Tvwa::TvwNameWithValue*>& list) const;

    Q_INVOKABLE [[nodiscard]] QVariantMap getScheduleInfo(const QDateTime& dateTime) const;

    // Saves the given configuration; empty on success, else the store's message.
    Q_INVOKABLE [[nodiscard]] QString saveConfig(QObject* config) const;

public slots:
    void openDirectoryChooser(QQuickItem* item, const QString& defaultPath);
    void openDirectoryChooser(QQuickItem* item);
    void openScheduleFileChooser(QQuickItem* item, const QString& defaultPath);
    void openScheduleFileChooser(QQuickItem* item);
    void openFileChooser(QQuickItem* item, const QString& filter, const QString& defaultPath);
    void openFileChooser(QQuickItem* item, const QString& filter);

signals:
    void directoryPathValidated(const QString& path, bool isValid, QObject* target);
    void filePathValidated(const QString& path, bool isValid, QObject* target);

private:
    using Check = bool (*)(const QString&);
    using Answer = void (TvwConfigManager::*)(const QString&, bool, QObject*);

    void validateAsync(const QString& path, QObject* target, Check check, Answer answer);

    TvwLocaleDateNames m_dateNames;
};

} // namespace Tvwa
