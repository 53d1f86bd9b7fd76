// Names and values that every module must spell alike: preference keys,
// hotkey keys and their label keys, language codes, the version, the
// characters with a meaning inside document texts, colours, screen
// breakpoints, the expander icons and the private temporary folder.
//
// The string constants are the texts written to prefs.pref and hotkeys.pref,
// so their values never change.
#pragma once

#include <array>
#include <string>

#include <wx/string.h>

#include "base/RgbColour.h"

// The result of an action handler (SlotResult) and the action enumerations
// are declared once, with their name texts, by the component framework:
// components/ActionObserveable.h and components/ActionObserveables.h.

// ---- Hotkey keys: the keys of hotkeys.pref, in the order of the default table.
inline const wxString BOLD_KEY = L"BOLD_KEY";
inline const wxString CODE_WITH_LASTCODE_KEY = L"CODE_WITH_LASTCODE_KEY";
inline const wxString KEY_COPY = L"KEY_COPY";
inline const wxString KEY_COPY2 = L"KEY_COPY2";
inline const wxString KEY_COPY_WITH_REFERENCE = L"KEY_COPY_WITH_REFERENCE";
inline const wxString KEY_COPY_WITH_REFERENCE2 = L"KEY_COPY_WITH_REFERENCE2";
inline const wxString CUT_KEY = L"CUT_KEY";
inline const wxString CUT_KEY2 = L"CUT_KEY2";
inline const wxString DELETE_WORD_BACKWARD_KEY = L"DELETE_WORD_BACKWARD_KEY";
inline const wxString DELETE_WORD_FORWARD_KEY = L"DELETE_WORD_FORWARD_KEY";
inline const wxString FORWARD_HOTKEY = L"FORWARD_HOTKEY";
inline const wxString FULLSCREEN_KEY = L"FULLSCREEN_KEY";
inline const wxString HELP_KEY = L"HELP_KEY";
inline const wxString ITALIC_KEY = L"ITALIC_KEY";
inline const wxString LOAD_KEY = L"LOAD_KEY";
inline const wxString OPEN_SEARCH_KEY = L"OPEN_SEARCH_KEY";
inline const wxString MEMO_KEY = L"MEMO_KEY";
inline const wxString NEW_CODE_KEY = L"NEW_CODE_KEY";
inline const wxString KEY_NEW_TEXT = L"KEY_NEW_TEXT";
inline const wxString NO_STYLE_KEY = L"NO_STYLE_KEY";
inline const wxString PASTE_KEY = L"PASTE_KEY";
inline const wxString KEY_PASTE2 = L"KEY_PASTE2";
inline const wxString PLAY_HOTKEY = L"PLAY_HOTKEY";
inline const wxString PLAYPAUSE_HOTKEY = L"PLAYPAUSE_HOTKEY";
inline const wxString RATE_MINUS_KEY = L"RATE_MINUS_KEY";
inline const wxString RATE_PLUS_KEY = L"RATE_PLUS_KEY";
inline const wxString REDO_KEY = L"REDO_KEY";
inline const wxString REDO_KEY2 = L"REDO_KEY2";
inline const wxString REDO_KEY3 = L"REDO_KEY3";
inline const wxString REWIND_HOTKEY = L"REWIND_HOTKEY";
inline const wxString SAVE_KEY = L"SAVE_KEY";
inline const wxString SAVEAS_KEY = L"SAVEAS_KEY";
inline const wxString SEARCH_NEXT_KEY = L"SEARCH_NEXT_KEY";
inline const wxString SEARCH_PREV_KEY = L"SEARCH_PREV_KEY";
inline const wxString SELECT_ALL_KEY = L"SELECT_ALL_KEY";
inline const wxString SELECT_MEMO_OR_QUOTE_KEY = L"SELECT_MEMO_OR_QUOTE_KEY";
inline const wxString SHOW_HIDE_MEMOS_KEY = L"SHOW_HIDE_MEMOS_KEY";
inline const wxString SHOW_HIDE_CODINGS_KEY = L"SHOW_HIDE_CODINGS_KEY";
inline const wxString KEY_SHOW_HIDE_CODEMANAGER = L"KEY_SHOW_HIDE_CODEMANAGER";
inline const wxString KEY_SHOW_HIDE_TEXTMANAGER = L"KEY_SHOW_HIDE_TEXTMANAGER";
inline const wxString STOP_HOTKEY = L"STOP_HOTKEY";
inline const wxString TIMESTAMP_HOTKEY = L"TIMESTAMP_HOTKEY";
inline const wxString TIMESTAMP_AREA_HOTKEY = L"TIMESTAMP_AREA_HOTKEY";
inline const wxString UNDERLINE_KEY = L"UNDERLINE_KEY";
inline const wxString STRIKETHROUGH_KEY = L"STRIKETHROUGH_KEY";
inline const wxString UNDO_KEY = L"UNDO_KEY";
inline const wxString KEY_UNDO2 = L"KEY_UNDO2";
inline const wxString KEY_VIEW_TEXT = L"KEY_VIEW_TEXT";
inline const wxString KEY_VIEW_SELECTION = L"KEY_VIEW_SELECTION";
inline const wxString KEY_VIEW_GROUP = L"KEY_VIEW_GROUP";
inline const wxString KEY_VIEW_SUMMARY = L"KEY_VIEW_SUMMARY";
inline const wxString KEY_VIEW_DISTRIBUTION = L"KEY_VIEW_DISTRIBUTION";
inline const wxString KEY_VIEW_SEARCH = L"KEY_VIEW_SEARCH";
inline const wxString KEY_VIEW_FORWARD = L"KEY_VIEW_FORWARD";
inline const wxString KEY_VIEW_BACKWARD = L"KEY_VIEW_BACKWARD";
inline const wxString VOLUME_MINUS_KEY = L"VOLUME_MINUS_KEY";
inline const wxString VOLUME_PLUS_KEY = L"VOLUME_PLUS_KEY";
inline const wxString ZOOM_IN_KEY = L"ZOOM_IN_KEY";
inline const wxString ZOOM_OUT_KEY = L"ZOOM_OUT_KEY";

