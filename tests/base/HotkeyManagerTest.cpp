/*
 * Tests HotkeyManager from its start to saving: which binding each hotkey holds, how a key press
 * finds its hotkey or action row, and how observers and the file learn of a change. A binding is a
 * text of modifiers and a decimal key code, so CTRL+66 is Ctrl+B. The fixture puts English words
 * into the text store; a test then calls start, which may write a hotkeys.pref into a temporary
 * folder before init reads it. The manager is one instance shared by the tests, so their bindings
 * rest on that init and not on what an earlier test left.
 */
#include "base/HotkeyManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include <wx/defs.h>

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "PreferenceTestSupport.h"
#include "TempDir.h"

namespace {

using qvtest::readFileBytes;
using qvtest::RecordingObserver;
using qvtest::writeFileBytes;

// A key press as a window's key event hands it on (the manager reads its
// chord; Meta is there to show it is not looked at).
struct KeyPress {
    int code = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
    // The accessors have the same names as those of wxKeyEvent.
    int GetKeyCode() const { return code; }
    bool ControlDown() const { return control; }
    bool ShiftDown() const { return shift; }
    bool AltDown() const { return alt; }
    bool MetaDown() const { return meta; }
};

KeyPress keyEvent(int code, bool control = false, bool shift = false, bool alt = false, bool meta = false)
{
    return KeyPress{code, control, shift, alt, meta};
}

// The event of a well-formed binding text.
KeyPress eventFor(const wxString& binding)
{
    long code = 0;
    // AfterLast gives the whole text when there is no plus, so "344" yields 344 just as
    // "CTRL+SHIFT+90" yields 90. The modifiers are found by their names anywhere in the text.
    binding.AfterLast('+').ToLong(&code);
    return keyEvent(static_cast<int>(code), binding.Contains("CTRL"), binding.Contains("SHIFT"),
                    binding.Contains("ALT"));
}

// Gives each test its own folder and a known set of words, while the manager itself lives on from
// test to test.
class HotkeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto texts = std::make_unique<PreferenceManager>("lang");
        PreferenceManager::ValueMap english;
        // Bold is the only label given a text here. LabelForBindingNamesItsHolder relies on the
        // italic label having none.
        const char* words[][2] = {{"KEY_ALT", "Alt"},     {"KEY_BACKSPACE", "Backspace"}, {"KEY_CTRL", "Ctrl"},
                                  {"KEY_DEL", "Del"},     {"KEY_ENTER", "Enter"},         {"KEY_NUM", "Num"},
                                  {"KEY_SHIFT", "Shift"}, {"KEY_SPACE", "Space"},         {"KEY_TAB", "Tab"},
                                  {"HOTKEYLABEL_BOLD", "Bold"}};
        for (const auto& [key, text] : words)
            english[key] = text;
        texts->overlayValues(english);
        PreferenceManager::setTexts(std::move(texts));
    }
    // The text store is global, so a newly made one replaces it and the words set above do not
    // reach later tests.
    void TearDown() override { PreferenceManager::setTexts(std::make_unique<PreferenceManager>("lang")); }

    // Starts the manager on a hotkeys.pref holding the given bytes (none when
    // null).
    HotkeyManager& start(const char* fileBytes = nullptr)
    {
        // The file must exist before init reads it. With null an existing file is left alone, so a
        // second start() in the same test reads what the manager wrote.
        if (fileBytes != nullptr)
            writeFileBytes(file(), fileBytes);
        // init may run many times on the one instance. Hotkeys that the file does not name go back
        // to their defaults, whatever they held before.
        manager.init(folder());
        return manager;
    }
    // The folder is passed with its closing slash.
    wxString folder() const { return wxString::FromUTF8(dir.path().string() + "/"); }
    std::filesystem::path file() const { return dir.file("hotkeys.pref"); }

    qvtest::LogCapture quiet; // the warnings of starts without a file
    qvtest::TempDir dir;
    HotkeyManager& manager = *HotkeyManager::getInstance();
};

