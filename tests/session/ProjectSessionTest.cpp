// The project session without a window: saving, the question about unsaved
// changes, loading, recovery, autosave, opening and closing, with the user's
// answers and the window's notices played by the test.
#include "session/ProjectSession.h"

#include "FileAccessOfNobody.h"
#include "ProjectCodes.h"
#include "TempDir.h"
#include "app/core/AutosaveCopies.h"
#include "app/core/CrashGuard.h"
#include "base/Constants.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "commands/FusionCommands.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "localisation/Language.h"
#include "project/LoadProgress.h"
#include "project/XmlDocument.h"
#include "utils/AtomicFile.h"
#include "utils/StringConversion.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using Answer = SessionPrompts::Answer;
using qvtest::readFileBytes;
using qvtest::writeFileBytes;

// Plays the user in a fusion. The label given at construction decides everything: a filled one is
// confirmed, an empty one stands for the user leaving the question.
class AnsweredFusionQuestions : public FusionQuestions {
public:
    explicit AnsweredFusionQuestions(std::wstring label) : label(std::move(label)) {}
    bool askOriginLabel(std::wstring& asked) override
    {
        // The proposed label is overwritten even when the answer is a refusal, so a caller has to
        // go by the return value and not by the text it gets back.
        asked = label;
        return !label.empty();
    }
    // Differences are accepted without an entry in any record, so a test cannot tell from its
    // prompts whether this question came up.
    bool confirmDifferences(const std::vector<TextDifference>&) override { return true; }

private:
    std::wstring label;
};

// Answers by key and records each question as "key" or "file:TITLEKEY".
class ScriptedPrompts : public SessionPrompts {
public:
    // A question with no scripted answer gets the default for its buttons, so a test scripts only
    // the answers it depends on. The text is kept per key and the last one wins; clearing asked
    // does not clear it.
    Answer ask(const wxString& key, const wxString& text, Buttons buttons) override
    {
        asked.push_back(key);
        texts[key] = text;
        const auto found = answers.find(key);
        return found == answers.end() ? defaultAnswer(buttons) : found->second;
    }
    // Hints go into the same list as questions, which lets a test check their order, for example
    // that OLD_FORMAT_HINT comes before the file chooser.
    void hint(const wxString& key, const wxString&, const wxString&) override { asked.push_back(key); }
    // The entry joins title key and proposed name, as in "file:PROJECT_SAVE_DLG_TITLE default=p",
    // so one comparison checks both. A title without a scripted file returns an empty string,
    // which stands for a cancelled chooser.
    wxString chooseFile(const wxString& titleKey, const wxString& proposedName, const wxString& wildcard,
                        bool) override
    {
        asked.push_back("file:" + titleKey + " default=" + proposedName);
        wildcards[titleKey] = wildcard;
        const auto found = files.find(titleKey);
        return found == files.end() ? wxString() : found->second;
    }
    std::vector<wxString> chooseFilesToOpen(const wxString& titleKey, const wxString&) override
    {
        asked.push_back("file:" + titleKey);
        return opened;
    }
    // Existence alone counts as readable here, and nothing is recorded. That is why opening a
    // missing file is expected to leave asked empty.
    bool confirmReadable(const wxString& path) override { return fs::exists(path.utf8_string()); }
    void showFusionInfo() override { asked.push_back("FUSION_INFO"); }
    // The label is copied into a new object at each call, so fusionLabel must be set before the
    // fusion starts; a later change does not reach questions already handed out.
    std::unique_ptr<FusionQuestions> fusionQuestions() override
    {
        return std::make_unique<AnsweredFusionQuestions>(fusionLabel);
    }

    std::map<wxString, Answer> answers;
    std::map<wxString, wxString> files;
    // The file patterns each file chooser was given, by its title key.
    std::map<wxString, wxString> wildcards;
    // The source label a fusion confirms; empty cancels it.
    std::wstring fusionLabel;
    std::vector<wxString> opened;
    std::vector<wxString> asked;
    std::map<wxString, wxString> texts;
};

