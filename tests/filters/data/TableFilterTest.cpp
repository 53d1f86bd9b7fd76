/*
 * Drives a table filter and a single filter through tables of steps and checks after each step the
 * exact announcements a FilterRecorder logged. The steps of a table run on one filter, so each
 * starts from the state its predecessor left and their order matters. The table filter's hook
 * writes into the same log, which fixes its place among the signals. Separate tests cover the
 * flags of codes handed out, how a handler stops a notification, and a text removed through the
 * registry.
 */
#include "filters/data/TableFilter.h"

#include <functional>

#include <gtest/gtest.h>

#include "FilterRecorder.h"
#include "MiniFixture.h"
#include "filters/data/SingleFilter.h"

namespace {
namespace table_filter_test {

// The table filter with its hook written into the same log.
class HookedTableFilter : public TableFilter {
public:
    explicit HookedTableFilter(FilterRecorder& recorder) : recorder(recorder) {}

protected:
    // Its entry is expected once per change, after the TEXT, GROUP and CODE signals and before
    // CHANGED.
    void onFilterDataChanged() override { recorder.note("hook"); }

private:
    FilterRecorder& recorder;
};

} // namespace table_filter_test
} // namespace

using table_filter_test::HookedTableFilter;

// The helper is public because the steps reach it through a TableFilterTest&: a test body belongs
// to a class derived from the fixture, where protected access through a reference to the base is
// refused.
class TableFilterTest : public MiniTest {
public:
    CodeFilterData codes(const Codes& list) { return CodeFilterData{list, false, CodeFilterOperator::OR}; }
};

// Each step and the exact announcements it causes.
TEST_F(TableFilterTest, StepsAndAnnouncements)
{
    // announced is the whole log the step must leave, with an empty string for a step that must
    // stay silent.
    struct Step {
        const char* name;
        std::function<void(TableFilterTest&, TableFilter&)> run;
        std::string announced;
    };
    const std::vector<Step> steps = {
        {"texts T1", [](TableFilterTest& f, TableFilter& t) { t.setTexts(Texts{f.t1}); }, "TEXT hook CHANGED"},
        {"texts T1 again", [](TableFilterTest& f, TableFilter& t) { t.setTexts(Texts{f.t1}); }, ""},
        {"codes P,Q", [](TableFilterTest& f, TableFilter& t) { t.setCodes(f.codes(Codes{f.p, f.q})); },
         "CODE hook CHANGED"},
        {"codes Q,P", [](TableFilterTest& f, TableFilter& t) { t.setCodes(f.codes(Codes{f.q, f.p})); }, ""},
        {"groups G", [](TableFilterTest& f, TableFilter& t) { t.setGroups(Groups{f.g}); }, "GROUP hook CHANGED"},
        {"the same selection in another order, other flags",
         [](TableFilterTest& f, TableFilter& t) {
             // Same entries as held, with Q before P and other flags set: neither order nor flags
             // count as a change.
             FilterData same;
             same.setTexts(Texts{f.t1});
             same.setCodes(Codes{f.q, f.p});
             same.setGroups(Groups{f.g});
             same.withSubcodes = true;
             same.codeOperator = CodeFilterOperator::NAND;
             same.setTableSelection(true);
             t.setFilterData(same);
         },
         ""},
        {"other texts and codes at once",
         [](TableFilterTest& f, TableFilter& t) {
             // Starting from the held data keeps group G, so GROUP is not announced; two changed
             // lists in one call still give a single hook and CHANGED.
             FilterData other = t.getFilterData();
             other.setTexts(Texts{f.t2});
             other.setCodes(Codes{f.q});
             t.setFilterData(other);
         },
         "TEXT CODE hook CHANGED"},
        {"codes Q,Q then Q,P: repeats count",
         [](TableFilterTest& f, TableFilter& t) {
             // Q becomes Q,Q and then Q,P. The last two have equal length and every entry of Q,Q
             // occurs in Q,P, so a comparison that ignores repeats could miss the second change.
             t.setCodes(f.codes(Codes{f.q, f.q}));
             t.setCodes(f.codes(Codes{f.q, f.p}));
         },
         "CODE hook CHANGED CODE hook CHANGED"},
        {"reset", [](TableFilterTest&, TableFilter& t) { t.reset(); }, "TEXT GROUP CODE hook CHANGED"},
        {"reset when empty", [](TableFilterTest&, TableFilter& t) { t.reset(); }, ""},
        {"reset holding only codes",
         [](TableFilterTest& f, TableFilter& t) {
             // The filter is empty here, so the reset has only codes to clear and announces
             // neither TEXT nor GROUP.
             t.setCodes(f.codes(Codes{f.p}));
             t.reset();
         },
         "CODE hook CHANGED CODE hook CHANGED"},
        {"activation", [](TableFilterTest&, TableFilter& t) {
             t.setActive(true);
             t.setActive(true);
             t.setActive(false);
         },
         "ACTIVATE DEACTIVATE"},
    };
    FilterRecorder recorder;
    HookedTableFilter filter(recorder);
    recorder.follow(filter);
    for (const Step& step : steps) {
        step.run(*this, filter);
        EXPECT_EQ(recorder.take(), step.announced) << step.name;
    }
}

TEST_F(TableFilterTest, CodesAreHandedOutPlain)
{
    TableFilter filter;
    // Both flags differ from what getCodes() must hand out, so the checks below show that they are
    // dropped.
    filter.setCodes(CodeFilterData{Codes{p}, true, CodeFilterOperator::AND});
    const CodeFilterData out = filter.getCodes();
    EXPECT_EQ(names(out.codes), L"P");
    EXPECT_FALSE(out.withSubcodes);
    EXPECT_EQ(out.codeOperator, CodeFilterOperator::OR);
    EXPECT_FALSE(filter.getData().tableSelection);
}

