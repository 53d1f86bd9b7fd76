// The code manager: clicks and marking by flags, its data, counts batched per
// command bundle, the tree against the model, and project changes.
#include "base/Constants.h"
#include "../dialogs/AnsweredDialogs.h"
#include "ManagerFixture.h"
#include "commands/CommandBundle.h"
#include "gui/QvButton.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"
#include "managers/CodeLabel.h"
#include "managers/CodeLabelReceiver.h"
#include "managers/CodeManager.h"

#include <wx/sizer.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes down the manager's actions: "SELECT A,B", "CLICK A", "OPEN", "NEW".
class ActionLog : public ActionListener {
public:
    explicit ActionLog(CodeManager* manager) : manager(manager)
    {
        manager->CodeManagerActionObserveable::connect(CodeManagerAction::SELECT_CODE, &ActionLog::onSelect, this);
        manager->CodeManagerActionObserveable::connect(CodeManagerAction::CLICK_CODE, &ActionLog::onClick, this);
        manager->CodeManagerActionObserveable::connect(CodeManagerAction::OPEN_CODE, &ActionLog::onOpen, this);
        manager->CodeManagerActionObserveable::connect(CodeManagerAction::NEW_CODE, &ActionLog::onNew, this);
    }
    std::vector<std::string> lines;

private:
    static std::string names(const CodeManagerData& data)
    {
        std::string text;
        for (const auto& entry : data.markedCodes)
            if (const auto code = entry.lock())
                text += (text.empty() ? "" : ",") + wxString(code->getName()).ToStdString();
        return text.empty() ? "-" : text;
    }
    SlotResult onSelect(CodeManagerActionSlotData)
    {
        lines.push_back("SELECT " + names(manager->getData()));
        return SlotResult::NEXT_SLOT;
    }
    SlotResult onClick(CodeManagerActionSlotData)
    {
        lines.push_back("CLICK " + wxString(manager->getSelectedCode()->getName()).ToStdString());
        return SlotResult::NEXT_SLOT;
    }
    SlotResult onOpen(CodeManagerActionSlotData) { return lines.push_back("OPEN"), SlotResult::NEXT_SLOT; }
    SlotResult onNew(CodeManagerActionSlotData) { return lines.push_back("NEW"), SlotResult::NEXT_SLOT; }

    CodeManager* manager;
};

// A command whose execution notes what the label showed at that moment.
class ProbeCommand : public Command {
public:
    ProbeCommand(std::shared_ptr<Project> project, std::function<void()> probe)
        : Command(std::move(project)), probe(std::move(probe))
    {
    }
    Ptr execute() override
    {
        probe();
        return std::make_unique<EmptyCommand>(getProject());
    }

private:
    std::function<void()> probe;
};

class ThrowingCommand : public Command {
public:
    using Command::Command;
    Ptr execute() override { throw std::runtime_error("refused"); }
};

class CodeManagerTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        PreferenceManager::ValueMap values;
        values["LINES_CODES"] = "3";
        PreferenceManager::preferences().overlayValues(values);
    }
    void TearDown() override
    {
        setMaxCodeDepth(DEFAULT_MAX_CODE_DEPTH);
        ManagerTest::TearDown();
    }
    CodeManager* makeManager()
    {
        auto* manager = new CodeManager(frame->frame());
        manager->SetSize(frame->frame()->GetClientSize());
        return manager;
    }
    static void labelEvent(CodeManager* manager, CodeLabel* label, int value)
    {
        wxCommandEvent event(wxEVT_BUTTON, CodeLabel::windowId);
        event.SetEventObject(label);
        event.SetInt(value);
        manager->ProcessWindowEvent(event);
    }
    // One line per row: depth, name, the arrow ("+" open, "-" collapsed,
    // " " none) and whether it is shown. Rows with a window show what the
    // window shows; the others (hidden, or out of the view) what the tree
    // holds.
    static std::vector<std::string> rows(CodeManager* manager)
    {
        std::vector<std::string> lines;
        for (const Code::Ptr& code : manager->getRowCodes()) {
            std::string line = std::to_string(code->getDepth() - 1) + " "
                               + wxString(code->getName()).ToStdString();
            if (CodeLabel* label = manager->findLabel(code.get())) {
                QvButton* arrow = manager->findArrowButton(code.get());
                line += arrow ? (arrow->isToggled() ? " -" : " +") : "  ";
                line += label->IsShown() ? "" : " hidden";
            } else {
                line += code->hasChildren() ? (manager->isCollapsed(code.get()) ? " -" : " +") : "  ";
                line += manager->isVisible(code.get()) ? "" : " hidden";
            }
            lines.push_back(line);
        }
        return lines;
    }
    // A mouse event with the left button down until it is released, through
    // the global catchers; whether it went on.
    static bool mouse(wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        return GlobalEventCatcher::dispatchEvent(event, nullptr);
    }
    // A press at the pointer, then the code's label starts to be dragged.
    static void startDrag(CodeManager* manager, const Code::Ptr& code)
    {
        mouse(wxEVT_LEFT_DOWN);
        wxMouseEvent begin(wxEVT_MOTION);
        begin.SetLeftDown(true);
        manager->findLabel(code.get())->onDragStart(begin);
    }
    // The label windows the tree holds, shown or not.
    static size_t labelWindows(CodeManager* manager)
    {
        const auto& children = manager->getScrollPanel()->getContentPanel()->GetChildren();
        return size_t(std::count_if(children.begin(), children.end(),
                                    [](wxWindow* child) { return dynamic_cast<CodeLabel*>(child) != nullptr; }));
    }
    using Lines = std::vector<std::string>;
};

} // namespace

