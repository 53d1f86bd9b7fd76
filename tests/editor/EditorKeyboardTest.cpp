// Keys and editing commands on a shown editor over a text of a current
// project: every change is checked in the model and undone and redone to the
// identical project.
#include "editor/Editor.h"
#include "editor/EditorEditServices.h"

#include "../commands/ProjectSnapshot.h"
#include "base/Constants.h"
#include "GuiTest.h"
#include "StampPatterns.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceManager.h"
#include "FakeMediaControl.h"
#include "TempDir.h"
#include "commands/CommandStack.h"
#include "commands/PromptContext.h"
#include "commands/TimestampPrompt.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "gui/Fonts.h"
#include "gui/MediaPlayer.h"
#include "gui/QvButton.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace qvtest;

// Answers the editor's questions from fields a test sets and records the hints instead of showing
// them. The modifier state comes from the flag, so it is independent of the modifiers in the key
// events sent.
struct FakeEditServices : EditorEditServices {
    bool isCtrlOrShiftDown() override { return ctrlOrShift; }
    void showHint(wxWindow*, const wxString& key, const wxString& text) override
    {
        // Key and text are added together, so the same index in both lists belongs to one hint.
        hints.push_back(key);
        hintTexts.push_back(text);
    }
    MediaPlayer* getMediaPlayer() override { return player; }
    bool ctrlOrShift = false;
    std::vector<wxString> hints;
    std::vector<wxString> hintTexts;
    // Not owned. Null until a test creates a player, as a child of the frame.
    MediaPlayer* player = nullptr;
};

// The coding popup stands open until something closes it.
struct PopupSpy : EditorServices {
    bool isCodingPopupShown() override { return shown; }
    void closeCodingPopup() override
    {
        // Once closed it no longer reports itself as shown. A test that expects a second closing
        // has to set the flag to true again first.
        shown = false;
        ++closed;
    }
    bool shown = true;
    int closed = 0;
};

// Gives each test its own frame, editor, project and history. Preferences, texts, hotkeys and the
// current project are process-wide, so SetUp installs them anew, and a test may change a
// preference without the next one noticing.
class EditorKeyboardTest : public testing::Test {
protected:
    EditorKeyboardTest() : frame(wxSize(600, 400)) {}

    void SetUp() override
    {
        auto prefs = std::make_unique<PreferenceManager>(wxString());
        PreferenceManager::ValueMap values;
        // The copy type the copy hint test starts from; it switches to "0" halfway through.
        values[COPY_TYPE] = "1";
        prefs->overlayValues(values);
        PreferenceManager::setPreferences(std::move(prefs));
        auto texts = std::make_unique<PreferenceManager>(wxString());
        PreferenceManager::ValueMap hintTexts;
        // The editor replaces %hotkey% by the name of the bound key before it hands the hint to
        // the services.
        hintTexts["SELECT_MEMO_HINT"] = "Use %hotkey% for the memo.";
        hintTexts["COPY_HINT"] = "Plain text with %hotkey%.";
        texts->overlayValues(hintTexts);
        PreferenceManager::setTexts(std::move(texts));
        // The default bindings, from an empty file (a missing one is warned of).
        std::ofstream(data.path() / "hotkeys.pref").close();
        HotkeyManager::getInstance()->init(wxString(data.path().string()) + "/");
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        CommandStack::getStack(project);
        editor = new Editor(frame.frame(), 284);
        editor->SetSize(0, 0, 600, 400);
        services = std::make_shared<FakeEditServices>();
        editor->setEditServices(services);
        editor->setActive(true);
        // Lets the events from creating and activating the editor run before the test sends its
        // own.
        pumpEvents();
    }
    void TearDown() override
    {
        // The editor goes first, while the text it shows, the project and the history still exist.
        // The history is removed before the project is closed.
        editor->Destroy();
        pumpEvents();
        CommandStack::remove(project);
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }

    // A text of the project with these paragraphs, shown whole, the caret at
    // position; the history starts here.
    Text::Ptr show(const std::vector<std::wstring>& paragraphs, int caret = 0)
    {
        text = DocumentRegistry::createText(L"T", paragraphs, project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
        // Drops the step that added the document. Tests rely on this when they check that a key
        // left nothing to undo.
        CommandStack::clearProject(project);
        redisplay(caret);
        return text;
    }
    // Shows the text again as it is now (the chain follows edits through the
    // model observation, which these tests do not exercise).
    void redisplay(int caret)
    {
        // One range over the whole text. The caret is set last, so that it is placed in the new
        // layout and not in the one being replaced.
        EditorData data;
        data.ranges.emplace_back(text, Range(0, text->getLength()));
        editor->setData(data);
        editor->relayout(false, L"");
        editor->setCaret(caret, text.get());
    }
    // -1 when the editor has no caret, so that a failed check prints a number instead of crashing.
    int caret() const { return editor->getCaret() ? editor->getCaret()->position : -1; }
    // Sends no character event. Printable input goes through type() or a wxEVT_CHAR sent by hand,
    // while this is for keys that act when they go down.
    void key(int code, int modifiers = wxMOD_NONE)
    {
        sendKey(editor, wxEVT_KEY_DOWN, code, modifiers);
        sendKey(editor, wxEVT_KEY_UP, code, modifiers);
    }
    void type(const std::wstring& characters)
    {
        for (wchar_t c : characters)
            typeChar(editor, c);
    }
    // Describes the whole project as lines of text, so comparing two states also catches changes
    // outside the edited text.
    std::vector<std::wstring> state() const { return snapshot::describeProject(project); }
    // Undo one step back to before, and redo to after.
    void expectOneUndoStep(const std::vector<std::wstring>& before)
    {
        // Has to be called right after the change, with before taken just ahead of it. It ends
        // with the step undone: what follows a call works on the state before the change, not
        // after it.
        const auto after = state();
        CommandStack::undoProject(project);
        EXPECT_EQ(state(), before);
        CommandStack::redoProject(project);
        EXPECT_EQ(state(), after);
        CommandStack::undoProject(project);
        EXPECT_EQ(state(), before) << "a second undo after the redo";
    }
    Code::Ptr newCode(const std::wstring& name)
    {
        // Goes through the history like a user's action. Tests that count undo steps therefore
        // clear the history after creating their codes.
        CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), -1));
        return CodeRegistry::getLastCode();
    }

    TempDir data;
    TestFrame frame;
    // A child of the frame, destroyed in TearDown; no test deletes it.
    Editor* editor = nullptr;
    std::shared_ptr<FakeEditServices> services;
    Project::Ptr project;
    Text::Ptr text;
};

