#include "managers/DragState.h"

#include "gui/GuiContext.h"

#include <wx/window.h>
#include <wx/utils.h>

namespace {

// Not owned: the objects leave the state in their destructor.
Dragable* currentDrag = nullptr;
bool dragActive = false;

} // namespace

Dragable::~Dragable()
{
    if (currentDrag == this) {
        currentDrag = nullptr;
        dragActive = false;
    }
}

void setCurrentDrag(Dragable* dragable)
{
    if (dragable == nullptr)
        return;
    currentDrag = dragable;
    dragActive = true;
}

Dragable* getCurrentDrag()
{
    return currentDrag;
}

void finishCurrentDrag()
{
    if (currentDrag == nullptr)
        return;
    currentDrag->dragFinished();
    dragActive = false;
}

void clearCurrentDrag()
{
    if (currentDrag == nullptr)
        return;
    // dragFinished may start another drag or clear this one again; only the
    // object told here leaves the state.
    Dragable* finished = currentDrag;
    finished->dragFinished();
    if (currentDrag == finished) {
        currentDrag = nullptr;
        dragActive = false;
    }
}

wxPoint getPointerPosition()
{
    const auto& pointer = GuiContext::provided(&GuiContext::pointerPosition);
    return pointer ? pointer() : wxGetMousePosition();
}

bool isDragActive()
{
    return dragActive;
}

bool isActiveDragOfType(int type)
{
    return dragActive && currentDrag != nullptr && currentDrag->getDragType() == type;
}

bool isCurrentDragOfType(int type)
{
    return currentDrag != nullptr && currentDrag->getDragType() == type;
}

namespace {

class LabelDragState : public DragState {
public:
    bool hasCurrentDrag() const override { return getCurrentDrag() != nullptr; }
    void clearCurrentDrag() override { ::clearCurrentDrag(); }
    void finishCurrentDrag() override { ::finishCurrentDrag(); }
};

} // namespace

DragState& getLabelDragState()
{
    static LabelDragState state;
    return state;
}
