/*
 * Checks PassageRegistry, which lists the codings and comments of each document, finds codings by
 * code and tells observers what happens. Passages are created first and registered in a second
 * step; only registered ones are listed, counted, announced or removable. The registry is reached
 * through static functions and serves several projects at once, so tests that open a second
 * project close it again, and local observers are taken out before they go. Many cases change
 * passages between two questions, to see that the lists and the index by code keep up.
 */
#include <gtest/gtest.h>

#include "PassageFixture.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"

class PassageRegistryTest : public LoggedPassageTest {};

TEST_F(PassageRegistryTest, RemembersTheLastCreatedCodingOrComment)
{
    auto text = addText(20);
    auto code = addCode(L"A");
    auto coding = PassageRegistry::createCoding(text, Range(0, 3), code);
    EXPECT_EQ(PassageRegistry::getLastCoding(), coding);
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty()) << "created, not registered";

    // Codings and comments share one place for the last passage. The new comment takes it, so
    // there is no last coding until a coding takes it back.
    auto comment = PassageRegistry::createComment(text, 4, 2, nullptr);
    EXPECT_EQ(PassageRegistry::getLastCoding(), nullptr);
    EXPECT_EQ(PassageRegistry::getLastPassage(), comment);
    EXPECT_FALSE(comment->hasMemo());

    // Adding makes the coding the last passage again, which is why no last comment is found below.
    // The second call finds it registered and does nothing.
    PassageRegistry::addCoding(coding, true);
    PassageRegistry::addCoding(coding, true);
    EXPECT_EQ(PassageRegistry::getLastComment(), nullptr);
    EXPECT_EQ(log.events, (Events{L"added 0+3"})) << "registered once, announced once";
    EXPECT_EQ(PassageRegistry::getCodings(text).size(), 1u);
    EXPECT_TRUE(PassageRegistry::removePassage(coding));
    EXPECT_EQ(PassageRegistry::getLastCoding(), coding) << "removal does not forget it";
}

TEST_F(PassageRegistryTest, RemovingAnUnregisteredPassageAnswersFalseSilently)
{
    auto text = addText(20);
    auto code = addCode(L"A");
    auto listed = addCoding(text, 0, 3, code);
    // Neither this coding nor the comment below is registered, which is what makes their removal
    // fail.
    auto created = PassageRegistry::createCoding(text, 5, 3, code);
    auto otherDocument = PassageRegistry::createComment(addText(5), 0, 2, nullptr);
    // Covers the same letters as the listed coding, but is a different object of another type.
    // Removal goes by identity, not by range.
    auto range = std::make_shared<DocRange>(text, Range(0, 3));

    EXPECT_FALSE(PassageRegistry::removePassage(created));
    EXPECT_FALSE(PassageRegistry::removePassage(otherDocument));
    EXPECT_FALSE(PassageRegistry::removePassage(range));
    EXPECT_FALSE(PassageRegistry::removePassage(nullptr));
    EXPECT_TRUE(log.events.empty());

    EXPECT_TRUE(PassageRegistry::removePassage(listed));
    // The second removal answers false and sends nothing, so the log holds a single pair of
    // notices.
    EXPECT_FALSE(PassageRegistry::removePassage(listed));
    EXPECT_EQ(log.events, (Events{L"removing 0+3", L"removed 0+3"}));
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
}

