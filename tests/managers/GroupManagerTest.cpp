// The group manager: selection by flags, its data, the list against the
// model, the group actions and drops undone and redone to the same project,
// the delete question, and the layout.
#include "base/Constants.h"
#include "ManagerFixture.h"
#include "dialogs/GroupEditDlg.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvMenuPopup.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"
#include "managers/TextLabel.h"

#include <wx/sizer.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Drives a group manager through synthetic label events, button commands and global mouse events,
// then compares three views of the outcome: the label list, the logged actions and the project's
// own state. The fixture replaces the tool popup and the pin board with recording fakes, and
// supplies the pointer position that the manager sees. Groups, texts and changes go through the
// command stack, so a test can undo an action and demand the exact earlier project. Tests that
// depend on screen positions must show and lay out the frame before they read any coordinates.
std::string nameOf(const std::shared_ptr<Group>& group)
{
    return group ? wxString(group->getName()).ToStdString() : "?";
}

// Writes down the manager's actions: "SELECT_GROUP G1,G2" (the selection
// then), "OPEN_GROUP", "NEW_GROUP 182".
class ActionLog : public ActionListener {
public:
    explicit ActionLog(GroupManager* manager) : manager(manager)
    {
        manager->GroupManagerActionObserveable::connect(GroupManagerAction::SELECT_GROUP, &ActionLog::onSelect,
                                                        this);
        manager->GroupManagerActionObserveable::connect(GroupManagerAction::OPEN_GROUP, &ActionLog::onOpen, this);
        manager->GroupManagerActionObserveable::connect(GroupManagerAction::NEW_GROUP, &ActionLog::onNew, this);
    }
    Lines lines;

private:
    // The slot data is ignored and the selection is read back from the manager, so the line
    // records what a listener finds while the action is being fired. An empty selection is written
    // as "-", and an entry whose group has expired as "?".
    SlotResult onSelect(GroupManagerActionSlotData)
    {
        std::string text;
        for (const auto& entry : manager->getSelectedGroups())
            text += (text.empty() ? "" : ",") + nameOf(entry.lock());
        lines.push_back("SELECT_GROUP " + (text.empty() ? "-" : text));
        return SlotResult::NEXT_SLOT;
    }
    SlotResult onOpen(GroupManagerActionSlotData) { return lines.push_back("OPEN_GROUP"), SlotResult::NEXT_SLOT; }
    SlotResult onNew(GroupManagerActionSlotData)
    {
        // The source is the id of the chosen menu entry, again asked of the manager during the
        // callback.
        lines.push_back("NEW_GROUP " + std::to_string(manager->getNewGroupSource()));
        return SlotResult::NEXT_SLOT;
    }

    GroupManager* manager;
};

// A popup over one group, as the tool popup would be after the pointer
// entered that group's label.
class FakePopup : public GroupToolPopupLink {
public:
    // Only the group is kept. Tests also assign it directly, because the group the popup reports
    // is what the manager's button handlers act on.
    void showOn(GroupLabel*, const std::shared_ptr<Group>& shown) override { group = shown; }
    std::shared_ptr<Group> getGroup() const override { return group; }
    // Counts the calls but leaves the group in place, so a test can send a second button command
    // for the same group without setting it again.
    void dismiss() override { ++dismissed; }
    void setExpanded(bool on) override { expanded = on; }

    std::shared_ptr<Group> group;
    int dismissed = 0;
    bool expanded = false;
};

class FakePinBoard : public GroupPinBoardLink {
public:
    void pinGroup(const std::shared_ptr<Group>& group) override { pinned.push_back(nameOf(group)); }
    Lines pinned;
};

class GroupManagerTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The manager's view of the pointer comes from the fixture's field, so a test moves the
        // pointer by assignment and the real mouse has no influence.
        desktop.pointerPosition = [this] { return pointer; };
        PreferenceManager::ValueMap values;
        // One line per label is the starting limit; the line limit test raises it later and needs
        // the low starting height to compare with.
        values["LINES_GROUPS"] = "1";
        PreferenceManager::preferences().overlayValues(values);
        PreferenceManager::ValueMap texts;
        // The placeholders are filled in by the delete question: group G1 with two members must
        // read: Delete "G1" with 2 member(s)?
        texts["DELETE_GROUP_QUESTION"] = "Delete \"%group%\" with %number% member(s)?";
        texts["GROUP_EMPTY"] = "Empty group";
        texts["GROUP_FROM_A"] = "Texts of selection A";
        texts["GROUP_FROM_B"] = "Texts of selection B";
        PreferenceManager::texts().overlayValues(texts);
    }
    void TearDown() override
    {
        // Both callbacks can hold references to the fixture or to locals of a finished test, so
        // they are dropped before the base class tears down the rest.
        desktop.modalAnswerer = nullptr;
        desktop.pointerPosition = nullptr;
        // The drag state is process-wide and holds a plain pointer to a label. Clearing it here,
        // while the label can still be told, keeps the drag out of the next test.
        if (getCurrentDrag())
            clearCurrentDrag();
        ManagerTest::TearDown();
    }
    GroupManager* makeManager()
    {
        // The manager gets its size by hand and its labels from the groups that exist at this
        // point, so tests may create groups before or after this call. The popup and pin board are
        // handed over by address; as fixture members they live until after TearDown.
        GroupManager* manager = GroupManager::create(frame->frame());
        manager->SetSize(frame->frame()->GetClientSize());
        manager->rebuildLabels();
        manager->setToolPopup(&popup);
        manager->setPinBoard(&pinBoard);
        return manager;
    }
    Text::Ptr newText(const std::wstring& title)
    {
        const Text::Ptr made = DocumentRegistry::createText(title, {L"words"}, project);
        // Adding the text is a command of its own on the stack. Tests create their texts before
        // the action they examine, so that a single undo reaches the action and not this step.
        CommandStack::execute(Command::createAddDocumentCommand(made, project));
        return made;
    }
    static void labelEvent(GroupManager* manager, GroupLabel* label, int value)
    {
        // The event is processed at once, without the queue that real labels use, so the result
        // can be checked right after the call. The event object tells the manager which label is
        // meant; the value is 1 for a click, 2 for a double click, 3 for entering and 4 for
        // leaving.
        wxCommandEvent event(wxEVT_BUTTON, GroupLabel::windowId);
        event.SetEventObject(label);
        event.SetInt(value);
        manager->ProcessWindowEvent(event);
    }
    static void button(GroupManager* manager, int id)
    {
        // Only the id is set. The group to act on comes from the popup, so popup.group must be
        // assigned before this call.
        wxCommandEvent event(wxEVT_BUTTON, id);
        manager->ProcessWindowEvent(event);
    }
    // One line per label: name, count, "*" when highlighted.
    static Lines labels(GroupManager* manager)
    {
        Lines lines;
        for (GroupLabel* label : manager->getLabels())
            lines.push_back(label->getLabelText().ToStdString() + " " + label->getCountText().ToStdString()
                            + (label->isHighlighted() ? " *" : ""));
        return lines;
    }
    // The group names in the project's order.
    Lines groups() const
    {
        // Reads the registry, whereas labels() reads the widgets. Comparing both with the same
        // expectation catches a list that has drifted from the model.
        Lines names;
        for (const auto& group : GroupRegistry::getGroups(project))
            names.push_back(nameOf(group));
        return names;
    }
    void showLaidOut(GroupManager* manager)
    {
        // Screen positions and label heights are meaningful only once the window is shown, the
        // sizers have run and the pending events are handled.
        frame->show();
        manager->Layout();
        qvtest::pumpEvents();
    }
    // The pointer over the upper or lower edge of a label.
    void pointAt(GroupLabel* label, bool lowerHalf)
    {
        // Three pixels inside the edge puts the pointer clearly in one half: for a label 44 pixels
        // high, y is 3 or 41.
        const int height = label->GetSize().y;
        pointer = label->GetScreenPosition() + wxPoint(20, lowerHalf ? height - 3 : 3);
    }
    // A global mouse event, the left button held until the release.
    static bool dispatchMouse(wxEventType type)
    {
        // The result tells whether the event goes on to the windows; false means that a handler
        // has consumed it, as the manager does with the release of a successful drop.
        wxMouseEvent mouse(type);
        mouse.SetLeftDown(type != wxEVT_LEFT_UP);
        return GlobalEventCatcher::dispatchEvent(mouse, nullptr);
    }
    // Press on the label, start its drag and move over a label; the release
    // is left to the caller.
    void dragOver(EntityLabel* dragged, GroupLabel* over, bool lowerHalf)
    {
        // The order matters. The pointer has to be on the dragged label before the press, since a
        // press outside the manager starts no tracking. The drag is then started on the label
        // directly, and only the motion after it, with the pointer over the target, can place the
        // marker.
        pointer = dragged->GetScreenPosition() + wxPoint(20, 3);
        dispatchMouse(wxEVT_LEFT_DOWN);
        wxMouseEvent begin(wxEVT_MOTION);
        dragged->onDragStart(begin);
        pointAt(over, lowerHalf);
        dispatchMouse(wxEVT_MOTION);
    }

    FakePopup popup;
    FakePinBoard pinBoard;
    // Screen coordinates, read through the desktop callback; set it before dispatching the mouse
    // event that should see it.
    wxPoint pointer;
};

} // namespace

