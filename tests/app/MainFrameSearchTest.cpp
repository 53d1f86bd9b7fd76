// The search bar of the text view, driven by real X input: Ctrl+F opens it
// with the keyboard in its field, Enter (also on the keypad) steps through
// the hits of the text, Esc closes it and gives the keys back to the text.
#include "app/MainFrame.h"

#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/QvTextCtrl.h"
#include "panels/SearchBar.h"

#include <wx/textctrl.h>

namespace {

class MainFrameSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        frame->SetSize(0, 0, 1400, 800);
        frame->Show();
        qvtest::pumpEvents();
    }
    void TearDown() override
    {
        frame->Destroy();
        qvtest::pumpEvents();
    }

    // Built before SetUp runs and destroyed after TearDown, so the stores outlive the window that
    // works on them.
    qvtest::ShellStores stores;
    MainFrame* frame = nullptr;
};

} // namespace

TEST_F(MainFrameSearchTest, CtrlFOpensTheBarAndEnterStepsThroughTheHits)
{
    const auto project = ProjectRegistry::getCurrentProject();
    // The search for "word" hits at 2 and 13 here. The first paragraph has 18 characters and the
    // break counts as one, so the second starts at 19 and "words" in it at 19 + 8 = 27.
    const auto text = DocumentRegistry::createText(
        L"Interview", std::vector<std::wstring>{L"A word and a word.", L"No more words."}, project);
    CommandStack::execute(Command::createAddDocumentCommand(text, project));
    frame->showText(text);
    qvtest::pumpEvents();
    Editor* editor = frame->getTextViewEditor();
    SearchBar* bar = frame->getTextViewSearchBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown()) << "hidden until a search starts";
    qvtest::MainWindowKeys keys(frame);
    editor->SetFocus();
    qvtest::pumpEvents();

    qvtest::realKey('F', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::pumpUntil([&] { return bar->IsShownOnScreen(); }));
    wxTextCtrl* field = bar->getField()->getTextCtrl();
    // Real keys go to whichever window has the focus, so typing before the field has it would send
    // the letters elsewhere.
    ASSERT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == field; }));
    for (const int letter : {'W', 'O', 'R', 'D'})
        qvtest::realKey(letter);
    // The letters are pressed without Shift and arrive in lower case. Waiting for the whole word
    // keeps the first Enter from searching for a part of it.
    ASSERT_TRUE(qvtest::pumpUntil([&] { return bar->getData().text == L"word"; }));

    // Gives -1 unless exactly one selection exists, a value that no step expects, so a missing or
    // multiple selection cannot pass as a hit.
    auto selected = [&] {
        const auto& selections = editor->getSelections();
        return selections.size() == 1 ? selections[0]->getStart() : -1;
    };
    struct Step {
        int key;
        int modifiers;
        int start;
    };
    // Forward through all three hits, with the keypad's Enter for the last, then Shift+Enter back
    // from 27 to 13.
    const Step steps[] = {
        {WXK_RETURN, wxMOD_NONE, 2},
        {WXK_RETURN, wxMOD_NONE, 13},
        {WXK_NUMPAD_ENTER, wxMOD_NONE, 27},
        {WXK_RETURN, wxMOD_SHIFT, 13},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.start);
        qvtest::realKey(step.key, step.modifiers);
        EXPECT_TRUE(qvtest::pumpUntil([&] { return selected() == step.start; })) << selected();
    }

    qvtest::realKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !bar->IsShown(); }));
    // Closing the bar also empties its search text.
    EXPECT_TRUE(bar->getData().text.empty());
    EXPECT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == editor; })) << "the keys go back to the text";
}
