/*
 * Holds the rows that tie an action's id to its label, hotkeys, icon, enabling rule and handling
 * part, and answers lookups over them. The table is built once, on the first call that needs it,
 * and stays constant, so the lookups hand out pointers straight into it instead of copies.
 * Searches by id or by preference key walk the rows from the top and stop at the first match. The
 * rules at the start are plain functions whose addresses sit in the rows; they look at nothing but
 * the flags passed in. What the user has bound to a hotkey is not kept here, only the defaults.
 */
#include "base/ActionTable.h"

#include "base/Constants.h"

#include <algorithm>

namespace {

// Export entries are offered only while the export button is, and each by its
// own flag as well.
template <bool ActionStates::*flag>
bool exportAllowed(const ActionStates& states)
{
    // The flag is a template argument, so each instance is an ordinary function whose address fits
    // the row's enabled pointer; a lambda that captured the flag would not convert to it. With
    // exportEnabled true and memosExportEnabled false, the memo export is refused while the other
    // exports still follow their own flags.
    return states.exportEnabled && states.*flag;
}

// Rule of the save row. The save-as row has a null rule instead, so it stays offered for a project
// without changes.
bool saveAllowed(const ActionStates& states)
{
    // Both flags are needed: a dirty state without content does not offer saving, nor does content
    // without changes.
    return states.hasContent && states.isDirty;
}

// Rule of the REFI export, which has no flag of its own in ActionStates and so follows the export
// button alone. It cannot use exportAllowed without naming a second flag.
bool exportButtonAllowed(const ActionStates& states)
{
    return states.exportEnabled;
}

} // namespace

