// Replacing writes: a save killed before its rename leaves a temporary file,
// which the next save into the folder removes once its process is gone.
#include "utils/AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::set<std::string> filesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs a save in a child process that is killed between writing the
// temporary file and renaming it; returns the temporary file's name.
std::string saveKilledBeforeRename(const std::string& path, pid_t& child)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string tempPath;
        const int fd = createTemporaryBeside(path, tempPath);
        const std::string bytes = "half a project";
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) < 0)
            ::_exit(1);
        const std::string name = std::filesystem::path(tempPath).filename().string();
        if (::write(channel[1], name.data(), name.size()) < 0)
            ::_exit(1);
        ::close(channel[1]);
        ::raise(SIGKILL);
    }
    ::close(channel[1]);
    std::string name;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        name.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    return name;
}

} // namespace

TEST(AtomicFileTest, ASaveReplacesTheFileAndLeavesNoTemporary)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("project.qvl3").string();
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "first", error)) << error;
    ASSERT_TRUE(writeFileAtomically(path, "second", error)) << error;
    EXPECT_EQ(qvtest::readFileBytes(path), "second");
    EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"project.qvl3"});
}

TEST(AtomicFileTest, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("project.qvl3").string();
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "good", error)) << error;

    pid_t child = 0;
    const std::string left = saveKilledBeforeRename(path, child);
    ASSERT_FALSE(left.empty());
    // The name tells the process that owned it.
    EXPECT_NE(left.find("-" + std::to_string(child) + "-"), std::string::npos) << left;
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"project.qvl3", left}));
    EXPECT_EQ(qvtest::readFileBytes(path), "good");

    // Files that are not this host's leftovers of dead processes stay: a
    // living process's (process 1 never dies), this process's own, another
    // host's, another program's, and names that only resemble ours.
    const std::string host = left.substr(left.find(".tmp-qv") + 7, 8);
    std::string otherHost = host;
    otherHost[0] = otherHost[0] == '0' ? '1' : '0';
    const std::set<std::string> kept = {
        "other.qvl3.tmp-qv" + host + "-1-0123abcd",
        "other.qvl3.tmp-qv" + host + "-" + std::to_string(::getpid()) + "-0123abcd",
        "other.qvl3.tmp-1234abcd",
        "other.qvl3.tmp-qv" + otherHost + "-" + std::to_string(child) + "-0123abcd",
        "other.qvl3.tmp-qv" + host + "-" + std::to_string(child) + "-0123abcd.bak",
        "other.qvl3.tmp-qv" + host + "-" + std::to_string(child) + "-xyz",
        ".tmp-qv" + host + "-" + std::to_string(child) + "-0123abcd",
    };
    for (const std::string& name : kept)
        qvtest::writeFileBytes(dir.file(name), "keep");

    // A save of another file into the folder cleans up.
    ASSERT_TRUE(writeFileAtomically(dir.file("export.qdc").string(), "codes", error)) << error;
    std::set<std::string> expected = kept;
    expected.insert({"project.qvl3", "export.qdc"});
    EXPECT_EQ(filesIn(dir.path()), expected);
    EXPECT_EQ(qvtest::readFileBytes(path), "good");
}

// A project kept as a link into another folder (a synced one, say): the save
// replaces the file the link leads to, through a temporary file beside that
// file, and the link stays a link.
TEST(AtomicFileTest, ASaveThroughALinkReplacesItsTarget)
{
    qvtest::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directory(dir.path() / "synced");
    fs::create_directory(dir.path() / "work");
    const fs::path real = dir.path() / "synced" / "project.qvl3";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(real.string(), "old", error)) << error;
    ::chmod(real.c_str(), 0640);
    const struct {
        const char* name;
        fs::path target;
    } links[] = {
        {"absolute", real},
        {"relative", fs::path("..") / "synced" / "project.qvl3"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        const fs::path path = dir.path() / "work" / (std::string(link.name) + ".qvl3");
        fs::create_symlink(link.target, path);
        // A link to a link is followed to the end as well.
        const fs::path second = dir.path() / "work" / (std::string(link.name) + "-again.qvl3");
        fs::create_symlink(path.filename(), second);
        ASSERT_TRUE(writeFileAtomically(second.string(), std::string("new ") + link.name, error)) << error;
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_TRUE(fs::is_symlink(second));
        EXPECT_EQ(qvtest::readFileBytes(real), std::string("new ") + link.name);
        EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(filesIn(dir.path() / "synced"), std::set<std::string>{"project.qvl3"});
    }
    // A link that leads nowhere yet gets its file made where it leads.
    const fs::path dangling = dir.path() / "work" / "new.qvl3";
    fs::create_symlink(dir.path() / "synced" / "new.qvl3", dangling);
    ASSERT_TRUE(writeFileAtomically(dangling.string(), "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(qvtest::readFileBytes(dir.path() / "synced" / "new.qvl3"), "made");
}
