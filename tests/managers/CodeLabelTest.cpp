// The code label: its text and counts from the model, the colour bar, the
// colour change through one undoable command, dragging; and the drop marker.
#include "../dialogs/AnsweredDialogs.h"
#include "CallbackScope.h"
#include "ManagerFixture.h"
#include "dialogs/ColourDlg.h"
#include "gui/RgbColours.h"
#include "managers/CodeLabel.h"
#include "managers/CodeLabelReceiver.h"

#include <wx/dcmemory.h>

namespace {

constexpr int treeFlags =
    EntityLabel::draggable | EntityLabel::colourBarActive | EntityLabel::dropTarget | EntityLabel::showCount;

class CodeLabelTest : public ManagerTest {
protected:
    void TearDown() override
    {
        desktop.pointerPosition = nullptr;
        ManagerTest::TearDown();
    }
    CodeLabel* makeLabel(const Code::Ptr& shown, int flags = treeFlags)
    {
        auto* label = new CodeLabel(shown, frame->frame(), 1, flags);
        label->createMeasureDC();
        label->SetSize(wxSize(240, 44));
        return label;
    }
    wxBitmap picture(CodeLabel* label)
    {
        return qvtest::renderPaint(label->GetSize(), [&](wxDC& dc) { label->drawIntoDC(dc); });
    }
};

} // namespace

TEST_F(CodeLabelTest, TextAndCountFollowTheModel)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr a1 = newSubcode(L"A1", a);
    const Code::Ptr a2 = newSubcode(L"A2", a1);
    const Code::Ptr leaf = newCode(L"Leaf");
    code(Range(0, 2), a);
    code(Range(3, 2), a);
    code(Range(6, 2), a1);
    code(Range(9, 2), a2);
    code(Range(12, 2), a2);
    code(Range(15, 2), leaf);
    comment(Range(0, 3), L"one");
    comment(Range(5, 3), L"two");

    struct Row {
        const char* what;
        Code::Ptr code;
        int flags;
        const wchar_t* text;
        const char* countText;
    };
    const Row rows[] = {
        {"own and subcodes' codings while collapsed", a, treeFlags | EntityLabel::collapsed, L"A", "2 (3)"},
        {"collapsed without count: brackets only", a, EntityLabel::collapsed, L"A", "(3)"},
        {"expanded", a, treeFlags, L"A", "2"},
        {"collapsed code without children: no brackets", leaf, treeFlags | EntityLabel::collapsed, L"Leaf", "1"},
        {"the path instead of the name", a2, treeFlags | EntityLabel::showPath, L"A \u2014 A1 \u2014 A2", "2"},
        // The all-memo row counts comments, not codings.
        {"all memos", project->getAllMemoCode(), EntityLabel::showCount, L"", "2"},
        {"the null code", CodeRegistry::getNullCode(), 0, L"Memo", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CodeLabel* label = makeLabel(row.code, row.flags);
        if (row.code == project->getAllMemoCode())
            EXPECT_EQ(label->getLabelText(), wxString(project->getAllMemoCode()->getName()));
        else
            EXPECT_EQ(label->getLabelText(), wxString(row.text));
        EXPECT_EQ(label->getCountText(), row.countText);
        label->Destroy();
    }
}

TEST_F(CodeLabelTest, ExpiredCodeShowsNothingAndPostsNoClick)
{
    Code::Ptr gone = newCode(L"Gone");
    newCode(L"Other"); // the registry remembers the last code made
    CodeLabel* label = makeLabel(gone);
    int clicks = 0;
    qvtest::CallbackScope scope;
    scope.bind(frame->frame(), wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
    CodeRegistry::deleteCode(gone);
    stack->clear();
    gone.reset();
    label->updateCount();
    EXPECT_EQ(label->getLabelText(), "");
    EXPECT_EQ(label->getCount(), 0);
    desktop.pointerPosition = [label] { return label->GetScreenPosition() + wxPoint(100, 20); };
    label->postClick();
    qvtest::pumpEvents();
    EXPECT_EQ(clicks, 0);
    // No bar either: the left edge is the label's background.
    EXPECT_TRUE(qvtest::colourNear(picture(label), wxPoint(2, 20), wxColour(94, 94, 94)));
}

TEST_F(CodeLabelTest, ColourBarPaintsTheCodeColourAndWidensUnderTheMouse)
{
    const Code::Ptr a = newCode(L"A");
    a->setColour(RgbColour(4, 75, 155));
    CodeLabel* label = makeLabel(a);
    wxBitmap shot = picture(label);
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(3, 20), wxColour(4, 75, 155)));
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(7, 20), wxColour(4, 75, 155)));
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(8, 20), wxColour(94, 94, 94)));

    struct Row {
        int x;
        int width;
    };
    // On the bar it is 10 wide; in the 40 px zone right of it it narrows by
    // one pixel per 20 px; beyond the zone it is back to 8.
    const Row moves[] = {{3, 10}, {30, 9}, {9, 10}, {60, 8}};
    for (const Row& move : moves) {
        SCOPED_TRACE(move.x);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(move.x, 20));
        label->onMouseEvent(motion);
        EXPECT_EQ(label->getColourBar().width, move.width);
    }
    label->Enable(false);
    EXPECT_TRUE(qvtest::colourNear(picture(label), wxPoint(3, 20), wxColour(190, 190, 190)));
}

