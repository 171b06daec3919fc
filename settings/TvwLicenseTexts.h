#pragma once

#include <QObject>
#include <QString>

namespace Tvwa {

// Starts a licence reader on a thread of its own for every request and passes on, on the
// GUI thread, the chunks of the latest request only: a reopened viewer never receives the
// rest of an earlier reading.
class TvwLicenseTexts : public QObject
{
    Q_OBJECT

public:
    explicit TvwLicenseTexts(QObject* parent = nullptr);
    // Reads from another folder than "LICENSE" beside the executable.
    TvwLicenseTexts(const QString& folder, QObject* parent);
    // Cuts the readers' pauses short and waits for their threads.
    ~TvwLicenseTexts() override;

    Q_INVOKABLE void getLicenseText();

signals:
    void licenseTextGotten(const QString& text);
    void gettingLicenseTextFinished();

private:
    QString m_folder;
    int m_currentReading = 0;
};

} // namespace Tvwa
