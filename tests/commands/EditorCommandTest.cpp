/*
 * Runs caret and rename commands through the real command stack and checks what execute, undo and
 * redo leave behind. The fixture puts a ten-character text into the project, and the tests then
 * fill a CommandBundle or hand a command straight to the stack. Effects are read from two small
 * recorders, a fake editor that keeps the last caret placed and an observer that logs event kinds.
 * Both are registered by plain pointer while living in the test's own scope, so their lifetime
 * matters.
 */
#include "commands/EditorCommand.h"

#include "../data/ModelFixture.h"
#include "commands/CommandBundle.h"
#include "commands/CommandEvent.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"

namespace {

// Stands in for the editor: one caret in one document.
class FakeEditor : public CaretEditor {
public:
    std::optional<Caret> getCaret() const override
    {
        // There is no caret to report until placeCaret has been called with a document.
        if (!document)
            return std::nullopt;
        return Caret{document, position};
    }
    void placeCaret(int at, Document* in, int) override
    {
        position = at;
        document = DocumentRegistry::getSharedDocument(in);
    }

    Document::Ptr document;
    int position = 0;
};

struct EventLog : CommandObserver {
    std::vector<int> kinds;
    void commandEvent(CommandEvent* event) override { kinds.push_back(event->getKind()); }
};

} // namespace

class EditorCommandTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        stack = CommandStack::getStack(project);
        text = DocumentRegistry::createText(L"T", std::vector<std::wstring>{L"0123456789"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
    }
    void TearDown() override
    {
        CommandStack::remove(project);
        ModelTest::TearDown();
    }

    CommandStack::Ptr stack;
    Text::Ptr text;
};

TEST_F(EditorCommandTest, CaretCommandsAroundAnEditPutTheCaretBackOnUndoAndForwardOnRedo)
{
    FakeEditor editor;
    CaretEditor::setActive(&editor);
    editor.placeCaret(7, text.get(), 0);

    // An edit framed the way the editor frames a deletion: caret before, the
    // change, caret after, in one group.
    CommandBundle bundle(project);
    bundle.add(Command::createEditorCaretCommand(text, 7));
    bundle.add(Command::createAddStyleCommand(text, Range(3, 4), 1));
    bundle.add(Command::createEditorCaretCommand(text, 3));
    bundle.execute();
    EXPECT_EQ(3, editor.position);

    // Neither 7 nor 3, so the positions checked below can only come from the commands. Undo works
    // backwards through the group, which makes the first caret command the last to act.
    editor.placeCaret(9, text.get(), 0);
    stack->undo();
    EXPECT_EQ(7, editor.position);
    stack->redo();
    EXPECT_EQ(3, editor.position);
}

TEST_F(EditorCommandTest, WithoutAnActiveEditorCaretCommandsDoNothing)
{
    {
        // The inner scope ends the editor's life before the commands run; its destruction alone
        // must clear the active editor.
        FakeEditor gone;
        CaretEditor::setActive(&gone);
    }
    EXPECT_EQ(nullptr, CaretEditor::getActive()) << "a destroyed editor is no longer active";
    CommandStack::execute(Command::createEditorCaretCommand(text, 4));
    stack->undo();
    stack->redo();
}

TEST_F(EditorCommandTest, BundleWithContextIsOneStepFramedByTheContext)
{
    // Made directly rather than by a command on the stack, so the single undo below restores the
    // name and leaves the code in place.
    CodeRegistry::createCode(project->getRootCode(), L"A", -1, false);
    Code::Ptr code = CodeRegistry::getLastCode();
    EventLog log;
    CommandStack::addCommandObserver(&log, true);

    CommandBundle bundle(CommandContext::REMOVE_CODINGS_OF_CODE, project);
    auto grouped = Command::createRenameCodeCommand(code, L"B");
    auto elsewhere = Command::createRenameCodeCommand(code, L"x");
    ASSERT_TRUE(grouped->groupWith(elsewhere.get())); // in another group before the bundle takes it
    // The refusal concerns only the grouping: the command still runs, as the three event pairs
    // between the context events show.
    EXPECT_FALSE(bundle.add(std::move(grouped)));
    bundle.add(Command::createRenameCodeCommand(code, L"C"));
    bundle.add(Command::createRenameCodeCommand(code, L"D"));
    bundle.add(nullptr);
    EXPECT_FALSE(bundle.isEmpty());
    bundle.execute();
    // Detached before undo and redo, whose events would otherwise lengthen the log compared below.
    CommandStack::removeCommandObserver(&log);

    using E = CommandEvent;
    EXPECT_EQ((std::vector<int>{E::EXECUTING, E::EXECUTED, E::EXECUTING, E::CONTEXT_SET, E::EXECUTED,
                                E::EXECUTING, E::EXECUTED, E::EXECUTING, E::EXECUTED, E::EXECUTING, E::EXECUTED,
                                E::EXECUTING, E::CONTEXT_CLEARED, E::EXECUTED}),
              log.kinds)
        << "six outermost commands, the context set before the three and cleared after them";
    EXPECT_EQ(L"D", code->getName());
    // Back at A, not B: one undo also takes back the rename that add refused.
    stack->undo();
    EXPECT_EQ(L"A", code->getName());
    stack->redo();
    EXPECT_EQ(L"D", code->getName());
}

TEST_F(EditorCommandTest, EmptyBundleIsOneStepThatChangesNothing)
{
    CommandBundle bundle(project);
    EXPECT_TRUE(bundle.isEmpty());
    bundle.execute();
    EXPECT_TRUE(stack->canUndo());
    stack->undo();
    EXPECT_TRUE(stack->canRedo());
}
