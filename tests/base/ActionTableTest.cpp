/*
 * Checks that the action table agrees with itself and with the hotkey table built from it. Some
 * tests walk the rows to find doubled ids, hotkeys or registration places; others compare the
 * rows' hotkeys with defaultHotkeyTable in both directions. The rest covers the lookup used for
 * tool tips and the rules that enable a row for given ActionStates. The tables are only read here,
 * so no test depends on what another one did.
 */
#include "base/ActionTable.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

TEST(ActionTableTest, IdsAndHotkeysBelongToOneRowEach)
{
    std::set<int> ids;
    std::set<wxString> hotkeys;
    for (const ActionRow& row : actionTable()) {
        SCOPED_TRACE(row.id);
        // The second member of insert's result is false for a value already in the set, which is
        // how a duplicate shows up.
        EXPECT_TRUE(ids.insert(row.id).second);
        // An alias of 0 means that the row has none. Aliases go into the same set as the ids, so
        // an alias may not equal another row's id either.
        if (row.alias != 0) {
            EXPECT_TRUE(ids.insert(row.alias).second);
        }
        EXPECT_NE(row.labelKey, nullptr);
        for (const ActionHotkey& hotkey : row.hotkeys) {
            // A row can have unused hotkey slots, which hold a null key.
            if (hotkey.key != nullptr) {
                EXPECT_TRUE(hotkeys.insert(*hotkey.key).second) << *hotkey.key;
            }
        }
    }
    // Lookups by id, alias and hotkey; unknown ones find nothing.
    EXPECT_EQ(findAction(wxID_EXIT), findAction(command_ids::exit));
    // The row found by an alias still reports its own id, not the alias it was asked for.
    EXPECT_EQ(findAction(wxID_PREFERENCES)->id, command_ids::preferences);
    // Since 0 marks a missing alias, a lookup that compared aliases blindly would return the first
    // row without one.
    EXPECT_EQ(findAction(0), nullptr);
    // 202 lies among ids that are in use, such as 201 and 203, but belongs to no row.
    EXPECT_EQ(findAction(202), nullptr);
    EXPECT_EQ(findActionByHotkey(REDO_KEY3)->id, command_ids::redo);
    EXPECT_EQ(findActionByHotkey(SHOW_HIDE_MEMOS_KEY)->id, command_ids::memoSwitch);
    EXPECT_EQ(findActionByHotkey(BOLD_KEY)->id, command_ids::bold);
    EXPECT_EQ(findActionByHotkey(L"NO_SUCH_KEY"), nullptr);
    // Undo and redo come before every other action: their keys win a shared combination.
    ASSERT_GE(actionTable().size(), 2u);
    EXPECT_EQ(actionTable()[0].id, command_ids::undo);
    EXPECT_EQ(actionTable()[1].id, command_ids::redo);
}

