/*
 * Sends records through Utf8FileLog into files in a temporary folder and compares the bytes that
 * arrive. The active log target and the log level are global to wxLog, so code that changes them
 * here puts the former values back afterwards.
 */
#include "app/core/StartupLog.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// Writes one record through the log as the program does (which writes
// records of every level), and restores the previous log target and level.
void logThrough(std::FILE* stream, const wxString& message)
{
    Utf8FileLog* target = new Utf8FileLog(stream);
    wxLog* previous = wxLog::SetActiveTarget(target);
    const wxLogLevel level = wxLog::GetLogLevel();
    // With the highest level set, no level filter can drop the record before it reaches the
    // target.
    wxLog::SetLogLevel(wxLOG_Max);
    wxLogMessage("%s", message);
    wxLog::SetLogLevel(level);
    // wxLog holds a plain pointer to its active target, so the target has to be taken out before
    // it is deleted.
    wxLog::SetActiveTarget(previous);
    delete target;
}

TEST(StartupLogTest, RecordsAreUtf8LinesAndTheMessageIsLiteral)
{
    qvtest::TempDir dir;
    const wxString path = wxString::FromUTF8(dir.file("log.txt").string());
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows. The %s inside the name must come out unchanged, not be read as a format.
    logThrough(openLogFile(path, true), wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e a%sb.qvl3 \xE2\x80\x94"));
    const std::string bytes = qvtest::readFileBytes(dir.file("log.txt"));
    EXPECT_NE(bytes.find("Gr\xC3\xBC\xC3\x9F" "e a%sb.qvl3 \xE2\x80\x94\n"), std::string::npos) << bytes;
}

TEST(StartupLogTest, OnlyAFreshStartEmptiesTheLog)
{
    struct Case {
        const char* what;
        bool startAfresh;
        bool keepsOldRecord;
    };
    const Case cases[] = {
        {"no other instance runs: the log starts empty", true, false},
        {"another instance runs: its records stay", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempDir dir;
        qvtest::writeFileBytes(dir.file("log.txt"), "record of the running instance\n");
        logThrough(openLogFile(wxString::FromUTF8(dir.file("log.txt").string()), c.startAfresh), "new start");
        const std::string bytes = qvtest::readFileBytes(dir.file("log.txt"));
        // The old record must stand at the very start to count as kept; in an emptied file find
        // gives npos, which is not 0.
        EXPECT_EQ(bytes.find("record of the running instance\n") == 0, c.keepsOldRecord) << bytes;
        EXPECT_NE(bytes.find("new start\n"), std::string::npos);
    }
}

TEST(StartupLogTest, TwoInstancesWritingInTurnKeepEachOthersRecords)
{
    qvtest::TempDir dir;
    const wxString path = wxString::FromUTF8(dir.file("log.txt").string());
    Utf8FileLog first(openLogFile(path, true));
    // The second stream is opened with false while the first is still open, so it must not empty
    // the file. Both logs are still alive when the bytes are read.
    Utf8FileLog second(openLogFile(path, false));
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    for (const char* record : {"first one", "second one", "first two", "second two"}) {
        Utf8FileLog& target = record[0] == 'f' ? first : second;
        wxLog* previous = wxLog::SetActiveTarget(&target);
        wxLogMessage("%s", record);
        wxLog::SetActiveTarget(previous);
    }
    wxLog::SetLogLevel(level);
    const std::string bytes = qvtest::readFileBytes(dir.file("log.txt"));
    std::size_t from = 0;
    for (const char* record : {"first one\n", "second one\n", "first two\n", "second two\n"}) {
        SCOPED_TRACE(record);
        // Each search begins at the previous hit, so the records must also appear in the order
        // they were written.
        from = bytes.find(record, from);
        ASSERT_NE(from, std::string::npos) << bytes;
    }
}

TEST(StartupLogTest, UnwritableLogFolderGivesNoStream)
{
    qvtest::TempDir dir;
    qvtest::writeFileBytes(dir.file("plain"), "a file, not a folder");
    // A path below a plain file cannot be opened, whatever rights the user has.
    EXPECT_EQ(openLogFile(wxString::FromUTF8((dir.file("plain") / "log.txt").string()), true), nullptr);
    EXPECT_EQ(openLogFile(wxString(), true), nullptr);
}

} // namespace
