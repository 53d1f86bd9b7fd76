/*
 * Drives a real main window through drops, command ids, hotkeys, preferences and the export tool,
 * then checks what reached the project, the status line, the dialogs and the disk. File choosers
 * and questions are mostly answered by scripted objects that also record what was asked; one test
 * presses Return in the toolkit's own save dialog. A test calls makeFrame itself, because hooks
 * such as the media control factory must be in place while the window is built. Many tests run a
 * table of cases against one window, so a row can depend on what the rows above it left behind.
 */
#include "app/MainFrame.h"

#include "app/ShellContext.h"
#include "base/Constants.h"
#include "FakeMediaControl.h"
#include "GuiTest.h"
#include "app/MainFrameCommands.h"
#include "MainFrameFixture.h"
#include "app/ProjectHandlers.h"
#include "app/TextTool.h"
#include "app/WindowTool.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/PromptContext.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/StatusController.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/Document.h"
#include "data/GroupRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "../dialogs/AnsweredDialogs.h"
#include "dialogs/QuestionDialogs.h"
#include "editor/Editor.h"
#include "import/ImportMessages.h"
#include "export/ExcelExporter.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterData.h"
#include "gui/FileDialogs.h"
#include "gui/GuiContext.h"
#include "gui/MediaPlayer.h"
#include "gui/QvDialog.h"
#include "gui/StatusCtrl.h"
#include "gui/UrlOpener.h"
#include "project/FileTypeInfo.h"
#include "utils/AtomicFile.h"

#include <Poco/Zip/ZipArchive.h>
#include "gui/FileDropPanel.h"
#include "managers/GroupManager.h"
#include "managers/TextLabel.h"
#include "textmanager/TextManager.h"
#include "views/SelectiveViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filesys.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/image.h>

#include <filesystem>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>

#include <gtk/gtk.h>
#include <sys/mount.h>

namespace {

namespace fs = std::filesystem;

// Answers the file dialogs of one test with the scripted answer and keeps
// what each asked for.
class AnsweredFileDialogs {
public:
    // Carries the fileDialogs hook. The constructor fills it and the destructor empties it, so the
    // scripted answer holds for the lifetime of this object and no longer.
    GuiContext desktop;
    // Gives the same answer to each request, however many dialogs open. A test that needs two
    // different answers uses two objects whose lifetimes do not overlap, as the import test does
    // with its cancelled dialog in an inner block.
    explicit AnsweredFileDialogs(FileDialogChoice answer) : answer(std::move(answer))
    {
        // The hook captures this, so the object must stay at its address while the hook is set; a
        // copy or a move would leave the hook writing to the old one. Inside the lambda
        // this->answer is needed: the bare name is the constructor's parameter, which has already
        // been moved from.
        desktop.fileDialogs = [this](const FileDialogRequest& request) {
            requests.push_back(request);
            return this->answer;
        };
    }
    // The hook holds a pointer to this object, so it must not outlive it.
    ~AnsweredFileDialogs() { desktop.fileDialogs = nullptr; }

    // Builds the answer of a user who picked one file. The index counts the dialog's filters from
    // zero, so with Word and RTF on offer 0 means Word and 1 means RTF. The file need not exist:
    // export tests pass names that are still to be written, often without an extension.
    static FileDialogChoice choose(const fs::path& file, int filterIndex = 0)
    {
        FileDialogChoice chosen;
        chosen.paths.push_back(wxString::FromUTF8(file.string()));
        chosen.filterIndex = filterIndex;
        return chosen;
    }

    // A default FileDialogChoice, with no path in it, plays a cancelled dialog.
    FileDialogChoice answer;
    // In the order the dialogs were asked for. An object made inside a loop counts for one case;
    // one made before the loop counts on across the cases.
    std::vector<FileDialogRequest> requests;
};

// The members are destroyed after TearDown has destroyed the window and pumped its events, so the
// folder, the texts and the desktop hooks still exist while the window goes down.
class MainFrameHandlersTest : public qvtest::MainFrameFixture {
protected:
    // Holds the hooks a single test sets for itself, such as the question dialogs or the URL
    // opener. Being a member, it stays alive through the window's destruction, which a local in
    // the test body would not.
    GuiContext desktop;
    // Sends the command straight to the frame's handler chain, as a button or menu entry with this
    // id would, so no menu has to be opened. The events are pumped afterwards, so that work the
    // handler queued is done before the caller checks its result.
    void click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        qvtest::pumpEvents();
    }
    // Counts the direct entries, subfolders included but not what is in them. Tests use it to
    // prove that an export leaves no temporary or stray file beside its target.
    static std::size_t filesIn(const fs::path& folder)
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    // Looks the current project up on each call, so the count follows the window when a test
    // starts a new project.
    static std::size_t textCount()
    {
        return DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject()).size();
    }

    // Many expectations compare literal English messages, so the language has to be fixed before
    // the window is built.
    qvtest::EnglishTexts english;
    qvtest::TempDir dir;
};

// Calls the drop target directly instead of dragging with the pointer, then follows the two files
// through the project, the shown text and the list's selection.
TEST_F(MainFrameHandlersTest, DroppedFilesAreImportedInDropOrder)
{
    makeFrame();
    std::vector<fs::path> files = {dir.file("first.txt"), dir.file("second.txt")};
    // Each stream is a temporary that closes at the end of its statement, so the content is on
    // disk before the drop reads it.
    for (const fs::path& file : files)
        std::ofstream(file) << file.stem().string() << " line\n";
    auto* drop = dynamic_cast<FileDropPanel*>(frame->GetDropTarget());
    ASSERT_NE(drop, nullptr);
    wxArrayString paths;
    for (const fs::path& file : files)
        paths.Add(wxString::FromUTF8(file.string()));
    // The toolkit's call on an XDND drop.
    EXPECT_TRUE(drop->OnDropFiles(10, 10, paths));
    // The panel has handed its files on and kept none; a leftover would be found here after the
    // import.
    EXPECT_TRUE(drop->getFiles().empty());
    EXPECT_EQ(textCount(), 2u);
    const auto texts = DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getTitle(), L"first");
    EXPECT_EQ(texts[1]->getTitle(), L"second");
    // The last one is shown and selected in the list.
    EXPECT_EQ(frame->getShownText(), texts[1]);
    const auto selected = frame->getTextList()->getSelectedTexts();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front().lock(), texts[1]);
    EXPECT_EQ(frame->getTextList()->getLabels().size(), 2u);
}

// A drop that carries no file (a web link dragged from a browser gives the
// toolkit an empty list) asks nothing, imports nothing and is not taken.
TEST_F(MainFrameHandlersTest, AnEmptyDropChangesNothing)
{
    makeFrame();
    auto* drop = dynamic_cast<FileDropPanel*>(frame->GetDropTarget());
    ASSERT_NE(drop, nullptr);
    const auto project = ProjectRegistry::getCurrentProject();
    // Any message would be answered with OK and recorded, so a stray question shows up as an entry
    // below instead of blocking the test in a modal dialog.
    qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
    EXPECT_FALSE(drop->OnDropFiles(10, 10, wxArrayString()));
    qvtest::pumpEvents();
    EXPECT_TRUE(messages.shown.empty());
    // Compares the pointer, not just the text count: replacing the empty project by another empty
    // one would also leave zero texts.
    EXPECT_EQ(ProjectRegistry::getCurrentProject(), project);
    EXPECT_EQ(textCount(), 0u);
    EXPECT_FALSE(CommandStack::canUndoCurrent());
}