TEST_F(EditorKeyboardTest, TypedCharactersGoInFilteredAsOneUndoStep)
{
    show({L"xy"}, 1);
    const auto before = state();
    type(L"ab");
    key(WXK_SPACE, wxMOD_CONTROL | wxMOD_SHIFT); // no-break space
    // Shift+Return breaks the line within the paragraph and goes in as a line feed. Plain Return
    // ends the paragraph and goes in as U+2029.
    sendKey(editor, wxEVT_CHAR, WXK_RETURN, wxMOD_SHIFT, WXK_RETURN);
    sendKey(editor, wxEVT_CHAR, WXK_RETURN, wxMOD_NONE, WXK_RETURN);
    // A form feed, U+FFFF and the time-mark character never reach the text.
    for (wchar_t c : {L'\f', L'\uFFFF', L'\uF475'})
        sendKey(editor, wxEVT_CHAR, WXK_NONE, wxMOD_NONE, c);
    EXPECT_EQ(editor->getTypingBuffer(), L"ab\u00A0\n\u2029");
    editor->commitTyping();
    EXPECT_EQ(text->getContent(), L"xab\u00A0\n\u2029y");
    // The text is x, a, b, the no-break space, the line feed at 4, the separator at 5 and y at 6.
    // Only the separator starts a paragraph, so the second one begins at 6.
    EXPECT_EQ(text->getParagraphStarts(), (std::vector<int>{0, 6}));
    expectOneUndoStep(before);
}

// Characters typed just before the editor shows another text still go into
// the one they were typed into.
TEST_F(EditorKeyboardTest, TypingGoesIntoItsTextWhenTheEditorShowsAnother)
{
    const auto first = show({L"first"}, 5);
    // Stays in the typing buffer, not yet in the text, until the next show() makes the editor
    // commit it. It belongs at position 5 of the first text, not at 0 of the second.
    type(L"!");
    const auto second = show({L"second"}, 0);
    EXPECT_EQ(first->getContent(), L"first!");
    EXPECT_EQ(second->getContent(), L"second");
    EXPECT_TRUE(editor->getTypingBuffer().empty());
}

// Undo moves the caret back through the caret markers; text typed just
// before must not become a command in the middle of the undo step.
TEST_F(EditorKeyboardTest, UndoWithTypingPendingKeepsTheStepWhole)
{
    show({L"ab"}, 2);
    const auto before = state();
    key(WXK_BACK);
    EXPECT_EQ(text->getContent(), L"a");
    type(L"z");
    // The z is still pending here. It must neither be committed as part of the undo nor get lost,
    // so the project is back at its old state while the buffer keeps the character.
    CommandStack::undoProject(project);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(editor->getTypingBuffer(), L"z");
    EXPECT_EQ(caret(), 2);
    editor->commitTyping();
    // The z was typed with the caret at 1, behind the a. The undo put the caret back to 2, and the
    // commit follows the caret, which gives "abz" and not "azb".
    EXPECT_EQ(text->getContent(), L"abz");
    CommandStack::undoProject(project);
    EXPECT_EQ(state(), before);
}

// Alt held, keypad digits, Alt released: the character with that decimal
// code, whether NumLock reports digits or the keypad's navigation keys.
TEST_F(EditorKeyboardTest, AltCodesTypeTheCharacterTheFilterLetsThrough)
{
    show({L""});
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::wstring typed;
    };
    // 2 * 100 + 3 * 10 + 3 = 233 is U+00E9. With NumLock off the same keys report Down for 2 and
    // Page Down for 3. 62581 is U+F475 and 65535 is U+FFFF: both are complete codes that the
    // typing filter turns away, unlike the single digit, which makes no code at all.
    const Case cases[] = {
        {"233 with NumLock on", {WXK_NUMPAD2, WXK_NUMPAD3, WXK_NUMPAD3}, L"\u00E9"},
        {"233 with NumLock off", {WXK_NUMPAD_DOWN, WXK_NUMPAD_PAGEDOWN, WXK_NUMPAD_PAGEDOWN}, L"\u00E9"},
        {"one digit types nothing", {WXK_NUMPAD7}, L""},
        {"the time-mark character 62581 is refused", {WXK_NUMPAD6, WXK_NUMPAD2, WXK_NUMPAD5, WXK_NUMPAD8, WXK_NUMPAD1},
         L""},
        {"a control character (12) is refused", {WXK_NUMPAD1, WXK_NUMPAD2}, L""},
        {"65535 is refused", {WXK_NUMPAD6, WXK_NUMPAD5, WXK_NUMPAD5, WXK_NUMPAD3, WXK_NUMPAD5}, L""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        sendKey(editor, wxEVT_KEY_DOWN, WXK_ALT, wxMOD_ALT);
        for (int code : row.keys) {
            sendKey(editor, wxEVT_KEY_DOWN, code, wxMOD_ALT);
            sendKey(editor, wxEVT_KEY_UP, code, wxMOD_ALT);
        }
        // The release of Alt ends the run and types the character. It is sent without the Alt
        // modifier.
        sendKey(editor, wxEVT_KEY_UP, WXK_ALT);
        EXPECT_EQ(editor->getTypingBuffer(), row.typed);
        editor->commitTyping();
        EXPECT_EQ(text->getContent(), row.typed);
        redisplay(0);
        CommandStack::clearProject(project);
        // Brings the text back to empty for the next row. Rows that typed nothing left it empty,
        // so there is nothing to remove.
        if (!row.typed.empty()) {
            CommandStack::execute(Command::createRemoveTextCommand(text, Range(0, text->getLength())));
            redisplay(0);
        }
    }
}

TEST_F(EditorKeyboardTest, DeletionKeysRemoveWhatTheyShouldOrNothing)
{
    struct Case {
        const char* what;
        int caret;
        int code;
        int modifiers;
        std::wstring expected;
        int caretAfter;
    };
    // "alpha beta" takes positions 0 to 9, the paragraph separator is at 10 and "gamma" runs from
    // 11 to 16. Backspace at 11 thus removes the separator and joins the paragraphs.
    // Ctrl+Backspace at 10 takes 6 to 9 and keeps the blank, and Ctrl+Delete at 7 takes "eta" but
    // stops before the separator.
    const Case cases[] = {
        {"Backspace takes the character before", 3, WXK_BACK, wxMOD_NONE, L"alha beta\u2029gamma", 2},
        {"Backspace at a paragraph start joins the paragraphs", 11, WXK_BACK, wxMOD_NONE, L"alpha betagamma", 10},
        {"Backspace at the very start changes nothing", 0, WXK_BACK, wxMOD_NONE, L"alpha beta\u2029gamma", 0},
        {"Delete takes the character after", 0, WXK_DELETE, wxMOD_NONE, L"lpha beta\u2029gamma", 0},
        {"Delete at the very end changes nothing", 16, WXK_DELETE, wxMOD_NONE, L"alpha beta\u2029gamma", 16},
        {"Ctrl+Backspace takes the word before", 10, WXK_BACK, wxMOD_CONTROL, L"alpha \u2029gamma", 6},
        {"Ctrl+Backspace at position 1 changes nothing", 1, WXK_BACK, wxMOD_CONTROL, L"alpha beta\u2029gamma", 1},
        {"Ctrl+Delete takes the rest of the word", 7, WXK_DELETE, wxMOD_CONTROL, L"alpha b\u2029gamma", 7},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Makes a new document and an empty history for each row, so no row depends on the one
        // before.
        show({L"alpha beta", L"gamma"}, row.caret);
        const auto before = state();
        key(row.code, row.modifiers);
        EXPECT_EQ(text->getContent(), row.expected);
        EXPECT_EQ(caret(), row.caretAfter);
        // A key that changes nothing must not leave an empty step behind either, or the user's
        // next undo would seem to do nothing.
        if (row.expected == L"alpha beta\u2029gamma")
            EXPECT_FALSE(CommandStack::canUndoProject(project));
        else
            expectOneUndoStep(before);
    }
}

