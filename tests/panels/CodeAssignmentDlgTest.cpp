// The code assignment dialog: its rows and gaps, rebuilding only for another
// list, removal through the command stack, pointing and the leave band, a
// coding removed elsewhere, and keys reaching the editor.
#include "PanelFixture.h"
#include "CallbackScope.h"
#include "base/PreferenceManager.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/PassageRegistry.h"
#include "editor/Editor.h"
#include "gui/QvButton.h"
#include "managers/CodeLabel.h"
#include "panels/CodeAssignmentDlg.h"
#include "panels/CodeAssignmentServices.h"
#include "entities/EntityTexts.h"
#include "panels/EntityToolPopups.h"

#include <wx/sizer.h>

namespace {

// Takes the place of the pin board behind the dialog's link and records each pinned code in order,
// repeats included.
class PinSpy : public CodePinBoardLink {
public:
    void pinCode(const std::shared_ptr<Code>& code) override { pinned.push_back(code); }
    std::vector<std::shared_ptr<Code>> pinned;
};

// The tests work on four passages of the first text: a is a coding with P and c1 a comment, both
// already made by the base fixture, while b is a coding with Q and c2 a comment, both added in
// SetUp.
class CodeAssignmentDlgTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        owner = new wxPanel(frame->frame(), wxID_ANY, wxPoint(0, 0), wxSize(300, 300));
        // The dialog reports to its owner through button events that carry its own window id.
        // Other button events are left out of the count.
        owner->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == CodeAssignmentDlg::windowId)
                ++ownerEvents;
        });
        dialog = new CodeAssignmentDlg(owner);
        // The dialog gets a pointer to a member of the fixture, which outlives it because TearDown
        // destroys the dialog first.
        dialog->setPinBoard(&pins);
        frame->show();
        const Text::Ptr& t = texts[0];
        CommandStack::execute(Command::createNewPassageCommand(t, Range(20, 3), codes["Q"]));
        // Read straight after the command, since the registry only knows the latest coding.
        b = PassageRegistry::getLastCoding();
        CommandStack::execute(Command::createNewCommentCommand(t, Range(25, 2)));
        c2 = PassageRegistry::getLastComment();
        // Finds the two passages of the base fixture by what they are: the coding with P, and the
        // comment that is not c2, which is why c2 must be set before. If none matches, the pointer
        // stays null, and RowsGapsAndRebuilds checks for that.
        for (const auto& passage : PassageRegistry::getPassages(t))
            if (auto coding = std::dynamic_pointer_cast<Coding>(passage); coding && coding->getCode() == codes["P"])
                a = coding;
            else if (auto comment = std::dynamic_pointer_cast<Comment>(passage); comment && comment != c2)
                c1 = comment;
    }
    void TearDown() override
    {
        // The dialog goes first, and the pump lets deferred deletions and queued events run while
        // the frame and the project still exist.
        dialog->Destroy();
        qvtest::pumpEvents();
        PanelTest::TearDown();
    }
    // The vertical gaps between the rows, from their sizer positions.
    std::vector<int> gaps() const
    {
        std::vector<int> result;
        const auto& rows = dialog->getRows();
        // GetBottom is the last row of pixels inside the label, hence the extra 1. With a label's
        // bottom at 28 and the next label at 34, the gap is 34 - 28 - 1 = 5. Fewer than two rows
        // give an empty list.
        for (size_t i = 1; i < rows.size(); ++i)
            result.push_back(rows[i].label->GetPosition().y - rows[i - 1].label->GetRect().GetBottom() - 1);
        return result;
    }
    std::vector<std::shared_ptr<Code>> rowCodes() const
    {
        std::vector<std::shared_ptr<Code>> result;
        // A label holds its code weakly, so a code that no longer exists would appear as null in
        // the result.
        for (const auto& row : dialog->getRows())
            result.push_back(row.label->getCode().lock());
        return result;
    }
    // Returns null if the row's popup has no button with this id. The callers use the result
    // unchecked, so the row must exist and the id must be one the popup has.
    QvButton* popupButton(size_t row, int id) const
    {
        for (wxWindow* child : dialog->getRows()[row].popup->GetChildren())
            if (child->GetId() == id)
                return dynamic_cast<QvButton*>(child);
        return nullptr;
    }

    wxPanel* owner = nullptr;
    CodeAssignmentDlg* dialog = nullptr;
    PinSpy pins;
    int ownerEvents = 0;
    std::shared_ptr<Passage> a, c1, b, c2;
};

} // namespace

