/*
 * Reads a web-shortcut file into a TvwWebShortcut. Files ending in .webloc or .fileloc are
 * property lists, read first as binary and then as XML for their URL key. Any other file is read
 * as INI: the URL comes from its InternetShortcut or Desktop Entry group, else from a bare URL=
 * line, together with view geometry, zoom, cookie and language settings and the login script.
 * Every read goes through a size-limited small-file reader whose failures are logged.
 */
#include "TvwWebShortcut.h"

#include "TvwLog.h"
#include "TvwRawIni.h"
#include "TvwSmallFile.h"
#include "TvwWebLoginScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <tinyxml2.h>

#include <optional>

namespace Tvwa {

namespace {

// ZoomFactor from a file is clamped to this range: 7 becomes 5.0, and 0 becomes 0.1.
constexpr double MinZoomFactor = 0.1;
constexpr double MaxZoomFactor = 5.0;

// Binary property list: "bplist00", objects, an offset table and a 32-byte trailer. Every
// count and offset the file gives is checked against its size before it is used, so that a
// trailer that lies is refused at once.
class BinaryPlist
{
public:
    explicit BinaryPlist(const std::string& bytes)
        : m_bytes(bytes)
    {
        // A file that is too short or lacks the bplist magic leaves m_topObject empty, so url()
        // returns nothing.
        if (m_bytes.size() < HeaderSize + TrailerSize || m_bytes.compare(0, 6, "bplist") != 0)
            return;
        const size_t trailer = m_bytes.size() - TrailerSize;
        // Trailer bytes 6 and 7 are the offset and reference widths. Bytes 8, 16 and 24 start the
        // big-endian object count, top object and offset-table position.
        const size_t offsetSize = byteAt(trailer + 6);
        const size_t refSize = byteAt(trailer + 7);
        const auto objectCount = number(trailer + 8, 8);
        const auto topObject = number(trailer + 16, 8);
        const auto offsetTable = number(trailer + 24, 8);
        if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || !objectCount ||
            !topObject || !offsetTable)
            return;
        // The objects lie between the header and the offset table, the table before the trailer.
        if (*offsetTable < HeaderSize || *offsetTable > trailer ||
            *objectCount > (trailer - *offsetTable) / offsetSize || *topObject >= *objectCount)
            return;
        // Only a trailer that passed every check is kept. For a 100-byte file the trailer starts
        // at 68, and a table at 60 with 2-byte offsets allows at most 4 objects.
        m_offsetSize = offsetSize;
        m_refSize = refSize;
        m_objectCount = *objectCount;
        m_offsetTable = *offsetTable;
        m_topObject = topObject;
    }

    // The string value of the key "URL" in the top dictionary.
    [[nodiscard]] std::optional<std::string> url() const
    {
        if (!m_topObject)
            return std::nullopt;
        const std::optional<size_t> top = objectOffset(*m_topObject);
        // The top object must be a dictionary: marker 0xD, with its count in the low nibble.
        if (!top || (byteAt(*top) & 0xf0) != 0xd0)
            return std::nullopt;
        const std::optional<std::pair<size_t, size_t>> dict = lengthAndStart(*top);
        // Keys, then values: both lists of references end before the offset table.
        if (!dict || dict->second > m_offsetTable ||
            dict->first > (m_offsetTable - dict->second) / (2 * m_refSize))
            return std::nullopt;
        // Example: with count 3 and 1-byte references, the key references sit at start to start+2
        // and the value references at start+3 to start+5.
        const auto [count, start] = *dict;
        for (size_t i = 0; i < count; ++i) {
            const auto keyRef = number(start + i * m_refSize, m_refSize);
            const auto valueRef = number(start + (count + i) * m_refSize, m_refSize);
            if (!keyRef || !valueRef)
                return std::nullopt;
            // Only ASCII string objects are read, for keys and values alike; the first key URL
            // wins.
            if (asciiString(*keyRef) == "URL")
                return asciiString(*valueRef);
        }
        return std::nullopt;
    }

private:
    static constexpr size_t HeaderSize = 8;
    static constexpr size_t TrailerSize = 32;

    [[nodiscard]] unsigned byteAt(size_t at) const
    {
        // An out-of-range read gives 0, which fails the dictionary and string marker tests.
        return at < m_bytes.size() ? static_cast<unsigned char>(m_bytes[at]) : 0;
    }

