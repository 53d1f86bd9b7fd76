// The panel at the top of the search view: the search term, where to search
// (the whole project, or the texts, groups and codes collected as rows), two
// matching options, how much context each result shows, Find, Clear and the
// autocode button. The panel searches nothing itself: it announces the user's
// actions (START_SEARCH and the others) and the search controller, connected
// to them, runs the search inside START_SEARCH and writes the counts back.
//
// While a search runs the panel's inputs are off, Escape cancels it, and a
// second start is refused; the guard, the modal scope and the Escape catcher
// are scoped objects, so a throwing handler leaves none of them behind.
#pragma once

#include "base/PreferenceManager.h"
#include "components/FilterSignals.h"
#include "components/Component.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "filters/data/FilterBase.h"
#include "filters/data/FilterManagerController.h"
#include "filters/data/RegistryObservation.h"
#include "filters/data/SearchFilterData.h"
#include "gui/BaseSize.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

class FilterRowCanvas;
class QvButton;
class QvExtendedLabel;
class QvGroupedButton;
class QvLabel;
class QvTextCtrl;
class wxBoxSizer;
class wxSizeEvent;

struct SearchFilterState {
    bool active = false;
    bool contentShown = true;
    // Of the last search; -1 while no result is current.
    int hitCount = -1;
    int passageCount = -1;
    bool aborted = false;
};

