/*
 * Builds the search panel, keeps its windows in step with the selection and options held in data,
 * and passes the user's actions on as notifications. The selection setters store the new lists,
 * bring the rows in line and only then tell the listeners. runSearch holds a RunScope while
 * START_SEARCH is handled, or longer if the handler asks for it, until finishSearch releases it
 * and sends SEARCH_FINISHED. relayout compares what is visible with its last layout, so the
 * refresh methods may call it several times at little cost. initElements has to run before
 * initConnections and postInit, which use the windows it makes.
 */
#include "filters/SearchFilter.h"

#include "base/Constants.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "filters/FilterItem.h"
#include "filters/FilterRowCanvas.h"
#include "filters/data/ListUtils.h"
#include "gui/Fonts.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvLabel.h"
#include "gui/QvTextCtrl.h"
#include "filters/PanelTexts.h"

#include <wx/sizer.h>

#include <algorithm>

namespace {
namespace search_filter_detail {

const wxColour panelBackground(236, 236, 236);

// A size with its own value for style 0: styled(24, 16) is 16 there and 24 otherwise.
BaseSize<int> styled(int value, int style0)
{
    return BaseSize<int>(value).setStyle0(style0);
}

} // namespace search_filter_detail
} // namespace

using filter_texts::textOf;

// Everything a running search holds, given back on every way out: the re-entry
// flag, the inputs switched off, the Escape catcher and the modal scope.
class SearchFilter::RunScope {
public:
    explicit RunScope(SearchFilter& panel) : panel(panel)
    {
        panel.searching = true;
        // Cleared at the start and not in the destructor: finishSearch still reads it after the
        // scope is gone.
        panel.resetDuringSearch = false;
        // Only inputs that were enabled are noted, so one that was already off before the search
        // is not switched on by its end.
        for (wxWindow* input : panel.inputs())
            if (input->IsEnabled()) {
                input->Enable(false);
                disabled.push_back(input);
            }
        panel.searchField->Enable(false);
        GlobalEventCatcher::registerCatcher(&panel, wxEVT_KEY_DOWN, true);
        scope = std::make_unique<ModalScope>(&panel);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    ~RunScope()
    {
        // Released by hand because members are destroyed after the destructor's body: without this
        // the modal scope would still be in force while the inputs come back on.
        scope.reset();
        GlobalEventCatcher::unregisterCatcher(&panel, wxEVT_KEY_DOWN);
        panel.searchField->Enable(true);
        for (wxWindow* input : disabled)
            input->Enable(true);
        // Lowered last: until the inputs and the catcher are restored, runSearch still refuses
        // another start.
        panel.searching = false;
    }

private:
    SearchFilter& panel;
    std::vector<wxWindow*> disabled;
    std::unique_ptr<ModalScope> scope;
};

SearchFilter::SearchFilter(wxWindow* parent)
    : wxPanel(parent, windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(this)
{
    // Painting goes through a buffer, so the panel does not flicker when relayout refreshes it.
    SetDoubleBuffered(true);
    SetBackgroundColour(search_filter_detail::panelBackground);
    // Called from this constructor's body because virtual calls reach the overrides of this class
    // only from here on, not from a base constructor.
    init();
}

// Defined here, where RunScope is a complete type, as its unique_ptr needs. A search that still
// runs is given back first, while the search field and the inputs it re-enables exist; the
// registrations go next, before the object they point to is taken apart.
SearchFilter::~SearchFilter()
{
    runScope.reset();
    registration.reset();
    observation.reset();
    GlobalEventCatcher::unregisterFromAll(this);
}

void SearchFilter::initElements()
{
    using search_filter_detail::panelBackground;
    searchLabel = new QvExtendedLabel(this, textOf("SEARCH_TERM"));
    searchLabel->setFontKind(FILTER_MAIN_FONT);
    searchField = new QvTextCtrl(this, wxID_ANY);
    searchField->setCommitOnLeave(false);
    findButton = new QvButton(this, findButtonId, wxString(), wxALIGN_CENTER);
    findButton->setLabel(textOf("START_SEARCH"), BUTTON_FONT, wxNullColour);
    // Off until onSearchText sees a term of at least two characters.
    findButton->Enable(false);

    selectionPanel = new wxPanel(this, wxID_ANY);
    selectionPanel->SetBackgroundColour(panelBackground);
    inLabel = new QvLabel(selectionPanel, textOf("IN"));
    inLabel->setFontKind(FILTER_MAIN_FONT);
    wholeProjectLabel = new QvLabel(selectionPanel, textOf("WHOLE_PROJECT"), true);
    wholeProjectLabel->setFontKind(FILTER_NORMAL_FONT);
    selectionHint = new QvExtendedLabel(selectionPanel, textOf("FILTER_SELECTION"));
    selectionHint->setFontKind(FILTER_NORMAL_FONT);
    selectionHint->setMultiline(true);
    selectionHint->setTextColour(wxColour(36, 36, 36));
    rows = new FilterRowCanvas(selectionPanel, FilterItem::withRemoveButton, panelBackground);
    rows->setScrollBarThickness(search_filter_detail::styled(16, 12), search_filter_detail::styled(8, 6));
    rows->setScrollBarColour(wxColour(207, 205, 210));

    optionsPanel = new wxPanel(this, wxID_ANY);
    optionsPanel->SetBackgroundColour(panelBackground);
    caseButton = new QvButton(optionsPanel, caseButtonId, wxString(), wxALIGN_CENTER);
    wholeWordButton = new QvButton(optionsPanel, wholeWordButtonId, wxString(), wxALIGN_CENTER);
    caseButton->setLabel(textOf("CASE_SENSE"), BUTTON_FONT, wxNullColour);
    wholeWordButton->setLabel(textOf("WHOLE_WORD"), BUTTON_FONT, wxNullColour);
    for (QvButton* toggle : {caseButton, wholeWordButton})
        toggle->setToggleable(true);
    wordButton = new QvGroupedButton(optionsPanel, wordButtonId);
    wordRangeButton = new QvGroupedButton(optionsPanel, wordRangeButtonId);
    paragraphButton = new QvGroupedButton(optionsPanel, paragraphButtonId);
    wordButton->setLabel(textOf("WORD"), BUTTON_FONT, wxNullColour);
    paragraphButton->setLabel(textOf("PARAGRAPH"), BUTTON_FONT, wxNullColour);
    updateWordRangeLabel();
    // A second loop, because each button is handed the whole group and all three must exist by
    // then.
    for (QvGroupedButton* button : {wordButton, wordRangeButton, paragraphButton})
        button->setGroup({wordButton, wordRangeButton, paragraphButton});
    // The same choice clear() returns to.
    wordRangeButton->setToggled(true);

    // The bottom row's buttons come and go with the selection and the
    // results: on a strip of their own, showing or hiding one repaints the
    // strip, where a child of the panel itself would repaint all of it.
    bottomPanel = new wxPanel(this, wxID_ANY);
    bottomPanel->SetBackgroundColour(panelBackground);
    subcodesButton = new QvButton(bottomPanel, subcodesButtonId, wxString(), wxALIGN_CENTER);
    subcodesButton->setLabel(textOf("WITH_SUBCODES"), BUTTON_FONT, wxNullColour);
    subcodesButton->setToggleable(true);
    subcodesButton->Hide();
    clearButton = new QvButton(bottomPanel, clearButtonId, wxString(), wxALIGN_CENTER);
    clearButton->setLabel(textOf("RESET_FILTER"), BUTTON_FONT, wxNullColour);
    clearButton->Hide();
    autocodeButton = new QvButton(bottomPanel, autocodeButtonId, wxString(), wxALIGN_CENTER);
    // Comes before layoutElements, which is possible because the passage count is still -1: the
    // button gets its label with a count of 0 and is hidden, so neither branch that needs the
    // sizers is taken.
    updateAutocodeButton();
    layoutElements();
}

// Nests the sizers from the inside out: the search row, the selection column beside the options
// column, and the bottom strip are stacked in mainColumn, which outer sets between two side
// margins. selectionPanel, optionsPanel and bottomPanel have sizers of their own, so each can be
// laid out alone.
void SearchFilter::layoutElements()
{
    using search_filter_detail::styled;
    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->Add(searchLabel, 0, wxALIGN_CENTER_VERTICAL);
    addSpacer(searchRow, 9);
    searchRow->Add(searchField, 1, wxEXPAND);
    addSpacer(searchRow, 9);
    searchRow->Add(findButton, 0);

    auto* selectionColumn = new wxBoxSizer(wxVERTICAL);
    selectionColumn->Add(inLabel, 0, wxEXPAND);
    addSpacer(selectionColumn, styled(24, 16));
    selectionColumn->Add(wholeProjectLabel, 0, wxBOTTOM, 9);
    selectionColumn->Add(selectionHint, 0, wxEXPAND);
    // wxFIXED_MINSIZE keeps the canvas at its starting minimum, so a long list of rows does not
    // make the column ask for more height; it takes what is left over.
    selectionColumn->Add(rows, 1, wxEXPAND | wxFIXED_MINSIZE);
    selectionPanel->SetSizer(selectionColumn);
    // The hint wraps, so the selection column asks no more room than its
    // short labels: the option buttons beside it get theirs in full, as
    // longer translations need.
    selectionPanel->SetMinSize(
        wxSize(std::max(inLabel->GetBestSize().x, wholeProjectLabel->GetBestSize().x), -1));
    selectionPanel->Bind(wxEVT_SIZE, &SearchFilter::onSelectionSize, this);

    auto* optionsLabel = new QvExtendedLabel(optionsPanel, textOf("OPTIONS"));
    optionsLabel->setFontKind(FILTER_MAIN_FONT);
    auto* noteLabel = new QvExtendedLabel(optionsPanel, textOf("NOTE"));
    noteLabel->setFontKind(FILTER_MAIN_FONT);
    noteLabel->setMinHeight(32);
    auto* showLabel = new QvExtendedLabel(optionsPanel, textOf("SHOW"));
    showLabel->setFontKind(FILTER_MAIN_FONT);
    showLabel->setMinHeight(32);
    auto* optionButtons = new wxBoxSizer(wxHORIZONTAL);
    for (QvButton* button : {caseButton, wholeWordButton}) {
        addSpacer(optionButtons, 9);
        optionButtons->Add(button, 0);
    }
    auto* contextButtons = new wxBoxSizer(wxHORIZONTAL);
    for (QvButton* button : {wordButton, wordRangeButton, paragraphButton}) {
        addSpacer(contextButtons, 9);
        contextButtons->Add(button, 0);
    }
    // Two columns, filled row by row, so the order of the four Add calls decides which label
    // stands beside which buttons.
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    grid->Add(noteLabel, 0, wxBOTTOM, 9);
    grid->Add(optionButtons, 0, wxBOTTOM, 9);
    grid->Add(showLabel, 0);
    grid->Add(contextButtons, 0);
    auto* optionsColumn = new wxBoxSizer(wxVERTICAL);
    optionsColumn->Add(optionsLabel, 0, wxEXPAND);
    addSpacer(optionsColumn, styled(24, 16));
    optionsColumn->Add(grid, 0, wxEXPAND);
    optionsPanel->SetSizer(optionsColumn);

    auto* middleRow = new wxBoxSizer(wxHORIZONTAL);
    // Both halves have proportion 1 and share the width equally, as far as their minimum sizes
    // allow.
    middleRow->Add(selectionPanel, 1, wxEXPAND);
    addSpacer(middleRow, styled(24, 16));
    middleRow->Add(optionsPanel, 1, wxEXPAND);

    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    bottomRow->Add(subcodesButton, 0, wxRIGHT, 9);
    bottomRow->Add(clearButton, 0);
    // Takes the free width, which keeps the autocode button at the right edge whether or not the
    // two on the left are shown.
    bottomRow->AddStretchSpacer(1);
    bottomRow->Add(autocodeButton, 0, wxLEFT, 9);
    bottomPanel->SetSizer(bottomRow);

    auto* mainColumn = new wxBoxSizer(wxVERTICAL);
    addSpacer(mainColumn, styled(32, 24));
    mainColumn->Add(searchRow, 0, wxEXPAND);
    addSpacer(mainColumn, styled(24, 16));
    mainColumn->Add(middleRow, 1, wxEXPAND);
    addSpacer(mainColumn, styled(24, 16));
    mainColumn->Add(bottomPanel, 0, wxEXPAND);
    addSpacer(mainColumn, styled(32, 24));
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(outer, 24);
    outer->Add(mainColumn, 1, wxEXPAND);
    addSpacer(outer, 24);
    SetSizer(outer);
}

void SearchFilter::initConnections()
{
    // The buttons sit on child panels, but command events climb to the parent, so binding here by
    // id reaches them all.
    for (int id : {caseButtonId, wholeWordButtonId, wordButtonId, wordRangeButtonId, paragraphButtonId, findButtonId,
                   autocodeButtonId, subcodesButtonId, clearButtonId})
        Bind(wxEVT_BUTTON, &SearchFilter::onButton, this, id);
    searchField->Bind(wxEVT_TEXT_ENTER, &SearchFilter::onSearchText, this);
    searchField->Bind(wxEVT_TEXT, &SearchFilter::onSearchText, this);
    // The casts choose the base subobjects, each of which has its own address within this object.
    // Registration waits until now because the callbacks touch windows that initElements makes.
    registration = std::make_unique<FilterManagerRegistration>(static_cast<TextFilterDataInterface*>(this),
                                                               static_cast<CodeFilterDataInterface*>(this),
                                                               static_cast<GroupFilterDataInterface*>(this));
    // Rows report through the same event type as the buttons; the id tells them apart, and the
    // event's integer says what the row wants.
    Bind(wxEVT_BUTTON, &SearchFilter::onFilterItemCommand, this, FilterItem::windowId);
    observation = std::make_unique<RegistryObservation>(static_cast<CodeRegistryObserver*>(this),
                                                        static_cast<DocumentRegistryObserver*>(this),
                                                        static_cast<GroupRegistryObserver*>(this));
    PreferenceManager::preferences().addObserver(this, SEARCHRESULT_WORDRANGE);
}

// With no layout recorded yet, shownWhenLaidOut is empty and differs from the four values relayout
// collects, so the first refresh lays out the whole panel.
void SearchFilter::postInit()
{
    rescale();
    refreshSelection();
}

// The search field is left out on purpose: RunScope switches it off and on by itself, without
// noting its earlier state.
std::vector<wxWindow*> SearchFilter::inputs() const
{
    return {findButton, caseButton, wholeWordButton, wordButton, wordRangeButton, paragraphButton,
            subcodesButton, clearButton, autocodeButton, rows};
}

QvGroupedButton* SearchFilter::getContextButton(SearchResultContext context) const
{
    switch (context) {
    case SearchResultContext::CONTEXT_WORD:
        return wordButton;
    case SearchResultContext::CONTEXT_PARAGRAPH:
        return paragraphButton;
    case SearchResultContext::CONTEXT_WORD_RANGE:
        break;
    }
    // Reached for the word range and for a value outside the enumeration, so the result is never
    // null once the buttons exist.
    return wordRangeButton;
}

wxString SearchFilter::getSearchTerm() const
{
    return searchField->getValue();
}

// Takes the field's height in pixels back to unscaled units and adds twice the margin that
// layoutElements puts above the search row. A field of 45 pixels at scale 1.5 counts as 30, which
// gives 30 + 64 = 94, or 30 + 48 = 78 in style 0. Fractions are cut off, and a scale of 0 counts
// as 1.
BaseSize<int> SearchFilter::getSearchRowHeight()
{
    const double factor = getScale() > 0 ? getScale() : 1.0;
    const int field = static_cast<int>(searchField->GetSize().y / factor);
    return BaseSize<int>(field + 2 * 32).setStyle0(field + 2 * 24);
}

void SearchFilter::setActive(bool active)
{
    switchFilterActive(*this, state.active, active);
}

void SearchFilter::setContentShown(bool shown)
{
    if (state.contentShown == shown)
        return;
    // Stored before the refresh, so isContentShown already gives the new value to whatever the
    // refresh sets off.
    state.contentShown = shown;
    refreshSelection();
}

// ---- The search.

void SearchFilter::onSearchText(wxCommandEvent& event)
{
    const wxString text = searchField->getValue();
    // The same limit runSearch applies: "a" is too short, "ab" will do.
    const bool longEnough = text.length() >= 2;
    if (event.GetEventType() == wxEVT_TEXT_ENTER) {
        if (!longEnough || searching)
            return;
        // Stored before runSearch, which checks the term in data and not the text in the field.
        data.searchTerm = text.ToStdWstring();
        SearchFilterActionObserveable::notify(SearchFilterAction::DATA_CHANGED);
        runSearch();
        return;
    }
    // A term that is too short is stored and announced as well; only the Find button depends on
    // the length.
    data.searchTerm = text.ToStdWstring();
    SearchFilterActionObserveable::notify(SearchFilterAction::DATA_CHANGED);
    if (!searching)
        findButton->Enable(longEnough);
}

void SearchFilter::runSearch()
{
    // Covers the calls that do not come through the Find button, and a handler that calls back in
    // while its own search runs.
    if (searching || data.searchTerm.size() < 2)
        return;
    // Has to come before RunScope, which disables the field: a disabled window does not take the
    // focus. It also moves the focus off the Find button before that is switched off.
    searchField->SetFocus();
    runScope = std::make_unique<RunScope>(*this);
    // Cleared before the notification, so only a continueSearchLater said during this start
    // counts.
    finishLater = false;
    try {
        // The handler may do the entire search inside this call. If it returns without having
        // called continueSearchLater, the search counts as over and is finished below.
        SearchFilterActionObserveable::notify(SearchFilterAction::START_SEARCH);
    } catch (...) {
        // A failed start leaves no scope, guard or catcher behind.
        runScope.reset();
        finishLater = false;
        throw;
    }
    if (!finishLater)
        finishSearch();
}

// Ends a search, whether called by runSearch or later from the event loop. A second call finds no
// scope and does nothing, so a handler may finish the search itself inside START_SEARCH.
void SearchFilter::finishSearch()
{
    if (!runScope)
        return;
    // Released before SEARCH_FINISHED goes out, so its listeners find the inputs enabled and may
    // start the next search.
    runScope.reset();
    finishLater = false;
    if (resetDuringSearch) {
        state.hitCount = -1;
        state.passageCount = -1;
    }
    updateAutocodeButton();
    relayout();
    SearchFilterActionObserveable::notify(SearchFilterAction::SEARCH_FINISHED);
}

// Returning true lets the event go on, false swallows it. The event type is checked first because
// the cast to wxKeyEvent relies on it. Escape only asks for the end: the inputs stay off until the
// search itself finishes.
bool SearchFilter::catchGlobalEvent(wxEvent& event)
{
    if (!searching || event.GetEventType() != wxEVT_KEY_DOWN)
        return true;
    if (static_cast<wxKeyEvent&>(event).GetKeyCode() != WXK_ESCAPE)
        return true;
    setAborted(true);
    return false;
}

bool SearchFilter::Show(bool show)
{
    if (show)
        searchField->SetFocus();
    return wxPanel::Show(show);
}

void SearchFilter::setHitCount(int count)
{
    // The flag stays up after the search has ended, until the next one starts, so a late count of
    // a discarded search is dropped too.
    if (!resetDuringSearch)
        state.hitCount = count;
}

void SearchFilter::setPassageCount(int count)
{
    if (!resetDuringSearch)
        state.passageCount = count;
}

void SearchFilter::setAborted(bool aborted)
{
    if (!aborted) {
        state.aborted = false;
        return;
    }
    // A second Escape sends no second ABORT_SEARCH. The flag is lowered by setAborted(false) or
    // resetSearch, not by runSearch, and no further abort is announced before that.
    if (state.aborted)
        return;
    state.aborted = true;
    SearchFilterActionObserveable::notify(SearchFilterAction::ABORT_SEARCH);
}

// During a search this does not stop the work, it only makes its counts unwanted: if the search
// then reports 12 passages, setPassageCount ignores them and the count stays at -1, which keeps
// the autocode button hidden.
void SearchFilter::resetSearch()
{
    if (searching)
        resetDuringSearch = true;
    state.hitCount = -1;
    state.passageCount = -1;
    state.aborted = false;
    updateAutocodeButton();
    SearchFilterActionObserveable::notify(SearchFilterAction::RESET_SEARCH);
}

void SearchFilter::updateAutocodeButton()
{
    // An unchanged label is neither measured nor painted again.
    const wxString label = wxString::Format(textOf("AUTOCODE"), std::max(state.passageCount, 0));
    const bool relabelled = label != autocodeButton->getLabel();
    if (relabelled)
        autocodeButton->setLabel(label, BUTTON_FONT, wxNullColour);
    // Read before Show, to tell a button that was already visible from one that appears now. For
    // one that appears on a visible strip nothing is laid out here; finishSearch calls relayout
    // right after.
    const bool wasShown = autocodeButton->IsShown();
    autocodeButton->Show(state.passageCount > 0);
    // A longer count on a shown button needs a wider button: without a new
    // layout it would keep the width of the count before, and cut this one.
    if (relabelled && wasShown && autocodeButton->IsShown()) {
        // The best size is cached, so a change from 9 to 10 passages would otherwise be laid out
        // with the old width.
        autocodeButton->InvalidateBestSize();
        bottomPanel->Layout();
    }
    // On a strip left hidden by the last layout it would not be seen.
    if (autocodeButton->IsShown() && !bottomPanel->IsShown())
        relayout();
}

void SearchFilter::hideAutocodeButton()
{
    autocodeButton->Hide();
}

void SearchFilter::updateWordRangeLabel()
{
    const int words = searchWordRange(PreferenceManager::preferences().getString(SEARCHRESULT_WORDRANGE));
    wordRangeButton->setLabel(wxString::Format(textOf("WORD_COUNT"), words), BUTTON_FONT, wxNullColour);
}

// Ignores the key and the kind: the observer is added for the word range alone, and the label is
// read afresh from the preferences.
void SearchFilter::preferenceChanged(const wxString&, PreferenceChange)
{
    updateWordRangeLabel();
    Layout();
}

void SearchFilter::onButton(wxCommandEvent& event)
{
    // Gives false when the event does not come from a QvButton.
    auto toggled = [&event] {
        auto* button = dynamic_cast<QvButton*>(event.GetEventObject());
        return button && button->isToggled();
    };
    // Cases that break changed a search option and share the DATA_CHANGED below; cases that return
    // have sent their own notifications or have none to send.
    switch (event.GetId()) {
    case clearButtonId:
        // refreshSelection is about to hide this button, and a hidden window cannot keep the
        // keyboard focus.
        if (clearButton->HasFocus())
            searchField->SetFocus();
        clear();
        refreshSelection();
        return;
    case subcodesButtonId:
        data.withSubcodes = toggled();
        break;
    case wholeWordButtonId:
        data.wholeWords = toggled();
        break;
    case caseButtonId:
        data.caseSensitive = toggled();
        break;
    case wordButtonId:
        data.resultContext = SearchResultContext::CONTEXT_WORD;
        break;
    case wordRangeButtonId:
        data.resultContext = SearchResultContext::CONTEXT_WORD_RANGE;
        break;
    case paragraphButtonId:
        data.resultContext = SearchResultContext::CONTEXT_PARAGRAPH;
        break;
    case autocodeButtonId:
        // Hidden without touching the passage count, and before the notification, so a later
        // updateAutocodeButton can bring it back.
        autocodeButton->Hide();
        SearchFilterActionObserveable::notify(SearchFilterAction::AUTOCODE);
        return;
    case findButtonId:
        runSearch();
        return;
    default:
        return;
    }
    SearchFilterActionObserveable::notify(SearchFilterAction::DATA_CHANGED);
}

// Empties the data and sets the buttons to match, but leaves the rows and the Clear button to
// refreshSelection, which onButton calls next. The counts of the last search stay, as only
// resetSearch drops them.
void SearchFilter::clear()
{
    data.searchTerm.clear();
    data.caseSensitive = false;
    data.wholeWords = false;
    data.resultContext = SearchResultContext::CONTEXT_WORD_RANGE;
    searchField->clear();
    findButton->Enable(false);
    // The casts give the list a single element type; a braced list that mixes QvButton and
    // QvGroupedButton pointers cannot be deduced.
    for (QvButton* button : {caseButton, wholeWordButton, static_cast<QvButton*>(wordButton),
                             static_cast<QvButton*>(paragraphButton)})
        button->setToggled(false);
    wordRangeButton->setToggled(true);
    data.clear();
    notifySelectionChanged(true, true);
    updatePlaceholders();
    SearchFilterActionObserveable::notify(SearchFilterAction::DATA_CHANGED);
}

// ---- The selection.

void SearchFilter::notifySelectionChanged(bool textsAndGroups, bool codes)
{
    notifyFilterSelectionChanged(*this, textsAndGroups, codes);
}

void SearchFilter::updateClearButton()
{
    clearButton->Show(!isSelectionEmpty());
}

// rebuildCodeRows already ends in relayout; the call here then finds nothing changed and returns
// early.
void SearchFilter::refreshSelection()
{
    updateClearButton();
    rebuildTextRows();
    rebuildCodeRows();
    relayout();
}

// Does not lay out the panel itself: setTexts and setGroups call relayout afterwards, and in
// setFilterData the call to rebuildCodeRows does it.
void SearchFilter::rebuildTextRows()
{
    rows->sync(FilterRowCanvas::itemList, data.itemsRef());
    // Clear follows the selection, whatever emptied or filled it.
    updateClearButton();
    updatePlaceholders();
}

void SearchFilter::rebuildCodeRows()
{
    rows->sync(FilterRowCanvas::codeList, data.codesRef());
    // The toggle shows the switch the search uses.
    subcodesButton->setToggled(data.withSubcodes);
    updateSubcodesButton();
    updateClearButton();
    updatePlaceholders();
    // Last, because relayout reads which windows are shown, and the calls above decide that.
    relayout();
}

// Either the label and the hint are shown or the canvas is, never both, as they share one column.
void SearchFilter::updatePlaceholders()
{
    const bool empty = data.isEmpty();
    wholeProjectLabel->Show(empty);
    selectionHint->Show(empty);
    rows->Show(!empty);
}

// Hiding the button leaves data.withSubcodes as it is, so the switch has its old state when a code
// with children is selected again.
void SearchFilter::updateSubcodesButton()
{
    const bool show = Code::anyHasChildren(data.codesRef());
    if (show == subcodesButton->IsShown())
        return;
    subcodesButton->Show(show);
    relayout();
}

void SearchFilter::onSelectionSize(wxSizeEvent& event)
{
    // The panel's own handler lays it out afterwards, with the hint as high
    // as its lines at this width.
    event.Skip();
    // Without a DC to measure with, the hint keeps the minimum height it had.
    if (wxDC* dc = selectionHint->getMeasureDC()) {
        const int height = selectionHint->layoutText(*dc, true, event.GetSize().x).y;
        if (height != selectionHint->GetMinSize().y)
            selectionHint->SetMinSize(wxSize(-1, height));
    }
}

void SearchFilter::relayout()
{
    // Only a window shown or hidden, or the bottom strip growing or
    // shrinking, moves the others; the rows repaint by themselves, so an
    // unchanged set spares the layout of the whole panel.
    const std::initializer_list<QvButton*> bottomButtons{subcodesButton, clearButton, autocodeButton};
    const bool bottomUsed =
        std::any_of(bottomButtons.begin(), bottomButtons.end(), [](QvButton* button) { return button->IsShown(); });
    // Showing or hiding a button can change the strip's height, and the cached best size would
    // still give the old one.
    bottomPanel->InvalidateBestSize();
    std::vector<int> shown;
    for (wxWindow* window : std::initializer_list<wxWindow*>{wholeProjectLabel, selectionHint, rows})
        shown.push_back(window->IsShown());
    // With rows shown and a strip 30 high, shown is {0, 0, 1, 30}; once the selection is empty and
    // no button is left it is {1, 1, 0, -1}. The -1 keeps a hidden strip apart from a visible one
    // of any height.
    shown.push_back(bottomUsed ? bottomPanel->GetBestSize().y : -1);
    std::vector<int> bottom;
    for (QvButton* button : bottomButtons) {
        bottom.push_back(button->IsShown());
        bottom.push_back(button->GetBestSize().x);
    }
    // Widths count as well as visibility, so a longer label moves the strip's buttons even when
    // the set of visible ones is the same.
    const bool bottomMoved = bottom != bottomWhenLaidOut;
    bottomWhenLaidOut = std::move(bottom);
    if (shown == shownWhenLaidOut) {
        // The rest stays where it is: only the strip's buttons move.
        if (bottomMoved)
            bottomPanel->Layout();
        return;
    }
    shownWhenLaidOut = std::move(shown);
    bottomPanel->Show(bottomUsed);
    // Laid out by itself because the panel's Layout reaches into a child only when the child's
    // size changes, and swapping the hint for the rows can leave it the same.
    selectionPanel->Layout();
    Layout();
    Refresh();
}

void SearchFilter::setFilterData(const FilterData& newData)
{
    // Both comparisons must come before the assignment, after which old and new would be equal.
    // The subcodes switch and the code operator count as part of the codes.
    const bool textsAndGroups = !ListUtils::sameEntries(data.textsRef(), newData.textsRef())
                                || !ListUtils::sameEntries(data.groupsRef(), newData.groupsRef());
    const bool codes = !ListUtils::sameEntries(data.codesRef(), newData.codesRef())
                       || data.withSubcodes != newData.withSubcodes || data.codeOperator != newData.codeOperator;
    if (!textsAndGroups && !codes)
        return;
    // Assigns the FilterData part only; what SearchFilterData adds to it keeps its values.
    static_cast<FilterData&>(data) = newData;
    rebuildTextRows();
    rebuildCodeRows();
    notifySelectionChanged(textsAndGroups, codes);
}

// When takeTexts reports no change, neither the rows nor the listeners are touched.
void SearchFilter::setTexts(const std::vector<std::weak_ptr<Text>>& texts)
{
    if (!data.takeTexts(texts))
        return;
    rebuildTextRows();
    relayout();
    notifySelectionChanged(true, false);
}

void SearchFilter::setGroups(const std::vector<std::weak_ptr<Group>>& groups)
{
    if (!data.takeGroups(groups))
        return;
    rebuildTextRows();
    relayout();
    notifySelectionChanged(true, false);
}

void SearchFilter::setCodes(const CodeFilterData& codes)
{
    if (!data.takeCodes(codes))
        return;
    // Needs no relayout of its own, unlike the two setters above, because rebuildCodeRows ends
    // with one.
    rebuildCodeRows();
    notifySelectionChanged(false, true);
}

void SearchFilter::onFilterItemCommand(wxCommandEvent& event)
{
    if (event.GetInt() != FilterItem::removeRequest)
        return;
    // The return value names the list that lost the entry, so only its rows are rebuilt and only
    // its listeners told.
    switch (data.removeEntity(filterRowEntity(event).lock())) {
    case FilterData::RemovedFrom::TEXTS_AND_GROUPS:
        rebuildTextRows();
        notifySelectionChanged(true, false);
        break;
    case FilterData::RemovedFrom::CODES:
        rebuildCodeRows();
        notifySelectionChanged(false, true);
        break;
    case FilterData::RemovedFrom::NOTHING:
        break;
    }
    relayout();
}

// A new text matters only while no texts are chosen; a list of chosen texts is not widened by it.
// The cast also sorts out null and documents of other kinds.
void SearchFilter::documentAdded(Document* document)
{
    if (dynamic_cast<Text*>(document) && data.isTextListEmpty())
        notifySelectionChanged(true, false);
}

// Trades the raw pointer for the registry's shared one, which removeText takes; a document that is
// not a Text gives null and is ignored.
void SearchFilter::documentRemoving(Document* document)
{
    auto text = std::dynamic_pointer_cast<Text>(DocumentRegistry::getSharedDocument(document));
    if (!text || !data.removeText(text))
        return;
    rebuildTextRows();
    relayout();
    notifySelectionChanged(true, false);
}

void SearchFilter::codeAdded(Code* code)
{
    // Once for each selected code it widens.
    for (int below = code ? data.countSelectedAncestors(*code) : 0; below > 0; --below) {
        // The selected codes stay the same, but one of them may have its first child now, which
        // brings up the subcodes button. With a code and its parent both selected, a new code
        // below them goes through this twice; a null code not at all.
        rebuildCodeRows();
        notifySelectionChanged(false, true);
    }
}

// New or lost children alter what the search covers only while subcodes are included; other kinds
// of change are ignored here.
void SearchFilter::codeChanged(Code*, int kind)
{
    if (kind != CodeRegistryObserver::CHILDREN || !data.withSubcodes)
        return;
    rebuildCodeRows();
    notifySelectionChanged(false, true);
}

void SearchFilter::codeRemoving(Code* code)
{
    if (!data.removeCode(static_cast<const Code*>(code)))
        return;
    rebuildCodeRows();
    notifySelectionChanged(false, true);
}

// The list of groups stays as it is, but a selected group with other members stands for other
// texts, so the listeners are told all the same.
void SearchFilter::groupChanged(const Group::WeakPtr& group, int kind)
{
    if (kind != GroupRegistryObserver::MEMBERS || !ListUtils::contains(group, data.groupsRef()))
        return;
    rebuildTextRows();
    notifySelectionChanged(true, false);
}

void SearchFilter::groupRemoving(const Group::WeakPtr& group)
{
    if (!data.removeGroup(group))
        return;
    rebuildTextRows();
    notifySelectionChanged(true, false);
}