TEST_F(EditorKeyboardTest, ShiftStepsExtendOneSelectionThatBackspaceDeletes)
{
    show({L"one two three"}, 4);
    for (int i = 0; i < 3; ++i)
        key(WXK_RIGHT, wxMOD_SHIFT);
    // Releasing Shift does not lose the anchor: the steps to the left below still turn around
    // position 4.
    sendKey(editor, wxEVT_KEY_UP, WXK_SHIFT);
    ASSERT_EQ(editor->getSelections().size(), 1u);
    // Three steps from the anchor at 4 select positions 4 to 6, the word "two".
    EXPECT_EQ(editor->getSelections()[0]->getRange(), Range(4, 3));
    EXPECT_EQ(editor->getActiveSelection(), editor->getSelections()[0]);
    // Back over the anchor: the selection turns to the other side.
    for (int i = 0; i < 4; ++i)
        key(WXK_LEFT, wxMOD_SHIFT);
    ASSERT_EQ(editor->getSelections().size(), 1u);
    // Four steps back from 7 put the caret at 3. The anchor stays at 4, so the selection now
    // covers the blank between them.
    EXPECT_EQ(editor->getSelections()[0]->getRange(), Range(3, 1));

    // From 3 back to 7, past the anchor once more, which selects "two" again for the deletion.
    for (int i = 0; i < 4; ++i)
        key(WXK_RIGHT, wxMOD_SHIFT);
    const auto before = state();
    key(WXK_BACK);
    // The blanks on both sides of the word stay, hence the two in a row.
    EXPECT_EQ(text->getContent(), L"one  three");
    EXPECT_TRUE(editor->getSelections().empty());
    EXPECT_EQ(caret(), 4);
    expectOneUndoStep(before);
    // The caret marker of the deletion put the caret back where it stood.
    EXPECT_EQ(caret(), 7);
}

TEST_F(EditorKeyboardTest, TypingOverSelectionsReplacesThemInOneStep)
{
    show({L"one two three"}, 0);
    key(WXK_END, wxMOD_NONE);
    EXPECT_EQ(caret(), 13);
    key(WXK_HOME, wxMOD_NONE);
    EXPECT_EQ(caret(), 0);
    // Selects to the start of the next word, so the blank goes with it: "one " is replaced by "1
    // ", and "two" keeps one blank before it.
    key(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);
    const auto before = state();
    type(L"1 ");
    editor->commitTyping();
    EXPECT_EQ(text->getContent(), L"1 two three");
    // Removing the selection and inserting the typed characters form a single step, so one undo
    // brings "one" back and takes "1" away.
    expectOneUndoStep(before);
}

TEST_F(EditorKeyboardTest, StyleHotkeysAddAndTheNoStyleKeyRemovesAllInOneStep)
{
    show({L"some words"}, 0);
    key(WXK_END, wxMOD_SHIFT);
    const auto plain = state();
    key('B', wxMOD_CONTROL);
    const auto bold = state();
    // "some words" has ten characters, so the style covers the whole text in one run.
    EXPECT_EQ(text->getStyleMap().getRanges(1), (std::list<Range>{Range(0, 10)}));
    // Bold again keeps it bold: the key never takes a style off.
    key('B', wxMOD_CONTROL);
    EXPECT_EQ(state(), bold);
    key('I', wxMOD_CONTROL);
    key('U', wxMOD_CONTROL);
    const auto styled = state();
    key(WXK_SPACE, wxMOD_CONTROL);
    EXPECT_FALSE(text->getStyleMap().hasRuns());
    expectOneUndoStep(styled);
    // The check above ended with the removal undone. Redo it, so that all steps are in place for
    // the count below.
    CommandStack::redoProject(project);
    for (int i = 0; i < 4; ++i)
        CommandStack::undoProject(project);
    EXPECT_EQ(state(), plain);
}

TEST_F(EditorKeyboardTest, PasteFromTheClipboardMakesParagraphsAndTimeMarksInOneStep)
{
    // Nothing hands this object to the editor; it works by being alive, so it has to stand until
    // the paste is done.
    const qvtest::StampPatternsAccepted prompts;
    show({L"ab"}, 1);
    const auto before = state();
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes over the data object, so it is not deleted here. It is closed again
    // before the paste, because the editor has to open it itself.
    wxTheClipboard->SetData(new wxTextDataObject(L"x\r\n#00:01:02-0# y"));
    wxTheClipboard->Close();
    key('V', wxMOD_CONTROL);
    // The carriage return and the line feed make one paragraph break together, not two, so there
    // are two paragraphs and no empty one between them.
    EXPECT_EQ(text->getParagraphStarts().size(), 2u);
    EXPECT_EQ(text->getTimestamps().size(), 1u);
    EXPECT_EQ(text->getContent().substr(0, 3), L"ax\u2029");
    expectOneUndoStep(before);
}

