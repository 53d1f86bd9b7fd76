// The comment selector's tabs: the order new entities take, where the
// selection goes when its entity leaves, and what each update announces.
#include "../../data/ModelFixture.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "panels/data/CommentTabList.h"

#include <map>
#include <sstream>
#include <string>

namespace {

// Each test starts with four codes, A to D, so that a row of tabs can be written as short text
// such as "C,B,A selected=B". list() turns such text into input, and state() turns the tabs back
// into text.
class CommentTabListTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        for (const char* name : {"A", "B", "C", "D"}) {
            // getLastCode() hands back the code made just before, so nothing may be created
            // between these two calls, or the name would map to another code.
            CodeRegistry::createCode(project->getRootCode(), wxString(name).ToStdWstring(), -1, false);
            codes[name] = CodeRegistry::getLastCode();
        }
    }
    // "A,B" -> the list; "-" stands for an empty entry, "x" for an expired one.
    CommentTabList::List list(const std::string& names)
    {
        // An empty string yields no token and so an empty list, while "-,x" yields two entries
        // that lead to no living entity. A name outside A to D makes at() throw.
        CommentTabList::List result;
        std::stringstream in(names);
        std::string name;
        while (std::getline(in, name, ','))
            if (name == "-")
                result.emplace_back();
            else if (name == "x")
                result.push_back(expired);
            else
                result.push_back(codes.at(name));
        return result;
    }
    static std::string names(const CommentTabList::List& entities)
    {
        std::string text;
        for (const auto& entity : entities) {
            // An entity that is gone, or is no code, gives null here and prints as "?". No
            // expected string contains that, so a dead tab fails the comparison.
            const auto code = std::dynamic_pointer_cast<Code>(entity.lock());
            text += (text.empty() ? "" : ",") + (code ? wxString(code->getName()).ToStdString() : std::string("?"));
        }
        return text;
    }
    std::string state(const CommentTabList& tabs)
    {
        const auto chosen = std::dynamic_pointer_cast<Code>(tabs.getSelected().lock());
        return names(tabs.getShown()) + " selected=" + (chosen ? wxString(chosen->getName()).ToStdString() : "none");
    }

    std::map<std::string, Code::Ptr> codes;
    // The temporary shared pointer dies at the end of this initialisation, so the weak one has
    // expired before a test body runs.
    std::weak_ptr<Memoable> expired = std::make_shared<Code>(L"gone");
};

} // namespace

TEST_F(CommentTabListTest, SetDataSequences)
{
    struct Step {
        const char* data; // a list, or "select X" (not moved to the front)
        const char* shown; // tabs and selection after the step
        const char* fired; // "selected", "cleared" or ""
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The steps of a case build on each other, and the tabs keep their own order, not that of the
    // list. After "A,B,C" they read C,B,A; when B leaves with "C,A", the tab right behind it was
    // A, so A is chosen although C comes first.
    const Case cases[] = {
        {"new entities enter at the front, the last selected",
         {{"A,B", "B,A selected=B", "selected"}, {"A,B,C", "C,B,A selected=C", "selected"},
          {"A,C", "C,A selected=C", ""}}},
        {"the same entities in another order change nothing",
         {{"A,B", "B,A selected=B", "selected"}, {"B,A", "B,A selected=B", ""}}},
        {"the selection follows to the next tab",
         {{"A,B,C", "C,B,A selected=C", "selected"}, {"B", "B selected=B", "selected"}}},
        {"selected B leaves: A that followed it",
         {{"A", "A selected=A", "selected"}, {"A,B", "B,A selected=B", "selected"},
          {"A,B,C", "C,B,A selected=C", "selected"}, {"select B", "C,B,A selected=B", "selected"},
          {"C,A", "C,A selected=A", "selected"}}},
        {"selected A leaves, nothing follows: the last remaining",
         {{"A,B,C", "C,B,A selected=C", "selected"}, {"select A", "C,B,A selected=A", "selected"},
          {"C,B", "C,B selected=B", "selected"}}},
        {"selected B and its follower A leave: the last remaining",
         {{"A,B,C", "C,B,A selected=C", "selected"}, {"select B", "C,B,A selected=B", "selected"},
          {"C", "C selected=C", "selected"}}},
        {"an empty list clears",
         {{"A,B", "B,A selected=B", "selected"}, {"", " selected=none", "cleared"}}},
        {"repeats: a same-length list still drops the entity that left",
         {{"A,B", "B,A selected=B", "selected"}, {"A,A", "A selected=A", "selected"}}},
        {"repeats against another entity are a change",
         {{"A,A", "A selected=A", "selected"}, {"A,B", "B,A selected=B", "selected"}}},
        {"empty and expired entries get no tab",
         {{"-,A,x", "A selected=A", "selected"}, {"-,x", " selected=none", "cleared"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommentTabList tabs;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.data);
            std::string fired;
            // The prefix is seven characters long, so substr(7) leaves just the name: "select B"
            // gives "B".
            if (std::string(step.data).starts_with("select ")) {
                fired = tabs.select(codes.at(std::string(step.data).substr(7)), false) ? "selected" : "";
            } else {
                const auto update = tabs.setData(list(step.data));
                // cleared is looked at first, so an update that empties the tabs counts as
                // "cleared" whatever selectionChanged says.
                fired = update.cleared ? "cleared" : update.selectionChanged ? "selected" : "";
            }
            EXPECT_EQ(state(tabs), step.shown);
            EXPECT_EQ(fired, step.fired);
        }
    }
}

TEST_F(CommentTabListTest, SelectMovesOnlyShownLivingOtherEntities)
{
    CommentTabList tabs;
    // This selects C, the last newcomer, and shows C,B,A. The three refused calls below ask for a
    // move to the front, and the first state check proves that they left the order alone.
    tabs.setData(list("A,B,C"));
    EXPECT_FALSE(tabs.select(codes["C"], true)); // already selected
    EXPECT_FALSE(tabs.select(codes["D"], true)); // not shown
    EXPECT_FALSE(tabs.select(expired, true));
    EXPECT_TRUE(tabs.select(codes["A"], false));
    EXPECT_EQ(state(tabs), "C,B,A selected=A");
    EXPECT_TRUE(tabs.select(codes["B"], true));
    EXPECT_EQ(state(tabs), "B,C,A selected=B");
    // The list handed in stays as it was given.
    EXPECT_EQ(names(tabs.getData()), "A,B,C");
}
