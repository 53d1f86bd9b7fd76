#include "base/Constants.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/log.h>

namespace {

// Owns the process's private working folder and removes it at exit.
class TemporaryFolder {
public:
    ~TemporaryFolder()
    {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }

    std::string get()
    {
        std::lock_guard lock(m_mutex);
        if (m_path.empty() || !isOurs(m_path))
            m_path = make();
        return m_path;
    }

private:
    // Still the folder we made: a real directory (not a link) owned by us.
    static bool isOurs(const std::string& path)
    {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
    }

    static std::string make()
    {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string pattern = (base / "qvltmp-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) { // mkdtemp makes it with mode 0700
            wxLogError("ERROR: Cannot create a temporary folder in %s", wxString::FromUTF8(base.string()));
            return std::string();
        }
        return pattern;
    }

    std::mutex m_mutex;
    std::string m_path;
};

} // namespace

std::string getTemporaryFolder()
{
    static TemporaryFolder folder;
    return folder.get();
}
