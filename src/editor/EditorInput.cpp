#include "editor/EditorInput.h"

#include "editor/EditorEditServices.h"
#include "editor/EditorMouse.h"

#include <algorithm>

EditorInput::EditorInput() = default;

EditorInput::~EditorInput() = default;

void EditorInput::resetSelectionStep()
{
    selectionsCreatedPending = true;
    savedSelections.clear();
    anchorDocument = nullptr;
    anchorPosition = -1;
    newAnchor = true;
}

void EditorInput::setAnchor(Document* document, int position, const SelectionList& selections)
{
    newAnchor = false;
    anchorDocument = document;
    anchorPosition = position;
    savedSelections = selections;
}

Block* EditorInput::anchorBlock(Block* chain) const
{
    return anchorDocument ? Block::blockAtPosition(chain, anchorDocument, anchorPosition) : nullptr;
}

bool EditorInput::takeSelectionsCreated()
{
    if (!selectionsCreatedPending)
        return false;
    selectionsCreatedPending = false;
    return true;
}

void EditorInput::startDrag(wxPoint at)
{
    dragging = true;
    if (dragOrigin == NO_POINT)
        dragOrigin = at;
}

bool EditorInput::dragReaches(int position)
{
    if (position == lastDragPosition)
        return false;
    lastDragPosition = position;
    return true;
}

bool EditorInput::endDrag()
{
    if (!dragging)
        return false;
    dragging = false;
    autoscrollTimer.Stop();
    lastDragPosition = -1;
    dragOrigin = NO_POINT;
    return true;
}

bool EditorInput::hover(std::vector<std::shared_ptr<Passage>> hits, bool onMarker, bool onLabel, bool onHandle)
{
    const bool changed = hits != hitPassages || onMarker != markerHovered || onHandle != handleHovered ||
                         onLabel != labelHovered;
    hitPassages = std::move(hits);
    markerHovered = onMarker;
    labelHovered = onLabel;
    handleHovered = onHandle;
    return changed;
}

bool EditorInput::leave()
{
    pointer = POINTER_AWAY;
    if (hitPassages.empty() && !markerHovered)
        return false;
    hitPassages.clear();
    markerHovered = false;
    return true;
}

bool EditorInput::isHit(const std::shared_ptr<Passage>& passage) const
{
    return std::find(hitPassages.begin(), hitPassages.end(), passage) != hitPassages.end();
}
