// The code, group and text edit dialogs against a real project and command
// stack: what each action does to the saved project, undo and redo of it, the
// keys, how the dialogs follow the model and the project, and the media row.
#include "../commands/FusionFixture.h"
#include "../gui/FilterEventHarness.h"
#include "AnsweredDialogs.h"
#include "GuiTest.h"
#include "commands/CommandStack.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/DialogContext.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/TextEditDlg.h"
#include "editor/Editor.h"
#include "gui/ScrollBar.h"
#include "gui/FileDialogs.h"
#include "gui/GuiContext.h"
#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvTextCtrl.h"
#include "gui/RgbColours.h"
#include "project/ProjectXmlWriter.h"

#include <wx/panel.h>

#include <optional>
#include <set>

namespace {

using namespace fusiontest;

// Answers every file dialog with the path (none: cancelled), after `seen`.
void answerFileDialogs(GuiContext& context, const wxString& path,
                       const std::function<void(const FileDialogRequest&)>& seen = {})
{
    // Everything is captured by copy because the handler stays in the context after this function
    // has returned. `seen` runs before the answer is built, so a test can use it to change the
    // project while the chooser counts as open.
    context.fileDialogs = [=](const FileDialogRequest& request) {
        if (seen)
            seen(request);
        FileDialogChoice choice;
        if (!path.empty())
            choice.paths.push_back(path);
        return choice;
    };
}

// What one dialog is opened on, the same way for the three kinds.
struct DialogKind {
    // Goes into the trace message, so a failure in a loop over the kinds tells which dialog it
    // came from.
    const char* name;
    // Makes the dialog without an item and without showing it; `load` and Show() have to follow.
    std::function<ItemEditDlg*(wxWindow* parent)> make;
    // Casts to the concrete dialog class, so it may only be given a dialog that came from `make`
    // of the same entry.
    std::function<void(ItemEditDlg*)> load;
    // Reads the name from the model and not from the dialog, so it shows what was really applied.
    std::function<std::wstring()> itemName;
};

// Gives each test a real project with two top codes, a subcode, two texts and two groups, and a
// shown frame as parent for the dialogs. Tests drive a dialog, then compare the model or the
// written project and go through undo and redo. The two contexts replace the file chooser, the
// colour chooser and the registration of comment fields.
class EditDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.show();
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        alpha = code(project->getRootCode(), L"Alpha", RgbColour(4, 75, 155));
        memo(alpha, L"alpha memo");
        // Has the same colour as its parent code, so a colour change that wrongly reached subcodes
        // would be visible on it.
        alphaChild = code(alpha, L"Alpha child", RgbColour(4, 75, 155));
        beta = code(project->getRootCode(), L"Beta", RgbColour(200, 10, 10));
        interview = text(project, L"Interview", {L"first paragraph", L"second"});
        // The folder name contains a blank, so the path also shows that blanks survive storing,
        // splitting and display.
        interview->setMediaPath(L"/m/a b/rec.wav");
        memo(interview, L"text memo");
        other = text(project, L"Other", {L"other text"});
        g1 = group(project, L"G1", {interview});
        g2 = group(project, L"G2", {});
    }
    void TearDown() override
    {
        // The dialogs go first, while the project they may still refer to is open.
        for (ItemEditDlg* dialog : dialogs)
            dialog->Destroy();
        // Destroy() on a top-level window only schedules the deletion in wxWidgets; handling
        // events here lets it happen before the project is closed.
        qvtest::pumpEvents();
                ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }

    // Notes the dialog for TearDown() and hands it back with its own type, so that creation can be
    // wrapped in the call. A dialog that the test destroys itself must not be passed here, or it
    // would be destroyed twice.
    template <class Dialog>
    Dialog* keep(Dialog* dialog)
    {
        dialogs.push_back(dialog);
        return dialog;
    }
    CodeEditDlg* codeDialog(const Code::Ptr& on)
    {
        auto* dialog = keep(new CodeEditDlg(wxColour(4, 75, 155), frame.frame()));
        dialog->setCode(on);
        dialog->Show(true);
        return dialog;
    }
    // The group dialog comes from create() instead of a plain `new`. The test for rescaling
    // constructs one directly and therefore calls init() itself.
    GroupEditDlg* groupDialog(const Group::Ptr& on, bool newGroup = false)
    {
        auto* dialog = keep(GroupEditDlg::create(frame.frame()));
        dialog->setGroup({on});
        dialog->setNewGroup(newGroup);
        dialog->Show(true);
        return dialog;
    }
    TextEditDlg* textDialog(const Text::Ptr& on)
    {
        auto* dialog = keep(new TextEditDlg(frame.frame()));
        dialog->setText(on);
        dialog->Show(true);
        return dialog;
    }

    // The functions capture only `this` and look up alpha, g1 and interview when they are called.
    // They therefore stay usable after SetUp() has run again and replaced these items.
    std::vector<DialogKind> kinds()
    {
        return {
            {"code", [this](wxWindow* p) { return keep(new CodeEditDlg(wxColour(4, 75, 155), p)); },
             [this](ItemEditDlg* d) { static_cast<CodeEditDlg*>(d)->setCode(alpha); },
             [this] { return alpha->getName(); }},
            {"group", [this](wxWindow* p) { return keep(GroupEditDlg::create(p)); },
             [this](ItemEditDlg* d) { static_cast<GroupEditDlg*>(d)->setGroup({g1}); },
             [this] { return g1->getName(); }},
            {"text", [this](wxWindow* p) { return keep(new TextEditDlg(p)); },
             [this](ItemEditDlg* d) { static_cast<TextEditDlg*>(d)->setText(interview); },
             [this] { return interview->getTitle(); }},
        };
    }

    // Writes out the whole project, so comparing two results also reveals side effects on items
    // that a test did not think of.
    std::string saved() const { return ProjectXmlWriter(project).writeProject(); }
    // One undo brings the saved project back to `before`, one redo to what it
    // is now; it ends undone. `whileUndone` checks the dialog in between.
    void expectUndoAndRedo(const std::string& before, const std::function<void()>& whileUndone = {}) const
    {
        const std::string after = saved();
        CommandStack::undoCurrent();
        EXPECT_EQ(saved(), before);
        if (whileUndone)
            whileUndone();
        CommandStack::redoCurrent();
        EXPECT_EQ(saved(), after);
        // Leaves the project as it was before the command, so that the next case in a loop starts
        // from the same names, colours and paths.
        CommandStack::undoCurrent();
    }
    // Forgets the history, so that ranCommand tells whether anything ran since.
    void startCounting() const { CommandStack::clearCurrent(); }
    // Meaningful only after startCounting(). A command that ran and was then undone no longer
    // counts, so ask before any undo.
    bool ranCommand() const { return CommandStack::canUndoCurrent(); }

    // Declared before the frame and the dialogs, so the texts are loaded before any window is
    // built and are cleared only after the frame is gone.
    qvtest::EnglishTexts english;
    qvtest::TestFrame frame;
    Project::Ptr project;
    Code::Ptr alpha, alphaChild, beta;
    Text::Ptr interview, other;
    Group::Ptr g1, g2;
    // Plain pointers that TearDown() destroys. After that they are dangling, and a test that calls
    // TearDown() itself has to clear the list.
    std::vector<ItemEditDlg*> dialogs;
    GuiContext desktop;
    DialogContext dialogContext;
};

