#include <gtest/gtest.h>

#include "PassageFixture.h"
#include "commands/CommandStack.h"
#include "commands/ModelEdits.h"

class PassageMergingTest : public LoggedPassageTest {};

TEST_F(PassageMergingTest, TouchingQueries)
{
    auto text = addText(40);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto coding = PassageRegistry::createCoding(text, 10, 5, a); // not registered
    addCoding(text, 0, 4, a);
    addCoding(text, 4, 6, a);
    addCoding(text, 12, 1, b);
    addCoding(text, 15, 3, a);
    addCoding(text, 16, 3, a);
    EXPECT_EQ(spansOf(PassageRegistry::getTouchingCodings(coding)), (Spans{{4, 6}, {15, 3}}));

    // Listed (0, 5), (16, 4), (15, 1): (16, 4) is reached through (15, 1).
    addComment(text, 0, 5);
    addComment(text, 16, 4);
    addComment(text, 15, 1);
    auto comment = addComment(text, 10, 5);
    EXPECT_EQ(spansOf(PassageRegistry::getTouchingComments(comment)), (Spans{{15, 1}, {16, 4}}));
    addComment(text, 5, 1);
    EXPECT_EQ(spansOf(PassageRegistry::getTouchingComments(comment)), (Spans{{15, 1}, {16, 4}}))
        << "(5, 1) meets (0, 5) but not (10, 5)";
    addComment(text, 6, 4);
    EXPECT_EQ(spansOf(PassageRegistry::getTouchingComments(comment)), (Spans{{0, 5}, {5, 1}, {6, 4}, {15, 1}, {16, 4}}));

    auto first = addCoding(text, 30, 2, a);
    EXPECT_EQ(spansOf(PassageRegistry::collectChain(first, {first, addCoding(text, 20, 2, a), addCoding(text, 32, 1, a),
                                                            addCoding(text, 33, 2, b), addCoding(text, 36, 1, a)})),
              (Spans{{32, 1}, {33, 2}}));
}

// The search looks back only as far as the longest coding of the code can
// reach: a long coding far before, one made long afterwards, and one of
// another code between must all be judged right.
TEST_F(PassageMergingTest, TouchingCodingsReachedFromFarBefore)
{
    auto text = addText(400);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto longOne = addCoding(text, 0, 100, a);
    for (int at = 10; at < 300; at += 10)
        addCoding(text, at, 5, b);
    auto shortOne = addCoding(text, 150, 2, a);
    auto probe = PassageRegistry::createCoding(text, 100, 3, a);
    EXPECT_EQ(spansOf(PassageRegistry::getTouchingCodings(probe)), (Spans{{0, 100}}));
    auto farProbe = PassageRegistry::createCoding(text, 300, 5, a);
    EXPECT_TRUE(PassageRegistry::getTouchingCodings(farProbe).empty());

    shortOne->setRange(Range(150, 150));
    EXPECT_EQ(spansOf(PassageRegistry::getTouchingCodings(farProbe)), (Spans{{150, 150}}));
    EXPECT_TRUE(PassageRegistry::getTouchingCodings(PassageRegistry::createCoding(text, 301, 5, b)).empty())
        << "only codings of the same code touch";
    EXPECT_EQ(spansOf(PassageRegistry::getTouchingCodings(longOne)), (Spans{})) << "the coding itself is left out";
}

TEST_F(PassageMergingTest, LoadingMergesTouchingCodingsOfOneCode)
{
    auto text = addText(40);
    auto memo = DocumentRegistry::createMemoFromParagraphs(text, {L"a memo of the text"});
    text->setMemo(memo);
    DocumentRegistry::addDocument(memo, -1, project, false);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto kept = addCoding(text, 0, 5, a);
    addCoding(text, 3, 10, a);
    addCoding(text, 4, 2, b);
    addCoding(text, 13, 2, a);
    addCoding(text, 20, 2, a);
    addCoding(memo, 0, 2, b);
    addCoding(memo, 2, 2, b);

    PassageRegistry::normalizeProject(project);
    EXPECT_EQ(spansOf(PassageRegistry::getDocumentCodingsWithCode(text, a)), (Spans{{0, 15}, {20, 2}}));
    EXPECT_EQ(PassageRegistry::getDocumentCodingsWithCode(text, a)[0], kept) << "the first keeps its identity";
    EXPECT_EQ(spansOf(PassageRegistry::getDocumentCodingsWithCode(text, b)), (Spans{{4, 2}}));
    EXPECT_EQ(spansOf(PassageRegistry::getCodings(memo)), (Spans{{0, 4}}));
    // The codings one code loses in a document leave together.
    EXPECT_EQ(log.events, (Events{L"removing 3+10", L"removing 13+2", L"removed 3+10", L"removed 13+2",
                                  L"removing 2+2", L"removed 2+2"}));
}

