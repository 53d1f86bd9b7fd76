// The view panel area with the program's six views: each builds its windows
// when it is first shown, what waited for them runs then, and what a view's
// filter was given before shows when it is.
#include "views/ViewPanelArea.h"

#include "GuiTest.h"
#include "ProjectBuilder.h"
#include "base/PreferenceManager.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterData.h"
#include "filters/data/SingleFilter.h"
#include "localisation/TextTables.h"
#include "views/SelectiveViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewArea.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <map>
#include <string>
#include <vector>

namespace {

const std::vector<int> viewIds = {view_id::TEXT,    view_id::SELECTIVE, view_id::GROUP,
                                  view_id::SUMMARY, view_id::TABLE,     view_id::SEARCH};

class ViewPanelAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceManager::texts().overlayValues(initEnglishTexts());
        builder.project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(builder.project);
        frame = std::make_unique<qvtest::TestFrame>(wxSize(900, 700));
        area = ViewPanelArea::create(frame->frame());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(area, 1, wxEXPAND);
        frame->frame()->SetSizer(sizer);
        frame->show();
        qvtest::pumpEvents();
    }
    void TearDown() override
    {
        frame.reset();
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(builder.project);
    }
    // Shown as the view switch shows a view: activated, then shown.
    void show(int id)
    {
        if (ViewArea* current = area->getCurrentView())
            current->setActive(false);
        ViewArea* view = area->getViewArea(id);
        view->setActive(true);
        area->showView(view);
        qvtest::pumpEvents();
    }
    std::vector<int> builtViews() const
    {
        std::vector<int> built;
        for (const auto& [id, view] : area->getViews())
            if (view->isBuilt())
                built.push_back(id);
        return built;
    }

    qvtest::ProjectBuilder builder;
    std::unique_ptr<qvtest::TestFrame> frame;
    ViewPanelArea* area = nullptr;
};

TEST_F(ViewPanelAreaTest, EachViewBuildsItsWindowsWhenFirstShown)
{
    // Before: every view is an empty panel that already has its tab's label;
    // a reset and the table export's question find nothing to do.
    ASSERT_EQ(area->getViews().size(), viewIds.size());
    for (int id : viewIds) {
        ViewArea* view = area->getViewArea(id);
        ASSERT_NE(view, nullptr) << id;
        EXPECT_FALSE(view->isBuilt()) << id;
        EXPECT_TRUE(view->GetChildren().empty()) << id;
        EXPECT_FALSE(view->getData().label.empty()) << id;
    }
    area->resetViewAreas();
    EXPECT_EQ(area->getCurrentTable(), nullptr);
    EXPECT_EQ(builtViews(), std::vector<int>{});

    // Each view shown is built, with windows, and stays so; the others wait.
    std::vector<int> expected;
    for (int id : {view_id::TABLE, view_id::SEARCH, view_id::TEXT, view_id::TABLE}) {
        show(id);
        if (std::find(expected.begin(), expected.end(), id) == expected.end())
            expected.push_back(id);
        std::vector<int> built = expected;
        std::sort(built.begin(), built.end());
        EXPECT_EQ(builtViews(), built) << id;
        EXPECT_FALSE(area->getViewArea(id)->GetChildren().empty()) << id;
        EXPECT_TRUE(area->getViewArea(id)->IsShown()) << id;
    }
    // The table view built has its chosen table for the export.
    EXPECT_NE(area->getCurrentTable(), nullptr);
    area->resetViewAreas();
    EXPECT_EQ(builtViews(), (std::vector<int>{view_id::TABLE, view_id::SEARCH, view_id::TEXT}));
}

TEST_F(ViewPanelAreaTest, WhatWaitsForAViewRunsOnceWhenItIsBuilt)
{
    ViewArea* summary = area->getViewArea(view_id::SUMMARY);
    std::vector<std::string> log;
    Subscription kept = summary->whenBuilt([&log, summary] {
        // The windows exist when it runs.
        log.push_back(summary->GetChildren().empty() ? "kept, empty" : "kept");
    });
    Subscription ended = summary->whenBuilt([&log] { log.push_back("ended"); });
    ended.end();
    EXPECT_TRUE(log.empty());

    show(view_id::SUMMARY);
    show(view_id::TEXT);
    show(view_id::SUMMARY);
    EXPECT_EQ(log, std::vector<std::string>{"kept"});
    // Asked of a built view it runs at once.
    Subscription late = summary->whenBuilt([&log] { log.push_back("late"); });
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "late"}));
}

TEST_F(ViewPanelAreaTest, ATextChosenBeforeTheTextViewIsBuiltShowsWhenItIsShown)
{
    const auto text = builder.addText(L"Early", L"Chosen before the editor existed.");
    auto* view = dynamic_cast<TextViewArea*>(area->getViewArea(view_id::TEXT));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->getSingleFilter(), nullptr);
    view->getSingleFilter()->setTexts({text});
    EXPECT_FALSE(view->isBuilt());

    show(view_id::TEXT);
    ASSERT_NE(view->getEditor(), nullptr);
    Block* first = view->getEditor()->getFirstBlock();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDocument(), text);

    // A reset before the build empties the filter: nothing shows then.
    auto* again = new TextViewArea(area);
    again->getSingleFilter()->setTexts({text});
    again->reset();
    again->ensureBuilt();
    EXPECT_EQ(again->getEditor()->getFirstBlock(), nullptr);
}

TEST_F(ViewPanelAreaTest, CodesGivenToAnUnshownSelectiveViewShowWhenItIsShown)
{
    const auto text = builder.addText(L"Coded", L"Hello world, said the speaker.");
    const auto code = builder.addCode(L"Greeting");
    builder.code(text, 0, 5, code);
    auto* view = dynamic_cast<SelectiveViewArea*>(area->getViewArea(view_id::SELECTIVE));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isBuilt());
    // The filter is the first need: the view is built, still hidden.
    FilterData chosen;
    chosen.setCodes(std::vector<std::shared_ptr<Code>>{code});
    view->getFilterA()->setFilterData(chosen);
    EXPECT_TRUE(view->isBuilt());
    EXPECT_FALSE(view->IsShown());

    show(view_id::SELECTIVE);
    ASSERT_NE(view->getEditorA()->getFirstBlock(), nullptr);
    EXPECT_EQ(view->getEditorA()->getFirstBlock()->getDocument(), text);
}

} // namespace
