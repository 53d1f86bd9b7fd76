// An import undone and redone in the main window: the text comes back
// selected in the text list and shown in the text view, as after the import,
// without a click on it.
#include "app/MainFrame.h"
#include "app/TextTool.h"

#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "TempDir.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "textmanager/TextManager.h"

#include <fstream>

namespace {

using ImportUndoTest = qvtest::ShownMainFrameTest;

TEST_F(ImportUndoTest, ARedoneImportShowsItsTextAgain)
{
    qvtest::TempDir dir;
    const auto file = dir.file("Interview.txt");
    std::ofstream(file) << "First line of the interview.\nSecond line.\n";
    ASSERT_TRUE(frame->getTextTool().importFiles(wxArrayString(1, wxString::FromUTF8(file.string()))));
    qvtest::pumpEvents();
    ASSERT_EQ(DocumentRegistry::getDocuments(project).size(), 1u);
    const auto text = DocumentRegistry::getDocuments(project).front();
    Editor* editor = frame->getTextViewEditor();
    const auto shown = [editor] {
        Block* first = editor->getFirstBlock();
        return first ? first->getDocument() : nullptr;
    };
    ASSERT_EQ(shown(), text);

    CommandStack::undoCurrent();
    qvtest::pumpEvents();
    EXPECT_TRUE(DocumentRegistry::getDocuments(project).empty());
    EXPECT_NE(shown(), text);
    CommandStack::redoCurrent();
    qvtest::pumpEvents();
    EXPECT_EQ(shown(), text);
    ASSERT_EQ(frame->getTextList()->getSelectedTexts().size(), 1u);
    EXPECT_EQ(frame->getTextList()->getSelectedTexts().front().lock(), text);
}

} // namespace