// A load whose codings need no merging leaves the lists known in order: the
// next looks at them walk none of them again.
TEST_F(PassageMergingTest, LoadingWithNothingToMergeKeepsTheListsInOrder)
{
    auto text = addText(40);
    auto other = addText(40);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    addCoding(text, 0, 5, a);
    addCoding(text, 10, 5, a);
    addCoding(text, 2, 5, b);
    addCoding(other, 0, 5, b);
    addComment(other, 3, 2);

    PassageRegistry::normalizeProject(project);
    const auto walks = PassageRegistry::getReorderings();
    EXPECT_EQ(spansOf(PassageRegistry::getCodings(text)), (Spans{{0, 5}, {2, 5}, {10, 5}}));
    EXPECT_EQ(spansOf(PassageRegistry::getPassages(other)), (Spans{{0, 5}, {3, 2}}));
    EXPECT_EQ(PassageRegistry::getReorderings(), walks);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(PassageMergingTest, LoadingMergesCommentsWithoutLosingARemark)
{
    auto text = addText(60);
    // Empty comments merge into the first.
    auto first = addComment(text, 0, 5);
    addComment(text, 5, 5);
    addComment(text, 20, 3);
    // One remark among empty comments: the one with the remark stays.
    addComment(text, 30, 4);
    auto remark = addComment(text, 32, 4, L"the remark");
    addComment(text, 36, 1);
    // Two remarks that overlap both stay.
    auto left = addComment(text, 45, 5, L"left");
    auto right = addComment(text, 48, 5, L"right");
    const int documents = static_cast<int>(DocumentRegistry::getAllDocuments(project).size());

    PassageRegistry::normalizeProject(project);
    const auto comments = PassageRegistry::getComments(text);
    EXPECT_EQ(spansOf(comments), (Spans{{0, 10}, {20, 3}, {30, 7}, {45, 5}, {48, 5}}));
    EXPECT_EQ(comments[0], first);
    EXPECT_EQ(comments[2], remark);
    EXPECT_EQ(remark->getMemo()->getContent(), L"the remark");
    EXPECT_EQ(comments[3], left);
    EXPECT_EQ(comments[4], right);
    EXPECT_EQ(static_cast<int>(DocumentRegistry::getAllDocuments(project).size()), documents);
    EXPECT_EQ(log.events, (Events{L"removing 5+5", L"removing 30+4", L"removing 36+1", L"removed 5+5",
                                  L"removed 30+4", L"removed 36+1"}));
}

// One shift moves any number of passages with one notice, keeps the lists in
// order, and the shift it answers takes it back.
TEST_F(PassageMergingTest, ShiftMovesAndStretchesInOneStep)
{
    const struct {
        const char* what;
        int from;
        int offset;
        bool stretch;
        Spans before;
        Spans after; // in the order of before
    } cases[] = {
        {"stretching", 5, 3, true, {{0, 5}, {2, 6}, {5, 4}, {9, 1}}, {{0, 5}, {2, 9}, {8, 4}, {12, 1}}},
        {"moving only", 5, 3, false, {{0, 5}, {2, 6}, {5, 4}, {9, 1}}, {{0, 5}, {2, 6}, {8, 4}, {12, 1}}},
        {"back", 9, -2, false, {{0, 4}, {9, 2}, {12, 3}, {5, 1}}, {{0, 4}, {7, 2}, {10, 3}, {5, 1}}},
        {"shrinking back", 8, -3, true, {{0, 5}, {2, 9}, {8, 4}, {12, 1}}, {{0, 5}, {2, 6}, {5, 4}, {9, 1}}},
        {"behind everything", 30, 4, true, {{0, 5}, {10, 20}}, {{0, 5}, {10, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = addText(40);
        const auto code = addCode(L"C");
        std::vector<Passage::Ptr> passages;
        for (const auto& [start, length] : c.before)
            passages.push_back(passages.size() % 2 ? Passage::Ptr(addComment(text, start, length))
                                                   : Passage::Ptr(addCoding(text, start, length, code)));
        log.events.clear();

        const PassageShift back = PassageRegistry::shiftPassages(text, c.from, c.offset, c.stretch);
        EXPECT_EQ(spansOf(passages), c.after);
        EXPECT_EQ(log.events, (Events{L"shifted " + std::to_wstring(c.from) + L" by " + std::to_wstring(c.offset)
                                      + (c.stretch ? L" stretching" : L"")}));
        Spans inOrder = c.after;
        std::sort(inOrder.begin(), inOrder.end());
        EXPECT_EQ(spansOf(PassageRegistry::getPassages(text)), inOrder);

        PassageRegistry::shiftPassages(text, back.from, back.offset, back.stretch);
        EXPECT_EQ(spansOf(passages), c.before);
    }
}

TEST_F(PassageMergingTest, ShiftedCodingsAreFoundAndTellNothingWhileNoticesAreOff)
{
    auto text = addText(400);
    auto a = addCode(L"A");
    auto grown = addCoding(text, 0, 5, a);
    addCoding(text, 10, 5, a);
    text->setNotifyObservers(false);
    PassageRegistry::shiftPassages(text, 3, 200, true);
    text->setNotifyObservers(true);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(spansOf(PassageRegistry::getCodings(text)), (Spans{{0, 205}, {210, 5}}));
    // The grown coding reaches far: a search for codings touching a range near
    // its end must look back that far.
    EXPECT_EQ(PassageRegistry::getTouchingCodings(PassageRegistry::createCoding(text, 204, 2, a)),
              (PassageRegistry::Codings{grown}));
}

// Passages follow text edits through passage commands on the stack, so undo
// puts them back.
class PassageAdjustTest : public PassageModelTest {
protected:
    struct Case {
        const char* what;
        Range edit;
        Spans before;
        // A removed passage shows as start -1 with its last length.
        Spans after;
    };

    void undoAll()
    {
        while (CommandStack::canUndoProject(project))
            CommandStack::undoProject(project);
    }

    // Codings of one code each, so none merges with another.
    void check(const Case& c, bool insertion)
    {
        SCOPED_TRACE(c.what);
        auto text = addText(40);
        std::vector<Coding::Ptr> codings;
        for (const auto& [start, length] : c.before)
            codings.push_back(addCoding(text, start, length, addCode(L"C" + std::to_wstring(codings.size()))));
        if (insertion)
            adjustPassagesForInsertion(c.edit, text);
        else
            adjustPassagesForRemoval(c.edit, text);
        Spans after;
        for (const auto& coding : codings)
            after.emplace_back(PassageRegistry::getSharedPassage(coding.get()) ? coding->getStart() : -1,
                               coding->getLength());
        EXPECT_EQ(after, c.after);
        undoAll();
        EXPECT_EQ(spansOf(codings), c.before);
        EXPECT_EQ(PassageRegistry::getCodings(text).size(), codings.size());
    }
};

TEST_F(PassageAdjustTest, InsertionGrowsOrMovesThePassagesBehindIt)
{
    const Case cases[] = {
        // At a start: moved; at an end: unchanged; strictly inside: grown.
        {"three at 5", Range(5, 3), {{0, 5}, {2, 6}, {5, 4}, {9, 1}}, {{0, 5}, {2, 9}, {8, 4}, {12, 1}}},
        {"nothing behind", Range(30, 2), {{0, 5}}, {{0, 5}}},
    };
    for (const auto& c : cases)
        check(c, true);
}

TEST_F(PassageAdjustTest, RemovalShortensMovesOrRemoves)
{
    const Case cases[] = {
        {"four at 4", Range(4, 4), {{0, 5}, {2, 10}, {4, 4}, {6, 6}, {8, 2}, {12, 3}},
         {{0, 4}, {2, 6}, {-1, 4}, {4, 4}, {4, 2}, {8, 3}}},
        {"after the passage", Range(10, 2), {{0, 10}}, {{0, 10}}},
        {"over the end and the next", Range(9, 5), {{0, 10}, {10, 2}}, {{0, 9}, {-1, 2}}},
    };
    for (const auto& c : cases)
        check(c, false);
}

TEST_F(PassageAdjustTest, CodingsMergeOnlyWhereTheyMeetAfterTheEdit)
{
    auto text = addText(40);
    auto a = addCode(L"A");
    auto left = addCoding(text, 0, 5, a);
    auto right = addCoding(text, 6, 3, a);

    // Typing inside the first: every range is worked out before any changes,
    // so the grown first never meets the unmoved second.
    adjustPassagesForInsertion(Range(3, 1), text);
    EXPECT_EQ(spansOf(PassageRegistry::getCodings(text)), (Spans{{0, 6}, {7, 3}}));
    EXPECT_EQ(PassageRegistry::getCodings(text), (PassageRegistry::Codings{left, right}));

    // Removing the gap makes them meet: one coding.
    adjustPassagesForRemoval(Range(6, 1), text);
    EXPECT_EQ(spansOf(PassageRegistry::getCodings(text)), (Spans{{0, 9}}));

    undoAll();
    EXPECT_EQ(PassageRegistry::getCodings(text), (PassageRegistry::Codings{left, right}));
    EXPECT_EQ(spansOf(PassageRegistry::getCodings(text)), (Spans{{0, 5}, {6, 3}}));
}
