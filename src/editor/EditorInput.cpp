/*
 * Holds the input state that outlives a single event and answers questions about it, without
 * touching the document's text or drawing. The take calls hand over what has gathered and reset
 * it, so a second call in a row finds nothing. The drag and hover calls compare the new input with
 * the stored state and return whether something changed. A drag runs from startDrag through
 * dragReaches to endDrag, Alt digits gather in altDigitKey until takeAltCharacter, and the column
 * stays until keyDown sees another key.
 */
#include "editor/EditorInput.h"

#include "editor/EditorEditServices.h"
#include "editor/EditorMouse.h"
#include "gui/UnicodeTyper.h"
#include "base/InputText.h"

#include <wx/defs.h>

#include <algorithm>
#include <cstdint>
#include <utility>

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
    // The anchor borrows the document through a plain pointer and does not keep it alive.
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
    // An origin set by press stays, so the drag is measured from where the button went down and
    // not from where the drag was noticed.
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
    // Back to -1, so the first position of the next drag counts as new even where this one ended.
    lastDragPosition = -1;
    dragOrigin = NO_POINT;
    return true;
}

bool EditorInput::hover(std::vector<std::shared_ptr<Passage>> hits, bool onMarker, bool onLabel, bool onHandle,
                        StampPlace stamp)
{
    // Compared before the members are overwritten. The passages compare as pointers in order, so
    // the same hits in another order count as a change.
    const bool changed = hits != hitPassages || onMarker != markerHovered || onHandle != handleHovered ||
                         onLabel != labelHovered || stamp != stampHovered;
    hitPassages = std::move(hits);
    markerHovered = onMarker;
    labelHovered = onLabel;
    handleHovered = onHandle;
    stampHovered = stamp;
    return changed;
}

bool EditorInput::leave()
{
    pointer = POINTER_AWAY;
    const bool drawnHovered = !hitPassages.empty() || markerHovered || labelHovered || stampHovered.document;
    hitPassages.clear();
    markerHovered = false;
    labelHovered = false;
    handleHovered = false;
    stampHovered = StampPlace();
    return drawnHovered;
}

bool EditorInput::isHit(const std::shared_ptr<Passage>& passage) const
{
    return std::find(hitPassages.begin(), hitPassages.end(), passage) != hitPassages.end();
}

void EditorInput::type(std::wstring_view text)
{
    typing += filterInputText(text);
}

std::wstring EditorInput::takeTyping()
{
    return std::exchange(typing, std::wstring());
}

void EditorInput::startTypingTimer(wxEvtHandler* owner, int id, int ms)
{
    typingTimer.SetOwner(owner, id);
    typingTimer.Start(ms);
}

namespace {

// The digit a numeric-keypad key stands for, with NumLock on or off (with it
// off GTK reports the keypad's navigation keys); -1 for other keys. So Alt
// codes work whatever the NumLock state.
int keypadDigit(int code)
{
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return code - WXK_NUMPAD0;
    switch (code) {
    case WXK_NUMPAD_INSERT: return 0;
    case WXK_NUMPAD_END: return 1;
    case WXK_NUMPAD_DOWN: return 2;
    case WXK_NUMPAD_PAGEDOWN: return 3;
    case WXK_NUMPAD_LEFT: return 4;
    case WXK_NUMPAD_BEGIN: return 5;
    case WXK_NUMPAD_RIGHT: return 6;
    case WXK_NUMPAD_HOME: return 7;
    case WXK_NUMPAD_UP: return 8;
    case WXK_NUMPAD_PAGEUP: return 9;
    default: return -1;
    }
}

} // namespace

bool EditorInput::altDigitKey(int code, bool altDown)
{
    const int digit = keypadDigit(code);
    if (digit >= 0 && altDown) {
        // Stored as the NumLock code whichever key came, so the conversion meets one range: with
        // NumLock off, Alt with End and then Down stores the codes for 1 and 2.
        altDigits.push_back(WXK_NUMPAD0 + digit);
        return true;
    }
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        altDigits.clear();
    return false;
}

std::optional<wchar_t> EditorInput::takeAltCharacter()
{
    // The digits are emptied before the checks below, so a rejected code cannot run into the next
    // one.
    const std::vector<int> digits = std::exchange(altDigits, {});
    if (digits.size() < 2)
        return std::nullopt;
    const std::uint32_t number = numpadCodesToNumber(digits);
    if (number > 0x10FFFF)
        return std::nullopt;
    return static_cast<wchar_t>(number);
}

void EditorInput::keyDown(int code)
{
    if (code != WXK_UP && code != WXK_DOWN && code != WXK_NUMPAD_UP && code != WXK_NUMPAD_DOWN)
        column.reset();
}

int EditorInput::keepColumn(int caretX)
{
    // The first press stores its x and later ones get it back: 240 stays 240 even when a short
    // line has put the caret at 90.
    if (!column)
        column = caretX;
    return *column;
}