TEST_F(CodeManagerTest, ClicksFollowTheFlags)
{
    struct Step {
        const wchar_t* code; // L"memo": the all-memo row
        int value;
    };
    struct Row {
        const char* what;
        int flags;
        std::vector<Step> steps;
        Lines expected;
    };
    const Row rows[] = {
        {"initial flags: a click marks, a second unmarks, a double click opens and marks alone", 26,
         {{L"A", 1}, {L"A", 1}, {L"B", 2}},
         {"SELECT A", "SELECT -", "OPEN", "SELECT B"}},
        {"double click on a marked code keeps it marked alone", 26,
         {{L"A", 1}, {L"A", 2}},
         {"SELECT A", "OPEN", "SELECT A"}},
        {"selection for assignment: marks stay", 1, {{L"C", 1}, {L"C", 2}}, {"CLICK C", "OPEN", "SELECT C"}},
        {"multi-marking toggles codes in and out", 12,
         {{L"A", 1}, {L"B", 1}, {L"A", 1}},
         {"SELECT A", "SELECT A,B", "SELECT B"}},
        {"neither selecting nor marking: nothing", 0x10, {{L"A", 1}, {L"A", 3}, {L"A", 4}}, {}},
        {"the all-memo row cannot be marked by a click", 26 | CodeManager::memoUnmarkable,
         {{L"memo", 1}, {L"memo", 2}},
         {"OPEN", "SELECT " + wxString(project->getAllMemoCode()->getName()).ToStdString()}},
    };
    newCode(L"A");
    newCode(L"B");
    newCode(L"C");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CodeManager* manager = makeManager();
        ActionLog log(manager);
        manager->setState(row.flags);
        for (const Step& step : row.steps) {
            CodeLabel* label = manager->getAllMemoLabel();
            if (std::wstring(step.code) != L"memo")
                for (CodeLabel* candidate : manager->getRowLabels())
                    if (candidate->getCode().lock()->getName() == step.code)
                        label = candidate;
            labelEvent(manager, label, step.value);
        }
        EXPECT_EQ(log.lines, row.expected);
        // Every marked code, and only those, is highlighted.
        for (CodeLabel* label : manager->getRowLabels())
            EXPECT_EQ(label->isHighlighted(), manager->isMarked(label->getCode().lock().get()));
        manager->Destroy();
    }
}

TEST_F(CodeManagerTest, SetDataFiresOnlyForAChangedList)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr b = newCode(L"B");
    CodeManager* manager = makeManager();
    ActionLog log(manager);
    CodeManagerData marked;
    marked.markedCodes = {a, b};
    manager->setData(marked);
    manager->setData(marked);
    EXPECT_EQ(log.lines, Lines{"SELECT A,B"});
    EXPECT_TRUE(manager->findLabel(a.get())->isHighlighted());
    marked.markedCodes = {b};
    manager->setData(marked);
    EXPECT_EQ(log.lines, (Lines{"SELECT A,B", "SELECT B"}));
    EXPECT_FALSE(manager->findLabel(a.get())->isHighlighted());
}

TEST_F(CodeManagerTest, CountsUpdateOnceAtTheEndOfABundle)
{
    const Code::Ptr a = newCode(L"A");
    CodeManager* manager = makeManager();
    CodeLabel* label = manager->findLabel(a.get());
    std::vector<int> seen;
    CommandBundle bundle(CommandContext::REMOVE_CODINGS_OF_CODE, project);
    for (int i = 0; i < 3; ++i) {
        bundle.add(Command::createNewPassageCommand(text, Range(i * 3, 2), a));
        bundle.add(std::make_unique<ProbeCommand>(project, [&] { seen.push_back(label->getCount()); }));
    }
    bundle.execute();
    // Held back inside the bundle, counted once at its end.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(label->getCount(), 3);
    EXPECT_FALSE(manager->isInCommandGroup());
    EXPECT_FALSE(manager->isFrozenForUpdates());
    // Outside a bundle each coding counts at once.
    code(Range(20, 2), a);
    EXPECT_EQ(label->getCount(), 4);
}