TEST_F(CodeAssignmentDlgTest, RowsGapsAndRebuilds)
{
    ASSERT_TRUE(a && b && c1 && c2);
    // The comments c1 and c2 share one row under the project's memo code, and that row comes last
    // although c1 was given before b. Four passages therefore make three rows.
    dialog->setPassages({a, c1, b, c2});
    dialog->Show();
    qvtest::pumpEvents();
    EXPECT_EQ(rowCodes(), (std::vector<std::shared_ptr<Code>>{codes["P"], codes["Q"], project->getAllMemoCode()}));
    // Every row's label is a lone label in its row: its gap is the row gap.
    // The heights of the labels may differ, so only the sizer's items count.
    std::vector<int> spacers;
    for (wxSizerItem* item : dialog->getContentSizer()->GetChildren())
        if (item->IsSpacer())
            spacers.push_back(item->GetSize().y);
    EXPECT_EQ(spacers, (std::vector<int>{5, 5, 5}));
    // The two gaps add up to the 15 pixels of the three spacers: 5 between the codings and 10
    // before the comment row.
    EXPECT_EQ(gaps(), (std::vector<int>{5, 10}));
    EXPECT_EQ(dialog->getRows()[2].popup->GetChildren().size(), 2u);

    // Only the change in this counter is compared, so the test does not depend on how many
    // rebuilds came before. The same list leaves it alone; the shorter list {b, a} adds one.
    const int rebuilds = dialog->getRebuilds();
    dialog->setPassages({a, c1, b, c2});
    EXPECT_EQ(dialog->getRebuilds(), rebuilds);
    dialog->setPassages({b, a});
    EXPECT_EQ(dialog->getRebuilds(), rebuilds + 1);
    // A lone comment: one row, no gap above it.
    dialog->setPassages({c1});
    EXPECT_EQ(rowCodes(), (std::vector<std::shared_ptr<Code>>{project->getAllMemoCode()}));
    EXPECT_EQ(dialog->getRows()[0].label->GetPosition().y, 9);
}

TEST_F(CodeAssignmentDlgTest, DeleteRemovesThroughTheStackOnce)
{
    dialog->setPassages({a, b});
    dialog->Show();
    qvtest::pumpEvents();
    // Drops what showing the dialog may have sent, so that the count below belongs to the delete
    // click alone.
    ownerEvents = 0;
    const size_t before = PassageRegistry::getPassages(texts[0]).size();
    popupButton(0, CodingToolPopup::deleteId)->click();
    qvtest::pumpEvents();
    EXPECT_EQ(PassageRegistry::getPassages(texts[0]).size(), before - 1);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(ownerEvents, 1);
    // Taking the passage also forgets it, so the second call gives null. The removed coding can
    // still be compared because the fixture holds it.
    EXPECT_EQ(dialog->takeRemovedPassage(), a);
    EXPECT_EQ(dialog->takeRemovedPassage(), nullptr);
    // A single undo brings the coding back, which shows that the removal was one command on the
    // stack.
    stack->undo();
    EXPECT_EQ(PassageRegistry::getPassages(texts[0]).size(), before);
}

