/*
 * Checks codings and comments as passages of a text: which passages count as touching, how codings
 * on one range are sorted, who hears of a code change and how a passage names its source. The
 * fixture's add helpers supply the passages; the sorting test reads them back through
 * PassageRegistry, and the notice test listens there with a log that it clears between steps and
 * unregisters at the end.
 */
#include <gtest/gtest.h>

#include "PassageFixture.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"

class CodingTest : public PassageModelTest {};

TEST_F(CodingTest, KindsCloneAndTouching)
{
    auto text = addText(40);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto coding = addCoding(text, 5, 5, a);
    auto comment = addComment(text, 5, 5, L"remark");
    EXPECT_EQ(coding->getPassageType(), Passage::CODING);
    EXPECT_EQ(comment->getPassageType(), Passage::COMMENT);
    EXPECT_EQ(coding->getProject(), project);
    EXPECT_EQ(comment->getProject(), project);
    EXPECT_FALSE(coding->isMemoable());
    EXPECT_TRUE(comment->isMemoable());

    std::unique_ptr<Passage> codingCopy(coding->clone());
    // Equality leaves the id out: the clone has an id of its own and still compares equal.
    EXPECT_TRUE(*codingCopy == *coding);
    EXPECT_NE(dynamic_cast<Coding&>(*codingCopy).getId(), coding->getId());
    EXPECT_EQ(dynamic_cast<Coding&>(*codingCopy).getCode(), a);

    // The clone shares the memo: writing into it changes the original's remark.
    std::unique_ptr<Passage> commentCopy(comment->clone());
    auto& copied = dynamic_cast<Comment&>(*commentCopy);
    EXPECT_NE(copied.getId(), comment->getId());
    copied.getMemo()->appendParagraph(L"more");
    EXPECT_EQ(comment->getMemo()->getParagraphText(1), L"more");

    struct Case {
        const char* what;
        Passage::Ptr other;
        bool codingTouches;
        bool commentTouches;
    };
    // The coding covers 5 to 9, so a passage starting at 10 touches it without sharing a
    // character. Touching needs the same kind of passage and, between codings, the same code as
    // well: B at 6 overlaps yet fails, A at 10 passes. In the first row the comment is compared
    // with itself, hence true.
    const Case cases[] = {
        {"coding and comment on one range", comment, false, true},
        {"same code, meeting end to start", addCoding(text, 10, 3, a), true, false},
        {"other code, overlapping", addCoding(text, 6, 2, b), false, false},
        {"same code, apart", addCoding(text, 20, 2, a), false, false},
        {"adjacent comment", addComment(text, 10, 2), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(coding->touchesPassage(c.other), c.codingTouches);
        EXPECT_EQ(comment->touchesPassage(c.other), c.commentTouches);
    }
}

TEST_F(CodingTest, OrderOnOneRangeFollowsCodePaths)
{
    auto text = addText(40);
    auto a = addCode(L"A");
    auto ab = addCode(L"B", a);
    // Added in the reverse of the expected order, so the list checked below cannot come out right
    // by insertion order alone.
    auto underA = addCoding(text, 10, 5, ab);
    auto ofA = addCoding(text, 10, 5, a);
    auto early = addCoding(text, 2, 30, ab);
    // On the equal range the parent code A comes before its child B. The earlier start outweighs
    // that: early, at 2, leads although its code is the child.
    EXPECT_TRUE(ofA->isBefore(underA.get()));
    EXPECT_FALSE(underA->isBefore(ofA.get()));
    EXPECT_TRUE(early->isBefore(ofA.get()));
    EXPECT_EQ(PassageRegistry::getCodings(text), (PassageRegistry::Codings{early, ofA, underA}));
}

TEST_F(CodingTest, SetCodeNotifiesOnlyARealChange)
{
    auto text = addText(10);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto coding = addCoding(text, 0, 3, a);
    struct CodeLog : PassageRegistryObserver {
        std::vector<std::wstring> seen;
        void passageChanging(PassageChange c) override
        {
            // Reads the code at the moment of the notice. The first call must come while the old
            // code is still set and the second after the new one is in place, which is why A is
            // expected and then B.
            seen.push_back(L"changing " + static_cast<Coding*>(c.getPassage())->getCode()->getName() + L" "
                           + std::to_wstring(c.getAction()) + L"/" + std::to_wstring(c.getWhat()));
        }
        void passageChanged(PassageChange c) override
        {
            seen.push_back(L"changed " + static_cast<Coding*>(c.getPassage())->getCode()->getName());
        }
    } log;
    PassageRegistry::addObserver(&log, true);
    coding->setCode(a);
    EXPECT_TRUE(log.seen.empty());
    coding->setCode(b);
    EXPECT_EQ(log.seen, (Events{L"changing A 1/4", L"changed B"}));

    // With the document's notices off the change happens silently.
    log.seen.clear();
    text->setNotifyObservers(false);
    coding->setCode(a);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(coding->getCode(), a);

    // Nor does anyone hear of a copy that is not registered.
    text->setNotifyObservers(true);
    // The caller owns what clone returns. The copy carries code a, set just above, so setting b is
    // a real change and the silence cannot come from an equal code.
    std::unique_ptr<Coding> copy(static_cast<Coding*>(coding->clone()));
    copy->setCode(b);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(copy->getCode(), b);
    EXPECT_EQ(coding->getCode(), a);
    // The observer is a local registered by address, so it has to be taken out before it goes out
    // of scope.
    PassageRegistry::removeObserver(&log);
}

TEST_F(CodingTest, SourceNamesTheParagraphsOfFirstAndLastCharacter)
{
    // Paragraph starts 0, 4, 5, 9, 13: the second paragraph is empty, so the
    // non-empty ones are numbered 1 (0), 2 (5), 3 (9), 4 (13).
    auto text = addText(L"Interview", {L"one", L"", L"two", L"thr", L"fou"});
    auto code = addCode(L"A");
    struct Case {
        const char* what;
        int start;
        int length;
        const wchar_t* source;
    };
    const Case cases[] = {
        {"inside the third", 9, 2, L"Interview, Paragraph 3"},
        {"third into fourth", 10, 5, L"Interview, Paragraph 3 - 4"},
        // Ends with the third paragraph's separator: its last character lies
        // in the third, not the fourth.
        {"up to the fourth's start", 9, 4, L"Interview, Paragraph 3"},
        {"first to second", 0, 7, L"Interview, Paragraph 1 - 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto coding = addCoding(text, c.start, c.length, code);
        auto comment = addComment(text, c.start, c.length);
        EXPECT_EQ(coding->getSource(), c.source);
        EXPECT_EQ(comment->getSource(), c.source);
        // The text builds the same caption from the bare range, so the two ways of naming a place
        // must stay in step.
        EXPECT_EQ(coding->getSource(), text->getPassageLocation(coding->getRange()));
    }
}

TEST_F(CodingTest, SourceInAMemoNamesTheMemosOwner)
{
    auto text = addText(L"Interview", {L"first words", L"second words"});
    auto code = addCode(L"Topic");
    // "first words" takes 0 to 10 and its separator 11, so 12 opens the second paragraph, the one
    // named in the comment memo's caption.
    auto comment = addComment(text, 12, 6, L"a remark");
    auto group = GroupRegistry::createGroup(L"Women", project, -1, false);

    // Links both directions: the memo is made for its owner, then the owner is given the memo.
    auto memoOf = [&](const Memoable::Ptr& owner) {
        auto memo = DocumentRegistry::createMemoFromParagraphs(owner, {L"memo text"});
        owner->setMemo(memo);
        return memo;
    };
    struct Case {
        const char* what;
        Memo::Ptr memo;
        const wchar_t* source;
    };
    const Case cases[] = {
        {"text memo", memoOf(text), L"Interview, Text comment"},
        {"comment memo", comment->getMemo(), L"Memo in Interview, Paragraph 2"},
        {"group memo", memoOf(group), L"Women, Group comment"},
        {"code memo", memoOf(code), L"Topic, Code comment"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(addCoding(c.memo, 0, 4, code)->getSource(), c.source);
    }

    // A memo whose owner is gone names nothing.
    auto orphan = std::make_shared<Memo>(Memoable::WeakPtr{});
    EXPECT_EQ(addCoding(orphan, 0, 0, code)->getSource(), L"");
}