TEST_F(GroupManagerTest, ClicksSelectAsTheFlagsAllow)
{
    // The group is matched by the label's text, and the value is the event value passed to
    // labelEvent().
    struct Step {
        const wchar_t* group;
        int value;
    };
    struct Row {
        const char* what;
        int flags;
        std::vector<Step> steps;
        Lines expected;
    };
    // The flags are sums of bits: 24 holds the click bits, 26 adds 2 for single selection and 28
    // adds 4 for multiple selection. The last row has the 2 alone, which shows that a selectable
    // list still ignores clicks when the click bits are off.
    const Row rows[] = {
        {"initial flags: clicks are handled, nothing is selectable", 24,
         {{L"G1", 1}, {L"G1", 2}},
         {"SELECT_GROUP -", "OPEN_GROUP", "SELECT_GROUP -"}},
        {"single selection replaces, a second click deselects", 26,
         {{L"G1", 1}, {L"G2", 1}, {L"G2", 1}},
         {"SELECT_GROUP G1", "SELECT_GROUP G2", "SELECT_GROUP -"}},
        {"multiple selection toggles groups in and out", 28,
         {{L"G1", 1}, {L"G2", 1}, {L"G1", 1}},
         {"SELECT_GROUP G1", "SELECT_GROUP G1,G2", "SELECT_GROUP G2"}},
        {"a double click opens and keeps a selected group alone", 28,
         {{L"G1", 1}, {L"G2", 1}, {L"G2", 2}},
         {"SELECT_GROUP G1", "SELECT_GROUP G1,G2", "OPEN_GROUP", "SELECT_GROUP G2"}},
        {"without the click bits, enter and leave: nothing", 2,
         {{L"G1", 1}, {L"G1", 2}, {L"G1", 3}, {L"G1", 4}},
         {}},
    };
    newGroup(L"G1");
    newGroup(L"G2");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GroupManager* manager = makeManager();
        ActionLog log(manager);
        // A new manager starts with 24 set, so the low bits are cleared first. Otherwise the row
        // with flags 2 could still react to clicks.
        manager->clearFlags(0xff);
        manager->setFlags(row.flags, true);
        for (const Step& step : row.steps)
            for (GroupLabel* label : manager->getLabels())
                if (label->getLabelText() == step.group)
                    labelEvent(manager, label, step.value);
        EXPECT_EQ(log.lines, row.expected);
        // Selected groups, and only those, are highlighted.
        for (GroupLabel* label : manager->getLabels()) {
            // The comparison runs over every label in both directions: a selected group must be
            // highlighted, and a highlighted label must belong to a selected group.
            bool selected = false;
            for (const auto& entry : manager->getSelectedGroups())
                selected = selected || label->showsGroup(entry.lock());
            EXPECT_EQ(label->isHighlighted(), selected);
        }
        // Each row gets a manager of its own, while the two groups stay in the project for all
        // rows.
        manager->Destroy();
    }
}

TEST_F(GroupManagerTest, EnteringALabelShowsThePopupOnItsGroup)
{
    const Group::Ptr g1 = newGroup(L"G1");
    GroupManager* manager = makeManager();
    labelEvent(manager, manager->findLabel(g1), LABEL_ENTER);
    EXPECT_EQ(popup.group, g1);
    // A label event from a label that is not in the list is ignored.
    auto* stranger = new GroupLabel(g1, frame->frame(), 1, wxDefaultPosition, wxDefaultSize, 31);
    // The stranger shows the same group as a listed label, so only its absence from the list can
    // make the difference. The popup is emptied first, as the group left from the first event
    // would hide a wrong call.
    popup.group = nullptr;
    labelEvent(manager, stranger, LABEL_ENTER);
    EXPECT_EQ(popup.group, nullptr);
}

TEST_F(GroupManagerTest, SetDataFiresOnlyForAChangedSelection)
{
    const Group::Ptr g1 = newGroup(L"G1");
    const Group::Ptr g2 = newGroup(L"G2");
    const Group::Ptr g3 = newGroup(L"G3");
    GroupManager* manager = makeManager();
    ActionLog log(manager);
    GroupManagerData data;
    data.selectedGroups = {g1, g2};
    manager->setData(data);
    // The same two groups in another order are not a change, so the log must still hold one line
    // after this.
    data.selectedGroups = {g2, g1};
    manager->setData(data);
    EXPECT_EQ(log.lines, Lines{"SELECT_GROUP G1,G2"});
    // A third group is a change, and the logged order G2,G1,G3 is that of the data. The labels
    // below still follow the project's order.
    data.selectedGroups = {g2, g1, g3};
    manager->setData(data);
    EXPECT_EQ(log.lines, (Lines{"SELECT_GROUP G1,G2", "SELECT_GROUP G2,G1,G3"}));
    EXPECT_EQ(labels(manager), (Lines{"G1 0 *", "G2 0 *", "G3 0 *"}));
}

