// The editor's keyboard: hotkeys first, then the fixed keys; characters go
// into the typing buffer, which the editing commands insert.
#include "editor/Editor.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceManager.h"
#include "data/Document.h"
#include "editor/EditorEditServices.h"
#include "gui/Fonts.h"
#include "gui/MessageHints.h"
#include "gui/ScrollBar.h"

#include <wx/utils.h>

#include <gdk/gdk.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>

namespace {

// The timer is started again on key up and stopped by showCaretNow, so the caret stays solid while
// a key is held.
constexpr int CARET_BLINK_MS = 500;
// Applies with the mono font; with other fonts Tab types a tab character.
constexpr int TAB_COLUMNS = 4;
constexpr wchar_t NO_BREAK_SPACE = L'\u00A0';

// The characters the pressed key carries on its levels in the layout group it
// was pressed in, the one it typed first: on a US keyboard "=" and "+".
std::vector<int> pressedKeyCharacters(const wxKeyEvent& event)
{
    std::vector<int> characters;
    // GDK answers 0 for keys without a character, such as the arrows, and those add nothing to the
    // list.
    const auto typed = static_cast<int>(gdk_keyval_to_unicode(event.GetRawKeyCode()));
    if (typed > 0)
        characters.push_back(typed);
    GdkDisplay* display = gdk_display_get_default();
    GdkKeymap* keymap = display ? gdk_keymap_get_for_display(display) : nullptr;
    GdkKeymapKey* keys = nullptr;
    guint* keyvals = nullptr;
    gint count = 0;
    // Without a keymap or entries for the key, the list holds at most the typed character.
    if (!keymap || !gdk_keymap_get_entries_for_keycode(keymap, event.GetRawKeyFlags(), &keys, &keyvals, &count))
        return characters;
    // The event's key value is looked up among the entries to learn its layout group. Without a
    // match the group stays 0.
    gint group = 0;
    for (gint i = 0; i < count; ++i)
        if (keyvals[i] == event.GetRawKeyCode())
            group = keys[i].group;
    for (gint i = 0; i < count; ++i) {
        const auto character = static_cast<int>(gdk_keyval_to_unicode(keyvals[i]));
        // Other layouts on the same key are left out. The typed character can come twice: "=" on a
        // US keyboard gives "=", "=" and "+".
        if (keys[i].group == group && character > 0)
            characters.push_back(character);
    }
    // GDK hands both arrays over to the caller, who must free them.
    g_free(keys);
    g_free(keyvals);
    return characters;
}

bool isHomeOrEnd(int code)
{
    return code == WXK_HOME || code == WXK_NUMPAD_HOME || code == WXK_END || code == WXK_NUMPAD_END;
}

int documentKind(const Block* block)
{
    return block->getDocument()->getType();
}

} // namespace

bool EditorEditServices::isCtrlOrShiftDown()
{
    // Asks for the keys' state at this moment, so it needs no key event.
    return wxGetKeyState(WXK_CONTROL) || wxGetKeyState(WXK_SHIFT);
}

void EditorEditServices::showHint(wxWindow* parent, const wxString& key, const wxString& text)
{
    showMessageUnlessSuppressed(parent, text, key);
}

void Editor::setEditServices(std::shared_ptr<EditorEditServices> value)
{
    // A null value is replaced by the default services, because showHint calls them without a
    // check.
    input.editServices = value ? std::move(value) : std::make_shared<EditorEditServices>();
}

void Editor::bindKeyboard()
{
    // Services set before the binding are kept.
    if (!input.editServices)
        input.editServices = std::make_shared<EditorEditServices>();
    // The order of events matters here: a key down that is not skipped produces no character
    // event, so a key handled in onKeyDown does not reach onChar as well.
    Bind(wxEVT_KEY_DOWN, &Editor::onKeyDown, this);
    Bind(wxEVT_KEY_UP, &Editor::onKeyUp, this);
    Bind(wxEVT_CHAR, &Editor::onChar, this);
    Bind(wxEVT_TIMER, &Editor::onTypingTimer, this, TYPING_TIMER_ID);
    Bind(wxEVT_BUTTON, &Editor::onCommentButton, this, COMMENT_BUTTON_ID);
    Bind(wxEVT_BUTTON, &Editor::onPopupChoice, this, CODING_POPUP_ID);
}

