// The code manager's actions: new codes and subcodes, the buttons of the code
// tool popup, the questions before work is lost, the merge by a drop on the
// popup's fusion button, and where the edit dialog opens.
#include "../dialogs/AnsweredDialogs.h"
#include "base/Constants.h"
#include "ManagerFixture.h"
#include "dialogs/CodeEditDlg.h"
#include "gui/QvTextCtrl.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/DragState.h"

#include <wx/display.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands in for the hover popup: attached to the last entered label, shown
// over the pointer while `over` is set.
class PopupStandIn : public CodeToolPopupLink {
public:
    void attach(CodeLabel*, const std::shared_ptr<Code>& shown) override { code = shown; }
    void hide() override { ++hides; }
    bool containsScreenPoint(wxPoint) const override { return over; }
    std::shared_ptr<Code> getCode() const override { return code; }

    std::shared_ptr<Code> code;
    bool over = false;
    int hides = 0;
};

class ServicesStandIn : public CodeManagerServices {
public:
    void pinCode(const std::shared_ptr<Code>& code) override { pinned.push_back(code->getName()); }
    std::wstring getSelectedText() const override { return selected; }

    std::vector<std::wstring> pinned;
    std::wstring selected;
};

using Lines = std::vector<std::string>;

class CodeActionsTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        english.emplace();
        setInsertBottom(false);
        manager = new CodeManager(frame->frame());
        manager->SetSize(frame->frame()->GetClientSize());
        manager->setToolPopup(&popup);
        manager->setServices(&services);
    }
    void TearDown() override
    {
        setMaxCodeDepth(DEFAULT_MAX_CODE_DEPTH);
        desktop.pointerPosition = nullptr;
        clearCurrentDrag();
        ManagerTest::TearDown();
        english.reset();
    }
    static void setInsertBottom(bool on)
    {
        PreferenceManager::ValueMap values;
        values["CODEMANAGER_INSERT_BOTTOM"] = on ? "1" : "0";
        PreferenceManager::preferences().overlayValues(values);
    }
    // A with a subcode A1, and B; A has one coding.
    std::pair<Code::Ptr, Code::Ptr> codesAAndB()
    {
        const Code::Ptr a = newCode(L"A");
        newSubcode(L"A1", a);
        const Code::Ptr b = newCode(L"B");
        code(Range(0, 3), a);
        return {a, b};
    }
    // A popup button pressed over the code's label.
    void press(int buttonId, const Code::Ptr& over)
    {
        popup.code = over;
        wxCommandEvent event(wxEVT_BUTTON, buttonId);
        manager->ProcessWindowEvent(event);
    }
    // The rows indented by depth with their counts: "  A1 3"; hidden rows
    // are marked.
    Lines tree() const
    {
        Lines lines;
        for (CodeLabel* label : manager->getRowLabels()) {
            const auto code = label->getCode().lock();
            lines.push_back(std::string(2 * (code->getDepth() - 1), ' ') + wxString(code->getName()).utf8_string()
                            + " " + std::to_string(label->getCount())
                            + (label->IsShown() ? "" : " hidden"));
        }
        return lines;
    }

    std::optional<qvtest::EnglishTexts> english;
    PopupStandIn popup;
    ServicesStandIn services;
    CodeManager* manager = nullptr;
};