TEST_F(GroupManagerTest, ListFollowsTheModel)
{
    const Group::Ptr g1 = newGroup(L"G1", {text});
    const Group::Ptr g2 = newGroup(L"G2");
    const Group::Ptr g3 = newGroup(L"G3");
    GroupManager* manager = makeManager();
    manager->setFlags(GroupManager::multiSelection, true);
    ActionLog log(manager);
    EXPECT_EQ(labels(manager), (Lines{"G1 1", "G2 0", "G3 0"}));
    // With multiple selection on, the second call adds G3 to G1 instead of replacing it. The
    // actions from this preparation are cleared so that the steps start with an empty log.
    manager->selectGroup(g1, false, false);
    manager->selectGroup(g3, false, false);
    log.lines.clear();

    // The steps build on one another and cannot be reordered. For example, the move puts G3 in
    // front of First, the removal then takes it from there, and the final undo refers to the
    // removal of G2 just before it.
    struct Step {
        const char* what;
        std::function<void()> change;
        Lines expected;
        Lines actions;
    };
    const Step steps[] = {
        {"a new group joins at the end", [&] { newGroup(L"G4"); }, {"G1 1 *", "G2 0", "G3 0 *", "G4 0"}, {}},
        {"a rename keeps the selection",
         [&] { CommandStack::execute(Command::createRenameGroupCommand(g1, L"First")); },
         {"First 1 *", "G2 0", "G3 0 *", "G4 0"}, {}},
        {"a new member counts",
         [&] { CommandStack::execute(Command::createAddGroupMemberCommand(g2, text)); },
         {"First 1 *", "G2 1", "G3 0 *", "G4 0"}, {}},
        {"a moved selected group stays highlighted",
         [&] { CommandStack::execute(Command::createMoveGroupCommand(g3, g1)); },
         {"G3 0 *", "First 1 *", "G2 1", "G4 0"}, {}},
        {"removing a selected group fires without it",
         [&] { CommandStack::execute(Command::createRemoveGroupCommand(g3)); },
         {"First 1 *", "G2 1", "G4 0"}, {"SELECT_GROUP First"}},
        {"removing an unselected group fires nothing",
         [&] { CommandStack::execute(Command::createRemoveGroupCommand(g2)); }, {"First 1 *", "G4 0"}, {}},
        {"undo brings it back at its place", [&] { stack->undo(); }, {"First 1 *", "G2 1", "G4 0"}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before each change, so the expected actions are those of this step alone.
        log.lines.clear();
        step.change();
        EXPECT_EQ(labels(manager), step.expected);
        EXPECT_EQ(log.lines, step.actions);
    }
    // The tooltip follows the rename as well, and the label is still found by its group, not by
    // its old name.
    EXPECT_EQ(manager->findLabel(g1)->GetToolTipText(), "First");

    // Discarding the project empties list and selection without a word;
    // a rebuild after a load that announced its groups shows each once.
    ProjectRegistry::removeProject(project);
    EXPECT_TRUE(manager->getLabels().empty());
    EXPECT_TRUE(manager->getSelectedGroups().empty());
    EXPECT_TRUE(log.lines.empty());
    newGroup(L"Loaded");
    manager->rebuildLabels();
    EXPECT_EQ(labels(manager), Lines{"Loaded 0"});
}

TEST_F(GroupManagerTest, LineLimitFollowsThePreference)
{
    newGroup(L"A group with a name long enough to wrap over several lines of the list, since it goes on and on "
             L"about who was interviewed where and when");
    GroupManager* manager = makeManager();
    showLaidOut(manager);
    GroupLabel* label = manager->getLabels().front();
    // Measured with the limit of one line from SetUp, as the reference for the height after the
    // change.
    const int oneLine = label->GetSize().y;
    // The preference changes while the manager exists, so its present label has to take the new
    // limit; nothing rebuilds the list by hand here.
    PreferenceManager::preferences().setInt(LINES_GROUPS, 3);
    manager->Layout();
    qvtest::pumpEvents();
    EXPECT_EQ(label->getMaxLines(), 3);
    EXPECT_GT(label->GetSize().y, oneLine);
}

// Every action the manager takes on groups is one undo step: undo gives back
// the very project it started from, redo the changed one.
TEST_F(GroupManagerTest, ActionsUndoAndRedoAsOneStep)
{
    const Text::Ptr second = newText(L"T2");
    const Group::Ptr alpha = newGroup(L"Alpha", {text});
    const Group::Ptr beta = newGroup(L"Beta", {second, text});
    const Group::Ptr empty = newGroup(L"Empty");
    GroupManager* manager = makeManager();
    showLaidOut(manager);
    auto* textLabel = new TextLabel(second, frame->frame(), 1, EntityLabel::draggable);
    // Agrees to every modal question. The cast is unchecked, so any modal dialog raised in this
    // test has to be a MessageDlg.
    desktop.modalAnswerer = [](QvDialog& dialog) { static_cast<MessageDlg&>(dialog).findButton(ID_MSG_YES)->click(); };
    // Makes the label the current drag without a press. That is enough for the popup's buttons,
    // while the drop inside the list also needs the press and goes through dragOver().
    auto drag = [&](EntityLabel* label) {
        wxMouseEvent motion(wxEVT_MOTION);
        label->onDragStart(motion);
    };

    struct Row {
        const char* what;
        std::function<void()> act;
        Lines after;
    };
    // Every row starts from Alpha, Beta, Empty, because the loop undoes the row before it. In the
    // merge, the new group takes the place of Alpha, the group dropped on, and Beta disappears.
    const Row rows[] = {
        {"DELETE of an empty group", [&] { popup.group = empty, button(manager, 166); }, {"Alpha", "Beta"}},
        {"DELETE of a group with members, agreed", [&] { popup.group = beta, button(manager, 166); },
         {"Alpha", "Empty"}},
        {"FUSION of Beta dropped on Alpha",
         [&] { drag(manager->findLabel(beta)), popup.group = alpha, button(manager, 115); },
         {"Alpha/Beta", "Empty"}},
        {"ADD of a dragged text", [&] { drag(textLabel), popup.group = alpha, button(manager, 116); },
         {"Alpha", "Beta", "Empty"}},
        {"a group dropped below the last",
         [&] {
             dragOver(manager->findLabel(alpha), manager->findLabel(empty), true);
             dispatchMouse(wxEVT_LEFT_UP);
         },
         {"Beta", "Empty", "Alpha"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Snapshots of the whole project are compared, not just the group names; adding a text
        // changes no name, so groups() alone would not notice it.
        const auto before = state();
        const Lines shownBefore = labels(manager);
        row.act();
        EXPECT_EQ(groups(), row.after);
        const auto after = state();
        EXPECT_NE(after, before);
        // Exactly one undo. An action that had put two commands on the stack would still differ
        // from the first snapshot here.
        stack->undo();
        EXPECT_EQ(state(), before);
        EXPECT_EQ(labels(manager), shownBefore);
        stack->redo();
        EXPECT_EQ(state(), after);
        // Returns to the starting project for the next row, after redo has been checked.
        stack->undo();
        // Adding a text leaves its drag current, so it is cleared before the next row starts
        // another.
        if (getCurrentDrag())
            clearCurrentDrag();
        // The merge opens the edit dialog, which would otherwise stay up during the following
        // rows.
        manager->getEditDialog()->Hide();
    }
}

TEST_F(GroupManagerTest, FusionNamesTheMergedGroupAndOpensItsDialog)
{
    const Text::Ptr second = newText(L"T2");
    const Group::Ptr alpha = newGroup(L"Alpha", {text});
    const Group::Ptr beta = newGroup(L"Beta", {second, text});
    GroupManager* manager = makeManager();
    showLaidOut(manager);
    wxMouseEvent motion(wxEVT_MOTION);
    manager->findLabel(beta)->onDragStart(motion);
    // Over its own label the popup offers no merge with itself.
    popup.group = beta;
    // Set to true beforehand, so the expectation below proves that the manager itself switched the
    // row off.
    popup.expanded = true;
    manager->updateToolPopupRow();
    EXPECT_FALSE(popup.expanded);
    // The command is sent although the popup does not offer it: the handler must also refuse to
    // merge a group with itself.
    button(manager, GroupManager::fusionButtonId);
    EXPECT_EQ(groups(), (Lines{"Alpha", "Beta"}));

    popup.group = alpha;
    manager->updateToolPopupRow();
    EXPECT_TRUE(popup.expanded);
    button(manager, GroupManager::fusionButtonId);
    EXPECT_EQ(getCurrentDrag(), nullptr);
    // Alpha holds one text and Beta two, but one text is in both. The merged group counts it once,
    // which gives 2 and not 3.
    EXPECT_EQ(labels(manager), Lines{"Alpha/Beta 2"});
    GroupEditDlg* dialog = manager->getEditDialog();
    EXPECT_TRUE(dialog->IsShown());
    // The merged group already exists in the project when the dialog opens on it, so the dialog
    // must not treat it as new.
    EXPECT_EQ(dialog->getData().group, GroupRegistry::getLastGroup(project));
    EXPECT_FALSE(dialog->isNewGroup());
}

TEST_F(GroupManagerTest, AddingADraggedTextCountsOnItsLabel)
{
    const Text::Ptr second = newText(L"T2");
    const Group::Ptr g1 = newGroup(L"G1", {text});
    GroupManager* manager = makeManager();
    auto* dragged = new TextLabel(second, frame->frame(), 1, EntityLabel::draggable);
    wxMouseEvent motion(wxEVT_MOTION);
    dragged->onDragStart(motion);
    popup.group = g1;
    manager->updateToolPopupRow();
    EXPECT_TRUE(popup.expanded);
    button(manager, GroupManager::addButtonId);
    // Once only: a second drop of the same text adds nothing.
    button(manager, GroupManager::addButtonId);
    // One member from the start plus the dragged text makes 2; the repeated command must not raise
    // it to 3. The popup is dismissed both times, even when nothing was added.
    EXPECT_EQ(labels(manager), Lines{"G1 2"});
    EXPECT_EQ(popup.dismissed, 2);
    // The drag is left to the event filter; once released, the popup shows
    // its first row again.
    EXPECT_EQ(getCurrentDrag(), dragged);
    // Finishing keeps the label as the current drag but ends the active phase, so the popup's row
    // has to follow the active state and not the mere presence of a dragged object.
    finishCurrentDrag();
    manager->updateToolPopupRow();
    EXPECT_FALSE(popup.expanded);
}

// A group with members goes only after the user agreed, and the question
// names what would be lost.
TEST_F(GroupManagerTest, DeleteAsksBeforeMembersAreLost)
{
    const Text::Ptr second = newText(L"Interview Ana");
    const Group::Ptr g1 = newGroup(L"G1", {text, second});
    GroupManager* manager = makeManager();
    Lines asked;
    // Collects all texts of the question before answering No; the answer also ends the modal loop,
    // so the button command below can return.
    desktop.modalAnswerer = [&asked](QvDialog& dialog) {
        auto& question = static_cast<MessageDlg&>(dialog);
        for (QvLabel* line : question.getTexts())
            asked.push_back(line->getFullText().ToStdString());
        question.findButton(ID_MSG_NO)->click();
    };
    const auto before = state();
    popup.group = g1;
    button(manager, GroupManager::deleteButtonId);
    // The question comes first, with the name and the number filled in, followed by the titles of
    // the members in their order in the group.
    EXPECT_EQ(asked, (Lines{"Delete \"G1\" with 2 member(s)?", "T", "Interview Ana"}));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(labels(manager), Lines{"G1 2"});

    // A popup whose group is gone does nothing on any button.
    popup.group = nullptr;
    for (int id : {165, 166, 167, 115, 116})
        button(manager, id);
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(pinBoard.pinned.empty());

    popup.group = g1;
    button(manager, GroupManager::pinBoardButtonId);
    EXPECT_EQ(pinBoard.pinned, Lines{"G1"});
}

TEST_F(GroupManagerTest, NewGroupMenuAnnouncesTheChosenEntry)
{
    GroupManager* manager = makeManager();
    showLaidOut(manager);
    ActionLog log(manager);
    QvMenuPopup* menu = manager->getNewGroupMenu();
    // Gives null when no entry has the id or the entry is not a button, hence the assertion on the
    // first lookup before it is used.
    auto entry = [menu](int id) -> QvButton* {
        for (wxWindow* candidate : menu->getEntries())
            if (candidate->GetId() == id)
                return dynamic_cast<QvButton*>(candidate);
        return nullptr;
    };
    ASSERT_NE(entry(180), nullptr);
    // Entry 180 is available from the start, while 181 and 182 stay disabled until the manager is
    // told that their selections can be used.
    EXPECT_TRUE(entry(180)->IsEnabled());
    EXPECT_FALSE(entry(181)->IsEnabled());
    EXPECT_FALSE(entry(182)->IsEnabled());
    manager->setGroupFromAEnabled(true);
    manager->setGroupFromBEnabled(true);
    EXPECT_TRUE(entry(181)->IsEnabled());
    // The plus button opens the menu; a chosen entry closes it and reaches
    // the manager.
    for (int id : {182, 180}) {
        // The menu is opened anew for each entry, since choosing one closes it. Events are pumped
        // after each click, before the menu's visibility is checked.
        manager->getNewGroupButton()->click();
        qvtest::pumpEvents();
        ASSERT_TRUE(menu->IsShown());
        entry(id)->click();
        qvtest::pumpEvents();
        EXPECT_FALSE(menu->IsShown());
    }
    EXPECT_EQ(log.lines, (Lines{"NEW_GROUP 182", "NEW_GROUP 180"}));
    EXPECT_EQ(manager->getNewGroupButton()->GetToolTipText(), PreferenceManager::texts().getString("NEW_GROUP"));
}

// A group label dragged within the list: the marker shows where it would
// land, and the release moves it there; undo puts it back.
TEST_F(GroupManagerTest, DraggedGroupMovesToTheMarker)
{
    newGroup(L"G1");
    newGroup(L"G2");
    newGroup(L"G3");
    GroupManager* manager = makeManager();
    showLaidOut(manager);
    const Lines start{"G1", "G2", "G3"};

    struct Row {
        const char* what;
        // Both numbers are positions in the list as it stands at the start of the row.
        int dragged;
        int overIndex;
        bool lowerHalf;
        bool marker;
        Lines after;
    };
    // The half of the label decides the gap: the upper half means before it, the lower half after
    // it. Dragging G1 to the upper half of G3 puts it between G2 and G3, giving G2, G1, G3. The
    // lower half of G1 itself and the upper half of G2 are the same gap, the one G1 already
    // borders, so neither moves anything.
    const Row rows[] = {
        {"the first below the third goes to the end", 0, 2, true, true, {"G2", "G3", "G1"}},
        {"the last above the first goes to the front", 2, 0, false, true, {"G3", "G1", "G2"}},
        {"the first into the upper half of the third", 0, 2, false, true, {"G2", "G1", "G3"}},
        {"just below itself: no marker, no move", 0, 0, true, false, start},
        {"just above its successor: no marker", 0, 1, false, false, start},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A copy, because the drop changes the manager's own list while the row still needs the
        // labels it started with.
        const auto shown = manager->getLabels();
        dragOver(shown[size_t(row.dragged)], shown[size_t(row.overIndex)], row.lowerHalf);
        EXPECT_EQ(manager->isDropMarkerShown(), row.marker);
        if (row.marker) {
            // The marker, drawn in its own colour between the labels.
            manager->Layout();
            qvtest::pumpEvents();
            const wxBitmap shot = qvtest::captureWindow(manager->getDropMarker());
            EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(5, 2), wxColour(192, 192, 192)));
        }
        // The weak reference turns null when the window is deleted, so its lifetime can be checked
        // without touching a dead pointer.
        const wxWeakRef<wxWindow> draggedLabel(shown[size_t(row.dragged)]);
        // A release that moves a group is consumed by the manager; without a marker it goes on to
        // the windows as usual.
        EXPECT_EQ(dispatchMouse(wxEVT_LEFT_UP), !row.marker);
        EXPECT_FALSE(manager->isDropMarkerShown());
        // The label that received the release outlives it, hidden; it goes
        // after the event.
        ASSERT_TRUE(draggedLabel);
        EXPECT_EQ(draggedLabel->IsShown(), !row.marker);
        qvtest::pumpEvents();
        EXPECT_EQ(bool(draggedLabel), !row.marker);
        EXPECT_EQ(groups(), row.after);
        Lines names;
        for (GroupLabel* label : manager->getLabels())
            names.push_back(label->getLabelText().ToStdString());
        EXPECT_EQ(names, row.after);
        // Only a real move has put a command on the stack. An undo in the other rows would take
        // back the creation of a group instead.
        if (row.marker) {
            EXPECT_EQ(getCurrentDrag(), nullptr);
            stack->undo();
        }
        // Needed for the rows without a move, where the drag is still current; after a drop the
        // state is already empty and the call does nothing.
        clearCurrentDrag();
        EXPECT_EQ(groups(), start);
    }

    // A press outside the manager never starts tracking.
    pointer = manager->GetScreenPosition() + wxPoint(manager->GetSize().x + 20, 10);
    // The pointer is 20 pixels to the right of the manager. The drag and the motion that follow
    // would show the marker had the press been inside, so the press alone decides. The drag left
    // over is cleared by TearDown.
    dispatchMouse(wxEVT_LEFT_DOWN);
    wxMouseEvent begin(wxEVT_MOTION);
    manager->getLabels()[0]->onDragStart(begin);
    pointAt(manager->getLabels()[2], true);
    dispatchMouse(wxEVT_MOTION);
    EXPECT_FALSE(manager->isDropMarkerShown());
}

// A manager that is gone hears nothing more of the model or the preferences.
TEST_F(GroupManagerTest, DestroyedManagerLeavesTheRegistries)
{
    const Group::Ptr g1 = newGroup(L"G1");
    // Deleted directly, so that the destructor has finished before the first change below.
    delete makeManager();
    newGroup(L"G2");
    CommandStack::execute(Command::createRenameGroupCommand(g1, L"Renamed"));
    CommandStack::execute(Command::createMoveGroupCommand(g1, nullptr));
    PreferenceManager::preferences().setInt(LINES_GROUPS, 2);
    ProjectRegistry::removeProject(project);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    GlobalEventCatcher::dispatchEvent(press, nullptr);
    // There is nothing left to compare: the test passes when none of the notifications above
    // reaches the deleted manager.
    SUCCEED();
}

TEST_F(GroupManagerTest, LayoutFollowsTheElementStyle)
{
    const Group::Ptr g1 = newGroup(L"G1", {text});
    GroupManager* manager = makeManager();
    // Selection must be allowed before the group is selected; the highlight is needed for the
    // colour check at the end.
    manager->setFlags(GroupManager::singleSelection, true);
    manager->selectGroup(g1, false, false);
    frame->show();
    struct Row {
        int style;
        int left; // of the list: the left margin
        int top;  // the top margin
    };
    const Row rows[] = {{0, 7, 24}, {1, 21, 32}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        // The style changes under a living manager, so its margins must be adapted in place.
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(row.style, 0));
        manager->Layout();
        GroupLabel* label = manager->findLabel(g1);
        // GTK moves the label's window on its own layout tick, which a loaded
        // machine may not have reached when the queue is first empty.
        const auto offset = [&] { return label->GetScreenPosition() - manager->GetScreenPosition(); };
        qvtest::pumpUntil([&] { return offset().x == row.left; });
        const wxPoint at = offset();
        EXPECT_EQ(at.x, row.left);
        // The first sizer item is the space above the content, and its height is the top margin.
        EXPECT_EQ(manager->GetSizer()->GetItem(size_t(0))->GetSize().y, row.top);
        // The plus button keeps 30 pixels to the right edge in both styles.
        QvButton* plus = manager->getNewGroupButton();
        EXPECT_EQ(manager->GetSize().x - (plus->GetPosition().x + plus->GetSize().x), 30);
        // The list's right margin of 6 and the scroll bar's column of 24.
        EXPECT_EQ(manager->GetSize().x - (at.x + label->GetSize().x), 6 + 24);
    }
    // Taken after the loop, so the picture shows style 1; the label's position is computed again
    // for it.
    const wxBitmap shot = qvtest::captureWindow(manager);
    ASSERT_TRUE(shot.IsOk());
    const wxPoint at = manager->findLabel(g1)->GetScreenPosition() - manager->GetScreenPosition();
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(3, 3), wxColour(71, 71, 71)));
    // Selected: the dark highlight under the label.
    EXPECT_TRUE(qvtest::colourNear(shot, at + wxPoint(3, 3), wxColour(36, 36, 36)));
    // Below the last label: the list's own background.
    EXPECT_TRUE(qvtest::colourNear(shot, at + wxPoint(3, 120), wxColour(71, 71, 71)));
}