void Editor::showCaretNow()
{
    caretTimer.Stop();
    caretVisible = true;
    Refresh();
}

// ---- Key down

void Editor::onKeyDown(wxKeyEvent& event)
{
    showCaretNow();
    closeCodingPopup();
    const int code = event.GetKeyCode();
    // Taken before the hotkeys and the fixed keys. It returns without Skip, or onChar would add an
    // ordinary space after the no-break one.
    if (code == WXK_SPACE && event.ControlDown() && event.ShiftDown() && !event.AltDown()) {
        input.type(std::wstring(1, NO_BREAK_SPACE));
        return;
    }
    // Must run before the hotkeys, so that a key handled there ends the run of Up and Down too.
    input.keyDown(code);
    if (runHotkey(event))
        return;
    // Skipping a key that nobody took lets it come back as a character in onChar.
    if (!runFixedKey(event))
        event.Skip();
}

void Editor::showHint(const wxString& key, const wxString& hotkeyForText)
{
    wxString text = PreferenceManager::texts().getString(key);
    // The text names the key currently set for the hotkey, so a changed key shows up in the hint.
    text.Replace("%hotkey%", HotkeyManager::getInstance()->getKeyText(hotkeyForText));
    input.editServices->showHint(this, key, text);
}

void Editor::copyIfSelected(bool withReferences)
{
    // Without selections the clipboard keeps what it holds.
    if (!selections.empty())
        copySelectionsToClipboard(withReferences);
}

// The handler of one of the action table's editor rows.
struct Editor::HotkeyHandler {
    int id;
    // When true and nothing is selected, runHotkey passes over this row, and the key can still
    // match a later row or a fixed key.
    bool needsSelections;
    // A plain function pointer: the lambdas in the table capture nothing and get the editor as
    // their argument.
    void (*run)(Editor& editor);
    // Matched by the key's characters too, so that the key works on every
    // layout and never types its character instead.
    bool byCharacter = false;
};

namespace {

// Copy type 1 makes the plain copy keys copy with references and the other
// way round.
bool referencesFirst()
{
    return PreferenceManager::preferences().getInt(COPY_TYPE) != 0;
}

} // namespace

const std::vector<Editor::HotkeyHandler>& Editor::hotkeyHandlers()
{
    namespace ids = command_ids;
    // Built once, on the first call. Its order does not decide which hotkey wins; runHotkey walks
    // the action table and looks the handlers up by id.
    static const std::vector<HotkeyHandler> handlers = {
        {ids::noStyle, false, [](Editor& e) { e.applyStyle(0); }},
        {ids::bold, false, [](Editor& e) { e.applyStyle(1); }},
        {ids::italic, false, [](Editor& e) { e.applyStyle(2); }},
        {ids::underline, false, [](Editor& e) { e.applyStyle(4); }},
        {ids::strikethrough, false, [](Editor& e) { e.applyStyle(8); }},
        {ids::deleteWordForward, false, [](Editor& e) { e.deleteWord(true); }},
        {ids::deleteWordBackward, false, [](Editor& e) { e.deleteWord(false); }},
        {ids::selectAll, false,
         [](Editor& e) {
             e.showHint("SELECT_MEMO_HINT", SELECT_MEMO_OR_QUOTE_KEY);
             e.selectBlocks(e.head(), nullptr, false);
         }},
        {ids::selectMemoOrQuote, false, [](Editor& e) { e.selectMemoOrQuote(); }},
        {ids::cut, true,
         [](Editor& e) {
             // The copy must come first, while the selections and their text are still there.
             e.copyIfSelected(false);
             e.deleteSelections();
         }},
        {ids::copy, true, [](Editor& e) { e.copyIfSelected(!referencesFirst()); }},
        {ids::copyWithReference, true,
         [](Editor& e) {
             const bool references = referencesFirst();
             if (references)
                 e.showHint("COPY_HINT", KEY_COPY);
             e.copyIfSelected(references);
         }},
        {ids::paste, false, [](Editor& e) { e.paste(); }},
        {ids::zoomIn, false, [](Editor& e) { e.zoomBy(0.2); }, true},
        {ids::zoomOut, false, [](Editor& e) { e.zoomBy(-0.2); }, true},
        {ids::codeWithLastCode, false,
         [](Editor& e) {
             // The row itself asks for no selections, so its key counts as handled even when there
             // is nothing to code or no last code.
             if (!e.selections.empty() && e.getLastAssignedCode())
                 e.codeSelections(e.getLastAssignedCode());
         }},
        {ids::memo, false, [](Editor& e) { e.runMemoKey(); }},
        {ids::showHideCodings, false, [](Editor& e) { e.setCodingsShown(!e.state.codingsShown); }},
        {ids::timestamp, false, [](Editor& e) { e.insertTimestamp(); }},
    };
    return handlers;
}