// Records what the window was told, in order.
class RecordingWindow : public SessionWindow {
public:
    // Not recorded, like pathShown(), so the tests can compare told as a whole without listing
    // these calls.
    void showStatus(const wxString&, int) override {}
    void showStatusText(const wxString& text) override { told.push_back("status:" + text); }
    void showFailure(const wxString& text, int) override { told.push_back("failure:" + text); }
    std::unique_ptr<Busy> busy() override { return std::make_unique<Busy>(); }
    void releaseViews() override { told.push_back("release"); }
    void projectReplaced() override { told.push_back("replaced"); }
    void projectMerged(const std::shared_ptr<Project>&) override { told.push_back("merged"); }
    void pathShown() override {}
    void announcePath(bool recovered) override { told.push_back(recovered ? "path recovered" : "path"); }
    // One entry per file, with the bare file name: the expected lists then do not depend on the
    // temporary folder's path.
    void importTexts(const std::vector<wxString>& paths) override
    {
        for (const wxString& path : paths)
            told.push_back("import:" + wxFileName(path).GetFullName());
    }
    LoadProgress* loadProgress() override { return &progress; }

    // Keeps each call, repeats included, so that a test can find a percentage reported twice.
    struct RecordingProgress : LoadProgress {
        void showProgress(const wxString& text, int percent) override { shown.emplace_back(text, percent); }
        std::vector<std::pair<wxString, int>> shown;
    };

    std::vector<wxString> told;
    RecordingProgress progress;
};

// Looks the message up in the loaded texts, so comparisons made through it hold whatever the
// wording is.
wxString text(const wxString& key)
{
    return PreferenceManager::texts().getString(key);
}

// Gives each test a session with scripted prompts, a recording window and a crash guard, all
// working in a temporary folder. The project and the command stack are reached by static calls and
// not held here, so the helpers act on whichever project is current at the time of the call.
class ProjectSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString folder = wxString::FromUTF8(work.path().string()) + "/";
        // The preferences have to exist before the language and the autosave folder can be set in
        // them, so this comes first.
        initPreferences(folder);
        PreferenceManager::preferences().set(L"LANGUAGE", L"en");
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
        setLanguage();
        fs::create_directories(autosave());
        PreferenceManager::preferences().set(AUTOSAVE_DIR, wxString::FromUTF8(autosave().string()));
        guard.setDirectory(autosave().string());
        // The registry and the command stack do not belong to the fixture and outlive it. Each
        // test therefore begins with a new project, a cleared history and the unmodified state, or
        // changes left by an earlier test would show up in dirty().
        ProjectRegistry::setCurrentProject(ProjectRegistry::createProject());
        CommandStack::clearCurrent();
        CommandStack::setModifiedCurrent(false);
        // A fixed time: the autosave copies' names follow it.
        session.setClock([] { return std::time_t(1700000000); });
    }
    // Closes only the project that is current at the end. A test that opens a second one has to
    // close that itself and make the first current again.
    void TearDown() override { ProjectRegistry::closeProject(ProjectRegistry::getCurrentProject()); }

    fs::path autosave() const { return work.path() / "autosave"; }
    wxString file(const std::string& name) const { return wxString::FromUTF8(work.file(name).string()); }
    // Reads the file anew at each call and returns the values by value, so a result kept in a
    // variable is a snapshot to compare later states with.
    CrashGuard::Values lock() const { return CrashGuard::readLockFile(guard.getLockFilePath()); }
    static bool dirty() { return ProjectRegistry::getCurrentProject()->isDirty(); }
    // Goes through the command stack as an edit by the user does, which is what makes the project
    // count as changed. Setting dirtiness by hand would not test that link.
    static void change(const std::wstring& codeName)
    {
        const auto project = ProjectRegistry::getCurrentProject();
        CommandStack::execute(Command::createNewCodeCommand(codeName, project->getRootCode(), -1));
    }
    // Each name is followed by a semicolon: codes A and B give "A;B;", and a project without codes
    // gives an empty string.
    static std::wstring codes() { return qvtest::topCodeNames(ProjectRegistry::getCurrentProject()); }
    static std::wstring codesIn(const wxString& path) { return qvtest::topCodeNamesIn(path); }
    // Saves the open project with code names to the file, then starts anew.
    void writeProject(const wxString& path, const std::vector<std::wstring>& names)
    {
        // The names are added to whatever project is open, so codes already there go into the file
        // too.
        for (const std::wstring& name : names)
            change(name);
        // Written directly and not through the session, so no chooser is asked and the session's
        // path is not set by it. ASSERT_TRUE leaves only this helper: if the write fails,
        // startNew() is skipped and the calling test goes on.
        ASSERT_TRUE(writeProjectFile(ProjectRegistry::getCurrentProject(), path));
        session.startNew();
    }

    // The order of these members matters, as they are destroyed in reverse. The session works with
    // the prompts, the window and the guard it is given, so it stands last and goes first; the XML
    // library stands first and outlasts them all.
    XmlLibraryScope xml;
    qvtest::TempDir work;
    CrashGuard guard{4242};
    ScriptedPrompts prompts;
    RecordingWindow window;
    ProjectSession session{prompts, window, guard};
};

