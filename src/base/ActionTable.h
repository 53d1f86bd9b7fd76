// The main window's actions in one table: each row names an action's command
// id, the text key of its label, its hotkeys with their default bindings, its
// tool bar icon and when it may be used. Menus, tool bars, the hotkey manager
// and the hotkey routing all read it; the main window lists each routed row's
// handler beside the row's id.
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
} // namespace command_ids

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
    // True for the actions the main window routes; the tool bar's switches
    // and undo and redo buttons are handled by the tool bar itself.
    bool routedByWindow;

    bool isEnabled(const ActionStates& states) const { return enabled == nullptr || enabled(states); }
};

const std::vector<ActionRow>& actionTable();
// The row of the id or alias; null for an id of no action.
const ActionRow* findAction(int id);
// The row whose hotkeys include the key; null when none does.
const ActionRow* findActionByHotkey(const wxString& hotkey);
// The action hotkey of that preference key; null when no row has it.
const ActionHotkey* findActionHotkey(const wxString& hotkey);