// Rows are filled by position: id, alias, label key, up to three hotkeys, icon, rule, part. A new
// field in the middle of ActionRow or ActionHotkey therefore shifts the values in every row.
// Hotkey slots left out keep a null key, which is why the readers below test for null before
// following the pointer. The hotkey entries store the addresses of the constants, not copies of
// their texts. A new hotkey needs its own registration number; left at 0 it would sort ahead of
// BOLD_KEY, which has 1.
const std::vector<ActionRow>& actionTable()
{
    namespace ids = command_ids;
    using P = ActionPart;
    // Within a part the first row that matches a key acts on it. Undo and
    // redo come first: their keys win over any other action's that the user
    // bound to the same combination.
    static const std::vector<ActionRow> table = {
        {ids::undo, 0, L"HOTKEYLABEL_UNDO", {{{&UNDO_KEY, &HOTKEYLABEL_UNDO, "CTRL+%d", 'Z', true, 46},
          {&KEY_UNDO2, &HOTKEYLABEL_UNDO, "ALT+%d", WXK_BACK, true, 47}}}, "undo", nullptr, P::mainWindow},
        {ids::redo, 0, L"HOTKEYLABEL_REDO", {{{&REDO_KEY, &HOTKEYLABEL_REDO, "CTRL+%d", 'Y', true, 27},
          {&REDO_KEY2, &HOTKEYLABEL_REDO, "CTRL+SHIFT+%d", 'Z', true, 28},
          {&REDO_KEY3, &HOTKEYLABEL_REDO, "SHIFT+ALT+%d", WXK_BACK, true, 29}}}, "redo", nullptr, P::mainWindow},
        {ids::save, 0, L"SAVE_PROJECT", {{{&SAVE_KEY, &HOTKEYLABEL_SAVE, "CTRL+%d", 'S', false, 31}}}, nullptr, saveAllowed, P::mainWindow},
        {ids::saveAs, 0, L"SAVE_PROJECT_AS", {{{&SAVEAS_KEY, &HOTKEYLABEL_SAVEAS, "CTRL+SHIFT+%d", 'S', false, 32}}}, nullptr, nullptr, P::mainWindow},
        {ids::openProject, 0, L"OPEN_PROJECT", {{{&LOAD_KEY, &HOTKEYLABEL_LOAD, "CTRL+%d", 'O', false, 15}}}, nullptr, nullptr, P::mainWindow},
        {ids::newText, 0, L"NEW_TEXT", {{{&KEY_NEW_TEXT, &NEW_TEXT, "CTRL+%d", 'T', false, 19}}}, nullptr, nullptr, P::mainWindow},
        {ids::newProject, 0, L"NEW_PROJECT", {}, nullptr, nullptr, P::mainWindow},
        {ids::fusionProject, 0, L"FUSION_PROJECT", {}, nullptr, nullptr, P::mainWindow},
        {ids::preferences, ids::toolkitPreferences, L"PREFERENCES", {}, nullptr, nullptr, P::mainWindow},
        {ids::exit, ids::toolkitExit, L"EXIT", {}, nullptr, nullptr, P::mainWindow},
        {ids::exportMemos, 0, L"EXPORT_MEMOS_AND_COMMENTS", {}, nullptr, exportAllowed<&ActionStates::memosExportEnabled>,
         P::mainWindow},
        {ids::exportCodeSystem, 0, L"EXPORT_RESULTS", {}, nullptr, exportAllowed<&ActionStates::resultsExportEnabled>, P::mainWindow},
        {ids::exportDistribution, 0, L"EXPORT_DISTRIBUTION", {}, nullptr,
         exportAllowed<&ActionStates::distributionExportEnabled>, P::mainWindow},
        {ids::exportAllTexts, 0, L"EXPORT_ALL_TEXTS", {}, nullptr, exportAllowed<&ActionStates::allTextsExportEnabled>,
         P::mainWindow},
        {ids::exportRefi, 0, L"QDPX_EXPORT", {}, nullptr, exportButtonAllowed, P::mainWindow},
        {ids::exportCurrentView, 0, L"EXPORT_CURRENT_VIEW", {}, nullptr,
         exportAllowed<&ActionStates::currentViewExportEnabled>, P::mainWindow},
        {ids::exportXhtml, 0, L"XHTML_EXPORT", {}, nullptr, exportAllowed<&ActionStates::xhtmlExportEnabled>, P::mainWindow},
        // The switches only announce their state; the tool bar handles them.
        {ids::memoSwitch, 0, L"HOTKEYLABEL_SHOW_HIDE_MEMOS", {{{&SHOW_HIDE_MEMOS_KEY, &HOTKEYLABEL_SHOW_HIDE_MEMOS, "CTRL+SHIFT+%d", 'M', false, 37}}}, "memo", nullptr, P::toolBar},
        {ids::searchSwitch, 0, L"SEARCH_IN_VIEW", {{{&OPEN_SEARCH_KEY, &HOTKEYLABEL_OPEN_SEARCH, "CTRL+%d", 'F', false, 16}}}, "magnifying-glass", nullptr, P::toolBar},

        // Whatever window has the keyboard, after the main window's keys.
        {ids::fullScreen, 0, L"HOTKEYLABEL_FULLSCREEN", {{{&FULLSCREEN_KEY, &HOTKEYLABEL_FULLSCREEN, "ALT+%d", WXK_RETURN, false, 12}}}, nullptr, nullptr, P::application},
        {ids::help, 0, L"HOTKEYLABEL_HELP", {{{&HELP_KEY, &HOTKEYLABEL_HELP, "%d", WXK_F1, false, 13}}}, nullptr, nullptr, P::application},
        {ids::mediaForward, 0, L"HOTKEYLABEL_FORWARD", {{{&FORWARD_HOTKEY, &HOTKEYLABEL_FORWARD, "%d", WXK_F5, false, 11}}}, nullptr, nullptr, P::application},
        {ids::mediaRewind, 0, L"HOTKEYLABEL_REWIND", {{{&REWIND_HOTKEY, &HOTKEYLABEL_REWIND, "%d", WXK_F3, false, 30}}}, nullptr, nullptr, P::application},
        {ids::mediaStop, 0, L"HOTKEYLABEL_STOP", {{{&STOP_HOTKEY, &HOTKEYLABEL_STOP, "%d", WXK_F2, false, 41}}}, nullptr, nullptr, P::application},

        // The editor with the keyboard.
        {ids::noStyle, 0, L"HOTKEYLABEL_NO_STYLE", {{{&NO_STYLE_KEY, &HOTKEYLABEL_NO_STYLE, "CTRL+%d", WXK_SPACE, false, 20}}}, nullptr, nullptr, P::editor},
        {ids::bold, 0, L"HOTKEYLABEL_BOLD", {{{&BOLD_KEY, &HOTKEYLABEL_BOLD, "CTRL+%d", 'B', false, 1}}}, nullptr, nullptr, P::editor},
        {ids::italic, 0, L"HOTKEYLABEL_ITALIC", {{{&ITALIC_KEY, &HOTKEYLABEL_ITALIC, "CTRL+%d", 'I', false, 14}}}, nullptr, nullptr, P::editor},
        {ids::underline, 0, L"HOTKEYLABEL_UNDERLINE", {{{&UNDERLINE_KEY, &HOTKEYLABEL_UNDERLINE, "CTRL+%d", 'U', false, 44}}}, nullptr, nullptr, P::editor},
        {ids::strikethrough, 0, L"HOTKEYLABEL_STRIKETHROUGH", {{{&STRIKETHROUGH_KEY, &HOTKEYLABEL_STRIKETHROUGH, "CTRL+%d", 'D', false, 45}}}, nullptr, nullptr, P::editor},
        {ids::deleteWordForward, 0, L"HOTKEYLABEL_DELETE_WORD_FORWARD", {{{&DELETE_WORD_FORWARD_KEY, &HOTKEYLABEL_DELETE_WORD_FORWARD, "CTRL+%d", WXK_DELETE, true, 10}}}, nullptr, nullptr, P::editor},
        {ids::deleteWordBackward, 0, L"HOTKEYLABEL_DELETE_WORD_BACKWARD", {{{&DELETE_WORD_BACKWARD_KEY, &HOTKEYLABEL_DELETE_WORD_BACKWARD, "CTRL+%d", WXK_BACK, true, 9}}}, nullptr, nullptr, P::editor},
        {ids::selectAll, 0, L"HOTKEYLABEL_SELECT_ALL", {{{&SELECT_ALL_KEY, &HOTKEYLABEL_SELECT_ALL, "CTRL+%d", 'A', true, 35}}}, nullptr, nullptr, P::editor},
        {ids::selectMemoOrQuote, 0, L"HOTKEYLABEL_SELECT_MEMO_OR_QUOTE", {{{&SELECT_MEMO_OR_QUOTE_KEY, &HOTKEYLABEL_SELECT_MEMO_OR_QUOTE, "CTRL+SHIFT+%d", 'A', false, 36}}}, nullptr, nullptr, P::editor},
        {ids::cut, 0, L"HOTKEYLABEL_CUT", {{{&CUT_KEY, &HOTKEYLABEL_CUT, "CTRL+%d", 'X', true, 7},
          {&CUT_KEY2, &HOTKEYLABEL_CUT, "SHIFT+%d", WXK_DELETE, true, 8}}}, nullptr, nullptr, P::editor},
        {ids::copy, 0, L"HOTKEYLABEL_COPY", {{{&KEY_COPY, &HOTKEYLABEL_COPY, "CTRL+SHIFT+%d", 'C', true, 3},
          {&KEY_COPY2, &HOTKEYLABEL_COPY, "CTRL+SHIFT+%d", WXK_INSERT, true, 4}}}, nullptr, nullptr, P::editor},
        {ids::copyWithReference, 0, L"HOTKEYLABEL_COPY_WITH_REFERENCE", {{{&KEY_COPY_WITH_REFERENCE, &HOTKEYLABEL_COPY_WITH_REFERENCE, "CTRL+%d", 'C', true, 5},
          {&KEY_COPY_WITH_REFERENCE2, &HOTKEYLABEL_COPY_WITH_REFERENCE, "CTRL+%d", WXK_INSERT, true, 6}}}, nullptr, nullptr, P::editor},
        {ids::paste, 0, L"HOTKEYLABEL_PASTE", {{{&PASTE_KEY, &HOTKEYLABEL_PASTE, "CTRL+%d", 'V', true, 21},
          {&KEY_PASTE2, &HOTKEYLABEL_PASTE, "SHIFT+%d", WXK_INSERT, true, 22}}}, nullptr, nullptr, P::editor},
        {ids::zoomIn, 0, L"HOTKEYLABEL_ZOOM_IN", {{{&ZOOM_IN_KEY, &HOTKEYLABEL_ZOOM_IN, "CTRL+%d", '+', false, 58}}}, nullptr, nullptr, P::editor},
        {ids::zoomOut, 0, L"HOTKEYLABEL_ZOOM_OUT", {{{&ZOOM_OUT_KEY, &HOTKEYLABEL_ZOOM_OUT, "CTRL+%d", '-', false, 59}}}, nullptr, nullptr, P::editor},
        {ids::codeWithLastCode, 0, L"HOTKEYLABEL_CODE_WITH_LASTCODE", {{{&CODE_WITH_LASTCODE_KEY, &HOTKEYLABEL_CODE_WITH_LASTCODE, "CTRL+%d", 'Q', false, 2}}}, nullptr, nullptr, P::editor},
        {ids::memo, 0, L"HOTKEYLABEL_MEMO", {{{&MEMO_KEY, &HOTKEYLABEL_MEMO, "CTRL+%d", 'M', false, 17}}}, nullptr, nullptr, P::editor},
        {ids::showHideCodings, 0, L"HOTKEYLABEL_SHOW_HIDE_CODINGS", {{{&SHOW_HIDE_CODINGS_KEY, &HOTKEYLABEL_SHOW_HIDE_CODINGS, "CTRL+ALT+%d", 'U', false, 38}}}, nullptr, nullptr, P::editor},
        {ids::timestamp, 0, L"HOTKEYLABEL_TIMESTAMP", {{{&TIMESTAMP_HOTKEY, &HOTKEYLABEL_TIMESTAMP, "%d", WXK_F8, false, 42}}}, nullptr, nullptr, P::editor},

        {ids::mediaPlayPause, 0, L"HOTKEYLABEL_PLAY_PAUSE", {{{&PLAYPAUSE_HOTKEY, &HOTKEYLABEL_PLAY_PAUSE, "%d", WXK_F4, false, 24}}}, nullptr, nullptr, P::playback},
        {ids::mediaPlay, 0, L"HOTKEYLABEL_PLAY", {{{&PLAY_HOTKEY, &HOTKEYLABEL_PLAY, "%d", WXK_F9, false, 23}}}, nullptr, nullptr, P::playback},

        {ids::viewText, 0, L"EDITOR_MODE_LABEL_01", {{{&KEY_VIEW_TEXT, &EDITOR_MODE_LABEL_01, "CTRL+%d", WXK_F1, false, 48}}}, nullptr, nullptr, P::viewSelector},
        {ids::viewSelection, 0, L"EDITOR_MODE_LABEL_02", {{{&KEY_VIEW_SELECTION, &EDITOR_MODE_LABEL_02, "CTRL+%d", WXK_F2, false, 49}}}, nullptr, nullptr, P::viewSelector},
        {ids::viewGroup, 0, L"EDITOR_MODE_LABEL_06", {{{&KEY_VIEW_GROUP, &EDITOR_MODE_LABEL_06, "CTRL+%d", WXK_F3, false, 50}}}, nullptr, nullptr, P::viewSelector},
        {ids::viewSummary, 0, L"EDITOR_MODE_LABEL_05", {{{&KEY_VIEW_SUMMARY, &EDITOR_MODE_LABEL_05, "CTRL+%d", WXK_F4, false, 51}}}, nullptr, nullptr, P::viewSelector},
        {ids::viewTable, 0, L"EDITOR_MODE_LABEL_07", {{{&KEY_VIEW_DISTRIBUTION, &EDITOR_MODE_LABEL_07, "CTRL+%d", WXK_F5, false, 52}}}, nullptr, nullptr, P::viewSelector},
        {ids::viewSearch, 0, L"EDITOR_MODE_LABEL_03", {{{&KEY_VIEW_SEARCH, &EDITOR_MODE_LABEL_03, "CTRL+%d", WXK_F6, false, 53}}}, nullptr, nullptr, P::viewSelector},
        {ids::viewNext, 0, L"VIEW_NEXT", {{{&KEY_VIEW_FORWARD, &VIEW_NEXT, "CTRL+%d", WXK_TAB, false, 54}}}, nullptr, nullptr, P::viewSelector},
        {ids::viewPrevious, 0, L"VIEW_PREV", {{{&KEY_VIEW_BACKWARD, &VIEW_PREV, "CTRL+SHIFT+%d", WXK_TAB, false, 55}}}, nullptr, nullptr, P::viewSelector},

        {ids::searchNext, 0, L"HOTKEYLABEL_SEARCH_NEXT", {{{&SEARCH_NEXT_KEY, &HOTKEYLABEL_SEARCH_NEXT, "%d", WXK_RETURN, false, 33}}}, nullptr, nullptr, P::searchBar},
        {ids::searchPrevious, 0, L"HOTKEYLABEL_SEARCH_PREV", {{{&SEARCH_PREV_KEY, &HOTKEYLABEL_SEARCH_PREV, "SHIFT+%d", WXK_RETURN, false, 34}}}, nullptr, nullptr, P::searchBar},
        {ids::newCode, 0, L"HOTKEYLABEL_CODE_WITH_NEWCODE", {{{&NEW_CODE_KEY, &HOTKEYLABEL_CODE_WITH_NEWCODE, "CTRL+%d", 'N', false, 18}}}, nullptr, nullptr, P::codeManager},
        {ids::showHideCodeManager, 0, L"HOTKEYLABEL_SHOW_HIDE_CODEMANAGER", {{{&KEY_SHOW_HIDE_CODEMANAGER, &HOTKEYLABEL_SHOW_HIDE_CODEMANAGER, "CTRL+%d", '.', false, 39}}}, nullptr, nullptr, P::managerSwitch},
        {ids::showHideTextManager, 0, L"HOTKEYLABEL_SHOW_HIDE_TEXTMANAGER", {{{&KEY_SHOW_HIDE_TEXTMANAGER, &HOTKEYLABEL_SHOW_HIDE_TEXTMANAGER, "CTRL+%d", ',', false, 40}}}, nullptr, nullptr, P::managerSwitch},

        // Playback rate, volume and a range of time stamps: registered, so
        // hotkeys.pref keeps their lines, without a part acting on them.
        {ids::rateMinus, 0, L"HOTKEYLABEL_RATE_MINUS", {{{&RATE_MINUS_KEY, &HOTKEYLABEL_RATE_MINUS, "ALT+%d", WXK_LEFT, false, 25}}}, nullptr, nullptr, P::none},
        {ids::ratePlus, 0, L"HOTKEYLABEL_RATE_PLUS", {{{&RATE_PLUS_KEY, &HOTKEYLABEL_RATE_PLUS, "ALT+%d", WXK_RIGHT, false, 26}}}, nullptr, nullptr, P::none},
        {ids::volumeMinus, 0, L"HOTKEYLABEL_VOLUME_MINUS", {{{&VOLUME_MINUS_KEY, &HOTKEYLABEL_VOLUME_MINUS, "ALT+%d", WXK_DOWN, false, 56}}}, nullptr, nullptr, P::none},
        {ids::volumePlus, 0, L"HOTKEYLABEL_VOLUME_PLUS", {{{&VOLUME_PLUS_KEY, &HOTKEYLABEL_VOLUME_PLUS, "ALT+%d", WXK_UP, false, 57}}}, nullptr, nullptr, P::none},
        {ids::timestampArea, 0, L"HOTKEYLABEL_TIMESTAMP_AREA", {{{&TIMESTAMP_AREA_HOTKEY, &HOTKEYLABEL_TIMESTAMP_AREA, "%d", WXK_F7, false, 43}}}, nullptr, nullptr, P::none},
    };
    // The same vector is returned on each call and nothing can add to it, so pointers to its rows
    // and hotkeys stay valid until the program's static objects are destroyed. A vector that grew
    // later could move its rows and leave those pointers dangling.
    return table;
}