TEST_F(ProjectSessionTest, SaveAsWritesAndRecordsOrLeavesEverythingAsItWas)
{
    change(L"A");
    // The chosen name has no extension and the save adds it: "p" becomes p.qvl3, and that full
    // name is what the path and the record must hold.
    prompts.files["PROJECT_SAVE_DLG_TITLE"] = file("p");
    ASSERT_TRUE(session.saveAs(true));
    const std::string saved = work.file("p.qvl3").string();
    EXPECT_EQ(session.getPath(), wxString::FromUTF8(saved).ToStdWstring());
    EXPECT_EQ(codesIn(saved), L"A;");
    EXPECT_FALSE(dirty());
    // The whole record is compared, so an additional entry would fail the test just as a wrong
    // value would.
    EXPECT_EQ(lock(), (CrashGuard::Values{{LOCK_DIRTY_STATE, LOCK_CLEAN},
                                          {LOCK_LAST_PROJECT, saved},
                                          {LOCK_LAST_SAVE, saved}}));
    EXPECT_EQ(window.told, std::vector<wxString>{"path"});

    // Each way a save does not happen keeps the file, the path, the unsaved
    // state and the record as they were.
    const struct {
        const char* what;
        const char* chosen;
        bool tellsTheUser;
    } failures[] = {
        {"the chooser cancelled", "", false},
        {"a folder that is not there", "missing/q", true},
    };
    // Taken after the successful save and before the loop: a failed save must leave the record
    // exactly like this, even though the project has changed again since.
    const CrashGuard::Values recorded = lock();
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        prompts.asked.clear();
        window.told.clear();
        change(L"B");
        prompts.files["PROJECT_SAVE_DLG_TITLE"] = *failure.chosen ? file(failure.chosen) : wxString();
        EXPECT_FALSE(session.saveAs(true));
        EXPECT_EQ(session.getPath(), wxString::FromUTF8(saved).ToStdWstring());
        EXPECT_TRUE(dirty());
        EXPECT_EQ(codesIn(saved), L"A;");
        EXPECT_EQ(lock(), recorded);
        // The chooser is asked in both cases, so the list is not empty here. After a cancel its
        // entry is the last; after a failed write the error message follows it.
        EXPECT_EQ(prompts.asked.back() == "PROJECT_FILE_SAVE_FAILED", failure.tellsTheUser);
        EXPECT_EQ(window.told.size(), failure.tellsTheUser ? 1u : 0u);
        if (failure.tellsTheUser) {
            EXPECT_EQ(window.told.front(), "status:" + text("PROJECT_SAVE_FAILED"));
        }
    }
    // The proposed name is the file's, without the extension.
    EXPECT_EQ(prompts.asked.front(), "file:PROJECT_SAVE_DLG_TITLE default=p");
}

// A control character cannot go into the file: the save writes U+FFFD in its
// place and says so, naming where, instead of reporting a plain success.
TEST_F(ProjectSessionTest, ASaveThatReplacesCharactersSaysWhere)
{
    change(L"bell\u0007");
    prompts.files["PROJECT_SAVE_DLG_TITLE"] = file("p");
    ASSERT_TRUE(session.saveAs(true));
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_EQ(prompts.asked.back(), "SAVE_CHARACTERS_REPLACED");
    EXPECT_NE(prompts.texts["SAVE_CHARACTERS_REPLACED"].Find("bell"), wxNOT_FOUND)
        << prompts.texts["SAVE_CHARACTERS_REPLACED"];
    // Replaced characters do not turn the save into a failure: the project counts as saved, and
    // the message only informs.
    EXPECT_FALSE(dirty());
}

