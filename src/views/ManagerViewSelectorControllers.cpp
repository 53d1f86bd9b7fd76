/*
 * Keeps two managers and the view selector in step, in both directions. A VIEW_SELECTED signal
 * makes a handler read the selector's current view id and change its manager's selection bits; an
 * OPEN_CODE or OPEN_GROUP signal makes one switch the view. The setters store a pointer and
 * connect but apply no mode, so the bits stay as they were until the next VIEW_SELECTED.
 */
#include "views/ManagerViewSelectorControllers.h"

#include "controllers/CodeManagerEditorController.h"
#include "managers/CodeManager.h"
#include "managers/GroupManager.h"
#include "views/ViewArea.h"
#include "views/ViewSelector.h"

// Changes just the three selection bits, by OR-ing the wanted ones in and masking the others out.
// With flags 0x1C, TEXT and GROUP give (0x1C | 0x2) & ~0xC = 0x12, SUMMARY gives 0x1A and the
// remaining views 0x1C again; bit 0x10 survives each time.
int CodeManagerViewSelectorController::modeForView(int flags, int viewId)
{
    constexpr int one = CodeManager::clickToggles;
    constexpr int several = CodeManager::multiMark;
    constexpr int onClick = CodeManager::clickMarks;
    switch (viewId) {
    case view_id::TEXT:
    case view_id::GROUP:
        return (flags | one) & ~(several | onClick);
    case view_id::SUMMARY:
        return (flags | one | onClick) & ~several;
    default:
        return (flags | several | onClick) & ~one;
    }
}

// A null selector is stored without connecting; the handlers test the pointer and then do nothing.
void CodeManagerViewSelectorController::setViewSelector(ViewSelector* selector)
{
    viewSelector = selector;
    if (selector)
        selector->connect(ViewSelectorAction::VIEW_SELECTED, &CodeManagerViewSelectorController::onViewSelected, this);
}

void CodeManagerViewSelectorController::setCodeManager(CodeManager* manager)
{
    codeManager = manager;
    if (manager)
        manager->CodeManagerActionObserveable::connect(CodeManagerAction::OPEN_CODE,
                                                       &CodeManagerViewSelectorController::onOpenCode, this);
}

SlotResult CodeManagerViewSelectorController::onViewSelected(ViewSelectorActionSlotData)
{
    if (!codeManager || !viewSelector)
        return SlotResult::NEXT_SLOT;
    const int viewId = viewSelector->getCurrentViewId();
    CodeManagerEditorController& coding = CodeManagerEditorController::getInstance();
    // The new mode is built on the present flags, so bits outside the selection mode are kept.
    coding.setManagerFlags(*codeManager, modeForView(coding.getManagerFlags(*codeManager), viewId));
    return SlotResult::NEXT_SLOT;
}

// With the selective view already shown nothing happens, so the tab chosen there stays.
SlotResult CodeManagerViewSelectorController::onOpenCode(CodeManagerActionSlotData)
{
    if (!viewSelector || viewSelector->getCurrentViewId() == view_id::SELECTIVE)
        return SlotResult::NEXT_SLOT;
    // The switch comes first because getSelectedElement is then asked for the view it brought up;
    // an element without tabs fails the cast and is left alone.
    viewSelector->selectView(view_id::SELECTIVE);
    if (auto* tabs = dynamic_cast<ViewTabSelecting*>(viewSelector->getSelectedElement()))
        tabs->selectTab(selectionATabId);
    return SlotResult::NEXT_SLOT;
}

void GroupManagerViewSelectorController::setViewSelector(ViewSelector* selector)
{
    viewSelector = selector;
    if (selector)
        selector->connect(ViewSelectorAction::VIEW_SELECTED, &GroupManagerViewSelectorController::onViewSelected,
                          this);
}

void GroupManagerViewSelectorController::setGroupManager(GroupManager* manager)
{
    groupManager = manager;
    if (manager)
        manager->GroupManagerActionObserveable::connect(GroupManagerAction::OPEN_GROUP,
                                                        &GroupManagerViewSelectorController::onOpenGroup, this);
}

SlotResult GroupManagerViewSelectorController::onViewSelected(ViewSelectorActionSlotData)
{
    if (!groupManager || !viewSelector)
        return SlotResult::NEXT_SLOT;
    // An id outside these cases leaves both bits untouched, unlike modeForView, whose default sets
    // the mode for several.
    switch (viewSelector->getCurrentViewId()) {
    case view_id::TABLE:
    case view_id::SEARCH:
    case view_id::SELECTIVE:
        groupManager->setFlags(GroupManager::multiSelection, true);
        groupManager->clearFlags(GroupManager::singleSelection);
        break;
    case view_id::SUMMARY:
    case view_id::GROUP:
        groupManager->clearFlags(GroupManager::multiSelection);
        groupManager->setFlags(GroupManager::singleSelection, true);
        break;
    case view_id::TEXT:
        groupManager->clearFlags(GroupManager::multiSelection);
        groupManager->clearFlags(GroupManager::singleSelection);
        break;
    default:
        break;
    }
    return SlotResult::NEXT_SLOT;
}

SlotResult GroupManagerViewSelectorController::onOpenGroup(GroupManagerActionSlotData)
{
    if (viewSelector)
        viewSelector->selectView(view_id::GROUP);
    return SlotResult::NEXT_SLOT;
}