TEST_F(PassageRegistryTest, RemovesManyAtOnceAnnouncingEachRegisteredOneOnce)
{
    auto text = addText(20);
    auto code = addCode(L"A");
    auto first = addCoding(text, 0, 3, code);
    auto kept = addCoding(text, 4, 2, code);
    auto second = addCoding(text, 8, 3, code);
    auto comment = PassageRegistry::createComment(text, 12, 2, nullptr);
    PassageRegistry::addComment(comment, false);
    auto created = PassageRegistry::createCoding(text, 15, 3, code);
    log.events.clear();

    // The list holds one passage twice, one never registered and a null; these extras are passed
    // over. The removing notices all come first, in the order given, and the removed ones follow.
    PassageRegistry::removePassages({second, first, created, comment, first, nullptr});
    EXPECT_EQ(log.events, (Events{L"removing 8+3", L"removing 0+3", L"removing 12+2", L"removed 8+3", L"removed 0+3",
                                  L"removed 12+2"}));
    EXPECT_EQ(PassageRegistry::getPassages(text), (PassageRegistry::Passages{kept}));
    // Removal in bulk must also make the registry forget the passage, not just take it off the
    // list.
    EXPECT_FALSE(PassageRegistry::removePassage(first));

    // Given in the lists' order, with the ones around them kept.
    auto before = addCoding(text, 1, 1, code);
    auto after = addCoding(text, 16, 2, code);
    auto third = addCoding(text, 10, 1, code);
    auto note = PassageRegistry::createComment(text, 13, 2, nullptr);
    PassageRegistry::addComment(note, false);
    auto lastNote = PassageRegistry::createComment(text, 17, 1, nullptr);
    PassageRegistry::addComment(lastNote, false);
    // The starts 4, 10 and 13 run in list order. Between them and around them stay the codings at
    // 1 and 16 and the comment at 17, so a removal that takes out one passage too many shows up.
    PassageRegistry::removePassages({kept, third, note});
    EXPECT_EQ(PassageRegistry::getCodings(text), (PassageRegistry::Codings{before, after}));
    EXPECT_EQ(PassageRegistry::getComments(text), (PassageRegistry::Comments{lastNote}));
    EXPECT_FALSE(PassageRegistry::removePassage(third));
    // One that was kept must still be known well enough to be removed on its own.
    EXPECT_TRUE(PassageRegistry::removePassage(after));
}

// Most of a text's passages leave in its lists' order, as in a close: those
// left stay registered, with a passage waiting to be merged among them, and
// the gone ones are unknown, can be added back and leave again.
TEST_F(PassageRegistryTest, PassagesLeftAfterMostGoStayRegistered)
{
    auto text = addText(40);
    auto code = addCode(L"A");
    std::vector<Coding::Ptr> codings;
    for (int i = 0; i < 10; ++i)
        codings.push_back(addCoding(text, 3 * i, 2, code));
    auto comment = addComment(text, 31, 2, L"kept");
    auto waiting = PassageRegistry::createCoding(text, 1, 1, code);
    PassageRegistry::addCoding(waiting, false); // between the ends: it waits to be merged

    // Leaves out the first and the last, so eight of the ten codings go, those at 3 to 24.
    PassageRegistry::removePassages(PassageRegistry::Passages(codings.begin() + 1, codings.end() - 1));
    EXPECT_EQ(PassageRegistry::getCodings(text), (PassageRegistry::Codings{codings.front(), waiting, codings.back()}));
    for (std::size_t i = 0; i < codings.size(); ++i) {
        const bool left = i == 0 || i + 1 == codings.size();
        // The lookup from a bare pointer answers the registered handle, or null for a passage that
        // is gone. The vector still owns the removed codings, so their addresses stay valid and
        // are not given to other objects.
        EXPECT_EQ(PassageRegistry::getSharedCoding(codings[i].get()), left ? codings[i] : nullptr) << "coding " << i;
    }
    EXPECT_EQ(PassageRegistry::getSharedCoding(waiting.get()), waiting);
    EXPECT_EQ(PassageRegistry::getSharedComment(comment.get()), comment);

    // The coding at 12 comes back: having been removed in bulk must not stand in the way of adding
    // it or of removing it again.
    PassageRegistry::addCoding(codings[4], false);
    EXPECT_EQ(PassageRegistry::getSharedCoding(codings[4].get()), codings[4]);
    EXPECT_TRUE(PassageRegistry::removePassage(codings[4]));
    EXPECT_FALSE(PassageRegistry::removePassage(codings[4]));

    PassageRegistry::removeAllPassages(project);
    // The test still holds these three, so a null answer means that they are no longer registered,
    // not that they were destroyed.
    for (const Passage::Ptr& passage : {Passage::Ptr(codings.front()), Passage::Ptr(waiting), Passage::Ptr(comment)})
        EXPECT_EQ(PassageRegistry::getSharedPassage(passage.get()), nullptr);
    EXPECT_TRUE(PassageRegistry::getPassages(text).empty());
}

