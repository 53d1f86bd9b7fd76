// What the summary gathers for each kind of chosen item and each switch, and
// in which order: one project, one table of cases.
#include "filters/data/SummaryRanges.h"

#include "../../data/ModelFixture.h"
#include "ProjectBuilder.h"
#include "filters/data/FilterData.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One row's choice: item is a word that choose() turns into a selection, and the switches follow
// in the order codings, memos, comments. In the cases below, memos brings the text of comments on
// passages, while comments brings the memos attached to a group's members or to a code's subcodes.
struct Choice {
    const char* item;
    bool codings;
    bool memos;
    bool comments;
};

} // namespace

class SummaryRangesTest : public ModelTest {
protected:
    // Lays out material where each exclusion would leave a trace: an empty memo on T2, a comment
    // of white space, a coding of one space, and codings of A inside a memo and a comment's memo.
    // Offsets follow the words, so beta in T1 is [6,10) and shows as "T1 6+4".
    void SetUp() override
    {
        ModelTest::SetUp();
        build.project = project;
        t1 = build.addText(L"T1", L"alpha beta gamma delta");
        t2 = build.addText(L"T2", L"one two three four");
        a = build.addCode(L"A");
        a1 = build.addCode(L"A1", a);
        a2 = build.addCode(L"A2", a);
        b = build.addCode(L"B");
        name(t1, "T1");
        name(t2, "T2");
        name(build.addMemo(a, L"own memo"), "A.memo");
        name(build.addMemo(a1, L"first sub"), "A1.memo");
        name(build.addMemo(a2, L"second sub"), "A2.memo");
        name(build.addMemo(b, L"b memo"), "B.memo");
        const auto t1Memo = build.addMemo(t1, L"text memo");
        name(t1Memo, "T1.memo");
        build.addMemo(t2, L"");
        const auto note1 = build.addComment(t1, 0, 5, L"note one");
        name(note1->getMemo(), "note1");
        name(build.addComment(t2, 4, 7, L"   ")->getMemo(), "note2");
        build.code(t1, 0, 5, a);
        build.code(t2, 0, 3, a);
        // [3,4) is the space between one and two; were it not left out, the codings of A and of G
        // would list an extra "T2 3+1".
        build.code(t2, 3, 4, a); // white space only
        build.code(t1, 6, 10, a1);
        build.code(t1, 11, 16, b);
        build.code(t1Memo, 0, 4, a);
        build.code(note1->getMemo(), 0, 4, a);
        // G holds the text T2 and the code B, so its cases can tell a member text's material from
        // a member code's memo.
        group = build.addGroup(L"G", {t2});
        group->addMember(b);
    }

    void name(const std::shared_ptr<Document>& document, const std::string& label) { names[document.get()] = label; }

    // Keeps the order of the ranges, as the cases compare whole lists. A document without a label
    // gets an empty one from the map's operator[], so an unexpected range still shows, for
    // instance as " 0+4", and fails the comparison.
    std::vector<std::string> gather(const SummaryFilterData& data)
    {
        std::vector<std::string> shown;
        for (const ShownRange& range : gatherSummaryRanges(data, project))
            shown.push_back(names[range.document.get()] + " " + std::to_string(range.range.getStart()) + "+"
                            + std::to_string(range.range.getLength()));
        return shown;
    }

    // Fills at most one list of the selection. "none" leaves them as they are, and a word outside
    // the known ones would put a null code into the list, so a new item needs a branch here.
    SummaryFilterData choose(const Choice& choice)
    {
        SummaryFilterData data;
        data.showCodings = choice.codings;
        data.showMemos = choice.memos;
        data.showComments = choice.comments;
        const std::string item = choice.item;
        if (item == "T1")
            data.setTexts(std::vector<std::shared_ptr<Text>>{t1});
        else if (item == "G")
            data.setGroups(std::vector<std::shared_ptr<Group>>{group});
        else if (item != "none")
            data.setCodes(std::vector<std::shared_ptr<Code>>{item == "A"       ? a
                                                             : item == "B"     ? b
                                                             : item == "memos" ? project->getAllMemoCode()
                                                                               : nullptr});
        return data;
    }

