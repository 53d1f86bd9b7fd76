// Replacing writes: a save killed before its rename leaves a temporary file,
// which the next save into the folder removes once its process is gone.
#include "utils/AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>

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
