/*
 * Works out the Linux distribution and its version from the text of an os-release file and the
 * kernel's release. get() gathers both and hands them to fromOsRelease(), which reads no file
 * itself: it maps the ID to a kind and then chooses the text the version is parsed from. What
 * cannot be found travels on as an empty string and ends as kind LINUX or a version number of -1,
 * not as an error.
 */
#include "base/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace {

// The value of KEY=value or KEY="value" in an os-release file.
std::string osReleaseValue(const std::string& content, const std::string& key)
{
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        // The "=" is part of the comparison, so a search for ID passes over ID_LIKE, and matching
        // at the line's start passes over VERSION_ID.
        if (line.compare(0, key.size() + 1, key + "=") != 0)
            continue;
        std::string value = line.substr(key.size() + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// A hyphen may continue the word: opensuse-leap counts as opensuse, but archlinux does not count
// as arch.
bool hasWord(const std::string& words, const std::string& word)
{
    std::istringstream stream(words);
    std::string each;
    while (stream >> each)
        if (each == word || each.rfind(word + "-", 0) == 0)
            return true;
    return false;
}

// Leading digits as a number, -1 when there are none (or too many).
int leadingNumber(const std::string& text, size_t& pos)
{
    int value = -1;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 9) {
        // The first digit replaces the -1, so the text 0 gives 0; nine digits at most fit an int.
        value = (value < 0 ? 0 : value * 10) + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return value;
}

// 22.04 gives 22 and 4, 12 gives 12 and -1, and empty text gives -1 twice.
void parseVersion(const std::string& text, int& major, int& minor)
{
    size_t pos = 0;
    major = leadingNumber(text, pos);
    minor = -1;
    if (major >= 0 && pos < text.size() && text[pos] == '.') {
        ++pos;
        minor = leadingNumber(text, pos);
    }
}

int kindOf(const std::string& id)
{
    if (hasWord(id, "debian"))
        return SystemInfo::DEBIAN;
    if (hasWord(id, "ubuntu"))
        return SystemInfo::UBUNTU;
    if (hasWord(id, "opensuse") || hasWord(id, "suse") || hasWord(id, "sles") || hasWord(id, "sled"))
        return SystemInfo::SUSE;
    if (hasWord(id, "arch"))
        return SystemInfo::ARCH;
    return SystemInfo::LINUX;
}

} // namespace

SystemInfo SystemInfo::fromOsRelease(const std::string& osRelease, const std::string& kernelRelease)
{
    SystemInfo info;
    // Only the distribution's own ID names it: a derivative that is "like"
    // Debian is still another system with its own version numbers.
    info.kind = kindOf(osReleaseValue(osRelease, "ID"));
    // Needs the kind set above. For LINUX a kernel release such as 6.1.0-18 gives 6 and 1.
    parseVersion(info.kind == LINUX ? kernelRelease : osReleaseValue(osRelease, "VERSION_ID"), info.major, info.minor);
    return info;
}

const SystemInfo& SystemInfo::get()
{
    static const SystemInfo info = [] {
        std::string content;
        // The first file that opens is used, even when it turns out to be empty.
        for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
            std::ifstream file(path);
            if (file) {
                std::ostringstream read;
                read << file.rdbuf();
                content = read.str();
                break;
            }
        }
        utsname names{};
        return fromOsRelease(content, ::uname(&names) == 0 ? std::string(names.release) : std::string());
    }();
    return info;
}

wxString SystemInfo::nameOfKind(int kind)
{
    switch (kind) {
    case DEBIAN: return L"Debian";
    case UBUNTU: return L"Ubuntu";
    case SUSE: return L"Suse";
    case ARCH: return L"Arch";
    case LINUX: return L"Linux";
    case WINDOWS: return L"Windows";
    case MAC_OS: return L"Mac OS";
    default: return L"Unknown";
    }
}