std::vector<int> Editor::hotkeyActions()
{
    std::vector<int> ids;
    for (const HotkeyHandler& handler : hotkeyHandlers())
        ids.push_back(handler.id);
    return ids;
}

bool Editor::runHotkey(const wxKeyEvent& event)
{
    const HotkeyManager* hotkeys = HotkeyManager::getInstance();
    std::vector<int> characters;
    // The first editor row that matches acts, so the table's order is part of
    // the behaviour.
    for (const ActionRow& row : actionTable()) {
        if (row.part != ActionPart::editor)
            continue;
        const auto& handlers = hotkeyHandlers();
        const auto handler = std::find_if(handlers.begin(), handlers.end(),
                                          [&row](const HotkeyHandler& h) { return h.id == row.id; });
        // A row without a handler here is passed over, and so is one that needs selections when
        // there are none.
        if (handler == handlers.end() || (handler->needsSelections && selections.empty()))
            continue;
        // The keymap is asked only when a row matched by character comes up, and the characters
        // found serve the later rows too.
        if (handler->byCharacter && characters.empty())
            characters = pressedKeyCharacters(event);
        for (const ActionHotkey& hotkey : row.hotkeys) {
            // A row can hold empty hotkey places, which must be skipped before the key is
            // dereferenced.
            if (hotkey.key == nullptr)
                continue;
            if (hotkeys->matches(event, *hotkey.key) ||
                (handler->byCharacter && hotkeys->matchesCharacter(chordOf(event), characters, *hotkey.key))) {
                handler->run(*this);
                return true;
            }
        }
    }
    return false;
}