// Each action is one undo step: undo brings back the project exactly, redo
// the result exactly.
TEST_F(CodeActionsTest, ActionsUndoAndRedoAsOneStep)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr a1 = newSubcode(L"A1", a);
    const Code::Ptr b = newCode(L"B");
    const Code::Ptr b1 = newSubcode(L"B1", b);
    code(Range(0, 3), a);
    code(Range(5, 3), a);
    code(Range(10, 2), a1);
    code(Range(14, 2), b);
    const Lines start{"A 2", "  A1 1", "B 1", "  B1 0"};
    ASSERT_EQ(tree(), start);

    struct Row {
        const char* what;
        std::function<void()> action;
        int answer; // the question's button; 0: no question may come
        Lines after;
    };
    const Row rows[] = {
        {"new code first", [&] { manager->createNewCode(project->getRootCode(), L"C"); }, 0,
         {"C 0", "A 2", "  A1 1", "B 1", "  B1 0"}},
        {"new code last",
         [&] {
             setInsertBottom(true);
             manager->createNewCode(project->getRootCode(), L"C");
             setInsertBottom(false);
         },
         0, {"A 2", "  A1 1", "B 1", "  B1 0", "C 0"}},
        {"a taken name gets a variant", [&] { manager->createNewCode(a, L"A1"); }, 0,
         {"A 2", "  A1_1 0", "  A1 1", "B 1", "  B1 0"}},
        {"new subcode named by the editor's selection",
         [&] {
             services.selected = L"hope";
             press(CodeManager::newSubcodeButtonId, b);
             services.selected.clear();
         },
         0, {"A 2", "  A1 1", "B 1", "  hope 0", "  B1 0"}},
        {"delete asks and goes on with yes", [&] { press(CodeManager::deleteCodeButtonId, a); }, ID_MSG_YES,
         {"B 1", "  B1 0"}},
        {"delete of a bare code asks nothing", [&] { press(CodeManager::deleteCodeButtonId, b1); }, 0,
         {"A 2", "  A1 1", "B 1"}},
        {"clear asks and removes the code's own codings", [&] { press(CodeManager::clearCodeButtonId, a); },
         ID_MSG_YES, {"A 0", "  A1 1", "B 1", "  B1 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto before = state();
        {
            qvtest::AnsweredDialogs answers(qvtest::AnsweredDialogs::press(row.answer ? row.answer : ID_MSG_NO));
            row.action();
            EXPECT_EQ(answers.shown.size(), row.answer ? 1u : 0u);
        }
        EXPECT_EQ(tree(), row.after);
        const auto after = state();
        stack->undo();
        EXPECT_EQ(state(), before);
        EXPECT_EQ(tree(), start);
        stack->redo();
        EXPECT_EQ(state(), after);
        EXPECT_EQ(tree(), row.after);
        stack->undo();
    }
}

// A click in a hover popup that would take away codings or subcodes first
// says what would go; no, or a code with nothing to clear, changes nothing.
TEST_F(CodeActionsTest, LossIsAskedWithItsCounts)
{
    const auto [a, b] = codesAAndB();
    code(Range(5, 3), a);
    const auto before = state();
    struct Row {
        const char* what;
        int button;
        Code::Ptr over;
        std::vector<wxString> question; // empty: none may come
    };
    const Row rows[] = {
        {"delete", CodeManager::deleteCodeButtonId, a,
         {"The code \"A\" has 2 codings and 1 subcodes. Delete the code with all of them?"}},
        {"clear", CodeManager::clearCodeButtonId, a,
         {"Remove the codings of the code \"A\" from the texts? These are 2 codings."}},
        {"clear without codings", CodeManager::clearCodeButtonId, b, {}},
    };
    // The code manager at the window's right edge, narrower than the
    // question: the question still stands inside the window.
    frame->show();
    manager->SetSize(wxRect(wxPoint(300, 0), wxSize(200, 400)));
    const wxRect window = frame->frame()->GetScreenRect();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        wxRect asked;
        qvtest::AnsweredDialogs answers([&asked](QvDialog& dialog) {
            asked = wxRect(dialog.GetScreenPosition(), dialog.GetSize());
            qvtest::AnsweredDialogs::press(ID_MSG_NO)(dialog);
        });
        press(row.button, row.over);
        ASSERT_EQ(answers.shown.size(), row.question.empty() ? 0u : 1u);
        if (!row.question.empty()) {
            EXPECT_EQ(answers.shown[0].texts, row.question);
            EXPECT_EQ(answers.shown[0].defaultButton, ID_MSG_NO);
            EXPECT_EQ(answers.shown[0].parent, manager);
            EXPECT_TRUE(window.Contains(asked)) << asked.x << "," << asked.y << " " << asked.width << "x" << asked.height;
        }
        EXPECT_EQ(state(), before);
    }
}

TEST_F(CodeActionsTest, PinSubcodeDepthAndGoneCodes)
{
    // Both pin buttons hand the code to the pin board.
    const Code::Ptr a = newCode(L"A");
    press(CodeManager::pinButtonId, a);
    press(CodeManager::commentOfCodeButtonId, a);
    EXPECT_EQ(services.pinned, (std::vector<std::wstring>{L"A", L"A"}));

    // With a limit of 3: a subcode of a code at depth 2 comes, at depth 3 not.
    setMaxCodeDepth(3);
    const Code::Ptr deep = newSubcode(L"D", newSubcode(L"C", a));
    const Code::Ptr c = deep->getParent().lock();
    press(CodeManager::newSubcodeButtonId, c);
    EXPECT_EQ(c->getChildCount(), 2);
    const auto before = state();
    press(CodeManager::newSubcodeButtonId, deep);
    EXPECT_EQ(state(), before);

    // A popup whose code is gone does nothing, and hides.
    const int hides = popup.hides;
    press(CodeManager::deleteCodeButtonId, nullptr);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(popup.hides, hides + 1);

    // Two unnamed codes: the second gets a variant of the text.
    manager->createNewCode(project->getRootCode(), L"");
    manager->createNewCode(project->getRootCode(), L"");
    EXPECT_EQ(project->getRootCode()->getChild(0)->getName(), L"New code_1");
    EXPECT_EQ(project->getRootCode()->getChild(1)->getName(), L"New code");
}

