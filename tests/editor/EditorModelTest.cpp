// A shown editor follows model changes made through commands: its blocks
// keep telling the document's text, its caret and handled passage stay sane,
// and it repaints what changed.
#include "editor/Editor.h"

#include "GuiTest.h"
#include "StampPatterns.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "commands/EditorCommand.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/QvButton.h"
#include "gui/RgbColours.h"
#include "gui/ScrollBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace {

using namespace qvtest;

const wchar_t PARAGRAPH = L'\u2029';

// The text a block shows, read from its tokens (time stamps as the mark).
std::wstring blockText(const Block* block)
{
    std::wstring out;
    const StyledTokenList tokens = block->copyTokens();
    for (const auto& token : tokens.getTokens())
        out += token->isTimestamp() ? std::wstring(TIMESTAMP_CHAR.ToStdWstring()) : token->text.ToStdWstring();
    return out;
}

class EditorModelTest : public testing::Test {
protected:
    EditorModelTest() : frame(wxSize(600, 400))
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        first = DocumentRegistry::createText(L"First", {L"alpha beta gamma", L"delta epsilon", L"zeta eta"}, project);
        second = DocumentRegistry::createText(L"Second", {L"other words", L"more of them"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(first, project));
        CommandStack::execute(Command::createAddDocumentCommand(second, project));
        editor = new Editor(frame.frame(), 284);
        editor->SetSize(0, 0, 600, 400);
        editor->setData(EditorData{{DocRange(first, Range(0, 0)), DocRange(second, Range(0, 0))}});
        editor->relayout(false, L"");
        pumpEvents();
    }
    ~EditorModelTest() override
    {
        editor->Destroy();
        pumpEvents();
        CommandStack::remove(project);
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }

    // Every block of a shown document tells exactly its range of the
    // document, the blocks of each document tile it in order, none holds a
    // paragraph separator, and none needs layout after the notice.
    void expectChainTellsTheModel()
    {
        std::map<const Document*, int> reached;
        for (Block* block = editor->getFirstBlock(); block; block = block->getNext()) {
            const Document* document = block->getDocument().get();
            SCOPED_TRACE(testing::Message() << "block at " << block->getStart());
            EXPECT_FALSE(block->needsLayout());
            EXPECT_EQ(block->getStart(), reached[document]);
            const std::wstring expected = document->getRangeText(block->getRange());
            EXPECT_EQ(blockText(block), expected);
            EXPECT_EQ(expected.find(PARAGRAPH), std::wstring::npos);
            const int end = block->getEnd();
            reached[document] = end + (end < document->getLength() && document->getContent()[end] == PARAGRAPH);
        }
        for (const auto& [document, end] : reached)
            EXPECT_EQ(end, document->getLength());
    }
    std::vector<std::pair<Block*, Range>> blocksOf(const Document* document)
    {
        std::vector<std::pair<Block*, Range>> out;
        for (Block* block = Block::firstOfDocument(editor->getFirstBlock(), document); block;
             block = block->nextOfDocument())
            out.emplace_back(block, block->getRange());
        return out;
    }
    wxImage paint()
    {
        return renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); }).ConvertToImage();
    }
    static bool hasColour(const wxImage& image, const wxColour& colour)
    {
        const unsigned char* data = image.GetData();
        for (long i = 0, n = static_cast<long>(image.GetWidth()) * image.GetHeight(); i < n; ++i)
            if (data[3 * i] == colour.Red() && data[3 * i + 1] == colour.Green() && data[3 * i + 2] == colour.Blue())
                return true;
        return false;
    }
    Code::Ptr newCode(const std::wstring& name)
    {
        CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), -1));
        return CodeRegistry::getLastCode();
    }

    TestFrame frame;
    Project::Ptr project;
    Text::Ptr first;
    Text::Ptr second;
    Editor* editor = nullptr;
};