// ---- Label keys of the hotkeys: text-store keys of the words naming the action.
inline const wxString HOTKEYLABEL_BOLD = L"HOTKEYLABEL_BOLD";
inline const wxString HOTKEYLABEL_CODE_WITH_LASTCODE = L"HOTKEYLABEL_CODE_WITH_LASTCODE";
inline const wxString HOTKEYLABEL_COPY = L"HOTKEYLABEL_COPY";
inline const wxString HOTKEYLABEL_COPY_WITH_REFERENCE = L"HOTKEYLABEL_COPY_WITH_REFERENCE";
inline const wxString HOTKEYLABEL_CUT = L"HOTKEYLABEL_CUT";
inline const wxString HOTKEYLABEL_DELETE_WORD_BACKWARD = L"HOTKEYLABEL_DELETE_WORD_BACKWARD";
inline const wxString HOTKEYLABEL_DELETE_WORD_FORWARD = L"HOTKEYLABEL_DELETE_WORD_FORWARD";
inline const wxString HOTKEYLABEL_FORWARD = L"HOTKEYLABEL_FORWARD";
inline const wxString HOTKEYLABEL_FULLSCREEN = L"HOTKEYLABEL_FULLSCREEN";
inline const wxString HOTKEYLABEL_HELP = L"HOTKEYLABEL_HELP";
inline const wxString HOTKEYLABEL_ITALIC = L"HOTKEYLABEL_ITALIC";
inline const wxString HOTKEYLABEL_LOAD = L"HOTKEYLABEL_LOAD";
inline const wxString HOTKEYLABEL_OPEN_SEARCH = L"HOTKEYLABEL_OPEN_SEARCH";
inline const wxString HOTKEYLABEL_MEMO = L"HOTKEYLABEL_MEMO";
inline const wxString HOTKEYLABEL_CODE_WITH_NEWCODE = L"HOTKEYLABEL_CODE_WITH_NEWCODE";
inline const wxString NEW_TEXT = L"NEW_TEXT";
inline const wxString HOTKEYLABEL_NO_STYLE = L"HOTKEYLABEL_NO_STYLE";
inline const wxString HOTKEYLABEL_PASTE = L"HOTKEYLABEL_PASTE";
inline const wxString HOTKEYLABEL_PLAY = L"HOTKEYLABEL_PLAY";
inline const wxString HOTKEYLABEL_PLAY_PAUSE = L"HOTKEYLABEL_PLAY_PAUSE";
inline const wxString HOTKEYLABEL_RATE_MINUS = L"HOTKEYLABEL_RATE_MINUS";
inline const wxString HOTKEYLABEL_RATE_PLUS = L"HOTKEYLABEL_RATE_PLUS";
inline const wxString HOTKEYLABEL_REDO = L"HOTKEYLABEL_REDO";
inline const wxString HOTKEYLABEL_REWIND = L"HOTKEYLABEL_REWIND";
inline const wxString HOTKEYLABEL_SAVE = L"HOTKEYLABEL_SAVE";
inline const wxString HOTKEYLABEL_SAVEAS = L"HOTKEYLABEL_SAVEAS";
inline const wxString HOTKEYLABEL_SEARCH_NEXT = L"HOTKEYLABEL_SEARCH_NEXT";
inline const wxString HOTKEYLABEL_SEARCH_PREV = L"HOTKEYLABEL_SEARCH_PREV";
inline const wxString HOTKEYLABEL_SELECT_ALL = L"HOTKEYLABEL_SELECT_ALL";
inline const wxString HOTKEYLABEL_SELECT_MEMO_OR_QUOTE = L"HOTKEYLABEL_SELECT_MEMO_OR_QUOTE";
inline const wxString HOTKEYLABEL_SHOW_HIDE_MEMOS = L"HOTKEYLABEL_SHOW_HIDE_MEMOS";
inline const wxString HOTKEYLABEL_SHOW_HIDE_CODINGS = L"HOTKEYLABEL_SHOW_HIDE_CODINGS";
inline const wxString HOTKEYLABEL_SHOW_HIDE_CODEMANAGER = L"HOTKEYLABEL_SHOW_HIDE_CODEMANAGER";
inline const wxString HOTKEYLABEL_SHOW_HIDE_TEXTMANAGER = L"HOTKEYLABEL_SHOW_HIDE_TEXTMANAGER";
inline const wxString HOTKEYLABEL_STOP = L"HOTKEYLABEL_STOP";
inline const wxString HOTKEYLABEL_TIMESTAMP = L"HOTKEYLABEL_TIMESTAMP";
inline const wxString HOTKEYLABEL_TIMESTAMP_AREA = L"HOTKEYLABEL_TIMESTAMP_AREA";
inline const wxString HOTKEYLABEL_UNDERLINE = L"HOTKEYLABEL_UNDERLINE";
inline const wxString HOTKEYLABEL_STRIKETHROUGH = L"HOTKEYLABEL_STRIKETHROUGH";
inline const wxString HOTKEYLABEL_UNDO = L"HOTKEYLABEL_UNDO";
inline const wxString EDITOR_MODE_LABEL_01 = L"EDITOR_MODE_LABEL_01";
inline const wxString EDITOR_MODE_LABEL_02 = L"EDITOR_MODE_LABEL_02";
inline const wxString EDITOR_MODE_LABEL_06 = L"EDITOR_MODE_LABEL_06";
inline const wxString EDITOR_MODE_LABEL_05 = L"EDITOR_MODE_LABEL_05";
inline const wxString EDITOR_MODE_LABEL_07 = L"EDITOR_MODE_LABEL_07";
inline const wxString EDITOR_MODE_LABEL_03 = L"EDITOR_MODE_LABEL_03";
inline const wxString VIEW_NEXT = L"VIEW_NEXT";
inline const wxString VIEW_PREV = L"VIEW_PREV";
inline const wxString HOTKEYLABEL_VOLUME_MINUS = L"HOTKEYLABEL_VOLUME_MINUS";
inline const wxString HOTKEYLABEL_VOLUME_PLUS = L"HOTKEYLABEL_VOLUME_PLUS";
inline const wxString HOTKEYLABEL_ZOOM_IN = L"HOTKEYLABEL_ZOOM_IN";
inline const wxString HOTKEYLABEL_ZOOM_OUT = L"HOTKEYLABEL_ZOOM_OUT";

