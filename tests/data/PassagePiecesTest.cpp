/*
 * Checks how lists of pieces, each a range together with the passage it was cut from, are combined
 * and extended. The fixture registers three long codings of different codes, two in one text and
 * one in another, and the cases build pieces on them by hand. Results are turned into short lines
 * of code name and span, so a case shows both where a piece lies and which coding it kept.
 */
#include <gtest/gtest.h>

#include "PassageFixture.h"

class PassagePiecesTest : public PassageModelTest {
protected:
    // C and D lie in the same text so that their pieces can overlap. E covers the same positions
    // in the other text, so only the document keeps it apart.
    void SetUp() override
    {
        PassageModelTest::SetUp();
        text = addText(40);
        other = addText(40);
        c = addCoding(text, 0, 10, addCode(L"C"));
        d = addCoding(text, 0, 20, addCode(L"D"));
        e = addCoding(other, 0, 20, addCode(L"E"));
    }

    // Pieces of the coding at the given spans.
    static PassageRegistry::Pieces of(const Passage::Ptr& passage, const Spans& spans)
    {
        PassageRegistry::Pieces pieces;
        for (const auto& [start, length] : spans)
            pieces.push_back({Range(start, length), passage});
        return pieces;
    }
    // "C 0+4" per piece.
    static std::vector<std::wstring> show(const PassageRegistry::Pieces& pieces)
    {
        std::vector<std::wstring> shown;
        for (const auto& piece : pieces)
            shown.push_back(std::static_pointer_cast<Coding>(piece.passage)->getCode()->getName() + L" "
                            + std::to_wstring(piece.range.getStart()) + L"+"
                            + std::to_wstring(piece.range.getLength()));
        return shown;
    }

    Text::Ptr text;
    Text::Ptr other;
    Coding::Ptr c;
    Coding::Ptr d;
    Coding::Ptr e;
};

TEST_F(PassagePiecesTest, CombinesWithOrAndNand)
{
    using Shown = std::vector<std::wstring>;
    // Results are written as lines, so the order of the pieces is part of what each case expects.
    struct Case {
        const char* what;
        PassageRegistry::Pieces a;
        PassageRegistry::Pieces b;
        Shown orResult;
        Shown andResult;
        Shown nandResult;
    };
    // AND keeps the parts of a that b covers and NAND those it leaves, both under a's passage.
    // With a at 0+10 and b at 2+2 and 6+2, AND gives 2+2 and 6+2, NAND 0+2, 4+2 and 8+2. OR keeps
    // the pieces of both sides whole, even where they overlap.
    const Case cases[] = {
        {"b inside a", of(c, {{0, 10}}), of(d, {{4, 2}}), {L"C 0+10", L"D 4+2"}, {L"C 4+2"}, {L"C 0+4", L"C 6+4"}},
        {"meeting only", of(c, {{0, 10}}), of(d, {{10, 5}}), {L"C 0+10", L"D 10+5"}, {}, {L"C 0+10"}},
        {"other document", of(c, {{0, 10}}), of(e, {{0, 20}}), {L"C 0+10", L"E 0+20"}, {}, {L"C 0+10"}},
        {"two cuts", of(c, {{0, 10}}), of(d, {{2, 2}, {6, 2}}), {L"C 0+10", L"D 2+2", L"D 6+2"},
         {L"C 2+2", L"C 6+2"}, {L"C 0+2", L"C 4+2", L"C 8+2"}},
        {"a inside b", of(c, {{3, 4}}), of(d, {{0, 20}}), {L"C 3+4", L"D 0+20"}, {L"C 3+4"}, {}},
        {"b over a's end", of(c, {{0, 10}, {12, 2}}), of(d, {{8, 5}}), {L"C 0+10", L"C 12+2", L"D 8+5"},
         {L"C 8+2", L"C 12+1"}, {L"C 0+8", L"C 13+1"}},
        {"empty b", of(c, {{0, 10}}), {}, {L"C 0+10"}, {}, {L"C 0+10"}},
        {"empty a", {}, of(d, {{0, 5}}), {L"D 0+5"}, {}, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A copy that can be changed, as combinePieces may take the pieces out of its first
        // argument. NAND, which does so when b is empty, has to come last.
        auto a = k.a;
        EXPECT_EQ(show(PassageRegistry::combinePieces(a, k.b, PieceOperation::Or)), k.orResult);
        EXPECT_EQ(show(PassageRegistry::combinePieces(a, k.b, PieceOperation::And)), k.andResult);
        EXPECT_EQ(show(PassageRegistry::combinePieces(a, k.b, PieceOperation::Nand)), k.nandResult);
    }

    // NAND with an empty b hands a's pieces over.
    auto a = of(c, {{0, 10}});
    // One piece comes back, and the list it came from is left empty: the pieces are moved, not
    // copied.
    EXPECT_EQ(PassageRegistry::combinePieces(a, {}, PieceOperation::Nand).size(), 1u);
    EXPECT_TRUE(a.empty());
}

TEST_F(PassagePiecesTest, CommentPiecesFollowPassageOrder)
{
    PassageRegistry::Pieces pieces = of(c, {{0, 10}});
    PassageRegistry::appendCommentPieces(pieces, other);
    // A document without comments adds nothing, and the piece already in the list stays.
    EXPECT_EQ(pieces.size(), 1u);
    auto late = addComment(other, 9, 3);
    auto early = addComment(other, 1, 2);
    // The comments were registered late one first, but are appended by start, 1 before 9, behind
    // the piece of C. Pieces already there are not sorted again.
    PassageRegistry::appendCommentPieces(pieces, other);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].passage, early);
    EXPECT_EQ(pieces[2].passage, late);
    EXPECT_EQ(pieces[2].range, Range(9, 3));
}