// The documents of other programs dropped on the window together: each is
// imported, in drop order, listed, and the last one is selected and shown.
TEST_F(MainFrameHandlersTest, DroppedRealDocumentsAreImportedInDropOrder)
{
    QV_REQUIRE_EXTERNAL();
    PromptContext prompts;
    installQuestionDialogs(prompts, desktop);
    // What the import tells, kept instead of shown in a dialog.
    struct Told : ImportMessages {
        void showFileError(const wxString& message) override { errors.push_back(message); }
        void showNotice(const wxString& message) override { notices.push_back(message); }
        std::vector<wxString> errors;
        std::vector<wxString> notices;
    } told;
    // The pointer is set before the window is built and the files are dropped, so the notices of
    // this import land in the lists above.
    prompts.importMessages = &told;
    makeFrame();
    std::vector<fs::path> files;
    // The two folders are walked in this order and each is sorted on its own, so the drop holds
    // the Word files by name and then the RTF files by name, not one list sorted across both.
    for (const char* folder : {"docs/docx", "docs/rtf"}) {
        std::vector<fs::path> found;
        // Other files in the folder are passed over, so the test imports just the two formats it
        // is about.
        for (const auto& entry : fs::directory_iterator(qvtest::externalDir() / folder))
            if (entry.path().extension() == ".docx" || entry.path().extension() == ".rtf")
                found.push_back(entry.path());
        // A directory iterator gives its entries in no defined order; without the sort the
        // expected titles and the order of the two notices would differ from machine to machine.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    ASSERT_GE(files.size(), 6u);
    wxArrayString paths;
    for (const fs::path& file : files)
        paths.Add(wxString::FromUTF8(file.string()));
    auto* drop = dynamic_cast<FileDropPanel*>(frame->GetDropTarget());
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->OnDropFiles(10, 10, paths));
    qvtest::pumpEvents();
    EXPECT_TRUE(told.errors.empty());
    // The Word documents with comments and notes say what they left out.
    ASSERT_EQ(told.notices.size(), 2u);
    EXPECT_TRUE(told.notices[0].Contains("'pandoc_comments.docx' holds 5 comments, 0 footnotes")) << told.notices[0];
    EXPECT_TRUE(told.notices[1].Contains("'pandoc_notes.docx' holds 0 comments, 1 footnotes and 1 endnotes"))
        << told.notices[1];

    const auto texts = DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject());
    std::vector<std::wstring> titles, expected, listed;
    for (const auto& text : texts)
        titles.push_back(text->getTitle());
    // An imported text takes the file's name without its extension as its title, so the expected
    // list can be built from the paths alone.
    for (const fs::path& file : files)
        expected.push_back(file.stem().wstring());
    EXPECT_EQ(titles, expected);
    // The list is checked apart from the registry: the project could hold the right order while
    // the labels on screen show another.
    for (TextLabel* label : frame->getTextList()->getLabels())
        listed.push_back(label->getText().lock()->getTitle());
    EXPECT_EQ(listed, expected);
    ASSERT_FALSE(texts.empty());
    // A failed conversion could still leave an entry with the right title, so the length is
    // checked too.
    for (const auto& text : texts)
        EXPECT_GT(text->getLength(), 0) << text->getTitle();
    const auto selected = frame->getTextList()->getSelectedTexts();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front().lock(), texts.back());
    EXPECT_EQ(frame->getShownText(), texts.back());
}

// The cases share one window and one set of recorded dialogs, so their numbers are running totals:
// no text, then the new one, then the new one and the imported one make 2, while the file dialog
// has been asked for once. Reordering the rows changes the numbers they must carry.
TEST_F(MainFrameHandlersTest, TextMenuIdsReachTheirHandlers)
{
    makeFrame();
    const fs::path file = dir.file("notes.txt");
    std::ofstream(file) << "first line\nsecond line\n";
    AnsweredFileDialogs dialogs(AnsweredFileDialogs::choose(file));
    // The dialog and text counts are totals since the start of the test, not what the row itself
    // added. A null title means that no text may be shown after the command.
    struct Case {
        const char* what;
        int id;
        std::size_t dialogs;
        std::size_t texts;
        const wchar_t* shownTitle;
    };
    const Case cases[] = {
        {"202 reaches no handler", 202, 0, 0, nullptr},
        {"NEW_TEXT makes an empty text and shows it", 192, 0, 1, L"New text"},
        {"IMPORT_TEXT asks for files and imports them", 193, 1, 2, L"notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(c.id);
        EXPECT_EQ(dialogs.requests.size(), c.dialogs);
        EXPECT_EQ(textCount(), c.texts);
        const auto shown = frame->getShownText();
        if (c.shownTitle) {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->getTitle(), c.shownTitle);
        } else {
            EXPECT_FALSE(shown);
        }
    }
    // Enter presses under the drop target's id end at the frame; others go on.
    for (const int id : {MainFrame::fileDropPanelId, 128}) {
        // Tried on the frame alone: ProcessWindowEventLocally does not pass the event on to
        // parents, so its result tells whether the frame itself handled the id. It must be true
        // for the drop panel's id and false for 128.
        wxCommandEvent enter(wxEVT_COMMAND_ENTER, id);
        EXPECT_EQ(frame->ProcessWindowEventLocally(enter), id == MainFrame::fileDropPanelId) << id;
    }
    // The editor and the player sit in the window, and the media hotkeys
    // reach this window's player until the window goes.
    EXPECT_TRUE(frame->getTextViewEditor()->IsShownOnScreen());
    EXPECT_EQ(frame->getInitialFocusWindow(), frame->getTextViewEditor());
    EXPECT_EQ(frame->getPlayer()->GetParent(), frame->getMainPanel());
    EXPECT_EQ(frame->getMediaTransport(), MainFrame::getMediaPlayer());
    EXPECT_NE(MainFrame::getMediaPlayer(), nullptr);
    // Destroying a top-level window only schedules its deletion, which happens when the event loop
    // next gets to it. The member is cleared so that TearDown does not destroy the window a second
    // time, and the pump lets the deletion happen before the checks on the media player.
    frame->Destroy();
    frame = nullptr;
    qvtest::pumpEvents();
    EXPECT_EQ(MainFrame::getMediaPlayer(), nullptr);
    EXPECT_EQ(PlaybackEditorController::getInstance()->getMediaPlayer(), nullptr);
}

// Counts the window's announcements.
class FrameActionSpy : public ActionListener {
public:
    // Listens to two actions with one handler, so a sender in the list does not say which action
    // it came from. The test tells them apart by time: it checks the first entry before it resizes
    // the window.
    explicit FrameActionSpy(MainFrame* frame)
    {
        for (const auto action : {MainFrameAction::PROJECT_PATH_CHANGED, MainFrameAction::SIZE_CHANGED})
            frame->getFrameActions().connect(action, &FrameActionSpy::heard, this);
    }
    // Records the sender and returns NEXT_SLOT, so that other listeners on the same action still
    // get their turn.
    SlotResult heard(MainFrameActionSlotData data)
    {
        senders.push_back(data.as<MainFrameActionObserveable>());
        return SlotResult::NEXT_SLOT;
    }
    // One entry for each announcement heard, so the size doubles as the count.
    std::vector<const MainFrameActionObserveable*> senders;
};

