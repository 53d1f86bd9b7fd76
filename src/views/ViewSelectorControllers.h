// What follows the chosen view besides the views themselves: the text list's
// selection mode, the tool bars' view id and their XHTML entry, and the
// search outcome on the status line.
//
// The text list and the tool bars are reached through two narrow interfaces,
// which the main window implements over the real ones (and tests with fakes).
#pragma once

#include "components/FilterSignals.h"
#include "components/ManagerSignals.h"
#include "components/ViewSignals.h"

#include <wx/string.h>

#include <vector>

class SearchFilter;
class StatusCtrl;
class ViewSelector;

// The text list as the view controllers see it.
class ViewTextList {
public:
    virtual ~ViewTextList() = default;
    // A click adds a text to the selection or takes it out.
    virtual void setMultipleSelectionMode() = 0;
    // Selecting a text replaces the selection.
    virtual void setSingleSelectionMode() = 0;
    virtual bool hasSelectedTexts() const = 0;
    // SELECT_TEXT, OPEN_TEXT and RESET.
    virtual TextManagerActionObserveable& getTextListActions() = 0;
};

// A tool bar as the view controllers see it.
class ViewToolBar {
public:
    virtual ~ViewToolBar() = default;
    virtual void setViewId(int id) = 0;
    virtual void setXhtmlExportEnabled(bool enabled) = 0;
};

// A view with a search filter (the search view).
class SearchFilterProvider {
public:
    virtual ~SearchFilterProvider() = default;
    virtual SearchFilter* getSearchFilter() const = 0;
};

// Multiple selection in the table, search and selective views, single in the
// summary and text views; the group view's own controllers set it there. A
// text opened in the list shows in the text view.
class TextManagerViewSelectorController : public ActionListener {
public:
    void setViewSelector(ViewSelector* selector);
    void setTextManager(ViewTextList* list);
    SlotResult onViewSelectorAction(ViewSelectorActionSlotData data);
    SlotResult onTextManagerAction(TextManagerActionSlotData data);

private:
    ViewTextList* textManager = nullptr;
    ViewSelector* viewSelector = nullptr;
};

// Every tool bar learns the id of the chosen view.
class ViewSelectorToolBarController : public ActionListener {
public:
    void addToolBar(ViewToolBar* bar) { toolBars.push_back(bar); }
    void setViewSelector(ViewSelector* selector);
    SlotResult onViewSelectorAction(ViewSelectorActionSlotData data);

private:
    std::vector<ViewToolBar*> toolBars;
    ViewSelector* viewSelector = nullptr;
};

// The XHTML export is offered only in the text view with a text selected.
class ViewSelectorToolBarTextManagerController : public ActionListener {
public:
    void addToolBar(ViewToolBar* bar) { toolBars.push_back(bar); }
    void setViewSelector(ViewSelector* selector);
    void setTextManager(ViewTextList* list);
    SlotResult onViewSelectorAction(ViewSelectorActionSlotData data);
    SlotResult onTextManagerAction(TextManagerActionSlotData data);

private:
    void apply();

    std::vector<ViewToolBar*> toolBars;
    ViewTextList* textManager = nullptr;
    ViewSelector* viewSelector = nullptr;
    int currentViewId = -1;
    bool textsSelected = false;
};

// The last search's outcome on the status line while the search view shows
// and when a search ends, is cancelled or reset; an empty line elsewhere.
class ViewSelectorSearchFilterStatusCtrlController : public ActionListener {
public:
    void setStatusCtrl(StatusCtrl* ctrl) { statusCtrl = ctrl; }
    void setViewSelector(ViewSelector* selector);
    void setSearchFilter(SearchFilter* filter);
    void showSearchStatus();
    SlotResult onViewSelectorAction(ViewSelectorActionSlotData data);
    SlotResult onSearchFilterAction(SearchFilterActionSlotData data);

private:
    void clearStatus();

    StatusCtrl* statusCtrl = nullptr;
    SearchFilter* searchFilter = nullptr;
    ViewSelector* viewSelector = nullptr;
    // The search outcome last written into the status line.
    wxString shownOutcome;
};