// ---- Preference keys: the keys of prefs.pref.
inline const wxString AUTOSAVE_TIME = L"AUTOSAVE_TIME";
inline const wxString AUTOSAVE_DIR = L"AUTOSAVE_DIR";
inline const wxString COPY_HINT = L"COPY_HINT";
inline const wxString COPY_TYPE = L"COPY_TYPE";
inline const wxString CODING_NOT_VISIBLE_HINT = L"CODING_NOT_VISIBLE_HINT";
inline const wxString COMMENT_AS_MONO = L"COMMENT_AS_MONO";
inline const wxString CODEMANAGER_INSERT_BOTTOM = L"CODEMANAGER_INSERT_BOTTOM";
inline const wxString DISABLE_ON_WHEEL_ZOOM = L"DISABLE_ON_WHEEL_ZOOM";
inline const wxString FUSION_PROJECT_HINT = L"FUSION_PROJECT_HINT";
inline const wxString LANGUAGE = L"LANGUAGE";
inline const wxString LAST_PATH = L"LAST_PATH";
inline const wxString LAST_PROJECT_0 = L"LAST_PROJECT_0";
inline const wxString LAST_PROJECT_01 = L"LAST_PROJECT_01";
inline const wxString LAST_PROJECT_02 = L"LAST_PROJECT_02";
inline const wxString LAST_PROJECT_03 = L"LAST_PROJECT_03";
inline const wxString LAST_PROJECT_04 = L"LAST_PROJECT_04";
inline const wxString LAST_VERSION = L"LAST_VERSION";
inline const wxString LINES_CODES = L"LINES_CODES";
inline const wxString LINES_GROUPS = L"LINES_GROUPS";
inline const wxString LINES_TEXTS = L"LINES_TEXTS";
inline const wxString PLAYER_SEEK = L"PLAYER_SEEK";
inline const wxString SPACE_SAVING_MODE = L"SPACE_SAVING_MODE";
inline const wxString PROXY = L"PROXY";
inline const wxString RESOLUTION_HINT = L"RESOLUTION_HINT";
inline const wxString HIDE_QDC_HINT = L"HIDE_QDC_HINT";
inline const wxString HIDE_REFI_HINT = L"HIDE_REFI_HINT";
inline const wxString HIDE_REFI_IMPORT_HINT = L"HIDE_REFI_IMPORT_HINT";
inline const wxString SEARCHRESULT_WORDRANGE = L"SEARCHRESULT_WORDRANGE";
inline const wxString SELECT_MEMO_HINT = L"SELECT_MEMO_HINT";
inline const wxString TEXT_AS_MONO = L"TEXT_AS_MONO";
inline const wxString FIXED_WIDTH_MODE = L"FIXED_WIDTH_MODE";
inline const wxString UPDATE_DIR = L"UPDATE_DIR";
inline const wxString VISIBLE_CODINGS_IN_EDITOR = L"VISIBLE_CODINGS_IN_EDITOR";
inline const wxString VISIBLE_CODINGS_IN_COMMENTS = L"VISIBLE_CODINGS_IN_COMMENTS";
inline const wxString WINDOW_HEIGHT = L"WINDOW_HEIGHT";
inline const wxString WINDOW_MAXIMIZED = L"WINDOW_MAXIMIZED";
inline const wxString WINDOW_WIDTH = L"WINDOW_WIDTH";

