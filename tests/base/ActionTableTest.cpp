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
        EXPECT_TRUE(ids.insert(row.id).second);
        if (row.alias != 0) {
            EXPECT_TRUE(ids.insert(row.alias).second);
        }
        EXPECT_NE(row.labelKey, nullptr);
        for (const wxString* key : row.hotkeys) {
            if (key != nullptr) {
                EXPECT_TRUE(hotkeys.insert(*key).second) << *key;
            }
        }
    }
    // Lookups by id, alias and hotkey; unknown ones find nothing.
    EXPECT_EQ(findAction(wxID_EXIT), findAction(command_ids::exit));
    EXPECT_EQ(findAction(wxID_PREFERENCES)->id, command_ids::preferences);
    EXPECT_EQ(findAction(0), nullptr);
    EXPECT_EQ(findAction(202), nullptr);
    EXPECT_EQ(findActionByHotkey(REDO_KEY3)->id, command_ids::redo);
    EXPECT_EQ(findActionByHotkey(SHOW_HIDE_MEMOS_KEY)->id, command_ids::memoSwitch);
    EXPECT_EQ(findActionByHotkey(BOLD_KEY), nullptr);
    // Undo and redo come before every other action: their keys win a shared combination.
    ASSERT_GE(actionTable().size(), 2u);
    EXPECT_EQ(actionTable()[0].id, command_ids::undo);
    EXPECT_EQ(actionTable()[1].id, command_ids::redo);
}

TEST(ActionTableTest, EveryActionHotkeyHasADefaultBinding)
{
    const auto& defaults = defaultHotkeyTable();
    for (const ActionRow& row : actionTable()) {
        for (const wxString* key : row.hotkeys) {
            if (key == nullptr)
                continue;
            const auto found = std::find_if(defaults.begin(), defaults.end(),
                                            [key](const HotkeyDefinition& hotkey) { return hotkey.key == *key; });
            ASSERT_NE(found, defaults.end()) << *key;
            EXPECT_FALSE(found->defaultBinding.empty()) << *key;
        }
    }
}

// Ids whose rows are enabled for the states.
std::vector<int> enabledIds(const ActionStates& states)
{
    std::vector<int> ids;
    for (const ActionRow& row : actionTable()) {
        if (row.enabled != nullptr && row.isEnabled(states))
            ids.push_back(row.id);
    }
    return ids;
}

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
