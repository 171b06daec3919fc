/*
 * Finds processes by executable name from /proc. Each all-digit entry is taken as a pid, its exe
 * link gives the base name, and names are compared with only ASCII case folded. A process whose
 * link cannot be read yields an empty name, so it matches only an empty search name.
 */
#include "ProcessList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace DisplayShift {

namespace {

std::string upper(std::string text)
{
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values,
    // which it does not accept.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool parsePid(std::string_view name, pid_t& pid)
{
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // The whole name must parse. "123" gives 123, while "self", "12a" and "0" are rejected, and so
    // is "-5" through the pid > 0 test.
    return error == std::errc() && end == name.data() + name.size() && pid > 0;
}

} // namespace

std::vector<pid_t> findProcessIdsByModuleName(const std::string& name)
{
    std::vector<pid_t> found;
    std::error_code error;
    std::filesystem::directory_iterator entries("/proc", error);
    if (error)
        return found;
    for (const auto& entry : entries) {
        pid_t pid = 0;
        if (parsePid(entry.path().filename().native(), pid) &&
            equalsIgnoreCase(moduleBaseName(pid), name))
            found.push_back(pid);
    }
    // Directory order in /proc is unspecified, so the sort makes the result ascending.
    std::sort(found.begin(), found.end());
    return found;
}

std::string moduleBaseName(pid_t pid)
{
    std::error_code error;
    const std::filesystem::path exe =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    if (error)
        return {};
    std::string base = exe.filename().native();
    // An executable replaced while it runs (an update) still names its process.
    constexpr std::string_view deleted = " (deleted)";
    // Example: "player (deleted)" becomes "player". A name that is exactly " (deleted)" is left as
    // it is.
    if (base.size() > deleted.size() && base.ends_with(deleted))
        base.resize(base.size() - deleted.size());
    return base;
}

bool equalsIgnoreCase(std::string a, std::string b)
{
    return upper(std::move(a)) == upper(std::move(b));
}

} // namespace DisplayShift
