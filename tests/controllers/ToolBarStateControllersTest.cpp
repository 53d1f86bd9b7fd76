// The export entries that follow the window: "Current view…" by the view in
// front and what it holds, the frequency table by the current project's codes
// and texts.
#include "controllers/ToolBarStateControllers.h"

#include "FakeToolBar.h"
#include "GuiTest.h"
#include "TinyProject.h"
#include "filters/data/SingleFilter.h"
#include "managers/GroupManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using StateBar = qvtest::FakeToolBar;

// The view selector as the rule sees it; the search view has no export
// unless a case gives it one.
class FakeViews : public ViewSelectorActionObserveable, public CurrentViewSource {
public:
    int getCurrentViewId() const override { return id; }
    // Any id but 281 and 273 has an export here, even -1, so the refusal in the "no view" step has
    // to come from the controller itself.
    bool hasViewExport(int viewId) const override { return viewId != 281 && (viewId != 273 || searchExport); }
    size_t getCurrentTableCellCount() const override { return cells; }
    ViewSelectorActionObserveable& getViewSelectorActions() override { return *this; }

    // The id is stored before the notice goes out, so a listener that asks for the current view
    // during the call gets the new one.
    void select(int viewId)
    {
        id = viewId;
        notify(ViewSelectorAction::VIEW_SELECTED);
    }

    int id = -1;
    // Read on demand and changed without a notice. A step that sets it must also announce
    // something, or the controller has no occasion to look again.
    size_t cells = 0;
    bool searchExport = false;
};

// A selection filter: the rule reads its data, FILTER_CHANGED announces it.
class FakeFilter : public FilterActionObserveable, public FilterDataInterface {
public:
    // Stores first and notifies second, so a listener calling getFilterData from within the notice
    // reads the new value.
    void setFilterData(const FilterData& value) override
    {
        data = value;
        notify(FilterAction::FILTER_CHANGED);
    }
    FilterData getFilterData() const override { return data; }
    FilterData data;
};

