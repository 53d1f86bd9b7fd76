/*
 * Checks how codings and comments in a text join, move and vanish under commands, and that undo
 * and redo restore the project exactly. Most tests take a snapshot with state(), run one command,
 * compare the passages with expected spans, then undo to the first snapshot and redo to a second
 * one. The rule behind most of the expected values is that passages of one kind which overlap or
 * touch become one: codings of the same code, or comments. Ranges are given as start and length,
 * but the expected spans as start and end.
 */
#include "commands/PassageCommand.h"

#include "CommandFixture.h"
#include "commands/EditorCommand.h"

namespace {

using Spans = std::vector<std::pair<int, int>>;

// Stands in for an editor's passage handler and keeps what it was last given. It holds the passage
// strongly, so its range can still be read after later commands.
struct FakeHandler : PassageHandlerTarget {
    Passage::Ptr handled;
    void setPassage(std::weak_ptr<Passage> passage) override { handled = passage.lock(); }
};

} // namespace

class PassageCommandTest : public CommandTest {};

TEST_F(PassageCommandTest, NewCodingAbsorbsTouchingCodingsOfItsCodeOnly)
{
    // The added range is start and length: Range(5, 5) covers 5 to 10 and meets 0-5 and 10-12
    // exactly at their ends, which is enough to join. Range(5, 7) ends at 12; beside 0-4 and 13-15
    // it leaves one character free on either side, so nothing joins.
    const struct {
        const char* what;
        Spans existing;
        Range added;
        Spans after;
    } cases[] = {
        {"meets both neighbours", {{0, 5}, {10, 12}}, Range(5, 5), {{0, 12}}},
        {"reaches both", {{0, 5}, {12, 15}}, Range(5, 7), {{0, 15}}},
        {"touches neither", {{0, 4}, {13, 15}}, Range(5, 7), {{0, 4}, {5, 12}, {13, 15}}},
        {"inside one", {{0, 10}}, Range(2, 3), {{0, 10}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Code::Ptr a = newCode(L"A");
        Code::Ptr b = newCode(L"B");
        // Covers 3 to 9 and so overlaps the added range in each row, which shows that overlap
        // alone doesn't join codings of different codes.
        Coding::Ptr other = code(Range(3, 6), b);
        for (const auto& [start, end] : row.existing)
            code(Range(start, end - start), a);
        const auto before = state();

        Coding::Ptr made = code(row.added, a);
        EXPECT_EQ(row.after, spans(a));
        EXPECT_EQ((Spans{{3, 9}}), spans(b)) << "another code's coding stays";
        const auto after = state();
        // A single undo has to take away the joined coding and put back those it absorbed.
        stack->undo();
        EXPECT_EQ(before, state());
        stack->redo();
        EXPECT_EQ(after, state()) << "the same merged coding comes back";
        EXPECT_EQ(made, PassageRegistry::getSharedPassage(made.get()));
        // Deleting the codes takes their codings too, so the next row starts on an uncoded text.
        CommandStack::execute(Command::createDeleteCodeCommand(a));
        CommandStack::execute(Command::createDeleteCodeCommand(b));
    }
}

TEST_F(PassageCommandTest, RecodingMergesWithTheNewCodesCodingsAndIsUndone)
{
    Code::Ptr a = newCode(L"A");
    Code::Ptr b = newCode(L"B");
    Coding::Ptr moving = code(Range(0, 5), a);
    code(Range(5, 5), b);
    const auto before = state();

    // The coding at 0-5 touches the one at 5-10 but stays apart while their codes differ. Once
    // both have code b they join to 0-10.
    CommandStack::execute(Command::createSetCodeCommand(moving, b));
    EXPECT_EQ(Spans{}, spans(a));
    EXPECT_EQ((Spans{{0, 10}}), spans(b));
    const auto after = state();
    stack->undo();
    EXPECT_EQ(before, state());
    stack->redo();
    EXPECT_EQ(after, state());

    // A comment has no code to set.
    Comment::Ptr remark = comment(Range(20, 2), L"note");
    const auto withComment = state();
    CommandStack::execute(Command::createSetCodeCommand(remark, a));
    EXPECT_EQ(withComment, state());
}

TEST_F(PassageCommandTest, JoinedCommentsKeepEveryRemark)
{
    comment(Range(0, 5), L"first");
    comment(Range(8, 4), L"second");
    const auto before = state();

    // Covers 4 to 9, overlapping the comments at 0-5 and 8-12, so the three become one from 0 to
    // 12.
    CommandStack::execute(Command::createNewCommentCommand(text, Range(4, 5)));
    auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(1u, comments.size());
    EXPECT_EQ(Range(0, 12), comments[0]->getRange());
    const std::wstring remarks = comments[0]->getMemo()->getContent();
    EXPECT_NE(std::wstring::npos, remarks.find(L"first"));
    EXPECT_NE(std::wstring::npos, remarks.find(L"second"));
    EXPECT_EQ(2u, DocumentRegistry::getAllDocuments(project).size()) << "the text and the one joined memo";

    const auto after = state();
    stack->undo();
    EXPECT_EQ(before, state());
    stack->redo();
    EXPECT_EQ(after, state());
}

// A joined memo is coded where the memos it joins were: the codings move
// with their remarks, and undo and redo bring back each side exactly.
TEST_F(PassageCommandTest, JoinedCommentsKeepTheCodingsOfTheirMemos)
{
    Code::Ptr a = newCode(L"A");
    Code::Ptr b = newCode(L"B");
    Comment::Ptr left = comment(Range(0, 5), L"first");
    Comment::Ptr right = comment(Range(8, 4), L"a second");
    // Codes "irs" in "first"; the next line codes "second" in "a second".
    CommandStack::execute(Command::createNewPassageCommand(left->getMemo(), Range(1, 3), a));
    CommandStack::execute(Command::createNewPassageCommand(right->getMemo(), Range(2, 6), b));
    const auto before = state();

    CommandStack::execute(Command::createNewCommentCommand(text, Range(4, 5)));
    const auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(1u, comments.size());
    const Memo::Ptr joined = comments[0]->getMemo();
    ASSERT_EQ(std::wstring(L"first\u2029a second"), joined->getContent());
    std::vector<std::wstring> coded;
    // Compares the coded words, not positions: the second coding must move from 2 to 8, past the 5
    // characters of "first" and the break, to cover "second" again.
    for (const auto& coding : PassageRegistry::getCodings(joined))
        coded.push_back(joined->getRangeText(coding->getRange()) + L"/" + coding->getCode()->getName());
    EXPECT_EQ((std::vector<std::wstring>{L"irs/A", L"second/B"}), coded);
    // One coding for each code also means that none is left behind on the memos that were
    // replaced.
    EXPECT_EQ(1u, PassageRegistry::getCodingsWithCode(a).size());
    EXPECT_EQ(1u, PassageRegistry::getCodingsWithCode(b).size());

    const auto after = state();
    stack->undo();
    EXPECT_EQ(before, state());
    stack->redo();
    EXPECT_EQ(after, state());
}

// Undo puts back comments that overlapped one another side by side: putting
// one back must not take away the other.
TEST_F(PassageCommandTest, UndoingAJoinBringsBackOverlappingRemarks)
{
    remarkAsLoaded(Range(2, 6), L"left");
    remarkAsLoaded(Range(4, 8), L"right");
    const auto before = state();

    // The new range, 10 to 15, overlaps just the right remark, 4 to 12. The left one, 2 to 8, is
    // reached through the right one, so joining has to carry on with the grown range to arrive at
    // 2 to 15.
    CommandStack::execute(Command::createNewCommentCommand(text, Range(10, 5)));
    const auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(1u, comments.size());
    EXPECT_EQ(Range(2, 13), comments[0]->getRange());

    const auto after = state();
    stack->undo();
    EXPECT_EQ(before, state());
    stack->redo();
    EXPECT_EQ(after, state());
}

TEST_F(PassageCommandTest, EmptyRangeRemovesThePassageAndUndoBringsItBack)
{
    Code::Ptr a = newCode(L"A");
    Coding::Ptr coding = code(Range(2, 4), a);
    // A length of 0 leaves nothing to mark, so the command removes the coding instead of keeping
    // an empty one.
    CommandStack::execute(Command::createSetPassageRangeCommand(coding, Range(2, 0)));
    EXPECT_EQ(Spans{}, spans(a));
    stack->undo();
    EXPECT_EQ(coding, PassageRegistry::getSharedPassage(coding.get()));
    EXPECT_EQ(Range(2, 4), coding->getRange());
}

TEST_F(PassageCommandTest, PassagesFollowTextEditsAndComeBackExactly)
{
    // The codings are 0-5 and 6-9, with one free character at 5. Text typed at either edge of a
    // coding stays outside it; text typed inside makes it longer. Removing 4 to 7 cuts them to 0-4
    // and 4-6, which now touch and join to 0-6. Removing 7 to 10 leaves one character of the
    // second, 6-7.
    const struct {
        const char* what;
        Range range;
        const wchar_t* inserted;
        Spans after;
    } cases[] = {
        {"typed inside one of two codings a gap apart", Range(3, 0), L"x", {{0, 6}, {7, 10}}},
        {"typed at a coding's start", Range(6, 0), L"xy", {{0, 5}, {8, 11}}},
        {"typed at a coding's end", Range(5, 0), L"x", {{0, 5}, {7, 10}}},
        {"removed across the gap", Range(4, 3), L"", {{0, 6}}},
        {"removed over a whole coding", Range(5, 5), L"", {{0, 5}}},
        {"removed over a coding's end", Range(7, 3), L"", {{0, 5}, {6, 7}}},
    };
    Code::Ptr a = newCode(L"A");
    code(Range(0, 5), a);
    code(Range(6, 3), a);
    // Bold runs from 1 to 8, over both codings and the gap, so the edits meet formatted text as
    // well.
    text->getStyleMap().addRange(Range(1, 7), STYLE_BOLD);
    const auto before = state();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        edit(row.range, row.inserted);
        EXPECT_EQ(row.after, spans(a));
        const auto after = state();
        stack->undo();
        EXPECT_EQ(before, state());
        stack->redo();
        EXPECT_EQ(after, state());
        // Takes the row's edit back once more, since the next row counts its positions from the
        // same starting text.
        stack->undo();
    }
}

TEST_F(PassageCommandTest, CodeCommandsTakeTheirCodingsAlong)
{
    Code::Ptr k = newCode(L"K");
    Code::Ptr m = newCode(L"M");
    code(Range(0, 5), m);
    code(Range(5, 3), k);
    code(Range(20, 2), k);
    const auto before = state();

    // The coding of m at 0-5 and that of k at 5-8 touch, but join only when they come to share a
    // code. The one at 20-22 is too far away and is kept as it is.
    CommandStack::execute(Command::createMergeCodesCommand(L"R", k, m));
    Code::Ptr r = project->getRootCode()->getChild(0);
    EXPECT_EQ((Spans{{0, 8}, {20, 22}}), spans(r)) << "touching codings of both codes join";
    const auto merged = state();
    stack->undo();
    EXPECT_EQ(before, state());
    stack->redo();
    EXPECT_EQ(merged, state());

    CommandStack::execute(Command::createDeleteCodeCommand(r));
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    stack->undo();
    EXPECT_EQ(merged, state());

    // Removing the text takes its codings; undo brings them back.
    CommandStack::execute(Command::createRemoveDocumentCommand(text));
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    stack->undo();
    EXPECT_EQ(merged, state());
}

TEST_F(PassageCommandTest, HandlerGetsThePassageThatAbsorbedTheHandledOne)
{
    Code::Ptr a = newCode(L"A");
    Coding::Ptr small = code(Range(4, 2), a);
    code(Range(10, 2), a);
    FakeHandler handler;

    // Stretches the coding to 4-10, where it touches the one at 10-12. They become one at 4-12,
    // and small is no longer the passage in the text, though the next command is still given it.
    CommandStack::execute(Command::createSetPassageRangeCommand(small, Range(4, 6)));
    CommandStack::execute(Command::createPassageHandlerCommand(&handler, small));
    // Stops the test here if no passage was set, as the next line reads through the pointer.
    ASSERT_NE(nullptr, handler.handled);
    EXPECT_EQ(Range(4, 8), handler.handled->getRange()) << "the coding that absorbed it";

    // A comment that is gone, with no comment at its place, leaves the
    // handler as it is.
    Comment::Ptr remark = comment(Range(20, 2), L"r");
    CommandStack::execute(Command::createRemovePassageCommand(remark));
    CommandStack::execute(Command::createPassageHandlerCommand(&handler, remark));
    EXPECT_EQ(Range(4, 8), handler.handled->getRange());

    // The command outlives the handler of a closed editor: undo and redo
    // leave the destroyed handler alone.
    {
        FakeHandler closed;
        CommandStack::execute(Command::createPassageHandlerCommand(&closed, small));
    }
    stack->undo();
    stack->redo();
}
