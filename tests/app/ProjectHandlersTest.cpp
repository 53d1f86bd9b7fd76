// Saving, autosave, closing and recovery of the main window, with the
// dialogs answered by the test and a data folder of the test's own.
#include "app/MainFrame.h"

#include "CallbackScope.h"
#include "app/AppEventFilter.h"
#include "app/ShellContext.h"
#include "app/core/AutosaveCopies.h"
#include "base/Constants.h"
#include "app/core/CrashGuard.h"
#include "GuiTest.h"
#include "app/ProjectDialogs.h"
#include "app/MainFrameCommands.h"
#include "app/ProjectHandlers.h"
#include "FileAccessOfNobody.h"
#include "ProjectCodes.h"
#include "app/TestHooks.h"
#include "LogCapture.h"
#include "ShellTestSupport.h"
#include "TimerSeam.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "controllers/StatusController.h"
#include "../commands/ProjectSnapshot.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "gui/CursorManager.h"
#include "gui/DrawingUtils.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "gui/GuiContext.h"
#include "gui/MessageDlg.h"
#include "gui/QvDialog.h"
#include "gui/StatusCtrl.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"
#include "base/LastFilesList.h"
#include "views/SelectorTab.h"
#include "views/ViewArea.h"
#include "views/ViewSelector.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qvtest::readFileBytes;
using qvtest::writeFileBytes;

// Answers by key; records every question in order.
class AnsweringDialogs : public ProjectDialogs {
public:
    // The four containers belong to the fixture and are held by reference, so a test can change
    // its answers after the object has been handed to the shell and read the record without going
    // through it. The destructor touches none of them, so it does not matter that the fixture's
    // containers are destroyed before the shell that owns this object.
    AnsweringDialogs(std::map<wxString, int>& answers, std::map<wxString, wxString>& files,
                     std::vector<wxString>& asked, std::vector<wxString>& opened)
        : answers(answers), files(files), asked(asked), opened(opened)
    {
    }
    // Returns whatever the test last put into opened; an empty list stands for a cancelled dialog.
    // Unlike ask and chooseFile, this one does not call onAsk, so a callback cannot hook in here.
    std::vector<wxString> chooseFilesToOpen(wxWindow*, const wxString& titleKey, const wxString&) override
    {
        asked.push_back("filedlg:" + titleKey);
        return opened;
    }
    // The order inside matters: the key is recorded first, then onAsk runs, and the answer is
    // looked up last. A callback can therefore still set the answer to the very question it is
    // told about. A key without an entry in answers gets defaultAnswer for the buttons shown.
    int ask(wxWindow*, const wxString& key, const wxString& text, Buttons buttons) override
    {
        asked.push_back(key);
        if (onAsk)
            onAsk(key);
        // Overwrites the text of an earlier question with the same key. Tests that ask the same
        // question several times have to read or clear the map in between.
        texts[key] = text;
        const auto found = answers.find(key);
        return found == answers.end() ? defaultAnswer(buttons) : found->second;
    }
    // Leaves its key in asked, but neither stores the text nor calls onAsk. Looking up a hint's
    // key in texts finds nothing.
    void hint(wxWindow*, const wxString& key, const wxString&, const wxString&) override { asked.push_back(key); }
    // The record carries the proposed file name, as in "filedlg:PROJECT_SAVE_DLG_TITLE
    // default=keys", while onAsk and the lookup in files go without it. A title without an entry
    // yields an empty string, which the callers under test take as a cancelled dialog.
    wxString chooseFile(wxWindow*, const wxString& titleKey, const wxString& proposedName, const wxString&,
                        bool) override
    {
        asked.push_back("filedlg:" + titleKey + " default=" + proposedName);
        if (onAsk)
            onAsk("filedlg:" + titleKey);
        const auto found = files.find(titleKey);
        return found == files.end() ? wxString() : found->second;
    }

private:
    std::map<wxString, int>& answers;
    std::map<wxString, wxString>& files;
    std::vector<wxString>& asked;
    std::vector<wxString>& opened;

public:
    // The text last shown under each key.
    std::map<wxString, wxString> texts;
    // Called with each question's key (a file dialog's as "filedlg:" and its
    // title key) as it is asked.
    std::function<void(const wxString& key)> onAsk;
};

// Each test gets its own main window, an autosave folder inside a temporary directory and dialogs
// that answer from maps. Tests steer the program by filling answers, files and opened, call the
// project tool, and then compare asked, the lock file, the copies and the preferences.
class ProjectHandlersTest : public ::testing::Test {
protected:
    // Tests that put a callback in here capture their own local variables by reference, so they
    // set it back to nullptr before they return.
    GuiContext desktop;
    ShellContext shell;
    // The autosave folder, the crash guard's directory and the answering dialogs are in place
    // before the window is made, so nothing the window does while it is built can reach another
    // folder or open a real question.
    void SetUp() override
    {
        fs::create_directories(autosave());
        PreferenceManager::preferences().set(AUTOSAVE_DIR, wxString::FromUTF8(autosave().string()));
        CrashGuard::instance().setDirectory(autosave().string());
        auto dialogs = std::make_unique<AnsweringDialogs>(answers, files, asked, opened);
        // The raw pointers are taken before the move, because the unique_ptr is empty afterwards.
        // They stay usable for as long as shell.projectDialogs keeps this object.
        dialogTexts = &dialogs->texts;
        answering = dialogs.get();
        shell.projectDialogs = std::move(dialogs);
        frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        // A fixed width that tests can build on: the closing test resizes to 1300 and tells by the
        // stored width whether the settings were written.
        frame->SetSize(1400, 800);
        frame->Show();
        qvtest::pumpEvents();
    }
    // A test that closes the window itself sets frame to null, and then nothing is destroyed here.
    // Destroy on a top-level window puts the deletion off until events are handled, hence the
    // pumping before the lock file goes. The crash guard is shared by the whole process, so its
    // directory is reset last to keep this test's folder from reaching the next one.
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        qvtest::pumpEvents();
        CrashGuard::instance().removeLockFile();
        CrashGuard::instance().setDirectory("");
    }

    fs::path autosave() const { return work.path() / "autosave"; }
    // The lock file as a whole, so that tests can compare it line by line including the order. An
    // empty result is what the tests read as nothing recorded.
    std::string lockFile() const { return readFileBytes(CrashGuard::instance().getLockFilePath()); }
    // The line every record of this process ends with.
    static std::string startTimeLine()
    {
        return "START_TIME=" + std::to_string(CrashGuard::instance().getStartTime()) + "\n";
    }
    // Asks the project that is current at the moment of the call. After a load or a new project it
    // therefore speaks of the new one, not of the project the test began with.
    static bool dirty() { return ProjectRegistry::getCurrentProject()->isDirty(); }
    // Goes through the command stack and not straight to the registry, so the project counts as
    // changed and the step can be undone. That makes it the usual way here to get an unsaved
    // project; addText is the counterpart that leaves no step.
    static void change(const std::wstring& codeName = L"A")
    {
        const auto project = ProjectRegistry::getCurrentProject();
        CommandStack::execute(Command::createNewCodeCommand(codeName, project->getRootCode(), -1));
    }
    // The top-level code names of the project in the file; "!" when it does not load.
    static std::wstring codesIn(const fs::path& file)
    {
        return qvtest::topCodeNamesIn(wxString::FromUTF8(file.string()));
    }
    // The codes of the code manager's rows, in row order.
    static std::wstring managerRows()
    {
        std::wstring names;
        for (const auto& code : MainFrame::getCodeManager()->getRowCodes())
            names += code->getName() + L";";
        return names;
    }
    // Reads a fresh list from the preferences, so the tests see what was stored and not what the
    // window may hold in memory.
    static std::vector<wxString> recentProjects()
    {
        LastFilesList recent(LAST_PROJECT_0);
        recent.load(PreferenceManager::preferences());
        return recent.getPaths();
    }
    // A project made by build, written to the file in the own format.
    static void writeProject(const fs::path& file, const std::function<void(const Project::Ptr&)>& build)
    {
        // The project lives just long enough to be written. A failed write is reported with
        // EXPECT, which lets the close below still run, so no extra project stays open to upset
        // the tests that count the open ones.
        const auto project = ProjectRegistry::createProject();
        build(project);
        EXPECT_TRUE(writeProjectFile(project, wxString::FromUTF8(file.string())));
        ProjectRegistry::closeProject(project);
    }
    // Adds the text straight to the registry, without a command. No undo step arises, and the
    // fusion tests rely on this when they expect that nothing can be undone after a refused merge.
    static void addText(const Project::Ptr& project, const std::wstring& title, const std::wstring& content)
    {
        DocumentRegistry::addDocument(DocumentRegistry::createText(title, {content}, project), -1, project, false);
    }
    // Picks out the project copies by extension, so the lock file in the same folder is not
    // counted. A directory is listed in no particular order; callers check that there is exactly
    // one copy before they take the first.
    std::vector<fs::path> copies() const
    {
        std::vector<fs::path> result;
        for (const auto& entry : fs::directory_iterator(autosave()))
            if (entry.path().extension() == ".qvl3")
                result.push_back(entry.path());
        return result;
    }

    XmlLibraryScope xml;
    qvtest::ShellStores stores;
    qvtest::TempDir work;
    std::map<wxString, int> answers;
    std::map<wxString, wxString> files;
    std::vector<wxString> asked;
    std::vector<wxString> opened;
    // This and answering point into the object owned by shell.projectDialogs. They must not be
    // used once a test has replaced or dropped it, as the test of the failing autosave does.
    std::map<wxString, wxString>* dialogTexts = nullptr;
    AnsweringDialogs* answering = nullptr;
    // The window under test, destroyed by TearDown if it is still set. A test that lets the window
    // go has to clear this pointer, and one that makes another window has to store it here.
    MainFrame* frame = nullptr;
};

