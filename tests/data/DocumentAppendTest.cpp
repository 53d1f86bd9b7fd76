/*
 * Checks two edits that shift whatever lies on a document: joining another document to its end,
 * and replacing each TAB by spaces up to the next tab stop. Styles, time marks and codings must
 * move along, so the expected positions are the old ones plus the length that was put in front.
 * Columns are plain character counts unless a TabColumnMeasure is installed, a setting that
 * TearDown clears. Replacements run either directly, with one undo step per TAB, or through a
 * CommandBundle, with one step for a whole project.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "RangeSpans.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "commands/ModelEdits.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/TabColumnMeasure.h"
#include "data/Text.h"

namespace {

// The Unicode paragraph separator. It takes one character of the content, so a paragraph after
// "abc" starts at 4.
const std::wstring S(1, L'\u2029');
// The character a timestamp sits on; a mark's position must keep pointing at one of these after an
// edit.
const wchar_t MARK = L'\uF475';

using Starts = std::vector<int>;
Spans runs(const Document& doc, int flag)
{
    return spans(doc.getStyleMap().getRanges(flag));
}

Document::Ptr document(const std::wstring& content, Starts starts = {0})
{
    return std::make_shared<Document>(content, std::move(starts));
}

// Lays lines out at a tenth of their width, recording what it was asked.
struct WrappingMeasure : TabColumnMeasure {
    // Mutable because displayColumn is const and still has to record its calls.
    mutable std::vector<std::pair<std::wstring, int>> asked;
    int displayColumn(const std::wstring& line, int offset, int lineWidth) const override
    {
        asked.emplace_back(line, offset);
        // Integer division: widths 60 and 62 both give display lines of 6 characters. A width
        // below 10 would divide by zero.
        return offset % (lineWidth / 10);
    }
};

// Refuses every edit, like the null objects.
struct FrozenDocument : Document {
    FrozenDocument()
        : Document(L"a\tb", {0})
    {
        // Frozen only after the base constructor has put the content in.
        freeze();
    }
};

} // namespace

class DocumentAppendTest : public ModelTest {
protected:
    void TearDown() override
    {
        // The installed measure is shared by all documents, so one left behind would change the
        // columns in later tests.
        TabColumnMeasure::install(nullptr);
        ModelTest::TearDown();
    }
};

TEST_F(DocumentAppendTest, JoinsContentParagraphsAndStyles)
{
    struct Case {
        std::wstring target;
        Starts targetStarts;
        std::wstring content;
        Starts starts;
    };
    // A separator is added only where the target's last paragraph has text. An empty target takes
    // the text as it is, and one ending in a separator has an empty last paragraph, at 4, which
    // the new text fills.
    const Case cases[] = {
        {L"abc", {0}, L"abc" + S + L"xy", {0, 4}},
        {L"", {0}, L"xy", {0}},
        {L"abc" + S, {0, 4}, L"abc" + S + L"xy", {0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.target));
        auto target = document(c.target, c.targetStarts);
        target->appendDocument(document(L"xy"));
        EXPECT_EQ(target->getContent(), c.content);
        EXPECT_EQ(target->getParagraphStarts(), c.starts);
    }

    auto target = document(L"abc");
    target->getStyleMap().addRange(Range(1, 2), STYLE_BOLD);
    auto other = document(L"xy" + S + L"z", {0, 3});
    other->getStyleMap().addRange(Range(0, 2), STYLE_BOLD);
    other->getStyleMap().addRange(Range(3, 1), STYLE_ITALIC);
    target->appendDocument(other);
    // The joined text begins at 4, after "abc" and the added separator, so its starts 0 and 3
    // become 4 and 7 and its styles move by 4 too. The separator at 3 takes no style, which keeps
    // the two bold runs apart.
    EXPECT_EQ(target->getParagraphStarts(), Starts({0, 4, 7}));
    EXPECT_EQ(runs(*target, STYLE_BOLD), Spans({{1, 2}, {4, 2}}));
    EXPECT_EQ(runs(*target, STYLE_ITALIC), Spans({{7, 1}}));
    EXPECT_EQ(other->getContent(), L"xy" + S + L"z");
}

TEST_F(DocumentAppendTest, LeavesTheDocumentAloneWhenThereIsNothingToJoin)
{
    auto target = document(L"abc");
    target->appendDocument(NullDocument::getShared());
    target->appendDocument(nullptr);
    // Joining a document to itself must change nothing either.
    target->appendDocument(target);
    EXPECT_EQ(target->getContent(), L"abc");

    // Lives on the stack with no shared_ptr owning it; such a document is left as it was, even
    // though there is text to join.
    Document unshared(L"abc", {0});
    unshared.appendDocument(document(L"xy"));
    EXPECT_EQ(unshared.getContent(), L"abc");
    EXPECT_EQ(unshared.getParagraphStarts(), Starts({0}));
}

TEST_F(DocumentAppendTest, AppendedTextKeepsItsTimeMarks)
{
    auto target = DocumentRegistry::createText(L"A", std::vector<std::wstring>{std::wstring{L'a', MARK}}, project);
    target->addTimestamp(1, 5000);
    auto other = DocumentRegistry::createText(L"B", std::vector<std::wstring>{std::wstring{MARK, L'b', MARK}}, project);
    other->addTimestamp(0, 70500);
    other->addTimestamp(2, 71000);

    target->appendDocument(other);

    ASSERT_EQ(target->getTimestamps().size(), 3u);
    const auto& marks = target->getTimestamps();
    // The target holds two characters and a separator, so the other text's marks at 0 and 2 land
    // on 3 and 5.
    EXPECT_EQ(marks[1].position, 3);
    EXPECT_EQ(marks[1].timestamp, Timestamp(70500));
    EXPECT_EQ(marks[2].position, 5);
    for (const auto& mark : marks)
        EXPECT_EQ(target->getContent()[static_cast<size_t>(mark.position)], MARK);
    EXPECT_EQ(other->getTimestamps().size(), 2u);
}

TEST_F(DocumentAppendTest, TabsReachTheNextStopOfTheirLine)
{
    struct Case {
        std::wstring content;
        std::wstring replaced;
    };
    const std::wstring x57(57, L'x');
    const std::wstring x60(60, L'x');
    // Stops lie 4 columns apart and the line is 62 wide. After "a" the column is 1, so 3 spaces
    // reach 4; after "abcd" the column is already a stop, so a full 4 follow. From column 60 the
    // next stop would be 64, past the width, so only 2 spaces fit. Both a newline and a paragraph
    // separator restart the count.
    const Case cases[] = {
        {L"a\tb", L"a   b"},
        {L"abcd\te", L"abcd    e"},
        {x60 + L"\t", x60 + L"  "},
        {x57 + L"\t", x57 + L"   "},
        {L"\t\tz", L"        z"},
        {L"ab\ncd\t" + S + L"\t", L"ab\ncd  " + S + L"    "},
        {L"no tabs", L"no tabs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        auto doc = document(c.content);
        replaceTabsBySpaces(*doc, 62, 4);
        EXPECT_EQ(doc->getContent(), c.replaced);
    }
}

TEST_F(DocumentAppendTest, TabColumnsComeFromTheInstalledLayout)
{
    auto measure = std::make_shared<WrappingMeasure>();
    TabColumnMeasure::install(measure);
    auto doc = document(L"ab" + S + L"cdefgh\tij kl", {0, 3});
    EXPECT_EQ(doc->measureTabColumn(9, 60), 0); // 6 % 6: a new display line
    ASSERT_EQ(measure->asked.size(), 1u);
    // The measure is handed just the TAB's own paragraph, up to and including the TAB, with the
    // offset counted from that paragraph's start: 9 - 3 = 6.
    EXPECT_EQ(measure->asked[0], std::make_pair(std::wstring(L"cdefgh\t"), 6));

    replaceTabsBySpaces(*doc, 60, 4);
    // Column 0 of a new display line gives 4 spaces. Plain counting would have given column 6 and
    // only 2.
    EXPECT_EQ(doc->getContent(), L"ab" + S + L"cdefgh    ij kl");
}

TEST_F(DocumentAppendTest, StylesAndMarksFollowAReplacedTab)
{
    auto text = DocumentRegistry::createText(L"T", std::vector<std::wstring>{L"a\tb" + std::wstring(1, MARK)}, project);
    text->addTimestamp(3, 1000);
    text->getStyleMap().addRange(Range(2, 1), STYLE_BOLD);
    replaceTabsBySpaces(*text, 62, 4);
    // One TAB becomes 3 spaces, so whatever follows moves by 2: the bold "b" from 2 to 4, the mark
    // from 3 to 5.
    EXPECT_EQ(text->getContent(), L"a   b" + std::wstring(1, MARK));
    EXPECT_EQ(text->getTimestamps().at(0).position, 5);
    EXPECT_EQ(runs(*text, STYLE_BOLD), Spans({{4, 1}}));
}

TEST_F(DocumentAppendTest, EachReplacedTabIsOneUndoStepThatMovesCodings)
{
    auto text = DocumentRegistry::createText(L"T", std::vector<std::wstring>{L"a\tb\tc"}, project);
    CodeRegistry::createCode(project->getRootCode(), L"c", -1, false);
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, Range(4, 1), CodeRegistry::getLastCode()), false);
    replaceTabsBySpaces(*text, 62, 4);
    EXPECT_EQ(text->getContent(), L"a   b   c");
    ASSERT_EQ(PassageRegistry::getCodings(text).size(), 1u);
    // The first TAB grows by 2 and moves "c" from 4 to 6. The second then stands at column 5 and
    // also becomes 3 spaces, which moves "c" on to 8.
    EXPECT_EQ(PassageRegistry::getCodings(text)[0]->getRange(), Range(8, 1));

    CommandStack::undoProject(project);
    // TABs are replaced from front to back, so the first undo brings back the second one.
    EXPECT_EQ(text->getContent(), L"a   b\tc");
    EXPECT_EQ(PassageRegistry::getCodings(text)[0]->getRange(), Range(6, 1));
    CommandStack::undoProject(project);
    EXPECT_EQ(text->getContent(), L"a\tb\tc");
    EXPECT_EQ(PassageRegistry::getCodings(text)[0]->getRange(), Range(4, 1));
}

// Every document of the project that holds a TAB, memos too, in one undo step.
TEST_F(DocumentAppendTest, TabReplacementsOfAProjectAreOneUndoStep)
{
    auto tabbed = DocumentRegistry::createText(L"T", std::vector<std::wstring>{L"a\tb"}, project);
    auto plain = DocumentRegistry::createText(L"P", std::vector<std::wstring>{L"no tabs"}, project);
    auto memo = DocumentRegistry::createMemoFromParagraphs(plain, {L"x\ty"});
    // The replacement is given only the project, so the documents have to be registered there to
    // be found.
    for (const Document::Ptr& document : std::vector<Document::Ptr>{tabbed, plain, memo})
        DocumentRegistry::addDocument(document, -1, project, false);

    CommandBundle bundle(project);
    addTabReplacements(bundle, project, 62, 4);
    ASSERT_FALSE(bundle.isEmpty());
    bundle.execute();
    EXPECT_EQ(tabbed->getContent(), L"a   b");
    EXPECT_EQ(memo->getContent(), L"x   y");
    CommandStack::undoProject(project);
    EXPECT_EQ(tabbed->getContent(), L"a\tb");
    EXPECT_EQ(memo->getContent(), L"x\ty");
    // One undo empties the stack, which also shows that adding the documents above left no step of
    // its own.
    EXPECT_FALSE(CommandStack::canUndoProject(project));
    CommandStack::redoProject(project);
    EXPECT_EQ(tabbed->getContent(), L"a   b");
    EXPECT_EQ(memo->getContent(), L"x   y");

    // Nothing left to replace: the bundle stays empty.
    CommandBundle none(project);
    addTabReplacements(none, project, 62, 4);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(DocumentAppendTest, ADocumentThatTakesNoEditsEndsTheReplacement)
{
    FrozenDocument doc;
    // A refused edit leaves the TAB in place, so searching again until none is left would never
    // end. The call has to return with the content unchanged.
    replaceTabsBySpaces(doc, 62, 4);
    EXPECT_EQ(doc.getContent(), L"a\tb");
}

TEST_F(DocumentAppendTest, AppendedCodingsAndCommentsAreCopied)
{
    CodeRegistry::createCode(project->getRootCode(), L"K", -1, false);
    auto code = CodeRegistry::getLastCode();
    auto target = DocumentRegistry::createText(L"A", std::vector<std::wstring>{L"abc"}, project);
    auto other = DocumentRegistry::createText(L"B", std::vector<std::wstring>{L"xy"}, project);
    auto coding = PassageRegistry::createCoding(other, Range(1, 1), code);
    PassageRegistry::addCoding(coding, false);
    auto comment = PassageRegistry::createComment(other, Range(0, 2), DocumentRegistry::getNullMemo());
    // A memo is made for an existing owner, so the comment starts with the null memo and gets its
    // real one here, before it is registered.
    comment->setMemo(DocumentRegistry::createMemoFromParagraphs(comment, {L"remark"}));
    PassageRegistry::addComment(comment, false);

    target->appendDocument(other);

    auto codings = PassageRegistry::getCodings(target);
    ASSERT_EQ(codings.size(), 1u);
    // Moved by 4, the length of "abc" and the added separator: the coding goes from 1 to 5, the
    // comment below from 0 to 4.
    EXPECT_EQ(codings[0]->getRange(), Range(5, 1));
    EXPECT_EQ(codings[0]->getCode(), code);
    auto comments = PassageRegistry::getComments(target);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]->getRange(), Range(4, 2));
    EXPECT_EQ(comments[0]->getMemo()->getContent(), L"remark");
    // The code is shared between original and copy, but the memo is not: the copied comment gets
    // its own with the same text, so editing one remark leaves the other alone.
    EXPECT_NE(comments[0]->getMemo(), comment->getMemo());
    EXPECT_TRUE(Comment::isCommentMemo(comments[0]->getMemo()));
    EXPECT_EQ(PassageRegistry::getCodings(other).size(), 1u);
    EXPECT_EQ(PassageRegistry::getComments(other).size(), 1u);
}