    qvtest::ProjectBuilder build;
    std::map<const Document*, std::string> names;
    std::shared_ptr<Text> t1, t2;
    std::shared_ptr<Code> a, a1, a2, b;
    std::shared_ptr<Group> group;
};

TEST_F(SummaryRangesTest, GathersTheChosenItemsMaterialInTheSummaryOrder)
{
    using List = std::vector<std::string>;
    const struct {
        Choice choice;
        List expected;
    } cases[] = {
        {{"none", true, true, true}, {}},
        // A text: its codings, those in its comments' memos, then in its own memo.
        {{"T1", true, false, false}, {"T1 0+5", "T1 6+4", "T1 11+5", "note1 0+4", "T1.memo 0+4"}},
        {{"T1", false, true, false}, {"note1 0+8"}},
        {{"T1", false, false, true}, {}},
        // A group: its texts' material; the members' memos (the empty one
        // left out), code memos first; a comment's memo of white space stays.
        {{"G", true, true, true}, {"B.memo 0+6", "T2 0+3", "note2 0+3"}},
        {{"G", false, false, true}, {"B.memo 0+6"}},
        // A code: its own codings only, the white-space coding left out.
        {{"A", true, false, false}, {"T1 0+5", "note1 0+4", "T1.memo 0+4", "T2 0+3"}},
        {{"A", false, true, false}, {"note1 0+8"}},
        // Its subcodes' memos, the code latest in the code system first;
        // never its own memo.
        {{"A", false, false, true}, {"A2.memo 0+10", "A1.memo 0+9"}},
        {{"B", false, false, true}, {}},
        {{"memos", false, true, false}, {"note1 0+8", "note2 0+3"}},
    };
    for (const auto& test : cases) {
        // The trace names the failing row, for instance "G 001" for the group with only comments
        // switched on.
        SCOPED_TRACE(std::string(test.choice.item) + " " + std::to_string(test.choice.codings)
                     + std::to_string(test.choice.memos) + std::to_string(test.choice.comments));
        EXPECT_EQ(gather(choose(test.choice)), test.expected);
    }
}

TEST_F(SummaryRangesTest, AnExpiredChosenItemCountsAsNoChoice)
{
    SummaryFilterData data;
    auto gone = std::make_shared<Text>(L"gone", std::vector<std::wstring>{L"x y"}, DocumentRegistry::getNullMemo(),
                                       project);
    // The expired text stands first and the living T1 second: T1 does not step in for it, and both
    // the source and the gathered list stay empty.
    data.setTexts(std::vector<std::weak_ptr<Text>>{gone, t1});
    gone.reset();
    EXPECT_TRUE(summarySourceOf(data).empty());
    EXPECT_TRUE(gather(data).empty());
}

TEST_F(SummaryRangesTest, GroupMembersTextsCountForWhatTheSummaryShows)
{
    SummaryFilterData byGroup = choose({"G", true, true, false});
    SummaryFilterData byCode = choose({"A", true, true, false});
    const auto inMember = build.code(t2, 8, 13, b);
    // B is a member of G, but this coding lies in T1, which is not: a member code does not bring
    // in its codings elsewhere.
    const auto elsewhere = build.code(t1, 17, 22, b);
    const auto memberComment = build.addComment(t2, 0, 2, L"c");
    EXPECT_TRUE(summaryShowsCoding(byGroup, inMember.get()));
    EXPECT_FALSE(summaryShowsCoding(byGroup, elsewhere.get()));
    EXPECT_TRUE(summaryShowsComment(byGroup, memberComment.get(), project));
    // A code shows its codings anywhere, and the comments over them.
    EXPECT_FALSE(summaryShowsCoding(byCode, inMember.get()));
    // The comment covers [0,2) of T2, inside A's coding [0,3), so code A shows it.
    EXPECT_TRUE(summaryShowsComment(byCode, memberComment.get(), project));
}
