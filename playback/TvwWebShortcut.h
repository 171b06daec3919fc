#pragma once

#include <QByteArray>
#include <QString>

#include <string>

class TvwWebLoginScript;

namespace Tvwa {

// What a web-shortcut file of the content folder says about its page. Property lists
// (.webloc, .fileloc) give only the URL; every other web file is read as an INI file with the
// URL and the optional "Tvwc" settings.
struct TvwWebShortcut
{
    // A shortcut is a few lines; a larger file is not read.
    static constexpr qint64 MaxFileBytes = 256 * 1024;

    QString pageUrl = QStringLiteral("about:blank");
    // The page to load when the item starts, with loadOnStart.
    QString preservedUrl = QStringLiteral("about:blank");
    // The URL the item reports; empty for property lists.
    QString itemUrl;
    bool loadOnStart = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    double zoomFactor = 1.0;
    bool scrollBars = false;
    QString loginUser;
    QString loginPassword;
    QString proxyUser;
    QString proxyPassword;
    bool loadUrlOnNewWindowRequested = false;
    bool savingCookies = false;
    QString httpAcceptLanguage = QStringLiteral("ja-JP,en-US");
    // The file was read and gave a URL. Without one the page above is only a stand-in: a blank
    // page, or none for a property list.
    bool namesPage = false;

    // Reads the file; loginScript, when given, takes its script settings.
    [[nodiscard]] static TvwWebShortcut read(const QString& path,
                                             TvwWebLoginScript* loginScript = nullptr);

private:
    void readIni(const QString& path, const QByteArray& content, TvwWebLoginScript* loginScript);
};

// The URL of a property-list file in binary or XML form; empty when it has none.
[[nodiscard]] std::string readPlistUrl(const std::string& path);

} // namespace Tvwa