TEST_F(HotkeyTest, DefaultTableHasFiftyNineDistinctHotkeys)
{
    // Hotkey key, default binding, in registration order.
    const std::pair<wxString, const char*> expected[] = {
        {BOLD_KEY, "CTRL+66"},
        {CODE_WITH_LASTCODE_KEY, "CTRL+81"},
        {KEY_COPY, "CTRL+SHIFT+67"},
        {KEY_COPY2, "CTRL+SHIFT+322"},
        {KEY_COPY_WITH_REFERENCE, "CTRL+67"},
        {KEY_COPY_WITH_REFERENCE2, "CTRL+322"},
        {CUT_KEY, "CTRL+88"},
        {CUT_KEY2, "SHIFT+127"},
        {DELETE_WORD_BACKWARD_KEY, "CTRL+8"},
        {DELETE_WORD_FORWARD_KEY, "CTRL+127"},
        {FORWARD_HOTKEY, "344"},
        {FULLSCREEN_KEY, "ALT+13"},
        {HELP_KEY, "340"},
        {ITALIC_KEY, "CTRL+73"},
        {LOAD_KEY, "CTRL+79"},
        {OPEN_SEARCH_KEY, "CTRL+70"},
        {MEMO_KEY, "CTRL+77"},
        {NEW_CODE_KEY, "CTRL+78"},
        {KEY_NEW_TEXT, "CTRL+84"},
        {NO_STYLE_KEY, "CTRL+32"},
        {PASTE_KEY, "CTRL+86"},
        {KEY_PASTE2, "SHIFT+322"},
        {PLAY_HOTKEY, "348"},
        {PLAYPAUSE_HOTKEY, "343"},
        {RATE_MINUS_KEY, "ALT+314"},
        {RATE_PLUS_KEY, "ALT+316"},
        {REDO_KEY, "CTRL+89"},
        {REDO_KEY2, "CTRL+SHIFT+90"},
        {REDO_KEY3, "SHIFT+ALT+8"},
        {REWIND_HOTKEY, "342"},
        {SAVE_KEY, "CTRL+83"},
        {SAVEAS_KEY, "CTRL+SHIFT+83"},
        {SEARCH_NEXT_KEY, "13"},
        {SEARCH_PREV_KEY, "SHIFT+13"},
        {SELECT_ALL_KEY, "CTRL+65"},
        {SELECT_MEMO_OR_QUOTE_KEY, "CTRL+SHIFT+65"},
        {SHOW_HIDE_MEMOS_KEY, "CTRL+SHIFT+77"},
        {SHOW_HIDE_CODINGS_KEY, "CTRL+ALT+85"},
        {KEY_SHOW_HIDE_CODEMANAGER, "CTRL+46"},
        {KEY_SHOW_HIDE_TEXTMANAGER, "CTRL+44"},
        {STOP_HOTKEY, "341"},
        {TIMESTAMP_HOTKEY, "347"},
        {TIMESTAMP_AREA_HOTKEY, "346"},
        {UNDERLINE_KEY, "CTRL+85"},
        {STRIKETHROUGH_KEY, "CTRL+68"},
        {UNDO_KEY, "CTRL+90"},
        {KEY_UNDO2, "ALT+8"},
        {KEY_VIEW_TEXT, "CTRL+340"},
        {KEY_VIEW_SELECTION, "CTRL+341"},
        {KEY_VIEW_GROUP, "CTRL+342"},
        {KEY_VIEW_SUMMARY, "CTRL+343"},
        {KEY_VIEW_DISTRIBUTION, "CTRL+344"},
        {KEY_VIEW_SEARCH, "CTRL+345"},
        {KEY_VIEW_FORWARD, "CTRL+9"},
        {KEY_VIEW_BACKWARD, "CTRL+SHIFT+9"},
        {VOLUME_MINUS_KEY, "ALT+317"},
        {VOLUME_PLUS_KEY, "ALT+315"},
        {ZOOM_IN_KEY, "CTRL+43"},
        {ZOOM_OUT_KEY, "CTRL+45"},
    };
    start();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(manager.getHotkeys().size(), std::size(expected));
    std::set<wxString> bindings;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].first.utf8_string());
        EXPECT_EQ(manager.getHotkeys()[i], expected[i].first);
        EXPECT_EQ(manager.getBinding(expected[i].first), expected[i].second);
        bindings.insert(manager.getBinding(expected[i].first));
        // Every default combination finds its own hotkey, both ways.
        EXPECT_TRUE(manager.matches(eventFor(expected[i].second), expected[i].first));
        // The lookup from event to hotkey gives one answer, so it would fail here if an earlier
        // hotkey held the same combination.
        EXPECT_EQ(manager.getHotkeyForEvent(eventFor(expected[i].second)), expected[i].first);
    }
    // The set drops duplicates, so an equal size proves that no two defaults are the same.
    EXPECT_EQ(bindings.size(), std::size(expected));
    EXPECT_FALSE(std::filesystem::exists(file())); // a start without a file writes none

    const std::set<wxString> fixed = {CUT_KEY,   CUT_KEY2,   DELETE_WORD_BACKWARD_KEY, DELETE_WORD_FORWARD_KEY,
                                      KEY_COPY,  KEY_COPY2,  KEY_COPY_WITH_REFERENCE,  KEY_COPY_WITH_REFERENCE2,
                                      KEY_PASTE2, KEY_UNDO2, PASTE_KEY,                REDO_KEY,
                                      REDO_KEY2, REDO_KEY3,  SELECT_ALL_KEY,           UNDO_KEY};
    // The comparison runs both ways: a hotkey missing from the set must not be fixed, and one in
    // the set must be.
    for (const wxString& key : manager.getHotkeys())
        EXPECT_EQ(manager.isFixedHotkey(key), fixed.count(key) == 1) << key;

    // A second key has no label of its own; it carries that of the action it belongs to.
    EXPECT_EQ(manager.getLabelKey(KEY_COPY2), HOTKEYLABEL_COPY);
    EXPECT_EQ(manager.getLabelKey(KEY_VIEW_GROUP), EDITOR_MODE_LABEL_06);
    EXPECT_EQ(manager.getLabelKey(KEY_NEW_TEXT), NEW_TEXT);
}

