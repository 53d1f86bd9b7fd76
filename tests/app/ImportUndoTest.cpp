// An import undone and redone in the main window: the text comes back
// selected in the text list and shown in the text view, as after the import,
// without a click on it.
#include "app/MainFrame.h"
#include "app/TextTool.h"

#include "GuiTest.h"
#include "StampPatterns.h"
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

// Tells whether every block of the editor shows just its range of its
// document (time marks as their mark character) and the blocks of each
// document tile it in order.
bool blocksTellTheirDocuments(Editor* editor)
{
    std::map<const Document*, int> reached;
    for (Block* block = editor->getFirstBlock(); block; block = block->getNext()) {
        const Document* document = block->getDocument().get();
        std::wstring shown;
        const StyledTokenList tokens = block->copyTokens();
        for (const auto& token : tokens.getTokens())
            shown += token->isTimestamp() ? std::wstring(1, TIMESTAMP_MARK_CHAR) : token->text.ToStdWstring();
        if (block->getStart() != reached[document] || shown != document->getRangeText(block->getRange()))
            return false;
        const int end = block->getEnd();
        reached[document] = end + (end < document->getLength() && document->getContent()[end] == PARAGRAPH_SEPARATOR_CHAR);
    }
    for (const auto& [document, end] : reached)
        if (end != document->getLength())
            return false;
    return !reached.empty();
}

// A transcript whose memo block the import took out and whose written time
// stamps it turned into marks: its redone import shows the text as it is,
// not the blocks of the paragraphs as read over the shorter text.
TEST_F(ImportUndoTest, ARedoneImportOfATranscriptShowsItsConvertedText)
{
    const qvtest::StampPatternsAccepted prompts;
    qvtest::TempDir dir;
    const auto file = dir.file("Interview.txt");
    std::ofstream(file) << "###comment_start###Second talk.###comment_end###\n"
                           "[00:00:01] I: Thank you for coming.\n[00:00:05] R: I started in 2004.\n"
                           "[00:00:12] I: What was hard?\n";
    ASSERT_TRUE(frame->getTextTool().importFiles(wxArrayString(1, wxString::FromUTF8(file.string()))));
    qvtest::pumpEvents();
    ASSERT_EQ(DocumentRegistry::getDocuments(project).size(), 1u);
    const auto text = std::dynamic_pointer_cast<Text>(DocumentRegistry::getDocuments(project).front());
    ASSERT_TRUE(text);
    ASSERT_EQ(text->getTimestamps().size(), 3u);
    ASSERT_TRUE(text->hasMemo());
    Editor* editor = frame->getTextViewEditor();
    EXPECT_TRUE(blocksTellTheirDocuments(editor));

    CommandStack::undoCurrent();
    qvtest::pumpEvents();
    CommandStack::redoCurrent();
    qvtest::pumpEvents();
    ASSERT_EQ(text->getTimestamps().size(), 3u);
    ASSERT_NE(editor->getFirstBlock(), nullptr);
    EXPECT_EQ(editor->getFirstBlock()->getDocument(), text);
    EXPECT_TRUE(blocksTellTheirDocuments(editor));
}

} // namespace
