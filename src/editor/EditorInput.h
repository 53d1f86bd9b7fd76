// What the editor's keyboard and mouse input keep between events: the
// selection step's anchor, the drag, the hovered handles and markers, the
// typing run and the column of a run of Up and Down presses. The editor owns
// one; its key, mouse and selection handlers (EditorKeyboard.cpp,
// EditorMouse.cpp, EditorSelections.cpp) keep it.
#pragma once

#include "editor/text/Block.h"
#include "editor/text/Selection.h"

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

class Document;
class EditorEditServices;
class EditorMouse;
class Passage;

struct EditorInput {
    // ---- Selection steps.
    Document* anchorDocument = nullptr;
    int anchorPosition = -1;
    bool newAnchor = true;
    // Armed from the start: the first marks an editor ever gets are announced too.
    bool selectionsCreatedPending = true;
    SelectionList savedSelections;

    // ---- Mouse.
    std::unique_ptr<EditorMouse> mouse;
    wxPoint dragOrigin{-1, -1};
    int lastDragPosition = -1;
    bool dragging = false;
    std::vector<std::shared_ptr<Passage>> hitPassages;
    bool handleHovered = false;
    bool markerHovered = false;
    bool labelHovered = false;
    // Where the pointer was last seen over the editor, in window coordinates;
    // far outside once it has left. Painting reads it instead of asking the
    // X server twice per paint.
    wxPoint pointer{-100000, -100000};
    wxTimer autoscrollTimer;

    // ---- Keyboard.
    std::shared_ptr<EditorEditServices> editServices;
    std::wstring typingBuffer;
    std::vector<int> altDigits;
    // Where a run of Up and Down presses keeps its column; NO_RECT when unset.
    wxRect rememberedCaretPoint = NO_RECT;
    wxTimer typingTimer;
};