TEST_F(EditDialogsTest, FillingShowsTheItemWithoutACommand)
{
    // Filling the fixture ran commands of its own, such as those for the memos, and they must not
    // count as commands of the dialogs.
    startCounting();
    CodeEditDlg* codes = codeDialog(alpha);
    GroupEditDlg* groups = groupDialog(g1);
    TextEditDlg* texts = textDialog(interview);
    EXPECT_EQ(codes->getNameField()->getValue(), "Alpha");
    EXPECT_EQ(codes->getShownMemo(), alpha->getMemo());
    EXPECT_EQ(codes->getColourButton()->getNormalBackground(), wxColour(4, 75, 155));
    EXPECT_EQ(groups->getNameField()->getValue(), "G1");
    EXPECT_EQ(texts->getNameField()->getValue(), "Interview");
    EXPECT_EQ(texts->getShownMemo(), interview->getMemo());
    EXPECT_FALSE(ranCommand());
}

// Every way of confirming applies the name once, only when it changed, and
// never a blank one.
TEST_F(EditDialogsTest, ConfirmingRenamesOnlyToAnotherNonBlankName)
{
    // Without a typed value the field stays as load() filled it, which is not the same case as
    // typing an empty name.
    struct Case {
        const char* what;
        std::optional<wxString> typed; // none: the field as filled
        bool renamed;
    };
    const Case cases[] = {
        {"unchanged", std::nullopt, false},
        {"another name", "Renamed", true},
        {"leading space is kept", " Spaced", true},
        {"empty is refused", "", false},
        {"blank is refused", "  \t ", false},
    };
    // Each way is tried with each kind and each case, which makes 3 x 4 x 5 = 60 rounds, each with
    // a new dialog on the same project.
    struct Way {
        const char* what;
        std::function<void(ItemEditDlg*)> confirm;
    };
    const Way ways[] = {
        {"OK button", [](ItemEditDlg* d) { d->getOkButton()->click(); }},
        {"Return", [](ItemEditDlg* d) { qvtest::sendKey(d->getNameField()->getTextCtrl(), wxEVT_KEY_DOWN, WXK_RETURN); }},
        {"keypad Enter",
         [](ItemEditDlg* d) { qvtest::sendKey(d->getNameField()->getTextCtrl(), wxEVT_KEY_DOWN, WXK_NUMPAD_ENTER); }},
        {"text enter (stays open)", [](ItemEditDlg* d) {
             // Sends the event straight to the field's handler, without a key press. This way
             // applies the name but leaves the dialog open.
             wxCommandEvent enter(wxEVT_TEXT_ENTER, d->getNameField()->GetId());
             d->getNameField()->getTextCtrl()->GetEventHandler()->ProcessEvent(enter);
         }},
    };
    for (const DialogKind& kind : kinds())
        for (const Way& way : ways)
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(kind.name) + ", " + way.what + ", " + c.what);
                const std::wstring original = kind.itemName();
                ItemEditDlg* dialog = kind.make(frame.frame());
                kind.load(dialog);
                dialog->Show(true);
                if (c.typed)
                    dialog->getNameField()->setValue(*c.typed);
                // Taken after the field was changed, so the undo check compares with a project in
                // which the name was typed but not yet applied.
                const std::string before = saved();
                startCounting();
                way.confirm(dialog);
                // Lets anything the confirmation has queued run before the results are checked.
                qvtest::pumpEvents();
                EXPECT_EQ(ranCommand(), c.renamed);
                // Dereferencing `typed` needs a value, so a case marked as renamed must always
                // have one.
                const wxString name = c.renamed ? *c.typed : wxString(original);
                EXPECT_EQ(wxString(kind.itemName()), name);
                // A refused name is replaced by the kept one.
                EXPECT_EQ(dialog->getNameField()->getValue(), name);
                if (c.renamed) {
                    // Also restores the original name, which the next round reads and expects.
                    expectUndoAndRedo(before);
                }
                EXPECT_EQ(kind.itemName(), original);
                // The label itself decides what is expected: changing the words "stays open" in
                // the table would change the check.
                const bool staysOpen = std::string(way.what).find("stays open") != std::string::npos;
                EXPECT_EQ(dialog->IsShown(), staysOpen);
                if (!staysOpen) {
                    EXPECT_EQ(dialog->getResultCode(), wxID_OK);
                }
                // Closes the dialog that text enter left open, so that no round leaves a visible
                // dialog to the next.
                dialog->cancel();
            }
}