// A command that throws inside a bundle must not leave the tree frozen with
// its updates held back for ever.
TEST_F(CodeManagerTest, ThrowingBundleLeavesTheTreeLive)
{
    const Code::Ptr a = newCode(L"A");
    CodeManager* manager = makeManager();
    CommandBundle bundle(CommandContext::REMOVE_CODINGS_OF_CODE, project);
    bundle.add(Command::createNewPassageCommand(text, Range(0, 2), a));
    bundle.add(std::make_unique<ThrowingCommand>(project));
    EXPECT_THROW(bundle.execute(), std::runtime_error);
    EXPECT_FALSE(manager->isInCommandGroup());
    EXPECT_FALSE(manager->isFrozenForUpdates());
    code(Range(5, 2), a);
    EXPECT_EQ(manager->findLabel(a.get())->getCount(), PassageRegistry::countCodingsWithCode(a));

    // A context left open by other means ends with the project.
    CommandEvent opened(nullptr, CommandEvent::CONTEXT_SET, CommandContext::MERGE_CODES);
    manager->commandEvent(&opened);
    EXPECT_TRUE(manager->isFrozenForUpdates());
    ProjectRegistry::removeProject(project);
    EXPECT_FALSE(manager->isInCommandGroup());
    EXPECT_FALSE(manager->isFrozenForUpdates());
}

TEST_F(CodeManagerTest, ChangedCodingUpdatesOldAndNewCode)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr b = newCode(L"B");
    const Coding::Ptr coding = code(Range(0, 2), a);
    CodeManager* manager = makeManager();
    EXPECT_EQ(manager->findLabel(a.get())->getCount(), 1);

    // The code alone.
    coding->setCode(b);
    EXPECT_EQ(manager->findLabel(a.get())->getCount(), 0);
    EXPECT_EQ(manager->findLabel(b.get())->getCount(), 1);

    // Range and code in one change: both labels still follow.
    const PassageChange both(coding.get(), PassageChange::SET, PassageChange::RANGE | PassageChange::CODE);
    manager->passageChanging(both);
    PassageRegistry::removeObserver(manager);
    coding->setCode(a);
    PassageRegistry::addObserver(manager, true);
    manager->passageChanged(both);
    EXPECT_EQ(manager->findLabel(a.get())->getCount(), 1);
    EXPECT_EQ(manager->findLabel(b.get())->getCount(), 0);
}

TEST_F(CodeManagerTest, TreeFollowsInsertsRemovalsAndCollapsing)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr a1 = newSubcode(L"A1", a);
    const Code::Ptr x = newSubcode(L"X", a1);
    const Code::Ptr b = newCode(L"B");
    CodeManager* manager = makeManager();
    EXPECT_EQ(rows(manager), (Lines{"0 A +", "1 A1 +", "2 X  ", "0 B  "}));

    // The arrow button collapses its code and marks the label collapsed.
    manager->findArrowButton(a1.get())->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(manager->isCollapsed(a1.get()));
    EXPECT_EQ(manager->findLabel(a1.get())->getCountText(), "0 (0)");
    EXPECT_EQ(rows(manager), (Lines{"0 A +", "1 A1 -", "2 X   hidden", "0 B  "}));
    manager->setExpanded(a, false);
    manager->setExpanded(a, true);
    // A collapsed child stays collapsed when its parent opens again.
    EXPECT_EQ(rows(manager), (Lines{"0 A +", "1 A1 -", "2 X   hidden", "0 B  "}));
    manager->findArrowButton(a1.get())->click();
    qvtest::pumpEvents();
    EXPECT_FALSE(manager->isCollapsed(a1.get()));

    struct Step {
        const char* what;
        std::function<void()> change;
        Lines expected;
    };
    const Step steps[] = {
        {"a new first top-level code comes first",
         [&] { CommandStack::execute(Command::createNewCodeCommand(L"First", project->getRootCode(), 0)); },
         {"0 First  ", "0 A +", "1 A1 +", "2 X  ", "0 B  "}},
        {"a new last child of A comes after A's descendants", [&] { newSubcode(L"A2", a); },
         {"0 First  ", "0 A +", "1 A1 +", "2 X  ", "1 A2  ", "0 B  "}},
        {"the first child of a leaf gets the leaf an arrow", [&] { newSubcode(L"B1", b); },
         {"0 First  ", "0 A +", "1 A1 +", "2 X  ", "1 A2  ", "0 B +", "1 B1  "}},
        {"removing the last child takes the arrow away", [&] { stack->undo(); },
         {"0 First  ", "0 A +", "1 A1 +", "2 X  ", "1 A2  ", "0 B  "}},
        {"undoing the new child and the top-level code",
         [&] {
             stack->undo();
             stack->undo();
         },
         {"0 A +", "1 A1 +", "2 X  ", "0 B  "}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(rows(manager), step.expected);
    }
    // The next new row takes a window the removed rows left.
    const size_t windows = labelWindows(manager);
    const Code::Ptr again = newCode(L"Again");
    EXPECT_NE(manager->findLabel(again.get()), nullptr);
    EXPECT_EQ(labelWindows(manager), windows);

    // A new child under a collapsed parent is hidden until the parent opens.
    manager->setExpanded(a1, false);
    const Code::Ptr y = newSubcode(L"Y", a1);
    const auto shown = [&] {
        CodeLabel* label = manager->findLabel(y.get());
        return label && label->IsShown();
    };
    EXPECT_FALSE(shown());
    manager->setExpanded(a1, true);
    EXPECT_TRUE(shown());
}