TEST_F(MainFrameHandlersTest, ConnectionsReachTheirReceivers)
{
    makeFrame();
    // The process-wide controllers serve this window's parts.
    EXPECT_EQ(PlaybackEditorController::getInstance()->getMediaPlayer(), frame->getPlayer());
    StatusController::getInstance().setStatusText(L"Heard");
    EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "Heard");

    FrameActionSpy spy(frame);
    frame->notifyProjectPathChanged();
    ASSERT_EQ(spy.senders.size(), 1u);
    // The frame has to be cast to its observable base before the comparison, since the recorded
    // pointers are of that type.
    EXPECT_EQ(spy.senders[0], static_cast<MainFrameActionObserveable*>(frame));
    // The fixture opened the window 1600 wide, so 1500 is a real change of size; setting the same
    // size again might announce nothing.
    frame->SetSize(wxSize(1500, 900));
    qvtest::pumpUntil([&] { return spy.senders.size() > 1; });
    // At least one more than the path change. The exact number is left open, because one resize
    // can reach the window as several size events.
    EXPECT_GE(spy.senders.size(), 2u);

    // The import's warnings, each on a line of its own below the headline.
    qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
    TextTool::notifyImportResult({"first warning", "zweite W\u00e4rnung"});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].texts[0],
              wxString::FromUTF8("Import finished with the following warnings:\nfirst warning\nzweite W\u00e4rnung\n"));
    EXPECT_EQ(messages.shown[0].parent, nullptr);
}

TEST_F(MainFrameHandlersTest, MediaHotkeysAndANewProjectReachThePlayer)
{
    qvtest::FakeMediaControl* control = nullptr;
    {
        // The factory has to be present only while the window and its player are built, so this
        // context ends with the block. The player keeps the control made in it, and the rest of
        // the test works with that one.
        ShellContext shell;
        shell.mediaControlFactory = [&](wxWindow*) {
            auto made = std::make_unique<qvtest::FakeMediaControl>();
            // Ownership goes to the caller with the returned pointer. This plain one is kept so
            // the test can finish the load by hand, and is valid as long as the owner keeps the
            // control.
            control = made.get();
            return made;
        };
        makeFrame();
    }
    ASSERT_NE(control, nullptr);
    MediaPlayer* player = frame->getPlayer();
    // The start position takes effect once the control reports the file as loaded. The fake does
    // not do that by itself, so completeLoad comes before the position is read.
    player->playAt("/media/interview.wav", 10000);
    control->completeLoad();
    ASSERT_EQ(player->getPosition(), 10000);
    PreferenceManager::preferences().set(PLAYER_SEEK, "3000");
    struct Case {
        const char* what;
        int key;
        int position;
    };
    // The rows run on one player and build on each other: the load left it at 10000 ms, a seek of
    // 3000 takes it to 13000, and stop then puts it back to 0.
    const Case cases[] = {
        {"forward by the seek step", WXK_F5, 13000},
        {"stop", WXK_F2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxKeyEvent key = qvtest::keyDown(frame->getMainPanel(), c.key);
        // A result of 1 means the filter consumed the key, so the hotkey does not also reach the
        // control that has the focus.
        EXPECT_EQ(filterApplicationEvent(key, frame), 1);
        EXPECT_EQ(player->getPosition(), c.position);
    }
    // A new project forgets the media file.
    frame->getProjectTool().startNewProject();
    EXPECT_TRUE(player->getMediaPath().empty());
    // Without a media file the position is -1, which sets it apart from 0, a loaded file at its
    // start.
    EXPECT_EQ(player->getPosition(), -1);
}

// Without the media back end the window says in its status line that
// nothing plays, with no dialog over the work.
TEST_F(MainFrameHandlersTest, WithoutTheMediaBackEndTheStatusLineSaysNothingPlays)
{
    {
        ShellContext shell;
        shell.mediaControlFactory = [](wxWindow*) {
            auto made = std::make_unique<qvtest::FakeMediaControl>();
            // The loader's own words go in here, but the window must show the translated
            // NO_MEDIA_PLAYBACK text, not this path.
            made->unavailable = "/opt/qv/libqv_media.so: cannot open shared object file";
            return made;
        };
        makeFrame();
    }
    MediaPlayer* player = frame->getPlayer();
    // Tried twice, with the line cleared in between: a message given on the first attempt only
    // would leave the second one without an answer for the user.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        frame->getStatusCtrl()->clearMessage();
        player->playAt("/media/interview.wav", 10000);
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(),
                  PreferenceManager::texts().getString("NO_MEDIA_PLAYBACK"));
        // Two empty strings would be equal as well, so the comparison above proves something only
        // if the message has content.
        EXPECT_FALSE(frame->getStatusCtrl()->getMessage().empty());
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
        EXPECT_EQ(player->getPosition(), -1);
    }
}

TEST_F(MainFrameHandlersTest, ImportedDocxShowsOnTheShownWindowAndNewProjectEmptiesIt)
{
    QV_REQUIRE_EXTERNAL();
    const fs::path docx = qvtest::externalDir() / "docs/docx/pandoc_inline_formatting.docx";
    ASSERT_TRUE(fs::exists(docx));
    PromptContext prompts;
    installQuestionDialogs(prompts, desktop);
    makeFrame();
    PreferenceManager& preferences = PreferenceManager::preferences();
    preferences.set(LAST_PATH, wxString::FromUTF8(dir.path().string()));
    // Taken before the first dialog, since file choosers can change the process's working folder,
    // and relative paths used later would then point elsewhere.
    const fs::path workingFolder = fs::current_path();

    // A cancelled dialog changes nothing.
    {
        // The braces matter: with round brackets this would declare a function instead of an
        // object. The empty choice stands for Cancel, after which neither the remembered folder
        // nor the project may have changed.
        AnsweredFileDialogs cancelled{FileDialogChoice()};
        click(193);
        ASSERT_EQ(cancelled.requests.size(), 1u);
        EXPECT_EQ(preferences.getString(LAST_PATH), wxString::FromUTF8(dir.path().string()));
        EXPECT_EQ(textCount(), 0u);
    }

    AnsweredFileDialogs dialogs(AnsweredFileDialogs::choose(docx));
    click(193);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const FileDialogRequest& request = dialogs.requests[0];
    EXPECT_EQ(request.title, "Import text(s)");
    // The dialog opens in the remembered folder, here the test's own. After the choice the same
    // preference holds the folder of the chosen file, which the next dialog would start from.
    EXPECT_EQ(request.folder, wxString::FromUTF8(dir.path().string()));
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::OPEN_MULTIPLE);
    // Choosing a file never moves the process's working folder.
    EXPECT_EQ(fs::current_path(), workingFolder);
    EXPECT_EQ(preferences.getString(LAST_PATH), wxString::FromUTF8(docx.parent_path().string()));

    ASSERT_EQ(textCount(), 1u);
    const auto text = frame->getShownText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getTitle(), L"pandoc_inline_formatting");
    EXPECT_GT(text->getLength(), 20);
    // The text view draws the text: dark pixels on the white view.
    Editor* editor = frame->getTextViewEditor();
    // The blocks to draw may not exist yet when the command returns, so the events run until the
    // first one does; an earlier picture could show an empty view.
    qvtest::pumpUntil([&] { return editor->getFirstBlock() != nullptr; });
    const wxImage shot = qvtest::captureWindow(editor).ConvertToImage();
    // Counts pixels whose red, green and blue are all below 100, in the left half of the top 120
    // rows at most, where the first lines stand. More than 50 of them means that letters were
    // drawn; the exact shapes and fonts do not matter.
    int dark = 0;
    for (int y = 0; y < std::min(shot.GetHeight(), 120); ++y)
        for (int x = 0; x < shot.GetWidth() / 2; ++x)
            dark += shot.GetRed(x, y) < 100 && shot.GetGreen(x, y) < 100 && shot.GetBlue(x, y) < 100;
    EXPECT_GT(dark, 50);
    EXPECT_TRUE(CommandStack::canUndoCurrent());

    // A new project has to let go of whatever the old one left in the window: the shown text, the
    // undo steps, the path, the title and the media file are checked in turn.
    frame->getProjectTool().startNewProject();
    EXPECT_EQ(textCount(), 0u);
    EXPECT_FALSE(frame->getShownText());
    EXPECT_FALSE(CommandStack::canUndoCurrent());
    EXPECT_TRUE(frame->getProjectPath().empty());
    EXPECT_EQ(frame->GetTitle(), "New project - Quarvelyn test");
    EXPECT_TRUE(frame->getPlayer()->getMediaPath().empty());
}