TEST_F(PassageRegistryTest, ObserversHearTheCurrentProjectUnlessRegisteredForAll)
{
    // The new project does not become the current one, so the fixture's log, registered with true,
    // must hear nothing of it.
    auto other = ProjectRegistry::createProject();
    auto otherText = DocumentRegistry::createText(L"Elsewhere", {L"abcdef"}, other);
    DocumentRegistry::addDocument(otherText, -1, other, false);
    PassageLog all;
    PassageRegistry::addObserver(&all, true);
    PassageRegistry::addObserver(&all, false); // only takes the new flag

    auto coding = PassageRegistry::createCoding(otherText, 0, 2, other->getAllMemoCode());
    PassageRegistry::addCoding(coding, true);
    // Sent by hand, without any change to the coding, to see that change notices pass the same
    // choice of observers as the others. The span therefore stays 0+2.
    PassageRegistry::notifyPassageChanging(PassageChange(coding.get(), PassageChange::MOVED, PassageChange::RANGE));
    PassageRegistry::removePassage(coding);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(all.events, (Events{L"added 0+2", L"changing 0+2 10/1", L"removing 0+2", L"removed 0+2"}));

    // The observer is a local variable, so it has to be taken out before the test returns.
    PassageRegistry::removeObserver(&all);
    ProjectRegistry::closeProject(other);
}