TEST_F(CodeManagerTest, ProjectRemovalDuringADragKeepsTheMarker)
{
    const Code::Ptr a = newCode(L"A");
    newSubcode(L"A1", a);
    setMaxCodeDepth(12);
    CodeManager* manager = makeManager();
    CodeLabel* dragged = manager->findLabel(a.get());
    wxMouseEvent motion(wxEVT_MOTION);
    dragged->onDragStart(motion);
    manager->showDropMarker(1, a, 0, dragged);
    ASSERT_TRUE(manager->isDropMarkerShown());
    CodeLabelReceiver* marker = manager->getDropMarker();

    ProjectRegistry::removeProject(project);
    // The marker survived the rows (the next drag uses it), without its
    // target; the dragged label went with its row and left the drag state.
    EXPECT_EQ(manager->getDropMarker(), marker);
    EXPECT_FALSE(manager->isDropMarkerShown());
    EXPECT_EQ(marker->getTarget(), nullptr);
    EXPECT_EQ(getCurrentDrag(), nullptr);
    EXPECT_EQ(getMaxCodeDepth(), DEFAULT_MAX_CODE_DEPTH);
    EXPECT_TRUE(manager->getRowLabels().empty());
    clearCurrentDrag();

    // The emptied project's new codes are the only rows.
    newCode(L"New");
    EXPECT_EQ(rows(manager), Lines{"0 New  "});
    EXPECT_EQ(manager->getAllMemoLabel()->getCode().lock(), project->getAllMemoCode());
    manager->showDropMarker(0, project->getRootCode(), 0, nullptr);
    EXPECT_TRUE(manager->isDropMarkerShown());
    manager->hideDropMarker();
}

// A manager that is gone hears nothing more of the model.
TEST_F(CodeManagerTest, DestroyedManagerLeavesTheRegistries)
{
    const Code::Ptr a = newCode(L"A");
    delete makeManager();
    const Code::Ptr b = newCode(L"B");
    code(Range(0, 2), a);
    comment(Range(3, 2), L"c");
    PreferenceManager::ValueMap values;
    values["LINES_CODES"] = "2";
    PreferenceManager::preferences().overlayValues(values);
    CommandBundle bundle(CommandContext::REMOVE_CODINGS_OF_CODE, project);
    bundle.add(Command::createNewPassageCommand(text, Range(6, 2), b));
    bundle.execute();
    ProjectRegistry::removeProject(project);
    SUCCEED();
}

TEST_F(CodeManagerTest, LayoutAndColours)
{
    const Code::Ptr a = newCode(L"A");
    a->setColour(RgbColour(224, 0, 43));
    CodeManager* manager = makeManager();
    frame->show();
    manager->Layout();
    qvtest::pumpEvents();
    CodeLabel* label = manager->findLabel(a.get());
    // Left margin 30 and the arrow column 20 before a top-level label.
    const wxPoint at = label->GetScreenPosition() - manager->GetScreenPosition();
    EXPECT_EQ(at.x, 30 + 20);
    const wxBitmap shot = qvtest::captureWindow(manager);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(5, 5), wxColour(71, 71, 71)));
    EXPECT_TRUE(qvtest::colourNear(shot, at + wxPoint(3, 10), wxColour(224, 0, 43)));
    EXPECT_TRUE(qvtest::colourNear(shot, at + wxPoint(label->GetSize().x - 3, 3), wxColour(94, 94, 94)));
}

// A moved code shows at its new place with its subtree, each row at its
// new depth; undo puts them back. Deleting a subtree removes every row.
TEST_F(CodeManagerTest, MovedAndDeletedSubtreesFollowTheModel)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr a1 = newSubcode(L"A1", a);
    newSubcode(L"X", a1);
    const Code::Ptr b = newCode(L"B");
    CodeManager* manager = makeManager();
    const Lines start{"0 A +", "1 A1 +", "2 X  ", "0 B  "};
    ASSERT_EQ(rows(manager), start);

    CommandStack::execute(Command::createMoveCodeCommand(a1, b, 0));
    EXPECT_EQ(rows(manager), (Lines{"0 A  ", "0 B +", "1 A1 +", "2 X  "}));
    stack->undo();
    EXPECT_EQ(rows(manager), start);

    CommandStack::execute(Command::createDeleteCodeCommand(a));
    EXPECT_EQ(rows(manager), Lines{"0 B  "});
    stack->undo();
    EXPECT_EQ(rows(manager), start);
}