// One paste over two marked passages puts the text in twice but asks about
// its written time stamps' form once; the answer counts for both pieces.
TEST_F(EditorKeyboardTest, PasteOverTwoSelectionsAsksAboutTheStampsOnce)
{
    // Counts how often it is asked and gives the answer set for the round.
    struct CountingPrompt : TimestampPatternPrompt {
        bool confirm(const std::wstring&, const std::wstring&) override
        {
            ++asked;
            return answer;
        }
        bool answer = true;
        int asked = 0;
    };
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "yes" : "no");
        const auto prompt = std::make_shared<CountingPrompt>();
        prompt->answer = answer;
        // Made anew in each round and in effect while it is in scope, so it has to be declared
        // before the paste.
        PromptContext prompts;
        prompts.timestampPattern = prompt;
        show({L"one two three"}, 0);
        // The words "one" and "three". The paste goes into both, and " two " between them has to
        // stay as it is.
        editor->setSelections({std::make_shared<Selection>(text, Range(0, 3)),
                               std::make_shared<Selection>(text, Range(8, 5))});
        editor->pasteText(L"#00:01:02-0# x");
        EXPECT_EQ(prompt->asked, 1);
        EXPECT_EQ(text->getTimestamps().size(), answer ? 2u : 0u);
        // Accepted, the written stamp shrinks to a single mark character in the text and the time
        // moves into the list of time stamps. Refused, it stays as the plain text it was.
        const std::wstring piece = answer ? std::wstring(1, TIMESTAMP_MARK_CHAR) + L" x" : L"#00:01:02-0# x";
        EXPECT_EQ(text->getContent(), piece + L" two " + piece);
    }
}

TEST_F(EditorKeyboardTest, PastedTextIsFiltered)
{
    show({L"ab"}, 1);
    editor->pasteText(L"1\f2\x01" L"3\uF475\uFFFE4");
    EXPECT_EQ(text->getContent(), L"a1234b");
    EXPECT_TRUE(text->getTimestamps().empty());
}

// In fixed-width mode only the pasted TABs become spaces, and one undo takes
// the paste with them; the document's own TAB stays.
TEST_F(EditorKeyboardTest, FixedWidthPasteReplacesOnlyPastedTabsInTheSameStep)
{
    editor->setFixedWidthChars(62);
    // The caret stands behind "cd": the first paragraph ends at 3 with its separator, the second
    // begins at 4.
    show({L"a\tb", L"cd"}, 6);
    const auto before = state();
    editor->pasteText(L"\tx\ty");
    // Stops lie every four columns, counted from the start of the paragraph. The first tab stands
    // at column 2 and becomes two blanks up to 4, x takes column 4, and the second tab becomes
    // three blanks from 5 to 8.
    EXPECT_EQ(text->getContent(), L"a\tb\u2029cd  x   y");
    expectOneUndoStep(before);
    EXPECT_EQ(text->getContent(), L"a\tb\u2029cd");
}

TEST_F(EditorKeyboardTest, CodingSelectionsTrimsThemAndUndoesInOneStep)
{
    show({L" some words here"}, 0);
    const auto code = newCode(L"A");
    // Drops the step that created the code, leaving the coding as the one step to undo.
    CommandStack::clearProject(project);
    const auto before = state();
    for (int i = 0; i < 6; ++i)
        key(WXK_RIGHT, wxMOD_SHIFT);
    EXPECT_TRUE(editor->assignCode(code));
    const auto codings = PassageRegistry::getCodings(text);
    ASSERT_EQ(codings.size(), 1u);
    // The six steps selected " some " with a blank at each end. Trimmed, the coding starts at 1
    // and has four characters.
    EXPECT_EQ(codings.front()->getRange(), Range(1, 4));
    EXPECT_TRUE(editor->getSelections().empty());
    EXPECT_EQ(Editor::getLastAssignedCode(), code);
    EXPECT_TRUE(services->hints.empty());
    expectOneUndoStep(before);

    // The memo code codes nothing, selections or not.
    key(WXK_END, wxMOD_SHIFT);
    // The check above has undone the coding, so the text is uncoded again. The refused call must
    // leave it so, and must not replace the last assigned code either.
    EXPECT_FALSE(editor->assignCode(project->getAllMemoCode()));
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    EXPECT_EQ(Editor::getLastAssignedCode(), code);
}

TEST_F(EditorKeyboardTest, HandledCodingGetsAnotherCodeOrASecondCodingAndDeleteRemovesIt)
{
    show({L"some words here"}, 0);
    const auto a = newCode(L"A");
    const auto b = newCode(L"B");
    CommandStack::execute(Command::createNewPassageCommand(text, Range(5, 5), a));
    CommandStack::clearProject(project);
    // All three parts below compare with this state. They can, because each ends in
    // expectOneUndoStep(), which leaves the project as it was here.
    const auto before = state();

    editor->getHandledPassage().setPassage(PassageRegistry::getLastCoding());
    // With a modifier down the code is added: the handled coding stays and a second one with the
    // same range comes beside it.
    services->ctrlOrShift = true;
    EXPECT_TRUE(editor->assignCode(b));
    EXPECT_EQ(PassageRegistry::getCodings(text).size(), 2u);
    EXPECT_EQ(PassageRegistry::getDocumentCodingsWithCode(text, b).front()->getRange(), Range(5, 5));
    expectOneUndoStep(before);
    // Undo handed the handles back to the A coding.
    EXPECT_EQ(editor->getHandledPassage().lock(), PassageRegistry::getDocumentCodingsWithCode(text, a).front());

    // Without a modifier the handled coding changes its code, so none with A is left.
    services->ctrlOrShift = false;
    EXPECT_TRUE(editor->assignCode(b));
    EXPECT_TRUE(PassageRegistry::getDocumentCodingsWithCode(text, a).empty());
    expectOneUndoStep(before);

    // The coding is looked up afresh and given the handles again, so that Delete has a coding to
    // act on.
    editor->getHandledPassage().setPassage(PassageRegistry::getDocumentCodingsWithCode(text, a).front());
    key(WXK_DELETE);
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    EXPECT_EQ(text->getContent(), L"some words here") << "Delete took the coding, not a character";
    expectOneUndoStep(before);
}

TEST_F(EditorKeyboardTest, HiddenCodingsHintComesOnceWhenCodingsAreNotShown)
{
    show({L"some words here"}, 0);
    const auto a = newCode(L"A");
    editor->setCodingsShown(false);
    key(WXK_END, wxMOD_SHIFT);
    editor->assignCode(a);
    EXPECT_EQ(services->hints, std::vector<wxString>{"CODING_NOT_VISIBLE_HINT"});
    // The code with the last-code hotkey, on new selections.
    key(WXK_HOME, wxMOD_NONE);
    // One character within the 15 already coded. Coding it with the same code gives no second
    // coding, it merges into the first.
    key(WXK_RIGHT, wxMOD_SHIFT);
    key('Q', wxMOD_CONTROL);
    EXPECT_EQ(PassageRegistry::getCodings(text).size(), 1u) << "touching codings of one code merge";
    // One hint for each assignment, so two after the second, even though the merge changed no
    // visible range.
    EXPECT_EQ(services->hints.size(), 2u);
}

