// What the editor's keyboard and mouse input keep between events: the
// selection step's anchor, the drag, the hovered handles and markers, the
// typing run, the Alt digits and the column of a run of Up and Down presses.
// The editor owns one; its key, mouse and selection handlers
// (EditorKeyboard.cpp, EditorMouse.cpp, EditorSelections.cpp) act on what it
// answers.
#pragma once

#include "editor/text/Block.h"
#include "editor/text/Selection.h"

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Document;
class EditorEditServices;
class EditorMouse;
class Passage;

class EditorInput {
public:
    // Defined where the mouse part is complete.
    EditorInput();
    ~EditorInput();

    // ---- Selection steps.
    // No anchor, nothing saved, and the next marks are announced as created
    // (as when the selections are cleared).
    void resetSelectionStep();
    // The anchor of the steps that follow, at a document position, with the
    // selections the steps start from.
    void setAnchor(Document* document, int position, const SelectionList& selections);
    // The block of the chain that holds the anchor; none without an anchor.
    Block* anchorBlock(Block* chain) const;
    int getAnchorPosition() const { return anchorPosition; }
    // True once after each reset: the first marks since then are announced.
    bool takeSelectionsCreated();
    // The next selection step sets a new anchor at the caret.
    void anchorAtNextStep() { newAnchor = true; }
    bool needsNewAnchor() const { return newAnchor; }
    // The selections as they were when the anchor was set; each step starts
    // from them again, and drops from them what it covers anew.
    SelectionList savedSelections;

    // ---- Drag.
    // The button went down at a window point; a click ends that press.
    void press(wxPoint at) { dragOrigin = at; }
    void endPress() { dragOrigin = NO_POINT; }
    // The drag runs, from the press (or from `at` without one).
    void startDrag(wxPoint at);
    bool isDragging() const { return dragging; }
    // A drag runs from a press, so it follows the pointer.
    bool followsPointer() const { return dragging && dragOrigin != NO_POINT; }
    // True when the drag reached a position other than the last one.
    bool dragReaches(int position);
    // Ends a running drag and its autoscroll; false when none ran.
    bool endDrag();
    // Runs while a selection drag holds the pointer above or below the view.
    wxTimer autoscrollTimer;
    std::unique_ptr<EditorMouse> mouse;

    // ---- Hover.
    // A time mark by its document and position; none without a document.
    struct StampPlace {
        const Document* document = nullptr;
        int position = -1;
        bool operator==(const StampPlace&) const = default;
    };
    // What is under the pointer now; true when that changed what is drawn.
    bool hover(std::vector<std::shared_ptr<Passage>> hits, bool onMarker, bool onLabel, bool onHandle,
               StampPlace stamp);
    // The pointer left the window: true when something was drawn hovered.
    bool leave();
    // Codings and comments under the pointer (hover or a coding bar click).
    const std::vector<std::shared_ptr<Passage>>& getHitPassages() const { return hitPassages; }
    void setHitPassages(std::vector<std::shared_ptr<Passage>> hits) { hitPassages = std::move(hits); }
    bool isHit(const std::shared_ptr<Passage>& passage) const;
    // Where the pointer was last seen over the editor, in window coordinates;
    // far outside once it has left. Painting reads it instead of asking the
    // X server twice per paint.
    wxPoint getPointer() const { return pointer; }
    void setPointer(wxPoint at) { pointer = at; }

    // ---- Keyboard.
    std::shared_ptr<EditorEditServices> editServices;
    // The typing run: characters typed since the last commit, which go into
    // the document as one step. What the input filter refuses never joins it.
    void type(std::wstring_view text);
    const std::wstring& getTyping() const { return typing; }
    // The run so far, leaving an empty one.
    std::wstring takeTyping();
    // The owner hears the timer `id` every `ms` and commits the run then, so
    // typed text reaches the document while the keys rest.
    void startTypingTimer(wxEvtHandler* owner, int id, int ms);
    void stopTypingTimer() { typingTimer.Stop(); }

    // A key went down: true when it is a keypad digit held with Alt, kept for
    // the character code. A keypad digit without Alt drops the digits so far.
    bool altDigitKey(int code, bool altDown);
    // Alt went up: the character its digits spell; none for fewer than two
    // digits (a stray digit is no code) or a number beyond Unicode. The
    // digits are gone either way.
    std::optional<wchar_t> takeAltCharacter();

    // A key went down: any but Up and Down ends their run and its column.
    void keyDown(int code);
    void forgetColumn() { column.reset(); }
    // The column a run of Up and Down presses keeps through short lines: the
    // caret's x at the run's first press.
    int keepColumn(int caretX);

private:
    inline static const wxPoint NO_POINT{-1, -1};
    inline static const wxPoint POINTER_AWAY{-100000, -100000};

    bool newAnchor = true;
    Document* anchorDocument = nullptr;
    int anchorPosition = -1;
    // Armed from the start: the first marks an editor ever gets are announced too.
    bool selectionsCreatedPending = true;

    wxPoint dragOrigin = NO_POINT;
    int lastDragPosition = -1;
    bool dragging = false;

    std::vector<std::shared_ptr<Passage>> hitPassages;
    bool handleHovered = false;
    bool markerHovered = false;
    bool labelHovered = false;
    StampPlace stampHovered;
    wxPoint pointer = POINTER_AWAY;

    std::wstring typing;
    wxTimer typingTimer;
    // Keypad key codes (WXK_NUMPAD0..9) in typing order.
    std::vector<int> altDigits;
    std::optional<int> column;
};
