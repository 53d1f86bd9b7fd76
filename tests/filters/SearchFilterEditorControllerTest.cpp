// The search controller against a recorder of the results: what a search
// shows and counts, how Escape, a reset and a start during a run end it, and
// autocode as one undo step with its memo on its code.
#include <chrono>
#include <functional>
#include <map>

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "../commands/CommandFixture.h"
#include "base/Constants.h"
#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "data/Memo.h"
#include "filters/SearchFilter.h"
#include "gui/CursorManager.h"
#include "filters/SearchFilterEditorController.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "gui/RgbColours.h"
#include "EnglishTexts.h"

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
        if (onAdd)
            onAdd();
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
    // What showing a hit costs, as a test lets its clock move.
    std::function<void()> onAdd;
};

// The status line as the run sees it.
class ProgressRecorder : public SearchProgress {
public:
    void showSearchProgress(const std::wstring& text, int durationMs, int percent) override
    {
        if (onShow)
            onShow();
        texts.push_back(text);
        durations.push_back(durationMs);
        percents.push_back(percent);
    }
    std::vector<std::wstring> texts;
    std::vector<int> durations;
    std::vector<int> percents;
    // What drawing the status line costs, as a test lets its clock move.
    std::function<void()> onShow;
};

} // namespace search_controller_test
} // namespace

using search_controller_test::ProgressRecorder;
using search_controller_test::ResultRecorder;

class SearchFilterEditorControllerTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        qvtest::useEnglishTexts();
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
        PreferenceManager::preferences().setDefaultInt(CODEMANAGER_INSERT_BOTTOM, 1, true);
        PreferenceManager::preferences().setDefaultInt(SEARCHRESULT_WORDRANGE, 1, true);
        addTexts();
        frame = std::make_unique<qvtest::TestFrame>(wxSize(900, 400));
        panel = new SearchFilter(frame->frame());
        controller = std::make_unique<SearchFilterEditorController>();
        controller->setResultView(&view);
        controller->setProgress(&progress);
        controller->setEscapeTest([this] { return escapeAfter >= 0 && view.added >= escapeAfter; });
        controller->setYield([this] {
            ++yields;
            if (duringYield)
                duringYield();
        });
        // The run's clock moves only as a test moves it.
        controller->setClock([this] { return now; });
        controller->setSearchFilter(panel);
    }
    void TearDown() override
    {
        controller.reset();
        frame.reset();
        qvtest::pumpEvents();
        CommandTest::TearDown();
    }
    virtual void addTexts()
    {
        interview = DocumentRegistry::createText(
            L"T1", std::vector<std::wstring>{L"aa bbbb cc", L"dd ee bbbb ff", L"gg"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(interview, project));
        // 150 hits: more than the run shows without yielding.
        std::wstring words;
        for (int index = 0; index < 150; ++index)
            words += L"zz ";
        CommandStack::execute(Command::createAddDocumentCommand(
            DocumentRegistry::createText(L"Many", std::vector<std::wstring>{words}, project), project));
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
    ProgressRecorder progress;
    int yields = 0;
    int escapeAfter = -1;
    std::chrono::steady_clock::time_point now;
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
    search("zz", SearchResultContext::CONTEXT_WORD);
    EXPECT_EQ(panel->getHitCount(), -1);
    EXPECT_EQ(panel->getPassageCount(), -1);
    EXPECT_FALSE(panel->getAutocodeButton()->IsShown());

    // A start during the yield is refused; the run goes on to its end.
    int starts = 0;
    duringYield = [&] {
        ++starts;
        panel->runSearch();
    };
    search("zz", SearchResultContext::CONTEXT_WORD);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(panel->getPassageCount(), 150);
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
    EXPECT_EQ(toWxColour(code->getColour()), wxColour(239, 124, 0));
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

// The run reports its progress once per percentage point and lets events
// through every 50th hit only while the progress stands still.
TEST_F(SearchFilterEditorControllerTest, ProgressOncePerPercentagePoint)
{
    struct Case {
        const char* term;
        int hits;
        int yields;
    };
    // 150 hits: the first gives 0 %, so the run yields there and at 50 and
    // 100 only when those hits raise nothing; 2 hits raise the progress each.
    for (const Case& run : {Case{"zz", 150, 1}, Case{"bbbb", 2, 0}}) {
        SCOPED_TRACE(run.term);
        progress = {};
        yields = 0;
        search(run.term, SearchResultContext::CONTEXT_WORD);
        ASSERT_EQ(panel->getHitCount(), run.hits);
        ASSERT_FALSE(progress.percents.empty());
        EXPECT_EQ(progress.percents.front(), 0);
        EXPECT_EQ(progress.percents.back(), 100);
        EXPECT_TRUE(std::is_sorted(progress.percents.begin() + 1, progress.percents.end(), std::less_equal<int>()));
        EXPECT_TRUE(std::adjacent_find(progress.percents.begin() + 1, progress.percents.end())
                    == progress.percents.end());
        EXPECT_LE(progress.percents.size(), std::size_t(std::min(run.hits, 100) + 1));
        for (std::size_t index = 0; index < progress.texts.size(); ++index) {
            EXPECT_EQ(progress.texts[index], L"Searching…");
            EXPECT_EQ(progress.durations[index], 1000);
        }
        EXPECT_EQ(yields, run.yields);
    }
}

// A run that works for the yield interval lets the event loop through, however
// the progress moves: with each hit taking that long, after every hit.
TEST_F(SearchFilterEditorControllerTest, ALongRunYieldsAtTheInterval)
{
    // Each reading a whole interval after the one before.
    controller->setClock([this] { return now += SearchFilterEditorController::yieldInterval; });
    search("zz", SearchResultContext::CONTEXT_WORD);
    ASSERT_EQ(panel->getHitCount(), 150);
    EXPECT_EQ(yields, 150);
    EXPECT_EQ(panel->getPassageCount(), 150);
}

// The window stands still no longer than the interval at either end of a run:
// the set-up before the first stretch counts towards that stretch, and the end
// (the counts, the marks, the inputs back) waits for a stretch of its own
// after a stretch that has worked for half the interval.
TEST_F(SearchFilterEditorControllerTest, TheSetUpAndTheEndFitTheInterval)
{
    using namespace std::chrono_literals;
    const struct {
        const char* what;
        std::chrono::milliseconds setUp;
        std::chrono::milliseconds perHit;
        int yields;
    } cases[] = {
        {"all quick: no pass", 0ms, 0ms, 0},
        {"a set-up of a whole interval: a pass after the first hit", 8ms, 0ms, 1},
        {"hits of half the interval: the end in a stretch of its own", 0ms, 2ms, 1},
        {"hits under half the interval: the end at once", 0ms, 1ms, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        yields = 0;
        // The first progress message comes in the set-up.
        progress = {};
        progress.onShow = [&] {
            if (progress.texts.empty())
                now += c.setUp;
        };
        view.onAdd = [&] { now += c.perHit; };
        int countAtFirstPass = -2;
        duringYield = [&] {
            if (countAtFirstPass == -2)
                countAtFirstPass = panel->getPassageCount();
        };
        search("bbbb", SearchResultContext::CONTEXT_WORD);
        EXPECT_EQ(yields, c.yields);
        EXPECT_EQ(panel->getPassageCount(), 2);
        EXPECT_EQ(view.added, 2);
        // The counts come with the end, after any pass.
        if (c.yields > 0) {
            EXPECT_NE(countAtFirstPass, 2);
        }
        view.added = 0;
    }
    progress.onShow = nullptr;
    view.onAdd = nullptr;
}

// The small project of three texts and four codes: a hit alone, with one word
// of context and with its paragraph, and autocode's code, memo and undo step.
class SearchOnTinyTest : public SearchFilterEditorControllerTest {
protected:
    void addTexts() override
    {
        interview = DocumentRegistry::createText(
            L"T1", std::vector<std::wstring>{L"aaaa bbbb cccc dddd eeee ffff"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(interview, project));
        for (const auto& [title, content] : {std::pair{L"T2", L"gggg hhhh iiii"}, {L"T3", L"jjjj kkkk llll mmmm"}})
            CommandStack::execute(Command::createAddDocumentCommand(
                DocumentRegistry::createText(title, std::vector<std::wstring>{content}, project), project));
        newCode(L"A");
        const Code::Ptr b = newCode(L"B");
        CommandStack::execute(Command::createNewCodeCommand(L"B1", b, -1));
        newCode(L"C");
    }
};

TEST_F(SearchOnTinyTest, BbbbWithContextAndAutocode)
{
    const struct {
        SearchResultContext context;
        Range shown;
    } cases[] = {
        {SearchResultContext::CONTEXT_WORD, Range(5, 4)},
        {SearchResultContext::CONTEXT_WORD_RANGE, Range(0, 14)},
        {SearchResultContext::CONTEXT_PARAGRAPH, Range(0, 29)},
    };
    for (const auto& each : cases) {
        search("bbbb", each.context);
        ASSERT_EQ(view.blocks.size(), 1u);
        EXPECT_EQ(view.blocks[0].document, interview);
        EXPECT_EQ(view.blocks[0].range, each.shown);
    }

    search("bbbb", SearchResultContext::CONTEXT_WORD_RANGE);
    panel->getAutocodeButton()->click();
    qvtest::pumpEvents();
    const Code::Ptr code = CodeRegistry::getLastCode();
    EXPECT_EQ(toWxColour(code->getColour()).GetRGB(), wxColour(L"#EF7C00").GetRGB());
    ASSERT_TRUE(code->hasMemo());
    EXPECT_EQ(code->getMemo()->getContent(), L"Search term: bbbb\nRange: Whole project\nResults as: +- 1 words");
    const auto codings = PassageRegistry::getDocumentCodingsWithCode(interview, code);
    ASSERT_EQ(codings.size(), 1u);
    EXPECT_EQ(codings.front()->getRange(), Range(0, 14));

    stack->undo();
    EXPECT_TRUE(panel->getAutocodeButton()->IsShown());
    EXPECT_TRUE(PassageRegistry::getDocumentCodingsWithCode(interview, code).empty());
    stack->redo();
    EXPECT_FALSE(panel->getAutocodeButton()->IsShown());
    EXPECT_EQ(PassageRegistry::getDocumentCodingsWithCode(interview, code).size(), 1u);
    EXPECT_TRUE(code->hasMemo());
}

// Long texts: the run lets the event loop through while it searches them, not
// only while it shows the hits; a reset or an abort there ends it before
// anything is shown.
class SearchOfLongTextsTest : public SearchFilterEditorControllerTest {
protected:
    void addTexts() override
    {
        // Each 12,000 characters with one hit at its end.
        for (const wchar_t* title : {L"L1", L"L2", L"L3", L"L4"}) {
            std::wstring words;
            for (int index = 0; index < 2000; ++index)
                words += L"aaaaa ";
            words += L"qqqq";
            CommandStack::execute(Command::createAddDocumentCommand(
                DocumentRegistry::createText(title, std::vector<std::wstring>{words}, project), project));
        }
    }
};

TEST_F(SearchOfLongTextsTest, ThePassesWhileTheTextsAreSearchedEndTheRunCleanly)
{
    controller->setClock([this] { return now += SearchFilterEditorController::yieldInterval; });
    int shownAtFirstPass = -1;
    duringYield = [&] {
        if (shownAtFirstPass < 0)
            shownAtFirstPass = view.added;
    };
    search("qqqq", SearchResultContext::CONTEXT_WORD);
    EXPECT_EQ(shownAtFirstPass, 0);
    EXPECT_EQ(panel->getHitCount(), 4);
    EXPECT_EQ(view.blocks.size(), 4u);

    // A reset in that pass: nothing is shown and the counts stay reset.
    view.added = 0;
    duringYield = [&] {
        if (view.added == 0)
            panel->resetSearch();
    };
    search("qqqq", SearchResultContext::CONTEXT_WORD);
    EXPECT_EQ(view.added, 0);
    EXPECT_TRUE(view.blocks.empty());
    EXPECT_EQ(panel->getHitCount(), -1);
    EXPECT_EQ(panel->getPassageCount(), -1);
    EXPECT_FALSE(panel->isSearching());

    // Aborted in that pass: every hit is counted, none is shown.
    duringYield = [&] { panel->setAborted(true); };
    search("qqqq", SearchResultContext::CONTEXT_WORD);
    EXPECT_TRUE(panel->isAborted());
    EXPECT_EQ(view.added, 0);
    EXPECT_EQ(panel->getHitCount(), 4);
    EXPECT_EQ(panel->getPassageCount(), 0);
    EXPECT_FALSE(panel->isSearching());
}

// The hits follow the chosen texts in the order they were chosen.
TEST_F(SearchOfLongTextsTest, HitsFollowTheOrderOfTheChosenTexts)
{
    std::map<std::wstring, Text::Ptr> texts;
    for (const auto& text : DocumentRegistry::getDocuments(project))
        texts[text->getTitle()] = text;
    panel->setTexts({texts[L"L4"], texts[L"L1"], texts[L"L3"]});
    search("qqqq", SearchResultContext::CONTEXT_WORD);
    std::vector<std::wstring> order;
    for (const ShownRange& block : view.blocks)
        order.push_back(std::dynamic_pointer_cast<Text>(block.document)->getTitle());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"L4", L"L1", L"L3"}));
}

// Without a pass of its own the run goes on from the event loop in
// stretches: the start returns at once, the window's events come between the
// stretches, and whatever changes what it searches ends it.
TEST_F(SearchOfLongTextsTest, FromTheEventLoopARunEndsByItselfOrByWhatChangesItsMaterial)
{
    controller->setYield(nullptr);
    controller->setClock([this] { return now += SearchFilterEditorController::yieldInterval; });
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        int hits;
        std::size_t shown;
    } cases[] = {
        {"nothing", [] {}, 4, 4},
        {"a command", [this] { newCode(L"New"); }, -1, 0},
        {"Escape", [this] { panel->setAborted(true); }, 4, 0},
        {"the project's close", [] { ProjectRegistry::setCurrentProject(ProjectRegistry::createProject()); }, -1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectRegistry::setCurrentProject(project);
        progress = {};
        view.added = 0;
        search("qqqq", SearchResultContext::CONTEXT_WORD);
        ASSERT_TRUE(panel->isSearching());
        EXPECT_TRUE(CursorManager::getInstance().isBusy());
        c.meanwhile();
        ASSERT_TRUE(qvtest::pumpUntil([&] { return !panel->isSearching(); }));
        EXPECT_FALSE(CursorManager::getInstance().isBusy());
        EXPECT_EQ(panel->getHitCount(), c.hits);
        EXPECT_EQ(view.blocks.size(), c.shown);
        EXPECT_FALSE(panel->getAutocodeButton()->IsShown() && c.shown == 0);
        // The texts' half of the bar moves while they are searched.
        EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
        if (c.shown > 0) {
            EXPECT_GT(progress.percents.size(), 2u);
            EXPECT_EQ(progress.percents.back(), 100);
        }
    }
    ProjectRegistry::setCurrentProject(project);
}