// The shell rebuilds the tree after every load, also over rows that no
// project removal took away: no label of the old rows stays on screen.
TEST_F(CodeManagerTest, RebuildingLeavesOneShownLabelPerCode)
{
    const Code::Ptr a = newCode(L"A");
    newSubcode(L"A1", a);
    CodeManager* manager = makeManager();
    frame->show();
    manager->setState(26);
    labelEvent(manager, manager->findLabel(a.get()), 1);
    manager->rebuildLabels();
    manager->rebuildLabels();
    qvtest::pumpEvents();
    std::vector<std::string> shown;
    std::vector<wxWindow*> pending{manager};
    while (!pending.empty()) {
        wxWindow* window = pending.back();
        pending.pop_back();
        for (wxWindow* child : window->GetChildren())
            pending.push_back(child);
        auto* label = dynamic_cast<CodeLabel*>(window);
        if (label && label != manager->getAllMemoLabel() && label->IsShown())
            shown.push_back(wxString(label->getCode().lock()->getName()).ToStdString());
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (Lines{"A", "A1"}));
    EXPECT_EQ(rows(manager), (Lines{"0 A +", "1 A1  "}));
    // The mark survives the rebuild.
    EXPECT_TRUE(manager->findLabel(a.get())->isHighlighted());
}

TEST_F(CodeManagerTest, LineLimitFollowsThePreference)
{
    const Code::Ptr a = newCode(L"A");
    CodeManager* manager = makeManager();
    EXPECT_EQ(manager->findLabel(a.get())->getMaxLines(), 3);
    PreferenceManager::preferences().setInt(LINES_CODES, 1);
    EXPECT_EQ(manager->findLabel(a.get())->getMaxLines(), 1);
    // The all-memo row keeps its one line.
    EXPECT_EQ(manager->getAllMemoLabel()->getMaxLines(), 1);
}

TEST_F(CodeManagerTest, DepthLimitFollowsTheLoadedTree)
{
    Code::Ptr parent = project->getRootCode();
    for (int level = 0; level < 12; ++level)
        parent = newSubcode(L"L" + std::to_wstring(level), parent);
    CodeManager* manager = makeManager();
    raiseMaxCodeDepthToTree(project);
    EXPECT_EQ(getMaxCodeDepth(), 12);
    EXPECT_EQ(manager->getRowCodes().size(), 12u);
    ProjectRegistry::removeProject(project);
    EXPECT_EQ(getMaxCodeDepth(), DEFAULT_MAX_CODE_DEPTH);
    raiseMaxCodeDepthToTree(project);
    EXPECT_EQ(getMaxCodeDepth(), DEFAULT_MAX_CODE_DEPTH);
}

// Compact (0) and wide (2) element styles move the margins, the indentation
// and the row gaps without a rebuild.
TEST_F(CodeManagerTest, MarginsFollowTheElementStyle)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr a1 = newSubcode(L"A1", a);
    CodeManager* manager = makeManager();
    frame->show();
    struct Row {
        int style;
        int left;   // of a top-level label: margin + arrow column
        int indent; // of a depth-1 label beyond that
        int top;    // of the first row: margin + header + gap + row gap
        int track;  // where the scroll bar's track starts
    };
    const Row rows[] = {{0, 16 + 20, 9, 24, 1}, {2, 30 + 20, 15, 32, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(row.style, 0));
        manager->Layout();
        CodeLabel* top = manager->findLabel(a.get());
        CodeLabel* child = manager->findLabel(a1.get());
        // GTK moves the labels' windows on its own layout tick, which a loaded
        // machine may not have reached when the queue is first empty.
        qvtest::pumpUntil([&] {
            return top->GetScreenPosition().x - manager->GetScreenPosition().x == row.left &&
                   child->GetScreenPosition().x - top->GetScreenPosition().x == row.indent;
        });
        const wxPoint at = top->GetScreenPosition() - manager->GetScreenPosition();
        EXPECT_EQ(at.x, row.left);
        EXPECT_EQ(child->GetScreenPosition().x - top->GetScreenPosition().x, row.indent);
        EXPECT_EQ(manager->GetSizer()->GetItem(size_t(0))->GetSize().y, row.top);
        EXPECT_EQ(manager->getScrollPanel()->getScrollBar()->getTrackRect().y, row.track);
    }
}

// Indentation and margins are scaled with the screen's factor.
TEST_F(CodeManagerTest, IndentationFollowsTheScale)
{
    class ScaledManager : public CodeManager {
    public:
        using CodeManager::CodeManager;
        double getScale() override { return 1.5; }
    };
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr x = newSubcode(L"X", newSubcode(L"A1", a));
    // Leaves only: their arrow column is the manager's own spacer.
    const Code::Ptr b = newCode(L"B");
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(2, 0));
    auto* manager = new ScaledManager(frame->frame());
    manager->SetSize(frame->frame()->GetClientSize());
    manager->refreshScale();
    frame->show();
    manager->Layout();
    qvtest::pumpEvents();
    const int top = manager->findLabel(b.get())->GetScreenPosition().x;
    EXPECT_EQ(manager->findLabel(x.get())->GetScreenPosition().x - top, 45);
    EXPECT_EQ(top - manager->GetScreenPosition().x, 45 + 30);
}