// Imported texts are selected and shown in the text view only; another
// view in front stays in front, with the selection it had.
TEST_F(MainFrameHandlersTest, ImportedTextsAreShownOnlyWhenTheTextViewIsInFront)
{
    makeFrame();
    const fs::path first = dir.file("first.txt");
    const fs::path second = dir.file("second.txt");
    std::ofstream(first) << "the first text";
    std::ofstream(second) << "the second text";
    // Puts another view in front before the import, so the first file goes into the project
    // without touching the selection or the text view.
    frame->getViewSelector()->selectView(view_id::SEARCH);
    qvtest::pumpEvents();
    ASSERT_TRUE(frame->getTextTool().importFiles(wxArrayString(1, wxString::FromUTF8(first.string()))));
    qvtest::pumpEvents();
    EXPECT_EQ(frame->getCurrentViewId(), view_id::SEARCH);
    EXPECT_TRUE(frame->getTextList()->getSelectedTexts().empty());
    EXPECT_FALSE(frame->getShownText());

    frame->getViewSelector()->selectView(view_id::TEXT);
    qvtest::pumpEvents();
    ASSERT_TRUE(frame->getTextTool().importFiles(wxArrayString(1, wxString::FromUTF8(second.string()))));
    qvtest::pumpEvents();
    EXPECT_EQ(frame->getCurrentViewId(), view_id::TEXT);
    // Two texts are in the project by now, but just the one from the second import is selected.
    ASSERT_EQ(frame->getTextList()->getSelectedTexts().size(), 1u);
    EXPECT_EQ(frame->getTextList()->getSelectedTexts().front().lock()->getTitle(), L"second");
    ASSERT_TRUE(frame->getShownText());
    EXPECT_EQ(frame->getShownText()->getTitle(), L"second");
}

// Follows one preference through both answers to its question, then undo, redo and the two
// situations in which it must not ask. The TABs sit in two texts and a memo, so a replacement that
// covers only the texts fails here.
TEST_F(MainFrameHandlersTest, FixedWidthAsksThenReplacesEveryTabInOneUndoStep)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    const auto first = DocumentRegistry::createText(L"one", {L"a\tb", L"\tc"}, project);
    const auto second = DocumentRegistry::createText(L"two", {L"x\ty"}, project);
    DocumentRegistry::addDocument(first, -1, project, false);
    DocumentRegistry::addDocument(second, -1, project, false);
    CommandStack::execute(Command::createNewDocumentCommand(first, L"memo\tnote", {0}));
    const auto memo = first->getMemo();
    ASSERT_TRUE(memo);
    // Copies of the contents, not references, because the replacement changes the documents
    // themselves and undo is later compared with these.
    const std::wstring before[] = {first->getContent(), second->getContent(), memo->getContent()};
    PreferenceManager& preferences = PreferenceManager::preferences();

    {
        // Declined: nothing changes and the mode stays off.
        qvtest::AnsweredDialogs dialogs(qvtest::AnsweredDialogs::press(ID_MSG_NO));
        preferences.set(FIXED_WIDTH_MODE, "1");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].texts[0], PreferenceManager::texts().getString("FIXED_WIDTH_REQUEST"));
        EXPECT_EQ(first->getContent(), before[0]);
        // The preference was already set to 1 when the question came, so answering No has to set
        // it back to 0.
        EXPECT_EQ(preferences.getString(FIXED_WIDTH_MODE), "0");
    }
    // This object stays to the end of the test, so its count of 1 covers the switches further down
    // as well: a second question would make it 2.
    qvtest::AnsweredDialogs dialogs(qvtest::AnsweredDialogs::press(ID_MSG_YES));
    preferences.set(FIXED_WIDTH_MODE, "1");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(preferences.getString(FIXED_WIDTH_MODE), "1");
    const std::vector<std::shared_ptr<Document>> documents = {first, second, memo};
    for (const auto& document : documents) {
        SCOPED_TRACE(wxString(document->getContent()).utf8_string());
        EXPECT_EQ(document->getContent().find(L'\t'), std::wstring::npos);
    }
    // The text began with a, TAB, b. Its first five characters are now a, three spaces and b, so
    // the letter after the TAB stands in the fifth column.
    EXPECT_EQ(first->getContent().substr(0, 5), L"a   b");

    // One undo brings every TAB back, one redo takes them all again.
    CommandStack::undoCurrent();
    EXPECT_EQ(first->getContent(), before[0]);
    EXPECT_EQ(second->getContent(), before[1]);
    EXPECT_EQ(memo->getContent(), before[2]);
    CommandStack::redoCurrent();
    EXPECT_EQ(second->getContent(), L"x   y");
    EXPECT_EQ(memo->getContent().find(L'\t'), std::wstring::npos);

    // Without a TAB left, switching on again asks nothing.
    preferences.set(FIXED_WIDTH_MODE, "0");
    preferences.set(FIXED_WIDTH_MODE, "1");
    EXPECT_EQ(dialogs.shown.size(), 1u);

    // Switched in the preferences dialog, which asked already: no second question.
    preferences.set(FIXED_WIDTH_MODE, "0");
    // Brings the TABs back, so the last switch has something to replace. Without this the missing
    // question would prove no more than the step before, where no TAB was left.
    CommandStack::undoCurrent();
    ASSERT_NE(second->getContent().find(L'\t'), std::wstring::npos);
    frame->getWindowTool().showPreferences();
    preferences.set(FIXED_WIDTH_MODE, "1");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(second->getContent(), L"x   y");
}