TEST_F(TableFilterTest, SignalBaseRules)
{
    TableFilter filter;
    // Nothing connected: the notification goes on.
    EXPECT_EQ(filter.FilterActionObserveable::notify(FilterAction::FILTER_CHANGED), SlotResult::NEXT_SLOT);

    // A handler of ACTIVATE sees the new state; one that breaks stops the later ones for that notification.
    struct Listener : ActionListener {
        TableFilter* filter = nullptr;
        bool activeSeen = false;
        int secondRuns = 0;
        bool breakFirst = true;
        SlotResult onActivate(FilterActionSlotData) { activeSeen = filter->isActive(); return SlotResult::NEXT_SLOT; }
        SlotResult first(FilterActionSlotData)
        {
            return breakFirst ? SlotResult::BREAK_HANDLING : SlotResult::NEXT_SLOT;
        }
        SlotResult second(FilterActionSlotData) { ++secondRuns; return SlotResult::NEXT_SLOT; }
    } listener;
    listener.filter = &filter;
    filter.FilterActionObserveable::connect(FilterAction::ACTIVATE, &Listener::onActivate, &listener);
    filter.FilterActionObserveable::connect(FilterAction::FILTER_CHANGED, &Listener::first, &listener);
    // Connected after first, so it is the one a break from first skips.
    filter.FilterActionObserveable::connect(FilterAction::FILTER_CHANGED, &Listener::second, &listener);
    filter.setActive(true);
    EXPECT_TRUE(listener.activeSeen);
    EXPECT_EQ(filter.FilterActionObserveable::notify(FilterAction::FILTER_CHANGED), SlotResult::BREAK_HANDLING);
    EXPECT_EQ(listener.secondRuns, 0);
    listener.breakFirst = false;
    // With first passing on, the count goes from 0 to 1: the break held for one notification and
    // did not disconnect second.
    filter.FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
    EXPECT_EQ(listener.secondRuns, 1);
    filter.setActive(false);
}

class SingleFilterTest : public MiniTest {};

TEST_F(SingleFilterTest, StepsAndAnnouncements)
{
    // texts is what the filter must hold after the step, spelled by names().
    struct Step {
        const char* name;
        std::function<void(SingleFilterTest&, SingleFilter&)> run;
        std::string announced;
        std::wstring texts;
    };
    // A single filter keeps one text, the last of a list: Anna, Ben leaves Ben. Setting groups
    // drops the held text, which is announced only if there was one; the groups themselves are not
    // kept.
    const std::vector<Step> steps = {
        {"texts A", [](SingleFilterTest& f, SingleFilter& s) { s.setTexts(Texts{f.t1}); }, "CHANGED", L"Anna"},
        {"texts A again", [](SingleFilterTest& f, SingleFilter& s) { s.setTexts(Texts{f.t1}); }, "", L"Anna"},
        {"texts A, B", [](SingleFilterTest& f, SingleFilter& s) { s.setTexts(Texts{f.t1, f.t2}); }, "CHANGED",
         L"Ben"},
        {"same text with codes, groups and flags",
         [](SingleFilterTest& f, SingleFilter& s) {
             FilterData d;
             d.setTexts(Texts{f.t2});
             d.setCodes(Codes{f.p});
             d.setGroups(Groups{f.g});
             d.withSubcodes = true;
             d.codeOperator = CodeFilterOperator::AND;
             s.setData(d);
         },
         "", L"Ben"},
        {"no texts", [](SingleFilterTest&, SingleFilter& s) { s.setTexts(Texts{}); }, "CHANGED", L""},
        {"no texts again", [](SingleFilterTest&, SingleFilter& s) { s.setTexts(Texts{}); }, "", L""},
        {"groups on an empty filter", [](SingleFilterTest& f, SingleFilter& s) { s.setGroups(Groups{f.g}); }, "",
         L""},
        {"texts C", [](SingleFilterTest& f, SingleFilter& s) { s.setTexts(Texts{f.t3}); }, "CHANGED", L"Clara"},
        {"groups while a text is held", [](SingleFilterTest& f, SingleFilter& s) { s.setGroups(Groups{f.g}); },
         "CHANGED", L""},
        {"another text removed", [](SingleFilterTest& f, SingleFilter& s) {
             // The one CHANGED comes from setting Clara on a filter the step before emptied;
             // removing Anna adds nothing.
             s.setTexts(Texts{f.t3});
             s.documentRemoving(f.t1.get());
         },
         "CHANGED", L"Clara"},
        {"the held text removed", [](SingleFilterTest& f, SingleFilter& s) { s.documentRemoving(f.t3.get()); },
         "CHANGED", L""},
    };
    FilterRecorder recorder;
    SingleFilter filter;
    recorder.follow(filter);
    for (const Step& step : steps) {
        step.run(*this, filter);
        EXPECT_EQ(recorder.take(), step.announced) << step.name;
        EXPECT_EQ(names(filter.getTexts()), step.texts) << step.name;
        EXPECT_TRUE(filter.getGroups().empty()) << step.name;
    }
}

TEST_F(SingleFilterTest, TheRegistryRemovalReachesIt)
{
    FilterRecorder recorder;
    SingleFilter filter;
    recorder.follow(filter);
    filter.setTexts(Texts{t2});
    // Discards the CHANGED from setting the text, so the next take holds only what the removal
    // causes.
    recorder.take();
    DocumentRegistry::removeDocument(t2);
    EXPECT_EQ(recorder.take(), "CHANGED");
    // This checks the list itself: an expired entry left in it would fail.
    EXPECT_TRUE(filter.getTexts().empty());
}
