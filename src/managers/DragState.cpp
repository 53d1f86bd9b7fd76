#include "managers/DragState.h"

#include "gui/GlobalEventCatcher.h"
#include "gui/GuiContext.h"
#include "managers/EntityLabel.h"

#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace {

// Not owned: the objects leave the state in their destructor.
Dragable* currentDrag = nullptr;
bool dragActive = false;

// The shown window deepest under the screen point, searched within the
// rectangles of its ancestors, so a row scrolled out of its list is not hit
// where another window shows.
wxWindow* shownWindowAt(wxWindow* window, wxPoint onScreen)
{
    if (!window->IsShown() || !wxRect(window->GetScreenPosition(), window->GetSize()).Contains(onScreen))
        return nullptr;
    const wxWindowList& children = window->GetChildren();
    // The child made last lies on top.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (!(*child)->IsTopLevel())
            if (wxWindow* found = shownWindowAt(*child, onScreen))
                return found;
    return window;
}

// The label under the screen point, when the window there is one or lies in
// one. Top-level windows made later are taken to lie above earlier ones.
EntityLabel* labelAt(wxPoint onScreen)
{
    for (auto top = wxTopLevelWindows.rbegin(); top != wxTopLevelWindows.rend(); ++top) {
        wxWindow* window = shownWindowAt(*top, onScreen);
        if (window == nullptr)
            continue;
        for (; window != nullptr && !window->IsTopLevel(); window = window->GetParent())
            if (auto* label = dynamic_cast<EntityLabel*>(window))
                return label;
        return nullptr;
    }
    return nullptr;
}

// While a drag is active the pointer is grabbed by the window that got the
// press, so no other label hears the pointer enter it. The motions, which
// every catcher sees, tell the label under the pointer instead, once each
// time the pointer comes onto it: its owner then offers what a drop there
// would do.
class DragCrossings : public GlobalEventCatcher {
public:
    void start()
    {
        entered = nullptr;
        registerCatcher(this, wxEVT_MOTION, false);
    }
    void stop()
    {
        entered = nullptr;
        unregisterCatcher(this, wxEVT_MOTION);
    }
    bool catchGlobalEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_MOTION || !dragActive || currentDrag == nullptr)
            return true;
        EntityLabel* under = labelAt(getPointerPosition());
        if (under != nullptr && static_cast<Dragable*>(under) == currentDrag)
            under = nullptr;
        if (under == entered.get())
            return true;
        entered = under;
        if (under != nullptr)
            under->reportEnteredByDrag();
        return true;
    }

private:
    wxWeakRef<EntityLabel> entered;
};

// Never destroyed: the catcher registry may go first at the process's end.
DragCrossings& crossings()
{
    static auto* catcher = new DragCrossings;
    return *catcher;
}

} // namespace

Dragable::~Dragable()
{
    if (currentDrag == this) {
        currentDrag = nullptr;
        dragActive = false;
        crossings().stop();
    }
}

void setCurrentDrag(Dragable* dragable)
{
    if (dragable == nullptr)
        return;
    currentDrag = dragable;
    dragActive = true;
    crossings().start();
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
    crossings().stop();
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
        crossings().stop();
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
