#pragma once

#include <QObject>
#include <QString>

class Logger;

// The GUI thread's front of the log writer: it runs the Logger on a thread of its own and
// hands it requests and lines through queued signals.
class LoggerAsync : public QObject
{
    Q_OBJECT

public:
    explicit LoggerAsync(const QString& dataDir, QObject* parent = nullptr);

    // Creates the writer; false when its folder cannot be made.
    [[nodiscard]] bool initialize();
    [[nodiscard]] QString logDirPath() const;

signals:
    void started();
    void stopped();
    void finished();
    void requestToStart();
    void requestToStopp();
    void requestToQuit();
    void requestToAddMessage(const QString& message);

public slots:
    void addMessage(const QString& message);
    void start();
    void stop();
    void quit();

private slots:
    void onStarted();
    void onStopped();
    void onFinished();

private:
    const QString m_dataDir;
    Logger* m_logger = nullptr;
    bool m_firstStart = true;
};