// Edits, then undo and redo of all of them: after each step the blocks tell
// the model, the other document's blocks stay as they were, and the caret
// stands behind inserted text or where removed text was.
TEST_F(EditorModelTest, TextEditsAndTheirUndoKeepTheBlocksTellingTheModel)
{
    const auto untouched = blocksOf(second.get());
    const int delta = first->getParagraphStart(1);
    const struct {
        const char* what;
        int position;
        std::wstring inserted; // empty: remove `length` characters
        int length;
        int caret;
    } edits[] = {
        {"one character inside a word", 3, L"x", 0, 4},
        {"a paragraph break", 6, std::wstring(1, PARAGRAPH), 0, 7},
        {"text at a block's end", delta + 1, L" more", 0, delta + 6},
        {"a range over a paragraph break", 10, L"", delta - 6, 10},
        {"the whole last paragraph", first->getParagraphStart(2) - 1, L"", 9, first->getParagraphStart(2) - 1},
    };
    int steps = 0;
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        if (edit.inserted.empty())
            CommandStack::execute(Command::createRemoveTextCommand(first, Range(edit.position, edit.length)));
        else {
            std::vector<int> starts;
            for (size_t i = 0; i < edit.inserted.size(); ++i)
                if (edit.inserted[i] == PARAGRAPH)
                    starts.push_back(static_cast<int>(i) + 1);
            CommandStack::execute(Command::createInsertTextCommand(first, edit.position, edit.inserted, starts));
        }
        ++steps;
        expectChainTellsTheModel();
        EXPECT_EQ(blocksOf(second.get()), untouched);
        ASSERT_TRUE(editor->getCaret());
        EXPECT_EQ(editor->getCaret()->document, first);
        EXPECT_EQ(editor->getCaret()->position, edit.caret);
    }
    const std::wstring edited = first->getContent();
    for (int i = 0; i < steps; ++i) {
        CommandStack::undoCurrent();
        expectChainTellsTheModel();
    }
    EXPECT_EQ(first->getContent(), L"alpha beta gamma\u2029delta epsilon\u2029zeta eta");
    for (int i = 0; i < steps; ++i)
        CommandStack::redoCurrent();
    expectChainTellsTheModel();
    EXPECT_EQ(first->getContent(), edited);
    EXPECT_EQ(blocksOf(second.get()), untouched);
}

// Text changed before the part of a document an editor shows moves that
// part's blocks along; text changed after it moves nothing.
TEST_F(EditorModelTest, ChangesOutsideAShownRangeOnlyMoveItsBlocks)
{
    const int start = first->getParagraphStart(1);
    editor->setData(EditorData{{DocRange(first, Range(start, 5))}});
    editor->relayout(false, L"");
    CommandStack::execute(Command::createInsertTextCommand(first, 2, L"xyz", {}));
    ASSERT_EQ(blocksOf(first.get()).size(), 1u);
    EXPECT_EQ(editor->getFirstBlock()->getRange(), Range(start + 3, 5));
    EXPECT_EQ(blockText(editor->getFirstBlock()), L"delta");
    CommandStack::execute(Command::createRemoveTextCommand(first, Range(start + 10, 4)));
    EXPECT_EQ(editor->getFirstBlock()->getRange(), Range(start + 3, 5));
}