// Exports over an existing file, with and without a typed extension, and into a path that cannot
// exist. After each failure a file from an earlier row is read again, to show that it was not
// touched; the rows therefore depend on their order.
TEST_F(MainFrameHandlersTest, TextViewExportWritesReportsAndRefuses)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    const auto text = DocumentRegistry::createText(L"Int 1", {L"Hello there."}, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    frame->showText(text);
    const fs::path target = dir.file("view.docx");
    // An old file stands at the target, so the first row also proves that an export replaces what
    // is there: afterwards the file must start with PK.
    std::ofstream(target) << "old";

    struct Case {
        const char* what;
        fs::path chosen;
        int filterIndex;
        // The status line afterwards and the message shown, if any.
        const char* status;
        const char* message;
        // The file written and the bytes it starts with.
        const char* written;
        const char* start;
    };
    // In the two failing rows the parent of the chosen path is view.docx, a file, so nothing can
    // be created below it. Their last two columns name the intact result of an earlier row, not
    // the failed target.
    const Case cases[] = {
        {"docx through the launcher", target, 0, "Export finished", nullptr, "view.docx", "PK"},
        {"rtf gets the extension", dir.file("view"), 1, "Export finished", nullptr, "view.rtf", "{\\rtf1"},
        // GTK's dialog keeps the proposed name when RTF is chosen in it.
        {"rtf over the proposed name takes its place", dir.file("Text Int 1.docx"), 1, "Export finished", nullptr,
         "Text Int 1.rtf", "{\\rtf1"},
        {"a folder that is a file fails with the reason", target / "x.docx", 0, "Export failed.",
         "Export failed. Please check", "view.docx", "PK"},
        {"so does the RTF file, the one written before intact", target / "x", 1, "Export failed.",
         "Export failed. Please check", "view.rtf", "{\\rtf1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredFileDialogs files(AnsweredFileDialogs::choose(c.chosen, c.filterIndex));
        qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
        frame->getExportTool().exportTextView();
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].fileName, "Text Int 1.docx");
        EXPECT_EQ(files.requests[0].kind, FileDialogRequest::Kind::SAVE);
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(), c.status);
        if (c.message) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].texts[0].StartsWith(c.message)) << messages.shown[0].texts[0];
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
        std::string bytes;
        // The limit is 1 << 20 bytes, 1048576, so the read gives up on a file that is larger than
        // such a short text can explain.
        ASSERT_EQ(readWholeFile(dir.file(c.written).string(), 1 << 20, bytes), ReadResult::Ok);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix without scanning the whole file.
        EXPECT_EQ(bytes.rfind(c.start, 0), 0u);
    }
    // The text view's documents: its title, then what the editor shows.
    std::string rtf;
    ASSERT_EQ(readWholeFile(dir.file("view.rtf").string(), 1 << 20, rtf), ReadResult::Ok);
    EXPECT_NE(rtf.find("Int 1\\par\\pard\\b0\\i0\\f0\\fs24\\sa200{Hello there.\\par}\r\n"), std::string::npos) << rtf;
    // Nothing but the written files stays in the folder.
    EXPECT_EQ(filesIn(dir.path()), 3u);
}

TEST_F(MainFrameHandlersTest, CodeSystemAndMemosThroughTheLauncher)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    const auto text = DocumentRegistry::createText(L"Int 1", {L"Hello there."}, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    CodeRegistry::createCode(project->getRootCode(), L"Greeting", -1, false);
    // Start 0 and length 5, the word Hello, so the code has a passage to list in the exported code
    // system.
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 0, 5, CodeRegistry::getLastCode()), false);
    struct Case {
        const char* what;
        bool codeSystem;
        int filterIndex;
        const char* proposed;
        const char* written;
        const char* start;
        const char* holds;
    };
    // The proposed name ends in .docx in the RTF rows too, because it is made before the user
    // picks a filter. The written file follows the filter: out becomes out.docx for 0 and out.rtf
    // for 1.
    const Case cases[] = {
        {"code system as Word", true, 0, "Code system and phrases.docx", "out.docx", "PK", nullptr},
        {"code system as RTF", true, 1, "Code system and phrases.docx", "out.rtf", "{\\rtf1",
         "HYPERLINK \"#CODE_1\""},
        {"memos as Word", false, 0, "Memos and comments.docx", "out.docx", "PK", nullptr},
        {"memos as RTF", false, 1, "Memos and comments.docx", "out.rtf", "{\\rtf1", "Group comments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredFileDialogs files(AnsweredFileDialogs::choose(dir.file("out"), c.filterIndex));
        qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
        if (c.codeSystem)
            frame->getExportTool().exportCodeSystem(project);
        else
            frame->getExportTool().exportMemos(project);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].fileName, c.proposed);
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "Export finished");
        EXPECT_TRUE(messages.shown.empty());
        std::string bytes;
        ASSERT_EQ(readWholeFile(dir.file(c.written).string(), 1 << 20, bytes), ReadResult::Ok);
        EXPECT_EQ(bytes.rfind(c.start, 0), 0u);
        if (c.holds) {
            EXPECT_NE(bytes.find(c.holds), std::string::npos) << bytes;
        }
    }
    // Four exports but two names: the memo rows write over the files of the code system rows.
    EXPECT_EQ(filesIn(dir.path()), 2u);
}

// "Current view..." of the selective and group views offers Word beside RTF,
// and each writes what the view shows.
TEST_F(MainFrameHandlersTest, SelectiveAndGroupViewsExportAsWordOrRtf)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    const auto text = DocumentRegistry::createText(L"Int 1", {L"Hello there."}, project);
    CommandStack::execute(Command::createAddDocumentCommand(text, project));
    CommandStack::execute(Command::createNewGroupCommand(L"Waterside", project, -1));
    const auto group = GroupRegistry::getLastGroup(project);
    CommandStack::execute(Command::createAddGroupMemberCommand(group, text));
    CodeRegistry::createCode(project->getRootCode(), L"Greeting", -1, true);
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 0, 5, CodeRegistry::getLastCode()), true);
    qvtest::pumpEvents();
    // Side A shows the coded passage; its comment selector offers the code
    // and the text, neither of which has a memo.
    auto* selectiveView = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getViewArea(view_id::SELECTIVE));
    ASSERT_NE(selectiveView, nullptr);
    FilterData chosen;
    // Choosing the code in the filter is what gives the selective view a passage to show, and with
    // it something to export.
    chosen.setCodes(std::vector<std::shared_ptr<Code>>{CodeRegistry::getLastCode()});
    selectiveView->getFilterA()->setFilterData(chosen);
    qvtest::pumpEvents();
    struct Case {
        int view;
        int filterIndex;
        const char* written;
        const char* start;
        // The dialog's title and the proposed name, a pattern.
        const char* title;
        const char* proposed;
    };
    const Case cases[] = {
        {view_id::SELECTIVE, 0, "out.docx", "PK", "Export selection view", R"(Selection \d{4}-\d{2}-\d{2}_\d{4}\.docx)"},
        {view_id::SELECTIVE, 1, "out.rtf", "{\\rtf1", "Export selection view", R"(Selection \d{4}-\d{2}-\d{2}_\d{4}\.docx)"},
        {view_id::GROUP, 0, "out.docx", "PK", "Export group view", R"(Group Waterside\.docx)"},
        {view_id::GROUP, 1, "out.rtf", "{\\rtf1", "Export group view", R"(Group Waterside\.docx)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Both views write to the same two names. Without the removal a group export that wrote
        // nothing would pass on the file the selective view left.
        fs::remove(dir.file(c.written));
        frame->getViewSelector()->selectView(c.view);
        // The group view shows the group chosen while it is in front.
        if (c.view == view_id::GROUP)
            dynamic_cast<GroupManager*>(MainFrame::getGroupManager())->selectGroup(group, true, false);
        qvtest::pumpEvents();
        AnsweredFileDialogs files(AnsweredFileDialogs::choose(dir.file("out"), c.filterIndex));
        qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
        frame->getExportTool().exportCurrentView();
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_NE(files.requests[0].wildcard.Find("docx"), wxNOT_FOUND) << files.requests[0].wildcard;
        EXPECT_EQ(files.requests[0].title, c.title);
        EXPECT_TRUE(std::regex_match(files.requests[0].fileName.utf8_string(), std::regex(c.proposed)))
            << files.requests[0].fileName;
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "Export finished");
        // Items without memos lose nothing: no warning follows.
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().texts.front();
        std::string bytes;
        ASSERT_EQ(readWholeFile(dir.file(c.written).string(), 1 << 20, bytes), ReadResult::Ok);
        EXPECT_EQ(bytes.rfind(c.start, 0), 0u);
    }
}