// A code label dragged over the tree: the marker shows where it would land
// (lifted left of a row's indentation), and the release moves it there in
// one undoable step.
// The question about a subcode of another colour comes over the manager whose
// row asked.
TEST_F(CodeManagerTest, ColourQuestionOfARowComesOverItsManager)
{
    const Code::Ptr parent = newCode(L"P");
    parent->setColour(RgbColour(224, 0, 43));
    const Code::Ptr child = newSubcode(L"C", parent);
    child->setColour(RgbColour(7, 146, 112));
    CodeManager* manager = makeManager();
    frame->show();
    manager->Layout();
    qvtest::pumpEvents();
    CodeLabel* label = manager->findLabel(parent.get());
    ASSERT_NE(label, nullptr);
    qvtest::AnsweredDialogs answers(qvtest::AnsweredDialogs::press(ID_MSG_NO));
    label->setCodeColour(parent, wxColour(4, 75, 155));
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].parent, manager);
    manager->Destroy();
}

TEST_F(CodeManagerTest, DraggedCodeMovesToTheMarker)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr b = newCode(L"B");
    const Code::Ptr c = newCode(L"C");
    CodeManager* manager = makeManager();
    frame->show();
    manager->Layout();
    qvtest::pumpEvents();
    const Lines start{"0 A  ", "0 B  ", "0 C  "};
    wxPoint pointer;
    desktop.pointerPosition = [&pointer] { return pointer; };
    auto over = [&](const Code::Ptr& code, int x) {
        CodeLabel* label = manager->findLabel(code.get());
        pointer = label->GetScreenPosition() + wxPoint(0, label->GetSize().y / 2);
        pointer.x = manager->GetScreenPosition().x + x;
    };

    struct Row {
        const char* what;
        Code::Ptr overCode;
        int x; // from the manager's left edge
        bool marker;
        Lines after;
    };
    const Row cases[] = {
        // Right of B's indentation: A becomes B's first child.
        {"onto B", b, 300, true, {"0 B +", "1 A  ", "0 C  "}},
        // Left of it: lifted to B's level, right after B.
        {"after B", b, 40, true, {"0 B  ", "0 A  ", "0 C  "}},
        // Over its own label: no marker, nothing moves.
        {"onto itself", a, 300, false, start},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.what);
        over(a, 300);
        startDrag(manager, a);
        over(row.overCode, row.x);
        mouse(wxEVT_MOTION);
        EXPECT_EQ(manager->isDropMarkerShown(), row.marker);
        EXPECT_EQ(mouse(wxEVT_LEFT_UP), !row.marker);
        EXPECT_FALSE(manager->isDropMarkerShown());
        EXPECT_EQ(rows(manager), row.after);
        if (row.marker) {
            EXPECT_EQ(getCurrentDrag(), nullptr);
            stack->undo();
        }
        clearCurrentDrag();
        EXPECT_EQ(rows(manager), start);
    }

    // A press outside the manager: the drag into it shows no marker.
    pointer = manager->GetScreenPosition() + wxPoint(manager->GetSize().x + 20, 10);
    startDrag(manager, a);
    over(b, 300);
    mouse(wxEVT_MOTION);
    EXPECT_FALSE(manager->isDropMarkerShown());
    clearCurrentDrag();

    // From a marker to the dragged code's own place: the marker goes, and a
    // release there moves nothing.
    over(b, 300);
    startDrag(manager, b);
    over(c, 300);
    mouse(wxEVT_MOTION);
    ASSERT_TRUE(manager->isDropMarkerShown());
    over(a, 40);
    mouse(wxEVT_MOTION);
    EXPECT_FALSE(manager->isDropMarkerShown());
    EXPECT_TRUE(mouse(wxEVT_LEFT_UP));
    EXPECT_EQ(rows(manager), start);
    clearCurrentDrag();

    // A subtree that would grow the tree beyond the limit lifts itself.
    setMaxCodeDepth(2);
    newSubcode(L"A1", a);
    over(a, 300);
    startDrag(manager, a);
    over(b, 300);
    mouse(wxEVT_MOTION);
    ASSERT_TRUE(manager->isDropMarkerShown());
    EXPECT_EQ(manager->getDropMarker()->getTarget(), project->getRootCode());
    mouse(wxEVT_LEFT_UP);
    EXPECT_EQ(rows(manager), (Lines{"0 B  ", "0 A +", "1 A1  ", "0 C  "}));
    desktop.pointerPosition = nullptr;
}