// ---- Interface languages: the values of LANGUAGE, and each language's name
// in itself, paired by position.
inline const std::array<wxString, 5> LANGUAGE_CODES = {L"de", L"en", L"tr", L"fr", L"pt"};
inline const std::array<wxString, 5> LANGUAGE_NAMES = {
    L"Deutsch", L"English", L"T\u00FCrk\u00E7e", L"Fran\u00E7ais", L"Portugu\u00EAs"};
// LANGUAGE until the user has chosen one; start-up then asks.
inline const wxString LANGUAGE_NONE = L"NONE";

// ---- Version.
inline const wxString PROGRAM_VERSION = L"3.4.5";
// What the exchange-format writers record as the producing software.
inline const wxString PRODUCT_LABEL = L"Quarvelyn " + PROGRAM_VERSION;
// Where the support mail goes.
inline const wxString SUPPORT_ADDRESS = L"support@tarnwick.example";

// ---- Characters with a meaning inside document texts.
// Ends a paragraph inside a document's content.
constexpr wchar_t PARAGRAPH_SEPARATOR_CHAR = L'\u2029';
// Stands for a time stamp inside a transcript's content.
constexpr wchar_t TIMESTAMP_MARK_CHAR = L'\uF475';
inline const wxString PARAGRAPH_SEPARATOR = wxString(PARAGRAPH_SEPARATOR_CHAR);
inline const wxString TIMESTAMP_MARK = wxString(TIMESTAMP_MARK_CHAR);
// Between the levels of a code path in its display text.
inline const wxString CODE_PATH_SEPARATOR = L" \u2014 ";
// Put where a text is shortened to fit.
inline const wxString ELLIPSIS = L"\u2026";