// Searches linearly and compares both ids of a row, so the toolkit's exit id leads to the same row
// as ids::exit. Callers that need the row's main id should read it from the result, since the id
// they passed may be the alias.
const ActionRow* findAction(int id)
{
    const auto& table = actionTable();
    // Alias 0 means that the row has no second id. Without the test for it, looking up id 0 would
    // match the first row, undo, instead of finding nothing.
    const auto row =
        std::find_if(table.begin(), table.end(), [id](const ActionRow& r) { return r.id == id || (r.alias && r.alias == id); });
    // Turns the iterator into a plain pointer into the table; the end iterator must not be
    // dereferenced, so it is sorted out first.
    return row == table.end() ? nullptr : &*row;
}

// Puts the key code into the pattern as a decimal number, not as a letter: "CTRL+%d" with 'Z'
// gives "CTRL+90", and "CTRL+SHIFT+%d" with 'S' gives "CTRL+SHIFT+83". A pattern must hold exactly
// one "%d", because code is the one argument supplied.
wxString ActionHotkey::defaultBinding() const
{
    // An unused hotkey slot has a null pattern, which must not reach Format; it yields the empty
    // text.
    return pattern ? wxString::Format(pattern, code) : wxString();
}

// Expects the preference key, such as "REDO_KEY3", which leads to the redo row. A key combination
// such as "CTRL+90" finds nothing, because bindings are not compared here.
const ActionRow* findActionByHotkey(const wxString& hotkey)
{
    for (const ActionRow& row : actionTable()) {
        for (const ActionHotkey& key : row.hotkeys) {
            // The texts are compared, not the addresses, so an equal key that the caller read or
            // built itself is found too. The null test has to come first, since a row may have
            // fewer than three hotkeys or none.
            if (key.key != nullptr && *key.key == hotkey)
                return &row;
        }
    }
    return nullptr;
}

