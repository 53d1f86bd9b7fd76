/*
 * Checks the member list of a single group: uniqueness, order, moving, and entries whose member
 * has been destroyed. The group holds its members weakly, so each test keeps its own pointers to
 * the texts and codes it still needs. titles() turns the list into strings, which makes order and
 * expired entries visible in one comparison.
 */
#include "data/Group.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include "PassageFixture.h"

class GroupTest : public PassageModelTest {
protected:
    // Titles of the living members, "-" for an expired one.
    static std::vector<std::wstring> titles(const Group& group)
    {
        std::vector<std::wstring> result;
        for (const auto& entry : group.getMembers()) {
            auto member = entry.lock();
            // An expired entry locks to null, and a dynamic cast of null is null again, so it ends
            // up as "-" instead of failing.
            auto* item = dynamic_cast<Memoable*>(member.get());
            result.push_back(item ? item->getTitle() : L"-");
        }
        return result;
    }
    using Titles = std::vector<std::wstring>;
};

TEST_F(GroupTest, MembersAreUniqueAndOrdered)
{
    Group group(L"G");
    auto t1 = addText(L"T1", {L"a"});
    auto t2 = addText(L"T2", {L"b"});
    auto t3 = addText(L"T3", {L"c"});
    auto code = addCode(L"C");
    EXPECT_TRUE(group.addMember(t1));
    // A second add is refused and leaves the member where it was.
    EXPECT_FALSE(group.addMember(t1));
    group.addMember(t2);
    group.addMember(t3);
    EXPECT_EQ(titles(group), (Titles{L"T1", L"T2", L"T3"}));
    EXPECT_EQ(group.indexOfMember(t3), 2);
    // For something that is no member the answer is the member count, one past the last index, and
    // not -1.
    EXPECT_EQ(group.indexOfMember(code), 3);
    EXPECT_EQ(group.getMemberAfter(t2), t3);
    EXPECT_EQ(group.getMemberAfter(t3), nullptr);
    EXPECT_EQ(group.getMemberAfter(code), nullptr);
    EXPECT_FALSE(group.removeMember(code));
    EXPECT_EQ(group.findTextByTitle(L"T2"), t2);
    EXPECT_EQ(group.findTextByTitle(L"t2"), nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(group.toString().rfind(L"G (", 0), 0u);
    EXPECT_EQ(group.getTitle(), L"G");
}

TEST_F(GroupTest, MovingAMember)
{
    auto t1 = addText(L"T1", {L"a"});
    auto t2 = addText(L"T2", {L"b"});
    auto t3 = addText(L"T3", {L"c"});
    auto outsider = addText(L"Out", {L"d"});
    struct Case {
        const char* what;
        Text::Ptr member;
        Text::Ptr before;
        Titles result;
    };
    const Case cases[] = {
        {"before the first", t3, t1, {L"T3", L"T1", L"T2"}},
        {"to the end", t1, nullptr, {L"T2", L"T3", L"T1"}},
        // Before something that is no member: the member stays, at the end.
        {"before an outsider", t1, outsider, {L"T2", L"T3", L"T1"}},
        {"before itself", t2, t2, {L"T1", L"T2", L"T3"}},
        // Not a member yet: logged, and put in all the same.
        {"an outsider", outsider, t2, {L"T1", L"Out", L"T2", L"T3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new group with T1, T2, T3, so the moves do not build on each
        // other.
        Group group(L"G");
        for (const auto& text : {t1, t2, t3})
            group.addMember(text);
        // Keeps the message about moving an outsider out of the test output.
        wxLogNull quiet;
        group.moveMemberBefore(c.member, c.before);
        EXPECT_EQ(titles(group), c.result);
    }
}

TEST_F(GroupTest, ExpiredMembersStillTakeTheirPlace)
{
    Group group(L"G");
    // Made before the other: the registry remembers the last text made.
    auto gone = DocumentRegistry::createText(L"Gone", {L"b"}, project);
    auto kept = addText(L"Kept", {L"a"});
    group.addMember(gone);
    group.addMember(kept);
    // Drops the last owner. The entry stays in the group, which still counts 2 and keeps "Kept" at
    // index 1.
    gone.reset();
    EXPECT_EQ(titles(group), (Titles{L"-", L"Kept"}));
    EXPECT_EQ(group.getMemberCount(), 2);
    EXPECT_EQ(group.indexOfMember(kept), 1);
    EXPECT_EQ(group.findTextByTitle(L"Gone"), nullptr);
    // An empty pointer matches the expired entry at index 0; without a match the answer would be
    // the count, 2.
    EXPECT_EQ(group.indexOfMember(Groupable::WeakPtr{}), 0);
    group.clearMembers();
    EXPECT_TRUE(group.isEmpty());
}