class SearchFilter : public wxPanel,
                     public SearchFilterActionObserveable,
                     public CodeRegistryObserver,
                     public DocumentRegistryObserver,
                     public GroupRegistryObserver,
                     public FilterDataInterface,
                     public FilterActionObserveable,
                     public TextFilterActionObserveable,
                     public TextFilterDataInterface,
                     public CodeFilterActionObserveable,
                     public CodeFilterDataInterface,
                     public GroupFilterActionObserveable,
                     public GroupFilterDataInterface,
                     public DataTransmitter<SearchFilterData, SearchFilterState>,
                     public PPISupport,
                     public PreferenceObserver,
                     public GlobalEventCatcher {
public:
    static constexpr int windowId = 140;
    static constexpr int clearButtonId = 234;
    static constexpr int subcodesButtonId = 235;
    static constexpr int wholeWordButtonId = 240;
    static constexpr int caseButtonId = 241;
    static constexpr int wordButtonId = 243;
    static constexpr int wordRangeButtonId = 244;
    static constexpr int paragraphButtonId = 245;
    static constexpr int autocodeButtonId = 246;
    static constexpr int findButtonId = 247;

    // Built, connected and scaled.
    explicit SearchFilter(wxWindow* parent);
    ~SearchFilter() override;

    // ---- Selection.
    // Takes the selection over and announces only the lists that changed.
    void setFilterData(const FilterData& newData) override;
    FilterData getFilterData() const override { return data; }
    void setTexts(const std::vector<std::weak_ptr<Text>>& texts) override;
    std::vector<std::weak_ptr<Text>> getTexts() const override { return data.getTexts(); }
    void setCodes(const CodeFilterData& codes) override;
    CodeFilterData getCodes() const override { return {data.getCodes(), data.withSubcodes, data.codeOperator}; }
    void setGroups(const std::vector<std::weak_ptr<Group>>& groups) override;
    std::vector<std::weak_ptr<Group>> getGroups() const override { return data.getGroups(); }
    bool isSelectionEmpty() const { return data.itemsRef().empty() && data.codesRef().empty(); }

    // ---- The search view and the search controller.
    bool isActive() const { return state.active; }
    void setActive(bool active);
    void setContentShown(bool shown);
    bool isContentShown() const { return state.contentShown; }
    // Empties the term, the options and the selection.
    void clear();
    QvTextCtrl* getSearchField() const { return searchField; }
    wxString getSearchTerm() const;
    BaseSize<int> getSearchRowHeight();
    void setHitCount(int count);
    int getHitCount() const { return state.hitCount; }
    void setPassageCount(int count);
    int getPassageCount() const { return state.passageCount; }
    bool isAborted() const { return state.aborted; }
    void setAborted(bool aborted);
    // Discards the current result; a search that runs delivers none after it.
    void resetSearch();
    void updateAutocodeButton();
    void hideAutocodeButton();
    bool isSearching() const { return searching; }
    // Starts the search unless one runs or the term is too short.
    void runSearch();
    // Said by the search while START_SEARCH runs: it goes on from the event
    // loop and ends with finishSearch; until then the search runs.
    void continueSearchLater() { finishLater = true; }
    void finishSearch();

    bool Show(bool show = true) override;
    // Escape while a search runs cancels it; every other event goes on.
    bool catchGlobalEvent(wxEvent& event) override;
    void preferenceChanged(const wxString& key, PreferenceChange kind) override;

    void documentAdded(Document* document) override;
    void documentRemoving(Document* document) override;
    void codeAdded(Code* code) override;
    void codeChanged(Code* code, int kind) override;
    void codeRemoving(Code* code) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;
    void groupRemoving(const Group::WeakPtr& group) override;

    // For tests and the gallery.
    QvButton* getFindButton() const { return findButton; }
    QvButton* getClearButton() const { return clearButton; }
    QvButton* getSubcodesButton() const { return subcodesButton; }
    QvButton* getAutocodeButton() const { return autocodeButton; }
    QvButton* getCaseButton() const { return caseButton; }
    QvButton* getWholeWordButton() const { return wholeWordButton; }
    QvGroupedButton* getContextButton(SearchResultContext context) const;
    QvLabel* getWholeProjectLabel() const { return wholeProjectLabel; }
    FilterRowCanvas* getRowsCanvas() const { return rows; }

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    void postInit() override;

private:
    class RunScope;

    void layoutElements();
    void onSearchText(wxCommandEvent& event);
    void onButton(wxCommandEvent& event);
    void onFilterItemCommand(wxCommandEvent& event);
    void notifySelectionChanged(bool textsAndGroups, bool codes);
    void refreshSelection();
    void rebuildTextRows();
    void rebuildCodeRows();
    void updatePlaceholders();
    void updateSubcodesButton();
    void updateClearButton();
    void updateWordRangeLabel();
    void relayout();
    void onSelectionSize(wxSizeEvent& event);
    // The inputs a running search switches off.
    std::vector<wxWindow*> inputs() const;

    QvExtendedLabel* searchLabel = nullptr;
    QvTextCtrl* searchField = nullptr;
    QvButton* findButton = nullptr;
    wxPanel* selectionPanel = nullptr;
    QvLabel* inLabel = nullptr;
    QvLabel* wholeProjectLabel = nullptr;
    QvExtendedLabel* selectionHint = nullptr;
    // The texts and groups, then the codes, painted on one canvas.
    FilterRowCanvas* rows = nullptr;
    // Which of the windows relayout watches were shown at its last layout,
    // with the bottom strip's height (-1 while it is hidden).
    std::vector<int> shownWhenLaidOut;
    wxPanel* optionsPanel = nullptr;
    QvButton* caseButton = nullptr;
    QvButton* wholeWordButton = nullptr;
    QvGroupedButton* wordButton = nullptr;
    QvGroupedButton* wordRangeButton = nullptr;
    QvGroupedButton* paragraphButton = nullptr;
    QvButton* subcodesButton = nullptr;
    QvButton* clearButton = nullptr;
    QvButton* autocodeButton = nullptr;
    // Holds the three buttons above.
    wxPanel* bottomPanel = nullptr;
    // Whether each of them was shown, and its width, at the strip's last layout.
    std::vector<int> bottomWhenLaidOut;
    // The re-entry guard of runSearch; a plain flag, as the search runs on this thread.
    bool searching = false;
    bool finishLater = false;
    // Held from the start of a search to its end.
    std::unique_ptr<RunScope> runScope;
    // A reset came while the search ran: its counts are no longer wanted.
    bool resetDuringSearch = false;
    std::unique_ptr<FilterManagerRegistration> registration;
    std::unique_ptr<RegistryObservation> observation;
};