bool Editor::runFixedKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Must come before the switch: with NumLock off, Alt with keypad Left stands for the digit 4
    // and would otherwise move the caret.
    if (input.altDigitKey(code, event.AltDown()))
        return true;
    // A keypad digit without Alt is left to onChar, which types it.
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return false;
    const bool ctrl = event.ControlDown();
    const bool shift = event.ShiftDown();
    switch (code) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        moveCaret(event, MOVE_LEFT);
        return true;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        moveCaret(event, MOVE_RIGHT);
        return true;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        moveCaret(event, MOVE_UP);
        return true;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        moveCaret(event, MOVE_DOWN);
        return true;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
    case WXK_END:
    case WXK_NUMPAD_END: {
        // Pending characters go into the document first, since they can shift the caret position
        // and the line ends read below.
        commitTyping();
        const bool home = code == WXK_HOME || code == WXK_NUMPAD_HOME;
        if (ctrl) {
            Block* first = head();
            if (!first)
                return true;
            Block* target = home ? first : first->lastOfChain();
            // The caret is set inside runMovement, so that Shift extends the selection to the new
            // place and its absence clears the selections.
            runMovement(shift, [&] { moveCaretTo(target, home ? target->getStart() : target->getEnd()); });
            scrollToPosition(target, home ? target->getStart() : target->getEnd(), target->getDocument().get(), 0,
                             home ? ScrollBar::SCROLL_PLAIN | ScrollBar::SCROLL_IF_HIDDEN
                                  : ScrollBar::SCROLL_END | ScrollBar::SCROLL_IF_HIDDEN);
            // The end reaches below the last line: a location label is drawn
            // under the last passage.
            if (!home)
                scrollTo(scrollBar->getContentLength(), ScrollBar::SCROLL_END | ScrollBar::SCROLL_IF_HIDDEN);
            return true;
        }
        const CaretPlace caret = caretPlace();
        if (!caret.block)
            return true;
        // The block's line searches work on offsets from its start. With a block starting at 100
        // and the caret at 120, the offset is 20; Home asks with 21, End with 19, and the start is
        // added back to the answer.
        const int offset = caret.position - caret.block->getStart();
        const int target = caret.block->getStart() + (home ? caret.block->lineStartBefore(offset + 1)
                                                           : caret.block->lineEndAfter(offset - 1));
        // Already there: nothing changes, not even the selections.
        if (target != caret.position)
            runMovement(shift, [&] { moveCaretTo(caret.block, target); });
        return true;
    }
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: {
        const bool up = code == WXK_PAGEUP || code == WXK_NUMPAD_PAGEUP;
        commitTyping();
        // Shift is also passed as sameKind, so a page move that selects looks for a block of the
        // caret's document type.
        runMovement(shift, [&] { movePage(up, shift); });
        return true;
    }
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Return without Ctrl goes on to onChar, which types the break.
        if (!ctrl)
            return false;
        Navigate(shift ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return true;
    case WXK_ESCAPE:
        clearSelections();
        updateCommentButton();
        Refresh();
        return true;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        // A passage that can be removed takes precedence over the text. Otherwise the selections
        // go, and without any, the character after the caret. Backspace leaves passages alone.
        if (!removeHandledPassage()) {
            if (!selections.empty())
                deleteSelections();
            else
                deleteCharacter(true);
        }
        return true;
    case WXK_BACK:
        if (!selections.empty())
            deleteSelections();
        else
            deleteCharacter(false);
        return true;
    default:
        return false;
    }
}

// ---- Key up and characters

void Editor::onKeyUp(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (isHomeOrEnd(code)) {
        caretVisible = true;
        Refresh();
    }
    caretTimer.Start(CARET_BLINK_MS);
    // Releasing Shift ends a keyboard selection, and the newest one becomes active now and not at
    // each step on the way.
    if (code == WXK_SHIFT && !selections.empty()) {
        activateNewestSelection();
        updateCommentButton();
        caretVisible = true;
        Refresh();
    }
    if (code == WXK_ALT) {
        // Takes the digits whether or not they make a character, so each Alt press starts with
        // none. The character joins the typing run like any other.
        if (const std::optional<wchar_t> typed = input.takeAltCharacter())
            typeCharacters(std::wstring(1, *typed));
    }
    event.Skip();
}

