// The text view's editor in the main window under the real keyboard and
// pointer: the time-stamp key takes the playing position of the window's
// player, and a code label dragged from the code manager onto marked text
// codes it.
#include "app/MainFrame.h"

#include "FakeMediaControl.h"
#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "app/ShellContext.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/MediaPlayer.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/DragState.h"
#include "textmanager/TextManager.h"

#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TextEditorScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell.mediaControlFactory = [this](wxWindow*) {
            auto made = std::make_unique<qvtest::FakeMediaControl>();
            control = made.get();
            return made;
        };
        // The label drag as start-up hands it to the event filter.
        shell.dragState = &getLabelDragState();
        frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        frame->SetSize(0, 0, 1400, 800);
        frame->Show();
        keys = std::make_unique<qvtest::MainWindowKeys>(frame);
        qvtest::pumpEvents();
        project = ProjectRegistry::getCurrentProject();
        text = DocumentRegistry::createText(L"Interview", std::vector<std::wstring>{L"we went to the river bank"},
                                            project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
        frame->getTextList()->selectText(text);
        frame->Raise();
        qvtest::pumpEvents();
        editor = frame->getTextViewEditor();
    }
    void TearDown() override
    {
        keys.reset();
        frame->Destroy();
        qvtest::pumpEvents();
    }

    qvtest::ShellStores stores;
    ShellContext shell;
    qvtest::FakeMediaControl* control = nullptr;
    MainFrame* frame = nullptr;
    std::unique_ptr<qvtest::MainWindowKeys> keys;
    std::shared_ptr<Project> project;
    Text::Ptr text;
    Editor* editor = nullptr;
};

} // namespace

// F8 in the text puts the player's position there as a time stamp.
TEST_F(TextEditorScenarioTest, TheTimeStampKeyInsertsThePlayingPosition)
{
    CommandStack::execute(Command::createSetMediaPathCommand(text, L"/media/interview.wav"));
    MediaPlayer* player = frame->getPlayer();
    player->playAt("/media/interview.wav", 12500);
    ASSERT_NE(control, nullptr);
    control->completeLoad();
    ASSERT_EQ(player->getPosition(), 12500);

    ASSERT_NE(editor, nullptr);
    qvtest::realClick(editor, wxPoint(editor->GetClientSize().x - 20, 12));
    ASSERT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() == editor; }));
    const int caret = editor->getCaretPosition();
    ASSERT_GE(caret, 0);
    qvtest::realKey(WXK_F8);
    ASSERT_TRUE(qvtest::pumpUntil([this] { return !text->getTimestamps().empty(); }));
    ASSERT_EQ(text->getTimestamps().size(), 1u);
    EXPECT_EQ(text->getTimestamps()[0].position, caret);
    EXPECT_EQ(text->getTimestamps()[0].timestamp.getMilliseconds(), 12500);
}

// A code label dragged from the code manager and let go over the marked
// words codes them, as a click on the label would.
TEST_F(TextEditorScenarioTest, ACodeLabelDroppedOnMarkedTextCodesIt)
{
    CommandStack::execute(Command::createNewCodeCommand(L"Places", project->getRootCode(), 0));
    const Code::Ptr code = CodeRegistry::getLastCode();
    qvtest::pumpEvents();
    CodeLabel* label = MainFrame::getCodeManager()->findLabel(code.get());
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->IsShownOnScreen());
    ASSERT_NE(editor, nullptr);
    editor->addSelection(text, 15, 25);
    qvtest::pumpEvents();
    ASSERT_EQ(editor->getSelections().size(), 1u);

    wxUIActionSimulator pointer;
    const wxPoint start = label->ClientToScreen(wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
    const wxPoint end = editor->ClientToScreen(wxPoint(editor->GetClientSize().x / 2, editor->GetClientSize().y / 2));
    qvtest::realMoveTo(label, label->ScreenToClient(start));
    pointer.MouseDown();
    qvtest::pumpEvents();
    for (int step = 1; step <= 8; ++step) {
        pointer.MouseMove(start + (end - start) * step / 8);
        qvtest::pumpEvents();
    }
    // Under load X may still hold the last moves: wait until they arrived.
    ASSERT_TRUE(qvtest::pumpUntil([&] { return isActiveDragOfType(codeDragType) && wxGetMousePosition() == end; }));
    pointer.MouseUp();
    ASSERT_TRUE(qvtest::pumpUntil([&] { return !PassageRegistry::getCodingsWithCode(code).empty(); }));
    const auto codings = PassageRegistry::getCodingsWithCode(code);
    ASSERT_EQ(codings.size(), 1u);
    EXPECT_EQ(codings[0]->getDocument(), text);
    EXPECT_EQ(codings[0]->getRange(), Range(15, 10));
    EXPECT_EQ(getCurrentDrag(), nullptr);
}
