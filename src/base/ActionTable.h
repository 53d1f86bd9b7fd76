// Every action of the program in one table: each row names an action's id,
// the text key of its label, its hotkeys with their default bindings, its
// tool bar icon, when it may be used and the part of the program that acts on
// it. Menus, tool bars, tool tips, the hotkey manager and the hotkey routing
// all read it; each part lists its handler beside the id of each of its rows
// (the main window's tools in their action lists, the editor in
// EditorKeyboard.cpp, the application's event filter, the playback and view
// controllers ...).
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <array>
#include <vector>

namespace command_ids {
// The text manager's plus menu: a new text, the import of text files.
inline constexpr int newText = 192;
inline constexpr int importTexts = 193;
// The tool bar main menu's "EXIT"; the toolkit's exit id does the same.
inline constexpr int exit = 126;
inline constexpr int toolkitExit = wxID_EXIT;
// The open menu's "FUSION_PROJECT".
inline constexpr int fusionProject = 195;
inline constexpr int newProject = 196;
inline constexpr int openProject = 197;
inline constexpr int save = 198;
inline constexpr int saveAs = 199;
inline constexpr int exportAllTexts = 200;
// Bound to the REFI-QDA export directly, not routed with the others.
inline constexpr int exportRefi = 201;
inline constexpr int exportXhtml = 203;
inline constexpr int exportCurrentView = 204;
inline constexpr int exportCodeSystem = 205;
inline constexpr int exportMemos = 206;
inline constexpr int exportDistribution = 207;
inline constexpr int undo = 212;
inline constexpr int redo = 213;
// The tool bars' memo and search switches.
inline constexpr int memoSwitch = 128;
inline constexpr int searchSwitch = 251;
// The tool bar main menu's "PREFERENCES"; the toolkit's preferences id does the same.
inline constexpr int preferences = 257;
inline constexpr int toolkitPreferences = wxID_PREFERENCES;

// The actions only keys reach. No window sends these ids; they name the rows.
inline constexpr int fullScreen = 1001;
inline constexpr int help = 1002;
inline constexpr int mediaForward = 1003;
inline constexpr int mediaRewind = 1004;
inline constexpr int mediaStop = 1005;
inline constexpr int mediaPlayPause = 1006;
inline constexpr int mediaPlay = 1007;
inline constexpr int rateMinus = 1008;
inline constexpr int ratePlus = 1009;
inline constexpr int volumeMinus = 1010;
inline constexpr int volumePlus = 1011;
inline constexpr int noStyle = 1020;
inline constexpr int bold = 1021;
inline constexpr int italic = 1022;
inline constexpr int underline = 1023;
inline constexpr int strikethrough = 1024;
inline constexpr int deleteWordForward = 1025;
inline constexpr int deleteWordBackward = 1026;
inline constexpr int selectAll = 1027;
inline constexpr int selectMemoOrQuote = 1028;
inline constexpr int cut = 1029;
inline constexpr int copy = 1030;
inline constexpr int copyWithReference = 1031;
inline constexpr int paste = 1032;
inline constexpr int zoomIn = 1033;
inline constexpr int zoomOut = 1034;
inline constexpr int codeWithLastCode = 1035;
inline constexpr int memo = 1036;
inline constexpr int showHideCodings = 1037;
inline constexpr int timestamp = 1038;
inline constexpr int timestampArea = 1039;
inline constexpr int newCode = 1040;
inline constexpr int showHideTextManager = 1041;
inline constexpr int showHideCodeManager = 1042;
inline constexpr int searchNext = 1043;
inline constexpr int searchPrevious = 1044;
inline constexpr int viewText = 1050;
inline constexpr int viewSelection = 1051;
inline constexpr int viewGroup = 1052;
inline constexpr int viewSummary = 1053;
inline constexpr int viewTable = 1054;
inline constexpr int viewSearch = 1055;
inline constexpr int viewNext = 1056;
inline constexpr int viewPrevious = 1057;
} // namespace command_ids

// The part of the program that acts on a row, and so the list that names the
// row's handler.
enum class ActionPart {
    // The main window's commands, from its menus, buttons and keys: each
    // handled by the tool that lists it (routed in MainFrameCommands.cpp).
    mainWindow,
    // The tool bar's switches; their keys: the memo switch's the tool bar's
    // editor controller, the search switch's the search bar.
    toolBar,
    // The application's event filter (AppEventFilter.cpp), whatever window
    // has the keyboard.
    application,
    // The editor with the keyboard (EditorKeyboard.cpp).
    editor,
    // The playback controller (PlaybackEditorController).
    playback,
    // The view selector's controller (ViewSelectorViewAreaController).
    viewSelector,
    // The search bar (SearchBar), while its field has the keyboard.
    searchBar,
    // The code manager's editor controller (CodeManagerEditorController).
    codeManager,
    // The show and hide switches of the text and code managers
    // (QvButtonVisibilityController, set up by the main window's elements).
    managerSwitch,
    // Registered and kept in hotkeys.pref, where a user may bind it; no part
    // acts on it and no preference page shows it.
    none,
};

// The enable flags the tool bars keep; the rows' rules read them.
struct ActionStates {
    bool hasContent = false;
    bool isDirty = false;
    bool exportEnabled = false;
    bool resultsExportEnabled = false;
    bool memosExportEnabled = false;
    bool allTextsExportEnabled = false;
    bool distributionExportEnabled = false;
    bool currentViewExportEnabled = false;
    bool xhtmlExportEnabled = false;
};

// One hotkey of an action: its preference key, the text key of its label in
// the hotkey preferences, and its default binding, a key code with modifier
// words. A fixed hotkey gets its default back at every start.
struct ActionHotkey {
    const wxString* key = nullptr;
    const wxString* labelKey = nullptr;
    // The modifier words with "%d" for the key code.
    const char* pattern = nullptr;
    int code = 0;
    bool fixed = false;
    // Its place, from 1, in the order the hotkey manager registers the keys:
    // of two hotkeys that hotkeys.pref gives one binding the earlier keeps it.
    int registration = 0;

    wxString defaultBinding() const;
};

struct ActionRow {
    int id;
    // A second id that does the same (the toolkit's exit and preferences), or 0.
    int alias;
    const wchar_t* labelKey;
    // Hotkey keys, the first one named in tool tips; with two hotkeys on one
    // combination the earlier row (and within a row the earlier key) wins.
    std::array<ActionHotkey, 3> hotkeys;
    // The tool bar icon's name, or null.
    const char* icon;
    // Whether the menus offer it; null: always.
    bool (*enabled)(const ActionStates& states);
    ActionPart part;

    bool isEnabled(const ActionStates& states) const { return enabled == nullptr || enabled(states); }
    // The actions the main window routes; the tool bar's switches and undo
    // and redo buttons are handled by the tool bar itself.
    bool routedByWindow() const { return part == ActionPart::mainWindow; }
};

const std::vector<ActionRow>& actionTable();
// The row of the id or alias; null for an id of no action.
const ActionRow* findAction(int id);
// The row whose hotkeys include the key; null when none does.
const ActionRow* findActionByHotkey(const wxString& hotkey);
// The action hotkey of that preference key; null when no row has it.
const ActionHotkey* findActionHotkey(const wxString& hotkey);
// Every row's hotkeys in registration order.
std::vector<const ActionHotkey*> hotkeysInRegistrationOrder();
// The preference key of the action's first hotkey, the one tool tips name;
// the empty text for an action without hotkey.
const wxString& hotkeyOf(int id);
