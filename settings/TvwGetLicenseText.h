#pragma once

#include <QObject>
#include <QString>

namespace Tvwa {

// Reads the licence notices of one folder on the thread it lives in and hands them over in
// chunks: the program's own licence first, the notices of the libraries after a pause.
class TvwGetLicenseText : public QObject
{
    Q_OBJECT

public:
    // The program's own licence, the first file read, and the notices that follow it.
    static const QStringList fileNames;

    explicit TvwGetLicenseText(const QString& folder, QObject* parent = nullptr);

    // "LICENSE" beside the executable.
    [[nodiscard]] static QString defaultFolder();
    // "License.txt" in "ja" gives "License_ja.txt"; a name without "." has no variants.
    [[nodiscard]] static QString languageVariant(const QString& name, const QString& language);

public slots:
    // Blocks the calling thread while it reads and pauses; an interruption requested on that
    // thread cuts the pause short.
    void start();

signals:
    void licenseTextGotten(const QString& text);
    void finished();

private:
    [[nodiscard]] QString chosenFile(const QString& name, const QString& language) const;

    QString m_folder;
};

} // namespace Tvwa