// Packs the two texts once as Word and once as RTF, then looks at what is left in the process's
// temporary folder: the export's own working folder must be gone, while the open page and the
// settings file next to it must remain.
TEST_F(MainFrameHandlersTest, AllTextsPackageThroughTheLauncher)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    for (const wchar_t* title : {L"Int 1", L"Int 2"})
        DocumentRegistry::addDocument(DocumentRegistry::createText(title, {L"Some words."}, project), -1, project,
                                      false);
    // A folder other than the one exported to, so the check after the loop can tell whether the
    // package export changed the remembered path.
    PreferenceManager::preferences().set(LAST_PATH, "/elsewhere");
    // The print view's page, open in the browser, and what else lives in the
    // process's temporary folder (a stand-in data folder's settings).
    std::vector<wxString> opened;
    desktop.urlOpener = recordingUrlOpener([&opened](const wxString& url) { opened.push_back(url); });
    click(command_ids::exportXhtml);
    ASSERT_EQ(opened.size(), 1u);
    const fs::path page = wxFileSystem::URLToFileName(opened[0]).GetFullPath().utf8_string();
    const fs::path working = getTemporaryFolder();
    // Put beside the working folders before the exports run. A cleanup that emptied the whole
    // temporary folder instead of its own part would take this file along.
    std::ofstream(working / "prefs.pref") << "kept";
    struct Case {
        const char* what;
        int filterIndex;
        const char* written;
        const char* status;
    };
    const Case cases[] = {
        {"the first filter packs Word files", 0, "pkg.zip", "Export finished"},
        {"the second one packs RTF files", 1, "pkg.zip", "Export finished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredFileDialogs files(AnsweredFileDialogs::choose(dir.file("pkg"), c.filterIndex));
        qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
        frame->getExportTool().exportAllTexts();
        ASSERT_EQ(files.requests.size(), 1u);
        // A never saved project proposes no name.
        EXPECT_EQ(files.requests[0].fileName, "");
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(), c.status);
        if (c.written) {
            std::ifstream in(dir.file(c.written), std::ios::binary);
            const Poco::Zip::ZipArchive archive(in);
            // One entry for each text of the project, counted from the zip directory.
            EXPECT_EQ(std::distance(archive.fileInfoBegin(), archive.fileInfoEnd()), 2);
        }
    }
    EXPECT_EQ(PreferenceManager::preferences().getString(LAST_PATH), "/elsewhere");
    // Each run's working folder went with it, and nothing else did.
    EXPECT_TRUE(fs::exists(page));
    EXPECT_TRUE(fs::exists(working / "prefs.pref"));
    // Working folders are recognised by the prefix export-. A name that starts with it would make
    // rfind return 0 and fail the check.
    for (const auto& entry : fs::directory_iterator(working))
        EXPECT_NE(entry.path().filename().string().rfind("export-", 0), 0u) << entry.path();
    // Both rows wrote pkg.zip, the second over the first, so a single file is left.
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST_F(MainFrameHandlersTest, QuoteAndFrequencyTableThroughTheLauncher)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    const auto text = DocumentRegistry::createText(L"Int 1", {L"Some words."}, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    const fs::path target = dir.file("table.xlsx");
    std::ofstream(target) << "old";
    struct Case {
        const char* what;
        ExcelExportType type;
        const char* status;
        const char* message;
        const char* start;
    };
    // The order matters: the failing row comes first and must find the old content untouched, and
    // the second row then replaces the same file with a real workbook, which begins with PK as a
    // zip does.
    const Case cases[] = {
        {"no table view yet: the current view has no table, the old file stays", ExcelExportType::CURRENT_VIEW,
         "Export failed.",
         "Export failed. Please check", "old"},
        {"the whole project's table replaces the file", ExcelExportType::DISTRIBUTION, "Export finished", nullptr,
         "PK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredFileDialogs files(AnsweredFileDialogs::choose(dir.file("table")));
        qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
        frame->getExportTool().exportExcel(c.type);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].kind, FileDialogRequest::Kind::SAVE);
        EXPECT_EQ(files.requests[0].fileName, "Table.xlsx");
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(), c.status);
        if (c.message) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].texts[0].StartsWith(c.message)) << messages.shown[0].texts[0];
            // The reason may stand in any of the message's texts, so they are joined before the
            // search.
            wxString shown;
            for (const wxString& line : messages.shown[0].texts)
                shown += line + "\n";
            EXPECT_NE(shown.Find("The table did not provide valid data"), wxNOT_FOUND) << shown;
        }
        std::string bytes;
        ASSERT_EQ(readWholeFile(target.string(), 1 << 20, bytes), ReadResult::Ok);
        EXPECT_EQ(bytes.rfind(c.start, 0), 0u);
    }
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST_F(MainFrameHandlersTest, PrintViewOpensThePageOfTheFirstSelectedText)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    CodeRegistry::createCode(project->getRootCode(), L"Topic", -1, false);
    const auto text = DocumentRegistry::createText(L"Int <1>", {L"Hello there.", L"Bye."}, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    // Start 6 and length 5 in "Hello there." is the word there, without the full stop. The
    // expected markup below closes its span at just that point.
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 6, 5, CodeRegistry::getLastCode()), false);
    const auto second = DocumentRegistry::createText(L"Second", {L"Other words."}, project);
    DocumentRegistry::addDocument(second, -1, project, false);
    const auto third = DocumentRegistry::createText(L"Third", {L"More words."}, project);
    DocumentRegistry::addDocument(third, -1, project, false);
    std::vector<wxString> opened;
    desktop.urlOpener = recordingUrlOpener([&opened](const wxString& url) { opened.push_back(url); });
    // Turns the URL handed to the browser back into a file name and reads that page. It returns a
    // value, so it has to use EXPECT: gtest's ASSERT macros work only in functions that return
    // void.
    const auto pageOf = [&opened](std::size_t index) {
        std::string bytes;
        EXPECT_EQ(readWholeFile(wxFileSystem::URLToFileName(opened.at(index)).GetFullPath().utf8_string(), 1 << 20,
                                bytes),
                  ReadResult::Ok);
        return bytes;
    };
    TextManager* list = frame->getTextList();
    const auto select = [list](std::list<std::weak_ptr<Text>> texts) {
        // Starts from the manager's current data and replaces just the selection, so the other
        // settings stay as they are.
        TextManagerData data = list->getData();
        data.selectedTexts = std::move(texts);
        list->setData(data);
        qvtest::pumpEvents();
    };

    // Three selected, in the order they were chosen, while the text view
    // shows yet another: the page is the first selected text's.
    list->setMultipleSelection();
    // The chosen text is also the first in the project, but third comes before second here, so the
    // list is not simply the project's order.
    select({text, third, second});
    frame->showText(third);
    click(command_ids::exportXhtml);
    ASSERT_EQ(opened.size(), 1u);
    const std::string page = pageOf(0);
    // Every line ends in CR LF.
    std::string plain;
    // Checks the line ends and, on the way, copies the page without its carriage returns, so the
    // longer comparisons below can be written with plain line feeds.
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\n') {
            EXPECT_TRUE(i > 0 && page[i - 1] == '\r') << "a bare line feed at " << i;
        }
        if (page[i] != '\r')
            plain += page[i];
    }
    EXPECT_NE(plain.find("<h2>Int &lt;1&gt;</h2>\n<div class=\"para-item\"><p>1</p></div>\n<p>Hello <span class=\"bul1 "
                         "bc1\">there</span><span class=\"encoded\"><span class=\"tc1\"><a href=\"#c_1\" "
                         "title=\"Topic\">1</a></span></span>.</p>\n"),
              std::string::npos)
        << plain;
    EXPECT_EQ(plain.find("<h2>Third</h2>"), std::string::npos);
    EXPECT_EQ(plain.find("<h2>Second</h2>"), std::string::npos);
    // The last 16 characters: seven for each closing tag and one for each line feed.
    EXPECT_EQ(plain.substr(plain.size() - 16), "</body>\n</html>\n");

    // Without a selection, or when the selected text has gone, the page
    // still opens, with the code system alone.
    const auto expectNoText = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::size_t before = opened.size();
        click(command_ids::exportXhtml);
        ASSERT_EQ(opened.size(), before + 1);
        // Each call has to produce a page of its own. The comparison reads the entry before, so at
        // least one page must have been opened already, as the first click above did.
        EXPECT_NE(opened[before], opened[before - 1]);
        const std::string empty = pageOf(before);
        EXPECT_EQ(empty.find("<div id=\"Text\">"), std::string::npos);
        EXPECT_NE(empty.find("<span class=\"code-name\">Topic</span>"), std::string::npos);
    };
    // The text view hands its text back to an emptied list: it shows none
    // first.
    frame->showText(nullptr);
    select({});
    ASSERT_TRUE(list->getSelectedTexts().empty());
    expectNoText("nothing selected");
    // This pointer keeps the text alive after its removal from the project, so the empty page
    // cannot be explained by an expired pointer in the selection.
    const auto gone = DocumentRegistry::createText(L"Gone", {L"Soon gone."}, project);
    DocumentRegistry::addDocument(gone, -1, project, false);
    select({gone});
    DocumentRegistry::removeDocument(gone);
    expectNoText("the selected text deleted");
}