TEST_F(EditorKeyboardTest, CopyKeysNeedSelectionsAndCutRemovesThem)
{
    show({L"one two"}, 0);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(L"before"));
    wxTheClipboard->Close();
    key('C', wxMOD_CONTROL);
    // Selects "one " with its blank. This is what goes to the clipboard, and the blank shows up
    // again at the end of the pasted text.
    key(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);
    key('X', wxMOD_CONTROL);
    EXPECT_EQ(text->getContent(), L"two");
    // Shows the shortened text before the next keys, so that End goes by the new length.
    redisplay(0);
    key(WXK_END, wxMOD_NONE);
    key('V', wxMOD_CONTROL);
    EXPECT_EQ(text->getContent(), L"twoone ");
}

TEST_F(EditorKeyboardTest, TimestampKeyTakesThePlayersPositionInOneStep)
{
    auto control = std::make_unique<FakeMediaControl>();
    // Kept because the player takes over the control. It is valid as long as the player lives.
    FakeMediaControl* fake = control.get();
    auto* player = new MediaPlayer(frame.frame(), std::move(control));
    services->player = player;
    show({L"ab", L"cd"}, 1);
    const auto without = state();
    // The text has no media path yet, so the key must change nothing, although a player is there.
    key(WXK_F8);
    EXPECT_EQ(state(), without) << "a text without media";

    text->setMediaPath(L"/media/interview.ogg");
    const auto before = state();
    // A media file not loaded yet is opened; its position reads 0 until the
    // load completes.
    key(WXK_F8);
    EXPECT_TRUE(player->isLoaded("/media/interview.ogg"));
    ASSERT_EQ(text->getTimestamps().size(), 1u);
    EXPECT_EQ(text->getTimestamps()[0].timestamp.getMilliseconds(), 0);
    CommandStack::undoProject(project);
    // An ASSERT, because the second time stamp is measured against the same starting state.
    ASSERT_EQ(state(), before);

    fake->completeLoad();
    // 62 seconds into the recording. The position is set after the load has completed, so the key
    // now reads a real one.
    fake->seek(62000, wxFromStart);
    redisplay(1);
    key(WXK_F8);
    ASSERT_EQ(text->getTimestamps().size(), 1u);
    EXPECT_EQ(text->getTimestamps()[0].position, 1);
    EXPECT_EQ(text->getTimestamps()[0].timestamp.getMilliseconds(), 62000);
    // The mark is a character of the text, put in at the caret: b moves from 1 to 2.
    EXPECT_EQ(text->getContent(), L"a\uF475b\u2029cd");
    expectOneUndoStep(before);

    // In a memo nothing happens.
    auto memo = std::make_shared<Memo>(Memoable::WeakPtr(), std::vector<std::wstring>{L"memo"});
    EditorData data;
    data.ranges.emplace_back(memo, Range(0, 4));
    editor->setData(data);
    key(WXK_F8);
    EXPECT_EQ(memo->getContent(), L"memo");
    // The time stamp from before was taken away by the undo in expectOneUndoStep(), and the key in
    // the memo added none to the text.
    EXPECT_EQ(text->getTimestamps().size(), 0u);
}

// The coding popup closes at every key and after a code assignment; the
// editor reaches it only through its services.
TEST_F(EditorKeyboardTest, KeysAndCodeAssignmentCloseTheCodingPopup)
{
    auto popup = std::make_shared<PopupSpy>();
    editor->setServices(popup);
    show({L"some words"}, 0);
    key(WXK_RIGHT);
    EXPECT_EQ(popup->closed, 1);
    const auto a = newCode(L"A");
    CommandStack::execute(Command::createNewPassageCommand(text, Range(0, 4), a));
    editor->getHandledPassage().setPassage(PassageRegistry::getLastCoding());
    // The key above closed the popup, so it is opened again for the assignment.
    popup->shown = true;
    const auto before = state();
    // Its own code again: nothing built, yet the popup closes.
    EXPECT_TRUE(editor->assignCode(a));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(popup->closed, 2);
}

TEST_F(EditorKeyboardTest, UpAndDownKeepTheColumnAcrossAShortLine)
{
    // The first paragraph takes 0 to 26 with its separator at 27, "ab" runs from 28 to its end at
    // 30, and the third begins at 31. The positions expected below follow from this.
    show({L"a long first paragraph line", L"ab", L"another long paragraph line"}, 20);
    key(WXK_DOWN);
    EXPECT_EQ(caret(), 30) << "the short line's end";
    // The column kept is that of position 20, not the end of "ab", so the way down and back up
    // ends where it began.
    key(WXK_DOWN);
    key(WXK_UP);
    key(WXK_UP);
    EXPECT_EQ(caret(), 20);
    // Home on a line start changes nothing, not even the selections.
    key(WXK_HOME, wxMOD_NONE);
    key(WXK_END, wxMOD_SHIFT);
    key(WXK_HOME, wxMOD_CONTROL);
    EXPECT_EQ(caret(), 0);
    key(WXK_END, wxMOD_SHIFT);
    const auto selected = editor->getSelections();
    key(WXK_HOME, wxMOD_SHIFT);
    key(WXK_HOME, wxMOD_SHIFT);
    EXPECT_EQ(caret(), 0);
    // Page Down with the whole content in view goes to the end of the last
    // block; Ctrl+Up and Ctrl+Down go by paragraphs.
    key(WXK_PAGEDOWN);
    EXPECT_EQ(caret(), text->getLength());
    key(WXK_UP, wxMOD_CONTROL);
    EXPECT_EQ(caret(), 31);
    key(WXK_UP, wxMOD_CONTROL);
    EXPECT_EQ(caret(), 28);
    key(WXK_DOWN, wxMOD_CONTROL);
    EXPECT_EQ(caret(), 31);
}

TEST_F(EditorKeyboardTest, SelectAllAndCopyHintsNameTheOtherKey)
{
    show({L"one", L"two"}, 0);
    key('A', wxMOD_CONTROL);
    // One selection for each paragraph, not a single one across the separator.
    EXPECT_EQ(editor->getSelections().size(), 2u);
    // An ASSERT, as the next check reads the first element.
    ASSERT_EQ(services->hints, std::vector<wxString>{"SELECT_MEMO_HINT"});
    EXPECT_EQ(services->hintTexts[0],
              "Use " + HotkeyManager::getInstance()->getKeyText(SELECT_MEMO_OR_QUOTE_KEY) + " for the memo.");

    // With the default copy type the reference key hints at the plain key;
    // with type 0 the two swap and the hint stays away.
    key('C', wxMOD_CONTROL);
    EXPECT_EQ(services->hints.back(), "COPY_HINT");
    EXPECT_EQ(services->hintTexts.back(),
              "Plain text with " + HotkeyManager::getInstance()->getKeyText(KEY_COPY) + ".");
    PreferenceManager::ValueMap values;
    values[COPY_TYPE] = "0";
    PreferenceManager::preferences().overlayValues(values);
    key('C', wxMOD_CONTROL);
    // The two hints from before, with no third one added.
    EXPECT_EQ(services->hints.size(), 2u);
}