void Editor::onChar(wxKeyEvent& event)
{
    const int keyCode = event.GetKeyCode();
    const wxChar unicode = event.GetUnicodeKey();
    // Keys without a Unicode value fall back to their key code, so one variable serves the tests
    // below.
    const int code = unicode != WXK_NONE ? static_cast<int>(unicode) : keyCode;
    // Tab is held back from the default handling, which could use it to move the focus.
    if (code != WXK_TAB)
        event.Skip();
    if (!hasCaret())
        return;
    const bool anyModifier = event.ControlDown() || event.AltDown() || event.MetaDown();
    // Tab with a modifier is typed as itself below: in an editor it never
    // moves the focus (Ctrl+Return does).
    if (code == WXK_TAB && !anyModifier && !event.ShiftDown()) {
        if (font.GetFaceName() == Fonts::getFont(EDITOR_MONO_FONT).GetFaceName()) {
            // Characters still in the run would be missing from the content and the caret
            // position, and the column would come out too small.
            commitTyping();
            const CaretPlace caret = caretPlace();
            const std::wstring& content = caret.block->getDocument()->getContent();
            // The search goes back from the character before the caret. At position 0 there is
            // none and the index is held at 0, so the next statement sets the line start itself.
            const size_t before = content.find_last_of(L"\n\u2029", static_cast<size_t>(std::max(caret.position - 1, 0)));
            const int lineStart =
                caret.position == 0 || before == std::wstring::npos ? 0 : static_cast<int>(before) + 1;
            const int column = caret.position - lineStart;
            // Fills up to the next multiple of four. With the caret at 5 in "ab\ncde" the break is
            // at 2, the line starts at 3, the column is 2, and two spaces are typed; a column
            // already on a multiple gets four.
            typeCharacters(std::wstring(static_cast<size_t>(TAB_COLUMNS - column % TAB_COLUMNS), L' '));
        } else {
            typeCharacters(L"\t");
        }
        return;
    }
    if (code == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER) {
        // Return with Ctrl, Alt or Meta types nothing. Otherwise Shift gives a line break within
        // the paragraph, and plain Return a paragraph separator.
        if (anyModifier)
            return;
        typeCharacters(event.ShiftDown() ? L"\n" : L"\u2029");
        return;
    }
    // Codes below the space, such as those Ctrl with a letter gives, are control characters and
    // are dropped; Tab is the exception.
    if (code == WXK_TAB || code >= WXK_SPACE)
        typeCharacters(std::wstring(1, static_cast<wchar_t>(code)));
}

void Editor::typeCharacters(const std::wstring& text)
{
    // Nothing reaches the document yet: the text waits until commitTyping runs, from the timer or
    // before a command that needs the current text or caret.
    input.type(text);
}

void Editor::onTypingTimer(wxTimerEvent&)
{
    commitTyping();
}

// ---- Caret

bool Editor::hasCaret()
{
    return caretPlace().block != nullptr;
}

Editor::CaretPlace Editor::caretPlace()
{
    // Walks the chain and takes the first block that has the caret, with a position counted in its
    // document. The block is null when none has it, which callers must check.
    for (Block* block = head(); block; block = block->getNext())
        if (block->hasCaret())
            return CaretPlace{block, block->getCaretPosition()};
    return CaretPlace{};
}

void Editor::setCaretAndShow(int position, Document* document, int scrollFlags)
{
    // Has to come before the caret moves, so the pending text is not left waiting while the caret
    // goes elsewhere.
    commitTyping();
    setCaret(position, document);
    if (const auto caret = getCaret())
        scrollToPosition(head(), caret->position, caret->document.get(), 0, scrollFlags);
    Refresh();
}

bool Editor::caretPoint(wxPoint& point)
{
    const CaretPlace caret = caretPlace();
    if (!caret.block)
        return false;
    // Block tops and sizes are read below, so a layout that is out of date is renewed first.
    if (needsLayout())
        relayout(true, L"");
    const int top = getBlockTop(caret.block);
    if (top < 0)
        return false;
    const wxRect rect = caret.block->caretRect();
    // Blocks end at a common right edge, so a narrower one starts further right: text width 600,
    // padding 10 and block width 580 give 30.
    const int originX = layout.textWidth + layout.cachedLeftPadding - caret.block->getSize().x;
    // The y is the middle of the caret's line, in content coordinates: top 100, line at 20 and
    // height 16 give 128. Callers subtract the scroll offset before a hit test.
    point = wxPoint(originX + rect.x, top + rect.y + rect.height / 2);
    return true;
}

void Editor::moveCaretTo(Block* block, int position)
{
    block->setCaret(position, true);
    ensureCaretVisible();
}