TEST_F(MainFrameHandlersTest, ExportOutcomesOnTheStatusLineAndInMessages)
{
    makeFrame();
    // The sets sort themselves, so texts given as b, a come out as a, b. That is why the message's
    // order can be predicted from any order of input.
    auto outcome = [](bool failed, bool warning, std::set<std::string> errors, std::set<std::string> warnings) {
        ExportOutcome made;
        made.failed = failed;
        made.warning = warning;
        made.errors = std::move(errors);
        made.warnings = std::move(warnings);
        return made;
    };
    const wxString failedText = "Export failed. Please check the permissions of the directory as one possible reason.";
    struct Case {
        const char* what;
        ExportOutcome outcome;
        const char* status;
        // The texts of the message shown; none for no message.
        std::vector<wxString> message;
    };
    // In the second row the failed flag is off, and the error texts alone turn the outcome into a
    // failure; its warning w is then not shown. In the fourth row the message has no headline, so
    // it begins with a line break.
    const Case cases[] = {
        {"finished: the status line only", outcome(false, false, {}, {}), "Export finished", {}},
        {"errors follow the failure text in byte order", outcome(false, false, {"b", "a"}, {"w"}), "Export failed.",
         {failedText, "a\nb"}},
        {"a failure without texts", outcome(true, false, {}, {}), "Export failed.", {failedText}},
        {"warnings, one per line", outcome(false, true, {}, {"w2", "w1"}), "Export finished", {"\nw1\nw2"}},
        {"the warning flag alone", outcome(false, true, {}, {}), "Export finished",
         {"Technical errors occurred during export. Please check export results."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
        frame->getExportTool().notifyExportResult(c.outcome);
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(), c.status);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].texts, c.message);
            EXPECT_EQ(messages.shown[0].parent, frame);
        }
    }
}

TEST_F(MainFrameHandlersTest, ExportNamesAndExtensions)
{
    makeFrame();
    EXPECT_EQ(frame->getExportTool().makeExportFileName("Table"), "Table");
    // Names of groups and titles become one safe file name of bounded length.
    EXPECT_EQ(frame->getExportTool().makeExportFileName(L"Group A/B\u202Eexe.doc"), "Group A_B_exe.doc");
    EXPECT_EQ(frame->getExportTool().makeExportFileName(wxString(300, 'a')).size(), 200u);
    struct Case {
        const char* what;
        const char* typed;
        int filterIndex;
        const char* path;
        int fileType;
    };
    // Read the rows as typed name, filter index, result. With filter 1, a.docx becomes a.rtf
    // because .docx belongs to the other filter on offer, whereas a.txt becomes a.txt.rtf, since
    // .txt belongs to neither and is taken as part of the name.
    const Case cases[] = {
        {"the extension is added", "/out/a", 0, "/out/a.docx", FILE_TYPE_DOCX},
        {"the second filter's extension", "/out/a", 1, "/out/a.rtf", FILE_TYPE_RTF},
        // GTK's dialog keeps the name's extension when the filter changes:
        // the first filter's gives way, no "a.docx.rtf".
        {"in place of the first filter's", "/out/a.docx", 1, "/out/a.rtf", FILE_TYPE_RTF},
        {"a name's own extension stays", "/out/a.txt", 1, "/out/a.txt.rtf", FILE_TYPE_RTF},
        {"a name with the extension stays", "/out/a.rtf", 1, "/out/a.rtf", FILE_TYPE_RTF},
        {"in any case", "/out/a.DOCX", 0, "/out/a.DOCX", FILE_TYPE_DOCX},
        {"a filter's pattern is no extension", "/out/a.[dD][oO][cC][xX]", 0, "/out/a.docx", FILE_TYPE_DOCX},
        {"nor on the other filter", "/out/a.[rR][tT][fF]", 1, "/out/a.rtf", FILE_TYPE_RTF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDialogChoice answer;
        answer.paths.push_back(c.typed);
        answer.filterIndex = c.filterIndex;
        AnsweredFileDialogs dialogs(answer);
        const ExportFileChoice choice = frame->getExportTool().showExportSaveDialog(
            "Export", "name", {getFileTypeInfo(FILE_TYPE_DOCX), getFileTypeInfo(FILE_TYPE_RTF)}, false);
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.fileType, c.fileType);
        // The name comes with the first filter's real extension, and each
        // filter leads with its plain pattern, from which the toolkit takes
        // the extension it puts on the name.
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].fileName, "name.docx");
        wxArrayString descriptions, patterns;
        // The return value is the number of filters in the wildcard string, one description and
        // one pattern list for each of the two file types.
        ASSERT_EQ(wxParseCommonDialogsFilter(dialogs.requests[0].wildcard, descriptions, patterns), 2);
        EXPECT_TRUE(patterns[0].StartsWith("*.docx")) << patterns[0];
        EXPECT_TRUE(patterns[1].StartsWith("*.rtf")) << patterns[1];
    }
    AnsweredFileDialogs cancelled{FileDialogChoice()};
    ExportTool& exports = frame->getExportTool();
    // A cancelled dialog gives file type 0, which is how a caller tells that there is nothing to
    // write.
    EXPECT_EQ(exports.showExportSaveDialog("Export", "", {getFileTypeInfo(FILE_TYPE_DOCX)}, true).fileType, 0);
}