// Flattens the rows into one list of their used hotkeys and then orders it by number. The result
// differs clearly from the table: UNDO_KEY is in the first row but has number 46, so it comes
// after all the keys numbered 1 to 45. The caller owns the list, but its entries point into the
// table and must not be deleted.
std::vector<const ActionHotkey*> hotkeysInRegistrationOrder()
{
    std::vector<const ActionHotkey*> keys;
    for (const ActionRow& row : actionTable()) {
        for (const ActionHotkey& key : row.hotkeys) {
            // Skips the empty slots, so the list holds no entry without a preference key and its
            // users can follow the key pointer.
            if (key.key != nullptr)
                keys.push_back(&key);
        }
    }
    // Only the pointers are moved. The table keeps its own order, which decides which action wins
    // when two share a combination, while registration decides which hotkey keeps a binding given
    // twice. Should two entries ever have the same number, the stable sort leaves them in table
    // order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ActionHotkey* a, const ActionHotkey* b) { return a->registration < b->registration; });
    return keys;
}

// Returns the preference key, not the combination bound to it: undo gives "UNDO_KEY". An unknown
// id and a known action without hotkeys, such as newProject, both give the empty text, so the
// result cannot tell the two apart.
const wxString& hotkeyOf(int id)
{
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller read it.
    static const wxString none;
    const ActionRow* row = findAction(id);
    // Only the first slot is read, so a row has to fill its hotkeys from the front. A key placed
    // in the second slot behind an empty first one would leave the action looking as if it had
    // none.
    return row != nullptr && row->hotkeys[0].key != nullptr ? *row->hotkeys[0].key : none;
}

// Narrows findActionByHotkey's row down to the single hotkey, which carries the default binding,
// the fixed mark and the registration number. "KEY_COPY2" leads to the copy row and there to its
// second slot, the one with the insert key.
const ActionHotkey* findActionHotkey(const wxString& hotkey)
{
    const ActionRow* row = findActionByHotkey(hotkey);
    if (row == nullptr)
        return nullptr;
    // The row was chosen by this same comparison, so one of its slots holds the key. Change the
    // two comparisons together, or a row could be found whose hotkey is then missed.
    for (const ActionHotkey& key : row->hotkeys) {
        if (key.key != nullptr && *key.key == hotkey)
            return &key;
    }
    return nullptr;
}