// Each modifier is tried alone with Return, because only the bare key may confirm. In the comment
// field Return belongs to the text being written.
TEST_F(EditDialogsTest, OnlyPlainEnterInTheNameFieldConfirms)
{
    struct Case {
        const char* what;
        bool inNameField;
        int key;
        int modifiers;
        bool confirms;
    };
    const Case cases[] = {
        {"Return", true, WXK_RETURN, wxMOD_NONE, true},
        {"keypad Enter", true, WXK_NUMPAD_ENTER, wxMOD_NONE, true},
        {"Shift+Return", true, WXK_RETURN, wxMOD_SHIFT, false},
        {"Ctrl+Return", true, WXK_RETURN, wxMOD_CONTROL, false},
        {"Alt+Return", true, WXK_RETURN, wxMOD_ALT, false},
        {"Meta+Return", true, WXK_RETURN, wxMOD_META, false},
        {"a letter", true, 'A', wxMOD_NONE, false},
        {"Return in the comment", false, WXK_RETURN, wxMOD_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodeEditDlg* dialog = codeDialog(alpha);
        dialog->getNameField()->setValue("Typed");
        // The two fields have different classes, and the conditional operator needs both branches
        // cast to a common type.
        wxWindow* target = c.inNameField ? static_cast<wxWindow*>(dialog->getNameField()->getTextCtrl())
                                         : static_cast<wxWindow*>(dialog->getCommentField());
        qvtest::sendKey(target, wxEVT_KEY_DOWN, c.key, c.modifiers);
        EXPECT_EQ(!dialog->IsShown(), c.confirms);
        EXPECT_EQ(alpha->getName(), c.confirms ? L"Typed" : L"Alpha");
        // Takes the rename back, since each round expects to start with the name Alpha.
        if (c.confirms)
            CommandStack::undoCurrent();
        dialog->cancel();
    }
}

// A new or emptied project, or a closed one, takes the dialogs' items away:
// nothing they do afterwards reaches the discarded project.
TEST_F(EditDialogsTest, AProjectThatGoesResetsOpenDialogs)
{
    // The position in this array matters: entry 1 is the closing one, and both the trace text and
    // the repair at the end of the round test for it.
    const std::function<void()> ends[] = {
        [this] { ProjectRegistry::removeProject(project); },
        [this] { ProjectRegistry::closeProject(project); },
    };
    for (int end = 0; end < 2; ++end)
        for (const DialogKind& kind : kinds()) {
            SCOPED_TRACE(std::string(kind.name) + (end ? ", closed" : ", emptied"));
            // Each round needs a new project, because the previous one was emptied or closed. The
            // fixture is therefore taken down and set up again by hand.
            TearDown();
            // The pointers were destroyed by TearDown() just above; left in the list they would be
            // destroyed again at the next one.
            dialogs.clear();
            SetUp();
            ItemEditDlg* dialog = kind.make(frame.frame());
            kind.load(dialog);
            dialog->Show(true);
            dialog->getNameField()->setValue("Typed");
            const Project::Ptr gone = project;
            ends[end]();
            EXPECT_FALSE(dialog->IsShown());
            EXPECT_FALSE(dialog->hasItem());
            EXPECT_EQ(dialog->getNameField()->getValue(), "");
            EXPECT_EQ(dialog->getShownMemo(), nullptr);
            // Whatever comes later runs no command.
            dialog->getNameField()->setValue("Later");
            // With no item the name has nowhere to go, so applying reports false even though the
            // field holds a valid one.
            EXPECT_FALSE(dialog->applyName());
            dialog->confirm();
            if (end == 1) {
                // The closed project is gone from the registry: start afresh.
                project = ProjectRegistry::createProject();
                // TearDown() closes whatever `project` refers to, so after the closing round it
                // has to refer to an open project again.
                ProjectRegistry::setCurrentProject(project);
            }
        }
}

TEST_F(EditDialogsTest, CodeDialogFollowsOnlyItsOwnCode)
{
    CodeEditDlg* dialog = codeDialog(alphaChild);
    // The typed but unapplied name serves as a probe: had the dialog refilled itself after a
    // change to some other code, the field would show "Alpha child" again.
    dialog->getNameField()->setValue("typed");

    // Another code renamed or removed: the typed name stays.
    run(Command::createRenameCodeCommand(beta, L"Beta 2"));
    run(Command::createDeleteCodeCommand(beta));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getNameField()->getValue(), "typed");

    // Its own name and colour changed elsewhere.
    run(Command::createRenameCodeCommand(alphaChild, L"Child"));
    EXPECT_EQ(dialog->getNameField()->getValue(), "Child");
    // Undo changes the name through the model like any other edit, so the field has to follow it
    // back as well.
    CommandStack::undoCurrent();
    EXPECT_EQ(dialog->getNameField()->getValue(), "Alpha child");
    run(Command::createSetCodeColourCommand(alphaChild, RgbColour(0, 128, 0), false));
    EXPECT_EQ(dialog->getColourButton()->getNormalBackground(), wxColour(0, 128, 0));

    // The code above it goes, and the edited code with it.
    run(Command::createDeleteCodeCommand(alpha));
    // Deleting alpha takes its subcode along. The dialog has to notice this although the command
    // did not name the code it shows.
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getCode(), nullptr);
    EXPECT_EQ(dialog->getNameField()->getValue(), "");
    // White is what the colour bar shows while the dialog has no code.
    EXPECT_EQ(dialog->getColourButton()->getNormalBackground(), wxColour(255, 255, 255));
}