TEST(ActionTableTest, EveryActionHotkeyHasADefaultBinding)
{
    const auto& defaults = defaultHotkeyTable();
    for (const ActionRow& row : actionTable()) {
        for (const ActionHotkey& hotkey : row.hotkeys) {
            if (hotkey.key == nullptr)
                continue;
            const wxString& key = *hotkey.key;
            const auto found = std::find_if(defaults.begin(), defaults.end(),
                                            [&key](const HotkeyDefinition& definition) { return definition.key == key; });
            // This has to be an ASSERT, because the next line dereferences the iterator.
            ASSERT_NE(found, defaults.end()) << key;
            EXPECT_FALSE(found->defaultBinding.empty()) << key;
        }
    }
    // The hotkey table takes the action keys' labels and defaults from the
    // action table, each at its own place in the conflict order.
    struct Case {
        const wxString& key;
        const wxString& label;
        // The number in a binding is a decimal key code: CTRL+90 is Ctrl+Z, and ALT+8 is
        // Alt+Backspace.
        wxString binding;
        bool fixed;
    };
    const Case cases[] = {
        {UNDO_KEY, HOTKEYLABEL_UNDO, "CTRL+90", true},
        {KEY_UNDO2, HOTKEYLABEL_UNDO, "ALT+8", true},
        {REDO_KEY, HOTKEYLABEL_REDO, "CTRL+89", true},
        {REDO_KEY2, HOTKEYLABEL_REDO, "CTRL+SHIFT+90", true},
        {REDO_KEY3, HOTKEYLABEL_REDO, "SHIFT+ALT+8", true},
        {SAVE_KEY, HOTKEYLABEL_SAVE, "CTRL+83", false},
        {SAVEAS_KEY, HOTKEYLABEL_SAVEAS, "CTRL+SHIFT+83", false},
        {LOAD_KEY, HOTKEYLABEL_LOAD, "CTRL+79", false},
        {KEY_NEW_TEXT, NEW_TEXT, "CTRL+84", false},
        {SHOW_HIDE_MEMOS_KEY, HOTKEYLABEL_SHOW_HIDE_MEMOS, "CTRL+SHIFT+77", false},
        {OPEN_SEARCH_KEY, HOTKEYLABEL_OPEN_SEARCH, "CTRL+70", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto found = std::find_if(defaults.begin(), defaults.end(),
                                        [&c](const HotkeyDefinition& definition) { return definition.key == c.key; });
        ASSERT_NE(found, defaults.end());
        // Several keys of one action share a label, as undo's two keys and redo's three do.
        EXPECT_EQ(found->labelKey, c.label);
        EXPECT_EQ(found->defaultBinding, c.binding);
        EXPECT_EQ(found->fixed, c.fixed);
    }
    // The order that settles a binding held twice: redo's keys before save's,
    // undo's after the strike-through key.
    const auto position = [&defaults](const wxString& key) {
        // A key that is missing gets the position one past the last entry, that is, the size of
        // the table.
        return std::find_if(defaults.begin(), defaults.end(),
                            [&key](const HotkeyDefinition& definition) { return definition.key == key; }) -
               defaults.begin();
    };
    EXPECT_LT(position(REDO_KEY3), position(SAVE_KEY));
    EXPECT_EQ(position(UNDO_KEY), position(STRIKETHROUGH_KEY) + 1);
    // A hotkey added or dropped changes this count, and the full list of defaults in
    // HotkeyManagerTest has to change with it.
    EXPECT_EQ(defaults.size(), 59u);
    for (const HotkeyDefinition& definition : defaults)
        EXPECT_FALSE(definition.defaultBinding.empty()) << definition.key;
}

// The registration order is what settles a binding held twice: each key has
// its own place, and no place is left out.
TEST(ActionTableTest, EveryHotkeyHasItsOwnRegistrationPlace)
{
    std::vector<int> places;
    for (const ActionRow& row : actionTable()) {
        for (const ActionHotkey& hotkey : row.hotkeys) {
            if (hotkey.key != nullptr)
                places.push_back(hotkey.registration);
        }
    }
    // After sorting, the places must read 1, 2, 3 and so on. A doubled place shows up as a gap
    // elsewhere: 1, 2, 2, 4 differs from the expected 1, 2, 3, 4.
    std::sort(places.begin(), places.end());
    std::vector<int> expected(places.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<int>(i) + 1;
    EXPECT_EQ(places, expected);
    // Every key the manager registers comes from a row, with that row's texts.
    for (const HotkeyDefinition& definition : defaultHotkeyTable()) {
        SCOPED_TRACE(definition.key);
        const ActionHotkey* hotkey = findActionHotkey(definition.key);
        ASSERT_NE(hotkey, nullptr);
        // The row holds a pointer to its label key, so the texts are compared here and not the
        // addresses.
        EXPECT_EQ(*hotkey->labelKey, definition.labelKey);
        EXPECT_EQ(hotkey->defaultBinding(), definition.defaultBinding);
    }
}

TEST(ActionTableTest, ToolTipsNameTheFirstHotkeyOfTheirRow)
{
    struct Case {
        int id;
        const wxString& key;
    };
    const Case cases[] = {
        {command_ids::undo, UNDO_KEY},          {command_ids::redo, REDO_KEY},
        {command_ids::openProject, LOAD_KEY},   {command_ids::newCode, NEW_CODE_KEY},
        {command_ids::searchNext, SEARCH_NEXT_KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Undo and redo have further keys, but hotkeyOf must answer with the first one.
        EXPECT_EQ(hotkeyOf(c.id), c.key);
    }
    // An action without a hotkey and an id without a row both give an empty text, so a caller
    // needs no separate check for either.
    EXPECT_EQ(hotkeyOf(command_ids::exit), wxString());
    EXPECT_EQ(hotkeyOf(202), wxString());
}

// Ids whose rows are enabled for the states.
std::vector<int> enabledIds(const ActionStates& states)
{
    std::vector<int> ids;
    for (const ActionRow& row : actionTable()) {
        // Rows without a rule count as enabled for any states and would fill every list, so they
        // are left out. The ids come in table order, which the expected lists must follow.
        if (row.enabled != nullptr && row.isEnabled(states))
            ids.push_back(row.id);
    }
    return ids;
}

// Each variant starts as a copy of the state with everything set and clears one switch or a pair,
// so the ids that vanish show which rows hang on it. Clearing isDirty removes 198 alone, clearing
// exportEnabled leaves 198 alone, and clearing the two view flags removes 204 and 203.
TEST(ActionTableTest, EnableRulesFollowTheToolBarFlags)
{
    ActionStates all;
    all.hasContent = all.isDirty = all.exportEnabled = true;
    all.resultsExportEnabled = all.memosExportEnabled = all.allTextsExportEnabled = true;
    all.distributionExportEnabled = all.currentViewExportEnabled = all.xhtmlExportEnabled = true;
    ActionStates exportOff = all;
    exportOff.exportEnabled = false;
    ActionStates clean = all;
    clean.isDirty = false;
    ActionStates noView = all;
    noView.currentViewExportEnabled = noView.xhtmlExportEnabled = false;
    struct Case {
        const char* what;
        ActionStates states;
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {"nothing set", ActionStates(), {}},
        {"everything set", all, {198, 206, 205, 207, 200, 201, 204, 203}},
        // The export switch overrides every entry's own flag.
        {"export off", exportOff, {198}},
        {"saved", clean, {206, 205, 207, 200, 201, 204, 203}},
        {"no view export", noView, {198, 206, 205, 207, 200, 201}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(enabledIds(c.states), c.enabled);
    }
    // Rows without a rule are always offered.
    EXPECT_TRUE(findAction(command_ids::saveAs)->isEnabled(ActionStates()));
}

} // namespace