// ---- Colours.
// The code colour palette, three rows of eight, in the order the colour
// dialog shows them.
inline constexpr std::array<RgbColour, 24> CODE_COLOUR_PALETTE = {
    RgbColour(0xD2, 0xA2, 0xD7), RgbColour(0x98, 0xBB, 0xDF), RgbColour(0xB7, 0xFC, 0xBD), RgbColour(0xDC, 0xEE, 0x7F),
    RgbColour(0xF2, 0xFF, 0x7F), RgbColour(0xFF, 0xA7, 0x85), RgbColour(0xFF, 0xC2, 0xE0), RgbColour(0xFF, 0xFF, 0xFF),
    RgbColour(0xBA, 0x4F, 0x93), RgbColour(0x49, 0x93, 0xC7), RgbColour(0x07, 0xC0, 0xB2), RgbColour(0x7C, 0xB3, 0x21),
    RgbColour(0xEB, 0xDA, 0x72), RgbColour(0xEF, 0x7C, 0x00), RgbColour(0xE0, 0x00, 0x2B), RgbColour(0xA5, 0xA5, 0xA5),
    RgbColour(0x66, 0x00, 0xA5), RgbColour(0x04, 0x4B, 0x9B), RgbColour(0x07, 0x92, 0x70), RgbColour(0x1D, 0x6A, 0x32),
    RgbColour(0xF2, 0xC9, 0x35), RgbColour(0x9A, 0x4C, 0x25), RgbColour(0x80, 0x07, 0x12), RgbColour(0x00, 0x00, 0x00),
};
// Colour of a code created with a name alone.
inline constexpr RgbColour DEFAULT_CODE_COLOUR = CODE_COLOUR_PALETTE[17];
// Grey of the null code and the all-memo code.
inline constexpr RgbColour NULL_CODE_COLOUR(0xBE, 0xBE, 0xBE);

// ---- Screen breakpoints of the main window, in pixels, ascending.
inline constexpr std::array<int, 13> BREAKPOINT_WIDTHS = {0,    960,  1200, 1500, 1800, 2100, 2400,
                                                         2700, 3000, 3600, 4200, 6000, 7200};
inline constexpr std::array<int, 3> BREAKPOINT_HEIGHTS = {0, 1080, 1440};

// ---- Expander icons of the filters (18 x 18 SVG): collapsed points right,
// expanded points down.
inline constexpr const char* EXPANDER_ICON_COLLAPSED =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\">"
    "<title>icon/18/grey/arrow</title>"
    "<polygon points=\"9,4.5 14.5,14.5 3.5,14.5\" fill=\"#83888B\" transform=\"rotate(90 9 9.5)\"/>"
    "</svg>";
inline constexpr const char* EXPANDER_ICON_EXPANDED =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\">"
    "<title>icon/18/grey/arrow-open</title>"
    "<polygon points=\"9,5 15,14 3,14\" fill=\"#83888B\" transform=\"rotate(180 9 9.5)\"/>"
    "</svg>";

// ---- Temporary working folder of the exports and the exchange-format import.
// A folder private to this process (mode 0700, made with mkdtemp under the
// system's temporary folder), created on the first call and removed with
// everything in it when the process ends. Callers may delete it when they are
// done; the next call then makes a fresh one. Empty when no folder could be
// made (an "ERROR: " line is logged).
std::string getTemporaryFolder();