TEST_F(CodeAssignmentDlgTest, CommentButtonPinsTheRowsCode)
{
    dialog->setPassages({b, c1});
    struct Case {
        size_t row;
        Code::Ptr pinned;
    };
    // The rows follow the list {b, c1}: the coding's row pins Q, and the comment's row pins the
    // memo code that all comments share.
    for (const Case& c : {Case{0, codes["Q"]}, Case{1, project->getAllMemoCode()}}) {
        // The click hides the dialog, so each case has to show it again.
        dialog->Show();
        qvtest::pumpEvents();
        pins.pinned.clear();
        popupButton(c.row, CodingToolPopup::commentId)->click();
        qvtest::pumpEvents();
        EXPECT_EQ(pins.pinned, std::vector<std::shared_ptr<Code>>{c.pinned});
        EXPECT_FALSE(dialog->IsShown());
    }
}

TEST_F(CodeAssignmentDlgTest, CodingRemovedElsewhereDisablesItsRowAndIsNotRemovedTwice)
{
    dialog->setPassages({a, b});
    dialog->Show();
    qvtest::pumpEvents();
    const size_t before = PassageRegistry::getPassages(texts[0]).size();
    CommandStack::execute(Command::createRemovePassageCommand(a));
    // Checked before the events are pumped: the row is disabled during the command itself, not by
    // a later event.
    EXPECT_FALSE(dialog->getRows()[0].popup->IsEnabled());
    // A click that was already on its way does nothing to the project.
    wxCommandEvent click(wxEVT_BUTTON, CodingToolPopup::deleteId);
    click.SetEventObject(popupButton(0, CodingToolPopup::deleteId));
    dialog->GetEventHandler()->ProcessEvent(click);
    qvtest::pumpEvents();
    EXPECT_EQ(dialog->takeRemovedPassage(), nullptr);
    // Still one less than before, so the late click removed nothing more.
    EXPECT_EQ(PassageRegistry::getPassages(texts[0]).size(), before - 1);
    // The one undo step is the removal made elsewhere.
    stack->undo();
    EXPECT_EQ(PassageRegistry::getPassages(texts[0]).size(), before);
}

// The row windows are kept from show to show and given the next rows: a
// window that showed a removed coding, a selected code or a comment shows
// its next row enabled, unmarked and with that row's code and tool tips;
// windows without a row are hidden.
TEST_F(CodeAssignmentDlgTest, KeptRowWindowsShowTheirNextRowsAfresh)
{
    // Gives Q a memo whose text must later appear in the tool tip of the comment button.
    CommandStack::execute(Command::createNewDocumentCommand(codes["Q"], L"Why Q goes with the harbour", {0}));
    dialog->setPassages({a, b, c1});
    dialog->Show();
    qvtest::pumpEvents();
    // A copy, not a reference: setPassages changes the dialog's own rows, and the old window
    // pointers are needed to see which windows were used again.
    const std::vector<CodeAssignmentDlg::Row> first = dialog->getRows();
    ASSERT_EQ(first.size(), 3u);
    // Leaves a different trace on each window before it is used again: the first row is disabled
    // by the removal, the second is marked below, and the third has shown a comment.
    CommandStack::execute(Command::createRemovePassageCommand(a));
    ASSERT_FALSE(first[0].label->IsEnabled());
    first[1].label->setHighlighted(true, false);
    dialog->Show(false);

    // The comment is given first but still gets the last row. The first window thus goes from a to
    // b, the second from b to c2, and the third has no row left.
    dialog->setPassages({c2, b});
    dialog->Show();
    qvtest::pumpEvents();
    EXPECT_EQ(rowCodes(), (std::vector<std::shared_ptr<Code>>{codes["Q"], project->getAllMemoCode()}));
    // In row order: the coding's row comes first, then the comment's.
    const wxString deleteTips[] = {PreferenceManager::texts().getString("DELETE_CODING"),
                                   PreferenceManager::texts().getString("DELETE_MEMO")};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CodeAssignmentDlg::Row& row = dialog->getRows()[i];
        // The same window as before, not a new one that merely looks right.
        EXPECT_EQ(row.label, first[i].label);
        EXPECT_TRUE(row.label->IsShown() && row.label->IsEnabled() && row.popup->IsEnabled());
        EXPECT_FALSE(row.label->isHighlighted());
        EXPECT_EQ(popupButton(i, CodingToolPopup::deleteId)->GetToolTipText(), deleteTips[i]);
        // The comment button shows the start of the row code's memo.
        EXPECT_EQ(popupButton(i, CodingToolPopup::commentId)->GetToolTipText(),
                  getMemoTitle(dialog->getRows()[i].label->getCode().lock()));
        // Only Q was given a memo here, so the ending is checked for its row alone.
        if (i == 0) {
            EXPECT_TRUE(popupButton(i, CodingToolPopup::commentId)->GetToolTipText().EndsWith(
                ": Why Q goes with the harbour"));
        }
    }
    // getCoding gives the row's passage, which for the second row is a comment.
    EXPECT_EQ(dialog->getRows()[0].popup->getCoding(), b);
    EXPECT_EQ(dialog->getRows()[1].popup->getCoding(), c2);
    EXPECT_FALSE(first[2].label->IsShown());
    EXPECT_FALSE(first[2].popup->IsShown());
    // One coding above the comment row leaves just the wider gap.
    EXPECT_EQ(gaps(), (std::vector<int>{10}));
    // Takes back the removal of a, the last command on the stack.
    stack->undo();
}

