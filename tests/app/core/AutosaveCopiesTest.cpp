/*
 * Checks how autosave copies are named and which of them pruning deletes. makeAutosaveCopyPath
 * builds a name from the project path, the minute and the process id, and pruneAutosaveCopies must
 * find a project's copies among unrelated files in the same folder. Times and process ids are
 * passed in as fixed values. The pruning tests also set the files' last write times by hand, so
 * that the order by age does not depend on how fast the test runs.
 */
#include "app/core/AutosaveCopies.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;

// std::tm counts years from 1900 and months from 0, so at(2026, 3, 7, 9, 5) stores 126 and 2. The
// weekday and the day of the year stay 0.
std::tm at(int year, int month, int day, int hour, int minute)
{
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string comes back.
std::wstring nameOf(const std::wstring& path)
{
    return path.substr(path.rfind(L'/') + 1);
}

TEST(AutosaveCopiesTest, NamesTellProjectTimeAndOwner)
{
    const std::tm time = at(2026, 3, 7, 9, 5);
    struct Case {
        const char* what;
        std::wstring projectPath;
        std::wstring prefix;
    };
    const Case cases[] = {
        {"never saved: the time stamp comes first", L"", L"_2026-03-07_0905_"},
        {"':', '.' and ',' go, blanks become '_'", L"/home/u/final study, wave 1.5.qvl3", L"final_study_wave_15_2026-03-07_0905_"},
        {"non-ASCII names stay", L"/d/Interview Müller.qvl3", L"Interview_Müller_2026-03-07_0905_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = makeAutosaveCopyPath(L"/auto", c.projectPath, time, 321);
        EXPECT_EQ(path.substr(0, 6), L"/auto/");
        const std::wstring name = nameOf(path);
        EXPECT_EQ(name.substr(0, c.prefix.size()), c.prefix);
        // After the readable prefix come eight hex digits, the process id 321 and the extension.
        // regex_match must cover the whole rest, so extra characters fail too.
        EXPECT_TRUE(std::regex_match(name.substr(c.prefix.size()), std::wregex(L"[0-9a-f]{8}_321\\.qvl3")))
            << std::string(name.begin(), name.end());
    }
}

TEST(AutosaveCopiesTest, DifferentProjectsAndInstancesNeverShareACopy)
{
    // One minute for all names, so the time stamp cannot be what tells them apart.
    const std::tm time = at(2026, 3, 7, 9, 5);
    const std::wstring names[] = {
        makeAutosaveCopyPath(L"/a", L"", time, 100),
        makeAutosaveCopyPath(L"/a", L"", time, 101),                 // a second instance's new project
        makeAutosaveCopyPath(L"/a", L"/x/study.qvl3", time, 100),
        makeAutosaveCopyPath(L"/a", L"/y/study.qvl3", time, 100),    // the same name in another folder
        makeAutosaveCopyPath(L"/a", L"/x/study.qvl3", time, 101),    // the same project in another instance
    };
    for (std::size_t i = 0; i < std::size(names); ++i)
        for (std::size_t j = i + 1; j < std::size(names); ++j)
            EXPECT_NE(names[i], names[j]) << i << " " << j;
    // Within one minute a process replaces its own copy.
    EXPECT_EQ(makeAutosaveCopyPath(L"/a", L"/x/study.qvl3", time, 100), names[2]);
}

TEST(AutosaveCopiesTest, PruningKeepsTheNewestCopiesOfTheProjectAndWhatLockFilesName)
{
    qvtest::TempDir folder;
    const std::wstring dir = folder.path().wstring();
    const std::wstring project = L"/x/study.qvl3";
    std::vector<std::string> ours;
    // Seven copies of the project, from two instances, one minute apart.
    for (int minute = 0; minute < 7; ++minute) {
        // Minutes 0 to 2 belong to process 7, the rest to process 8. Pruning runs as 8 and still
        // removes copies of 7, because a saved project's copies count across instances.
        const std::wstring path = makeAutosaveCopyPath(dir, project, at(2026, 3, 7, 9, minute), minute < 3 ? 7 : 8);
        // Copying wide characters one by one into a narrow string holds for ASCII paths only.
        const fs::path file(std::string(path.begin(), path.end()));
        qvtest::writeFileBytes(file, "copy");
        // Minute 0 becomes 10 minutes old and minute 6 becomes 4 minutes old, the same order as in
        // the names.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(10 - minute));
        ours.push_back(file.string());
    }
    // What must stay whatever its age.
    const auto write = [&](const std::wstring& path) {
        const fs::path file(std::string(path.begin(), path.end()));
        qvtest::writeFileBytes(file, "other");
        // Older than each of the seven copies, so pruning by age alone would take these files
        // first.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(5));
        return file.string();
    };
    const std::vector<std::string> others = {
        write(makeAutosaveCopyPath(dir, L"/y/study.qvl3", at(2026, 1, 1, 0, 0), 8)), // same name, other folder
        write(makeAutosaveCopyPath(dir, L"", at(2026, 1, 1, 0, 0), 8)),              // another project
        write(dir + L"/study_notes.qvl3"),                                          // the user's own file
        write(dir + L"/8.lock"),
    };

    // With a limit of 3, copies 4, 5 and 6 stay as the newest. Copy 1 stays as well without using
    // up one of the three places, which leaves 0, 2 and 3 as the three removed.
    const auto removed = pruneAutosaveCopies(dir, project, 8, 3, {ours[1]});
    // Oldest first: 0 and 2 go, 1 is named by a lock file, 4 to 6 are the newest.
    EXPECT_EQ(removed.size(), 3u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(fs::exists(ours[i]), i == 1 || i >= 4) << i;
    for (const auto& other : others)
        EXPECT_TRUE(fs::exists(other)) << other;
}

TEST(AutosaveCopiesTest, AnUnsavedProjectsCopiesBelongToItsProcess)
{
    qvtest::TempDir folder;
    const std::wstring dir = folder.path().wstring();
    std::vector<std::string> files;
    for (int pid : {7, 7, 9}) {
        const std::wstring path = makeAutosaveCopyPath(dir, L"", at(2026, 3, 7, 9, static_cast<int>(files.size())), pid);
        files.emplace_back(path.begin(), path.end());
        qvtest::writeFileBytes(files.back(), "copy");
        // The file is already in the vector here, so the sizes 1, 2 and 3 give ages of 9, 8 and 7
        // minutes.
        fs::last_write_time(files.back(), fs::file_time_type::clock::now() - std::chrono::minutes(10 - files.size()));
    }
    // Process 9 owns just files[2], which is within the limit of 1, so nothing goes.
    pruneAutosaveCopies(dir, L"", 9, 1, {});
    EXPECT_TRUE(fs::exists(files[0]) && fs::exists(files[1]) && fs::exists(files[2]));
    // Process 7 owns files[0] and files[1], and the older one goes. files[2] is the newest of all
    // but takes no place in this count.
    pruneAutosaveCopies(dir, L"", 7, 1, {});
    EXPECT_FALSE(fs::exists(files[0]));
    EXPECT_TRUE(fs::exists(files[1]) && fs::exists(files[2]));
}

} // namespace