// A new coding and a code's new colour show at once; a colour change
// repaints without a relayout, a new name does nothing.
TEST_F(EditorModelTest, CodingsAndCodeColoursRepaintWithoutRelayout)
{
    const auto code = newCode(L"Topic");
    const wxColour red(230, 20, 20);
    CommandStack::execute(Command::createSetCodeColourCommand(code, toRgbColour(red), false));
    EXPECT_FALSE(hasColour(paint(), red));

    int refreshes = editor->getRefreshCount();
    CommandStack::execute(Command::createNewPassageCommand(first, Range(0, 10), code));
    EXPECT_GT(editor->getRefreshCount(), refreshes);
    EXPECT_TRUE(hasColour(paint(), red));

    const int relayouts = editor->getRelayoutCount();
    refreshes = editor->getRefreshCount();
    const wxColour blue(20, 20, 230);
    CommandStack::execute(Command::createSetCodeColourCommand(code, toRgbColour(blue), false));
    EXPECT_GT(editor->getRefreshCount(), refreshes);
    const wxImage recoloured = paint();
    EXPECT_TRUE(hasColour(recoloured, blue));
    EXPECT_FALSE(hasColour(recoloured, red));
    EXPECT_EQ(editor->getRelayoutCount(), relayouts);

    refreshes = editor->getRefreshCount();
    CommandStack::execute(Command::createRenameCodeCommand(code, L"Renamed"));
    EXPECT_EQ(editor->getRefreshCount(), refreshes);

    CommandStack::undoCurrent(); // the name
    CommandStack::undoCurrent(); // the colour
    EXPECT_TRUE(hasColour(paint(), red));
    CommandStack::undoCurrent(); // the coding
    EXPECT_FALSE(hasColour(paint(), red));
}

// Removing a shown document leaves the other; removing the last one leaves
// the enabled editor on the empty placeholder, never on an empty chain.
TEST_F(EditorModelTest, RemovedDocumentsLeaveThePlaceholderBehind)
{
    CommandStack::execute(Command::createRemoveDocumentCommand(first));
    EXPECT_EQ(Block::firstOfDocument(editor->getFirstBlock(), first.get()), nullptr);
    EXPECT_EQ(editor->getFirstBlock()->getDocument(), second);
    expectChainTellsTheModel();

    CommandStack::execute(Command::createRemoveDocumentCommand(second));
    ASSERT_NE(editor->getFirstBlock(), nullptr);
    EXPECT_TRUE(editor->showsNullDocument());
    EXPECT_EQ(editor->getFirstBlock()->getNext(), nullptr);
    EXPECT_TRUE(editor->IsEnabled());
    paint();
}

// Every time stamp token shows the time stamp at its own document position,
// in every paragraph: after a new mark, a changed one, a shift by typing in
// front of them, and the undo of each.
TEST_F(EditorModelTest, TimeStampTokensFollowTheirMarks)
{
    const auto shown = [this] {
        std::vector<std::pair<int, Timestamp>> out;
        for (Block* block = editor->getFirstBlock(); block; block = block->getNext()) {
            int position = block->getStart();
            const StyledTokenList tokens = block->copyTokens();
            for (const auto& token : tokens.getTokens()) {
                if (token->isTimestamp())
                    out.emplace_back(position, static_cast<const TimestampToken&>(*token).timestamp);
                position += token->getLength();
            }
        }
        return out;
    };
    using Shown = std::vector<std::pair<int, Timestamp>>;
    const int late = first->getParagraphStart(2) + 1;
    CommandStack::execute(Command::createNewTimestampCommand(first, 0, Timestamp(1000)));
    CommandStack::execute(Command::createNewTimestampCommand(first, late + 1, Timestamp(7000)));
    EXPECT_EQ(shown(), (Shown{{0, Timestamp(1000)}, {late + 1, Timestamp(7000)}}));
    CommandStack::execute(Command::createChangeTimestampCommand(first, late + 1, Timestamp(9000)));
    EXPECT_EQ(shown(), (Shown{{0, Timestamp(1000)}, {late + 1, Timestamp(9000)}}));
    CommandStack::execute(Command::createInsertTextCommand(first, 3, L"typed", {}));
    expectChainTellsTheModel();
    EXPECT_EQ(shown(), (Shown{{0, Timestamp(1000)}, {late + 6, Timestamp(9000)}}));

    CommandStack::undoCurrent();
    EXPECT_EQ(shown(), (Shown{{0, Timestamp(1000)}, {late + 1, Timestamp(9000)}}));
    CommandStack::undoCurrent();
    EXPECT_EQ(shown(), (Shown{{0, Timestamp(1000)}, {late + 1, Timestamp(7000)}}));
    CommandStack::undoCurrent();
    EXPECT_EQ(shown(), (Shown{{0, Timestamp(1000)}}));
    expectChainTellsTheModel();
}