// The colour change asks about the subcodes only when some of them have
// neither the code's colour nor the new one; it is one command either way.
TEST_F(CodeLabelTest, ColourChangeAsksAboutDifferingSubcodes)
{
    const wxColour red(224, 0, 43), blue(4, 75, 155), green(7, 146, 112);
    struct Row {
        const char* what;
        bool withChild;
        wxColour childColour;
        int answer; // 0: no question expected
        wxColour childAfter;
    };
    const Row rows[] = {
        {"no subcodes", false, red, 0, red},
        {"subcodes of the code's colour", true, red, 0, blue},
        {"subcodes already of the new colour", true, blue, 0, blue},
        {"differing subcode, answered yes", true, green, ID_MSG_YES, blue},
        {"differing subcode, answered no", true, green, ID_MSG_NO, green},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Code::Ptr parent = newCode(L"P");
        parent->setColour(toRgbColour(red));
        Code::Ptr child;
        if (row.withChild) {
            child = newSubcode(L"C", parent);
            child->setColour(toRgbColour(row.childColour));
        }
        const auto before = state();
        CodeLabel* label = makeLabel(parent);
        qvtest::AnsweredDialogs answers(qvtest::AnsweredDialogs::press(row.answer ? row.answer : ID_MSG_NO));
        label->setCodeColour(parent, blue);
        EXPECT_EQ(answers.shown.size(), row.answer ? 1u : 0u);
        if (!answers.shown.empty()) {
            // A label of no manager asks over its window.
            EXPECT_EQ(answers.shown[0].parent, frame->frame());
        }
        EXPECT_EQ(toWxColour(parent->getColour()), blue);
        if (child) {
            EXPECT_EQ(toWxColour(child->getColour()), row.childAfter);
        }
        // One undo restores the project exactly; redo repeats the change.
        stack->undo();
        EXPECT_EQ(state(), before);
        stack->redo();
        EXPECT_EQ(toWxColour(parent->getColour()), blue);
        if (child) {
            EXPECT_EQ(toWxColour(child->getColour()), row.childAfter);
        }
        label->Destroy();
    }
}