TEST_F(EditorKeyboardTest, HandleDragResizesTheCodingTrimmedInOneStep)
{
    show({L"some words here"}, 0);
    const auto a = newCode(L"A");
    CommandStack::execute(Command::createNewPassageCommand(text, Range(5, 5), a));
    const auto coding = PassageRegistry::getLastCoding();
    CommandStack::clearProject(project);
    const auto before = state();
    HandledPassage& handled = editor->getHandledPassage();

    // A drag over blanks only changes nothing.
    handled.setPassage(coding);
    // Position 4 is the blank between "some" and "words". Trimming leaves nothing, so the coding
    // keeps its old range.
    handled.setDragRange(Range(4, 1));
    editor->resizeHandledPassage();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(handled.lock(), coding);

    handled.setDragRange(Range(0, 11));
    editor->resizeHandledPassage();
    // The range 0 to 11 took in the blank behind "words", which trimming cuts off again. It is the
    // same coding object with a new range, not a replacement, so the handles stay on it.
    EXPECT_EQ(coding->getRange(), Range(0, 10));
    expectOneUndoStep(before);
    EXPECT_EQ(handled.lock(), coding);
}

TEST_F(EditorKeyboardTest, FindSelectsTheNextHitAndWrapsOnlyWhenAsked)
{
    // The second paragraph starts at 9, behind the separator at 8. The hits are at 4 and at 9 + 4
    // = 13; the second lies inside "words", so a hit need not be a whole word.
    show({L"one word", L"two words"}, 0);
    editor->setSearch(L"word", 0);
    struct Step {
        bool next;
        bool wrap;
        bool found;
        int caret;
    };
    // The steps build on each other, since each search starts from the selection the one before
    // left.
    const Step steps[] = {
        {true, false, true, 4},   // the first hit
        {true, false, true, 13},  // past the selected hit, in the next paragraph
        {true, false, false, 13}, // nothing further without wrap
        {true, true, true, 4},    // wrapped to the start
        {false, false, false, 4}, // nothing before the first hit
        {false, true, true, 13},  // wrapped to the end
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caret);
        EXPECT_EQ(step.next ? editor->findNext(step.wrap) : editor->findPrevious(step.wrap), step.found);
        // A search without a result leaves the caret where it was, so these rows repeat the
        // position of the last hit.
        EXPECT_EQ(caret(), step.caret);
        if (step.found) {
            ASSERT_EQ(editor->getSelections().size(), 1u);
            EXPECT_EQ(editor->getSelections()[0]->getRange(), Range(step.caret, 4));
        }
    }
}

TEST_F(EditorKeyboardTest, TabTypesSpacesToTheNextStopOnlyInTheFixedWidthFont)
{
    show({L"ab", L"abcdef"}, 9);
    editor->setFont(Fonts::getFont(EDITOR_MONO_FONT));
    sendKey(editor, wxEVT_CHAR, WXK_TAB, wxMOD_NONE, WXK_TAB);
    // The paragraph starts at 3 and the caret is at 9, which is column 6. The next stop is 8, so
    // two blanks are typed.
    EXPECT_EQ(editor->getTypingBuffer(), L"  ") << "column 6 of its paragraph";
    editor->commitTyping();
    editor->setFont(Fonts::getFont(EDITOR_STANDARD_FONT));
    redisplay(1);
    sendKey(editor, wxEVT_CHAR, WXK_TAB, wxMOD_NONE, WXK_TAB);
    EXPECT_EQ(editor->getTypingBuffer(), L"\t");
    editor->commitTyping();
    // Shift+Tab types the tab itself, in the fixed-width font too: the
    // editor's focus moves with Ctrl+Return, never with Tab.
    editor->setFont(Fonts::getFont(EDITOR_MONO_FONT));
    // The end of the text, now 12 long: three characters, the separator and eight more.
    redisplay(12);
    sendKey(editor, wxEVT_CHAR, WXK_TAB, wxMOD_SHIFT, WXK_TAB);
    EXPECT_EQ(editor->getTypingBuffer(), L"\t");
    editor->commitTyping();
    EXPECT_EQ(text->getContent(), L"a\tb\u2029abcdef  \t");
}

// Shift+Tab from the X server, as GTK reports it (its own key symbol for a
// tab going back): a tab is typed and the focus stays in the editor.
TEST_F(EditorKeyboardTest, RealShiftTabTypesATabAndKeepsTheFocus)
{
    // The key comes from the X server and goes to whichever window has the focus, so the frame
    // must really be on the screen.
    frame.show();
    show({L"ab"}, 1);
    editor->SetFocus();
    ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == editor; }));
    // Needs the xdotool program; without it the command fails and the test stops here. The key
    // arrives later as an event, hence the wait that follows.
    ASSERT_EQ(std::system("xdotool key --clearmodifiers shift+Tab"), 0);
    EXPECT_TRUE(pumpUntil([&] { return !editor->getTypingBuffer().empty(); }));
    editor->commitTyping();
    EXPECT_EQ(text->getContent(), L"a\tb");
    EXPECT_EQ(wxWindow::FindFocus(), editor);
}

// A real click from the editor into a text field, as into the field of the
// new-code dialog: the caret goes with the focus and stays away, also when
// the editor is made active or its blink runs; the focus coming back brings
// the caret back blinking.
TEST_F(EditorKeyboardTest, RealClickElsewhereTakesTheCaretWithTheFocus)
{
    // Shorter than usual to leave room for the field below, which starts at 330. An overlap would
    // let the click land in the editor.
    editor->SetSize(0, 0, 600, 300);
    auto* field = new wxTextCtrl(frame.frame(), wxID_ANY, "", wxPoint(0, 330), wxSize(200, 34));
    frame.show();
    show({L"some words "}, 0);
    Block* block = editor->getFirstBlock();
    const wxRect end = block->rectOfPosition(block->getEnd());
    // The rectangle is relative to its block, so the place of the block in the window is added.
    // One pixel further right lies behind the last character, and half the height is the middle of
    // the line.
    const wxPoint behindText(editor->getBlockRect(block).x + end.x + 1,
                             editor->getBlockTop(block) + end.y + end.height / 2);
    // The caret's column as painted, the blink held so the picture is the
    // state asked about.
    const auto caretDrawn = [&] {
        editor->getCaretTimer().Stop();
        const wxRect caret = editor->getCaretRect();
        const wxBitmap picture = captureWindow(editor);
        // Looks at one pixel halfway down the caret and takes solid black for a drawn caret.
        return pixelAt(picture, wxPoint(caret.x, caret.y + caret.height / 2)) == Pixel{0, 0, 0, 255};
    };

    realClick(editor, behindText);
    ASSERT_TRUE(pumpUntil([&] { return editor->HasFocus() && editor->isCaretShown(); }));
    EXPECT_TRUE(editor->isCaretTimerRunning());
    EXPECT_TRUE(caretDrawn());

    realClick(field, wxPoint(20, 17));
    ASSERT_TRUE(pumpUntil([&] { return field->HasFocus(); }));
    EXPECT_FALSE(editor->isCaretShown());
    EXPECT_FALSE(caretDrawn());
    // Being active is not enough to show the caret, the focus has to be there too.
    editor->setActive(true);
    EXPECT_FALSE(editor->isCaretShown()) << "made active without the focus";
    editor->setCaretBlink(true);
    ASSERT_TRUE(editor->isCaretTimerRunning());
    // Runs the tick directly instead of waiting for the timer. A blink that just flipped the state
    // would show the caret now.
    editor->getCaretTimer().Notify();
    EXPECT_FALSE(editor->isCaretShown()) << "the blink's next tick";
    EXPECT_FALSE(caretDrawn());

    editor->SetFocus();
    ASSERT_TRUE(pumpUntil([&] { return editor->HasFocus() && editor->isCaretShown(); }));
    EXPECT_TRUE(editor->isCaretTimerRunning());
    EXPECT_TRUE(caretDrawn());
}

