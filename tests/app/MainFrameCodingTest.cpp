// Coding on the shown main window, driven by real X input: a passage marked
// in the text view takes the code whose label the user clicks in the code
// manager, as one undo step; with Ctrl held the passage stays marked, so a
// second click gives it a second code. A new code is named after the marks.
#include "app/MainFrame.h"

#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "../commands/ProjectSnapshot.h"
#include "controllers/CodeManagerEditorController.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "gui/DrawingUtils.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"

#include <wx/uiaction.h>

#include <algorithm>

namespace {

class MainFrameCodingTest : public qvtest::ShownMainFrameTest {
protected:
    Code::Ptr newCode(const std::wstring& name)
    {
        CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), -1));
        return CodeRegistry::getLastCode();
    }
    // The user's click on the code's label in the code manager.
    static void clickCode(const Code::Ptr& code, size_t codingsAfter, const Text::Ptr& text)
    {
        CodeLabel* label = MainFrame::getCodeManager()->findLabel(code.get());
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->IsShownOnScreen());
        qvtest::realClick(label, wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
        // A single click is told from a double click only after the
        // double-click time.
        EXPECT_TRUE(qvtest::pumpUntil([&] { return PassageRegistry::getCodings(text).size() == codingsAfter; }, 5000));
    }
    static std::vector<std::string> codings(const Text::Ptr& text)
    {
        std::vector<std::string> lines;
        for (const auto& coding : PassageRegistry::getCodings(text))
            lines.push_back(wxString(coding->getCode()->getName()).ToStdString() + " " +
                            std::to_string(coding->getStart()) + "-" + std::to_string(coding->getEnd()));
        std::sort(lines.begin(), lines.end());
        return lines;
    }

};

} // namespace

TEST_F(MainFrameCodingTest, TheClickedCodeCodesTheMarkedPassage)
{
    const Code::Ptr work = newCode(L"Work");
    const Code::Ptr family = newCode(L"Family");
    const auto text = DocumentRegistry::createText(
        L"Interview", std::vector<std::wstring>{L"I worked at the harbour for eleven years.", L"Then the children came."},
        project);
    CommandStack::execute(Command::createAddDocumentCommand(text, project));
    frame->showText(text);
    qvtest::pumpEvents();
    Editor* editor = frame->getTextViewEditor();
    CodeManager* manager = MainFrame::getCodeManager();
    ASSERT_TRUE(isWindowWithin(frame, manager));
    ASSERT_EQ(manager->GetId(), CodeManager::windowId);

    // The text view becomes the editor that codes, as a press in it makes it.
    editor->SetFocus();
    editor->setActive(true);
    ASSERT_EQ(CodeManagerEditorController::getInstance().getCurrentEditor(), editor);
    const auto mark = [&](int from, int to) {
        editor->clearSelections();
        editor->addSelection(text, from, to);
        editor->activateNewestSelection();
    };
    mark(2, 8);
    EXPECT_EQ(manager->getState(), CodeManagerEditorController::assignmentState);
    const auto before = snapshot::describeProject(project);
    clickCode(work, 1, text);
    EXPECT_EQ(codings(text), std::vector<std::string>{"Work 2-8"});
    // Back to the text view's flags: one code at a time, no marking by a click.
    EXPECT_EQ(manager->getState(), 0x12) << "the coded marks are gone, and the manager has its flags back";
    const auto coded = snapshot::describeProject(project);
    CommandStack::undoCurrent();
    EXPECT_EQ(snapshot::describeProject(project), before);
    CommandStack::redoCurrent();
    EXPECT_EQ(snapshot::describeProject(project), coded);

    // Ctrl held: the passage stays marked and takes a second code.
    mark(42, 64);
    wxUIActionSimulator keys;
    keys.KeyDown(WXK_CONTROL);
    clickCode(work, 2, text);
    clickCode(family, 3, text);
    keys.KeyUp(WXK_CONTROL);
    qvtest::pumpEvents();
    EXPECT_EQ(codings(text), (std::vector<std::string>{"Family 42-64", "Work 2-8", "Work 42-64"}));

    // The new-code button proposes the marked text as the new code's name.
    mark(16, 23);
    wxCommandEvent press(wxEVT_BUTTON, CodeManager::newCodeButtonId);
    manager->ProcessWindowEvent(press);
    EXPECT_EQ(CodeRegistry::getLastCode()->getName(), L"harbour");
}
