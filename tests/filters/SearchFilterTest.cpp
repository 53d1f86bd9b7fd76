// The search panel: the term rules, the options, Clear, the counts and the
// autocode button, the run of a search with its guard, Escape and the modal
// scope, and its selection rows.
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "base/Constants.h"
#include "TakeLog.h"
#include "PanelFixture.h"
#include "filters/FilterItem.h"
#include "filters/FilterRowCanvas.h"
#include "filters/SearchFilter.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/ModalScope.h"
#include "gui/QvLabel.h"
#include "gui/QvButton.h"
#include "gui/PaintedEntity.h"
#include "gui/QvCanvas.h"
#include "gui/RgbColours.h"
#include "gui/QvTextCtrl.h"

namespace {
namespace search_filter_test {

// Stands in for the search controller: on START_SEARCH it runs `during` (as a search that lets the event
// loop run would), then reports its counts.
class FakeSearch : public ActionListener {
public:
    // Joins the panel's START_SEARCH slot and keeps a reference to the panel, so the panel has to
    // outlive this object.
    explicit FakeSearch(SearchFilter& panel) : panel(panel)
    {
        panel.SearchFilterActionObserveable::connect(SearchFilterAction::START_SEARCH, &FakeSearch::onStart, this);
    }
    SlotResult onStart(SearchFilterActionSlotData)
    {
        ++starts;
        // Cleared before `during` runs, so an Escape pressed inside it still shows in isAborted()
        // once the search is over.
        panel.setAborted(false);
        // `during` is empty unless a test sets it, and calling an empty std::function would throw.
        // If the hook itself throws, the two counts below are not reported.
        if (during)
            during();
        // The counts come after the hook, so a reset made inside `during` is followed by late
        // counts, which the panel is expected to drop.
        panel.setHitCount(17);
        panel.setPassageCount(passages);
        return SlotResult::NEXT_SLOT;
    }