void Editor::runMovement(bool shift, const std::function<void()>& move)
{
    // The order matters: pending text goes in first, then the selection step begins while the
    // caret is still at its old place, and only then does the caret move.
    commitTyping();
    if (shift)
        beginSelectionStep();
    else
        clearSelections();
    move();
    // The caret is read again, because the move may have put it into another block.
    if (const CaretPlace caret = caretPlace(); shift && caret.block)
        selectToPosition(caret.block, caret.position);
    updateCommentButton();
    Refresh();
}

void Editor::moveCaret(const wxKeyEvent& event, int direction)
{
    const bool ctrl = event.ControlDown();
    const bool shift = event.ShiftDown();
    if (direction == MOVE_LEFT || direction == MOVE_RIGHT)
        input.forgetColumn();
    runMovement(shift, [&] {
        const CaretPlace caret = caretPlace();
        if (!caret.block)
            return;
        const auto& document = caret.block->getDocument();
        int target = caret.position;
        switch (direction) {
        case MOVE_LEFT:
            if (ctrl) {
                // A caret beyond the text is brought back to the document's end before the word
                // search.
                if (caret.position > document->getLength()) {
                    std::cout << "WARNING! curPos is too big." << std::endl;
                    target = document->getPreviousWordStart(document->getLength());
                } else {
                    target = document->getPreviousWordStart(caret.position);
                }
            } else {
                target = caret.position - 1;
            }
            // Stops at the start of the document's first block in the chain: from position 0, Left
            // asks for -1 and gets 0.
            if (Block* first = Block::firstOfDocument(head(), document.get()))
                target = std::max(target, first->getStart());
            setCaret(target, document.get());
            break;
        case MOVE_RIGHT:
            if (ctrl) {
                const int next = document->getNextWordStart(caret.position);
                // When the search finds no later word start, the caret still goes one position on
                // instead of sticking.
                target = next == caret.position ? caret.position + 1 : next;
            } else {
                target = caret.position + 1;
            }
            setCaret(target, document.get());
            break;
        case MOVE_UP:
        case MOVE_DOWN:
            if (ctrl) {
                const int kind = documentKind(caret.block);
                Block* to = direction == MOVE_UP ? caret.block->prevParagraphStart(shift, kind)
                                                 : caret.block->nextParagraphStart(shift, kind, caret.block);
                // Without a paragraph in that direction the caret stays where it is.
                if (to)
                    to->setCaret(to->getStart(), true);
            } else {
                moveVertically(direction == MOVE_UP, shift);
            }
            break;
        default:
            break;
        }
        ensureCaretVisible();
    });
}

void Editor::moveVertically(bool up, bool sameKind)
{
    const CaretPlace caret = caretPlace();
    wxPoint point;
    if (!caretPoint(point))
        return;
    // The kept column is used and not the caret's present x, so the caret returns to its old
    // column after a short line.
    const int column = input.keepColumn(point.x);
    const int kind = documentKind(caret.block);
    // At least 1, or a caret rectangle without height would leave the loop on the same y forever.
    const int step = std::max(caret.block->caretRect().height, 1);
    // Probes one caret height at a time until a hit gives a new place. From y 100 with height 20,
    // Down tries 120, 140 and so on, up to the content's edge.
    for (int y = point.y + (up ? -step : step); y >= 0 && y <= layout.contentHeight; y += up ? -step : step) {
        Block* block = nullptr;
        wxRect rect;
        // The hit test takes window coordinates, while the loop counts from the top of the
        // content.
        const int offset = hitTest(column, y - layout.scrollY, block, rect);
        if (offset < 0 || !block)
            return;
        // With Shift, blocks of another document type are stepped over, so the search goes on
        // beyond them.
        if (sameKind && documentKind(block) != kind)
            continue;
        const int position = block->getStart() + offset;
        // A probe can land on the caret's present place again; it then tries the next step instead
        // of ending the move.
        if (block != caret.block || position != caret.position) {
            block->setCaret(position, true);
            return;
        }
    }
}