    [[nodiscard]] std::optional<size_t> number(size_t at, size_t size) const
    {
        // Big-endian, at most 8 bytes, all inside the file. The size is checked against the
        // remaining bytes, so at+size is never computed.
        if (size > 8 || at > m_bytes.size() || size > m_bytes.size() - at)
            return std::nullopt;
        size_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value = (value << 8) | byteAt(at + i);
        return value;
    }

    [[nodiscard]] std::optional<size_t> objectOffset(size_t ref) const
    {
        if (ref >= m_objectCount)
            return std::nullopt;
        const auto offset = number(m_offsetTable + ref * m_offsetSize, m_offsetSize);
        // An offset must point between the header and the offset table, where the objects lie.
        if (!offset || *offset < HeaderSize || *offset >= m_offsetTable)
            return std::nullopt;
        return offset;
    }

    // The length in the low nibble of the marker, or in the integer object after it.
    [[nodiscard]] std::optional<std::pair<size_t, size_t>> lengthAndStart(size_t marker) const
    {
        // A low nibble under 0xF is the length itself. 0xF means an integer object follows, with
        // marker 0x1n and 2^n bytes: 0x5F 0x10 0x14 gives length 20, starting three bytes after
        // the marker.
        const unsigned low = byteAt(marker) & 0x0f;
        if (low != 0x0f)
            return std::pair<size_t, size_t>{low, marker + 1};
        const unsigned intMarker = byteAt(marker + 1);
        if ((intMarker & 0xf0) != 0x10)
            return std::nullopt;
        // An n above 3 gives a size over 8 bytes, which number refuses.
        const size_t size = size_t(1) << (intMarker & 0x0f);
        const auto length = number(marker + 2, size);
        if (!length)
            return std::nullopt;
        return std::pair<size_t, size_t>{*length, marker + 2 + size};
    }

    [[nodiscard]] std::optional<std::string> asciiString(size_t ref) const
    {
        const std::optional<size_t> at = objectOffset(ref);
        if (!at || (byteAt(*at) & 0xf0) != 0x50)
            return std::nullopt;
        const auto found = lengthAndStart(*at);
        // The string must end before the offset table; the check subtracts rather than adding
        // start and length, so it cannot overflow.
        if (!found || found->second > m_offsetTable || found->first > m_offsetTable - found->second)
            return std::nullopt;
        return m_bytes.substr(found->second, found->first);
    }

    // Held by reference, so the object must not outlive the bytes it was built on, as in
    // plistUrl's single expression.
    const std::string& m_bytes;
    size_t m_offsetSize = 0;
    size_t m_refSize = 0;
    size_t m_offsetTable = 0;
    size_t m_objectCount = 0;
    std::optional<size_t> m_topObject;
};

std::string xmlPlistUrl(const std::string& bytes)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        return {};
    const tinyxml2::XMLElement* const plist = document.FirstChildElement("plist");
    if (!plist)
        return {};
    // Only the first key of each child of plist is looked at. The first child whose key is URL
    // decides, and a missing or empty string element gives an empty URL.
    for (const tinyxml2::XMLElement* element = plist->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const tinyxml2::XMLElement* const key = element->FirstChildElement("key");
        if (!key || !key->GetText() || std::string(key->GetText()) != "URL")
            continue;
        const tinyxml2::XMLElement* const value = element->FirstChildElement("string");
        return value && value->GetText() ? value->GetText() : std::string();
    }
    return {};
}

bool isPropertyList(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("webloc"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("fileloc"), Qt::CaseInsensitive) == 0;
}

// A "URL=" line before the first empty line, for web files without an INI group.
QString scannedUrl(const QByteArray& content)
{
    QTextStream stream(content);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty())
            break;
        // A line url=page gives page; the match ignores case.
        if (line.startsWith(QLatin1String("URL="), Qt::CaseInsensitive))
            return line.mid(4);
    }
    return {};
}

// A shortcut file of the content folder is read only when it is a regular file of a
// shortcut's size; anything else is logged and read as a missing file.
std::optional<QByteArray> readShortcutFile(const QString& path)
{
    TvwSmallFile::Content file = TvwSmallFile::read(path, TvwWebShortcut::MaxFileBytes);
    if (!file.isRead()) {
        TvwLog::warning(
            QCoreApplication::translate("TvwWebShortcut", "The web shortcut %1 is not read. %2")
                .arg(QDir::toNativeSeparators(path), file.error));
        return std::nullopt;
    }
    return std::move(file.bytes);
}