// Deleting the handled coding lets go of it and hides the comment button;
// deleting another passage only refreshes. A removed comment's marker no
// longer answers a click.
TEST_F(EditorModelTest, RemovedPassagesLeaveNothingThatPointsAtThem)
{
    const auto code = newCode(L"Topic");
    CommandStack::execute(Command::createNewPassageCommand(first, Range(0, 5), code));
    const auto handledCoding = PassageRegistry::getLastCoding();
    CommandStack::execute(Command::createNewPassageCommand(first, Range(6, 4), code));
    const auto other = PassageRegistry::getLastCoding();
    CommandStack::execute(Command::createNewCommentCommand(second, Range(0, 5)));
    const auto comment = PassageRegistry::getLastComment();

    editor->getHandledPassage().setPassage(handledCoding);
    editor->getCommentButton()->Show();
    CommandStack::execute(Command::createRemovePassageCommand(other));
    EXPECT_TRUE(editor->getHandledPassage().isSet());
    EXPECT_TRUE(editor->getCommentButton()->IsShown());
    CommandStack::execute(Command::createRemovePassageCommand(handledCoding));
    EXPECT_FALSE(editor->getHandledPassage().isSet());
    EXPECT_FALSE(editor->getCommentButton()->IsShown());

    paint();
    const auto& markers = editor->getVisibleComments().getMarkers();
    ASSERT_EQ(markers.size(), 1u);
    const wxPoint onMarker = markers[0].rect.GetPosition() + wxPoint(2, 2);
    EXPECT_EQ(editor->markerAt(onMarker).comment.lock(), comment);
    CommandStack::execute(Command::createRemovePassageCommand(comment));
    EXPECT_TRUE(editor->markerAt(onMarker).isEmpty());
}