TEST_F(PassageRegistryTest, NoticesGoToASnapshotOfTheObservers)
{
    // An observer that leaves, and takes another with it, while it is told.
    struct Leaving : PassageRegistryObserver {
        PassageRegistryObserver* other = nullptr;
        int heard = 0;
        void passageAdded(Passage*) override
        {
            ++heard;
            // Both are removed while the registry is still going through its observers. The loop
            // must survive that, and the one not yet told must no longer be called.
            PassageRegistry::removeObserver(this);
            PassageRegistry::removeObserver(other);
        }
    };
    Leaving first;
    Leaving second;
    first.other = &second;
    second.other = &first;
    PassageRegistry::addObserver(&first, true);
    PassageRegistry::addObserver(&second, true);
    PassageRegistry::addCoding(PassageRegistry::createCoding(addText(5), 0, 1, addCode(L"A")), true);
    // Whichever of the two is told first removes the other, so the sum is 1 in either order.
    EXPECT_EQ(first.heard + second.heard, 1);
    // The log stays registered and must still be told exactly once, although others left during
    // the same notice.
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(PassageRegistryTest, QueriesAnswerInPassageOrder)
{
    auto text = addText(40);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    // Registered out of order on purpose, and with B before A on the range 10+5, so that the order
    // of registration cannot give the expected answers by chance.
    addCoding(text, 30, 2, a);
    addCoding(text, 10, 5, b);
    addCoding(text, 20, 2, a);
    addCoding(text, 10, 5, a);
    addComment(text, 10, 5);
    addComment(text, 0, 3);

    EXPECT_EQ(spansOf(PassageRegistry::getCodings(text)), (Spans{{10, 5}, {10, 5}, {20, 2}, {30, 2}}));
    EXPECT_EQ(PassageRegistry::getCodings(text)[0]->getCode(), a) << "equal ranges by code path";
    EXPECT_EQ(spansOf(PassageRegistry::getPassages(text)), (Spans{{0, 3}, {10, 5}, {10, 5}, {10, 5}, {20, 2}, {30, 2}}));
    EXPECT_EQ(PassageRegistry::getPassages(text)[3]->getPassageType(), Passage::COMMENT)
        << "codings before comments on one range";

    // Meeting is not overlapping.
    EXPECT_EQ(spansOf(PassageRegistry::getCodingsOverlapping(text, Range(15, 6))), (Spans{{20, 2}}));
    // From 2 up to 11: the comment 0+3 shares the letter at 2, and the passages at 10+5 share the
    // one at 10.
    EXPECT_EQ(spansOf(PassageRegistry::getPassagesOverlapping(text, 2, 9)), (Spans{{0, 3}, {10, 5}, {10, 5}, {10, 5}}));
    // The letter at 14 is the last one of the comment at 10+5.
    EXPECT_EQ(PassageRegistry::getCommentPointersOverlapping(text.get(), 14, 1).size(), 1u);
    EXPECT_EQ(PassageRegistry::getPassagesWeak(text.get()).size(), 6u);

    // A range changed behind the registry's back is still answered in order.
    PassageRegistry::getCodings(text)[3]->setStart(1);
    EXPECT_EQ(spansOf(PassageRegistry::getCodings(text)), (Spans{{1, 2}, {10, 5}, {10, 5}, {20, 2}}));
    EXPECT_TRUE(PassageRegistry::getCodings(addText(3)).empty());
}

// The code manager counts the comments of the project on its first paint
// after a load: the count must hold the comments not yet merged into or
// swept from the lists, and must not walk the lists to order them.
TEST_F(PassageRegistryTest, CommentCountNeedsNoOrder)
{
    auto text = addText(80);
    auto other = addText(80);
    // The project may already hold comments, so the counts below are taken from this base.
    const int base = PassageRegistry::getCommentCount(project);
    addComment(text, 40, 2);
    addComment(text, 50, 2);
    addComment(text, 10, 2);
    auto going = addComment(text, 45, 2);
    addComment(other, 5, 2);
    addCoding(text, 5, 3, addCode(L"A"));
    ASSERT_TRUE(PassageRegistry::removePassage(going));
    // Puts the known order of the lists in doubt, so that a count which depended on order would
    // have to walk them again.
    PassageRegistry::orderMayHaveChanged();
    const auto walks = PassageRegistry::getReorderings();
    // Five comments were added in two texts and one was removed, which leaves four. The coding
    // does not count.
    EXPECT_EQ(PassageRegistry::getCommentCount(project), base + 4);
    EXPECT_LE(PassageRegistry::getReorderings(), walks + 1) << "at most the sweep of the one gone";
    // Asking for the comments does need the order; the removed one at 45 must not come back with
    // it.
    EXPECT_EQ(spansOf(PassageRegistry::getComments(text)), (Spans{{10, 2}, {40, 2}, {50, 2}}));
    EXPECT_EQ(PassageRegistry::getCommentCount(project), base + 4);
}

TEST_F(PassageRegistryTest, CodingsOfACode)
{
    auto first = addText(20);
    auto second = addText(20);
    auto a = addCode(L"A");
    // Three levels, A above C above G, so that counting descendants has to go deeper than the
    // direct children.
    auto child = addCode(L"C", a);
    auto grandchild = addCode(L"G", child);
    addCoding(first, 5, 2, a);
    addCoding(second, 0, 2, a);
    addCoding(first, 0, 2, child);
    addCoding(second, 3, 2, grandchild);
    addCoding(first, 9, 2, grandchild);

    // Whatever the addresses: the documents in the order they were made.
    EXPECT_EQ(spansOf(PassageRegistry::getCodingsWithCode(a)), (Spans{{5, 2}, {0, 2}}));
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(grandchild), 2);
    // One coding of the child and two of the grandchild; the two of the code itself are not
    // counted.
    EXPECT_EQ(PassageRegistry::countCodingsOfDescendants(a), 3);
    // Here the documents come in the order given, second before first, not in the order they were
    // made.
    EXPECT_EQ(spansOf(PassageRegistry::getCodingsWithCodeIn({second, first}, grandchild)), (Spans{{3, 2}, {9, 2}}));

    EXPECT_EQ(spansOf(PassageRegistry::getDocumentCodingsWithCode(first, a)), (Spans{{5, 2}}));
    // A different code object with the same name has no codings: codes are matched by identity,
    // not by name.
    EXPECT_TRUE(PassageRegistry::getDocumentCodingsWithCode(first, Code::create(L"A", project)).empty());
}