TEST_F(CodeLabelTest, ClickOnTheBarPicksAColourThroughTheDialog)
{
    const Code::Ptr a = newCode(L"A");
    a->setColour(RgbColour(4, 75, 155));
    const Code::Ptr a1 = newSubcode(L"A1", a);
    CodeLabel* label = makeLabel(a);
    frame->show();
    desktop.pointerPosition = [label] { return label->GetScreenPosition() + wxPoint(3, 20); };
    int clicks = 0;
    qvtest::CallbackScope scope;
    scope.bind(frame->frame(), wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
    const auto before = state();

    // Cancelled: nothing changes.
    {
        qvtest::AnsweredDialogs answers(qvtest::AnsweredDialogs::cancel());
        label->postClick();
    }
    EXPECT_EQ(state(), before);
    EXPECT_EQ(label->getColourDialog(), nullptr);

    // The first swatch: the code and its subcode (same colour) take it.
    wxColour preselected;
    {
        qvtest::AnsweredDialogs answers([&](QvDialog& dialog) {
            auto* colours = dynamic_cast<ColourDlg*>(&dialog);
            ASSERT_NE(colours, nullptr);
            preselected = colours->getColour();
            colours->getSwatches().front()->click();
        });
        label->postClick();
    }
    EXPECT_EQ(preselected, wxColour(4, 75, 155));
    EXPECT_EQ(toWxColour(a->getColour()), wxColour(210, 162, 215));
    EXPECT_EQ(toWxColour(a1->getColour()), wxColour(210, 162, 215));
    qvtest::pumpEvents();
    EXPECT_EQ(clicks, 0); // a bar click is no label click
    stack->undo();
    EXPECT_EQ(state(), before);

    // Without colourBarActive the bar is an ordinary click.
    label->setFlags(EntityLabel::showCount);
    label->postClick();
    qvtest::pumpEvents();
    EXPECT_EQ(clicks, 1);
}

// A label that goes while its colour dialog is open (its row removed, the
// project replaced) takes the dialog with it; the ended loop must touch
// neither, and no colour command runs.
TEST_F(CodeLabelTest, LabelDestroyedWhileItsColourDialogIsOpen)
{
    const Code::Ptr a = newCode(L"A");
    a->setColour(RgbColour(4, 75, 155));
    CodeLabel* label = makeLabel(a);
    frame->show();
    desktop.pointerPosition = [label] { return label->GetScreenPosition() + wxPoint(3, 20); };
    const auto before = state();
    bool asked = false;
    {
        qvtest::AnsweredDialogs answers([&](QvDialog& dialog) {
            asked = dynamic_cast<ColourDlg*>(&dialog) != nullptr;
            label->Destroy();
        });
        label->postClick();
    }
    qvtest::pumpEvents();
    EXPECT_TRUE(asked);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(toWxColour(a->getColour()), wxColour(4, 75, 155));
}

TEST_F(CodeLabelTest, DragMarksTheLabelAndDestructionClearsTheState)
{
    const Code::Ptr a = newCode(L"A");
    CodeLabel* label = makeLabel(a);
    wxMouseEvent press(wxEVT_MOTION);
    label->onDragStart(press);
    EXPECT_EQ(getCurrentDrag(), label);
    EXPECT_TRUE(isActiveDragOfType(codeDragType));
    EXPECT_TRUE(label->isHighlighted());
    finishCurrentDrag();
    EXPECT_FALSE(label->isHighlighted());

    // Released, then the label goes with a rebuild: the state forgets it.
    delete label;
    EXPECT_EQ(getCurrentDrag(), nullptr);
    clearCurrentDrag();

    // A label without the draggable flag never starts a drag.
    CodeLabel* fixed = makeLabel(a, EntityLabel::showCount);
    fixed->onDragStart(press);
    EXPECT_EQ(getCurrentDrag(), nullptr);

    // Destroyed while it is the active drag: told it is finished, then gone.
    CodeLabel* active = makeLabel(a);
    active->onDragStart(press);
    active->Destroy();
    EXPECT_EQ(getCurrentDrag(), nullptr);
    EXPECT_FALSE(isDragActive());
}

TEST_F(CodeLabelTest, DropMarkerBarStartsAtTheTargetLevel)
{
    const Code::Ptr a = newCode(L"A");
    const Code::Ptr a1 = newSubcode(L"A1", a);
    auto* marker = new CodeLabelReceiver(frame->frame(), CodeLabelReceiver::windowId, wxDefaultPosition,
                                         wxSize(200, 7));
    const wxColour background(71, 71, 71), bar(192, 192, 192);
    struct Row {
        Code::Ptr target;
        int lastBackground; // -1: no bar at all
    };
    // Offset 44 and step 9: the root (depth 0) at 44, A1 (depth 2) at 62.
    const Row rows[] = {{project->getRootCode(), 43}, {a1, 61}, {nullptr, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lastBackground);
        marker->setTarget(row.target, 3);
        const wxBitmap shot =
            qvtest::renderPaint(wxSize(200, 7), [&](wxDC& dc) { marker->paint(dc, wxSize(200, 7)); });
        if (row.lastBackground < 0) {
            EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(100, 3), background));
            continue;
        }
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(row.lastBackground, 3), background));
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(row.lastBackground + 1, 3), bar));
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(150, 0), background)); // one pixel above the bar
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(150, 6), background)); // and below
        EXPECT_EQ(marker->getTargetIndex(), 3);
    }
}