// An open memo stands right behind its comment's end whatever moves that
// end: a longer or a shorter range, text typed at the end, and their undo.
TEST_F(EditorModelTest, AnOpenMemoFollowsItsCommentsEnd)
{
    CommandStack::execute(Command::createNewCommentCommand(first, Range(0, 5)));
    const auto comment = PassageRegistry::getLastComment();
    CommandStack::execute(Command::createInsertTextCommand(comment->getMemo(), 0, L"remark", {}));
    ASSERT_TRUE(editor->showCommentMemo(comment));
    // Where the memo's first block stands: behind the text block ending at
    // the comment's end.
    auto memoFollowsTheEnd = [&] {
        for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
            if (block->getDocument() == comment->getMemo())
                return block->getPrev() && block->getPrev()->getDocument() == first &&
                       block->getPrev()->getEnd() == comment->getEnd();
        return false;
    };
    ASSERT_TRUE(memoFollowsTheEnd());
    const struct {
        const char* what;
        std::function<Command::Ptr()> change;
    } cases[] = {
        {"over the next word", [&] { return Command::createSetPassageRangeCommand(comment, Range(0, 10)); }},
        {"shorter", [&] { return Command::createSetPassageRangeCommand(comment, Range(0, 3)); }},
        {"typed at its end", [&] { return Command::createInsertTextCommand(first, comment->getEnd(), L"xy", {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommandStack::execute(c.change());
        EXPECT_TRUE(memoFollowsTheEnd()) << comment->getEnd();
        expectChainTellsTheModel();
    }
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        CommandStack::undoCurrent();
        EXPECT_TRUE(memoFollowsTheEnd()) << comment->getEnd();
        expectChainTellsTheModel();
    }
    EXPECT_EQ(comment->getRange(), Range(0, 5));
}

// Passages shifted in one step, with one notice for all of them, repaint
// and move their comment markers, and come back on undo.
TEST_F(EditorModelTest, ShiftedPassagesMoveTheirMarkers)
{
    CommandStack::execute(Command::createNewCommentCommand(first, Range(0, 5)));
    paint();
    ASSERT_EQ(editor->getVisibleComments().getMarkers().size(), 1u);
    const int top = editor->getVisibleComments().getMarkers()[0].rect.y;

    const int refreshes = editor->getRefreshCount();
    CommandStack::execute(Command::createShiftPassagesCommand(first, 0, first->getParagraphStart(1), false));
    EXPECT_GT(editor->getRefreshCount(), refreshes);
    paint();
    ASSERT_EQ(editor->getVisibleComments().getMarkers().size(), 1u);
    EXPECT_GT(editor->getVisibleComments().getMarkers()[0].rect.y, top);

    CommandStack::undoCurrent();
    paint();
    ASSERT_EQ(editor->getVisibleComments().getMarkers().size(), 1u);
    EXPECT_EQ(editor->getVisibleComments().getMarkers()[0].rect.y, top);
}

TEST_F(EditorModelTest, RemovingTheLastAssignedCodeForgetsIt)
{
    const auto kept = newCode(L"Kept");
    const auto gone = newCode(L"Gone");
    Editor::setLastAssignedCode(gone);
    CommandStack::execute(Command::createDeleteCodeCommand(kept));
    EXPECT_EQ(Editor::getLastAssignedCode(), gone);
    CommandStack::execute(Command::createDeleteCodeCommand(gone));
    EXPECT_EQ(Editor::getLastAssignedCode(), nullptr);
}

// Over a fusion the view keeps the text at its top; when the document got
// shorter than that position, the view goes to its end.
TEST_F(EditorModelTest, AFusionKeepsTheTopOfTheViewOrClampsItToTheEnd)
{
    std::vector<std::wstring> paragraphs;
    for (int i = 0; i < 60; ++i)
        paragraphs.push_back(L"paragraph number " + std::to_wstring(i) + L" with a few words");
    const auto longText = DocumentRegistry::createText(L"Long", paragraphs, project);
    CommandStack::execute(Command::createAddDocumentCommand(longText, project));
    editor->setData(EditorData{{DocRange(longText, Range(0, 0))}});
    editor->relayout(false, L"");
    pumpEvents();
    editor->scrollToPosition(longText.get(), longText->getParagraphStart(30), 0, ScrollBar::SCROLL_PLAIN);
    pumpEvents();
    const ViewAnchor before = editor->getVisibleAnchor();
    ASSERT_GT(before.position, 0);

    CommandStack::execute(Command::createSetContextCommand(8, project));
    CommandStack::execute(Command::createClearContextCommand(8, project));
    pumpEvents();
    EXPECT_EQ(editor->getVisibleAnchor().position, before.position);

    CommandStack::execute(Command::createSetContextCommand(8, project));
    CommandStack::execute(Command::createRemoveTextCommand(longText, Range(40, longText->getLength() - 40)));
    CommandStack::execute(Command::createClearContextCommand(8, project));
    pumpEvents();
    const ViewAnchor after = editor->getVisibleAnchor();
    EXPECT_EQ(after.document, longText.get());
    EXPECT_LE(after.position, longText->getLength());
    expectChainTellsTheModel();
}

// Each range added puts the caret at the start of what is shown (a document
// not shown yet goes in front): the first block of the head's document that
// holds its position 0, else the head's start.
TEST_F(EditorModelTest, AddedRangesLeaveTheCaretAtTheStart)
{
    struct Add {
        bool firstText;
        int start;
        int length;
    };
    struct Case {
        std::vector<Add> adds;
        bool firstText;
        int position;
    };
    const std::vector<Case> cases = {
        {{{true, 6, 4}, {false, 0, 5}, {false, 8, 3}}, false, 0},
        {{{true, 6, 4}, {true, 8, 3}, {true, 12, 2}}, true, 6},
        {{{true, 6, 4}, {true, 0, 3}}, true, 0},
        {{{false, 3, 5}, {true, 0, 4}, {false, 0, 2}}, false, 0},
        {{{true, 6, 4}, {true, 2, 6}, {true, 20, 5}}, true, 2},
        {{{true, 0, 0}, {false, 0, 0}}, false, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        editor->clear();
        for (const Add& add : cases[i].adds)
            editor->addDocumentRange(add.firstText ? first : second, add.start, add.length, false);
        const auto caret = editor->getCaret();
        ASSERT_TRUE(caret) << "case " << i;
        EXPECT_EQ(caret->document, cases[i].firstText ? first : second) << "case " << i;
        EXPECT_EQ(caret->position, cases[i].position) << "case " << i;
    }
}

} // namespace

// Return right after a time stamp at a paragraph's end moves the stamp into
// the new paragraph: that block is measured with it, and the blocks below
// stand where a fresh layout puts them (else the stamp's line is drawn over
// the next paragraph until the view is laid out again). The undo likewise.
TEST_F(EditorModelTest, ASplitAtATimeStampLaysOutTheBlockThatTakesIt)
{
    const auto geometry = [this] {
        std::vector<std::tuple<int, int, int>> rows;
        for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
            rows.emplace_back(block->getStart(), editor->getBlockTop(block), block->getSize().y);
        return rows;
    };
    const auto followedThenLaidOutAfresh = [&] {
        const auto now = geometry();
        editor->setData(EditorData{{DocRange(first, Range(0, 0)), DocRange(second, Range(0, 0))}});
        editor->relayout(false, L"");
        return now;
    };
    const int end = first->getParagraphStart(1) - 1;
    CommandStack::execute(Command::createNewTimestampCommand(first, end, Timestamp(61000)));
    editor->setCaret(end, first.get());
    CommandStack::execute(Command::createInsertTextCommand(first, end, std::wstring(1, PARAGRAPH), {1}));
    const auto split = followedThenLaidOutAfresh();
    EXPECT_EQ(split, geometry());
    CommandStack::undoCurrent();
    const auto undone = followedThenLaidOutAfresh();
    EXPECT_EQ(undone, geometry());
    expectChainTellsTheModel();
}

// A pasted written time stamp becomes a mark in the same step; the blocks
// follow that conversion like any edit, in front of an open comment memo or
// behind it, and its undo (they were shifted by the whole text's length,
// past the document's end, and the memo went to the chain's end).
TEST_F(EditorModelTest, APastedTimeStampsConversionKeepsTheBlocksAndTheOpenMemo)
{
    const qvtest::StampPatternsAccepted prompts;
    CommandStack::execute(Command::createNewCommentCommand(first, Range(6, 4)));
    const auto comment = PassageRegistry::getLastComment();
    CommandStack::execute(Command::createInsertTextCommand(comment->getMemo(), 0, L"remark", {}));
    ASSERT_TRUE(editor->showCommentMemo(comment));
    const auto memoFollowsTheEnd = [&] {
        Block* block = editor->getFirstBlock();
        while (block && block->getDocument() != comment->getMemo())
            block = block->getNext();
        return block && block->getPrev()->getDocument() == first && block->getPrev()->getEnd() == comment->getEnd();
    };
    const std::wstring before = first->getContent();
    for (const int at : {first->getLength(), 0}) {
        SCOPED_TRACE(at);
        editor->setCaret(at, first.get());
        editor->pasteText(L"00:00:05,000 pasted ");
        ASSERT_EQ(first->getTimestamps().size(), 1u);
        EXPECT_TRUE(memoFollowsTheEnd());
        expectChainTellsTheModel();
        CommandStack::undoCurrent();
        pumpEvents();
        EXPECT_EQ(first->getContent(), before);
        EXPECT_TRUE(memoFollowsTheEnd());
        expectChainTellsTheModel();
    }
}

// Pasted over several marked passages, each pasted written time stamp becomes
// a mark, however far an earlier replacement moved the later ones (only the
// first passage's stamp was converted when the pasted text was longer or
// shorter than what it replaced); undo gives every text back whole.
TEST_F(EditorModelTest, APasteOverSeveralPassagesConvertsTheStampOfEach)
{
    const qvtest::StampPatternsAccepted prompts;
    const std::wstring pasted = L"00:00:07,000 x";
    const std::wstring mark(1, TIMESTAMP_MARK_CHAR);
    const struct {
        const char* what;
        std::vector<std::tuple<bool, int, int>> marked; // in the first text?, from, to
    } cases[] = {
        {"shorter passages than the paste", {{true, 0, 5}, {true, 11, 16}}},
        {"longer passages than the paste", {{true, 0, 16}, {true, 17, 30}, {true, 31, 39}}},
        {"passages of both texts", {{true, 6, 10}, {false, 0, 5}, {true, 17, 22}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<Text*, std::wstring> expected = {{first.get(), first->getContent()}, {second.get(), second->getContent()}};
        const std::map<Text*, std::wstring> before = expected;
        std::map<Text*, std::vector<int>> marks;
        for (const auto& [inFirst, from, to] : c.marked)
            editor->addSelection(inFirst ? first : second, from, to);
        ASSERT_EQ(editor->getSelections().size(), c.marked.size());
        // Replaced from the last passage on, so the earlier places stay put.
        for (auto it = c.marked.rbegin(); it != c.marked.rend(); ++it) {
            const auto& [inFirst, from, to] = *it;
            Text* text = inFirst ? first.get() : second.get();
            expected[text].replace(static_cast<size_t>(from), static_cast<size_t>(to - from), mark + L" x");
            for (int& at : marks[text])
                at += 3 - (to - from);
            marks[text].insert(marks[text].begin(), from);
        }
        editor->pasteText(pasted);
        pumpEvents();
        for (Text* text : {first.get(), second.get()}) {
            EXPECT_EQ(text->getContent(), expected[text]);
            std::vector<int> positions;
            for (const TimestampMark& stamp : text->getTimestamps())
                positions.push_back(stamp.position);
            EXPECT_EQ(positions, marks[text]);
        }
        expectChainTellsTheModel();
        CommandStack::undoCurrent();
        pumpEvents();
        for (Text* text : {first.get(), second.get()}) {
            EXPECT_EQ(text->getContent(), before.at(text));
            EXPECT_TRUE(text->getTimestamps().empty());
        }
        expectChainTellsTheModel();
    }
}

// The caret stands right behind the pasted text once its written time stamps
// are marks, not as far on as the written stamps reached (it went into the
// next paragraph, or past the text's end), and undo and redo put it back.
TEST_F(EditorModelTest, TheCaretStandsBehindAPasteWhoseStampsBecameMarks)
{
    const qvtest::StampPatternsAccepted prompts;
    // The editor with the keyboard: the step's caret commands place its caret.
    CaretEditor::setActive(editor);
    const std::wstring pasted = L"00:00:05,000 one 00:00:09,000 two ";
    const int converted = 1 + 5 + 1 + 5; // a mark for each written stamp
    const struct {
        const char* what;
        int from;
        int to; // equal: the caret alone
    } cases[] = {
        {"at the text's start", 0, 0},
        {"at a paragraph's end", 16, 16},
        {"over marked words", 6, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.from == c.to)
            editor->setCaret(c.from, first.get());
        else
            editor->addSelection(first, c.from, c.to);
        editor->pasteText(pasted);
        pumpEvents();
        ASSERT_EQ(first->getTimestamps().size(), 2u);
        EXPECT_EQ(editor->getCaretDocument(), first);
        EXPECT_EQ(editor->getCaretPosition(), c.from + converted);
        CommandStack::undoCurrent();
        pumpEvents();
        CommandStack::redoCurrent();
        pumpEvents();
        EXPECT_EQ(editor->getCaretPosition(), c.from + converted);
        CommandStack::undoCurrent();
        pumpEvents();
        EXPECT_TRUE(first->getTimestamps().empty());
        if (c.from == c.to) {
            EXPECT_EQ(editor->getCaretPosition(), c.from);
        }
    }
    CaretEditor::setActive(nullptr);
}