TEST_F(EditorKeyboardTest, CtrlReturnMovesTheFocusOnAndShiftBack)
{
    auto* other = new Editor(frame.frame(), 285);
    other->SetSize(0, 400, 600, 50);
    frame.show();
    show({L"x"}, 0);
    // A disabled window cannot take the focus. This editor is given no text, so it is enabled by
    // hand to be a place the focus can go to.
    other->Enable();
    editor->SetFocus();
    ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == editor; }));
    key(WXK_RETURN, wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == other; }));
    key(WXK_RETURN, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == editor; }));
    EXPECT_EQ(text->getContent(), L"x") << "nothing typed";
}

TEST_F(EditorKeyboardTest, MemoKeyOpensTheCommentsMemoInTheTextAndClosesItFromInside)
{
    show({L"some words here"}, 0);
    CommandStack::execute(Command::createNewCommentCommand(text, Range(5, 5)));
    const auto comment = PassageRegistry::getLastComment();
    const auto memo = comment->getMemo();
    // Written straight into the memo and not through a command. The memo needs some content to be
    // seen as a range of its own, here six characters long.
    memo->insertText(0, L"remark", {});
    redisplay(10); // just behind the commented word
    // Reduces the ranges shown to document and range, which can be compared with the lists below.
    auto shown = [&] {
        std::vector<std::pair<const Document*, Range>> ranges;
        for (const auto& range : editor->getData().ranges)
            ranges.emplace_back(range.getDocument().get(), range.getRange());
        return ranges;
    };
    const std::vector<std::pair<const Document*, Range>> closed{{text.get(), Range(0, 15)}};
    // The open memo splits the text at the end of its comment, 5 + 5 = 10, and stands between the
    // two parts.
    const std::vector<std::pair<const Document*, Range>> open{
        {text.get(), Range(0, 10)}, {memo.get(), Range(0, 6)}, {text.get(), Range(10, 5)}};

    key('M', wxMOD_CONTROL);
    EXPECT_EQ(shown(), open);
    EXPECT_EQ(editor->getCaret()->document, text) << "the caret stays in the text";
    EXPECT_EQ(caret(), 10);
    key('M', wxMOD_CONTROL);
    EXPECT_EQ(shown(), closed);

    key('M', wxMOD_CONTROL);
    // With the caret inside the memo the same key closes it. Its document is then no longer shown,
    // so the caret has to move out, to the end of the comment at 10.
    editor->setCaret(2, memo.get());
    key('M', wxMOD_CONTROL);
    EXPECT_EQ(shown(), closed);
    EXPECT_EQ(editor->getCaret()->document, text);
    EXPECT_EQ(caret(), 10);
}

TEST_F(EditorKeyboardTest, AllMemosOpenBehindTheirCommentsAndCloseWithTheCaretOut)
{
    show({L"one two", L"three four"}, 0);
    CommandStack::execute(Command::createNewCommentCommand(text, Range(0, 3)));
    const auto first = PassageRegistry::getLastComment();
    CommandStack::execute(Command::createNewCommentCommand(text, Range(8, 5)));
    const auto second = PassageRegistry::getLastComment();
    first->getMemo()->insertText(0, L"m1", {});
    second->getMemo()->insertText(0, L"m2", {});
    redisplay(0);
    auto shown = [&] {
        std::vector<std::pair<const Document*, Range>> ranges;
        for (const auto& range : editor->getData().ranges)
            ranges.emplace_back(range.getDocument().get(), range.getRange());
        return ranges;
    };
    // The text comes back as one range for each paragraph, although it was shown as a single one
    // before: 0 to 7, then 8 to 18 behind the separator.
    const std::vector<std::pair<const Document*, Range>> closed{{text.get(), Range(0, 7)},
                                                               {text.get(), Range(8, 10)}};
    editor->setMemosShown(false);
    EXPECT_EQ(shown(), closed);
    editor->setMemosShown(true);
    // Each memo follows the end of its comment, at 3 and at 8 + 5 = 13, and splits its paragraph
    // there.
    EXPECT_EQ(shown(), (std::vector<std::pair<const Document*, Range>>{{text.get(), Range(0, 3)},
                                                                      {first->getMemo().get(), Range(0, 2)},
                                                                      {text.get(), Range(3, 4)},
                                                                      {text.get(), Range(8, 5)},
                                                                      {second->getMemo().get(), Range(0, 2)},
                                                                      {text.get(), Range(13, 5)}}));
    editor->setCaret(1, second->getMemo().get());
    editor->setMemosShown(false);
    EXPECT_EQ(shown(), closed);
    EXPECT_EQ(editor->getCaret()->document, text);
    // The end of the second comment, whose memo held the caret when it was hidden.
    EXPECT_EQ(caret(), 13);

    // A rebuilt range list keeps the one memo the user opened.
    editor->showMemosOf({second}, false);
    // The order matters: the text's ranges are put together first, then the open memos are set
    // into them, and the commit shows the result. The first comment's memo was closed and must
    // stay so, which is why the first paragraph remains whole.
    editor->addDocumentRange(text, 0, 0, true);
    editor->reshowMemos();
    editor->commitPendingChain(L"");
    EXPECT_EQ(shown(), (std::vector<std::pair<const Document*, Range>>{{text.get(), Range(0, 7)},
                                                                      {text.get(), Range(8, 5)},
                                                                      {second->getMemo().get(), Range(0, 2)},
                                                                      {text.get(), Range(13, 5)}}));
}