// The codings of a code are kept by code: they must follow every way a
// coding gets or loses its code, and keep passage order per document.
TEST_F(PassageRegistryTest, CodingsOfACodeFollowCodeChangesAndRemovals)
{
    auto first = addText(30);
    auto second = addText(30);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto late = addCoding(second, 9, 2, a);
    auto moving = addCoding(first, 12, 3, b);
    addCoding(first, 1, 2, a);
    // Registering a list in one call must feed the index by code just as single calls do.
    PassageRegistry::addCodings({PassageRegistry::createCoding(second, 2, 2, a),
                                 PassageRegistry::createCoding(first, 20, 4, a)});
    EXPECT_EQ(spansOf(PassageRegistry::getCodingsWithCode(a)), (Spans{{1, 2}, {20, 4}, {2, 2}, {9, 2}}));

    // The coding is already registered, so the new code must take it out of the index of B and put
    // it into that of A at its place, 12 between 1 and 20.
    moving->setCode(a);
    EXPECT_EQ(spansOf(PassageRegistry::getCodingsWithCode(a)), (Spans{{1, 2}, {12, 3}, {20, 4}, {2, 2}, {9, 2}}));
    EXPECT_TRUE(PassageRegistry::getCodingsWithCode(b).empty());
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(b), 0);

    // A range set directly is caught: the list comes back in order.
    late->setRange(Range(0, 1));
    // The second text now answers 0 before 2; the order of the documents does not change.
    EXPECT_EQ(spansOf(PassageRegistry::getCodingsWithCode(a)), (Spans{{1, 2}, {12, 3}, {20, 4}, {0, 1}, {2, 2}}));
    EXPECT_EQ(spansOf(PassageRegistry::getCodings(second)), (Spans{{0, 1}, {2, 2}}));

    // One leaves singly and one through the bulk removal, as both ways have to clear the index.
    EXPECT_TRUE(PassageRegistry::removePassage(moving));
    PassageRegistry::removePassages({late});
    EXPECT_EQ(spansOf(PassageRegistry::getCodingsWithCode(a)), (Spans{{1, 2}, {20, 4}, {2, 2}}));
    // Left are 1+2 and 20+4 in the first text and 2+2 in the second.
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(a), 3);

    // A copy that is not registered takes its code without counting.
    auto copy = PassageRegistry::createCoding(first, 5, 1, b);
    copy->setCode(a);
    // An unregistered coding that changes its code must not enter the index; otherwise the count
    // would be 4.
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(a), 3);

    PassageRegistry::removeAllPassages(project);
    EXPECT_TRUE(PassageRegistry::getCodingsWithCode(a).empty());
}

// Codings registered in bulk join the index by code together at the first
// question: in their order of registration among equal passages, under the
// code they had when they came, whatever happens to them before.
TEST_F(PassageRegistryTest, CodingsRegisteredInBulkAreIndexedAsIfOneByOne)
{
    auto first = addText(30);
    auto second = addText(30);
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    // Registered singly before the bulk, with the same range and code as two of its members, so it
    // has to stay in front of them.
    auto early = addCoding(first, 4, 2, a);
    const PassageRegistry::Codings bulk = {PassageRegistry::createCoding(first, 4, 2, a),
                                           PassageRegistry::createCoding(second, 1, 1, b),
                                           PassageRegistry::createCoding(first, 4, 2, a),
                                           PassageRegistry::createCoding(second, 7, 1, a)};
    PassageRegistry::addCodings(bulk);
    // Three codings with equal range and code: only the order of registration can decide between
    // them.
    EXPECT_EQ(PassageRegistry::getCodings(first), (PassageRegistry::Codings{early, bulk[0], bulk[2]}));
    // Before any question by code: one changes its code, which moves it
    // behind the other equal ranges, and one leaves.
    bulk[0]->setCode(b);
    EXPECT_TRUE(PassageRegistry::removePassage(bulk[3]));
    // Added singly while the bulk may still be waiting for the index, and yet it has to end up
    // behind bulk[2], which came earlier.
    auto late = addCoding(first, 4, 2, a);
    EXPECT_EQ(PassageRegistry::getCodings(first), (PassageRegistry::Codings{early, bulk[2], late, bulk[0]}));
    // The answers by code have to agree with the list of the document: bulk[0] has gone over to B,
    // and bulk[3] was removed before it was ever asked for.
    EXPECT_EQ(PassageRegistry::getCodingsWithCode(a), (PassageRegistry::Codings{early, bulk[2], late}));
    // The first text was made before the second, so its coding at 4 comes before the one at 1.
    EXPECT_EQ(PassageRegistry::getCodingsWithCode(b), (PassageRegistry::Codings{bulk[0], bulk[1]}));
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(a), 3);

    // A second bulk, and the project's passages gone before any question.
    PassageRegistry::addCodings({PassageRegistry::createCoding(second, 3, 2, a)});
    PassageRegistry::removeAllPassages(project);
    // Codings still waiting to be indexed must be dropped with the others, or this first question
    // would bring them back.
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(a), 0);
    EXPECT_EQ(PassageRegistry::countCodingsWithCode(b), 0);
}

