// The process-wide drag of a label or member row. The toolkit's own drag and
// drop is not used: the dragged object records itself here, drop targets ask
// what is under way while the mouse moves and when the button is released,
// and the application's event filter finishes a drag nobody took on the
// release and forgets it on the next press. While a drag is active, the
// label the pointer comes onto is told so as an enter (the pointer is held
// by the window that got the press, so the label hears none itself).
//
// States: idle (nothing set), dragging (set and active) and released (set,
// not active) until a drop target or the next press clears it.
#pragma once

#include <functional>

// Drag types, the value each object's getDragType answers.
inline constexpr int codeDragType = 0;
inline constexpr int groupDragType = 2;
inline constexpr int textDragType = 3;
inline constexpr int memberDragType = 4;

class Dragable {
public:
    Dragable() = default;
    Dragable(const Dragable&) = delete;
    Dragable& operator=(const Dragable&) = delete;
    // Leaves the drag state empty when this object is still its current drag,
    // also in the released state, so that no later press reaches the object
    // after it is gone. dragFinished is not called from here.
    virtual ~Dragable();

    virtual int getDragType() = 0;
    // Leaves the dragged look; may be called twice for one drag.
    virtual void dragFinished() = 0;
};

// Makes the object the current drag and the drag active; an earlier object is
// replaced without being told.
void setCurrentDrag(Dragable* dragable);
Dragable* getCurrentDrag();
// The object is told dragFinished and the drag stops being active; it stays
// the current drag so that a window handler can still take it.
void finishCurrentDrag();
// dragFinished, then the state is empty. Nothing without a current drag.
void clearCurrentDrag();
bool isDragActive();
// An object of the type is being dragged right now.
bool isActiveDragOfType(int type);
// An object of the type is being dragged or was released just now.
bool isCurrentDragOfType(int type);

// The pointer's screen position, as drags and drop targets read it: the
// context's pointer position where one provides it (tests place it), else
// the system's.
class wxPoint;
wxPoint getPointerPosition();

// The drag state as the application's event filter sees it, which finishes
// and clears it on the left button.
class DragState {
public:
    virtual ~DragState() = default;
    virtual bool hasCurrentDrag() const = 0;
    virtual void clearCurrentDrag() = 0;
    virtual void finishCurrentDrag() = 0;
};
DragState& getLabelDragState();