std::string plistUrl(const std::string& bytes)
{
    // A binary list without a usable URL, or any non-binary file, falls through to the XML reader.
    if (const std::optional<std::string> url = BinaryPlist(bytes).url(); url && !url->empty())
        return *url;
    return xmlPlistUrl(bytes);
}

QString defaultAcceptLanguage()
{
    // A system locale of de_DE gives de-DE.
    return QLocale().name().replace(u'_', u'-');
}

} // namespace

// For callers outside this file: the same size-checked read, giving an empty string for an unread
// file or one without a URL.
std::string readPlistUrl(const std::string& path)
{
    const std::optional<QByteArray> file = readShortcutFile(QString::fromStdString(path));
    return file ? plistUrl(file->toStdString()) : std::string();
}

TvwWebShortcut TvwWebShortcut::read(const QString& path, TvwWebLoginScript* loginScript)
{
    TvwWebShortcut shortcut;
    // A missing file is not logged and gives a default shortcut.
    if (!QFileInfo::exists(path))
        return shortcut;
    const bool propertyList = isPropertyList(path);
    const std::optional<QByteArray> content = readShortcutFile(path);
    if (propertyList) {
        shortcut.pageUrl =
            content ? QString::fromStdString(plistUrl(content->toStdString())) : QString();
        shortcut.namesPage = !shortcut.pageUrl.isEmpty();
    } else if (content) {
        // Reading the INI also loads the login script, whether or not a URL is found.
        shortcut.readIni(path, *content, loginScript);
    }
    // An unread file has been logged with its reason already.
    if (content && !shortcut.namesPage) {
        TvwLog::warning(
            QCoreApplication::translate("TvwWebShortcut", "The web shortcut %1 names no page.")
                .arg(QDir::toNativeSeparators(path)));
    }
    return shortcut;
}

void TvwWebShortcut::readIni(const QString& path, const QByteArray& content,
                             TvwWebLoginScript* loginScript)
{
    const TvwRawIni ini(path, content);
    if (loginScript)
        loginScript->load(ini);
    const auto value = [&ini](const char* key, const QVariant& defaultValue) {
        return ini.value(QStringLiteral("Tvwc/") + QLatin1String(key), defaultValue);
    };
    // The InternetShortcut group wins over Desktop Entry; the scanned line is the last resort.
    QString url = ini.text(QStringLiteral("InternetShortcut/URL"))
                      .value_or(ini.text(QStringLiteral("Desktop Entry/URL")).value_or(QString()));
    left = value("Left", 0).toInt();
    top = value("Top", 0).toInt();
    width = value("Width", 0).toInt();
    height = value("Height", 0).toInt();
    zoomFactor = qBound(MinZoomFactor, value("ZoomFactor", 1.0).toDouble(), MaxZoomFactor);
    scrollBars = value("ScrollBars", false).toBool();
    loadOnStart = value("LoadOnStart", false).toBool();
    loginUser = value("LoginUser", QString()).toString();
    loginPassword = value("LoginPassword", QString()).toString();
    proxyUser = value("ProxyUser", QString()).toString();
    proxyPassword = value("ProxyPassword", QString()).toString();
    loadUrlOnNewWindowRequested = value("LoadUrlOnNewWindowRequested", false).toBool();
    savingCookies = value("SavingCookies", false).toBool();
    httpAcceptLanguage = value("HttpAcceptLanguage", QString()).toString();
    // An empty or missing HttpAcceptLanguage takes the system locale's name.
    if (httpAcceptLanguage.isEmpty())
        httpAcceptLanguage = defaultAcceptLanguage();

    if (url.isEmpty())
        url = scannedUrl(content);
    // namesPage is decided before the blank fallback, so the about:blank set here never counts as
    // a named page.
    namesPage = !url.isEmpty();
    if (url.isEmpty())
        url = QStringLiteral("about:blank");
    // With loadOnStart, the view starts on about:blank and keeps the page in preservedUrl. itemUrl
    // holds the page, or about:blank when none is named.
    pageUrl = loadOnStart ? QStringLiteral("about:blank") : url;
    preservedUrl = url;
    itemUrl = url;
}

} // namespace Tvwa