TEST_F(PassageRegistryTest, CodingsWithTheirMemosAndSourceIds)
{
    auto text = addText(L"Interview", {L"some words here and there"});
    auto code = addCode(L"A");
    // The later comment is registered first, so that the order of their memos has to come from the
    // comments' positions.
    auto late = addComment(text, 12, 3, L"late remark");
    auto early = addComment(text, 2, 3, L"early remark");
    auto textMemo = DocumentRegistry::createMemoFromParagraphs(text, {L"text memo"});
    text->setMemo(textMemo);
    addCoding(textMemo, 0, 4, code);
    addCoding(late->getMemo(), 0, 4, code);
    addCoding(early->getMemo(), 0, 5, code);
    addCoding(text, 6, 2, code);

    // The text's own coding comes first, then those in the memos of its comments by the position
    // of the comments, 2 before 12, and the one in the text's memo last.
    EXPECT_EQ(spansOf(PassageRegistry::getCodingsWithCodeAndMemos(text, code)),
              (Spans{{6, 2}, {0, 5}, {0, 4}, {0, 4}}));

    auto g1 = GroupRegistry::createGroup(L"G1", project, -1, false);
    auto g2 = GroupRegistry::createGroup(L"G2", project, -1, false);
    auto g3 = GroupRegistry::createGroup(L"G3", project, -1, false);
    // The text joins g2 only further down, after g3, so the order of joining differs from the
    // order of the groups.
    g1->addMember(text);
    g3->addMember(text);
    auto groupMemo = DocumentRegistry::createMemoFromParagraphs(g2, {L"group memo"});
    g2->setMemo(groupMemo);
    auto inGroupMemo = addCoding(groupMemo, 0, 5, code);
    g2->addMember(text);
    // The coding in the group's own memo and the four of its member text with its memos make five.
    EXPECT_EQ(PassageRegistry::getGroupCodingsWithCode(g2, code).size(), 5u);

    // The text's id comes first, then its groups in the order they were made, not the order in
    // which the text joined them.
    const std::vector<int> textAndGroups{text->getId(), g1->getId(), g2->getId(), g3->getId()};
    EXPECT_EQ(PassageRegistry::getSourceIds(addCoding(text, 0, 1, code).get()), textAndGroups);
    // A coding in the memo of a comment counts as one of the text that the comment stands in, with
    // the same groups.
    EXPECT_EQ(PassageRegistry::getSourceIds(addCoding(late->getMemo(), 0, 1, code).get()), textAndGroups);
    // The memo belongs to the group itself, so the members of the group play no part.
    EXPECT_EQ(PassageRegistry::getSourceIds(inGroupMemo.get()), std::vector<int>{g2->getId()});
    // The memo's owner is an empty weak pointer. With no owner to follow, a coding in it has no
    // source, and the list stays empty.
    auto orphan = std::make_shared<Memo>(Memoable::WeakPtr{});
    EXPECT_TRUE(PassageRegistry::getSourceIds(addCoding(orphan, 0, 0, code).get()).empty());
}