// The same project runs through three saves under different names and then through a plain one, so
// the later rows also show that a new path replaces the earlier one in the title, the lock file
// and the preferences.
TEST_F(ProjectHandlersTest, SaveAsWritesTheFileAndRecordsIt)
{
    struct Case {
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {
        {"s1", "s1.qvl3"},
        {"s2.qvl3", "s2.qvl3"},
        {"s3.QVL3", "s3.QVL3.qvl3"}, // the format's extension is compared as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Names the new code after the row's file, so the file can be recognised by its content.
        // The codes add up over the rows: the second file holds s1 and s2.qvl3, which is why the
        // check below searches for the name and does not compare the whole list.
        change(wxString(c.chosen).ToStdWstring());
        files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8(work.file(c.chosen).string());
        ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
        const std::string written = work.file(c.written).string();
        EXPECT_EQ(frame->getProjectPath(), wxString::FromUTF8(written).ToStdWstring());
        EXPECT_NE(codesIn(written).find(wxString(c.chosen).ToStdWstring()), std::wstring::npos);
        EXPECT_FALSE(dirty());
        // After a real save both paths in the record are the project file itself. An autosave
        // differs: there LAST_SAVE names the copy, and a project without a path has no
        // LAST_PROJECT line.
        EXPECT_EQ(lockFile(),
                  "DIRTY_STATE=CLEAN\nLAST_PROJECT=" + written + "\nLAST_SAVE=" + written + "\n" + startTimeLine());
        EXPECT_TRUE(frame->GetTitle().StartsWith(wxString::FromUTF8(written) + " - ")) << frame->GetTitle();
        EXPECT_EQ(PreferenceManager::preferences().getString(LAST_PATH), wxString::FromUTF8(work.path().string()));
    }
    // A plain save of a saved project asks nothing and writes the same file.
    asked.clear();
    change(L"later");
    // The argument false asks for a plain save, which goes to the known path without a dialog.
    // With true the file dialog comes up even for a project that has a path.
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(false));
    EXPECT_TRUE(asked.empty());
    EXPECT_NE(codesIn(work.file("s3.QVL3.qvl3")).find(L"later;"), std::wstring::npos);
    // Cancelling the dialog changes nothing.
    files.clear();
    // With files emptied the file dialog returns an empty name, that is, it is cancelled. The
    // change before it makes sure there is an unsaved state that a wrongly finished save would
    // clear.
    change(L"unsaved");
    EXPECT_FALSE(frame->getProjectTool().saveProjectAs(true));
    EXPECT_TRUE(dirty());
    // The proposal is the current file name without its last extension: s3.QVL3.qvl3 gives
    // s3.QVL3, so the capitals written by the user stay part of the name.
    EXPECT_EQ(asked.back(), "filedlg:PROJECT_SAVE_DLG_TITLE default=s3.QVL3");
}

TEST_F(ProjectHandlersTest, SaveHotkeysSaveAndAskAsTheyShould)
{
    // Hands the key straight to the application's event filter, the place where the hotkeys are
    // handled, so the result does not depend on the keyboard focus or on a window manager.
    const auto press = [this](int modifiers) {
        wxKeyEvent key = qvtest::keyDown(frame->getMainPanel(), 'S', modifiers);
        return filterApplicationEvent(key, frame);
    };
    // Never saved: the save key asks for the file too.
    change(L"A");
    files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8(work.file("keys").string());
    press(wxMOD_CONTROL);
    EXPECT_EQ(asked, std::vector<wxString>{"filedlg:PROJECT_SAVE_DLG_TITLE default="});
    EXPECT_NE(codesIn(work.file("keys.qvl3")).find(L"A;"), std::wstring::npos);
    // Saved: it writes the same file; save as asks again.
    change(L"B");
    press(wxMOD_CONTROL);
    // The record was not cleared since the first save, so a size that is still 1 means the second
    // press asked nothing.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(codesIn(work.file("keys.qvl3")), L"A;B;");
    files.clear();
    press(wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(asked.back(), "filedlg:PROJECT_SAVE_DLG_TITLE default=keys");
}

TEST_F(ProjectHandlersTest, NewTextHotkeyDoesWhatTheTextMenuDoes)
{
    const struct {
        const char* what;
        std::function<void()> ask;
    } ways[] = {
        {"the text menu's new text",
         [this] {
             wxCommandEvent click(wxEVT_BUTTON, 192);
             click.SetEventObject(frame->getMainPanel());
             EXPECT_TRUE(frame->getMainPanel()->GetEventHandler()->ProcessEvent(click));
         }},
        {"the new-text hotkey",
         [this] {
             wxKeyEvent key = qvtest::keyDown(frame->getMainPanel(), 'T', wxMOD_CONTROL);
             EXPECT_EQ(filterApplicationEvent(key, frame), 1);
         }},
    };
    const auto project = ProjectRegistry::getCurrentProject();
    // Both ways work on the same project. The undo at the end of the first one empties the
    // document list again; without it the second way would find two texts and could not show that
    // it adds exactly one.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        way.ask();
        const auto texts = DocumentRegistry::getDocuments(project);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts.front()->getTitle(), PreferenceManager::texts().getString(L"NEW_TEXT").ToStdWstring());
        EXPECT_EQ(frame->getShownText(), texts.front());
        EXPECT_TRUE(dirty());
        // One step takes it away again, and nothing is left to undo.
        CommandStack::undoCurrent();
        EXPECT_TRUE(DocumentRegistry::getDocuments(project).empty());
        EXPECT_FALSE(CommandStack::canUndoCurrent());
    }
}

