#pragma once

#include <QFlags>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace Tvwa {

// Keeps trying the saves of one configuration that failed, for example while another process
// holds the database locked, until each lands: the user's change is never dropped. Each try
// writes what memory holds then. A run of failures is logged once, and so is its end.
class TvwConfigSaveRetry : public QObject
{
public:
    enum class Save {
        All = 0x1,
        WindowInfo = 0x2,
        WindowName = 0x4,
        AutoStart = 0x8,
    };
    Q_DECLARE_FLAGS(Saves, Save)

    static constexpr int IntervalMs = 2000;

    // write performs one save and says whether it landed, with the store's message if not;
    // target names the row and the file for the log ("WID000000001 to <file>").
    using Write = std::function<bool(Save save, QString* message)>;
    using Target = std::function<QString()>;

    TvwConfigSaveRetry(Write write, Target target, QObject* parent);

    // Writes the save now; when it fails, it is tried again until it lands.
    bool save(Save save, QString* message);

    [[nodiscard]] bool isPending() const { return m_pending != Saves(); }

private:
    void retry();
    void landed(Save save);

    const Write m_write;
    const Target m_target;
    QTimer m_timer;
    Saves m_pending;
    int m_retries = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TvwConfigSaveRetry::Saves)

} // namespace Tvwa