// Runs one controller through a list of steps that build on each other: the view, filters and
// selections left by one step are the starting point of the next, so steps cannot be reordered or
// dropped singly.
TEST(ToolBarExportViewController, EachViewHasItsRule)
{
    qvtest::TinyProject tiny;
    qvtest::TestFrame frame;
    ToolBarExportViewController controller;
    // Two bars are attached to show that a change reaches each of them, not just the first or the
    // last one added.
    StateBar horizontal, vertical;
    FakeViews views;
    SingleFilter textFilter;
    FakeFilter selectiveA, selectiveB, summary, textTable;
    SearchFilterActionObserveable search;
    SelectorActionObserveable tableSelector;
    GroupManager* groups = GroupManager::create(frame.frame());
    groups->rebuildLabels();
    groups->setFlags(GroupManager::singleSelection, true);
    // Declared after the controller, the bars and the sources, so the subscriptions are destroyed
    // before the objects they connect. The position matters too: links[3] is the text filter's
    // subscription, which is ended by hand near the end.
    Subscription links[] = {controller.addToolBar(&horizontal),       controller.addToolBar(&vertical),
                            controller.setViewSelector(&views),       controller.setTextFilter(&textFilter),
                            controller.addSelectiveFilter(&selectiveA), controller.addSelectiveFilter(&selectiveB),
                            controller.setSummaryFilter(&summary),    controller.setTextTableFilter(&textTable),
                            controller.setSearchFilter(&search),      controller.setTableSelector(&tableSelector),
                            controller.setGroupManager(groups)};
    // Builds filter data that holds nothing but the given codes, which is what the selective view
    // waits for.
    const auto codes = [&](std::vector<std::shared_ptr<Code>> list) {
        FilterData data;
        data.setCodes(list);
        return data;
    };
    // One change and the state expected right after it; the text names the step in a failure
    // message.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool enabled;
    };
    // The text view needs a text, a group alone is not enough. The selective view needs a code in
    // either selection: B's code enables it, emptying B disables it, A's code enables it again.
    // The table view follows the cell count, looked up again when the table selector or the
    // table's filter reports. A finished search is remembered while the view has no export, so
    // gaining one and selecting the view again is enough; starting a search or leaving the view
    // keeps it, a reset clears it.
    const Step steps[] = {
        {"no view", [&] { views.select(-1); }, false},
        {"text view, nothing chosen", [&] { views.select(283); }, false},
        {"a group but no text", [&] { textFilter.setGroups({tiny.g1}); }, false},
        {"one text", [&] { textFilter.setTexts({tiny.t1}); }, true},
        {"summary view, whatever it holds", [&] { views.select(281); }, false},
        {"its filter changes", [&] { summary.setFilterData(codes({tiny.a})); }, false},
        {"selective view, texts alone", [&] { views.select(275); }, false},
        {"selection B with one code", [&] { selectiveB.setFilterData(codes({tiny.b})); }, true},
        {"B emptied", [&] { selectiveB.setFilterData(FilterData()); }, false},
        {"A with a code", [&] { selectiveA.setFilterData(codes({tiny.c})); }, true},
        {"group view, none selected", [&] { views.select(285); }, false},
        {"a group selected", [&] { groups->selectGroup(tiny.g2, true, false); }, true},
        {"table view without cells", [&] { views.select(269); }, false},
        {"the other table with cells", [&] { views.cells = 3; tableSelector.notify(SelectorAction::SELECTED); }, true},
        {"a filter empties it", [&] { views.cells = 0; textTable.setFilterData(FilterData()); }, false},
        // Without an export of its own the search view never offers one.
        {"search view, finished", [&] { views.select(273); search.notify(SearchFilterAction::SEARCH_FINISHED); }, false},
        {"with its export", [&] { views.searchExport = true; views.select(273); }, true},
        {"search started only", [&] { search.notify(SearchFilterAction::START_SEARCH); }, true},
        {"away and back", [&] { views.select(283); views.select(273); }, true},
        {"search reset", [&] { search.notify(SearchFilterAction::RESET_SEARCH); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The controller's own answer and both bars are compared, so a right answer that was not
        // passed on to a bar also fails.
        EXPECT_EQ(controller.isCurrentViewExportable(), step.enabled);
        EXPECT_EQ(horizontal.currentView, step.enabled);
        EXPECT_EQ(vertical.currentView, step.enabled);
    }

    // A group deleted since it was selected offers nothing to export; the
    // text filter's owner gone: the text view offers nothing either.
    views.select(285);
    // The group selected in the earlier step is still selected, so coming back to the group view
    // offers the export at once.
    EXPECT_TRUE(horizontal.currentView);
    // The group leaves the registry and the test gives up its own handle as well; the update that
    // follows must then cope with a selection whose group has been removed.
    GroupRegistry::removeGroup(tiny.g2);
    tiny.g2.reset();
    controller.updateToolBars();
    EXPECT_FALSE(horizontal.currentView);
    textFilter.setTexts({tiny.t2});
    // The filter object lives on and still holds a text. That the text view now offers nothing can
    // therefore come only from the ended subscription.
    links[3].end();
    views.select(283);
    EXPECT_FALSE(horizontal.currentView);
}

// The entry needs at least one code and one text in the current project. Each is taken away and
// given back in turn, so that neither alone is enough.
TEST(ToolBarRegistriesController, TheFrequencyTableWaitsForACodeAndAText)
{
    qvtest::TinyProject tiny;
    ToolBarRegistriesController controller;
    StateBar bar;
    const auto project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    Subscription link = controller.addToolBar(&bar);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool enabled;
    };
    // Kept outside the steps because the same text is added, removed and added again.
    std::shared_ptr<Text> text;
    // As above, each step continues from the last. Deleting the last created code works because A
    // is the only code this test has created by then. When another project is loaded, the current
    // one still holds B and the text, so the entry stays enabled.
    const Step steps[] = {
        {"empty project", [] {}, false},
        {"a code", [&] { CodeRegistry::createCode(project->getRootCode(), L"A", -1, true); }, false},
        {"and a text", [&] {
             text = DocumentRegistry::createText(L"T", std::vector<std::wstring>{L"x"}, project);
             DocumentRegistry::addDocument(text, -1, project, true);
         }, true},
        {"the code deleted", [&] { CodeRegistry::deleteCode(CodeRegistry::getLastCode()); }, false},
        {"a code again", [&] { CodeRegistry::createCode(project->getRootCode(), L"B", -1, true); }, true},
        {"the text removed", [&] { DocumentRegistry::removeDocument(text); }, false},
        {"back", [&] { DocumentRegistry::addDocument(text, -1, project, true); }, true},
        // Another project loaded (a merge source) says nothing about this one.
        {"another project loaded", [&] { ProjectRegistry::notifyProjectLoaded(ProjectRegistry::createProject()); },
         true},
        {"the full project current and loaded", [&] {
             ProjectRegistry::setCurrentProject(tiny.project);
             ProjectRegistry::notifyProjectLoaded(tiny.project);
         }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(bar.distribution, step.enabled);
    }
    // The current project is global state and is the tiny one by now. It is cleared so that it
    // does not stay current after this test.
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
}

} // namespace
