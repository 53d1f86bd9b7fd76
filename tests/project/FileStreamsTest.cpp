/*
 * Checks how the program writes and reads whole files: line ends become CR LF, a write replaces
 * its target completely or leaves it untouched, and reads return raw bytes up to a limit. Each
 * test that touches the disk works in its own temporary folder and checks results with the test
 * helpers, not with the functions under test. Folder listings reveal temporary files left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RunUnprivileged.h"
#include "TempDir.h"
#include "project/FileStreams.h"

namespace fs = std::filesystem;

namespace {

// FromUTF8 gives an empty string for invalid UTF-8, so test file names must be valid UTF-8.
wxString wx(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the lists comparable. Subfolders are listed
    // too, but not entered.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileStreams, LineEndsBecomeCrLf)
{
    const struct {
        const char* what;
        // std::string, not a char pointer, because one row contains a NUL and needs its length of
        // 6 given.
        std::string in;
        std::string out;
    } rows[] = {
        {"LF", "a\nb", "a\r\nb"},
        {"CR LF stays one pair", "a\r\nb", "a\r\nb"},
        {"lone CR", "a\rb", "a\r\nb"},
        {"CR at the end", "a\r", "a\r\n"},
        {"CR CR LF", "\r\r\n", "\r\n\r\n"},
        {"LF CR", "\n\r", "\r\n\r\n"},
        {"no line end, other bytes untouched", std::string("\xEF\xBB\xBF\t\0x", 6),
         std::string("\xEF\xBB\xBF\t\0x", 6)},
        {"empty", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // In CR CR LF the first CR stands alone and the second pairs with the LF, which gives two
        // line ends, not three.
        EXPECT_EQ(toCrLf(row.in), row.out);
    }
}

TEST(FileStreams, WriteTextFileReplacesTheFile)
{
    qvtest::TempDir dir;
    const fs::path folder = dir.file("Ordner \xC3\xA4\xC3\xB6\xC3\xBC");
    fs::create_directory(folder);
    const fs::path target = folder / "p.qvl3";
    // Longer than the 11 bytes written next, so a leftover tail would show.
    qvtest::writeFileBytes(target, "an old and much longer content\n");
    fs::permissions(target, fs::perms(0640));

    EXPECT_TRUE(writeTextFile("<a>\n</a>\n", wx(target)));
    EXPECT_EQ(qvtest::readFileBytes(target), "<a>\r\n</a>\r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640)) << "the file kept its mode";

    EXPECT_TRUE(writeTextFile("", wx(target)));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"p.qvl3"}) << "no temporary file left";
}

TEST(FileStreams, FailedWritesKeepTheOldFile)
{
    qvtest::TempDir dir;
    const std::string old = "the only copy\r\n";
    const std::string big(1 << 20, 'x');

    // Unwritable folder: no temporary file can be made beside the target.
    const fs::path locked = dir.file("locked");
    fs::create_directory(locked);
    qvtest::writeFileBytes(locked / "p.qvl3", old);
    // The unprivileged user must be able to reach the locked folder, or the write would fail for
    // the wrong reason.
    fs::permissions(dir.path(), fs::perms(0755));
    fs::permissions(locked, fs::perms(0555));
    // Root ignores permission bits, so the write has to run without privileges.
    EXPECT_FALSE(qvtest::runUnprivileged([&] { return writeTextFile("new", wx(locked / "p.qvl3")); }));
    EXPECT_EQ(qvtest::readFileBytes(locked / "p.qvl3"), old);
    EXPECT_EQ(filesIn(locked), std::vector<std::string>{"p.qvl3"});
    // Clean-up needs write permission to delete the file inside.
    fs::permissions(locked, fs::perms(0755));

    // A folder that does not exist: nothing is created.
    wxString error;
    EXPECT_FALSE(writeTextFile("new", wx(dir.file("missing") / "p.qvl3"), &error));
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    EXPECT_TRUE(error.StartsWith("Failed to write file ")) << error;
    EXPECT_NE(error.Find("missing/p.qvl3"), wxNOT_FOUND);

    // The disk fills up in the middle of the write: the file size limit makes
    // the write fail the way a full disk does.
    const fs::path target = dir.file("full.qvl3");
    qvtest::writeFileBytes(target, old);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
    const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so it can be raised again. 4096 bytes are far below the 1048576
    // of big.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is checked only after the limit is restored, so that test output is not cut by
    // it.
    const bool written = writeTextFile(big, wx(target), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, savedSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(qvtest::readFileBytes(target), old);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"full.qvl3", "locked"}));
}

TEST(FileStreams, TextFileOutputWritesOnlyOnCommit)
{
    qvtest::TempDir dir;
    const fs::path target = dir.file("export.rtf");
    qvtest::writeFileBytes(target, "old");
    {
        TextFileOutput output(wx(target));
        // Never committed, so the destructor must discard this text.
        output.stream() << "dropped\n";
    }
    EXPECT_EQ(qvtest::readFileBytes(target), "old");

    TextFileOutput output(wx(target));
    output.stream() << "{\\rtf1\n" << 42 << "}";
    EXPECT_TRUE(output.commit()) << output.getError();
    EXPECT_EQ(qvtest::readFileBytes(target), "{\\rtf1\r\n42}");
}

TEST(FileStreams, ReadFileBytesGivesTheBytesUnchanged)
{
    qvtest::TempDir dir;
    // The length of 9 keeps the NUL and the byte after it.
    const std::string bytes = std::string("a\r\nb\rc\n\0\xFF", 9);
    qvtest::writeFileBytes(dir.file("\xC3\xBC.xml"), bytes);
    EXPECT_EQ(readFileBytes(wx(dir.file("\xC3\xBC.xml")), 100), bytes);

    try {
        readFileBytes(wx(dir.file("missing.xml")), 100);
        ADD_FAILURE() << "no exception";
    } catch (const std::ios_base::failure& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Failed to open file ")) << error.what();
    }
    // The file has 9 bytes: a limit of 8 must throw, not return a shortened text.
    EXPECT_THROW(readFileBytes(wx(dir.file("\xC3\xBC.xml")), 8), std::ios_base::failure);
}