TEST_F(GroupManagerTest, EditDialogLinesUpWithTheLabelOrTheButton)
{
    const Group::Ptr g1 = newGroup(L"G1");
    GroupManager* manager = makeManager();
    showLaidOut(manager);
    GroupEditDlg* dialog = manager->getEditDialog();
    QvButton* plus = manager->getNewGroupButton();

    popup.group = g1;
    button(manager, GroupManager::editButtonId);
    ASSERT_TRUE(dialog->IsShown());
    GroupLabel* label = manager->findLabel(g1);
    // The edit dialog is placed so that its anchor point, not its top edge, is level with the
    // middle of the label. With a middle at y 222 and an anchor offset of 30, its top would be at
    // 192.
    const int labelMiddle = label->GetScreenPosition().y + label->GetSize().y / 2;
    EXPECT_EQ(dialog->GetScreenPosition().x, plus->GetScreenPosition().x + plus->GetSize().x - 1);
    EXPECT_EQ(dialog->GetScreenPosition().y, labelMiddle - dialog->getAnchorOffset());
    EXPECT_FALSE(dialog->isNewGroup());

    // The last argument marks the group as new, although it is the same group as before. In this
    // placement the dialog starts 11 pixels inside the manager's right edge: a manager at x 100
    // with a width of 300 gives 389.
    manager->showEditDialog(g1, nullptr, true);
    EXPECT_EQ(dialog->GetScreenPosition().x, manager->GetScreenPosition().x + manager->GetSize().x - 11);
    EXPECT_TRUE(dialog->isNewGroup());
    dialog->Hide();
}