TEST_F(PassageRegistryTest, ClosingAProjectRemovesItsPassagesCodingsFirst)
{
    auto other = ProjectRegistry::createProject();
    ProjectRegistry::addProject(other);
    auto text = DocumentRegistry::createText(L"Elsewhere", {L"abcdef"}, other);
    DocumentRegistry::addDocument(text, -1, other, false);
    // The comment is registered before the coding and also starts before it, so neither reason
    // could put the coding first in the notices below.
    auto comment = PassageRegistry::createComment(text, 0, 1, nullptr);
    PassageRegistry::addComment(comment, false);
    auto coding = PassageRegistry::createCoding(text, 2, 2, other->getAllMemoCode());
    PassageRegistry::addCoding(coding, false);
    auto group = GroupRegistry::createGroup(L"G", other, -1, false);
    PassageLog all;
    // Registered with false, the observer hears every project, also this one, which is not the
    // current one.
    PassageRegistry::addObserver(&all, false);

    ProjectRegistry::closeProject(other);
    // The codings are removed as one batch and the comments as a second, so each pair of notices
    // is complete before the next begins.
    EXPECT_EQ(all.events, (Events{L"removing 2+2", L"removed 2+2", L"removing 0+1", L"removed 0+1"}));
    EXPECT_TRUE(PassageRegistry::getPassages(text).empty());
    // The closed project's coding was the last one made; the registry must not go on holding it.
    EXPECT_EQ(PassageRegistry::getLastCoding(), nullptr);
    EXPECT_TRUE(GroupRegistry::getGroups(other).empty());
    EXPECT_EQ(GroupRegistry::getLastGroup(other), nullptr);
    PassageRegistry::removeObserver(&all);

    // Emptying the current project in place forgets its passages silently.
    auto mine = addCoding(addText(5), 0, 2, addCode(L"A"));
    log.events.clear();
    // Unlike the close above this sends no notices, although the log listens to the current
    // project.
    ProjectRegistry::removeProject(project);
    EXPECT_TRUE(PassageRegistry::getPassages(mine->getDocument()).empty());
    EXPECT_EQ(PassageRegistry::getLastCoding(), nullptr);
    EXPECT_TRUE(log.events.empty());
}

// A close drops the index of every code whose codings all went with the
// closed project; a code with codings elsewhere keeps exactly those, whether
// the codings came one by one or in bulk and were never asked for by code.
TEST_F(PassageRegistryTest, ClosingAProjectLeavesTheCodingsOfOtherProjectsIndexed)
{
    // The second round repeats the first with the codings still waiting to be indexed at the
    // close, which takes another way through the registry.
    for (const bool inBulk : {false, true}) {
        SCOPED_TRACE(inBulk ? "in bulk" : "one by one");
        auto other = ProjectRegistry::createProject();
        ProjectRegistry::addProject(other);
        auto far = DocumentRegistry::createText(L"Elsewhere", {L"abcdefghij"}, other);
        DocumentRegistry::addDocument(far, -1, other, false);
        CodeRegistry::createCode(other->getRootCode(), L"Theirs", -1, false);
        auto theirs = CodeRegistry::getLastCode();
        auto near = addText(20);
        // Used in both projects: after the close its index must lose one coding and keep two. Mine
        // has codings only here, Theirs only in the project that goes.
        auto shared = addCode(L"Shared");
        auto mine = addCode(L"Mine");
        const PassageRegistry::Codings kept = {PassageRegistry::createCoding(near, 1, 2, shared),
                                               PassageRegistry::createCoding(near, 1, 2, mine),
                                               PassageRegistry::createCoding(near, 5, 2, shared)};
        const PassageRegistry::Codings going = {PassageRegistry::createCoding(far, 1, 2, shared),
                                                PassageRegistry::createCoding(far, 1, 2, theirs),
                                                PassageRegistry::createCoding(far, 3, 4, theirs)};
        // Those that will go are registered first, so they stand before the kept ones and removing
        // them shifts what remains.
        for (const auto* list : {&going, &kept})
            if (inBulk)
                PassageRegistry::addCodings(*list);
            else
                for (const auto& coding : *list)
                    PassageRegistry::addCoding(coding, false);

        ProjectRegistry::closeProject(other);
        // Nothing has asked for codings by code before the close, so in the bulk round this is the
        // first such question.
        EXPECT_EQ(PassageRegistry::getCodingsWithCode(shared), (PassageRegistry::Codings{kept[0], kept[2]}));
        EXPECT_EQ(PassageRegistry::getCodingsWithCode(mine), PassageRegistry::Codings{kept[1]});
        EXPECT_EQ(PassageRegistry::countCodingsWithCode(theirs), 0);
        EXPECT_TRUE(PassageRegistry::getPassages(far).empty());
        // The list still owns these codings, so their addresses are valid and a null answer can
        // only mean that they are not registered.
        for (const auto& coding : going)
            EXPECT_EQ(PassageRegistry::getSharedPassage(coding.get()), nullptr);
        // Clears the current project's passages so that the next round starts without them.
        PassageRegistry::removeAllPassages(project);
    }
}