TEST_F(EditDialogsTest, CommentFieldFollowsTheItemsMemo)
{
    CodeEditDlg* dialog = codeDialog(beta);
    EXPECT_FALSE(beta->hasMemo());
    // The memo is created while the dialog is already open, so the field must switch to it without
    // being loaded again.
    memo(beta, L"new memo");
    ASSERT_TRUE(beta->hasMemo());
    EXPECT_EQ(dialog->getShownMemo(), beta->getMemo());
    CommandStack::undoCurrent();
    EXPECT_FALSE(beta->hasMemo());
    // Even when hasMemo() is false, getMemo() returns a memo object. The field has to show that
    // one and let go of the memo that undo removed.
    EXPECT_NE(dialog->getShownMemo(), nullptr);
    EXPECT_EQ(dialog->getShownMemo(), beta->getMemo());
    EXPECT_TRUE(dialog->IsShown());
}

// The colour is applied as soon as it is picked, without waiting for OK, and this is why
// cancelling afterwards does not take it back.
TEST_F(EditDialogsTest, ColourIsSetOnlyForAnotherPickedColour)
{
    struct Case {
        const char* what;
        wxColour picked;
        bool changes;
    };
    const Case cases[] = {
        {"nothing picked", wxNullColour, false},
        {"the current colour", wxColour(4, 75, 155), false},
        {"another colour", wxColour(255, 200, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodeEditDlg* dialog = codeDialog(alpha);
        wxPoint anchor;
        wxColour offered;
        // Captures this round's variables by reference, so it is usable only while the round runs;
        // the next round installs its own.
        dialogContext.colourChooser = [&](wxWindow* parent, wxPoint at, const wxColour& current) {
            EXPECT_EQ(parent, dialog);
            anchor = at;
            offered = current;
            // An invalid colour, as wxNullColour is, tells the dialog that the user picked
            // nothing.
            return c.picked;
        };
        const std::string before = saved();
        startCounting();
        dialog->getColourButton()->click();
        qvtest::pumpEvents();
        EXPECT_EQ(offered, wxColour(4, 75, 155));
        const wxRect bar = dialog->getColourButton()->GetScreenRect();
        // GetBottom() is the last row inside the rectangle: a bar at y = 100 with a height of 32
        // gives 131, not 132. The chooser is thus anchored at the bar's lower left corner.
        EXPECT_EQ(anchor, wxPoint(bar.x, bar.GetBottom()));
        EXPECT_EQ(ranCommand(), c.changes);
        const wxColour expected = c.changes ? c.picked : wxColour(4, 75, 155);
        EXPECT_EQ(toWxColour(alpha->getColour()), expected);
        EXPECT_EQ(dialog->getColourButton()->getNormalBackground(), expected);
        // Only this code, not its subcodes.
        EXPECT_EQ(toWxColour(alphaChild->getColour()), wxColour(4, 75, 155));
        // A cancelled dialog keeps the colour already set.
        dialog->cancel();
        EXPECT_EQ(toWxColour(alpha->getColour()), expected);
        // Needed only where a command ran, since undoing in the other rounds would take back
        // something unrelated or nothing at all.
        if (c.changes) {
            expectUndoAndRedo(before);
        }
    }
}

TEST_F(EditDialogsTest, ConfirmingANewGroupAnnouncesItAfterTheRename)
{
    // Notes the group's name at the moment of the message and not later. A message sent before the
    // rename would leave "G1" in the list instead of "Fresh".
    struct Listener : ActionListener {
        SlotResult onConfirmed(GroupEditDlgActionSlotData data)
        {
            auto* dialog = data.as<GroupEditDlg>();
            names.push_back(dialog ? dialog->getData().group->getName() : L"?");
            return SlotResult::NEXT_SLOT;
        }
        std::vector<std::wstring> names;
    };
    struct Case {
        const char* what;
        bool newGroup;
        wxString typed;
        std::function<void(GroupEditDlg*)> end;
        std::vector<std::wstring> announced;
    };
    // The message depends on the new-group flag and on confirming, not on a changed name: an
    // unchanged new group is announced, a renamed existing one is not.
    const Case cases[] = {
        {"new group, renamed", true, "Fresh", [](GroupEditDlg* d) { d->confirmEdit(); }, {L"Fresh"}},
        {"new group, unchanged", true, "G1", [](GroupEditDlg* d) { d->getOkButton()->click(); }, {L"G1"}},
        {"existing group", false, "Fresh", [](GroupEditDlg* d) { d->confirmEdit(); }, {}},
        {"new group, cancelled", true, "Fresh", [](GroupEditDlg* d) { d->cancel(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupEditDlg* dialog = groupDialog(g1, c.newGroup);
        Listener listener;
        dialog->GroupEditDlgActionObserveable::connect(GroupEditDlg::NEW_GROUP_CONFIRMED, &Listener::onConfirmed,
                                                       &listener);
        dialog->getNameField()->setValue(c.typed);
        c.end(dialog);
        qvtest::pumpEvents();
        EXPECT_EQ(listener.names, c.announced);
        EXPECT_EQ(dialog->isNewGroup(), c.newGroup);
        // Only the confirmed renames need an undo; the unchanged and the cancelled case left the
        // name as it was.
        if (g1->getName() != L"G1")
            CommandStack::undoCurrent();
    }
}

TEST_F(EditDialogsTest, GroupDialogFollowsOnlyItsOwnGroup)
{
    GroupEditDlg* dialog = groupDialog(g1);
    dialog->getNameField()->setValue("typed");
    // This changes the dialog's own group but not its name, so what the user has typed must
    // survive it too.
    run(Command::createAddGroupMemberCommand(g1, other));
    run(Command::createRenameGroupCommand(g2, L"G2 renamed"));
    run(Command::createRemoveGroupCommand(g2));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getNameField()->getValue(), "typed");
    run(Command::createRenameGroupCommand(g1, L"G1 renamed"));
    EXPECT_EQ(dialog->getNameField()->getValue(), "G1 renamed");
    // Removing the group closes the dialog and also clears its data, so a later confirmation
    // cannot reach the removed group.
    run(Command::createRemoveGroupCommand(g1));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getData().group, nullptr);
}

TEST_F(EditDialogsTest, TextDialogFollowsOnlyItsOwnText)
{
    TextEditDlg* dialog = textDialog(interview);
    dialog->getNameField()->setValue("typed");
    // Another text's title, and a comment deleted elsewhere, leave it alone.
    run(Command::createSetTextTitleCommand(other, L"Other 2"));
    run(Command::createNewCommentCommand(other, Range(0, 5)));
    // The last comment is the one created by the line above. Removing it is a removal inside the
    // project that must not be mistaken for the loss of the dialog's text.
    run(Command::createRemovePassageCommand(PassageRegistry::getLastComment()));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getNameField()->getValue(), "typed");
    // Its own title and media path changed elsewhere.
    run(Command::createSetTextTitleCommand(interview, L"Interview 2"));
    EXPECT_EQ(dialog->getNameField()->getValue(), "Interview 2");
    // The full path is stored, but the label shows only its last part.
    run(Command::createSetMediaPathCommand(interview, L"/x/y.mp3"));
    EXPECT_EQ(dialog->getMediaFileLabel()->getText(), "y.mp3");
    // Another text removed: still open; its own text removed: cancelled.
    run(Command::createRemoveDocumentCommand(other));
    EXPECT_TRUE(dialog->IsShown());
    run(Command::createRemoveDocumentCommand(interview));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getText(), nullptr);
    EXPECT_EQ(dialog->getMediaPath(), "");
}

TEST_F(EditDialogsTest, MediaRowShowsTheFileNameAndKeepsTheChooseButtonInPlace)
{
    struct Case {
        const wchar_t* path;
        wxString label;
        bool deleteShown;
    };
    const Case cases[] = {
        {L"/m/a b/rec.wav", "rec.wav", true},
        {L"rec.wav", "rec.wav", true},
        {L"", "", false},
    };
    TextEditDlg* dialog = textDialog(other);
    qvtest::pumpEvents();
    // Measured while the text has no media file and the delete button is therefore hidden. The
    // choose button must not move when its neighbour appears or goes.
    const int chooseX = dialog->getChooseButton()->GetPosition().x;
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.path).ToStdString());
        run(Command::createSetMediaPathCommand(other, c.path));
        dialog->setText(other);
        qvtest::pumpEvents();
        EXPECT_EQ(dialog->getMediaFileLabel()->getText(), c.label);
        // The label drops the folder, so the tooltip is where the user can still read the complete
        // path.
        EXPECT_EQ(dialog->getMediaFileLabel()->GetToolTipText(), wxString(c.path));
        EXPECT_EQ(dialog->getDeleteButton()->IsShown(), c.deleteShown);
        EXPECT_EQ(dialog->getChooseButton()->GetPosition().x, chooseX);
    }
}

