// The search strip above or below the editors of a view: a label, previous
// and next buttons, the term field and a close button. The bar searches
// nothing itself: it keeps the term and announces every user action; the
// controllers below hand the term to the editors and step through the hits.
#pragma once

#include "base/PreferenceManager.h"
#include "base/Subscription.h"
#include "commands/CommandEvent.h"
#include "components/EditorSignals.h"
#include "components/ToolBarSignals.h"
#include "components/Component.h"
#include "editor/Editor.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"
#include "gui/StretchedWork.h"

#include <wx/panel.h>
#include <wx/weakref.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ControlledToolBar;
class QvButton;
class QvExtendedLabel;
class QvTextCtrl;
class SearchProgress;
class wxSizerItem;

struct SearchBarState {
    // Kept for the bar's owners; the bar does not act on it.
    bool stateFlag = true;
    // The bar belongs to the view whose editor was activated last.
    bool active = false;
};

struct SearchBarData {
    // Empty means no search.
    std::wstring text;
    // Match options for the editors' search; the bar only carries them.
    int options = 0;
    bool operator==(const SearchBarData&) const = default;
};

class SearchBar : public wxPanel,
                  public SearchActionObserveable,
                  public DataTransceiver<SearchBarData, SearchBarState>,
                  public PreferenceObserver,
                  public PPISupport {
public:
    static constexpr int prevId = 255;
    static constexpr int nextId = 254;
    static constexpr int fieldId = 253;
    static constexpr int closeId = 5001;
    inline static const wxColour background{71, 71, 71};

    explicit SearchBar(wxWindow* parent);
    ~SearchBar() override;

    void setActive(bool active);
    bool isActive() const { return state.active; }
    void hideLabel();
    void clear();
    bool getStateFlag() const { return state.stateFlag; }
    void setStateFlag(bool value) { state.stateFlag = value; }
    // With several editors the controller always wraps; one editor wraps
    // when this is set.
    bool getWrapFlag() const { return true; }
    void addLinkedItem(wxSizerItem* item) { linkedItems.push_back(item); }

    SearchBarData getData() const override { return data; }
    void setData(const SearchBarData& newData) override;

    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;

    void preferenceChanged(const wxString& key, PreferenceChange kind) override;
    void afterRescale() override;

    QvTextCtrl* getField() const { return field; }
    QvButton* getButton(int id) const;
    wxWindow* getLabel() const;

    // The key handling of the field, reachable for synthetic events.
    void onKeyDown(wxKeyEvent& event);
    // While a find goes on, Escape ends the find (CANCEL) and leaves the bar open.
    void setFinding(bool finding) { this->finding = finding; }
    bool isFinding() const { return finding; }

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override;

private:
    void onButton(wxCommandEvent& event);
    void onTextChanged(wxCommandEvent& event);
    void updateToolTips();
    void buildLayout();
    void announceHidden();

    QvExtendedLabel* label = nullptr;
    wxPanel* spacer = nullptr;
    QvButton* prevButton = nullptr;
    QvButton* nextButton = nullptr;
    wxPanel* fieldPanel = nullptr;
    QvTextCtrl* field = nullptr;
    QvButton* magnifier = nullptr;
    QvButton* closeButton = nullptr;
    wxSize fieldPanelSize;
    bool hiddenByDisable = false;
    bool finding = false;
    std::vector<wxSizerItem*> linkedItems;
};

// One for the whole program: the term last announced by any bar, handed to
// a bar when it is shown.
class SearchBarSyncController : public ActionListener {
public:
    static SearchBarSyncController* getInstance();
    SlotResult onSearchBarValueChanged(SearchActionSlotData data);
    SlotResult onSearchBarShown(SearchActionSlotData data);
    const std::wstring& getTerm() const { return term; }

private:
    std::wstring term;
};