TEST_F(EditorKeyboardTest, CommentOfTheHandledSelectionOpensItsMemoWithTheCaret)
{
    show({L"some words here"}, 0);
    const auto before = state();
    // Eleven steps select "some words " with the blank behind it. The comment made from it ends at
    // 10.
    for (int i = 0; i < 11; ++i)
        key(WXK_RIGHT, wxMOD_SHIFT);
    editor->getHandledPassage().setPassage(editor->getSelections().back());
    editor->addComment();
    const auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getRange(), Range(0, 10)) << "trimmed";
    // The caret goes into the new memo, ready for the remark to be typed.
    EXPECT_EQ(editor->getCaret()->document, comments.front()->getMemo());
    expectOneUndoStep(before);
}

TEST_F(EditorKeyboardTest, CommentButtonShowsForCommentableTextAndMakesTheComment)
{
    show({L"some words here"}, 0);
    const auto memo = std::make_shared<Memo>(Memoable::WeakPtr(), std::vector<std::wstring>{L"memo"});
    QvButton* button = editor->getCommentButton();
    HandledPassage& handled = editor->getHandledPassage();
    struct Case {
        const char* what;
        std::shared_ptr<Passage> passage;
        bool shown;
    };
    // Shown only if something is left to comment on after trimming, and only in a text: a memo
    // gets no comments of its own.
    const Case cases[] = {
        {"words of a text", std::make_shared<DocRange>(text, Range(0, 4)), true},
        {"blanks only", std::make_shared<DocRange>(text, Range(4, 1)), false},
        {"empty", std::make_shared<DocRange>(text, Range(4, 0)), false},
        {"in a memo", std::make_shared<DocRange>(memo, Range(0, 4)), false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        handled.setPassage(row.passage);
        // Set by hand for each passage, since the button takes its place from the end handle. The
        // handle begins at 100 and is 6 wide, so with the gap of 4 the button stands at 110.
        handled.setEndHandleRect(wxRect(100, 20, 6, 18));
        editor->updateCommentButton();
        EXPECT_EQ(button->IsShown(), row.shown);
        if (row.shown) {
            EXPECT_EQ(button->GetPosition(), wxPoint(110, 20)) << "4 pixels right of the end handle";
        }
    }

    const auto before = state();
    // The loop ended on the memo, for which the button is hidden. Give the words of the text the
    // handles again.
    handled.setPassage(cases[0].passage);
    handled.setEndHandleRect(wxRect(100, 20, 6, 18));
    editor->updateCommentButton();
    button->click();
    pumpEvents();
    ASSERT_EQ(PassageRegistry::getComments(text).size(), 1u);
    EXPECT_EQ(PassageRegistry::getComments(text).front()->getRange(), Range(0, 4));
    EXPECT_FALSE(button->IsShown());
    expectOneUndoStep(before);
}

// Real keys through the X server: GTK reports the keypad's digits only with
// NumLock on and its navigation keys with it off; Alt codes work either way,
// and a keypad digit without Alt types only with NumLock on.
TEST_F(EditorKeyboardTest, RealAltCodesWorkWithNumLockOnAndOff)
{
    frame.show();
    show({L""});
    // Showing the text again disables the editor for a moment, which takes
    // the focus away.
    auto redisplayFocused = [&](int caret) {
        redisplay(caret);
        editor->SetFocus();
        return pumpUntil([&] { return wxWindow::FindFocus() == editor; });
    };
    ASSERT_TRUE(redisplayFocused(0));
    auto xdotool = [](const std::string& args) { return std::system(("xdotool " + args).c_str()) == 0; };
    // NumLock belongs to the X server, not to this program. Its state is remembered, to be put
    // back at the end.
    const bool numLockWasOn = wxGetKeyState(WXK_NUMLOCK);
    for (const bool numLock : {false, true}) {
        SCOPED_TRACE(numLock ? "NumLock on" : "NumLock off");
        // The key toggles, so it is pressed only if the state differs from the one wanted.
        if (wxGetKeyState(WXK_NUMLOCK) != numLock) {
            ASSERT_TRUE(xdotool("key Num_Lock"));
        }
        ASSERT_TRUE(pumpUntil([&] { return wxGetKeyState(WXK_NUMLOCK) == numLock; }));
        // A single call, so that Alt stays down over all three digits. KP_Down and KP_Next are the
        // keys of 2 and 3 as they report without NumLock.
        ASSERT_TRUE(xdotool(numLock ? "keydown alt key KP_2 KP_3 KP_3 keyup alt"
                                    : "keydown alt key KP_Down KP_Next KP_Next keyup alt"));
        EXPECT_TRUE(pumpUntil([&] { return text->getContent() == L"\u00E9"; })) << text->getLength();
        ASSERT_TRUE(redisplayFocused(1));
        // Both are the key of 1. As a digit it types, as End it just moves the caret.
        ASSERT_TRUE(xdotool(numLock ? "key KP_1" : "key KP_End"));
        const std::wstring expected = numLock ? L"\u00E91" : L"\u00E9";
        // The result is left out on purpose: with NumLock off nothing should arrive, so running
        // out of time is the good case. The check below decides for both.
        pumpUntil([&] { return text->getContent() != L"\u00E9"; }, 300);
        EXPECT_EQ(text->getContent(), expected);
        // Empties the text, because the second round expects the accented letter alone.
        CommandStack::execute(Command::createRemoveTextCommand(text, Range(0, text->getLength())));
        ASSERT_TRUE(redisplayFocused(0));
    }
    if (wxGetKeyState(WXK_NUMLOCK) != numLockWasOn)
        xdotool("key Num_Lock");
}

// "Ctrl++" as a US keyboard presses it, Ctrl and the "=" key with or without
// Shift, zooms like Ctrl and the minus key, and types nothing.
TEST_F(EditorKeyboardTest, RealZoomKeysActByTheirCharacter)
{
    frame.show();
    show({L"some words"}, 0);
    editor->SetFocus();
    ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == editor; }));
    const struct {
        const char* keys;
        double change;
    } presses[] = {{"ctrl+equal", 0.2}, {"ctrl+shift+equal", 0.2}, {"ctrl+plus", 0.2}, {"ctrl+minus", -0.2}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.keys);
        const double before = editor->getZoom();
        ASSERT_EQ(std::system((std::string("xdotool key --clearmodifiers ") + press.keys).c_str()), 0);
        // Compares with the zoom just before the press, so the rows do not depend on each other's
        // results. The small tolerance allows for 0.2 having no exact binary form.
        EXPECT_TRUE(pumpUntil([&] { return std::abs(editor->getZoom() - before - press.change) < 1e-9; }))
            << editor->getZoom();
        EXPECT_EQ(text->getContent(), L"some words");
    }
}

} // namespace