// A code label dragged onto another code's popup and released over its
// fusion button merges the two under "target/dragged" in one undo step, and
// the edit dialog opens for the merged code.
TEST_F(CodeActionsTest, DropOnFusionMergesTheCodes)
{
    const auto [a, b] = codesAAndB();
    code(Range(5, 3), b);
    frame->show();
    manager->Layout();
    qvtest::pumpEvents();
    const auto before = state();
    const Lines start = tree();
    wxPoint pointer;
    desktop.pointerPosition = [&pointer] { return pointer; };
    auto mouse = [](wxEventType type) {
        wxMouseEvent event(type);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        GlobalEventCatcher::dispatchEvent(event, nullptr);
    };
    auto dragOntoFusionOf = [&](const Code::Ptr& dragged, const Code::Ptr& target) {
        CodeLabel* label = manager->findLabel(dragged.get());
        pointer = label->GetScreenPosition() + wxPoint(60, 5);
        mouse(wxEVT_LEFT_DOWN);
        wxMouseEvent begin(wxEVT_MOTION);
        label->onDragStart(begin);
        popup.attach(nullptr, target);
        popup.over = true;
        mouse(wxEVT_MOTION);
        mouse(wxEVT_LEFT_UP);
        EXPECT_FALSE(manager->isDropMarkerShown());
        press(CodeManager::fusionButtonId, target);
        popup.over = false;
    };

    dragOntoFusionOf(a, b);
    EXPECT_EQ(tree(), (Lines{"B/A 2", "  A1 0"}));
    EXPECT_EQ(getCurrentDrag(), nullptr);
    ASSERT_TRUE(manager->getCodeEditDlg()->IsShown());
    EXPECT_EQ(manager->getCodeEditDlg()->getCode()->getName(), L"B/A");
    const auto merged = state();
    stack->undo();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(tree(), start);
    stack->redo();
    EXPECT_EQ(state(), merged);
    stack->undo();
    manager->getCodeEditDlg()->cancel();

    // Onto its own subcode, or a plain click without a drag: nothing.
    dragOntoFusionOf(a, a->getChild(0));
    press(CodeManager::fusionButtonId, b);
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(manager->getCodeEditDlg()->IsShown());
    EXPECT_EQ(getCurrentDrag(), nullptr);
}

// The edit dialog opened from a label lies left of the manager with its
// name field level with the label, and stays inside the display.
TEST_F(CodeActionsTest, EditDialogOpensBesideTheLabel)
{
    newCode(L"A");
    const Code::Ptr b = newCode(L"B");
    frame->show();
    const wxRect display = wxDisplay(frame->frame()).GetClientArea();
    for (int frameX : {display.x + 700, display.x}) {
        SCOPED_TRACE(frameX);
        frame->frame()->Move(frameX, display.y + 100);
        manager->Layout();
        qvtest::pumpEvents();
        CodeLabel* label = manager->findLabel(b.get());
        press(CodeManager::editCodeButtonId, b);
        CodeEditDlg* dialog = manager->getCodeEditDlg();
        ASSERT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->getCode(), b);
        const wxRect placed(dialog->GetScreenPosition(), dialog->GetSize());
        const wxWindow* field = dialog->getNameField();
        const int fieldCentre = field->GetScreenPosition().y + field->GetSize().y / 2;
        EXPECT_NEAR(fieldCentre, label->GetScreenPosition().y + label->GetSize().y / 2, 1);
        EXPECT_TRUE(display.Contains(placed));
        const int wantedRight = manager->GetScreenPosition().x + 30 + 10;
        if (wantedRight - placed.width >= display.x)
            EXPECT_EQ(placed.GetRight() + 1, wantedRight);
        else
            EXPECT_EQ(placed.x, display.x);
        dialog->cancel();
    }
}

// A rename that wraps the label to more lines moves the rows below it; one
// that keeps its height leaves them where they are.
TEST_F(CodeActionsTest, RenameLaysOutOnlyWhenTheHeightChanges)
{
    PreferenceManager::ValueMap values;
    values["LINES_CODES"] = "3";
    PreferenceManager::preferences().overlayValues(values);
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr b = newCode(L"B");
    frame->show();
    manager->Layout();
    qvtest::pumpEvents();
    const auto yOfB = [&] { return manager->findLabel(b.get())->GetPosition().y; };
    const int start = yOfB();
    const std::wstring longName = L"Ways to work, from the suburbs to the centre, by bus, train and bicycle";
    const struct {
        const wchar_t* name;
        bool moved;
    } rows[] = {{L"Another short name", false}, {longName.c_str(), true}, {L"A", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(wxString(row.name).utf8_string());
        CommandStack::execute(Command::createRenameCodeCommand(a, row.name));
        qvtest::pumpEvents();
        EXPECT_EQ(yOfB() > start, row.moved);
    }
    EXPECT_EQ(yOfB(), start);
}

} // namespace
