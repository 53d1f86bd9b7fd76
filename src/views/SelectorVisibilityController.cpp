/*
 * Keeps two lists per tab id, windows and sizer items, and switches them when the selector
 * announces a choice. The owner files everything first, which hides it, and then shows one tab;
 * from there currentElementId tells what to hide at the next change.
 */
#include "views/SelectorVisibilityController.h"

#include "filters/Selector.h"

#include <wx/sizer.h>
#include <wx/window.h>

#include <set>

SelectorVisibilityController::SelectorVisibilityController(wxWindow* area)
    : area(area)
{
}

void SelectorVisibilityController::setSelector(Selector* value)
{
    value->SelectorActionObserveable::connect(SelectorAction::SELECTED,
                                              &SelectorVisibilityController::onSelectorAction, this);
    selector = value;
}

void SelectorVisibilityController::addWindow(int elementId, wxWindow* window)
{
    window->Show(false);
    windows[elementId].push_back(window);
}

void SelectorVisibilityController::addSizerItem(int elementId, wxSizerItem* item)
{
    item->Show(false);
    sizerItems[elementId].push_back(item);
}

void SelectorVisibilityController::setElementVisible(int elementId, bool visible)
{
    if (const auto found = windows.find(elementId); found != windows.end())
        for (wxWindow* window : found->second)
            window->Show(visible);
    if (const auto found = sizerItems.find(elementId); found != sizerItems.end())
        for (wxSizerItem* item : found->second)
            item->Show(visible);
    area->Layout();
    area->Refresh(true, nullptr);
}

void SelectorVisibilityController::showElement(int elementId)
{
    // Only the window map is asked, so an id with nothing but sizer items counts as unknown.
    if (!windows.contains(elementId))
        return;
    // -1 means no tab has been shown yet. Ids are gathered from both maps, since a tab may have
    // entries in just one, and the wanted tab is shown last so that shared windows end up visible.
    if (currentElementId == -1) {
        std::set<int> ids;
        for (const auto& entry : windows)
            ids.insert(entry.first);
        for (const auto& entry : sizerItems)
            ids.insert(entry.first);
        for (int id : ids)
            if (id != elementId)
                setElementVisible(id, false);
    } else {
        setElementVisible(currentElementId, false);
    }
    setElementVisible(elementId, true);
    currentElementId = elementId;
}

SlotResult SelectorVisibilityController::onSelectorAction(SelectorActionSlotData)
{
    // An announcement without a chosen element has nothing to show.
    if (selector)
        if (const SelectorElement* element = selector->getSelectedElement())
            showElement(element->getId());
    return SlotResult::NEXT_SLOT;
}