void Editor::movePage(bool up, bool sameKind)
{
    const CaretPlace caret = caretPlace();
    wxPoint point;
    if (!caretPoint(point))
        return;
    // The view already shows the bottom, so there is no further page and the caret goes to the end
    // of the chain.
    if (!up && layout.scrollY + layout.viewHeight >= layout.contentHeight) {
        Block* last = caret.block->lastOfChain();
        last->setCaret(last->getEnd(), true);
        return;
    }
    const wxRect line = caret.block->caretRect();
    // Up measures from the bottom of the caret's line, Down from its middle. With the middle at
    // 1000, height 20 and a view of 600, the targets are 410 and 1600.
    const int y = up ? point.y + line.height / 2 - layout.viewHeight : point.y + layout.viewHeight;
    Block* block = nullptr;
    wxRect rect;
    // The target is kept inside the content. The inner max keeps the upper bound from falling
    // below 0 with empty content, where the clamp would have no valid range.
    const int offset = hitTest(point.x, std::clamp(y, 0, std::max(layout.contentHeight - 1, 0)) - layout.scrollY, block, rect);
    if (offset < 0 || !block)
        return;
    const int kind = documentKind(caret.block);
    if (sameKind && documentKind(block) != kind) {
        // The nearest block of the caret's kind in that direction, at the
        // caret's offset from its own block start.
        Block* other = block;
        while (other && documentKind(other) != kind)
            other = up ? other->getPrev() : other->getNext();
        if (!other)
            return;
        const int from = caret.position - caret.block->getStart();
        // An offset past the block's end stops at the end: offset 12 in a block of length 5 gives
        // its last position.
        other->setCaret(std::min(other->getStart() + from, other->getEnd()), true);
    } else {
        block->setCaret(block->getStart() + offset, true);
    }
    // The caret is looked up again, since it has just moved and the view must follow the new
    // place.
    scrollToPosition(head(), caretPlace().position, caretPlace().block->getDocument().get(), 0,
                     sameKind ? ScrollBar::SCROLL_CENTRE : ScrollBar::SCROLL_PLAIN);
}

// ---- Selecting

int Editor::selectBlocks(Block* first, Block* last, bool emitNow)
{
    // Replaces the selections with one for each block from first to last that is not empty. A null
    // last runs to the end of the chain.
    clearSelections();
    for (Block* b = first; b; b = b->getNext()) {
        if (!b->isEmpty())
            selections.push_back(std::make_shared<Selection>(b->getDocument(), b->getRange()));
        // Tested after the block is added, so last itself is included, and also when it is empty.
        if (b == last)
            break;
    }
    // The old anchor does not belong to these selections, so the next step must start from the
    // caret.
    input.anchorAtNextStep();
    if (emitNow && !selections.empty())
        state.activeSelection = selections.back();
    Refresh();
    // Listeners hear of it only when something was selected; empty blocks alone give no notice and
    // a count of 0.
    if (!selections.empty())
        notify(EditorAction::SELECTIONS_CREATED);
    return static_cast<int>(selections.size());
}

void Editor::selectMemoOrQuote()
{
    const CaretPlace caret = caretPlace();
    if (!caret.block)
        return;
    if (caret.block->getDocument()->getType() == Document::MEMO) {
        // A memo can span several blocks. Both loops widen the range from the caret's block while
        // the neighbour belongs to the same document, so an adjoining memo is left out.
        const Document* memo = caret.block->getDocument().get();
        Block* first = caret.block;
        while (first->getPrev() && first->getPrev()->getDocument().get() == memo)
            first = first->getPrev();
        Block* last = caret.block;
        while (last->getNext() && last->getNext()->getDocument().get() == memo)
            last = last->getNext();
        selectBlocks(first, last, false);
        return;
    }
    // A block without a group leader acts as its own, and the selection runs from the leader to
    // the last block of the group.
    Block* leader = caret.block->getGroupLeader() ? caret.block->getGroupLeader() : caret.block;
    selectBlocks(leader, leader->lastOfGroup(), false);
}
