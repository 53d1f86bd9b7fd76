#include "base/ActionTable.h"

#include "base/Constants.h"

#include <algorithm>

namespace {

// Export entries are offered only while the export button is, and each by its
// own flag as well.
template <bool ActionStates::*flag>
bool exportAllowed(const ActionStates& states)
{
    return states.exportEnabled && states.*flag;
}

bool saveAllowed(const ActionStates& states)
{
    return states.hasContent && states.isDirty;
}

bool exportButtonAllowed(const ActionStates& states)
{
    return states.exportEnabled;
}

} // namespace

const std::vector<ActionRow>& actionTable()
{
    namespace ids = command_ids;
    // Undo and redo come first: their keys win over any other action's that
    // the user bound to the same combination.
    static const std::vector<ActionRow> table = {
        {ids::undo, 0, L"HOTKEYLABEL_UNDO", {{{&UNDO_KEY, &HOTKEYLABEL_UNDO, "CTRL+%d", 'Z', true}, {&KEY_UNDO2, &HOTKEYLABEL_UNDO, "ALT+%d", WXK_BACK, true}}}, "undo", nullptr, true},
        {ids::redo, 0, L"HOTKEYLABEL_REDO", {{{&REDO_KEY, &HOTKEYLABEL_REDO, "CTRL+%d", 'Y', true},
          {&REDO_KEY2, &HOTKEYLABEL_REDO, "CTRL+SHIFT+%d", 'Z', true},
          {&REDO_KEY3, &HOTKEYLABEL_REDO, "SHIFT+ALT+%d", WXK_BACK, true}}}, "redo", nullptr, true},
        {ids::save, 0, L"SAVE_PROJECT", {{{&SAVE_KEY, &HOTKEYLABEL_SAVE, "CTRL+%d", 'S'}}}, nullptr, saveAllowed, true},
        {ids::saveAs, 0, L"SAVE_PROJECT_AS", {{{&SAVEAS_KEY, &HOTKEYLABEL_SAVEAS, "CTRL+SHIFT+%d", 'S'}}}, nullptr, nullptr, true},
        {ids::openProject, 0, L"OPEN_PROJECT", {{{&LOAD_KEY, &HOTKEYLABEL_LOAD, "CTRL+%d", 'O'}}}, nullptr, nullptr, true},
        {ids::newText, 0, L"NEW_TEXT", {{{&KEY_NEW_TEXT, &NEW_TEXT, "CTRL+%d", 'T'}}}, nullptr, nullptr, true},
        {ids::newProject, 0, L"NEW_PROJECT", {}, nullptr, nullptr, true},
        {ids::fusionProject, 0, L"FUSION_PROJECT", {}, nullptr, nullptr, true},
        {ids::preferences, ids::toolkitPreferences, L"PREFERENCES", {}, nullptr, nullptr, true},
        {ids::exit, ids::toolkitExit, L"EXIT", {}, nullptr, nullptr, true},
        {ids::exportMemos, 0, L"EXPORT_MEMOS_AND_COMMENTS", {}, nullptr, exportAllowed<&ActionStates::memosExportEnabled>,
         true},
        {ids::exportCodeSystem, 0, L"EXPORT_RESULTS", {}, nullptr, exportAllowed<&ActionStates::resultsExportEnabled>, true},
        {ids::exportDistribution, 0, L"EXPORT_DISTRIBUTION", {}, nullptr,
         exportAllowed<&ActionStates::distributionExportEnabled>, true},
        {ids::exportAllTexts, 0, L"EXPORT_ALL_TEXTS", {}, nullptr, exportAllowed<&ActionStates::allTextsExportEnabled>,
         true},
        {ids::exportRefi, 0, L"QDPX_EXPORT", {}, nullptr, exportButtonAllowed, true},
        {ids::exportCurrentView, 0, L"EXPORT_CURRENT_VIEW", {}, nullptr,
         exportAllowed<&ActionStates::currentViewExportEnabled>, true},
        {ids::exportXhtml, 0, L"XHTML_EXPORT", {}, nullptr, exportAllowed<&ActionStates::xhtmlExportEnabled>, true},
        // The switches only announce their state; the tool bar handles them.
        {ids::memoSwitch, 0, L"HOTKEYLABEL_SHOW_HIDE_MEMOS", {{{&SHOW_HIDE_MEMOS_KEY, &HOTKEYLABEL_SHOW_HIDE_MEMOS, "CTRL+SHIFT+%d", 'M'}}}, "memo", nullptr, false},
        {ids::searchSwitch, 0, L"SEARCH_IN_VIEW", {{{&OPEN_SEARCH_KEY, &HOTKEYLABEL_OPEN_SEARCH, "CTRL+%d", 'F'}}}, "magnifying-glass", nullptr, false},
    };
    return table;
}

const ActionRow* findAction(int id)
{
    const auto& table = actionTable();
    const auto row =
        std::find_if(table.begin(), table.end(), [id](const ActionRow& r) { return r.id == id || (r.alias && r.alias == id); });
    return row == table.end() ? nullptr : &*row;
}

wxString ActionHotkey::defaultBinding() const
{
    return pattern ? wxString::Format(pattern, code) : wxString();
}

const ActionRow* findActionByHotkey(const wxString& hotkey)
{
    for (const ActionRow& row : actionTable()) {
        for (const ActionHotkey& key : row.hotkeys) {
            if (key.key != nullptr && *key.key == hotkey)
                return &row;
        }
    }
    return nullptr;
}

const ActionHotkey* findActionHotkey(const wxString& hotkey)
{
    const ActionRow* row = findActionByHotkey(hotkey);
    if (row == nullptr)
        return nullptr;
    for (const ActionHotkey& key : row->hotkeys) {
        if (key.key != nullptr && *key.key == hotkey)
            return &key;
    }
    return nullptr;
}
