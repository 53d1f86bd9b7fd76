/*
 * Passes the horizontal bar's button sizes on to the vertical bar whenever the former signals an
 * icon width change.
 */
#include "toolbars/ToolBarSync.h"

#include "toolbars/ToolBar.h"

ToolBarSync::ToolBarSync(ToolBar* horizontalBar, VerticalToolBar* verticalBar)
    : horizontal(horizontalBar), vertical(verticalBar)
{
    // Dereferenced without a check, so horizontalBar must not be null here.
    horizontalBar->ToolBarActionObserveable::connect(ToolBarAction::ICON_WIDTH_CHANGED, &ToolBarSync::onIconWidthChanged, this);
}

SlotResult ToolBarSync::onIconWidthChanged(ToolBarActionSlotData)
{
    if (!horizontal)
        return SlotResult::NEXT_SLOT;
    if (vertical)
        vertical->resizeButtons(horizontal->getButtonSize(), horizontal->getWideButtonSize());
    return SlotResult::NEXT_SLOT;
}
