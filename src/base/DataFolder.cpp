#include "base/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/log.h>

#include "base/Constants.h"

namespace {

std::string configHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return home != nullptr && home[0] == '/' ? std::string(home) + "/.config" : std::string();
}

bool makeFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
    // Settings may name a proxy and recent projects: keep them to the user.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return std::filesystem::is_directory(folder, ec);
}

wxString fromBytes(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    return text.empty() ? wxString(bytes.c_str(), wxConvFile) : text;
}

} // namespace

wxString getUserDataFolder()
{
    const std::string base = configHome();
    const std::string folder = base + "/Quarvelyn";
    if (!base.empty() && makeFolder(folder))
        return fromBytes(folder + "/");
    wxLogError("ERROR: Cannot create the data folder %s; settings are kept for this run only",
               fromBytes(folder));
    const std::string fallback = getTemporaryFolder();
    return fallback.empty() ? wxString() : fromBytes(fallback + "/");
}