// A long tree has windows for the rows on screen only. Scrolled, each label
// stands where its row lies; a label dragged before the scroll keeps its
// code, and the drop lands on the row under the pointer.
TEST_F(CodeManagerTest, LongTreeScrollsAndDropsWhereThePointerIs)
{
    std::vector<Code::Ptr> codes; // in row order
    for (int i = 0; i < 100; ++i) {
        codes.push_back(newCode(L"T" + std::to_wstring(i)));
        codes.push_back(newSubcode(L"S" + std::to_wstring(i), codes.back()));
    }
    CodeManager* manager = makeManager();
    frame->show();
    manager->Layout();
    qvtest::pumpEvents();
    ScrollPanelWindow* content = manager->getScrollPanel()->getContentPanel();
    EXPECT_EQ(manager->getRowCodes(), codes);
    EXPECT_LT(labelWindows(manager), 20u);

    // (row, top in the view) of each label that meets the view, top down.
    const auto onScreen = [&] {
        std::vector<std::pair<int, int>> seen;
        for (CodeLabel* label : manager->getRowLabels()) {
            const wxRect rect(label->GetPosition(), label->GetSize());
            if (!label->IsShown() || rect.GetBottom() < 0 || rect.y >= content->GetClientSize().y)
                continue;
            const auto row = std::find(codes.begin(), codes.end(), label->getCode().lock());
            seen.emplace_back(int(row - codes.begin()), rect.y);
        }
        return seen;
    };
    const auto first = onScreen();
    ASSERT_GE(first.size(), 3u);
    const int top = first[0].second;
    const int pitch = first[1].second - top;
    ASSERT_GT(pitch, 20);
    // The gaps between two labels.
    const int gaps = pitch - manager->getRowLabels().front()->GetSize().y;
    const int viewHeight = content->GetClientSize().y;
    for (int scrollTo : {0, 7 * pitch + 3, 120 * pitch, 200 * pitch}) {
        SCOPED_TRACE(scrollTo);
        content->setScrollPosition(scrollTo);
        qvtest::pumpEvents();
        const int scrolled = content->CalcUnscrolledPosition(wxPoint(0, 0)).y;
        const auto seen = onScreen();
        ASSERT_FALSE(seen.empty());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].second + scrolled - top, seen[i].first * pitch);
            if (i > 0) {
                EXPECT_EQ(seen[i].first, seen[i - 1].first + 1);
            }
        }
        // The view is covered from its top to its bottom or the last row.
        EXPECT_LE(seen.front().second, gaps);
        if (seen.back().first + 1 < int(codes.size())) {
            EXPECT_GE(seen.back().second + pitch, viewHeight);
        }
        // Subcodes stand one step right of their parents.
        const Code::Ptr shownCode = codes[size_t(seen.front().first)];
        const Code::Ptr parent = shownCode->getDepth() == 1 ? shownCode : shownCode->getParent().lock();
        CodeLabel* parentLabel = manager->findLabel(parent.get());
        CodeLabel* childLabel = manager->findLabel(parent->getChild(0).get());
        ASSERT_TRUE(parentLabel && childLabel);
        EXPECT_EQ(childLabel->GetPosition().x - parentLabel->GetPosition().x, 15);
    }

    wxPoint pointer;
    desktop.pointerPosition = [&pointer] { return pointer; };
    content->setScrollPosition(0);
    qvtest::pumpEvents();
    const Code::Ptr dragged = codes[3];
    CodeLabel* label = manager->findLabel(dragged.get());
    ASSERT_NE(label, nullptr);
    pointer = label->GetScreenPosition() + wxPoint(60, 5);
    startDrag(manager, dragged);
    content->setScrollPosition(120 * pitch);
    qvtest::pumpEvents();
    EXPECT_EQ(label->getCode().lock(), dragged);
    const Code::Ptr target = codes[122];
    CodeLabel* over = manager->findLabel(target.get());
    ASSERT_NE(over, nullptr);
    pointer = over->GetScreenPosition() + wxPoint(0, over->GetSize().y / 2);
    pointer.x = manager->GetScreenPosition().x + 300;
    mouse(wxEVT_MOTION);
    EXPECT_TRUE(manager->isDropMarkerShown());
    EXPECT_EQ(manager->getDropMarker()->getTarget(), target);
    EXPECT_FALSE(mouse(wxEVT_LEFT_UP));
    EXPECT_EQ(dragged->getParent().lock(), target);
    EXPECT_EQ(target->getChildIndex(dragged), 0);
    clearCurrentDrag();
    desktop.pointerPosition = nullptr;
}