TEST_F(CodeAssignmentDlgTest, PointingAndTheLeaveBand)
{
    dialog->setPassages({a, b});
    dialog->Show();
    qvtest::pumpEvents();
    ownerEvents = 0;
    CodeLabel* label = dialog->getRows()[0].label;
    // Pointing at a label reaches the dialog as a button event with the number 3, and a click as
    // one with the number 1. The event object tells it which label was meant.
    wxCommandEvent enter(wxEVT_BUTTON, CodeLabel::windowId);
    enter.SetEventObject(label);
    enter.SetInt(3);
    dialog->GetEventHandler()->ProcessEvent(enter);
    qvtest::pumpEvents();
    EXPECT_EQ(dialog->getPointedPassage(), a);
    EXPECT_EQ(ownerEvents, 1);
    // Pointing must not mark the label as a selection would.
    EXPECT_FALSE(label->isHighlighted());

    // In screen coordinates, like the pointer positions made from it below.
    const wxRect box(dialog->GetScreenPosition(), dialog->GetSize());
    struct Case {
        const char* where;
        wxPoint pointer;
        bool kept;
    };
    const Case cases[] = {
        {"on a row above the band", wxPoint(box.x + 10, box.y + 10), true},
        {"in the bottom 20 pixels", wxPoint(box.x + 10, box.GetBottom() - 5), false},
        {"outside", wxPoint(box.GetRight() + 30, box.y + 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Points at the row again for each case, as the case before may have cleared it. The
        // counter is reset only after the pump, so the event from pointing is not counted.
        dialog->GetEventHandler()->ProcessEvent(enter);
        qvtest::pumpEvents();
        ownerEvents = 0;
        // Replaces the desktop's source for the pointer position, so the test can place the
        // pointer without moving the real one.
        desktop.pointerPosition = [&c] { return c.pointer; };
        wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
        dialog->onPointerLeave(leave);
        EXPECT_EQ(dialog->getPointedPassage() != nullptr, c.kept);
        qvtest::pumpEvents();
        // Leaving is silent in all three cases, even when the pointed passage is forgotten.
        EXPECT_EQ(ownerEvents, 0);
    }
    // A click on a label shared by two codings selects them in turn.
    CommandStack::execute(Command::createNewPassageCommand(texts[1], Range(0, 3), codes["P"]));
    const auto second = PassageRegistry::getLastCoding();
    dialog->setPassages({a, second});
    ownerEvents = 0;
    wxCommandEvent click(wxEVT_BUTTON, CodeLabel::windowId);
    click.SetEventObject(dialog->getRows()[0].label);
    click.SetInt(1);
    dialog->GetEventHandler()->ProcessEvent(click);
    qvtest::pumpEvents();
    // One click sends two events, one for each coding of the label, and the selection ends on the
    // second.
    EXPECT_EQ(ownerEvents, 2);
    EXPECT_EQ(dialog->getSelectedPassage(), second);
    // Hiding forgets selection and pointing.
    dialog->Show(false);
    EXPECT_EQ(dialog->getSelectedPassage(), nullptr);
    EXPECT_EQ(dialog->getPointedPassage(), nullptr);
}

TEST_F(CodeAssignmentDlgTest, KeyOverALabelReachesTheEditor)
{
    auto* editor = new Editor(frame->frame(), wxID_ANY);
    std::vector<int> keys;
    // Declared after keys, so it is destroyed before the list that the handler writes to.
    qvtest::CallbackScope scope;
    scope.bind(editor, wxEVT_CHAR, [&](wxKeyEvent& event) { keys.push_back(event.GetUnicodeKey()); });
    // This dialog belongs to the editor and is separate from the fixture's dialog, which stays
    // unused here.
    CodeAssignmentDlg* own = installCodeAssignmentDlg(editor, nullptr);
    own->setPassages({a});
    own->Show();
    qvtest::pumpEvents();
    // The key is sent to the label, not to the editor, so it can only be recorded if the label and
    // its dialog pass it on.
    qvtest::sendKey(own->getRows()[0].label, wxEVT_CHAR, 'z', wxMOD_NONE, 'z');
    EXPECT_EQ(keys, std::vector<int>{'z'});
}

TEST_F(CodeAssignmentDlgTest, EditorEmphasisesThePointedPassageAndSelectsTheRemovedOne)
{
    auto* editor = new Editor(frame->frame(), wxID_ANY);
    // The editor needs a size, its data and a layout before it can be painted, in this order.
    editor->SetSize(0, 0, 500, 300);
    editor->setData(EditorData{{DocRange(texts[0], Range(0, texts[0]->getLength()))}});
    editor->relayout(false, L"");
    CodeAssignmentDlg* own = installCodeAssignmentDlg(editor, nullptr);
    own->setPassages({a, b});
    own->Show();
    qvtest::pumpEvents();
    // The pixels in P's colour: its coding stripe, and with the coding
    // pointed at, its whole range as background.
    auto countP = [&] {
        const wxImage image = qvtest::renderPaint(editor->GetClientSize(), [&](wxDC& dc) {
                                  editor->drawIntoDC(dc);
                              }).ConvertToImage();
        int n = 0;
        // Counts exact matches only, so blended pixels at the edges of the stripe are left out.
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += qvtest::pixelAt(image, wxPoint(x, y)) == qvtest::Pixel{220, 40, 40, 255};
        return n;
    };
    // The stripe is there from the start, so the count before pointing serves as the base.
    const int plain = countP();
    wxCommandEvent enter(wxEVT_BUTTON, CodeLabel::windowId);
    enter.SetEventObject(own->getRows()[0].label);
    enter.SetInt(3);
    own->GetEventHandler()->ProcessEvent(enter);
    qvtest::pumpEvents();
    // The margin of 100 pixels asks for a filled area, not a slightly changed stripe. With 300
    // pixels before, at least 401 are needed.
    EXPECT_GT(countP(), plain + 100);

    // Removed from the dialog: the editor selects the coding's range.
    for (wxWindow* child : own->getRows()[0].popup->GetChildren())
        if (child->GetId() == CodingToolPopup::deleteId)
            dynamic_cast<QvButton*>(child)->click();
    qvtest::pumpEvents();
    ASSERT_EQ(editor->getSelections().size(), 1u);
    // The shared pointer a keeps the removed coding alive, so its range can still be read.
    EXPECT_EQ(editor->getSelections().front()->getRange(), a->getRange());
    // The passage is handed out only once, and the editor has already taken it to make its
    // selection.
    EXPECT_EQ(own->takeRemovedPassage(), nullptr);
}