TEST_F(EditDialogsTest, MediaChooserOffersMediaFilesAndStoresTheChoice)
{
    // A wxWidgets wildcard is a list of descriptions and patterns separated by "|". The whole
    // string is compared, so adding, dropping or reordering an extension has to be repeated here.
    EXPECT_EQ(TextEditDlg::buildMediaWildcard(),
              "Media files|*.3gpp;*.aac;*.ac3;*.ape;*.dat;*.dss;*.ds2;*.dts;*.flac;*.flv;*.hdmov;*.it;*.m2ts;"
              "*.mkv;*.mo3;*.mod;*.mov;*.mp3;*.mp4;*.mpeg;*.mpg;*.mtm;*.nuv;*.ogg;*.ogm;*.ps;*.s3m;*.ts;*.tta;"
              "*.umx;*.vi;*.vob;*.vorbis;*.wav;*.wma;*.wmv;*.wv;*.xm|All files (*)|*");

    // `answer` is the path the file chooser returns, empty for a cancelled one; `stored` is the
    // path the text should have afterwards.
    struct Case {
        const char* what;
        std::function<void(TextEditDlg*)> act;
        wxString answer;
        std::wstring stored;
    };
    const Case cases[] = {
        {"chosen", [](TextEditDlg* d) { d->getChooseButton()->click(); }, "/tmp/b.mp3", L"/tmp/b.mp3"},
        {"chooser cancelled", [](TextEditDlg* d) { d->chooseMediaFile(); }, "", L"/m/a b/rec.wav"},
        {"deleted", [](TextEditDlg* d) { d->getDeleteButton()->click(); }, "", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextEditDlg* dialog = textDialog(interview);
        // Stays empty if the chooser never opens, as when the file is deleted. The check of the
        // starting place is skipped then.
        wxString startedAt;
        answerFileDialogs(desktop, c.answer, [&](const FileDialogRequest& request) {
            EXPECT_EQ(request.title, "Choose a folder");
            EXPECT_EQ(request.kind, FileDialogRequest::Kind::OPEN);
            EXPECT_EQ(request.wildcard, TextEditDlg::buildMediaWildcard());
            // The request carries folder and file name separately; joined again they must give the
            // current media path.
            startedAt = request.folder + "/" + request.fileName;
        });
        const std::string before = saved();
        startCounting();
        c.act(dialog);
        qvtest::pumpEvents();
        // Derived from the path set by the fixture: a result equal to it means that no command may
        // have run.
        const bool changed = c.stored != L"/m/a b/rec.wav";
        EXPECT_EQ(ranCommand(), changed);
        EXPECT_EQ(interview->getMediaPath(), c.stored);
        EXPECT_EQ(dialog->getMediaPath(), wxString(c.stored));
        if (!startedAt.empty()) {
            EXPECT_EQ(startedAt, "/m/a b/rec.wav");
        }
        if (changed) {
            // While undone, the open dialog must already show the old path again. The helper ends
            // undone too, so each case starts with rec.wav.
            expectUndoAndRedo(before, [&] { EXPECT_EQ(dialog->getMediaPath(), "/m/a b/rec.wav"); });
        }
        dialog->cancel();
    }
}

TEST_F(EditDialogsTest, PlaybackChooserStoresThePickedFileThroughAHiddenDialog)
{
    answerFileDialogs(desktop, "/rec/other.ogg");
    // The return value tells whether a path was stored. Cancelling gives false and keeps the path
    // from the call before.
    EXPECT_TRUE(TextEditDlg::chooseMediaFileFor(frame.frame(), other));
    EXPECT_EQ(other->getMediaPath(), L"/rec/other.ogg");
    answerFileDialogs(desktop, "");
    EXPECT_FALSE(TextEditDlg::chooseMediaFileFor(frame.frame(), other));
    EXPECT_EQ(other->getMediaPath(), L"/rec/other.ogg");
    qvtest::pumpEvents();
}

TEST_F(EditDialogsTest, DialogsHaveTheirSizeTabOrderAndAnchor)
{
    // An opener asks for the anchor before it shows the dialog.
    auto* hidden = keep(new CodeEditDlg(wxColour(4, 75, 155), frame.frame()));
    // Taken before the dialog was ever shown. It has to equal the value of a shown one, or a
    // dialog placed with it would not line up with its opener.
    const int hiddenAnchor = hidden->getAnchorOffset();
    CodeEditDlg* codes = codeDialog(alpha);
    GroupEditDlg* groups = groupDialog(g1);
    TextEditDlg* texts = textDialog(interview);
    qvtest::pumpEvents();
    EXPECT_EQ(hiddenAnchor, codes->getAnchorOffset());
    struct Case {
        const char* what;
        ItemEditDlg* dialog;
        std::vector<int> order;
    };
    // The numbers are window ids in the expected tab order. The media row has no entry by id and
    // is represented by wxID_ANY.
    const Case cases[] = {
        {"code", codes, {CodeEditDlg::colourButtonId, CodeEditDlg::nameFieldId, 900, 5001}},
        {"group", groups, {GroupEditDlg::nameFieldId, 900, 5001}},
        {"text", texts, {TextEditDlg::titleFieldId, 900, wxID_ANY, 5001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.dialog->GetSize(), wxSize(320, 300));
        EXPECT_EQ(c.dialog->getNameField()->GetSize().y, 32);
        // The memo's scroll bar track starts 8 below the field's top.
        EXPECT_EQ(c.dialog->getCommentField()->getScrollBar()->getTrackRect().y, 8);
        std::vector<int> order;
        // wxWidgets moves the focus through children in the order of this list, so reading it
        // gives the tab order without sending keys. The row is included explicitly, as it may not
        // take the focus itself.
        for (wxWindow* child : c.dialog->getContentPanel()->GetChildren())
            if (child->AcceptsFocusFromKeyboard() || child == texts->getMediaRow())
                order.push_back(child == texts->getMediaRow() ? wxID_ANY : child->GetId());
        // Drops children the case does not name, so only the relative order of the named ones is
        // checked. A named one that is missing still makes the lists differ.
        std::erase_if(order, [&](int id) { return std::find(c.order.begin(), c.order.end(), id) == c.order.end(); });
        EXPECT_EQ(order, c.order);
        QvTextCtrl* field = c.dialog->getNameField();
        // The vertical middle of the name field, measured from the top of the dialog: a field of
        // height 32 that starts 50 below the top gives 66.
        const int centre = field->GetScreenPosition().y + field->GetSize().y / 2 - c.dialog->GetScreenPosition().y;
        EXPECT_EQ(c.dialog->getAnchorOffset(), centre);
        // The field lines up with a label centred at y = 400.
        c.dialog->showBeside(wxPoint(300, 400));
        qvtest::pumpEvents();
        EXPECT_EQ(c.dialog->GetPosition().y + c.dialog->getAnchorOffset(), 400);
    }
    EXPECT_EQ(codes->getColourButton()->GetSize().x, 8);
    EXPECT_EQ(codes->getColourButton()->GetSize().y, codes->getNameField()->GetSize().y);
    EXPECT_EQ(texts->getDeleteButton()->GetPosition().x < texts->getChooseButton()->GetPosition().x, true);
}

} // namespace

namespace {

// A dialog on a display of 1.5 times the base resolution.
template <class Dialog>
class Scaled : public Dialog {
public:
    // Passes its arguments on unchanged, so one template serves dialogs whose constructors take
    // different arguments.
    template <class... Args>
    explicit Scaled(Args&&... args) : Dialog(std::forward<Args>(args)...)
    {
    }
    // While the base constructor runs, C++ does not yet call this override. The factor therefore
    // takes effect only once the test calls refreshScale().
    double getScale() override { return 1.5; }
};

TEST_F(EditDialogsTest, ARescaleGivesTheScaledSizeAgain)
{
    auto* group = new Scaled<GroupEditDlg>(frame.frame());
    // Constructed directly to get the scaled class, so the initialisation has to be called here by
    // hand.
    group->init();
    const std::vector<ItemEditDlg*> scaled = {
        keep(new Scaled<CodeEditDlg>(wxColour(4, 75, 155), frame.frame())),
        keep(group),
        keep(new Scaled<TextEditDlg>(frame.frame())),
    };
    for (ItemEditDlg* dialog : scaled) {
        dialog->refreshScale();
        // The base size of 320 x 300 times 1.5 gives 480 x 450.
        EXPECT_EQ(dialog->GetSize(), wxSize(480, 450));
    }
}

} // namespace

namespace {

// Through the X server, as a user types: the keys walk colour bar, name,
// comment and OK in a ring, Return in the name field applies what was typed, and
// Escape cancels.
TEST_F(EditDialogsTest, RealKeysWalkTheFieldsAndConfirm)
{
    // Escape reaches dialogs through the application's event filter.
    FilterEventHarness filter;
    CodeEditDlg* dialog = codeDialog(alpha);
    // Real keys go to the window that has the focus on the X server, so the dialog is raised first
    // and the test waits until its name field is focused.
    dialog->Raise();
    wxWindow* name = dialog->getNameField()->getTextCtrl();
    ASSERT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == name; }));
    // The comment field types Tab as text; Ctrl+Return leaves it.
    struct Step {
        int key;
        int modifiers;
        wxWindow* focused;
    };
    // Starts from the name field and returns to it after four steps, so each stop of the ring is
    // reached once.
    const Step ring[] = {
        {WXK_TAB, wxMOD_NONE, dialog->getCommentField()},
        {WXK_RETURN, wxMOD_CONTROL, dialog->getOkButton()},
        {WXK_TAB, wxMOD_NONE, dialog->getColourButton()},
        {WXK_TAB, wxMOD_NONE, name},
    };
    for (const Step& step : ring) {
        qvtest::realKey(step.key, step.modifiers);
        // Focus changes arrive as later events, so the next key may be sent only after the
        // expected window has the focus.
        EXPECT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == step.focused; })) << step.key;
    }
    // With the old name selected, the next letter replaces it instead of being added to it.
    static_cast<wxTextCtrl*>(name)->SelectAll();
    // The key is pressed without Shift, so the field receives a small "z".
    qvtest::realKey('Z');
    ASSERT_TRUE(qvtest::pumpUntil([&] { return dialog->getNameField()->getValue() == "z"; }));
    qvtest::realKey(WXK_RETURN);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !dialog->IsShown(); }));
    EXPECT_EQ(alpha->getName(), L"z");

    // Escape drops what was typed and the code.
    dialog->setCode(alpha);
    // The same dialog is used a second time, which also shows that it can be loaded and shown
    // again after it was confirmed.
    dialog->Show(true);
    dialog->Raise();
    ASSERT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == name; }));
    dialog->getNameField()->setValue("dropped");
    qvtest::realKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !dialog->IsShown(); }));
    EXPECT_EQ(dialog->getResultCode(), wxID_CANCEL);
    EXPECT_EQ(dialog->getCode(), nullptr);
    EXPECT_EQ(alpha->getName(), L"z");
}

} // namespace

