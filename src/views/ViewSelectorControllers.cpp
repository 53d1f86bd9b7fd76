/*
 * Four listeners that carry the selector's VIEW_SELECTED on to the text list, the tool bars and
 * the status line. Each setter stores its pointer and connects a handler, and the handler asks the
 * selector for the current id instead of reading the signal's data. Three of them also join the
 * text list or the search filter: one of these sends a signal back as a view change, the other two
 * combine both sources into one result. The handlers return NEXT_SLOT, whether or not they acted.
 */
#include "views/ViewSelectorControllers.h"

#include "filters/SearchFilter.h"
#include "gui/StatusCtrl.h"
#include "views/ViewArea.h"
#include "views/ViewSelector.h"
#include "views/ViewTexts.h"

void TextManagerViewSelectorController::setViewSelector(ViewSelector* selector)
{
    viewSelector = selector;
    if (selector)
        selector->connect(ViewSelectorAction::VIEW_SELECTED, &TextManagerViewSelectorController::onViewSelectorAction,
                          this);
}

void TextManagerViewSelectorController::setTextManager(ViewTextList* list)
{
    textManager = list;
    if (list)
        list->getTextListActions().connect(TextManagerAction::OPEN_TEXT,
                                           &TextManagerViewSelectorController::onTextManagerAction, this);
}

SlotResult TextManagerViewSelectorController::onViewSelectorAction(ViewSelectorActionSlotData)
{
    if (!textManager || !viewSelector)
        return SlotResult::NEXT_SLOT;
    // The group view and the id -1 fall to the default, which leaves the list's mode as it was.
    switch (viewSelector->getCurrentViewId()) {
    case view_id::TABLE:
    case view_id::SEARCH:
    case view_id::SELECTIVE:
        textManager->setMultipleSelectionMode();
        break;
    case view_id::SUMMARY:
    case view_id::TEXT:
        textManager->setSingleSelectionMode();
        break;
    default:
        break;
    }
    return SlotResult::NEXT_SLOT;
}

SlotResult TextManagerViewSelectorController::onTextManagerAction(TextManagerActionSlotData)
{
    // Choosing the text view makes the selector announce it, and that brings the list to single
    // selection through onViewSelectorAction. If the text view is current already, select returns
    // early and the mode is not set again.
    if (viewSelector)
        viewSelector->selectView(view_id::TEXT);
    return SlotResult::NEXT_SLOT;
}

void ViewSelectorToolBarController::setViewSelector(ViewSelector* selector)
{
    if (selector)
        selector->connect(ViewSelectorAction::VIEW_SELECTED, &ViewSelectorToolBarController::onViewSelectorAction,
                          this);
    viewSelector = selector;
}

SlotResult ViewSelectorToolBarController::onViewSelectorAction(ViewSelectorActionSlotData)
{
    // A bar added later learns the id only with the next announcement. The id is -1 when no view
    // is selected.
    if (viewSelector)
        for (ViewToolBar* bar : toolBars)
            bar->setViewId(viewSelector->getCurrentViewId());
    return SlotResult::NEXT_SLOT;
}

void ViewSelectorToolBarTextManagerController::setViewSelector(ViewSelector* selector)
{
    viewSelector = selector;
    if (selector)
        selector->connect(ViewSelectorAction::VIEW_SELECTED,
                          &ViewSelectorToolBarTextManagerController::onViewSelectorAction, this);
}

void ViewSelectorToolBarTextManagerController::setTextManager(ViewTextList* list)
{
    textManager = list;
    if (!list)
        return;
    list->getTextListActions().connect(TextManagerAction::SELECT_TEXT,
                                       &ViewSelectorToolBarTextManagerController::onTextManagerAction, this);
    list->getTextListActions().connect(TextManagerAction::RESET,
                                       &ViewSelectorToolBarTextManagerController::onTextManagerAction, this);
}