// One per view: hands the bar's term to every editor of the view and steps
// through the hits across them. A find over a long text goes on in stretches
// from the event loop with a busy cursor and its progress; Escape in the
// field, a command, a new term or the bar's closing ends it where it is.
class SearchBarEditorController : public ActionListener, public CommandObserver {
public:
    enum class Direction { Forward, Backward };
    SearchBarEditorController();
    ~SearchBarEditorController() override;
    SearchBarEditorController(const SearchBarEditorController&) = delete;
    SearchBarEditorController& operator=(const SearchBarEditorController&) = delete;

    // Seams of the find, as those of the search panel's run: with a pass of
    // the event loop given, the stretches follow each other inside the slot
    // with that pass between them.
    void setYield(std::function<void()> yield) { this->yield = std::move(yield); }
    void setClock(std::function<std::chrono::steady_clock::time_point()> now) { clock = std::move(now); }
    // Where the progress goes (the status line unless set); null shows none.
    void setProgress(SearchProgress* display) { progress = display; }
    bool isFinding() const { return run != nullptr; }
    // Ends a find that goes on, its caret and selection as they are.
    void stopFind();
    void commandEvent(CommandEvent* event) override;
    SlotResult onCancel(SearchActionSlotData data);

    void setSearchBar(SearchBar* bar);
    void addEditor(Editor* editor);
    void replaceEditor(Editor* oldEditor, Editor* newEditor);
    void removeEditor(Editor* editor);
    void removeEditors();
    Editor* getCurrentEditor() const { return currentEditor.get(); }
    const std::vector<Editor*>& getEditors() const { return editors; }

    virtual SlotResult onValueChanged(SearchActionSlotData data);
    virtual SlotResult onNext(SearchActionSlotData data);
    virtual SlotResult onPrevious(SearchActionSlotData data);
    virtual SlotResult onHidden(SearchActionSlotData data);
    virtual SlotResult onShown(SearchActionSlotData data);
    virtual SlotResult onEditorActive(EditorActionSlotData data);

    // The nearest shown editor after (before) from in the list, wrapping;
    // null when none is shown.
    Editor* nextEditor(Editor* from, Direction direction) const;
    void searchInEditors(Direction direction);

private:
    void takeSelectionAsSearchTerm();
    void handTermTo(Editor* editor);
    void disconnectEditor(Editor* editor);
    struct Run;
    // One stretch of the find: true when it stopped for a pass of the event
    // loop, false when it ended.
    bool stretch();
    void finishFind();

    std::function<void()> yield;
    std::function<std::chrono::steady_clock::time_point()> clock;
    SearchProgress* progress = nullptr;
    std::unique_ptr<Run> run;
    bool inStretch = false;
    StretchedWork stretches;
    std::vector<Editor*> editors;
    wxWeakRef<Editor> currentEditor;
    wxWeakRef<SearchBar> searchBar;
};

// One for the whole program: knows the bar activated last, shows it on the
// search hotkey anywhere in the window, and opens and closes it from the tool
// bars' search switches, which show whether it is open. Bars are held weakly,
// so a destroyed bar is never touched; tool bars are held while their
// subscription lasts.
class SearchBarToolBarController : public GlobalEventCatcher, public ActionListener {
public:
    static SearchBarToolBarController* getInstance();
    void addSearchBar(SearchBar* bar);
    [[nodiscard]] Subscription addToolBar(ControlledToolBar* toolBar);
    SlotResult onSearchButton(ToolBarActionSlotData data);
    SearchBar* getActiveSearchBar() const { return activeSearchBar.get(); }
    bool catchGlobalEvent(wxEvent& event) override;

    SlotResult onSearchBarActivated(SearchActionSlotData data);
    SlotResult onSearchBarShown(SearchActionSlotData data);
    SlotResult onSearchBarHidden(SearchActionSlotData data);

private:
    SearchBarToolBarController();
    void showSearchButtons(bool pressed);

    wxWeakRef<SearchBar> activeSearchBar;
    std::vector<ControlledToolBar*> toolBars;
    std::shared_ptr<char> alive = std::make_shared<char>();
};
