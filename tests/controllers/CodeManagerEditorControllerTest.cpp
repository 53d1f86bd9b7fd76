// Coding from the code manager: the manager's assignment state follows the
// editor's marks, a click on a code in that state codes the marked passage
// and stops the click there, and the new-code hotkey and button open the
// dialog with the selected text, below the caret when the editor shows one.
#include "../managers/ManagerFixture.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "TempDir.h"
#include "controllers/CodeManagerEditorController.h"
#include "editor/Editor.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "gui/DrawingUtils.h"

#include <optional>

namespace {

// A controller of the test's own: the process-wide one lives on.
class Coding : public CodeManagerEditorController {};

// Counts the clicks that reach the handlers after the controller's.
class LaterHandler : public ActionListener {
public:
    explicit LaterHandler(CodeManager* manager)
    {
        manager->CodeManagerActionObserveable::connect(CodeManagerAction::CLICK_CODE, &LaterHandler::onClick, this);
    }
    int clicks = 0;

private:
    SlotResult onClick(CodeManagerActionSlotData)
    {
        ++clicks;
        return SlotResult::NEXT_SLOT;
    }
};

struct OpenedDialog {
    std::shared_ptr<Code> parent;
    wxString name;
    wxPoint position;
};

class CodeManagerEditorControllerTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        HotkeyManager::getInstance()->init(wxString::FromUTF8(hotkeyDir.path().string()) + "/");
        a = newCode(L"A");
        b = newCode(L"B");
        manager = new CodeManager(frame->frame());
        manager->SetSize(250, 300);
        editor = new Editor(frame->frame(), wxID_ANY, wxPoint(250, 0), wxSize(250, 300));
        editor->setData(EditorData{{DocRange(text, Range(0, 0))}});
        editor->relayout(false, L"");
        coding = std::make_unique<Coding>();
        coding->setCodeManager(manager);
        coding->addEditor(editor);
        coding->setNewCodeOpener([this](const std::shared_ptr<Code>& parent, const wxString& name, wxPoint at) {
            opened = OpenedDialog{parent, name, at};
        });
    }
    void TearDown() override
    {
        coding.reset();
        ManagerTest::TearDown();
    }

    // The passage marked as a drag over it marks it.
    void mark(int from, int to)
    {
        editor->clearSelections();
        editor->addSelection(text, from, to);
        editor->activateNewestSelection();
    }
    void clickLabel(const Code::Ptr& code)
    {
        CodeLabel* label = code == project->getAllMemoCode() ? manager->getAllMemoLabel() : manager->findLabel(code.get());
        wxCommandEvent event(wxEVT_BUTTON, CodeLabel::windowId);
        event.SetEventObject(label);
        event.SetInt(LABEL_CLICK);
        manager->ProcessWindowEvent(event);
    }
    // Each coding of the text as "code start-end".
    std::vector<std::string> codings() const
    {
        std::vector<std::string> lines;
        for (const auto& coding : PassageRegistry::getCodings(text))
            lines.push_back(wxString(coding->getCode()->getName()).ToStdString() + " " +
                            std::to_string(coding->getStart()) + "-" + std::to_string(coding->getEnd()));
        return lines;
    }
    static wxKeyEvent keyDown(int code, int modifiers)
    {
        wxKeyEvent key = madeKeyEvent(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetControlDown(modifiers & wxMOD_CONTROL);
        return key;
    }

    qvtest::TempDir hotkeyDir;
    Code::Ptr a, b;
    CodeManager* manager = nullptr;
    Editor* editor = nullptr;
    std::unique_ptr<Coding> coding;
    std::optional<OpenedDialog> opened;
};

} // namespace

TEST_F(CodeManagerEditorControllerTest, TheAssignmentStateFollowsTheMarks)
{
    editor->setActive(true);
    ASSERT_EQ(manager->getState(), 26);
    mark(3, 8);
    EXPECT_EQ(manager->getState(), CodeManagerEditorController::assignmentState);
    EXPECT_EQ(coding->getSelectedText(), "defgh");
    // Marked twice: the flags from before the first mark come back.
    mark(10, 12);
    EXPECT_EQ(coding->getSelectedText(), "kl");
    editor->clearSelections();
    EXPECT_EQ(manager->getState(), 26);
    EXPECT_EQ(coding->getSelectedText(), "");

    // A selected coding enters the state too; flags that someone else set
    // meanwhile stay when the marks go.
    editor->EditorActionObserveable::notify(EditorAction::CODING_SELECTED);
    EXPECT_EQ(manager->getState(), CodeManagerEditorController::assignmentState);
    manager->setState(CodeManager::multiMark | CodeManager::clickMarks);
    mark(0, 2);
    editor->clearSelections();
    EXPECT_EQ(manager->getState(), CodeManager::multiMark | CodeManager::clickMarks);
}