namespace {

// Each dialog's comment field is registered for both comment preferences
// while it lives, and nothing is left registered after it is gone.
TEST_F(EditDialogsTest, CommentFieldsAreRegisteredForTheirPreferencesWhileTheyLive)
{
    // A multiset keeps duplicates, so a field registered twice for one preference gives a count of
    // 2 and fails the check.
    std::multiset<std::pair<Editor*, wxString>> registered;
    // Installed before the dialogs are made, since they register their fields early and would
    // otherwise not be seen here.
    dialogContext.commentFieldRegistrar = [&](Editor* field, const wxString& key, bool add) {
        if (add)
            registered.insert({field, key});
        else if (const auto found = registered.find({field, key}); found != registered.end())
            registered.erase(found);
        else
            ADD_FAILURE() << "removed without being added: " << key;
    };
    // Not passed to keep(), because this test destroys them itself while `registered`, which the
    // handler uses by reference, still exists.
    const std::vector<ItemEditDlg*> made = {
        new CodeEditDlg(wxColour(4, 75, 155), frame.frame()),
        GroupEditDlg::create(frame.frame()),
        new TextEditDlg(frame.frame()),
    };
    for (ItemEditDlg* dialog : made)
        for (const wxString key : {"COMMENT_AS_MONO", "VISIBLE_CODINGS_IN_COMMENTS"})
            EXPECT_EQ(registered.count({dialog->getCommentField(), key}), 1u) << key;
    // Three dialogs with two preferences each make 6 entries; more would mean that something else
    // was registered as well.
    EXPECT_EQ(registered.size(), 6u);
    for (ItemEditDlg* dialog : made)
        dialog->Destroy();
    // The fields are unregistered when the dialogs are really deleted, and that happens only while
    // events are handled.
    qvtest::pumpEvents();
    EXPECT_TRUE(registered.empty());
}

} // namespace