// The modifiers must be equal, not merely include those of the binding: Ctrl+Shift+Z is REDO_KEY2,
// but adding Alt or dropping Shift makes it something else. Keypad keys have codes of their own,
// so keypad Enter (370) does not answer to a binding of 13.
TEST_F(HotkeyTest, MatchingNeedsTheExactCodeAndModifiers)
{
    start();
    struct Case {
        const char* what;
        KeyPress event;
        const wxString& hotkey;
        bool matches;
    };
    const Case cases[] = {
        {"Ctrl+Shift+Z", keyEvent('Z', true, true), REDO_KEY2, true},
        {"with Alt as well", keyEvent('Z', true, true, true), REDO_KEY2, false},
        {"without Shift", keyEvent('Z', true), REDO_KEY2, false},
        {"Meta is not looked at", keyEvent('Z', true, true, false, true), REDO_KEY2, true},
        {"Enter", keyEvent(WXK_RETURN), SEARCH_NEXT_KEY, true},
        {"keypad Enter is another key", keyEvent(WXK_NUMPAD_ENTER), SEARCH_NEXT_KEY, false},
        {"F5", keyEvent(WXK_F5), FORWARD_HOTKEY, true},
        {"F5 with Ctrl", keyEvent(WXK_F5, true), FORWARD_HOTKEY, false},
        {"F5 with Shift", keyEvent(WXK_F5, false, true), FORWARD_HOTKEY, false},
        {"Ctrl and the plus character", keyEvent('+', true), ZOOM_IN_KEY, true},
        {"Ctrl and keypad plus", keyEvent(WXK_NUMPAD_ADD, true), ZOOM_IN_KEY, false},
        {"Ctrl+Tab is the next view", keyEvent(WXK_TAB, true), KEY_VIEW_FORWARD, true},
        {"Ctrl+Shift+Tab is not", keyEvent(WXK_TAB, true, true), KEY_VIEW_FORWARD, false},
        {"unregistered hotkey", keyEvent('B', true), wxString("NO_SUCH_KEY"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager.matches(c.event, c.hotkey), c.matches);
    }
    // Plain Tab stays with keyboard navigation.
    EXPECT_EQ(manager.getHotkeyForEvent(keyEvent(WXK_TAB)), "");
    // Meta is ignored in the search for a hotkey too, not just when one hotkey is tested.
    EXPECT_EQ(manager.getHotkeyForEvent(keyEvent('B', true, false, false, true)), BOLD_KEY);
}

// The key's characters answer where its code differs between layouts: on a
// US keyboard "+" is Shift and the "=" key.
TEST_F(HotkeyTest, PrintableBindingsMatchTheCharactersOfTheKey)
{
    start();
    struct Case {
        const char* what;
        // The chord's values are the key code, Ctrl, Shift and Alt, in this order.
        KeyChord chord;
        std::vector<int> characters;
        const wxString& hotkey;
        bool matches;
    };
    // ZOOM_IN_KEY is CTRL+43, and 43 is the plus character. The = key matches because its
    // characters include the plus, with Shift or without, while Ctrl must be down and Alt up. The
    // last two rows show what this way of matching leaves out: letters, so the 2 key cannot
    // trigger Ctrl+B through its characters, and function keys, although Ctrl+F5 is that hotkey's
    // exact binding.
    const Case cases[] = {
        {"Ctrl+Shift and the = key", {'=', true, true}, {'=', '+'}, ZOOM_IN_KEY, true},
        {"Ctrl and the = key", {'=', true}, {'=', '+'}, ZOOM_IN_KEY, true},
        {"the = key without Ctrl", {'=', false, true}, {'=', '+'}, ZOOM_IN_KEY, false},
        {"with Alt as well", {'=', true, false, true}, {'=', '+'}, ZOOM_IN_KEY, false},
        {"a key without the plus", {'0', true}, {'0', '='}, ZOOM_IN_KEY, false},
        {"Ctrl and the minus key", {'-', true}, {'-', '_'}, ZOOM_OUT_KEY, true},
        {"a letter binding stays with its code", {'2', true}, {'2', 'B'}, BOLD_KEY, false},
        {"a function key binding", {WXK_F5, true}, {WXK_F5}, KEY_VIEW_DISTRIBUTION, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager.matchesCharacter(c.chord, c.characters, c.hotkey), c.matches);
    }
}

// A part asks for its rows: any of a row's hotkeys reaches it, a key of
// another part's row does not, and a rebound key moves with its row.
TEST_F(HotkeyTest, PartsFindTheirRowsByAnyOfTheRowsKeys)
{
    start();
    namespace ids = command_ids;
    struct Case {
        const char* what;
        KeyPress event;
        // The part narrows the search: F5 without Ctrl finds the media row for the application
        // part and nothing for the view selector.
        ActionPart part;
        int row; // 0: none
    };
    const Case cases[] = {
        {"undo's first key", keyEvent('Z', true), ActionPart::mainWindow, ids::undo},
        {"undo's second key", keyEvent(WXK_BACK, false, false, true), ActionPart::mainWindow, ids::undo},
        {"redo's third key", keyEvent(WXK_BACK, false, true, true), ActionPart::mainWindow, ids::redo},
        {"the main window's key is not the editor's", keyEvent('Z', true), ActionPart::editor, 0},
        {"cut's second key", keyEvent(WXK_DELETE, false, true), ActionPart::editor, ids::cut},
        {"a view key", keyEvent(WXK_F5, true), ActionPart::viewSelector, ids::viewTable},
        {"the same key without Ctrl is the media's", keyEvent(WXK_F5), ActionPart::application, ids::mediaForward},
        {"and no view's", keyEvent(WXK_F5), ActionPart::viewSelector, 0},
        {"play", keyEvent(WXK_F9), ActionPart::playback, ids::mediaPlay},
        {"a key of a row no part acts on", keyEvent(WXK_LEFT, false, false, true), ActionPart::none, ids::rateMinus},
        {"a combination bound to nothing", keyEvent('J', true), ActionPart::editor, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is null when no row of the part answers, so it is turned into 0 before the
        // comparison.
        const ActionRow* row = manager.findMatchingAction(c.event, c.part);
        EXPECT_EQ(row ? row->id : 0, c.row);
        if (c.row != 0) {
            // matchesAction takes just the row's id, so the part plays no role in this check.
            EXPECT_TRUE(manager.matchesAction(c.event, c.row));
        }
    }
    // An id without a row matches nothing, even for a combination that is bound.
    EXPECT_FALSE(manager.matchesAction(keyEvent('Z', true), 0));

    // 74 is J, which the table above shows to be free with Ctrl.
    manager.setBinding(BOLD_KEY, "CTRL+74");
    EXPECT_TRUE(manager.matchesAction(keyEvent('J', true), ids::bold));
    EXPECT_FALSE(manager.matchesAction(keyEvent('B', true), ids::bold));
    // Two rows bound alike (the preferences let a user do it): the earlier
    // row of the part acts.
    manager.setBinding(ITALIC_KEY, "CTRL+74");
    EXPECT_EQ(manager.findMatchingAction(keyEvent('J', true), ActionPart::editor)->id, ids::bold);
    manager.resetToDefaults();
}

// A file value beats another hotkey's default, a fixed hotkey beats both, and between two file
// values the earlier registration wins. The loser is left without a binding.
TEST_F(HotkeyTest, FileBindingsAndTheirConflictsAreSettledAtStart)
{
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::pair<wxString, const char*>> expected;
    };
    const std::vector<Case> cases = {
        {"a file value takes another hotkey's default", "BOLD_KEY=CTRL+73\r\n",
         {{BOLD_KEY, "CTRL+73"}, {ITALIC_KEY, ""}}},
        {"the earlier hotkey keeps a doubled binding", "ITALIC_KEY=CTRL+73\r\nBOLD_KEY=CTRL+73\r\n",
         {{BOLD_KEY, "CTRL+73"}, {ITALIC_KEY, ""}}},
        {"fixed hotkeys take their defaults back", "UNDO_KEY=CTRL+85\r\nUNDERLINE_KEY=CTRL+90\r\n",
         {{UNDO_KEY, "CTRL+90"}, {UNDERLINE_KEY, ""}}},
        {"a fixed hotkey ignores its file value", "KEY_COPY_WITH_REFERENCE=SHIFT+CTRL+67\r\n",
         {{KEY_COPY_WITH_REFERENCE, "CTRL+67"}}},
        {"only one hotkey keeps the empty binding", "BOLD_KEY=\r\nITALIC_KEY=\r\n",
         {{BOLD_KEY, ""}, {ITALIC_KEY, "CTRL+73"}}},
        {"modifier order is normalised", "SHOW_HIDE_MEMOS_KEY=SHIFT+CTRL+77\r\nMEMO_KEY=ALT+CTRL+077\r\n",
         {{SHOW_HIDE_MEMOS_KEY, "CTRL+SHIFT+77"}, {MEMO_KEY, "CTRL+ALT+77"}}},
        {"odd texts stay as they are", "BOLD_KEY=CTRL+CTRL+66\r\nITALIC_KEY=META+73\r\n",
         {{BOLD_KEY, "CTRL+CTRL+66"}, {ITALIC_KEY, "META+73"}}},
        {"lines of unknown keys are ignored", "NOT_A_HOTKEY=CTRL+66\r\n", {{BOLD_KEY, "CTRL+66"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.file);
        for (const auto& [key, binding] : c.expected) {
            SCOPED_TRACE(key.utf8_string());
            EXPECT_EQ(manager.getBinding(key), binding);
        }
        // Conflicts empty a binding but do not remove its hotkey, and an unknown key in the file
        // adds none.
        EXPECT_EQ(manager.getHotkeys().size(), 59u);
    }
}

TEST_F(HotkeyTest, NormalisedBindingsAreFoundByKeyEvent)
{
    // 77 is M. The event is matched whatever order the file gives the modifiers in.
    start("SHOW_HIDE_MEMOS_KEY=SHIFT+CTRL+77\r\n");
    const KeyPress ctrlShiftM = keyEvent('M', true, true);
    EXPECT_TRUE(manager.matches(ctrlShiftM, SHOW_HIDE_MEMOS_KEY));
    EXPECT_EQ(manager.getHotkeyForEvent(ctrlShiftM), SHOW_HIDE_MEMOS_KEY);

    manager.setBinding(BOLD_KEY, "ALT+SHIFT+66");
    // setBinding normalises as well: ALT+SHIFT+66 is stored as SHIFT+ALT+66.
    EXPECT_EQ(manager.getBinding(BOLD_KEY), "SHIFT+ALT+66");
    EXPECT_EQ(manager.getHotkeyForEvent(keyEvent('B', false, true, true)), BOLD_KEY);
}

TEST_F(HotkeyTest, StartWritesTheFileOnlyWhenItsBindingsChanged)
{
    // Nothing to settle: the file stays as the user left it.
    start("BOLD_KEY=CTRL+73\r\nNOT_A_HOTKEY=1\r\n");
    // Bold's value takes italic's default here, as in the test above, but a hotkey that loses a
    // mere default does not cause a write. The unknown line survives for the same reason.
    EXPECT_EQ(readFileBytes(file()), "BOLD_KEY=CTRL+73\r\nNOT_A_HOTKEY=1\r\n");

    // A fixed hotkey took its default back: the file now says so, once, with
    // every hotkey and without the stranger.
    start("UNDO_KEY=CTRL+85\r\nUNDERLINE_KEY=CTRL+90\r\nNOT_A_HOTKEY=1\r\n");
    const std::string bytes = readFileBytes(file());
    EXPECT_NE(bytes.find("UNDO_KEY=CTRL+90\r\n"), std::string::npos);
    // A hotkey without a binding is written as an empty value, so the next start can tell it from
    // one that is missing and would get its default.
    EXPECT_NE(bytes.find("UNDERLINE_KEY=\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("NOT_A_HOTKEY"), std::string::npos);
    // One line for each of the 59 hotkeys.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 59);

    // Reading the written file again changes nothing.
    start();
    // The settled bindings hold no further conflict, so a start on them is stable and writes
    // nothing new.
    EXPECT_EQ(readFileBytes(file()), bytes);
    EXPECT_EQ(manager.getBinding(UNDERLINE_KEY), "");
}

TEST_F(HotkeyTest, ChangedBindingsAreToldAndWrittenAtOnce)
{
    start();
    RecordingObserver observer;
    // The observer is added after the start, so it hears nothing of init, and it hears about this
    // one key.
    manager.addObserver(&observer, BOLD_KEY);

    manager.resetToDefaults(); // all at their defaults: silent
    EXPECT_TRUE(observer.heard.empty());
    EXPECT_FALSE(std::filesystem::exists(file()));

    manager.setBinding(BOLD_KEY, "CTRL+SHIFT+66");
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0].second, PreferenceChange::Set);
    // The file is read without a call to save, so setBinding itself must have written it.
    EXPECT_NE(readFileBytes(file()).find("BOLD_KEY=CTRL+SHIFT+66\r\n"), std::string::npos);
    manager.setBinding(BOLD_KEY, "CTRL+SHIFT+66");
    // Setting the value a hotkey already holds tells nobody, so the count stays at one.
    EXPECT_EQ(observer.heard.size(), 1u);

    manager.resetToDefaults();
    EXPECT_EQ(manager.getBinding(BOLD_KEY), "CTRL+66");
    // The reset tells about bold because its binding really changed, unlike the reset above.
    EXPECT_EQ(observer.heard.size(), 2u);
    EXPECT_NE(readFileBytes(file()).find("BOLD_KEY=CTRL+66\r\n"), std::string::npos);

    manager.removeObserver(&observer, BOLD_KEY);
    manager.setBinding(BOLD_KEY, "");
    // The binding changed again, but the removed observer must not hear of it.
    EXPECT_EQ(observer.heard.size(), 2u);
}

TEST_F(HotkeyTest, KeyTextsUseTheWordsOfTheTextStore)
{
    start();
    struct Case {
        const char* binding;
        const char* text;
    };
    // A printable code is shown as its character: 67 gives C, and 43 gives the plus, hence the
    // double plus in Ctrl++. Codes such as 8, 9, 32 and 127 use words from the text store, and a
    // code without a name leaves the text ending in a plus.
    const Case cases[] = {
        {"CTRL+SHIFT+67", "Ctrl+Shift+C"},
        {"SHIFT+ALT+8", "Shift+Alt+Backspace"},
        {"370", "Num Enter"},
        {"CTRL+43", "Ctrl++"},
        {"CTRL+SHIFT+322", "Ctrl+Shift+"}, // Insert has no name
        {"ALT+314", "Alt+\u2190"},
        {"CTRL+127", "Ctrl+Del"},
        {"CTRL+32", "Ctrl+Space"},
        {"CTRL+SHIFT+9", "Ctrl+Shift+Tab"},
        {"344", "F5"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        // A binding no hotkey holds reads the same.
        EXPECT_EQ(manager.getBindingText(c.binding), wxString::FromUTF8(c.text));
        // setBinding does not refuse a combination that another hotkey holds, such as
        // CTRL+SHIFT+67. The last row leaves bold unbound, which the check after the loop needs.
        manager.setBinding(BOLD_KEY, c.binding);
        EXPECT_EQ(manager.getKeyText(BOLD_KEY), wxString::FromUTF8(c.text));
    }
    EXPECT_EQ(manager.getKeyText(KEY_COPY2), "Ctrl+Shift+");

    // Unbound: the label with empty brackets.
    EXPECT_EQ(manager.getLabelWithKeyText(BOLD_KEY), "Bold ()");
    manager.setBinding(BOLD_KEY, "CTRL+66");
    EXPECT_EQ(manager.getLabelWithKeyText(BOLD_KEY), "Bold (Ctrl+B)");
    // appendKeyText keeps the label it is given and does not look up the hotkey's own.
    EXPECT_EQ(manager.appendKeyText("Fett", BOLD_KEY), "Fett (Ctrl+B)");

    // Another language's words replace the English ones.
    PreferenceManager::ValueMap german;
    german["KEY_CTRL"] = "Strg";
    german["KEY_SHIFT"] = "Umschalt";
    // The overlay replaces just the two words it names, and the manager uses them without another
    // init.
    PreferenceManager::texts().overlayValues(german);
    manager.setBinding(BOLD_KEY, "CTRL+SHIFT+66");
    EXPECT_EQ(manager.getKeyText(BOLD_KEY), "Strg+Umschalt+B");
}

TEST_F(HotkeyTest, LabelForBindingNamesItsHolder)
{
    start();
    EXPECT_EQ(manager.getLabelForBinding("CTRL+66"), "Bold");
    EXPECT_EQ(manager.getHotkeyForBinding("CTRL+66"), BOLD_KEY);
    // No text for the label key: the hotkey's own key.
    EXPECT_EQ(manager.getLabelForBinding("CTRL+73"), ITALIC_KEY);
    // A combination that no hotkey holds gives an empty text.
    EXPECT_EQ(manager.getLabelForBinding("CTRL+SHIFT+66"), "");
    EXPECT_EQ(manager.getHotkeyForBinding("CTRL+SHIFT+66"), "");
}

TEST_F(HotkeyTest, FailedSaveIsReported)
{
    // A folder that does not exist still leaves the manager with its default bindings; it is the
    // save that fails.
    manager.init(wxString::FromUTF8((dir.path() / "missing").string() + "/"));
    // This capture begins after init, so what init logs cannot pass for the error of the failed
    // save.
    qvtest::LogCapture log;
    EXPECT_FALSE(manager.save());
    EXPECT_TRUE(log.contains("ERROR: "));
    EXPECT_EQ(manager.getBinding(BOLD_KEY), "CTRL+66");
}

TEST_F(HotkeyTest, ObserverDestroyedWithoutRemovalIsNotTold)
{
    start();
    RecordingObserver living;
    auto gone = std::make_unique<RecordingObserver>();
    manager.addObserver(gone.get(), BOLD_KEY);
    manager.addObserver(&living, BOLD_KEY);
    // The observer goes while it is still registered, and ahead of the living one. The change
    // below must pass over it without a call and still reach the next.
    gone.reset();
    manager.setBinding(BOLD_KEY, "CTRL+SHIFT+66");
    EXPECT_EQ(living.heard.size(), 1u);
}

// A text is rewritten only if it is well formed: known modifiers in capitals, none twice, then a
// plain number in range. Anything else, such as ctrl+5, CTRL+-5 or 99999999999, comes back
// unchanged instead of being guessed at or dropped.
TEST(BindingText, NormalisingPutsModifiersInStoredOrder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SHIFT+CTRL+77", "CTRL+SHIFT+77"}, {"ALT+SHIFT+CTRL+9", "CTRL+SHIFT+ALT+9"},
        {"CTRL+066", "CTRL+66"},            {"344", "344"},
        {"", ""},                           {"CTRL+", "CTRL+"},
        {"CTRL+-5", "CTRL+-5"},             {"CTRL+SHIFT+CTRL+5", "CTRL+SHIFT+CTRL+5"},
        {"ctrl+5", "ctrl+5"},               {"CTRL+12abc", "CTRL+12abc"},
        {"CTRL+99999999999", "CTRL+99999999999"},
    };
    for (const auto& [text, normal] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(normaliseBinding(text), normal);
    }
}

} // namespace