TEST_F(ProjectSessionTest, UnsavedChangesAreSavedDiscardedOrKeptAsTheUserSays)
{
    const struct {
        const char* what;
        bool changed;
        Answer answer;
        const char* chosen;
        bool mayGoOn;
        bool savedAfter;
    } cases[] = {
        {"nothing changed: nothing asked", false, Answer::Cancel, "", true, false},
        {"cancel", true, Answer::Cancel, "", false, false},
        {"discard", true, Answer::No, "", true, false},
        {"save, chooser cancelled", true, Answer::Yes, "", false, false},
        {"save", true, Answer::Yes, "kept", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session.startNew();
        prompts.asked.clear();
        // Both maps are replaced as a whole, so no answer from an earlier round can be left over.
        prompts.answers = {{"SAVE_DIRTY_PROJECT", c.answer}};
        prompts.files = {{"PROJECT_SAVE_DLG_TITLE", *c.chosen ? file(c.chosen) : wxString()}};
        if (c.changed)
            change(L"A");
        // Yes lets the caller go on only if the save really happens. With Yes and a cancelled
        // chooser nothing is written, the result is false and the project keeps its changes.
        EXPECT_EQ(session.askSaveChanges(), c.mayGoOn);
        EXPECT_EQ(prompts.asked.empty(), !c.changed);
        // Discarding does not clear the changed state, since the question only gives permission:
        // for "discard" this expects true && !false, so still dirty although the caller may go on.
        EXPECT_EQ(dirty(), c.changed && !c.savedAfter);
        EXPECT_EQ(session.getPath().empty(), !c.savedAfter);
    }
}

TEST_F(ProjectSessionTest, LoadReplacesTheProjectOrKeepsTheOpenOne)
{
    const wxString good = file("good.qvl3");
    writeProject(good, {L"A", L"B"});
    writeFileBytes(work.file("broken.qvl3"), "<not a project");
    // Cut off in the middle, as by a full disk or a copy that did not end.
    const std::string whole = readFileBytes(work.file("good.qvl3"));
    writeFileBytes(work.file("truncated.qvl3"), whole.substr(0, whole.size() / 2));
    // The bytes are those of good.qvl3, so only the extension can make the session treat this file
    // as the old format.
    writeFileBytes(work.file("old.qv"), whole);

    // codes null: the open project stays as it was, with its changes and path.
    const struct {
        const char* what;
        const char* name;
        const char* saveAsChosen;
        bool loaded;
        const wchar_t* codes;
        const char* path;
        std::vector<wxString> asked;
    } cases[] = {
        {"a project file", "good.qvl3", "", true, L"A;B;", "good.qvl3", {}},
        {"a broken file: told, and the open project stays", "broken.qvl3", "", false, nullptr, "", {"FILE_ERROR"}},
        {"a truncated file: the same", "truncated.qvl3", "", false, nullptr, "", {"FILE_ERROR"}},
        {"a missing file: the same", "none.qvl3", "", false, nullptr, "", {"FILE_ERROR"}},
        {"the old format saved anew", "old.qv", "new", true, L"A;B;", "new.qvl3",
         {"OLD_FORMAT_HINT", "file:PROJECT_SAVE_DLG_TITLE default=old"}},
        {"the old format not saved: a new empty project", "old.qv", "", false, L"", "",
         {"OLD_FORMAT_HINT", "file:PROJECT_SAVE_DLG_TITLE default=old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        change(L"unsaved");
        // The open project carries over from one round to the next, so a kept project is compared
        // with this snapshot and not with a fixed list.
        const std::wstring codesBefore = codes();
        const std::wstring pathBefore = session.getPath();
        const auto lockBefore = lock();
        prompts.answers = {{"SAVE_DIRTY_PROJECT", Answer::No}};
        prompts.files = {{"PROJECT_SAVE_DLG_TITLE", *c.saveAsChosen ? file(c.saveAsChosen) : wxString()}};
        prompts.asked.clear();
        window.told.clear();
        EXPECT_EQ(session.load(file(c.name)), c.loaded);
        const bool kept = c.codes == nullptr;
        EXPECT_EQ(codes(), kept ? codesBefore : std::wstring(c.codes));
        // No to the save question does not throw the changes away by itself. If the file then
        // fails to load, the open project is still there and still dirty.
        EXPECT_EQ(dirty(), kept);
        // Three outcomes: a kept project keeps its earlier path, a loaded one has the path of the
        // case, and an empty path in the case means a new project that has no file yet.
        EXPECT_EQ(session.getPath(), kept ? pathBefore : *c.path ? file(c.path).ToStdWstring() : std::wstring());
        if (kept) {
            EXPECT_EQ(lock(), lockBefore);
        }
        // The question about unsaved changes comes first in each round, before any message about
        // the file itself, so the cases list only what follows it.
        std::vector<wxString> expected = {"SAVE_DIRTY_PROJECT"};
        expected.insert(expected.end(), c.asked.begin(), c.asked.end());
        EXPECT_EQ(prompts.asked, expected);
        // The panels are rebuilt when the project was replaced; a failure is on the status line.
        EXPECT_EQ(std::find(window.told.begin(), window.told.end(), "replaced") != window.told.end(), !kept);
        EXPECT_EQ(std::find(window.told.begin(), window.told.end(), "failure:" + text("PROJECT_LOAD_FAILED")) !=
                      window.told.end(),
                  kept);
        if (kept) {
            EXPECT_NE(prompts.texts["FILE_ERROR"].Find(c.name), wxNOT_FOUND) << prompts.texts["FILE_ERROR"];
        }
    }

    // A save of the file killed before its rename left its temporary file
    // beside it (named by this host and the ended process); opening the file
    // removes it.
    std::string sample;
    ::close(createTemporaryBeside(utf8FromWx(good), sample));
    ::unlink(sample.c_str());
    // The child ends at once and is waited for, which gives the number of a process that no longer
    // runs. It uses _exit so that it does not run the exit handlers or flush the buffers it
    // inherited from the test program.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::size_t mark = sample.find(".tmp-qv");
    // Keeps the sample's name up to 15 characters from the mark, which is the 7 of ".tmp-qv" and
    // the 8 after them, and then puts in the ended process's number. The start of the name thus
    // comes from the real naming code and not from a copy of its rules.
    const std::string left = sample.substr(0, mark + 15) + "-" + std::to_string(ended) + "-0123abcd";
    writeFileBytes(left, "half a project");
    prompts.answers = {{"SAVE_DIRTY_PROJECT", Answer::No}};
    ASSERT_TRUE(session.load(good));
    EXPECT_FALSE(std::filesystem::exists(left)) << left;
}

// A load shows how far it has come: each per cent once per kind of item,
// rising to 100, however many items there are.
TEST_F(ProjectSessionTest, LoadShowsItsProgressOncePerPerCent)
{
    // One count below and one above a hundred: with 3 codes there are fewer steps than
    // percentages, with 250 several codes share one percentage.
    for (const int count : {3, 250}) {
        SCOPED_TRACE(count);
        std::vector<std::wstring> names;
        for (int i = 0; i < count; ++i)
            names.push_back(L"Code " + std::to_wstring(i));
        writeProject(file("many.qvl3"), names);
        window.progress.shown.clear();
        ASSERT_TRUE(session.load(file("many.qvl3")));

        // Only the lines about codes are gathered, because each kind of item counts up to 100 on
        // its own and a mixed list would not be sorted.
        std::vector<int> percents;
        for (const auto& [line, percent] : window.progress.shown)
            if (line.Contains(text("PROJECT_LOAD_PROCESS_ITEM_TYPE_CODE")))
                percents.push_back(percent);
        ASSERT_FALSE(percents.empty());
        EXPECT_EQ(percents.back(), 100);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        // No two neighbours are equal, and as the list is sorted, no percentage occurs twice.
        EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end());
        // From 0 to 100 there are 101 whole percentages, so 250 codes may give at most 101
        // reports, while 3 codes may give at most 3.
        EXPECT_LE(percents.size(), std::size_t(std::min(count, 101)));
    }
}

TEST_F(ProjectSessionTest, RecoveryGivesBackTheFileAndStateOnlyWhenTheCopyLoads)
{
    const wxString copy = file("copy.qvl3");
    writeProject(copy, {L"C"});
    const std::string original = work.file("original.qvl3").string();

    RecoveryInfo info;
    info.lastSave = copy.utf8_string();
    // This file is never written: the recovered session must take the path from the record and the
    // contents from the copy.
    info.lastProject = original;
    info.dirty = true;
    ASSERT_TRUE(session.recover(info));
    EXPECT_EQ(codes(), L"C;");
    EXPECT_EQ(session.getPath(), wxString::FromUTF8(original).ToStdWstring());
    EXPECT_TRUE(dirty());
    // The record must name the user's own file and not the copy, or a second recovery would take
    // the copy for the project.
    EXPECT_EQ(lock()[LOCK_LAST_PROJECT], original);
    EXPECT_EQ(lock()[LOCK_DIRTY_STATE], LOCK_DIRTY);
    EXPECT_EQ(window.told.back(), "path recovered");

    // A copy that does not load must not leave the recorded path behind: the
    // next save would write an empty project over the user's file.
    prompts.answers = {{"SAVE_DIRTY_PROJECT", Answer::No}};
    info.lastSave = work.file("gone.qvl3").string();
    EXPECT_FALSE(session.recover(info));
    EXPECT_TRUE(session.getPath().empty());
    EXPECT_EQ(codes(), L"");
    EXPECT_EQ(lock()[LOCK_LAST_PROJECT], "");
}

TEST_F(ProjectSessionTest, AutosaveWritesACopyOnlyWhenNeededAndSaysSoOnlyWhenItMay)
{
    // Unchanged: no copy unless forced.
    session.autosave(false);
    EXPECT_TRUE(fs::is_empty(autosave()));
    change(L"A");
    session.autosave(false);
    std::tm local{};
    // The same moment as the fixture's clock, turned into local time, so the name worked out here
    // matches the one the session gives its copy.
    const std::time_t time = 1700000000;
    localtime_r(&time, &local);
    const std::wstring copy = makeAutosaveCopyPath(wxString::FromUTF8(autosave().string()).ToStdWstring(),
                                                   session.getPath(), local, guard.getProcessId());
    EXPECT_EQ(codesIn(copy), L"A;");
    EXPECT_EQ(lock()[LOCK_LAST_SAVE], wxString(copy).utf8_string());
    EXPECT_EQ(lock()[LOCK_DIRTY_STATE], LOCK_DIRTY);
    // An autosave is no save by the user: the project stays changed and a later close still has to
    // ask.
    EXPECT_TRUE(dirty());
    EXPECT_TRUE(prompts.asked.empty());

    // A folder that is not there: the timer's copy tells the user, the
    // emergency copy (forced) asks nothing; the record keeps the last copy.
    PreferenceManager::preferences().set(AUTOSAVE_DIR, wxString::FromUTF8((work.path() / "gone").string()));
    // The forced copy comes first, while asked is still empty, so the check after it shows that it
    // was silent. In the other order the message of the timer's copy would already be in the list.
    session.autosave(true);
    EXPECT_TRUE(prompts.asked.empty());
    session.autosave(false);
    EXPECT_EQ(prompts.asked, std::vector<wxString>{"PROJECT_FILE_SAVE_FAILED"});
    EXPECT_EQ(lock()[LOCK_LAST_SAVE], wxString(copy).utf8_string());

    // A folder the user may not write: the message heads with that, not
    // with a guessed full disk.
    const fs::path locked = work.path() / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    PreferenceManager::preferences().set(AUTOSAVE_DIR, wxString::FromUTF8(locked.string()));
    prompts.asked.clear();
    {
        // The braces end this object's life before the folder's permissions are restored below;
        // only the write attempt runs under it.
        FileAccessOfNobody nobody;
        session.autosave(false);
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(prompts.asked, std::vector<wxString>{"PROJECT_FILE_SAVE_FAILED"});
    EXPECT_TRUE(prompts.texts["PROJECT_FILE_SAVE_FAILED"].StartsWith(
        "Could not write project file: no permission to write there.\n\n"))
        << prompts.texts["PROJECT_FILE_SAVE_FAILED"];
    EXPECT_EQ(lock()[LOCK_LAST_SAVE], wxString(copy).utf8_string());
}

TEST_F(ProjectSessionTest, OpenSendsEachSelectionWhereItBelongs)
{
    const wxString project = file("p.qvl3");
    writeProject(project, {L"P"});
    writeFileBytes(work.file("a.txt"), "alpha");
    writeFileBytes(work.file("b.txt"), "beta");
    const struct {
        const char* what;
        std::vector<wxString> files;
        const wchar_t* codes;
        std::vector<wxString> asked;
        std::vector<wxString> told;
    } cases[] = {
        {"texts are imported", {file("a.txt"), file("b.txt")}, L"", {}, {"import:a.txt", "import:b.txt"}},
        {"a project is loaded", {project}, L"P;", {}, {"release", "replaced", "path"}},
        {"a project among texts is refused", {project, file("a.txt")}, L"", {"INVALID_FILE_SELECTION_1"}, {}},
        {"a file that cannot be read stops the open", {file("a.txt"), file("none.txt")}, L"", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session.startNew();
        prompts.asked.clear();
        window.told.clear();
        // The selection is judged as a whole before anything is done with it. In the last two
        // cases a.txt could be imported, yet told stays empty, so a refused selection must not be
        // imported in part.
        session.open(c.files);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(prompts.asked, c.asked);
        EXPECT_EQ(window.told, c.told);
    }
}

TEST_F(ProjectSessionTest, CloseAsksUnlessItCannotBeRefusedAndThenKeepsACopy)
{
    change(L"A");
    prompts.answers = {{"SAVE_DIRTY_PROJECT", Answer::Cancel}};
    // The argument says whether the close may be refused. With true, Cancel keeps the project open
    // and no copy is written.
    EXPECT_FALSE(session.close(true));
    EXPECT_EQ(codes(), L"A;");
    EXPECT_TRUE(fs::is_empty(autosave()));

    // The window goes whatever the answer: the changes stay as a copy the
    // next start offers.
    EXPECT_TRUE(session.close(false));
    // The path is taken from the record, since that is where the next start looks for it.
    const std::string copy = lock()[LOCK_LAST_SAVE];
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(codesIn(wxString::FromUTF8(copy)), L"A;");
    EXPECT_EQ(lock()[LOCK_DIRTY_STATE], LOCK_DIRTY);
    EXPECT_EQ(codes(), L"");
}

TEST_F(ProjectSessionTest, FusionMergesOnlyWhenConfirmedAndClosesTheOtherProjectEitherWay)
{
    writeProject(file("other.qvl3"), {L"O"});
    writeFileBytes(work.file("other.txt"), "not a project");
    change(L"A");
    // A fusion opens the other project beside the current one. The count must be back at this
    // value after each case, cancelled or merged.
    const std::size_t openBefore = ProjectRegistry::getOpenProjects().size();
    const struct {
        const char* what;
        const char* chosen;
        const wchar_t* label;
        bool merged;
    } cases[] = {
        {"the chooser cancelled", "", L"x", false},
        {"a file of another kind", "other.txt", L"x", false},
        {"the label question cancelled", "other.qvl3", L"", false},
        {"confirmed", "other.qvl3", L"other", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.files = {{"FUSION_PROJECT", *c.chosen ? file(c.chosen) : wxString()}};
        prompts.fusionLabel = c.label;
        window.told.clear();
        EXPECT_EQ(session.fuse(), c.merged);
        // The confirmed case has to stay last: its merge changes the open project to "A;O;", and a
        // case after it would no longer start from "A;".
        EXPECT_EQ(codes(), c.merged ? L"A;O;" : L"A;");
        EXPECT_EQ(ProjectRegistry::getOpenProjects().size(), openBefore);
        EXPECT_EQ(window.told, c.merged ? std::vector<wxString>{"merged"} : std::vector<wxString>{});
    }
    // The chooser lists project files whatever the case of their extension.
    for (const char* pattern : {"*.[qQ][vV][lL]3", "*.[qQ][dD][pP][xX]"})
        EXPECT_NE(prompts.wildcards["FUSION_PROJECT"].Find(pattern), wxNOT_FOUND) << pattern;
    // The copy before the merge names the open project's state, and the
    // record says there are unsaved changes.
    EXPECT_FALSE(lock()[LOCK_LAST_SAVE].empty());
    EXPECT_EQ(lock()[LOCK_DIRTY_STATE], LOCK_DIRTY);
}

} // namespace

TEST_F(ProjectSessionTest, ASaveOverAFileAnotherSessionSavedSinceAsksFirst)
{
    const struct {
        const char* what;
        Answer answer;
        const char* fileHolds;
        const char* savedAs;
    } cases[] = {
        {"cancel keeps the other's save", Answer::Cancel, "A;B;", nullptr},
        {"replace puts mine there", Answer::Yes, "A;M;", nullptr},
        {"save as leaves the other's save and writes mine elsewhere", Answer::No, "A;B;", "mine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each answer gets a file of its own: p_00.qvl3 for Cancel, p_10.qvl3 for Yes and
        // p_01.qvl3 for No. A round thus never meets the saves of an earlier one.
        const std::string saved = work.file(std::string("p_") + std::to_string(c.answer == Answer::Yes) +
                                            std::to_string(c.answer == Answer::No) + ".qvl3")
                                      .string();
        writeProject(wxString::FromUTF8(saved), {L"A"});
        ASSERT_TRUE(session.load(wxString::FromUTF8(saved)));
        const auto mine = ProjectRegistry::getCurrentProject();

        // A second copy of the program opens the same file and saves it.
        ScriptedPrompts otherPrompts;
        RecordingWindow otherWindow;
        CrashGuard otherGuard{4343};
        otherGuard.setDirectory(autosave().string());
        ProjectSession other{otherPrompts, otherWindow, otherGuard};
        // The second session needs a project of its own to load over, because a load replaces the
        // current one and would otherwise take the first session's away.
        ProjectRegistry::setCurrentProject(ProjectRegistry::createProject());
        ASSERT_TRUE(other.load(wxString::FromUTF8(saved)));
        change(L"B");
        // With false the save goes to the known path without a chooser, as the empty list of
        // questions below confirms; true, used in the tests above, brings up the chooser.
        ASSERT_TRUE(other.saveAs(false));
        EXPECT_TRUE(otherPrompts.asked.empty());
        const auto theirs = ProjectRegistry::getCurrentProject();

        // Back in the first one: its own change, then the save and autosave.
        ProjectRegistry::setCurrentProject(mine);
        change(L"M");
        session.autosave(false);
        // The first session's autosave must go to its own copy and leave the shared file as the
        // other session saved it.
        EXPECT_EQ(codesIn(saved), L"A;B;");
        prompts.asked.clear();
        prompts.answers = {{"PROJECT_FILE_CHANGED_ON_DISK", c.answer}};
        prompts.files = {{"PROJECT_SAVE_DLG_TITLE", c.savedAs ? file(c.savedAs) : wxString()}};
        EXPECT_EQ(session.saveAs(false), c.answer != Answer::Cancel);
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_EQ(prompts.asked.front(), "PROJECT_FILE_CHANGED_ON_DISK");
        EXPECT_NE(prompts.texts["PROJECT_FILE_CHANGED_ON_DISK"].find(wxFileName(saved).GetFullName()),
                  wxString::npos);
        EXPECT_EQ(codesIn(saved), wxString(c.fileHolds).ToStdWstring());
        if (c.savedAs) {
            EXPECT_EQ(codesIn(file(std::string(c.savedAs) + ".qvl3")), L"A;M;");
            // The chooser offered a free name beside the changed file, not that file.
            ASSERT_EQ(prompts.asked.size(), 2u);
            // For the No case the file is p_01.qvl3, so the chooser must propose "p_01 (2)".
            EXPECT_EQ(prompts.asked[1], "file:PROJECT_SAVE_DLG_TITLE default=" + wxFileName(saved).GetName() + " (2)");
        }
        EXPECT_EQ(dirty(), c.answer == Answer::Cancel);

        // Once saved here, the next save asks nothing.
        if (c.answer != Answer::Cancel) {
            // A save has to renew what the session knows of the file on disk, or it would take its
            // own write for someone else's and ask again.
            prompts.asked.clear();
            change(L"N");
            EXPECT_TRUE(session.saveAs(false));
            EXPECT_TRUE(prompts.asked.empty());
        }
        // The second project is closed while it is current, then the first is made current again,
        // so that startNew() and the fixture's teardown act on the first session's project.
        ProjectRegistry::setCurrentProject(theirs);
        ProjectRegistry::closeProject(theirs);
        ProjectRegistry::setCurrentProject(mine);
        session.startNew();
    }
}