TEST_F(CodeManagerEditorControllerTest, AClickInTheAssignmentStateCodesTheMarkedPassage)
{
    LaterHandler later(manager);
    editor->setActive(true);
    const auto before = state();
    mark(3, 8);
    clickLabel(a);
    EXPECT_EQ(codings(), std::vector<std::string>{"A 3-8"});
    // The click was used: no later handler saw it, and the marks are gone.
    EXPECT_EQ(later.clicks, 0);
    EXPECT_EQ(manager->getState(), 26);
    EXPECT_FALSE(manager->isMarked(a.get()));
    const auto after = state();
    stack->undo();
    EXPECT_EQ(state(), before);
    stack->redo();
    EXPECT_EQ(state(), after);

    // The all-memo code is never assigned: the click goes on.
    mark(10, 12);
    clickLabel(project->getAllMemoCode());
    EXPECT_EQ(later.clicks, 1);
    EXPECT_EQ(codings(), std::vector<std::string>{"A 3-8"});

    // Once the current editor is gone, clicks assign nothing until another
    // editor becomes current.
    editor->Destroy();
    qvtest::pumpEvents();
    EXPECT_EQ(coding->getCurrentEditor(), nullptr);
    manager->setState(CodeManagerEditorController::assignmentState);
    clickLabel(b);
    EXPECT_EQ(later.clicks, 2);
    EXPECT_EQ(PassageRegistry::getCodings(text).size(), 1u);
}

TEST_F(CodeManagerEditorControllerTest, ClicksOutsideTheAssignmentStateMarkCodes)
{
    editor->setActive(true);
    clickLabel(a);
    EXPECT_TRUE(manager->isMarked(a.get()));
    EXPECT_TRUE(codings().empty());
}

TEST_F(CodeManagerEditorControllerTest, NewCodeDialogOpensWithTheSelectedTextBelowTheCaret)
{
    const int newCodeKey = 'N';
    // No editor activated yet: beside the manager, with no proposed name.
    wxKeyEvent first = keyDown(newCodeKey, wxMOD_CONTROL);
    EXPECT_FALSE(coding->catchGlobalEvent(first));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->parent, project->getRootCode());
    EXPECT_EQ(opened->name, "");
    EXPECT_EQ(opened->position, wxDefaultPosition);

    // The new-code button proposes the marked text.
    opened.reset();
    editor->setActive(true);
    mark(3, 8);
    wxCommandEvent press(wxEVT_BUTTON, CodeManager::newCodeButtonId);
    manager->ProcessWindowEvent(press);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, "defgh");
    EXPECT_EQ(opened->position, wxDefaultPosition);

    // With the caret painted, the hotkey opens the dialog below it.
    opened.reset();
    editor->clearSelections();
    editor->setCaret(5, text.get());
    frame->show();
    // The caret shows in the editor that has the focus.
    editor->SetFocus();
    editor->Refresh();
    ASSERT_TRUE(qvtest::pumpUntil([&] { return editor->hasCaret() && editor->getCaretRect().height > 0; }));
    wxKeyEvent hotkey = keyDown(newCodeKey, wxMOD_CONTROL);
    EXPECT_FALSE(coding->catchGlobalEvent(hotkey));
    ASSERT_TRUE(opened);
    const wxRect caret = editor->getCaretRect();
    const wxPoint screen = editor->GetScreenPosition();
    EXPECT_EQ(opened->position, wxPoint(screen.x + caret.x, screen.y + caret.GetBottom() + 1 + 14));

    // Other keys pass untouched.
    opened.reset();
    wxKeyEvent other = keyDown('M', wxMOD_CONTROL);
    EXPECT_TRUE(coding->catchGlobalEvent(other));
    EXPECT_FALSE(opened);
}

// A selection that outlasted the text under it proposes what of it is still
// there, and nothing once none is.
TEST_F(CodeManagerEditorControllerTest, ASelectionPastTheTextsEndProposesWhatIsLeft)
{
    editor->setActive(true);
    const int length = text->getLength();
    const struct {
        const char* what;
        Range range;
        wxString proposed;
    } cases[] = {
        {"running past the end", Range(length - 3, 6), "789"},
        {"starting past the end", Range(length + 2, 3), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mark(0, 2);
        editor->setSelections({std::make_shared<Selection>(text, c.range)});
        editor->activateNewestSelection();
        opened.reset();
        wxCommandEvent press(wxEVT_BUTTON, CodeManager::newCodeButtonId);
        manager->ProcessWindowEvent(press);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->name, c.proposed);
    }
}