    SearchFilter& panel;
    std::function<void()> during;
    int starts = 0;
    int passages = 12;
};

// Writes down the search actions by name.
class SearchLog : public ActionListener {
public:
    explicit SearchLog(SearchFilter& panel)
    {
        // The actions are given as plain numbers here, so a name in the log is right only while
        // its number still stands for that action.
        panel.SearchFilterActionObserveable::connect(0, &SearchLog::onStart, this);
        panel.SearchFilterActionObserveable::connect(1, &SearchLog::onAbort, this);
        panel.SearchFilterActionObserveable::connect(2, &SearchLog::onReset, this);
        panel.SearchFilterActionObserveable::connect(3, &SearchLog::onData, this);
        panel.SearchFilterActionObserveable::connect(4, &SearchLog::onAutocode, this);
        panel.SearchFilterActionObserveable::connect(5, &SearchLog::onFinished, this);
    }
    // Hands over the names noted since the last call, joined by spaces, and empties the log: after
    // "DATA" was taken, an ignored Enter gives "".
    std::string take() { return qvtest::takeLog(log); }
    std::vector<std::string> log;

private:
    // NEXT_SLOT passes the action on. The log is connected before FakeSearch, which must still get
    // START_SEARCH for a search to report its counts.
    SlotResult note(const char* name)
    {
        log.emplace_back(name);
        return SlotResult::NEXT_SLOT;
    }
    SlotResult onStart(SearchFilterActionSlotData) { return note("START"); }
    SlotResult onAbort(SearchFilterActionSlotData) { return note("ABORT"); }
    SlotResult onReset(SearchFilterActionSlotData) { return note("RESET"); }
    SlotResult onData(SearchFilterActionSlotData) { return note("DATA"); }
    SlotResult onAutocode(SearchFilterActionSlotData) { return note("AUTOCODE"); }
    SlotResult onFinished(SearchFilterActionSlotData) { return note("FINISHED"); }
};

// Returns what the dispatcher says about the key: true when Escape goes on to others, false when a
// running search has taken it.
bool pressEscape()
{
    wxKeyEvent key = madeKeyEvent(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_ESCAPE;
    return GlobalEventCatcher::dispatchEvent(key, nullptr);
}

} // namespace search_filter_test
} // namespace

using search_filter_test::FakeSearch;
using search_filter_test::pressEscape;
using search_filter_test::SearchLog;

// Puts one search panel in a real frame with two separate records: `log` holds the search actions,
// `recorder` the announcements of a changed selection. A test that checks one step has to empty
// the record it reads first.
class SearchFilterTest : public PanelTest {
public:
    void SetUp() override
    {
        PanelTest::SetUp();
        // New preferences for each test, set before the panel is built: the panel's word range
        // label reads them, and the 5 that one test stores must not reach the next.
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
        PreferenceManager::preferences().setDefaultInt(SEARCHRESULT_WORDRANGE, 10, true);
        // The frame is the panel's wx parent and owns it, so the fixture keeps a plain pointer and
        // does not delete it.
        panel = new SearchFilter(frame->frame());
        frame->frame()->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->frame()->GetSizer()->Add(panel, 1, wxEXPAND);
        frame->show();
        // The log hears each action before the stand-in controller acts on it.
        log = std::make_unique<SearchLog>(*panel);
        search = std::make_unique<FakeSearch>(*panel);
        recorder.follow(*panel);
    }
    void TearDown() override
    {
        // Both listeners are connected to the panel and FakeSearch refers to it, so they go while
        // the panel is still there.
        search.reset();
        log.reset();
        PanelTest::TearDown();
    }
    void type(const wxString& text)
    {
        // One character at a time with the events pumped in between, as typing would do it. The
        // text is appended: type("a") and then type("b") leave "ab" in the field.
        for (wxChar c : text) {
            panel->getSearchField()->getTextCtrl()->AppendText(wxString(c));
            qvtest::pumpEvents();
        }
    }
    void enter()
    {
        // Sends the event that the Enter key gives in a text field, with the field as its source.
        // ProcessEvent works synchronously, so a search started by it is over when this returns.
        wxCommandEvent event(wxEVT_TEXT_ENTER, panel->getSearchField()->getTextCtrl()->GetId());
        event.SetEventObject(panel->getSearchField()->getTextCtrl());
        panel->getSearchField()->getTextCtrl()->GetEventHandler()->ProcessEvent(event);
    }
    void click(QvButton* button)
    {
        // The click itself is direct; pumping afterwards lets layout and other queued work finish
        // before a test looks at the panel.
        button->click();
        qvtest::pumpEvents();
    }
    // A click on the remove button of a row of the list, as the mouse gives it.
    void clickRemove(int list, std::size_t index)
    {
        FilterRowCanvas* rows = panel->getRowsCanvas();
        const wxRect button = rows->getRemoveButtonRect(list, index);
        // An ASSERT in a helper leaves just the helper. Without a button rectangle no click is
        // sent, the test is marked as failed, and its remaining lines still run.
        ASSERT_FALSE(button.IsEmpty());
        qvtest::click(rows->getCanvas(), button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
        qvtest::pumpEvents();
    }

    SearchFilter* panel = nullptr;
    std::unique_ptr<FakeSearch> search;
    std::unique_ptr<SearchLog> log;
    FilterRecorder recorder;
};

TEST_F(SearchFilterTest, TermRulesAndTheRunOfASearch)
{
    // The word range is the context of a fresh panel, and its label carries the default of 10 set
    // in SetUp.
    EXPECT_EQ(panel->getData().resultContext, SearchResultContext::CONTEXT_WORD_RANGE);
    EXPECT_TRUE(panel->getContextButton(SearchResultContext::CONTEXT_WORD_RANGE)->isToggled());
    EXPECT_EQ(panel->getContextButton(SearchResultContext::CONTEXT_WORD_RANGE)->getLabel(), "+- 10 words");

    // One character is too short a term: the change is announced, but Find stays disabled and
    // Enter starts nothing. The second character, making "ab", enables both.
    type("a");
    EXPECT_EQ(log->take(), "DATA");
    EXPECT_FALSE(panel->getFindButton()->IsEnabled());
    enter();
    EXPECT_EQ(log->take(), "");
    type("b");
    EXPECT_EQ(log->take(), "DATA");
    EXPECT_TRUE(panel->getFindButton()->IsEnabled());
    enter();
    // Enter announces the data once more before it starts the search, whereas the click on Find
    // below starts it without a DATA.
    EXPECT_EQ(log->take(), "DATA START FINISHED");
    EXPECT_EQ(panel->getHitCount(), 17);
    EXPECT_TRUE(panel->getAutocodeButton()->IsShown());
    // The label shows the passage count, 12 from FakeSearch, and not the hit count of 17.
    EXPECT_EQ(panel->getAutocodeButton()->getLabel(), "Autocode passages (12)");
    EXPECT_EQ(ModalScope::countScopes(), 0);

    click(panel->getFindButton());
    EXPECT_EQ(log->take(), "START FINISHED");
    click(panel->getAutocodeButton());
    EXPECT_EQ(log->take(), "AUTOCODE");
    // Using the button hides it, so the same result cannot be autocoded twice by clicking again.
    EXPECT_FALSE(panel->getAutocodeButton()->IsShown());
    panel->resetSearch();
    EXPECT_EQ(log->take(), "RESET");
    // A count of -1 means that there is no result, which is different from a search that found 0
    // hits.
    EXPECT_EQ(panel->getHitCount(), -1);
    EXPECT_FALSE(panel->getAutocodeButton()->IsShown());

    // The word range follows its preference.
    PreferenceManager::preferences().setInt(SEARCHRESULT_WORDRANGE, 5);
    EXPECT_EQ(panel->getContextButton(SearchResultContext::CONTEXT_WORD_RANGE)->getLabel(), "+- 5 words");
}

TEST_F(SearchFilterTest, WhileASearchRunsOnlyEscapeIsTaken)
{
    type("ab");
    // Drops the DATA entries of the typing, so that the checks below see what Escape and the
    // search do.
    log->take();
    // Escape outside a search goes on to whoever wants it.
    EXPECT_TRUE(pressEscape());
    EXPECT_EQ(log->take(), "");
    EXPECT_FALSE(panel->isAborted());

    bool inputsOff = false;
    // The hook runs in the middle of the search. The state of the inputs is stored there and
    // checked after the click, when they must be enabled again.
    search->during = [&] {
        inputsOff = !panel->getFindButton()->IsEnabled() && !panel->getCaseButton()->IsEnabled()
                    && !panel->getRowsCanvas()->IsEnabled();
        // A second start is refused.
        panel->runSearch();
        // Both presses are taken by the search, but the second announces nothing: the log below
        // holds a single ABORT between START and FINISHED.
        EXPECT_FALSE(pressEscape());
        EXPECT_FALSE(pressEscape());
    };
    click(panel->getFindButton());
    EXPECT_EQ(log->take(), "START ABORT FINISHED");
    // Still 1 although the hook called runSearch(): the nested call returned without reaching the
    // START_SEARCH slot.
    EXPECT_EQ(search->starts, 1);
    EXPECT_TRUE(inputsOff);
    // The flag outlives the search. FakeSearch clears it at the start of the next one.
    EXPECT_TRUE(panel->isAborted());
    EXPECT_TRUE(panel->getFindButton()->IsEnabled());
    EXPECT_TRUE(panel->getCaseButton()->IsEnabled());

    // A reset during the search: its late counts do not arrive.
    search->during = [&] { panel->resetSearch(); };
    // FakeSearch reports 17 hits and 12 passages after the hook has reset the panel. The count
    // must stay at -1 and the autocode button hidden.
    click(panel->getFindButton());
    EXPECT_EQ(panel->getHitCount(), -1);
    EXPECT_FALSE(panel->getAutocodeButton()->IsShown());

    // A throwing handler leaves no scope, guard or catcher behind.
    search->during = [] { throw std::runtime_error("search failed"); };
    // Called directly and not through the button, so the exception comes straight to EXPECT_THROW.
    EXPECT_THROW(panel->runSearch(), std::runtime_error);
    EXPECT_EQ(ModalScope::countScopes(), 0);
    EXPECT_FALSE(panel->isSearching());
    // True again, as outside a search: Escape is no longer caught after the exception has left
    // runSearch().
    EXPECT_TRUE(pressEscape());
    EXPECT_TRUE(panel->getFindButton()->IsEnabled());
    search->during = nullptr;
    // The run that threw has left entries too. They are dropped so that the next line shows one
    // complete, normal search.
    log->take();
    click(panel->getFindButton());
    EXPECT_EQ(log->take(), "START FINISHED");
}

TEST_F(SearchFilterTest, OptionsAndClear)
{
    type("ab");
    // Case, whole words and context all leave their defaults here, so that Clear has something to
    // put back in each of them.
    click(panel->getCaseButton());
    click(panel->getWholeWordButton());
    click(panel->getContextButton(SearchResultContext::CONTEXT_PARAGRAPH));
    EXPECT_EQ(panel->getData().resultContext, SearchResultContext::CONTEXT_PARAGRAPH);
    EXPECT_TRUE(panel->getData().caseSensitive);
    // The selected text is what brings up the Clear button, and it gives Clear a selection to
    // empty besides the options.
    panel->setTexts(Texts{t1});
    EXPECT_TRUE(panel->getClearButton()->IsShown());
    log->take();
    recorder.take();
    click(panel->getClearButton());
    // One announcement covers all three kinds, CODE included, although just a text was selected.
    EXPECT_EQ(recorder.take(), "TEXT GROUP CODE CHANGED");
    // Term, switches and context go back together, with one DATA for the lot.
    EXPECT_EQ(log->take(), "DATA");
    const SearchFilterData cleared = panel->getData();
    EXPECT_EQ(cleared.searchTerm, L"");
    EXPECT_FALSE(cleared.caseSensitive || cleared.wholeWords);
    EXPECT_EQ(cleared.resultContext, SearchResultContext::CONTEXT_WORD_RANGE);
    EXPECT_TRUE(panel->getContextButton(SearchResultContext::CONTEXT_WORD_RANGE)->isToggled());
    EXPECT_FALSE(panel->getContextButton(SearchResultContext::CONTEXT_PARAGRAPH)->isToggled());
    EXPECT_FALSE(panel->getCaseButton()->isToggled());
    EXPECT_FALSE(panel->getFindButton()->IsEnabled());
    // Empty although a context is set: the default word range does not count as content.
    EXPECT_TRUE(cleared.isEmpty());
    EXPECT_FALSE(panel->getClearButton()->IsShown());
}

// The end of a search shows the autocode button at the panel's right edge,
// under Find; where the bottom row was already there (each search after the
// first hides the button at its start) nothing above it is laid out again.
TEST_F(SearchFilterTest, TheEndOfASearchMovesOnlyTheBottomRow)
{
    // The cases share one panel and build on each other. The first has to come first, as it is the
    // one in which the bottom row is not there yet.
    struct Case {
        const char* name;
        bool withSelection;
        int passages;
        // Whether the windows above the bottom row stay where they are.
        bool upperStays;
    };
    // In the first case the new row takes height from the windows above it. Later the row's space
    // is already there, so going from (12) to (1234) changes just the button's width.
    const Case cases[] = {
        {"whole project: the row appears", false, 12, false},
        {"the same count again", false, 12, true},
        {"a wider count", false, 1234, true},
        {"a selection: the row holds Clear", true, 7, true},
    };
    int upperSizes = 0;
    // Counts the size events of the search field and the rows canvas together. Skip() lets the
    // windows handle the event as usual, without which their own layout could be cut off.
    auto countSize = [&upperSizes](wxSizeEvent& event) {
        ++upperSizes;
        event.Skip();
    };
    panel->getSearchField()->Bind(wxEVT_SIZE, countSize);
    panel->getRowsCanvas()->Bind(wxEVT_SIZE, countSize);
    type("ab");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is made once, before the search, so that Clear already holds the bottom
        // row when the autocode button joins it.
        if (c.withSelection && !panel->getClearButton()->IsShown()) {
            panel->setTexts(Texts{t1});
            qvtest::pumpEvents();
        }
        search->passages = c.passages;
        // Hides the button left by the previous case. The pump lets that layout settle, and the
        // counter is set to zero afterwards, so it holds just what the search itself causes.
        panel->resetSearch();
        qvtest::pumpEvents();
        upperSizes = 0;
        click(panel->getFindButton());
        // Compares two truths: the first case needs at least one size event above the row, the
        // others need none at all.
        EXPECT_EQ(upperSizes == 0, c.upperStays);
        QvButton* autocode = panel->getAutocodeButton();
        // IsShownOnScreen also asks the parents, so the rectangles measured below belong to a
        // button that is really displayed.
        ASSERT_TRUE(autocode->IsShownOnScreen());
        EXPECT_EQ(autocode->getLabel(), wxString::Format("Autocode passages (%d)", c.passages));
        const wxRect shown = autocode->GetScreenRect();
        const wxRect find = panel->getFindButton()->GetScreenRect();
        const wxRect whole = panel->GetScreenRect();
        EXPECT_EQ(shown.GetRight(), find.GetRight());
        // The button is as wide as its present label needs, so a longer count must have led to a
        // new width and not to a cut-off text.
        EXPECT_EQ(shown.width, autocode->GetBestSize().x);
        // The bottom margin is the top one.
        EXPECT_EQ(whole.GetBottom() - shown.GetBottom(), find.y - whole.y);
        if (c.withSelection) {
            const wxRect clear = panel->getClearButton()->GetScreenRect();
            EXPECT_EQ(clear.y, shown.y);
            // Clear stands at the left edge of the rows while the autocode button stays at the
            // right edge, on the same line.
            EXPECT_EQ(clear.x, panel->getRowsCanvas()->GetScreenRect().x);
        }
    }
}

// Each selection step, what it announces, and what the panel shows.
TEST_F(SearchFilterTest, SelectionStepsAndAnnouncements)
{
    struct Step {
        const char* name;
        std::function<void(SearchFilterTest&)> run;
        std::string announced;
        std::string shown; // whole project, rows, Clear, +subcodes
    };
    // The steps run in this order on one panel, each from the state the last one left. "the same
    // text" is silent because the first step already selected it. In the last column, "0110" means
    // rows and Clear shown, and "1000" just the whole-project label.
    const std::vector<Step> steps = {
        {"a text", [](SearchFilterTest& f) { f.panel->setTexts(Texts{f.t1}); }, "TEXT GROUP CHANGED", "0110"},
        {"the same text", [](SearchFilterTest& f) { f.panel->setTexts(Texts{f.t1}); }, "", "0110"},
        {"a code with sub-codes", [](SearchFilterTest& f) {
             // P has sub-codes, so the sub-codes button appears and the last digit turns to 1.
             f.panel->setCodes(CodeFilterData{Codes{f.p}, false, CodeFilterOperator::OR});
         },
         "CODE CHANGED", "0111"},
        {"another operator counts", [](SearchFilterTest& f) {
             // With a single code the operator joins nothing, yet the change is announced. This
             // step also turns sub-codes on, which the next one depends on.
             f.panel->setCodes(CodeFilterData{Codes{f.p}, true, CodeFilterOperator::AND});
         },
         "CODE CHANGED", "0111"},
        {"a new sub-code below a selected code with sub-codes on", [](SearchFilterTest& f) {
             // The selected code is still P, but with sub-codes on its selection now covers K2 as
             // well, so the panel has to announce it.
             CodeRegistry::createCode(f.k, L"K2", -1, true);
         },
         // Once as the code is added, once as its parent's children change.
         "CODE CHANGED CODE CHANGED", "0111"},
        {"removing the code row", [](SearchFilterTest& f) {
             f.clickRemove(FilterRowCanvas::codeList, 0);
         },
         "CODE CHANGED", "0110"},
        {"removing the text row", [](SearchFilterTest& f) {
             // The last entry goes, which leaves no selection: the rows and Clear make way for the
             // whole-project label.
             f.clickRemove(FilterRowCanvas::itemList, 0);
         },
         "TEXT GROUP CHANGED", "1000"},
        {"a new text while none is selected", [](SearchFilterTest&) {
             // No selection stands for the whole project, so a new text widens what is searched
             // and is announced like a change of the selection.
             auto text = DocumentRegistry::createText(std::wstring(L"Dora"), ProjectRegistry::getCurrentProject());
             DocumentRegistry::addDocument(text, -1, ProjectRegistry::getCurrentProject(), true);
         },
         "TEXT GROUP CHANGED", "1000"},
        {"setFilterData takes the selection and says what changed", [](SearchFilterTest& f) {
             // Works on a copy of the panel's data. The panel compares it with its own selection
             // when it is handed back and announces the difference.
             FilterData next = f.panel->getFilterData();
             next.setGroups(Groups{f.g});
             f.panel->setFilterData(next);
         },
         "TEXT GROUP CHANGED", "0110"},
        {"setFilterData with the same selection", [](SearchFilterTest& f) {
             f.panel->setFilterData(f.panel->getFilterData());
         },
         "", "0110"},
    };
    for (const Step& step : steps) {
        step.run(*this);
        // Pumped before the record is read, so announcements and layout that were queued by the
        // step count towards it and not towards the next.
        qvtest::pumpEvents();
        EXPECT_EQ(recorder.take(), step.announced) << step.name;
        // to_string turns each bool into "0" or "1", in the order given at Step::shown.
        const std::string shown = std::to_string(panel->getWholeProjectLabel()->IsShown()) +
                                  std::to_string(panel->getRowsCanvas()->IsShown()) +
                                  std::to_string(panel->getClearButton()->IsShown()) +
                                  std::to_string(panel->getSubcodesButton()->IsShown());
        EXPECT_EQ(shown, step.shown) << step.name;
    }
    // The toggle shows the switch the search uses.
    panel->setCodes(CodeFilterData{Codes{p}, true, CodeFilterOperator::OR});
    EXPECT_TRUE(panel->getSubcodesButton()->isToggled());
    // The switch does not add sub-codes to the list: P alone stays selected even with sub-codes
    // on.
    EXPECT_EQ(names(panel->getCodes().codes), L"P");
}

// The selection's rows are painted on one canvas, texts and groups first, then
// the codes, each labelled with its kind, on its grey (a code with its colour
// strip), the remove button shaded under the pointer; a new selection makes
// only the rows of the entries that came, and a recolouring repaints.
TEST_F(SearchFilterTest, SelectionRowsArePaintedOnOneCanvas)
{
    // Gives Q a colour that is far from the grey of the rows, so that its strip can be told from
    // the background in the picture.
    CommandStack::execute(Command::createSetCodeColourCommand(q, RgbColour(200, 30, 30), false));
    panel->setTexts(Texts{t1});
    panel->setGroups(Groups{g});
    panel->setCodes(CodeFilterData{Codes{q, p}, false, CodeFilterOperator::OR});
    qvtest::pumpEvents();
    FilterRowCanvas* rows = panel->getRowsCanvas();
    const int itemList = FilterRowCanvas::itemList;
    const int codeList = FilterRowCanvas::codeList;
    ASSERT_EQ(rows->getRowCount(itemList), 2u);
    ASSERT_EQ(rows->getRowCount(codeList), 2u);
    // Two item rows and two code rows. This running total is the base for the later check that a
    // selection change makes no more rows than it needs.
    EXPECT_EQ(rows->getRowsMade(), 4);
    struct Row {
        int list;
        std::size_t index;
        wxString label;
        wxColour atLeftEdge;
        wxColour background;
    };
    // Text and group rows have one grey from the left edge on, 71 and 91. Code rows begin with the
    // code's colour and go on in the grey 71.
    const Row expected[] = {
        {itemList, 0, "Text Anna", wxColour(71, 71, 71), wxColour(71, 71, 71)},
        {itemList, 1, "Group G", wxColour(91, 91, 91), wxColour(91, 91, 91)},
        {codeList, 0, "Code " + wxString(q->getPath()), wxColour(200, 30, 30), wxColour(71, 71, 71)},
        {codeList, 1, "Code " + wxString(p->getPath()), toWxColour(p->getColour()), wxColour(71, 71, 71)},
    };
    const wxBitmap shot = qvtest::captureWindow(rows->getCanvas());
    ASSERT_TRUE(shot.IsOk());
    int lastTop = -1;
    for (const Row& row : expected) {
        SCOPED_TRACE(row.label.ToStdString());
        EXPECT_EQ(rows->getRowLabel(row.list, row.index), row.label);
        const wxRect rect = rows->getRowRect(row.list, row.index);
        EXPECT_EQ(rect.height, 44);
        // The tops must grow across both lists, which also proves that the codes lie below the
        // items. Starting at -1 admits a first row at y = 0.
        EXPECT_GT(rect.y, lastTop);
        lastTop = rect.y;
        // Two pixels in from the left lies within a code's strip, twelve pixels in lies beyond it
        // on the background.
        EXPECT_TRUE(qvtest::colourNear(shot, rect.GetPosition() + wxPoint(2, 2), row.atLeftEdge));
        EXPECT_TRUE(qvtest::colourNear(shot, rect.GetPosition() + wxPoint(12, 2), row.background));
        // The remove button sits on the row's colour.
        const wxRect button = rows->getRemoveButtonRect(row.list, row.index);
        EXPECT_EQ(button.GetRight(), rect.GetRight());
        EXPECT_TRUE(qvtest::colourNear(shot, button.GetPosition() + wxPoint(3, 3), row.background));
    }
    // The pointer over a remove button shades it and shows its tool tip.
    const wxRect button = rows->getRemoveButtonRect(itemList, 0);
    qvtest::sendMouse(rows->getCanvas(), wxEVT_MOTION, button.GetPosition() + wxPoint(3, 3));
    qvtest::pumpEvents();
    const wxBitmap hovered = qvtest::captureWindow(rows->getCanvas());
    // The same point was the row's grey 71 in the first picture, so a different colour now comes
    // from the shading.
    EXPECT_FALSE(qvtest::colourNear(hovered, button.GetPosition() + wxPoint(3, 3), wxColour(71, 71, 71)));
    EXPECT_EQ(rows->getCanvas()->GetToolTipText(), removeToolTip());

    // One more text: one more row, the others kept, in the selection's order.
    panel->setTexts(Texts{t1, t2});
    qvtest::pumpEvents();
    // 4 + 1: Anna and the group keep their rows although setTexts was given the whole new list.
    EXPECT_EQ(rows->getRowsMade(), 5);
    const auto items = panel->getFilterData().itemsRef();
    ASSERT_EQ(rows->getRowCount(itemList), items.size());
    // The size stands for "not found". The ASSERT_LT after the loop stops the test before
    // clickRemove could use an index without a row.
    std::size_t groupRow = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(rows->getRowItem(itemList, i).lock(), items[i].lock());
        if (items[i].lock() == g)
            groupRow = i;
    }
    ASSERT_LT(groupRow, items.size());

    // A recolouring shows at once.
    CommandStack::execute(Command::createSetCodeColourCommand(q, RgbColour(30, 30, 200), false));
    qvtest::pumpEvents();
    const wxBitmap recoloured = qvtest::captureWindow(rows->getCanvas());
    // The rectangle is asked for again, since the third item row has moved the code rows down
    // since the first picture.
    EXPECT_TRUE(qvtest::colourNear(recoloured, rows->getRowRect(codeList, 0).GetPosition() + wxPoint(2, 2),
                                   wxColour(30, 30, 200)));

    // The group's remove button takes the group out, and only it.
    clickRemove(itemList, groupRow);
    EXPECT_TRUE(panel->getGroups().empty());
    EXPECT_EQ(panel->getTexts().size(), 2u);
    EXPECT_EQ(rows->getRowCount(itemList), 2u);
}