namespace {

// Where a child lies in its dialog's picture.
wxPoint inDialog(wxWindow* child, wxWindow* dialog, wxPoint offset)
{
    // Goes through screen coordinates, so it works for a child at any depth of nesting. Taking off
    // the client area's origin gives a point counted from the corner of the client area.
    return child->GetScreenPosition() - dialog->GetClientAreaOrigin() - dialog->GetScreenPosition() + offset;
}

TEST_F(EditDialogsTest, CommentAndMediaRowHaveTheirColours)
{
    TextEditDlg* dialog = textDialog(interview);
    qvtest::pumpEvents();
    const wxBitmap picture = qvtest::captureWindow(dialog);
    // Reading pixels from an invalid bitmap makes no sense, so the test stops here if the capture
    // failed.
    ASSERT_TRUE(picture.IsOk());
    // Sampled 4 pixels in from the field's corner, so that the background is read and not the
    // outermost edge.
    const wxPoint memo = inDialog(dialog->getCommentField(), dialog, wxPoint(4, 4));
    EXPECT_EQ(qvtest::pixelAt(picture, memo), (qvtest::Pixel{255, 252, 206, 255}));
    const wxPoint row = inDialog(dialog->getMediaRow(), dialog, wxPoint(2, 2));
    EXPECT_EQ(qvtest::pixelAt(picture, row), (qvtest::Pixel{255, 255, 255, 255}));
}

} // namespace