// Three different failures hit the same project one after the other, and the state is compared
// once at the end. The old file, the path, the unsaved mark and the lock file must have come
// through all of them unchanged.
TEST_F(ProjectHandlersTest, FailedSaveKeepsTheOldFileAndTellsTheUser)
{
    const fs::path folder = work.path() / "projects";
    fs::create_directories(folder);
    const fs::path target = folder / "p.qvl3";
    change(L"Old");
    files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8(target.string());
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
    const std::string before = readFileBytes(target);
    const std::string lockBefore = lockFile();
    change(L"New");

    // The folder turned read-only.
    fs::permissions(work.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Leaves the folder readable and searchable but not writable, so no new file can be created in
    // it. The parent was given search permission for others just before, as a different identity
    // could not even reach the folder otherwise and the save would fail for another reason.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    asked.clear();
    bool saved = true;
    {
        // Permission bits do not hold back a privileged user, so the save runs with the file
        // access of an unprivileged one. The block keeps this to the save itself; the permissions
        // below are restored with the test's own rights again.
        FileAccessOfNobody nobody;
        saved = frame->getProjectTool().saveProjectAs(false);
    }
    // Restored at once, so that the next failure comes from the size limit and not from the
    // folder.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(saved);
    EXPECT_EQ(asked, std::vector<wxString>{"PROJECT_FILE_SAVE_FAILED"});

    // The disk is full: past a few bytes every write fails (a file size
    // limit stands in for the full disk).
    {
        // The order is deliberate. By default SIGXFSZ ends the process, so it is ignored before
        // the limit is lowered; a write past the limit then returns an error like any other. On
        // the way back the limit is raised first and the previous handler returns last.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Keeps the limits as they were. Inside this block the name hides the string before, which
        // holds the old file's bytes and is used again at the end of the test.
        const rlimit before = limit;
        // Lowers the soft limit alone. The hard limit stays, which is what allows setrlimit to
        // raise the soft one again afterwards without special rights.
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
        asked.clear();
        saved = frame->getProjectTool().saveProjectAs(false);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(asked, std::vector<wxString>{"PROJECT_FILE_SAVE_FAILED"});

    // The folder is a regular file now.
    const fs::path blocked = work.path() / "afile";
    // A path below a regular file cannot be created by anybody, so this failure needs neither
    // permissions nor limits.
    writeFileBytes(blocked, "x");
    files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8((blocked / "x").string());
    asked.clear();
    EXPECT_FALSE(frame->getProjectTool().saveProjectAs(true));
    // Compares just the last entry, because this save goes through the file dialog first and the
    // dialog leaves its own entry in the record.
    EXPECT_EQ(asked.back(), "PROJECT_FILE_SAVE_FAILED");

    EXPECT_EQ(readFileBytes(target), before);
    // Counts the entries of the folder: one is the project file, and anything beyond it would be a
    // leftover of one of the failed saves.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary left";
    // The last attempt chose another path. That the old one still stands shows that a path is
    // taken over after the file has been written, not when it is chosen.
    EXPECT_EQ(frame->getProjectPath(), wxString::FromUTF8(target.string()).ToStdWstring());
    EXPECT_TRUE(dirty());
    EXPECT_EQ(lockFile(), lockBefore);
}

// Each row gives the user's choices and says whether the caller may go on. Going on means that the
// changes are saved or given up; a cancelled file dialog after SAVE counts as a refusal, since
// nothing has been written.
TEST_F(ProjectHandlersTest, AskingToSaveChangesFollowsTheAnswer)
{
    struct Case {
        const char* what;
        bool changed;
        int answer;
        const char* saveTo; // the file dialog's answer; "" cancels
        bool goesOn;
        std::vector<wxString> asked;
    };
    // The row that really saves has to stay last. After it the project has a path, a plain save no
    // longer opens the file dialog, and the rows that expect that dialog would find a shorter
    // record.
    const Case cases[] = {
        {"unchanged: no question", false, ID_MSG_CANCEL, "", true, {}},
        {"CANCEL", true, ID_MSG_CANCEL, "", false, {"SAVE_DIRTY_PROJECT"}},
        {"SAVE_NOT", true, ID_MSG_NO, "", true, {"SAVE_DIRTY_PROJECT"}},
        {"SAVE, file dialog cancelled",
         true,
         ID_MSG_YES,
         "",
         false,
         {"SAVE_DIRTY_PROJECT", "filedlg:PROJECT_SAVE_DLG_TITLE default="}},
        {"SAVE into a file",
         true,
         ID_MSG_YES,
         "asked",
         true,
         {"SAVE_DIRTY_PROJECT", "filedlg:PROJECT_SAVE_DLG_TITLE default="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the unsaved mark left by the row before, so each row decides by its own changed
        // field whether there is anything to ask about.
        CommandStack::setModifiedCurrent(false);
        if (c.changed)
            change();
        answers["SAVE_DIRTY_PROJECT"] = c.answer;
        files["PROJECT_SAVE_DLG_TITLE"] = *c.saveTo ? wxString::FromUTF8(work.file(c.saveTo).string()) : wxString();
        asked.clear();
        // A plain save is part of this call, so the record compared next can hold two entries: the
        // question, and the file dialog that an answer of SAVE leads to when the project has no
        // path yet.
        EXPECT_EQ(frame->getProjectTool().askSaveChanges(), c.goesOn);
        EXPECT_EQ(asked, c.asked);
    }
    EXPECT_TRUE(fs::exists(work.file("asked.qvl3")));
}

// The steps build on each other: an unchanged project, then a changed one, then an unchanged one
// with force. The argument of autosaveProject is the force flag.
TEST_F(ProjectHandlersTest, AutosaveWritesACopyOnlyWhenChangedOrForced)
{
    frame->getProjectTool().autosaveProject(false);
    EXPECT_TRUE(copies().empty()) << "an unchanged project is not copied";
    EXPECT_TRUE(lockFile().empty());

    change(L"Autosaved");
    frame->getProjectTool().autosaveProject(false);
    ASSERT_EQ(copies().size(), 1u);
    const fs::path copy = copies().front();
    // Checks the shape of the name alone, since its parts differ from run to run: digits grouped
    // by hyphens, four more digits, eight hexadecimal ones and a number, then the extension that
    // copies() looks for.
    EXPECT_TRUE(std::regex_match(copy.filename().string(),
                                 std::regex("_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{4}_[0-9a-f]{8}_[0-9]+\\.qvl3")))
        << copy;
    EXPECT_EQ(codesIn(copy), L"Autosaved;");
    // No LAST_PROJECT line here, because the project was never saved under a name. DIRTY with
    // LAST_SAVE set to the copy tells a later recovery which file to load and that the changes are
    // not yet in any project file.
    EXPECT_EQ(lockFile(), "DIRTY_STATE=DIRTY\nLAST_SAVE=" + copy.string() + "\n" + startTimeLine());
    // The copy changes neither the path nor the unsaved state.
    EXPECT_TRUE(dirty());
    EXPECT_TRUE(frame->getProjectPath().empty());

    CommandStack::setModifiedCurrent(false);
    // Forced although nothing is marked as changed. The record turns to CLEAN, so the lock file
    // follows the project's state and not the mere fact that a copy was asked for.
    frame->getProjectTool().autosaveProject(true);
    EXPECT_EQ(CrashGuard::readLockFileValue(LOCK_DIRTY_STATE, CrashGuard::instance().getLockFilePath()), "CLEAN");
}

TEST_F(ProjectHandlersTest, AFailingAutosaveReportsOnceWhileItsMessageIsOpen)
{
    change(L"Unsaved");
    // The folder is gone (a removed stick): the copy cannot be written.
    PreferenceManager::preferences().set(AUTOSAVE_DIR, wxString::FromUTF8((work.path() / "gone").string()));
    int reports = 0;
    // Without the answering dialogs the message becomes a real QvDialog, which modalAnswerer gets
    // to see. This also destroys the object behind answering and dialogTexts, so neither may be
    // used in the rest of this test.
    shell.projectDialogs = nullptr;
    desktop.modalAnswerer = [&](QvDialog& dialog) {
        // Counts the messages. Were the nested autosave below to report its failure too, this
        // callback would be entered again from within itself, and the count would go beyond 1.
        ++reports;
        // The timer fires while the message is open.
        frame->getProjectTool().autosaveProject(false);
        dialog.cancel();
    };
    frame->getProjectTool().autosaveProject(false);
    // The callback refers to the local counter, so it must be gone before this function returns
    // and TearDown handles further events.
    desktop.modalAnswerer = nullptr;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(lockFile().empty()) << "nothing recorded";
    EXPECT_TRUE(dirty());
}

TEST_F(ProjectHandlersTest, AnEscapedExceptionLeavesACopyOfTheChanges)
{
    // A context of the test's own, whose reports are collected and not shown. The shared pointer
    // lets the test read them after the failure has been handled.
    AppContext context;
    auto reports = std::make_shared<qvtest::RecordedMessages>();
    context.failures().reports = reports;
    installProjectHandlerHooks(context);
    // The frame is the application's top window just while the failure is handled. It is withdrawn
    // before TearDown, so the application does not keep a pointer to a window about to be
    // destroyed.
    wxTheApp->SetTopWindow(frame);
    change(L"Before the failure");
    try {
        throw std::runtime_error("index out of range");
    } catch (...) {
        // Called inside the handler because it is given no exception object: here the exception is
        // still the current one and can be looked at.
        EXPECT_TRUE(reportMainLoopException(context.failures()));
    }
    wxTheApp->SetTopWindow(nullptr);
    EXPECT_EQ(reports->shown.size(), 1u);
    EXPECT_TRUE(asked.empty()) << "no question while the program may be failing";
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(codesIn(copies().front()), L"Before the failure;");
}

TEST_F(ProjectHandlersTest, ClosingWithUnsavedChanges)
{
    change(L"Unsaved");
    answers["SAVE_DIRTY_PROJECT"] = ID_MSG_CANCEL;
    // The width stored before the resize. A refused close has to leave it as it is, and the forced
    // one further down has to replace it with 1300.
    const wxString widthBefore = PreferenceManager::preferences().getString(WINDOW_WIDTH);
    frame->SetSize(1300, 790);
    qvtest::pumpEvents();

    // A close that may be refused is refused: the window and the settings stay.
    frame->Close(false);
    qvtest::pumpEvents();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(PreferenceManager::preferences().getString(WINDOW_WIDTH), widthBefore);
    EXPECT_TRUE(copies().empty());

    // One that may not (the session ends) keeps the changes as a copy first.
    wxWeakRef<MainFrame> alive(frame);
    // With true the close cannot be vetoed, so the question about the changes, still answered with
    // CANCEL, cannot hold the window. The copy is what remains of the unsaved work.
    frame->Close(true);
    qvtest::pumpEvents();
    // The weak reference turns null when the window is destroyed. Taking the pointer back from it
    // gives both the proof that the window is gone and the null that keeps TearDown from
    // destroying it a second time.
    frame = alive.get();
    EXPECT_EQ(frame, nullptr);
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(codesIn(copies().front()), L"Unsaved;");
    // The record must name the copy itself. A recovery starts from LAST_SAVE and could not find
    // the changes otherwise.
    EXPECT_EQ(CrashGuard::readLockFileValue(LOCK_LAST_SAVE, CrashGuard::instance().getLockFilePath()),
              copies().front().string());
    EXPECT_EQ(PreferenceManager::preferences().getString(WINDOW_WIDTH), "1300");
}

TEST_F(ProjectHandlersTest, RecoveryRestoresPathAndStateOrLeavesAnEmptyProjectWithoutPath)
{
    change(L"Recovered");
    files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8(work.file("copy").string());
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
    // Well-formed XML with a foreign root element, so the failure comes from the content and not
    // from a file that cannot be read.
    writeFileBytes(work.file("broken.qvl3"), "<?xml version=\"1.0\"?><nothing/>");

    struct Case {
        const char* what;
        const char* lastSave;
        bool dirty;
        bool recovered;
        std::wstring codes;
        std::wstring path;
    };
    // Nothing is ever written under this name. The recovery reads the file in lastSave and merely
    // takes over lastProject as the path, so it has to succeed although no such file is there.
    const std::string project = work.file("the project.qvl3").string();
    const Case cases[] = {
        {"a changed project", "copy.qvl3", true, true, L"Recovered;", wxString::FromUTF8(project).ToStdWstring()},
        {"a saved project", "copy.qvl3", false, true, L"Recovered;", wxString::FromUTF8(project).ToStdWstring()},
        {"a copy that does not load", "broken.qvl3", true, false, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecoveryInfo info;
        info.lastSave = work.file(c.lastSave).string();
        info.lastProject = project;
        info.dirty = c.dirty;
        asked.clear();
        // For the first row this loads copy.qvl3, gives the project the path from the record and
        // marks it as changed. In the last row the load fails, and what is left is an empty
        // project without a path, not the one from the row before.
        EXPECT_EQ(frame->getProjectTool().recoverProject(info), c.recovered);
        std::wstring codes;
        for (const auto& code : ProjectRegistry::getCurrentProject()->getRootCode()->getChildren())
            codes += code->getName() + L";";
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(frame->getProjectPath(), c.path);
        EXPECT_EQ(dirty(), c.recovered && c.dirty);
        EXPECT_EQ(asked, c.recovered ? std::vector<wxString>{} : std::vector<wxString>{"FILE_ERROR"});
        const std::string lock = CrashGuard::instance().getLockFilePath();
        // After a failed recovery the old project path must be gone from the record as well;
        // otherwise the empty project would be taken for that file.
        EXPECT_EQ(CrashGuard::readLockFileValue(LOCK_LAST_PROJECT, lock), c.recovered ? project : "");
        if (c.recovered) {
            EXPECT_EQ(CrashGuard::readLockFileValue(LOCK_DIRTY_STATE, lock), c.dirty ? "DIRTY" : "CLEAN");
        }
        // No question about the recovered changes before the next case.
        CommandStack::setModifiedCurrent(false);
    }
}

// After a load the status line says how it went, for its five seconds, and
// then nothing: the rebuild that follows the load does not take the outcome
// away, and no message of the load's steps stays behind.
TEST_F(ProjectHandlersTest, TheStatusLineShowsTheOutcomeOfALoadForFiveSeconds)
{
    writeFileBytes(work.file("Interview.txt"), "We moved here in spring.");
    writeFileBytes(work.file("broken.qvl3"), "<?xml version=\"1.0\"?><nothing/>");
    writeFileBytes(work.file("broken.qdc"), "<CodeBook");
    const auto path = [this](const char* name) { return wxString::FromUTF8(work.file(name).string()); };
    change(L"Saved");
    files["PROJECT_SAVE_DLG_TITLE"] = path("study");
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
    StatusCtrl* status = frame->getStatusCtrl();
    ASSERT_NE(status, nullptr);

    // The rows hold their colour by reference, so each needs an object that lives as long as the
    // table.
    const wxColour noColour = wxNullColour;
    const struct {
        const char* what;
        const char* file;
        const char* message;
        const wxColour& colour;
    } rows[] = {
        {"a project that loads", "study.qvl3", "Project loaded successfully", noColour},
        {"a project file that does not load", "broken.qvl3", "Project could not be loaded",
         StatusController::errorColour()},
        {"an exchange file that does not load", "broken.qdc", "Project could not be loaded",
         StatusController::errorColour()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frame->getProjectTool().openFiles({path(row.file)});
        // Lets the rebuild that follows the load run before the line is read. A message that this
        // rebuild wipes away would show up here as an empty one.
        qvtest::pumpEvents();
        EXPECT_EQ(status->getMessage(), row.message);
        // The outcome stands without a progress value, so the bar of the load has ended too, even
        // in the rows where the load broke off.
        EXPECT_EQ(status->getValue(), StatusCtrl::noProgress);
        EXPECT_EQ(status->getColour(), row.colour);
        // Lets the timer run out by hand, with the five seconds given in milliseconds, so the test
        // does not have to wait for them.
        qvtest::expireOneShot(status->getClearTimer(), 5000);
        EXPECT_EQ(status->getMessage(), "");
    }

    // An imported text shown in the text view: whatever its loading says
    // ends by itself.
    frame->getProjectTool().openFiles({path("Interview.txt")});
    qvtest::pumpEvents();
    // The text may have finished loading while the events were handled, so an empty line is
    // accepted at once. If a message is there, it must be this one, and its timer has to end it.
    if (!status->getMessage().empty()) {
        EXPECT_EQ(status->getMessage(), "Interview is loading");
        qvtest::expireOneShot(status->getClearTimer(), 1000);
    }
    EXPECT_EQ(status->getMessage(), "");
    CommandStack::setModifiedCurrent(false);
}

TEST_F(ProjectHandlersTest, OpenedFilesGoByTheirExtensionInAnyCase)
{
    std::vector<wxString> fileMessages;
    // Catches the messages raised outside the project dialogs, here the one about an unreadable
    // file. The callback writes to a local vector and is therefore removed at the end of the test.
    desktop.utilityMessages = [&](wxWindow*, const wxString& message) { fileMessages.push_back(message); };
    writeFileBytes(work.file("Interview.TXT"), "Hello");
    writeFileBytes(work.file("notes.txt"), "Bye");
    writeFileBytes(work.file("picture.png"), "png");
    const auto path = [this](const char* name) { return wxString::FromUTF8(work.file(name).string()); };
    // Lists the texts alone, in registry order; other kinds of documents are passed over by the
    // cast.
    const auto titles = [] {
        std::wstring result;
        for (const auto& document : DocumentRegistry::getAllDocuments(ProjectRegistry::getCurrentProject()))
            if (const auto text = std::dynamic_pointer_cast<Text>(document))
                result += text->getTitle() + L";";
        return result;
    };

    // Refused selections change nothing.
    frame->getProjectTool().openFiles({path("notes.txt"), path("picture.png")});
    // An empty selection is answered with the same key as the mixed one before it, hence two equal
    // entries in the record.
    frame->getProjectTool().openFiles({});
    EXPECT_EQ(asked, (std::vector<wxString>{"INVALID_FILE_SELECTION_1", "INVALID_FILE_SELECTION_1"}));
    // The readable file comes first on purpose. If the files were taken in one by one, notes would
    // already be in the project when the second one fails; the empty title list shows that they go
    // in together or not at all.
    frame->getProjectTool().openFiles({path("notes.txt"), path("missing.txt")});
    EXPECT_EQ(fileMessages.size(), 1u) << "a file that cannot be read stops the whole import";
    EXPECT_EQ(titles(), L"");

    // Several texts chosen in the open dialog.
    opened = {path("Interview.TXT"), path("notes.txt")};
    // Takes the way through chooseFilesToOpen, which returns the two paths set in opened. The
    // calls of openFiles above leave the dialog out.
    frame->getProjectTool().showOpenDialog();
    EXPECT_EQ(titles(), L"Interview;notes;");
    EXPECT_EQ(PreferenceManager::preferences().getString(LAST_PATH), wxString::FromUTF8(work.path().string()));

    // The project with those texts, under a name whose extension is written
    // in capitals, loads again.
    change(L"Loaded");
    files["PROJECT_SAVE_DLG_TITLE"] = path("Study.QVL3");
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
    // Saving under Study.QVL3 adds the extension in small letters, so a file whose name ends in
    // capitals has to be made by renaming.
    fs::rename(work.file("Study.QVL3.qvl3"), work.file("Study.QVL3"));
    frame->getProjectTool().startNewProject();
    frame->getProjectTool().openFiles({path("Study.QVL3")});
    EXPECT_EQ(frame->getProjectPath(), path("Study.QVL3").ToStdWstring());
    EXPECT_EQ(titles(), L"Interview;notes;");
    EXPECT_FALSE(dirty());

    // The last-files menu loads what it names.
    frame->getProjectTool().startNewProject();
    // The menu entry carries its file as the event's string and not in its id, so one command id
    // serves whichever file was chosen.
    wxCommandEvent chosen(wxEVT_BUTTON, MainFrame::lastFileCommandId);
    chosen.SetString(path("Study.QVL3"));
    frame->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(frame->getProjectPath(), path("Study.QVL3").ToStdWstring());
    desktop.utilityMessages = nullptr;
}

TEST_F(ProjectHandlersTest, AFileOfTheOlderFormatMustBeSavedAnew)
{
    // The contents decide the format; the name alone brings the hint.
    change(L"Old");
    files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8(work.file("old").string());
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
    // The file keeps the content of the current format under the older extension, so it loads
    // without trouble and the hint can come from the name alone.
    fs::rename(work.file("old.qvl3"), work.file("old.QV"));
    const wxString old = wxString::FromUTF8(work.file("old.QV").string());
    struct Case {
        const char* what;
        const char* saveTo;
        bool kept;
    };
    const Case cases[] = {
        {"not saved anew: not kept open", "", false},
        {"saved anew: the new file is the project", "new", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty name cancels the save dialog that follows the hint. The project just loaded is
        // then given up: the load returns false and leaves an empty project without a path.
        files["PROJECT_SAVE_DLG_TITLE"] = *c.saveTo ? wxString::FromUTF8(work.file(c.saveTo).string()) : wxString();
        asked.clear();
        EXPECT_EQ(frame->getProjectTool().loadProject(old), c.kept);
        EXPECT_EQ(asked, (std::vector<wxString>{"OLD_FORMAT_HINT", "filedlg:PROJECT_SAVE_DLG_TITLE default=old"}));
        EXPECT_EQ(frame->getProjectPath(), c.kept ? wxString::FromUTF8(work.file("new.qvl3").string()).ToStdWstring()
                                                  : std::wstring());
        // The file holds one code, Old. One child means that the loaded project stayed, none that
        // an empty one took its place.
        EXPECT_EQ(ProjectRegistry::getCurrentProject()->getRootCode()->getChildren().size(), c.kept ? 1u : 0u);
        EXPECT_FALSE(dirty());
    }
}

// Codings and comments that a load cuts back or leaves out are told in one
// message after the load, before anything is saved, naming the first texts.
TEST_F(ProjectHandlersTest, PassagesRepairedByALoadAreShownBeforeAnySave)
{
    // Builds a text of ten characters, so valid positions run from 0 to 9 and a passage may end at
    // 10 at most. The id comes from the title, so titles must differ within one row.
    const auto text = [](const std::string& title, const std::string& passages) {
        return "<qv:text title=\"" + title + "\" id=\"t_" + title
            + "\"><qv:content><qv:p>0123456789</qv:p></qv:content>" + passages + "</qv:text>";
    };
    const auto codings = [](const std::string& items) { return "<qv:codings>" + items + "</qv:codings>"; };
    // Runs from 8 to 13 in a text that ends at 10. Two characters, 8 and 9, are inside, so it is
    // cut back and kept.
    const std::string cutItem = "<qv:coding start=\"8\" length=\"5\" code=\"c\"/>";
    // One starts exactly at the end of the text and one behind it. Neither has a character left,
    // so both are left out; this is where a start of 10 differs from a start of 9.
    const std::string beyondItems = "<qv:coding start=\"10\" length=\"2\" code=\"c\"/>"
                                    "<qv:coding start=\"12\" length=\"2\" code=\"c\"/>";
    const std::string cut = codings(cutItem);
    const std::string beyond = codings(beyondItems);
    const std::string comment = "<qv:comments><qv:comment start=\"30\" length=\"1\"><qv:content/></qv:comment>"
                                "</qv:comments>";
    // Covers the text from its first to its last character and ends exactly at 10. It must not be
    // counted as a repair.
    const std::string inside = "<qv:codings><qv:coding start=\"0\" length=\"10\" code=\"c\"/></qv:codings>";
    const std::string sentence = " of this project reached beyond the end of their text: ";
    const struct {
        const char* what;
        std::string texts;
        const char* extension;
        std::vector<wxString> asked;
        std::string message;
    } rows[] = {
        {"all inside: nothing to tell", text("A", inside), "qvl3", {}, ""},
        {"one cut, two left out in one text", text("A", inside) + text("B", codings(cutItem + beyondItems)), "qvl3",
         {"LOAD_PASSAGES_REPAIRED"}, "1 were cut back and 2 were left out, in \u201CB\u201D."},
        {"a comment left out", text("C", comment), "qvl3", {"LOAD_PASSAGES_REPAIRED"},
         "0 were cut back and 1 were left out, in \u201CC\u201D."},
        {"the first three texts named", text("A", cut) + text("B", cut) + text("C", beyond) + text("D", cut)
             + text("E", cut), "qvl3", {"LOAD_PASSAGES_REPAIRED"},
         "4 were cut back and 2 were left out, in \u201CA\u201D, \u201CB\u201D, \u201CC\u201D, \u2026 (+2)."},
        {"told before the older format is saved anew", text("B", cut), "qv",
         {"LOAD_PASSAGES_REPAIRED", "OLD_FORMAT_HINT", "filedlg:PROJECT_SAVE_DLG_TITLE default=p"},
         "1 were cut back and 0 were left out, in \u201CB\u201D."},
    };
    // In the row with five texts, A, B, D and E lose the end of one coding each and C loses two
    // whole codings, which makes 4 cut and 2 left out. Three titles are written out, and the two
    // remaining ones become (+2).
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path file = work.file(std::string("p.") + row.extension);
        writeFileBytes(file, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qv:project xmlns:qv=\"")
                                 + "http://www.tarnwick.example/2020/quarvelyn\"><qv:texts>" + row.texts
                                 + "</qv:texts><qv:codes><qv:code id=\"c\" name=\"K\" pos=\"0\"/></qv:codes>"
                                 "<qv:groups/></qv:project>");
        const std::string before = readFileBytes(file);
        asked.clear();
        // Without this the text of an earlier row would still be in the map and could pass for the
        // message of the current one.
        dialogTexts->clear();
        // The result is not checked, because it differs between the rows: in the last one the save
        // dialog is cancelled, and a project of the older format is not kept then.
        frame->getProjectTool().loadProject(wxString::FromUTF8(file.string()));
        EXPECT_EQ(asked, row.asked);
        if (!row.message.empty()) {
            EXPECT_EQ((*dialogTexts)["LOAD_PASSAGES_REPAIRED"].utf8_string(), "Codings or comments" + sentence
                      + row.message + " The next save keeps them as they are now.");
        }
        // Nothing was written over the file.
        EXPECT_EQ(readFileBytes(file), before);
    }
}

// The other repairs a load makes so that the project holds together are
// told too, by kind and count, before anything is saved.
TEST_F(ProjectHandlersTest, OtherRepairsOfALoadAreToldBeforeAnySave)
{
    // Every reference names an id of the file (the schema asks that), but
    // not always one of the right kind.
    const std::string text = "<qv:text title=\"A\" id=\"t_0\"><qv:content><qv:p>0123456789</qv:p></qv:content>"
                             "<qv:codings><qv:coding start=\"0\" length=\"2\" code=\"t_0\"/>"
                             "<qv:coding start=\"5\" length=\"1\" code=\"c_0\"/>"
                             "<qv:coding start=\"5\" length=\"1\" code=\"c_0\"/></qv:codings>"
                             "<qv:timestamps><qv:timestamp pos=\"3\" time=\"00:00:01,500\"/></qv:timestamps>"
                             "</qv:text>";
    // Two codes each other's parent: neither reaches the top level.
    const std::string codes = "<qv:code id=\"c_0\" name=\"K\" pos=\"0\"/>"
                              "<qv:code id=\"c_1\" name=\"Lost\" pos=\"0\" parent=\"c_2\"/>"
                              "<qv:code id=\"c_2\" name=\"Below\" pos=\"0\" parent=\"c_1\"/>";
    // The first member is the text and stays. The resource is a valid id but neither a text nor a
    // code, and as it is listed twice it counts as two members left out.
    const std::string groups = "<qv:group name=\"G\"><qv:member ref=\"t_0\"/><qv:member ref=\"r_1\"/>"
                               "<qv:member ref=\"r_1\"/></qv:group>";
    const fs::path file = work.file("p.qvl3");
    writeFileBytes(file, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qv:project xmlns:qv=\"")
                             + "http://www.tarnwick.example/2020/quarvelyn\"><qv:resources><qv:resource id=\"r_1\" "
                             + "mimetype=\"audio/mpeg\" title=\"a\" uri=\"a.mp3\"/></qv:resources><qv:texts>" + text
                             + "</qv:texts><qv:codes>" + codes + "</qv:codes><qv:groups>" + groups
                             + "</qv:groups></qv:project>");
    const std::string before = readFileBytes(file);
    ASSERT_TRUE(frame->getProjectTool().loadProject(wxString::FromUTF8(file.string())));
    EXPECT_EQ(asked, (std::vector<wxString>{"LOAD_CONTENT_REPAIRED"}));
    // The counts follow from the file above: one coding refers to the text's id, the time mark at
    // 3 stands on a digit, and of the two identical codings at 5 one is merged into the other. One
    // of the two codes in the circle moves to the top, which frees the second as its child. Merges
    // are told in a sentence of their own after the others.
    EXPECT_EQ((*dialogTexts)["LOAD_CONTENT_REPAIRED"].utf8_string(),
              "While this project loaded, 1 codes not connected to the code tree were put at the top level, and 1 "
              "codings naming no code, 1 time marks on no time stamp character and 2 group members that are no "
              "text or code were left out. The next save keeps the project as it is now.\nWhile this project "
              "loaded, 1 codings of one code that repeated, overlapped or touched another in one text or memo were "
              "merged into it. The next save keeps the project as it is now.");
    EXPECT_EQ(readFileBytes(file), before);
}

// Input given while a load holds the main thread is dropped, not run on the
// project it leaves; the first click after it acts.
TEST_F(ProjectHandlersTest, AClickDuringALoadDoesNothingAfterIt)
{
    const fs::path file = work.file("p.qvl3");
    writeProject(file, [](const Project::Ptr& project) { addText(project, L"A", L"words to read"); });
    qvtest::MainWindowKeys keys(frame);
    frame->Raise();
    qvtest::pumpEvents();
    ASSERT_EQ(frame->getCurrentViewId(), view_id::TEXT);
    SelectorTab* searchTab = nullptr;
    for (SelectorTab* tab : frame->getViewSelector()->getTabs())
        if (tab->getLabel() == "Search")
            searchTab = tab;
    ASSERT_NE(searchTab, nullptr);
    ASSERT_TRUE(searchTab->IsShownOnScreen());
    const wxPoint middle(searchTab->GetSize().x / 2, searchTab->GetSize().y / 2);

    // The search view's tab clicked as the load begins.
    qvtest::realClickQueued(searchTab, middle);
    qvtest::LogCapture log;
    const wxLogLevel level = wxLog::GetLogLevel();
    // Lets messages of this level through to the capture, since the checks below read one. The
    // result of the load is kept in a variable and asserted later, so the old level is back even
    // when the load fails.
    wxLog::SetLogLevel(wxLOG_Message);
    const bool loaded = frame->getProjectTool().loadProject(wxString::FromUTF8(file.string()));
    wxLog::SetLogLevel(level);
    ASSERT_TRUE(loaded);
    qvtest::pumpEvents();
    EXPECT_EQ(frame->getCurrentViewId(), view_id::TEXT);
    // The log says when input is taken again, and that the click went.
    EXPECT_TRUE(log.contains("Input is taken again after long work"));
    // The line in the log counts the input that was thrown away. A count of zero would mean that
    // the click had not arrived yet and might still act later, which the view id alone could not
    // show.
    EXPECT_FALSE(log.contains("(0 input events")) << "the click was dropped, not left for later";

    // Away from the first click, which would make this one its double click.
    qvtest::realClick(searchTab, middle + wxPoint(12, 0));
    EXPECT_TRUE(qvtest::pumpUntil([this] { return frame->getCurrentViewId() == view_id::SEARCH; }))
        << frame->getCurrentViewId();
}

// What a click given while a load, an import or the other file of a merge is
// read finds: the hourglass, held through the cursor manager (so no view
// rebuilt on the way ends it early), and the click is dropped before any
// question after the reading could take it. The hourglass goes with the work.
TEST_F(ProjectHandlersTest, AClickDuringLongWorkMeetsTheHourglassAndIsDropped)
{
    writeProject(work.file("p.qvl3"), [](const Project::Ptr& project) { addText(project, L"A", L"words to read"); });
    writeProject(work.file("wave2.qvl3"),
                 [](const Project::Ptr& other) { addText(other, L"Interview 2", L"The rent went up twice."); });
    writeFileBytes(work.file("codes.qdc"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                           "<CodeBook xmlns=\"urn:QDA-XML:codebook:1.0\"><Codes>"
                                           "<Code guid=\"0c8f3a52-1d7e-4c3b-9a51-5f2b6e7d8a90\" name=\"Housing\""
                                           " isCodable=\"true\"/></Codes></CodeBook>");
    // A coding that reaches beyond its text: the load tells of its repair.
    writeFileBytes(work.file("repaired.qvl3"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qv:project xmlns:qv=\""
                   "http://www.tarnwick.example/2020/quarvelyn\"><qv:texts><qv:text title=\"B\" id=\"t_B\">"
                   "<qv:content><qv:p>0123456789</qv:p></qv:content><qv:codings>"
                   "<qv:coding start=\"8\" length=\"5\" code=\"c\"/></qv:codings></qv:text></qv:texts>"
                   "<qv:codes><qv:code id=\"c\" name=\"K\" pos=\"0\"/></qv:codes><qv:groups/></qv:project>");
    SelectorTab* searchTab = nullptr;
    for (SelectorTab* tab : frame->getViewSelector()->getTabs())
        if (tab->getLabel() == "Search")
            searchTab = tab;
    ASSERT_NE(searchTab, nullptr);
    // The four rows click at x = 8, 17, 26 and 35, one position each. The tab has to be wide
    // enough for the last of them, otherwise a click would miss it and prove nothing.
    ASSERT_GE(searchTab->GetSize().x, 8 + 9 * 4);
    qvtest::MainWindowKeys keys(frame);
    frame->Raise();
    qvtest::pumpEvents();

    // The cursor manager's state when the click reaches the program.
    struct ClickSeen : wxEventFilter {
        // An event filter sees events before the windows do, so it notices the click even though
        // the program goes on to drop it. Registration is tied to the object's life, and each row
        // makes its own.
        ClickSeen() { wxEvtHandler::AddFilter(this); }
        ~ClickSeen() override { wxEvtHandler::RemoveFilter(this); }
        int FilterEvent(wxEvent& event) override
        {
            // Keeps the first press of the row and ignores later ones, so the state recorded is
            // the one at the moment the click arrived.
            if (event.GetEventType() == wxEVT_LEFT_DOWN && !seen) {
                seen = true;
                owned = CursorManager::getInstance().hasOwner();
                busy = CursorManager::getInstance().isBusy();
            }
            // Lets the event go on its normal way; the filter watches and must not be the reason
            // why the click has no effect.
            return Event_Skip;
        }
        bool seen = false, owned = false, busy = false;
    };
    const auto path = [this](const char* name) { return wxString::FromUTF8(work.file(name).string()); };
    // Each click away from the one before, which would make it a double click.
    int clicks = 0;
    const auto clickTab = [&] { qvtest::realClickQueued(searchTab, wxPoint(8 + 9 * clicks++, 8)); };
    struct Row {
        const char* what;
        std::function<void()> work;
    };
    const Row rows[] = {
        {"a project loaded",
         [&] {
             clickTab();
             frame->getProjectTool().openFiles({path("p.qvl3")});
         }},
        {"an exchange file imported",
         [&] {
             clickTab();
             frame->getProjectTool().openFiles({path("codes.qdc")});
         }},
        {"a project whose load asks a question over the window",
         [&] {
             // The answering dialogs open no window by themselves, so the callback brings up a
             // real one over the main window. Its modal loop is the place where a click still in
             // the queue would get through.
             answering->onAsk = [&](const wxString& key) {
                 // A real dialog's loop, with the click waiting for it.
                 if (key != "LOAD_PASSAGES_REPAIRED")
                     return;
                 auto* question = new QvDialog(frame, wxID_ANY, wxSize(200, 100));
                 // Queued before showModal, so it runs inside the modal loop: it handles the
                 // waiting events first and then closes the dialog. Without it showModal would
                 // wait for a user.
                 question->CallAfter([question] {
                     qvtest::pumpEvents();
                     question->close();
                 });
                 question->showModal();
                 question->Destroy();
             };
             clickTab();
             frame->getProjectTool().openFiles({path("repaired.qvl3")});
             answering->onAsk = nullptr;
         }},
        {"another project merged", [&] {
             files["FUSION_PROJECT"] = path("wave2.qvl3");
             answers["FUSION_PROJECT_IDENTIFICATOR_HEADLINE"] = ID_MSG_OK;
             // In this row the click must not come before the call, because the hint and the file
             // dialog are asked first. It is queued as the file dialog returns, right before the
             // other file is read.
             answering->onAsk = [&](const wxString& key) {
                 // Given as the other file begins to load; the question
                 // after it turns the loop, as its dialog would.
                 if (key == "filedlg:FUSION_PROJECT")
                     clickTab();
                 if (key == "FUSION_PROJECT_IDENTIFICATOR_HEADLINE")
                     qvtest::pumpEvents();
             };
             frame->getProjectTool().fusionProject();
             answering->onAsk = nullptr;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows before may leave a changed project, such as the exchange import whose save
        // dialog was cancelled. A question about those changes would come between the click and
        // the work to be tested.
        CommandStack::setModifiedCurrent(false);
        qvtest::pumpEvents();
        ASSERT_EQ(frame->getCurrentViewId(), view_id::TEXT);
        ClickSeen click;
        qvtest::LogCapture log;
        const wxLogLevel level = wxLog::GetLogLevel();
        wxLog::SetLogLevel(wxLOG_Message);
        row.work();
        qvtest::pumpEvents();
        wxLog::SetLogLevel(level);
        // The line that ends the work that took the click counts it.
        const auto taken = std::find_if(log.lines.begin(), log.lines.end(), [](const wxString& line) {
            return line.Contains("Input is taken again after long work");
        });
        ASSERT_NE(taken, log.lines.end());
        EXPECT_FALSE(taken->Contains("(0 input events")) << *taken;
        EXPECT_TRUE(click.seen);
        EXPECT_TRUE(click.owned && click.busy) << "owned " << click.owned << ", busy " << click.busy;
        EXPECT_EQ(frame->getCurrentViewId(), view_id::TEXT) << "the click acted";
        // Owner, busy state and the toolkit's own busy cursor must all be released, so the next
        // row does not find an hourglass left over from this one.
        EXPECT_FALSE(CursorManager::getInstance().hasOwner());
        EXPECT_FALSE(CursorManager::getInstance().isBusy());
        EXPECT_FALSE(wxIsBusy());
    }
    CommandStack::setModifiedCurrent(false);
}

TEST_F(ProjectHandlersTest, ExchangeFilesAreImportedAndThenSavedInTheOwnFormat)
{
    QV_REQUIRE_EXTERNAL();
    // Copied under capitals, so the import also has to recognise the extension whatever its case.
    fs::copy_file(qvtest::externalDir() / "refi-qda" / "samples" / "taguette-1.4.1_codebook.qdc",
                  work.file("Codes.QDC"));
    writeFileBytes(work.file("broken.qdc"), "<CodeBook");
    const auto path = [this](const char* name) { return wxString::FromUTF8(work.file(name).string()); };
    const auto codes = [] {
        std::wstring names;
        for (const auto& code : ProjectRegistry::getCurrentProject()->getRootCode()->getChildren())
            names += code->getName() + L";";
        return names;
    };

    // Saved where the user chooses; the proposal names the exchange file.
    // The file's empty list of sets, which the standard forbids, is reported
    // after the project was offered for saving.
    files["PROJECT_SAVE_DLG_TITLE"] = path("codes");
    frame->getProjectTool().openFiles({path("Codes.QDC")});
    // The record shows the order: first the hint, then the save dialog, and the warnings at the
    // end. The dot of the exchange file's name becomes an underscore in the proposal, so Codes.QDC
    // gives Codes_QDC.
    EXPECT_EQ(asked, (std::vector<wxString>{"REFI_IMPORT_HINT", "filedlg:PROJECT_SAVE_DLG_TITLE default=Codes_QDC",
                                            "IMPORT_FINISHED_WITH_WARNINGS"}));
    EXPECT_EQ(codes(), L"xsd:element name;CodeBook;Variables;");
    EXPECT_EQ(managerRows(), codes()) << "the code manager shows the imported project";
    EXPECT_EQ(frame->getProjectPath(), path("codes.qvl3").ToStdWstring());
    EXPECT_EQ(codesIn(work.file("codes.qvl3")), codes());
    EXPECT_FALSE(dirty());

    // Not saved: it stays a changed project that the next save puts beside
    // the exchange file.
    files.clear();
    asked.clear();
    frame->getProjectTool().openFiles({path("Codes.QDC")});
    EXPECT_TRUE(dirty());
    EXPECT_TRUE(frame->getProjectPath().empty());
    // The project has no path yet, but the next save knows where to go: the override names a file
    // in the exchange file's folder, with the own extension added.
    ASSERT_NE(frame->getProjectTool().getSavePathOverride(), nullptr);
    EXPECT_EQ(*frame->getProjectTool().getSavePathOverride(), path("Codes_QDC.qvl3").ToStdWstring());

    // A file that is not one leaves an empty project.
    answers["SAVE_DIRTY_PROJECT"] = ID_MSG_NO;
    asked.clear();
    // The project from the step before is still unsaved, so the question comes first; answered
    // with NO, it lets the import go on and fail.
    EXPECT_FALSE(frame->getProjectTool().importRefi(path("broken.qdc")));
    EXPECT_EQ(asked, (std::vector<wxString>{"SAVE_DIRTY_PROJECT", "REFI_IMPORT_HINT", "FILE_ERROR"}));
    EXPECT_EQ(codes(), L"");
    // The override belonged to the project that was given up. If it stayed, the empty project
    // would be saved under the name of the exchange file.
    EXPECT_EQ(frame->getProjectTool().getSavePathOverride(), nullptr);
}

TEST_F(ProjectHandlersTest, LoadsRebuildTheCodeTreeAndTheRecentProjectsFollowThePath)
{
    change(L"A");
    // The code made last is A, so A1 becomes its child. The nested code is what shows later that
    // the rows are rebuilt as a tree and not just from the top level.
    CommandStack::execute(Command::createNewCodeCommand(L"A1", CodeRegistry::getLastCode(), -1));
    change(L"B");
    const auto path = [this](const char* name) { return wxString::FromUTF8(work.file(name).string()); };
    files["PROJECT_SAVE_DLG_TITLE"] = path("study");
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
    EXPECT_EQ(recentProjects(), std::vector<wxString>{path("study.qvl3")});

    frame->getProjectTool().startNewProject();
    EXPECT_EQ(managerRows(), L"");
    ASSERT_TRUE(frame->getProjectTool().loadProject(path("study.qvl3")));
    EXPECT_EQ(managerRows(), L"A;A1;B;");
    files["PROJECT_SAVE_DLG_TITLE"] = path("copy");
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
    // The newest path comes first. The earlier one moves down and is not replaced.
    EXPECT_EQ(recentProjects(), (std::vector<wxString>{path("copy.qvl3"), path("study.qvl3")}));

    // A file that does not load leaves the open project's tree and the list
    // as they were.
    writeFileBytes(work.file("broken.qvl3"), "<?xml version=\"1.0\"?><nothing/>");
    // The load fails before the open project is given up, unlike a failed recovery, which leaves
    // an empty one.
    EXPECT_FALSE(frame->getProjectTool().loadProject(path("broken.qvl3")));
    EXPECT_EQ(managerRows(), L"A;A1;B;");
    EXPECT_EQ(recentProjects(), (std::vector<wxString>{path("copy.qvl3"), path("study.qvl3")}));

    // A recovery loads the copy, and the project file it stands for takes
    // the copy's place at the top of the list.
    RecoveryInfo info;
    info.lastSave = work.file("copy.qvl3").string();
    info.lastProject = work.file("study.qvl3").string();
    ASSERT_TRUE(frame->getProjectTool().recoverProject(info));
    EXPECT_EQ(managerRows(), L"A;A1;B;");
    // The list held copy and study before. The copy goes, and study, which was already in it,
    // moves up and is not entered twice, so one entry remains.
    EXPECT_EQ(recentProjects(), std::vector<wxString>{path("study.qvl3")});
}

// The all-memo row counts the comments of whatever project is open: a new
// one, a loaded one, a recovered one.
TEST_F(ProjectHandlersTest, AllMemoRowCountsTheCommentsOfTheLoadedProject)
{
    const auto project = ProjectRegistry::getCurrentProject();
    addText(project, L"Interview 1", L"We moved here in spring.");
    const auto text = std::dynamic_pointer_cast<Text>(DocumentRegistry::getAllDocuments(project).back());
    ASSERT_NE(text, nullptr);
    CommandStack::execute(Command::createNewCommentCommand(text, Range(0, 2)));
    // Fetches the label anew at each call, so the test does not depend on the label surviving a
    // rebuild.
    const auto allMemos = [] { return MainFrame::getCodeManager()->getAllMemoLabel()->getCount(); };
    EXPECT_EQ(allMemos(), 1);
    const auto path = [this](const char* name) { return wxString::FromUTF8(work.file(name).string()); };
    files["PROJECT_SAVE_DLG_TITLE"] = path("notes");
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));

    frame->getProjectTool().startNewProject();
    EXPECT_EQ(allMemos(), 0);
    ASSERT_TRUE(frame->getProjectTool().loadProject(path("notes.qvl3")));
    EXPECT_EQ(allMemos(), 1);
    // Brings the count back to 0 first. Without this step the 1 after the recovery could still be
    // the one from the load.
    frame->getProjectTool().startNewProject();
    RecoveryInfo info;
    info.lastSave = work.file("notes.qvl3").string();
    info.lastProject = work.file("notes.qvl3").string();
    ASSERT_TRUE(frame->getProjectTool().recoverProject(info));
    EXPECT_EQ(allMemos(), 1);
}

// What the all-memo row paints follows the project, not only its count:
// the project opened with Ctrl+O inside the running main loop, so the load's
// progress turns the loop while the label changes.
TEST_F(ProjectHandlersTest, AllMemoRowPaintsTheCountOfTheProjectOpenedWithCtrlO)
{
    const auto project = ProjectRegistry::getCurrentProject();
    addText(project, L"Interview 1", L"We moved here in spring.");
    const auto text = std::dynamic_pointer_cast<Text>(DocumentRegistry::getAllDocuments(project).back());
    ASSERT_NE(text, nullptr);
    CommandStack::execute(Command::createNewCommentCommand(text, Range(0, 2)));
    const wxString file = wxString::FromUTF8(work.file("notes.qvl3").string());
    files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8(work.file("notes").string());
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));

    CodeLabel* label = MainFrame::getCodeManager()->getAllMemoLabel();
    ASSERT_TRUE(label->IsShownOnScreen());
    // Starts at a value no count can have, so the first paint is told apart from no paint at all.
    int painted = -1;
    qvtest::CallbackScope scope;
    // Notes the count the label has at the moment it is painted, then passes the event on so that
    // the label still draws itself. A count that changes without a repaint leaves the old number
    // here.
    scope.bind(label, wxEVT_PAINT, [&painted, label](wxPaintEvent& event) {
        painted = label->getCount();
        event.Skip();
    });
    label->Refresh();
    ASSERT_TRUE(qvtest::pumpUntil([&painted] { return painted == 1; }));

    frame->getProjectTool().startNewProject();
    EXPECT_EQ(label->getCount(), 0);
    EXPECT_TRUE(qvtest::pumpUntil([&painted] { return painted == 0; })) << "painted " << painted;

    opened = {file};
    // The load has to run inside a loop of its own, so the key press is queued first and is
    // handled once Run has started. The filter returns after the load is done, and Exit then ends
    // the loop; the local variables it refers to are alive until Run returns.
    wxGUIEventLoop mainLoop;
    wxTheApp->CallAfter([&] {
        wxKeyEvent key = qvtest::keyDown(frame->getMainPanel(), 'O', wxMOD_CONTROL);
        EXPECT_EQ(filterApplicationEvent(key, frame), 1);
        mainLoop.Exit();
    });
    mainLoop.Run();
    EXPECT_EQ(frame->getProjectPath(), file.ToStdWstring());
    EXPECT_EQ(label->getCount(), 1);
    EXPECT_TRUE(qvtest::pumpUntil([&painted] { return painted == 1; })) << "painted " << painted;
}

TEST_F(ProjectHandlersTest, FusionMergesAnotherFileAsOneUndoStepAfterACopyOfTheOpenProject)
{
    // The open project's code tree is deeper than the other file's.
    const auto open = ProjectRegistry::getCurrentProject();
    Code::Ptr parent = open->getRootCode();
    // Makes a chain, each code the child of the one before, nine levels deep. The codes go
    // straight into the registry, so they leave no undo step that could mix with the merge.
    for (int level = 1; level <= 9; ++level) {
        CodeRegistry::createCode(parent, L"D" + std::to_wstring(level), -1, false);
        parent = parent->getChildren().back();
    }
    addText(open, L"Interview 1", L"We moved here in spring.");
    writeProject(work.file("wave2.qvl3"), [](const Project::Ptr& other) {
        CodeRegistry::createCode(other->getRootCode(), L"Housing", -1, false);
        addText(other, L"Interview 2", L"The rent went up twice.");
    });
    // The codes above were made without commands, so the depth is brought up to date by hand
    // before the merge.
    MainFrame::updateCodeTreeDepth(nullptr);
    const auto openProjects = ProjectRegistry::getOpenProjects().size();
    const auto before = snapshot::describeProject(open);
    files["FUSION_PROJECT"] = wxString::FromUTF8(work.file("wave2.qvl3").string());
    answers["FUSION_PROJECT_IDENTIFICATOR_HEADLINE"] = ID_MSG_OK;

    ASSERT_TRUE(frame->getProjectTool().fusionProject());

    EXPECT_EQ(asked, (std::vector<wxString>{"FUSION_PROJECT_HINT", "filedlg:FUSION_PROJECT default=",
                                            "FUSION_PROJECT_IDENTIFICATOR_HEADLINE"}));
    EXPECT_EQ(ProjectRegistry::getCurrentProject(), open);
    EXPECT_EQ(ProjectRegistry::getOpenProjects().size(), openProjects);
    EXPECT_NE(DocumentRegistry::findByTitle(open, L"Interview 2"), nullptr);
    // D1 and Housing: the merge added the other file's code beside the open project's own tree.
    EXPECT_EQ(open->getRootCode()->getChildren().size(), 2u);
    // The limit follows the merged tree, not the other file's shallow one.
    EXPECT_EQ(MainFrame::getCodeTreeDepth(), 9);
    EXPECT_TRUE(dirty());
    EXPECT_EQ(PreferenceManager::preferences().getString(LAST_PATH), wxString::FromUTF8(work.path().string()));
    // A copy of the state before the merge, named in the lock file.
    const auto made = copies();
    // The single copy holds D1 without Housing, so it was written before the merge touched the
    // project.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(codesIn(made[0]), L"D1;");
    EXPECT_NE(lockFile().find("DIRTY_STATE=DIRTY\n"), std::string::npos);
    EXPECT_NE(lockFile().find("LAST_SAVE=" + made[0].string() + "\n"), std::string::npos);

    const auto fused = snapshot::describeProject(open);
    // One undo reaches the full earlier state, which proves that the merge is a single step. The
    // second round shows that the redo restores a state that can be undone again.
    for (int round = 0; round < 2; ++round) {
        CommandStack::undoCurrent();
        EXPECT_EQ(snapshot::describeProject(open), before);
        CommandStack::redoCurrent();
        EXPECT_EQ(snapshot::describeProject(open), fused);
    }
}

TEST_F(ProjectHandlersTest, FusionClosesTheOtherProjectOnEveryWayOut)
{
    const auto open = ProjectRegistry::getCurrentProject();
    addText(open, L"Interview 1", L"We moved here in spring.");
    writeProject(work.file("same title.qvl3"), [](const Project::Ptr& other) {
        addText(other, L"Interview 1", L"We moved here in autumn.");
    });
    writeFileBytes(work.file("broken.qvl3"), "<qv:project");
    writeFileBytes(work.file("notes.txt"), "not a project");
    const auto openProjects = ProjectRegistry::getOpenProjects().size();
    const auto before = snapshot::describeProject(open);
    // The two entries that begin the record on every way through the merge; the rows add what
    // follows the file dialog.
    const std::vector<wxString> start = {"FUSION_PROJECT_HINT", "filedlg:FUSION_PROJECT default="};
    struct Case {
        const char* what;
        const char* file;
        bool identifierAnswered;
        std::vector<wxString> thenAsked;
    };
    const Case cases[] = {
        {"the file dialog cancelled", "", false, {}},
        {"a file of no project kind", "notes.txt", false, {}},
        {"a file that does not load", "broken.qvl3", false, {"FILE_ERROR"}},
        {"the identifier cancelled", "same title.qvl3", false, {"FUSION_PROJECT_IDENTIFICATOR_HEADLINE"}},
        {"the differing texts not confirmed", "same title.qvl3", true,
         {"FUSION_PROJECT_IDENTIFICATOR_HEADLINE", "FUSION_PROJECT_DIFFERENCE_HEADLINE"}},
    };
    // The open menu's entry reaches it.
    EXPECT_TRUE(frame->handleMenuCommand(command_ids::fusionProject));
    EXPECT_EQ(asked, start);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files["FUSION_PROJECT"] = *c.file ? wxString::FromUTF8(work.file(c.file).string()) : wxString();
        // Without an entry the identifier question gets the default answer, which ends the merge.
        // Only the last row answers it with OK and so reaches the question about the two texts of
        // the same title.
        answers.clear();
        if (c.identifierAnswered)
            answers["FUSION_PROJECT_IDENTIFICATOR_HEADLINE"] = ID_MSG_OK;
        asked.clear();

        EXPECT_FALSE(frame->getProjectTool().fusionProject());

        std::vector<wxString> expected = start;
        expected.insert(expected.end(), c.thenAsked.begin(), c.thenAsked.end());
        EXPECT_EQ(asked, expected);
        // A project loaded for the merge must be closed again even when the user steps back after
        // it was read. In the first two rows none was loaded at all, and the count has to hold
        // there too.
        EXPECT_EQ(ProjectRegistry::getOpenProjects().size(), openProjects);
        EXPECT_EQ(ProjectRegistry::getCurrentProject(), open);
        EXPECT_EQ(snapshot::describeProject(open), before);
        EXPECT_FALSE(CommandStack::canUndoCurrent());
        // The copy belongs to a merge that is really carried out, so none of the refused ones may
        // leave a file in the autosave folder.
        EXPECT_TRUE(copies().empty());
    }
}

TEST_F(ProjectHandlersTest, FusionTakesExchangeFilesWhateverTheCaseOfTheirExtension)
{
    QV_REQUIRE_EXTERNAL();
    fs::copy_file(qvtest::externalDir() / "refi-qda" / "samples" / "taguette-1.4.1_codebook.qdc",
                  work.file("Codes.QDC"));
    change(L"Mine");
    files["FUSION_PROJECT"] = wxString::FromUTF8(work.file("Codes.QDC").string());
    answers["FUSION_PROJECT_IDENTIFICATOR_HEADLINE"] = ID_MSG_OK;
    const auto openProjects = ProjectRegistry::getOpenProjects().size();

    ASSERT_TRUE(frame->getProjectTool().fusionProject());

    std::wstring names;
    for (const auto& code : ProjectRegistry::getCurrentProject()->getRootCode()->getChildren())
        names += code->getName() + L";";
    // The open project's code stays in front and the imported ones follow in the order of their
    // file.
    EXPECT_EQ(names, L"Mine;xsd:element name;CodeBook;Variables;");
    EXPECT_EQ(ProjectRegistry::getOpenProjects().size(), openProjects);
    CommandStack::undoCurrent();
    EXPECT_EQ(ProjectRegistry::getCurrentProject()->getRootCode()->getChildren().size(), 1u);
}

} // namespace

// The group manager takes its place in the main window and shows the groups
// of whatever project is current: none after a new project, the file's after
// a load.
// At start-up the window shows before the loaded project's trees are built;
// they follow on the first idle time after the paint, or at once when the
// user acts or a test command runs first. A passing pointer does not count.
TEST_F(ProjectHandlersTest, AtStartTheTreesWaitForTheFirstPaintButNeverForInput)
{
    change(L"A");
    CommandStack::execute(Command::createNewCodeCommand(L"A1", CodeRegistry::getLastCode(), -1));
    change(L"B");
    CommandStack::execute(Command::createNewGroupCommand(L"Staff", ProjectRegistry::getCurrentProject(), -1));
    files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8(work.file("study").string());
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));
    const wxString path = wxString::FromUTF8(work.file("study.qvl3").string());
    const auto groups = [] {
        std::vector<wxString> shown;
        for (GroupLabel* label : dynamic_cast<GroupManager*>(MainFrame::getGroupManager())->getLabels())
            shown.push_back(label->getLabelText());
        return shown;
    };
    // Builds a function that sends one event of the given type through the application's filter.
    // Key events and mouse events need different classes, hence the two branches; the main panel
    // as event object makes it an event of the new window.
    const auto through = [](wxEventType type) {
        return [type](MainFrame& started) {
            std::unique_ptr<wxEvent> event;
            if (type == wxEVT_KEY_DOWN)
                event = std::make_unique<wxKeyEvent>(type);
            else
                event = std::make_unique<wxMouseEvent>(type);
            event->SetEventObject(started.getMainPanel());
            filterApplicationEvent(*event, &started);
        };
    };
    struct Case {
        const char* trigger;
        std::function<void(MainFrame&)> run;
    };
    const Case cases[] = {
        {"first paint",
         [](MainFrame& started) {
             started.Show();
             // This is the one case that shows the window. In the others it stays hidden, so no
             // paint can end the waiting and the trigger alone has to do it.
             qvtest::pumpUntil([&started] { return !started.hasStartupWork(); }, 5000);
         }},
        {"key", through(wxEVT_KEY_DOWN)},
        {"click", through(wxEVT_LEFT_DOWN)},
        {"wheel", through(wxEVT_MOUSEWHEEL)},
        {"test command", [](MainFrame& started) { runTestCommands(started, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // A window waits with its trees just once, so each case needs a new one. The events are
        // handled in between because Destroy puts the deletion off, and the old window should be
        // gone before the next is made.
        frame->Destroy();
        qvtest::pumpEvents();
        frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        frame->SetSize(1400, 800);
        // Has to come before the load. Afterwards the trees would already be built and there would
        // be nothing left to hold back.
        frame->holdManagerTreesUntilPainted();
        ASSERT_TRUE(frame->getProjectTool().loadProject(path));
        EXPECT_EQ(managerRows(), L"");
        EXPECT_TRUE(groups().empty());
        // A pointer movement passes through the same filter as the triggers, and the startup work
        // must still be pending after it.
        through(wxEVT_MOTION)(*frame);
        EXPECT_TRUE(frame->hasStartupWork());

        c.run(*frame);
        EXPECT_FALSE(frame->hasStartupWork());
        EXPECT_EQ(managerRows(), L"A;A1;B;");
        EXPECT_EQ(groups(), std::vector<wxString>{"Staff"});
        // Once started, a load rebuilds the trees at once.
        frame->getProjectTool().startNewProject();
        // The same window loads again without a new hold, and the rows are checked without
        // handling events, so the rebuild has to happen within the load.
        ASSERT_TRUE(frame->getProjectTool().loadProject(path));
        EXPECT_EQ(managerRows(), L"A;A1;B;");
    }
}

TEST_F(ProjectHandlersTest, GroupListFollowsTheCurrentProject)
{
    auto* manager = dynamic_cast<GroupManager*>(MainFrame::getGroupManager());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetId(), 108);
    EXPECT_TRUE(isWindowWithin(frame, manager));
    // Reads the labels at each call, so the same function shows the list before and after the
    // project changes.
    auto names = [manager] {
        std::vector<wxString> shown;
        for (GroupLabel* label : manager->getLabels())
            shown.push_back(label->getLabelText());
        return shown;
    };
    const auto project = ProjectRegistry::getCurrentProject();
    CommandStack::execute(Command::createNewGroupCommand(L"Staff", project, -1));
    CommandStack::execute(Command::createNewGroupCommand(L"Managers", project, -1));
    EXPECT_EQ(names(), (std::vector<wxString>{"Staff", "Managers"}));
    files["PROJECT_SAVE_DLG_TITLE"] = wxString::FromUTF8(work.file("groups").string());
    ASSERT_TRUE(frame->getProjectTool().saveProjectAs(true));

    frame->getProjectTool().startNewProject();
    // The manager stays the same object over the change of project, and its list has to be emptied
    // by the new project before the load can prove that the groups come from the file.
    EXPECT_TRUE(names().empty());
    ASSERT_TRUE(frame->getProjectTool().loadProject(wxString::FromUTF8(work.file("groups.qvl3").string())));
    EXPECT_EQ(names(), (std::vector<wxString>{"Staff", "Managers"}));
}