SlotResult ViewSelectorToolBarTextManagerController::onViewSelectorAction(ViewSelectorActionSlotData)
{
    // Stored, so that a later change in the text list can be judged without asking the selector
    // again.
    currentViewId = viewSelector ? viewSelector->getCurrentViewId() : -1;
    apply();
    return SlotResult::NEXT_SLOT;
}

SlotResult ViewSelectorToolBarTextManagerController::onTextManagerAction(TextManagerActionSlotData)
{
    // Asks the list for its present selection, so SELECT_TEXT and RESET can share this handler.
    textsSelected = textManager && textManager->hasSelectedTexts();
    apply();
    return SlotResult::NEXT_SLOT;
}

void ViewSelectorToolBarTextManagerController::apply()
{
    // Both halves are kept apart: with a text selected, going from the text view to the table
    // disables the entry, and coming back enables it again without a new signal from the list.
    const bool enabled = currentViewId == view_id::TEXT && textsSelected;
    for (ViewToolBar* bar : toolBars)
        bar->setXhtmlExportEnabled(enabled);
}

void ViewSelectorSearchFilterStatusCtrlController::setViewSelector(ViewSelector* selector)
{
    viewSelector = selector;
    if (selector)
        selector->connect(ViewSelectorAction::VIEW_SELECTED,
                          &ViewSelectorSearchFilterStatusCtrlController::onViewSelectorAction, this);
}

void ViewSelectorSearchFilterStatusCtrlController::setSearchFilter(SearchFilter* filter)
{
    searchFilter = filter;
    if (!filter)
        return;
    // One handler serves the three actions, since showSearchStatus reads the outcome from the
    // filter and not from the signal.
    for (const SearchFilterAction action :
         {SearchFilterAction::SEARCH_FINISHED, SearchFilterAction::RESET_SEARCH, SearchFilterAction::ABORT_SEARCH})
        filter->SearchFilterActionObserveable::connect(
            action, &ViewSelectorSearchFilterStatusCtrlController::onSearchFilterAction, this);
}

// Leaves shownOutcome as it is; a return to the search view writes the line anew from the filter's
// count.
void ViewSelectorSearchFilterStatusCtrlController::clearStatus()
{
    if (statusCtrl)
        statusCtrl->showMessage(wxString(), 5, -1, wxNullColour);
}

void ViewSelectorSearchFilterStatusCtrlController::showSearchStatus()
{
    if (!statusCtrl)
        return;
    // The passages the results show, as autocode offers them: a stopped run
    // has shown fewer than it found.
    const int count = searchFilter ? searchFilter->getPassageCount() : -1;
    if (count < 0) {
        // A reset takes back the outcome this line shows, and nothing else:
        // a project's load resets the search, and its own result must stay.
        if (!shownOutcome.empty() && statusCtrl->getMessage() == shownOutcome)
            clearStatus();
        // Forgotten even when the line holds another message, so that a later reset cannot match
        // an outcome that no longer applies.
        shownOutcome.clear();
        return;
    }
    const wchar_t* key = searchFilter->isAborted() ? L"SEARCH_CANCELED" : L"END_SEARCH";
    // Kept exactly as written to the line, because the reset above recognises its own message by
    // comparing the whole text.
    shownOutcome = textWithNumber(key, count);
    statusCtrl->showMessage(shownOutcome, -1, -1, wxNullColour);
}

SlotResult ViewSelectorSearchFilterStatusCtrlController::onSearchFilterAction(SearchFilterActionSlotData)
{
    showSearchStatus();
    return SlotResult::NEXT_SLOT;
}

SlotResult ViewSelectorSearchFilterStatusCtrlController::onViewSelectorAction(ViewSelectorActionSlotData)
{
    // This condition covers view changes only: onSearchFilterAction shows the outcome whichever
    // view is current.
    if (viewSelector && viewSelector->getCurrentViewId() == view_id::SEARCH)
        showSearchStatus();
    else
        clearStatus();
    return SlotResult::NEXT_SLOT;
}