namespace {

// The choosers run modal loops in which the project goes on changing: an
// item that goes meanwhile gets no command afterwards.
TEST_F(EditDialogsTest, AnItemRemovedWhileAChooserIsOpenGetsNoCommand)
{
    CodeEditDlg* codes = codeDialog(beta);
    // Deletes the code and still returns a valid colour other than the current one. Only a check
    // made after the chooser has returned can keep the command from running.
    dialogContext.colourChooser = [&](wxWindow*, wxPoint, const wxColour&) {
        run(Command::createDeleteCodeCommand(beta));
        return wxColour(255, 200, 0);
    };
    EXPECT_FALSE(codes->chooseColour());
    EXPECT_FALSE(codes->IsShown());
    // The fixture still holds the deleted code, so its colour can be read and must be the one from
    // before.
    EXPECT_EQ(toWxColour(beta->getColour()), wxColour(200, 10, 10));

    TextEditDlg* texts = textDialog(other);
    // The text is removed before the chooser returns its path, so the dialog gets a good path for
    // a text that is no longer in the project.
    answerFileDialogs(desktop, "/tmp/late.wav", [&](const FileDialogRequest&) { run(Command::createRemoveDocumentCommand(other)); });
    EXPECT_FALSE(texts->chooseMediaFile());
    EXPECT_FALSE(texts->IsShown());
    EXPECT_EQ(other->getMediaPath(), L"");
    EXPECT_EQ(texts->getMediaPath(), "");
}

} // namespace
