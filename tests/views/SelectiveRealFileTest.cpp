// A real project of another program, imported, fills the selective view:
// each side shows exactly the codings of its selection, merged where they
// meet, text by text in the order the texts were chosen (or the project's).
#include "views/SelectiveViewArea.h"

#include "GuiTest.h"
#include "TempDir.h"
#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterData.h"
#include "DemoPackage.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"
#include "views/TabSelectorControllers.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <algorithm>
#include <set>

namespace {

using Spans = std::vector<std::pair<int, int>>;

// Per text, in the order given: the codings of the codes, merged where they
// overlap or meet, as the editor shows them.
std::vector<std::pair<const Text*, Spans>> expectedBlocks(const std::vector<std::shared_ptr<Text>>& texts,
                                                          const std::set<const Code*>& codes)
{
    std::vector<std::pair<const Text*, Spans>> result;
    for (const auto& text : texts) {
        Spans spans;
        for (const auto& coding : PassageRegistry::getCodings(text))
            if (codes.contains(coding->getCode().get()) && coding->getLength() > 0)
                spans.emplace_back(coding->getStart(), coding->getEnd());
        std::sort(spans.begin(), spans.end());
        Spans merged;
        for (const auto& span : spans)
            if (!merged.empty() && span.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        if (!merged.empty())
            result.emplace_back(text.get(), merged);
    }
    return result;
}

std::vector<std::pair<const Text*, Spans>> shownBlocks(const Editor* editor)
{
    std::vector<std::pair<const Text*, Spans>> result;
    for (const DocRange& range : editor->getData().ranges) {
        const auto* text = dynamic_cast<const Text*>(range.getDocument().get());
        if (!text)
            continue;
        if (result.empty() || result.back().first != text)
            result.emplace_back(text, Spans());
        result.back().second.emplace_back(range.getStart(), range.getStart() + range.getLength());
    }
    return result;
}

} // namespace

TEST(SelectiveRealFileTest, TheQualCoderDemoFillsBothSides)
{
    QV_REQUIRE_EXTERNAL();
    const qvtest::DemoPackage demo;
    ASSERT_TRUE(demo.project) << demo.loader.getErrorMessage();
    const auto project = demo.project;
    const auto texts = DocumentRegistry::getDocuments(project);
    // The codes most used first, so that every side has something to show.
    auto codes = project->getCodes();
    std::stable_sort(codes.begin(), codes.end(), [](const auto& x, const auto& y) {
        return PassageRegistry::countCodingsWithCode(x) > PassageRegistry::countCodingsWithCode(y);
    });
    ASSERT_GE(texts.size(), 2u);
    ASSERT_GE(codes.size(), 3u);

    {
        qvtest::TestFrame frame(wxSize(1200, 800));
        auto* view = dynamic_cast<SelectiveViewArea*>(SelectiveViewArea::create(frame.frame()));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame.show();
        view->setActive(true);
        view->selectTab(selective_tab::COMPARISON);

        // Side A: the last two texts, in reverse, with three codes (OR).
        FilterData a;
        const std::vector<std::shared_ptr<Text>> chosenTexts{texts.back(), texts[texts.size() - 2]};
        a.setTexts(chosenTexts);
        a.setCodes(std::vector<std::shared_ptr<Code>>{codes[0], codes[1], codes[2]});
        view->getFilterA()->setFilterData(a);
        // Side B: one code over the whole project.
        FilterData b;
        b.setCodes(std::vector<std::shared_ptr<Code>>{codes[1]});
        view->getFilterB()->setFilterData(b);
        qvtest::pumpEvents();

        const auto expectedA = expectedBlocks(chosenTexts, {codes[0].get(), codes[1].get(), codes[2].get()});
        const auto expectedB = expectedBlocks(texts, {codes[1].get()});
        ASSERT_FALSE(expectedA.empty());
        ASSERT_FALSE(expectedB.empty());
        EXPECT_EQ(shownBlocks(view->getEditorA()), expectedA);
        EXPECT_EQ(shownBlocks(view->getEditorB()), expectedB);
        EXPECT_TRUE(view->getFilterA()->isResultAvailable());
        const SelectionViewData record = view->getSelectionViewData();
        EXPECT_EQ(record.a.codes.size(), 3u);
        EXPECT_EQ(record.b.codes.size(), 1u);
    }
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
}
