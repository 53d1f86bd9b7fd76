// The search controller against a recorder of the results: what a search
// shows and counts, how Escape, a reset and a start during a run end it, and
// autocode as one undo step with its memo on its code.
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "../commands/CommandFixture.h"
#include "Constants.h"
#include "GuiTest.h"
#include "PreferenceManager.h"
#include "commands/Command.h"
#include "data/Memo.h"
#include "filters/SearchFilter.h"
#include "filters/SearchFilterEditorController.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "localisation/TextTables.h"

namespace {
namespace search_controller_test {

// Shows ranges as the result editor does: overlapping or touching ranges of a
// document become one block.
class ResultRecorder : public SearchResultView {
public:
    void clear() override { blocks.clear(); }
    void addRange(const std::shared_ptr<Document>& document, const Range& range) override
    {
        ++added;
        for (ShownRange& block : blocks)
            if (block.document == document && range.getStart() <= block.range.getEnd()
                && block.range.getStart() <= range.getEnd()) {
                const int start = std::min(block.range.getStart(), range.getStart());
                const int end = std::max(block.range.getEnd(), range.getEnd());
                block.range = Range(start, end - start);
                return;
            }
        blocks.push_back({document, range});
    }
    void showSearchText(const std::wstring& term, int) override { marked = term; }
    std::vector<ShownRange> getShownRanges() const override { return blocks; }

    std::vector<ShownRange> blocks;
    std::wstring marked;
    int added = 0;
};

} // namespace search_controller_test
} // namespace

using search_controller_test::ResultRecorder;

class SearchFilterEditorControllerTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        PreferenceManager::texts().overlayValues(initEnglishTexts());
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
        PreferenceManager::preferences().setDefaultInt(CODEMANAGER_INSERT_BOTTOM, 1, true);
        PreferenceManager::preferences().setDefaultInt(SEARCHRESULT_WORDRANGE, 1, true);
        interview = DocumentRegistry::createText(
            L"T1", std::vector<std::wstring>{L"aa bbbb cc", L"dd ee bbbb ff", L"gg"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(interview, project));
        frame = std::make_unique<qvtest::TestFrame>(wxSize(900, 400));
        panel = new SearchFilter(frame->frame());
        controller = std::make_unique<SearchFilterEditorController>();
        controller->setResultView(&view);
        controller->setEscapeTest([this] { return escapeAfter >= 0 && view.added >= escapeAfter; });
        controller->setYield([this] {
            if (duringYield)
                duringYield();
        });
        controller->setSearchFilter(panel);
    }
    void TearDown() override
    {
        controller.reset();
        frame.reset();
        qvtest::pumpEvents();
        CommandTest::TearDown();
    }
    void search(const wxString& term, SearchResultContext context)
    {
        panel->getSearchField()->SetFocus();
        panel->getSearchField()->getTextCtrl()->ChangeValue(term);
        wxCommandEvent changed(wxEVT_TEXT, panel->getSearchField()->getTextCtrl()->GetId());
        panel->getSearchField()->getTextCtrl()->GetEventHandler()->ProcessEvent(changed);
        panel->getContextButton(context)->click();
        qvtest::pumpEvents();
        panel->runSearch();
    }

    Text::Ptr interview;
    std::unique_ptr<qvtest::TestFrame> frame;
    SearchFilter* panel = nullptr;
    ResultRecorder view;
    int escapeAfter = -1;
    std::function<void()> duringYield;
    std::unique_ptr<SearchFilterEditorController> controller;
};

TEST_F(SearchFilterEditorControllerTest, HitsPassagesAndContext)
{
    search("bbbb", SearchResultContext::CONTEXT_WORD);
    EXPECT_EQ(panel->getHitCount(), 2);
    EXPECT_EQ(panel->getPassageCount(), 2);
    EXPECT_EQ(view.marked, L"bbbb");
    ASSERT_EQ(view.blocks.size(), 2u);
    EXPECT_EQ(view.blocks[0].range, Range(3, 4));

    // Whole paragraphs: the two neighbouring paragraphs touch and form one block.
    search("bbbb", SearchResultContext::CONTEXT_PARAGRAPH);
    EXPECT_EQ(panel->getHitCount(), 2);
    ASSERT_EQ(view.blocks.size(), 1u);
    EXPECT_EQ(view.blocks[0].range.getStart(), 0);
    EXPECT_EQ(panel->getPassageCount(), 1);

    // An option changed: the results go at once.
    panel->getCaseButton()->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(view.blocks.empty());
    EXPECT_EQ(panel->getHitCount(), -1);
}

TEST_F(SearchFilterEditorControllerTest, EscapeResetAndASecondStartEndTheRun)
{
    // Escape held after the first hit was shown: the run stops there.
    escapeAfter = 1;
    search("bbbb", SearchResultContext::CONTEXT_WORD);
    EXPECT_TRUE(panel->isAborted());
    EXPECT_EQ(view.blocks.size(), 1u);
    escapeAfter = -1;

    // A reset during the run's yield ends it, and no result arrives after it.
    duringYield = [this] { panel->resetSearch(); };
    search("bbbb", SearchResultContext::CONTEXT_WORD);
    EXPECT_EQ(panel->getHitCount(), -1);
    EXPECT_EQ(panel->getPassageCount(), -1);
    EXPECT_FALSE(panel->getAutocodeButton()->IsShown());

    // A start during the yield is refused; the run goes on to its end.
    int starts = 0;
    duringYield = [&] {
        ++starts;
        panel->runSearch();
    };
    search("bbbb", SearchResultContext::CONTEXT_WORD);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(panel->getPassageCount(), 2);
    EXPECT_FALSE(panel->isSearching());
}

TEST_F(SearchFilterEditorControllerTest, AutocodeIsOneStepWithItsMemo)
{
    search("bbbb", SearchResultContext::CONTEXT_WORD_RANGE);
    ASSERT_GT(panel->getPassageCount(), 0);
    const auto shown = view.blocks;
    panel->getAutocodeButton()->click();
    qvtest::pumpEvents();
    const Code::Ptr code = CodeRegistry::getLastCode();
    EXPECT_EQ(code->getName(), L"bbbb");
    EXPECT_EQ(code->getColour(), wxColour(239, 124, 0));
    ASSERT_TRUE(code->hasMemo());
    const std::wstring memo = code->getMemo()->getContent();
    EXPECT_EQ(std::count(memo.begin(), memo.end(), L'\n'), 2) << memo;
    EXPECT_EQ(memo, L"Search term: bbbb\nRange: Whole project\nResults as: +- 1 words");
    EXPECT_EQ(PassageRegistry::getDocumentCodingsWithCode(interview, code).size(), shown.size());
    EXPECT_FALSE(panel->getAutocodeButton()->IsShown());
    EXPECT_EQ(CommandStack::getContextOf(project), CommandContext::NONE);

    // Undo takes code, codings and memo at once and offers autocode again;
    // redo brings them back, the memo on its code, and hides the button.
    stack->undo();
    EXPECT_TRUE(PassageRegistry::getDocumentCodingsWithCode(interview, code).empty());
    EXPECT_TRUE(panel->getAutocodeButton()->IsShown());
    stack->redo();
    EXPECT_TRUE(code->hasMemo());
    EXPECT_EQ(PassageRegistry::getDocumentCodingsWithCode(interview, code).size(), shown.size());
    EXPECT_FALSE(panel->getAutocodeButton()->IsShown());
}