TEST_F(CodeManagerTest, NamesOfSeveralLinesAreMeasuredOnlyInView)
{
    // Each name wraps to three lines in the panel's width.
    const std::wstring words = L"a code name long enough to fill more than two lines of the narrow panel ";
    std::uint64_t measured[2] = {};
    std::uint64_t widened[2] = {};
    for (int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        for (int i = 0; i < 150 * scale; ++i)
            CodeRegistry::createCode(project->getRootCode(), words + std::to_wstring(i), -1, false);
        CodeManager* manager = makeManager();
        manager->SetSize(wxSize(220, 380));
        frame->show();
        manager->Layout();
        qvtest::pumpEvents();
        measured[scale / 4] = manager->getWrappedMeasureCount();
        manager->SetSize(wxSize(200, 380));
        qvtest::pumpEvents();
        widened[scale / 4] = manager->getWrappedMeasureCount() - measured[scale / 4];

        // The rows in view stand one below the other as measured, after a
        // jump into the middle of the tree too.
        ScrollPanelWindow* content = manager->getScrollPanel()->getContentPanel();
        content->setScrollPosition(content->GetVirtualSize().y / 2);
        qvtest::pumpEvents();
        std::vector<wxRect> shown;
        for (CodeLabel* label : manager->getRowLabels())
            if (label->IsShown() && label->GetPosition().y + label->GetSize().y > 0
                && label->GetPosition().y < content->GetClientSize().y)
                shown.emplace_back(label->GetPosition(), label->GetSize());
        std::sort(shown.begin(), shown.end(), [](const wxRect& a, const wxRect& b) { return a.y < b.y; });
        ASSERT_GE(shown.size(), 2u);
        // Three lines, against the one of the all-memo row.
        EXPECT_GT(2 * shown.front().height, 3 * manager->getAllMemoLabel()->GetSize().y);
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].y - shown[i - 1].GetBottom(), shown[1].y - shown[0].GetBottom()) << i;
        manager->Destroy();
        CodeRegistry::removeAllCodes(project);
        qvtest::pumpEvents();
    }
    EXPECT_LE(measured[1], measured[0] + 4) << measured[0] << " rows measured at the size";
    EXPECT_LT(measured[1], 60u);
    EXPECT_LE(widened[1], widened[0] + 4) << widened[0] << " rows measured again at the size";
}

TEST_F(CodeManagerTest, AnArrowClickCostsTheSameAtEveryTreeSize)
{
    const auto add = [](const Code::Ptr& parent, const std::wstring& name) {
        CodeRegistry::createCode(parent, name, -1, false);
        return CodeRegistry::getLastCode();
    };
    std::uint64_t visits[2] = {};
    for (int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        const Code::Ptr parent = add(project->getRootCode(), L"Parent");
        const Code::Ptr p1 = add(parent, L"P1");
        add(parent, L"P2");
        add(p1, L"P11");
        std::vector<Code::Ptr> codes;
        for (int i = 0; i < 200 * scale; ++i) {
            codes.push_back(add(project->getRootCode(), L"Code " + std::to_wstring(i)));
            add(codes.back(), L"Sub " + std::to_wstring(i));
        }
        CodeManager* manager = makeManager();
        manager->SetSize(wxSize(220, 380));
        frame->show();
        manager->Layout();
        qvtest::pumpEvents();
        // A collapsed subcode keeps its own subtree hidden when its parent
        // opens again.
        manager->findArrowButton(p1.get())->click();
        qvtest::pumpEvents();
        const std::uint64_t before = manager->getRowVisitCount();
        manager->findArrowButton(parent.get())->click();
        qvtest::pumpEvents();
        EXPECT_TRUE(manager->isCollapsed(parent.get()));
        EXPECT_FALSE(manager->isVisible(p1.get()));
        // The next code's row moves up into the room of the hidden ones.
        const CodeLabel* parentLabel = manager->findLabel(parent.get());
        const CodeLabel* next = manager->findLabel(codes[0].get());
        const CodeLabel* sub = manager->findLabel(codes[0]->getChildrenRef().front().get());
        ASSERT_TRUE(parentLabel && next && sub);
        EXPECT_EQ(next->GetPosition().y - parentLabel->GetRect().GetBottom(),
                  sub->GetPosition().y - next->GetRect().GetBottom());
        manager->findArrowButton(parent.get())->click();
        qvtest::pumpEvents();
        visits[scale / 4] = manager->getRowVisitCount() - before;
        EXPECT_FALSE(manager->isCollapsed(parent.get()));
        const Lines all = rows(manager);
        ASSERT_GE(all.size(), 6u);
        const Lines top(all.begin(), all.begin() + 6);
        EXPECT_EQ(top, (Lines{"0 Parent +", "1 P1 -", "2 P11   hidden", "1 P2  ", "0 Code 0 +", "1 Sub 0  "}));
        ASSERT_TRUE(manager->findLabel(codes[0].get()));
        EXPECT_GT(manager->findLabel(codes[0].get())->GetPosition().y, manager->findLabel(p1.get())->GetRect().GetBottom());
        manager->Destroy();
        CodeRegistry::removeAllCodes(project);
        qvtest::pumpEvents();
    }
    // What the two clicks touch does not grow with the rows below them.
    EXPECT_EQ(visits[1], visits[0]);
    EXPECT_LT(visits[0], 50u);
}
