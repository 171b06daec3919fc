#pragma once

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QRect>
#include <QString>

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickItem;

namespace Tvwa {

// Static helpers shared across the player. A QObject only to carry ErrorCode's
// meta-object; never instantiated.
class TvwCommon : public QObject
{
    Q_OBJECT

public:
    // Travels with every errorOccured message; the values are log levels.
    enum ErrorCode {
        Warning = 4,
        Critical = 5,
    };
    Q_ENUM(ErrorCode)

    explicit TvwCommon(QObject* parent = nullptr);

    // Type to upper-case suffix; values(type) lists the suffixes in table order.
    static const QMultiMap<int, QString>& suffixesByType();
    static const QHash<QString, int>& typesBySuffix();

    // The file need not exist; 0 when the suffix is not a playable type.
    [[nodiscard]] static int mediaTypeOfPath(const QString& path);

    // Display time in ms from an "@t<n>[unit]" token in the base name, or one of the codes
    // 0, -1 and -2 (-1 also when there is no token).
    [[nodiscard]] static int durationFromFileName(const QString& path);
    [[nodiscard]] static int durationFromFileName(const QFileInfo& fileInfo);

    // The playable entries of a folder in playing order: numeric-aware by name, and names
    // that collate alike by their bytes. Entries whose names are not valid UTF-8 cannot be
    // played; the log says once per listing how many were left out.
    [[nodiscard]] static QList<QFileInfo>
    mediaEntryInfoList(const QString& folderPath, QDir::Filters filters, bool withFolders);

    // 0 for a missing, unreadable or non-PDF file; answered from TvPdfCache while the
    // file's size and modification time are unchanged.
    [[nodiscard]] static int pdfPageCount(const QString& path);

    // Blocks on file reading: call it off the GUI thread.
    [[nodiscard]] static QMap<QString, QString> videoColourDescription(const QString& path);

    [[nodiscard]] static QString localPathFromUrl(const QString& pathOrUrl);

    [[nodiscard]] static QQuickItem* findQuickItem(QQmlApplicationEngine* engine,
                                                   const QString& objectName);
    [[nodiscard]] static QString qmlObjectName(QObject* object);
    [[nodiscard]] static QString screenObjectName(int screenNumber);
    [[nodiscard]] static QRect primaryScreenGeometry();
    static bool setContextProperty(QQmlEngine* engine, QObject* object, const QString& name);
};

} // namespace Tvwa
