#include "utils/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <random>
#include <string_view>

#include <wx/log.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string systemError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

constexpr std::string_view TEMPORARY_MARK = ".tmp-qv";

// FNV-1a of the host's name: a network folder is shared by hosts whose
// process ids mean nothing to each other.
unsigned hostHash()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    std::uint32_t hash = 2166136261u;
    for (const char* c = name; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    return hash;
}

bool isHex(std::string_view text)
{
    return !text.empty()
        && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The process id in a temporary file's name when it is one of ours made on
// this host; 0 otherwise.
pid_t ownerOf(std::string_view name, unsigned host)
{
    const auto mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos || mark == 0)
        return 0;
    std::string_view rest = name.substr(mark + TEMPORARY_MARK.size());
    char expectedHost[16];
    std::snprintf(expectedHost, sizeof expectedHost, "%08x-", host);
    if (rest.substr(0, 9) != expectedHost)
        return 0;
    rest.remove_prefix(9);
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || rest.size() - dash - 1 != 8
        || !isHex(rest.substr(dash + 1)))
        return 0;
    long pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9')
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return static_cast<pid_t>(pid);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names when its last step is a symbolic link (or a chain of
// them), so that a save replaces the link's target and the link stays: a
// project kept as a link into a synced folder goes on updating the real
// file. A link that leads nowhere names the file it would lead to; a loop
// gives the path itself, whose save then fails as the system sees it.
std::string followLinks(const std::string& path)
{
    std::string current = path;
    // The system's own limit on links in a row.
    for (int step = 0; step < 40; ++step) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return current;
        target.resize(static_cast<std::size_t>(length));
        if (target.empty())
            return current;
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    return path;
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// O_EXCL refuses an existing name, and a few random tries settle collisions.
int createTemporaryBeside(const std::string& linkOrPath, std::string& tempPath)
{
    const std::string path = followLinks(linkOrPath);
    std::random_device random;
    const unsigned host = hostHash();
    const long pid = static_cast<long>(::getpid());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, "%s%08x-%ld-%08x", TEMPORARY_MARK.data(), host, pid,
                      static_cast<unsigned>(random()));
        tempPath = path + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

std::vector<std::string> removeStaleTemporaries(const std::string& folder)
{
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return removed;
    const unsigned host = hostHash();
    const pid_t self = ::getpid();
    const uid_t user = ::getuid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = ownerOf(entry->d_name, host);
        // A save of this process may be running on another thread.
        if (owner <= 0 || owner == self)
            continue;
        // Only a process that is gone for certain: another user's living
        // process answers EPERM.
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == user
            && ::unlink(path.c_str()) == 0) {
            wxLogMessage("Removed %s, which a save of the ended process %ld left behind",
                         wxString::FromUTF8(path), static_cast<long>(owner));
            removed.push_back(path);
        }
    }
    ::closedir(dir);
    return removed;
}

namespace {

// A negative mode keeps an existing file's permissions.
bool replaceFile(const std::string& linkOrPath, const std::string& bytes, std::string& error, long mode,
                 const ReplaceGate& mayReplace = {})
{
    const std::string path = followLinks(linkOrPath);
    removeStaleTemporaries(folderOf(path));
    std::string tempPath;
    const int fd = createTemporaryBeside(path, tempPath);
    if (fd < 0) {
        error = systemError("cannot create a temporary file beside it");
        return false;
    }
    struct stat old {};
    bool ok = true;
    if (mode >= 0) {
        if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
            ok = false;
            error = systemError("setting the permissions failed");
        }
    } else if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }

    if (ok && !writeAll(fd, bytes)) {
        ok = false;
        error = systemError("writing failed");
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = systemError("flushing failed");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = systemError("closing failed");
    }
    if (ok && mayReplace && !mayReplace(error))
        ok = false;
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ok = false;
        error = systemError("replacing the file failed");
    }
    if (!ok)
        ::unlink(tempPath.c_str());
    return ok;
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    return replaceFile(path, bytes, error, -1);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error, unsigned mode)
{
    return replaceFile(path, bytes, error, static_cast<long>(mode & 07777));
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error,
                         const ReplaceGate& mayReplace)
{
    return replaceFile(path, bytes, error, -1, mayReplace);
}

ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::Failed;
    }
    ReadResult result = ReadResult::Ok;
    // The whole file lands in one allocation: growing the string step by step
    // would copy it again and again, which shows in the start-up with a large
    // project.
    if (info.st_size > 0)
        bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result = ReadResult::Failed;
            break;
        }
        if (n == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            result = ReadResult::TooLarge;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (result != ReadResult::Ok)
        bytes.clear();
    return result;
}

bool replaceWithTemporary(const std::string& tempPath, const std::string& linkOrPath, std::string& error)
{
    const std::string path = followLinks(linkOrPath);
    const int fd = ::open(tempPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = systemError("the written file cannot be opened");
    } else {
        struct stat old {};
        if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(fd, old.st_mode & 07777);
        const bool flushed = ::fsync(fd) == 0;
        if (!flushed)
            error = systemError("flushing failed");
        ::close(fd);
        if (flushed && ::rename(tempPath.c_str(), path.c_str()) == 0)
            return true;
        if (flushed)
            error = systemError("replacing the file failed");
    }
    ::unlink(tempPath.c_str());
    return false;
}
