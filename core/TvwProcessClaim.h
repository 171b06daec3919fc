#pragma once

#include <QString>

namespace Tvwa {

// One process's claim on a per-user key, such as the window id's
// "com.morlande.Tessaview.%1.pid": a lock on a file named after the key in this user's
// private folder, which holds the owner's process id. The claim lasts until release(),
// destruction or the end of the process, however it ends.
class TvwProcessClaim
{
public:
    explicit TvwProcessClaim(const QString& key);
    ~TvwProcessClaim();

    TvwProcessClaim(const TvwProcessClaim&) = delete;
    TvwProcessClaim& operator=(const TvwProcessClaim&) = delete;

    // Takes the claim and stores this process's id; fails while another holder has it,
    // saying who, or saying why the file could not be used.
    [[nodiscard]] bool claim(QString* errorMessage = nullptr);
    [[nodiscard]] bool isClaimed() const;
    void release();

    // Process id stored under the key while a holder has it, else 0. Only looks: it never
    // disturbs a claim being taken.
    [[nodiscard]] static qint64 runningOwner(const QString& key);

private:
    const QString m_key;
    int m_fd = -1;
};

} // namespace Tvwa
