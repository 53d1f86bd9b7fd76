// The pin board beside the main window under the real pointer and keyboard,
// without a window manager: a memo typed into the pin of a text that has
// none, Escape in a pin's coding popup, and the board kept in front of the
// main window that a question raised as it went.
#include "app/MainFrame.h"

#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "pinboard/Pin.h"
#include "pinboard/PinBoard.h"

#include <memory>

namespace {

class PinBoardScenarioTest : public qvtest::ShownMainFrameTest {
protected:
    void SetUp() override
    {
        ShownMainFrameTest::SetUp();
        keys = std::make_unique<qvtest::MainWindowKeys>(frame);
        frame->Raise();
        qvtest::pumpEvents();
        board = PinBoard::getInstance();
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override
    {
        keys.reset();
        ShownMainFrameTest::TearDown();
    }
    // The board's only pin, shown on the screen.
    Pin* shownPin()
    {
        EXPECT_TRUE(qvtest::pumpUntil([this] {
            return board->getPins().size() == 1 && board->getPins()[0]->getEditor()->IsShownOnScreen();
        }));
        qvtest::pumpEvents();
        return board->getPins().empty() ? nullptr : board->getPins()[0];
    }
    static wxPoint middle(wxWindow* window) { return wxPoint(window->GetSize().x / 2, window->GetSize().y / 2); }

    std::unique_ptr<qvtest::MainWindowKeys> keys;
    PinBoard* board = nullptr;
};

// The memo made by the first key is one step of its own: undone with the
// typing, nothing of the text's is left; redone, the typed memo is back.
TEST_F(PinBoardScenarioTest, TypingIntoAnEmptyMemosPinCreatesTheMemo)
{
    const auto plain = addText(L"Plain", L"No memo yet.");
    const auto memoText = [&plain] { return plain->getMemo()->getRangeText(Range(0, plain->getMemo()->getLength())); };
    ASSERT_FALSE(plain->hasMemo());
    CommandStack::clearCurrent();
    board->addPinable(Pinable(plain));
    Pin* pin = shownPin();
    ASSERT_NE(pin, nullptr);
    Editor* editor = pin->getEditor();
    qvtest::realClick(editor, wxPoint(40, 40));
    ASSERT_TRUE(qvtest::pumpUntil([editor] { return wxWindow::FindFocus() == editor; }));
    for (const char letter : std::string("PIN MEMO"))
        qvtest::realKey(letter == ' ' ? int(WXK_SPACE) : int(letter));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return plain->hasMemo() && memoText() == L"pin memo"; }))
        << (plain->hasMemo() ? wxString(memoText()).utf8_string() : "no memo");
    EXPECT_EQ(board->getPins().size(), 1u);
    EXPECT_TRUE(board->IsShown());

    while (CommandStack::canUndoCurrent())
        CommandStack::undoCurrent();
    EXPECT_FALSE(plain->hasMemo());
    EXPECT_TRUE(editor->showsNullDocument());
    while (CommandStack::canRedoCurrent())
        CommandStack::redoCurrent();
    ASSERT_TRUE(plain->hasMemo());
    EXPECT_EQ(memoText(), L"pin memo");
    EXPECT_EQ(editor->getFirstBlock()->getDocument(), plain->getMemo());
}

// The first Escape closes the popup of a coding in the pin, the board stays;
// the next one closes the board.
TEST_F(PinBoardScenarioTest, EscapeInAPinsCodingPopupClosesThePopupOnly)
{
    const auto text = addText(L"Interview", L"I want some text coded here.");
    CommandStack::execute(Command::createNewCodeCommand(L"Work", project->getRootCode(), -1));
    const Range passage(7, 9);
    CommandStack::execute(Command::createNewPassageCommand(text, passage, CodeRegistry::getLastCode()));
    board->addPinable(Pinable(DocRange(text, Range(0, text->getLength()))));
    Pin* pin = shownPin();
    ASSERT_NE(pin, nullptr);
    Editor* editor = pin->getEditor();
    const wxPoint bar = qvtest::onCodingBar(editor, text.get(), passage.getStart() + 1);
    qvtest::realMoveTo(editor, bar);
    qvtest::realClick(editor, bar);
    ASSERT_TRUE(qvtest::pumpUntil([editor] { return editor->isCodingPopupShown(); }, 5000));
    ASSERT_TRUE(qvtest::pumpUntil([editor] { return wxWindow::FindFocus() == editor; }));

    qvtest::realKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::pumpUntil([editor] { return !editor->isCodingPopupShown(); }));
    qvtest::pumpEvents();
    EXPECT_TRUE(board->IsShown());
    qvtest::realKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::pumpUntil([this] { return !board->IsShown(); }));
}

// A question over the main window raises the window as it goes; the board
// that floats on it stays in front, and the button's state stays the
// board's: one click hides it, the next shows it in front again.
TEST_F(PinBoardScenarioTest, TheBoardStaysInFrontOfTheMainWindow)
{
    QvButton* button = frame->getPinBoardButton();
    // Each click at a point of its own: a second XTest press at the very
    // place of the last one may never reach the window.
    qvtest::realClick(button, middle(button) - wxPoint(20, 0));
    ASSERT_TRUE(qvtest::pumpUntil([this] { return board->IsShownOnScreen(); }));
    qvtest::pumpEvents();
    EXPECT_TRUE(qvtest::stacksAbove(board, frame));

    MessageDlg* question = MessageDlg::createOk(frame, "A question");
    question->Show(true);
    qvtest::pumpEvents();
    question->cancel();
    question->Destroy();
    qvtest::pumpEvents();
    EXPECT_TRUE(qvtest::stacksAbove(board, frame));

    qvtest::realClick(button, middle(button));
    ASSERT_TRUE(qvtest::pumpUntil([this] { return !board->IsShown(); }));
    EXPECT_FALSE(button->isToggled());
    // Raised meanwhile by the program, the window would bury a board shown
    // again where it stood.
    frame->Raise();
    qvtest::pumpEvents();
    qvtest::realClick(button, middle(button) + wxPoint(20, 0));
    ASSERT_TRUE(qvtest::pumpUntil([this] { return board->IsShownOnScreen(); }));
    qvtest::pumpEvents();
    EXPECT_TRUE(button->isToggled());
    EXPECT_TRUE(qvtest::stacksAbove(board, frame));
}

} // namespace
