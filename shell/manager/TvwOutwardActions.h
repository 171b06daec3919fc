#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QObject>

namespace Tvwa {

class TvwVersionInfo;

// What the window's QML asks of the world outside playback: the process monitor, the
// schedule editor, URLs and files, the clipboard, font measures and the About texts.
class TvwOutwardActions : public QObject
{
    Q_OBJECT

public:
    explicit TvwOutwardActions(const TvwVersionInfo* versionInfo, QObject* parent = nullptr);

    bool openProcMon();
    void openScheduler();
    // The schedule editor beside the player, else the first on PATH; empty when neither.
    [[nodiscard]] static QString schedulerProgram();
    static bool openUrl(const QString& url);
    static bool openPathWithShell(const QString& path);
    [[nodiscard]] static bool hasClipboardText();
    [[nodiscard]] static QFontMetricsF fontMetrics(const QFont& font);
    [[nodiscard]] QString shortLicense() const;

signals:
    void requestMessageBox(const QString& message, const QString& type);
    void openSchedulerFailed();
    void openSchedulerSucceeded();

private:
    const TvwVersionInfo* const m_versionInfo;
};

} // namespace Tvwa