// On a full disk every kind of export says which file failed and why, in
// the user's words, and leaves the old file as it was.
TEST_F(MainFrameHandlersTest, AFullDiskIsNamedWithTheTarget)
{
    const fs::path full = dir.file("full");
    fs::create_directory(full);
    // A file system of 64 KiB mounted over the folder can be filled at once without touching the
    // real disk. Mounting needs privileges, so the test is skipped where the call fails.
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root): " << std::strerror(errno);
    // Runs when the test body ends, also after a failed assertion, and so before the fixture
    // removes its folder. MNT_DETACH takes the mount out of the tree even if something in it is
    // still open.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{full};
    // Written before the disk is filled; afterwards there would be no block left for it.
    std::ofstream(full / "memos.rtf") << "old";
    {
        // Every block taken.
        std::ofstream filler(full / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Up to 64 blocks of 4096 bytes make 256 KiB, four times what the disk holds, so the
        // stream fails on the way and ends the loop. The enclosing block closes the file before
        // the exports start.
        for (int i = 0; i < 64 && filler; ++i)
            filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    DocumentRegistry::addDocument(DocumentRegistry::createText(L"Int 1", {std::wstring(20000, L'w')}, project), -1,
                                  project, false);
    struct Case {
        const char* what;
        const char* file;
        int filterIndex;
        bool allTexts;
    };
    const Case cases[] = {
        {"memos as RTF, over an old file", "memos.rtf", 1, false},
        {"memos as Word", "memos.docx", 0, false},
        {"all texts as a package", "texts.zip", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredFileDialogs files(AnsweredFileDialogs::choose(full / c.file, c.filterIndex));
        qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
        if (c.allTexts)
            frame->getExportTool().exportAllTexts();
        else
            frame->getExportTool().exportMemos(project);
        EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "Export failed.");
        ASSERT_EQ(messages.shown.size(), 1u);
        ASSERT_EQ(messages.shown[0].texts.size(), 2u);
        // The second text names the chosen target itself, not a temporary file the export may have
        // been writing when the space ran out.
        EXPECT_EQ(messages.shown[0].texts[1], wxString::FromUTF8((full / c.file).string()) + ": disk full");
    }
    std::string old;
    ASSERT_EQ(readWholeFile((full / "memos.rtf").string(), 1 << 20, old), ReadResult::Ok);
    EXPECT_EQ(old, "old");
    // A failed export must not leave a partial file under the chosen name, which could be taken
    // for a finished one.
    EXPECT_FALSE(fs::exists(full / "memos.docx"));
    EXPECT_FALSE(fs::exists(full / "texts.zip"));
}

// The toolkit's own save dialog, answered with a real Return: the file
// written carries the proposed name and the real extension, nothing else.
TEST_F(MainFrameHandlersTest, TheRealSaveDialogWritesTheProposedName)
{
    makeFrame();
    const auto project = ProjectRegistry::getCurrentProject();
    // The dialog opens in this folder, so pressing Return without typing a path saves into the
    // test's own directory.
    PreferenceManager::preferences().set(LAST_PATH, wxString::FromUTF8(dir.path().string()));
    qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
    // A bounded poll on the dialog's own loop: once the dialog shows, the
    // pointer goes onto it (no window manager gives it the keyboard) and
    // Return saves; if it never shows up it is cancelled, failing the test.
    int ticks = 0;
    int shownFor = 0;
    bool pressed = false;
    std::string proposed;
    // Runs on the event loop of the modal dialog: exportMemos does not return until the dialog
    // closes, so the test can act on it only from this handler.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The toolkit's dialog is GTK's own window, not one of ours.
        GtkWidget* shown = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* at = windows; at; at = at->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(at->data) && gtk_widget_get_mapped(GTK_WIDGET(at->data)))
                shown = GTK_WIDGET(at->data);
        // Frees the list alone; the windows in it belong to GTK and shown stays usable.
        g_list_free(windows);
        // At 50 ms a tick, 400 ticks allow about 20 seconds before the dialog is cancelled.
        if (++ticks > 400) {
            // Still open: the test fails, it never hangs.
            if (shown)
                gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_CANCEL);
            poll.Stop();
            return;
        }
        if (!shown) {
            // The count starts again if the dialog is not mapped, so the ten ticks, about half a
            // second, are counted on a dialog that stayed visible.
            shownFor = 0;
            return;
        }
        // Shown a moment first: drawn, and its name field focused.
        if (pressed || ++shownFor < 10)
            return;
        // GTK returns a newly allocated string here, which the caller has to free once it has been
        // copied.
        gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(shown));
        proposed = name ? name : "";
        g_free(name);
        GdkWindow* window = gtk_widget_get_window(shown);
        gdk_window_focus(window, GDK_CURRENT_TIME);
        int x = 0;
        int y = 0;
        gdk_window_get_origin(window, &x, &y);
        wxUIActionSimulator simulator;
        // The middle of the window's width and ten pixels below its top edge. The origin is in
        // screen coordinates, which the simulator needs.
        simulator.MouseMove(x + gdk_window_get_width(window) / 2, y + 10);
        simulator.Char(WXK_RETURN);
        pressed = true;
    });
    poll.Start(50);
    frame->getExportTool().exportMemos(project);
    poll.Stop();
    EXPECT_TRUE(pressed);
    // What the user saw in the name field before pressing Return.
    EXPECT_EQ(proposed, "Memos and comments.docx");
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"Memos and comments.docx"});
    EXPECT_EQ(frame->getStatusCtrl()->getMessage(), "Export finished");
}

// The group view without a group says so at once, and asks for no file.
TEST_F(MainFrameHandlersTest, GroupViewExportWithoutAGroupSaysSo)
{
    makeFrame();
    frame->getViewSelector()->selectView(view_id::GROUP);
    qvtest::pumpEvents();
    AnsweredFileDialogs files(AnsweredFileDialogs::choose(dir.file("out"), 0));
    qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
    frame->getExportTool().exportCurrentView();
    // The missing group is noticed before the file dialog would open, so the user is not asked for
    // a name that could not be used.
    EXPECT_TRUE(files.requests.empty());
    const wxString said = "Please choose the group to export in the group list first.";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].texts[0], said);
    EXPECT_EQ(frame->getStatusCtrl()->getMessage(), said);
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

// While the worker writes, the window shows why it takes no input.
TEST_F(MainFrameHandlersTest, ARunningExportShowsTheBusyCursorAndItsStatus)
{
    makeFrame();
    // Written by the worker and read by the test after runExport has returned. The join in between
    // orders the two, so no lock is needed.
    bool busy = false;
    wxString status;
    StatusCtrl* line = frame->getStatusCtrl();
    qvtest::AnsweredDialogs messages(qvtest::AnsweredDialogs::press(ID_MSG_OK));
    // The GUI thread waits in the join meanwhile: the worker only reads.
    const ExportOutcome outcome = frame->getExportTool().runExport(wxString::FromUTF8(dir.file("out.rtf").string()),
                                                   [&](const std::string& path) {
                                                       busy = wxIsBusy();
                                                       status = line->getMessage();
                                                       std::ofstream(path) << "{\\rtf1}";
                                                       return ExportOutcome{};
                                                   });
    EXPECT_EQ(outcome.kind(), ExportOutcome::Kind::Finished);
    EXPECT_TRUE(busy);
    EXPECT_EQ(status, L"Export in progress\u2026");
    // The busy cursor and the progress message belong to the run itself: both must be gone when
    // runExport returns, or the window would go on looking blocked.
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(line->getMessage(), "Export finished");
}

} // namespace
