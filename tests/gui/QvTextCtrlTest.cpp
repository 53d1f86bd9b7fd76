// The text field: its own undo history, Alt+numpad entry, Ctrl+A, the text-enter
// event on leaving, the delayed focus, the tooltip and the frame.
#include "FilterEventHarness.h"
#include "CallbackScope.h"
#include "GuiTest.h"
#include "base/HotkeyManager.h"
#include "TempDir.h"
#include "gui/KeyNavable.h"
#include "gui/QvNumberCtrl.h"
#include "gui/QvTextCtrl.h"
#include "gui/UnicodeTyper.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <climits>
#include <vector>

namespace {

// Each test gets a fresh frame holding one field and one button, drives the field with synthetic
// keys or focus changes, and checks what the parent frame hears. Text and text-enter events reach
// the frame under the field's id and are counted there, so a test can tell an event that was
// posted once from one sent twice or not at all. Commits are queued, so most tests pump the event
// loop before reading the counters. The number field tests reuse the same fixture by overriding
// the one method that creates the control.
constexpr int FIELD_ID = 4711;
const wxColour FRAME_COLOUR(207, 205, 210);

// A shown field with one other control to take the focus away, counting the
// field's text and text-enter events as its parent sees them.
class FieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static, so the directory outlives the suite. Both suites built on this fixture run this
        // set-up, and both initialise the hotkey manager with the same path.
        static qvtest::TempDir data;
        HotkeyManager::getInstance()->init(wxString(data.path().string()) + "/");
    }

    // Called from SetUp and not from a constructor, because there the call already dispatches to a
    // derived fixture's override.
    virtual QvTextCtrl* createField(wxWindow* parent) { return new QvTextCtrl(parent, FIELD_ID); }

    void SetUp() override
    {
        // Created before the handlers below are bound, so text events sent straight from the
        // constructor, such as for an initial number, are not counted.
        field = createField(frame.frame());
        other = new wxButton(frame.frame(), wxID_ANY, "other");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(field, 0, wxEXPAND);
        sizer->Add(other);
        frame->SetSizer(sizer);
        frame->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
            if (event.GetId() == FIELD_ID)
                ++textEnters;
        });
        frame->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            if (event.GetId() == FIELD_ID)
                ++texts;
        });
        frame.show();
        frame->Layout();
    }

    wxTextCtrl* inner() const { return field->getTextCtrl(); }

    void focusInner()
    {
        inner()->SetFocus();
        // The focus change may arrive only through the event loop, so it is waited for. A failing
        // ASSERT in this helper ends only the helper, and the calling test runs on.
        ASSERT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() == inner(); }));
    }

    void focusOther()
    {
        other->SetFocus();
        ASSERT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() == other; }));
    }

    // A key press and the text change it causes, as typing gives them.
    void type(const wxString& text)
    {
        // The order matters: the field adds an undo step for a change only if a key press came
        // before it, so WriteText alone would leave the history empty. One character per round
        // gives one step per character.
        for (const wxUniChar c : text) {
            qvtest::sendKey(inner(), wxEVT_KEY_DOWN, int(wxToupper(c)), wxMOD_NONE, c);
            inner()->WriteText(wxString(c));
        }
    }

    // Returns whether the field consumed the key. False means that it was passed on, which several
    // tests check. The event goes straight to the inner control, whatever has the focus.
    bool hotkey(int keyCode, int modifiers) { return qvtest::sendKey(inner(), wxEVT_KEY_DOWN, keyCode, modifiers); }

    // Declared before the frame, so it is constructed first and still exists while the frame and
    // its controls are destroyed.
    FilterEventHarness filter;
    qvtest::TestFrame frame{wxSize(300, 120)};
    QvTextCtrl* field = nullptr;
    wxButton* other = nullptr;
    int textEnters = 0;
    int texts = 0;
};

using QvTextCtrlTest = FieldTest;

TEST_F(QvTextCtrlTest, UndoAndRedoStepThroughOneKeyPressAtATime)
{
    focusInner();
    type("abc");
    EXPECT_EQ(field->getHistory().GetCommands().size(), 3u);
    field->commit(); // the typing is taken over; undo and redo must not change that
    qvtest::pumpEvents();
    ASSERT_EQ(textEnters, 1);
    const int textsBefore = texts;

    struct Step {
        int keyCode;
        int modifiers;
        const char* text;
        long insertionPoint;
    };
    const Step steps[] = {
        {'Z', wxMOD_CONTROL, "ab", 2},               // UNDO_KEY
        {WXK_BACK, wxMOD_ALT, "a", 1},               // KEY_UNDO2
        {'Y', wxMOD_CONTROL, "ab", 2},               // REDO_KEY
        {'Z', wxMOD_CONTROL | wxMOD_SHIFT, "abc", 3}, // REDO_KEY2
        {'Y', wxMOD_CONTROL, "abc", 3},              // nothing left to redo
    };
    for (const Step& step : steps) {
        // The hotkey is consumed whether or not there was a step.
        EXPECT_TRUE(hotkey(step.keyCode, step.modifiers)) << step.text;
        EXPECT_EQ(field->getValue(), step.text);
        EXPECT_EQ(inner()->GetInsertionPoint(), step.insertionPoint) << step.text;
    }
    // Undo and redo change the text without a text event to the parent and without marking the
    // field as changed. That is why leaving it below posts no second text-enter.
    EXPECT_EQ(texts, textsBefore);
    EXPECT_FALSE(field->isChanged());
    focusOther();
    qvtest::pumpEvents();
    EXPECT_EQ(textEnters, 1);
}

TEST_F(QvTextCtrlTest, UndoKeysGoOnWhenTheFieldHasNoFocus)
{
    focusOther();
    // The key is delivered to the inner control although the button has the focus. The field must
    // decline it, so that an undo meant for something else is not swallowed here.
    EXPECT_FALSE(hotkey('Z', wxMOD_CONTROL));
}

TEST_F(QvTextCtrlTest, ChangeWithoutKeyPressAddsNoStep)
{
    inner()->WriteText("pasted");
    EXPECT_TRUE(field->getHistory().GetCommands().empty());
    EXPECT_TRUE(field->isChanged());
}

TEST_F(QvTextCtrlTest, AltNumpadTypesOnlyCharactersATextCanHold)
{
    struct Case {
        const char* digits;
        wxString expected;
    };
    // The digits are a decimal code point, with leading zeros ignored: 0228 is 228, or 0xE4. 65601
    // is 65536 + 65, so keeping only 16 bits would give 65, 'A'. The run of twenty nines exceeds
    // even 64 bits and must be refused, not wrapped round to some valid character. A refused code
    // still has its keys consumed and leaves the field empty.
    const Case cases[] = {
        {"0228", wxString(wxUniChar(0xE4))},
        {"65", "A"},
        {"65601", wxString(wxUniChar(0x10041))}, // not cut to 16 bits ('A')
        {"128512", wxString(wxUniChar(0x1F600))},
        {"00", ""},
        {"13", ""},
        {"127", ""},
        {"150", ""},     // C1 control
        {"55296", ""},   // surrogate half
        {"62581", ""},   // the time-mark character
        {"1114112", ""}, // beyond U+10FFFF
        {"99999999999999999999", ""},
        {"5", ""}, // a lone digit is dropped at the release
    };
    focusInner();
    for (const Case& c : cases) {
        field->clear();
        for (const char* d = c.digits; *d; ++d)
            EXPECT_TRUE(hotkey(WXK_NUMPAD0 + (*d - '0'), wxMOD_ALT)) << c.digits;
        // Releasing Alt ends the code. Until then the digits are only collected.
        qvtest::sendKey(inner(), wxEVT_KEY_UP, WXK_ALT);
        EXPECT_EQ(field->getValue(), c.expected) << c.digits;
    }
    // The lone digit does not join the next code.
    hotkey(WXK_NUMPAD6, wxMOD_ALT);
    hotkey(WXK_NUMPAD6, wxMOD_ALT);
    qvtest::sendKey(inner(), wxEVT_KEY_UP, WXK_ALT);
    // 66 is 'B'. Had the 5 of the last case been kept, the code would have been 566, another valid
    // character.
    EXPECT_EQ(field->getValue(), "B");
}

TEST_F(QvTextCtrlTest, AltWithAnotherKeyForgetsTheDigits)
{
    focusInner();
    hotkey(WXK_NUMPAD5, wxMOD_ALT);
    EXPECT_FALSE(hotkey('X', wxMOD_ALT)); // passed on
    hotkey(WXK_NUMPAD6, wxMOD_ALT);
    hotkey(WXK_NUMPAD5, wxMOD_ALT);
    qvtest::sendKey(inner(), wxEVT_KEY_UP, WXK_ALT);
    // The Alt+X in between discards the 5, so the code read is 65. With the 5 kept it would be
    // 565.
    EXPECT_EQ(field->getValue(), "A");
}

TEST(UnicodeTyper, WritesOnlyIntoAnEditableTextControl)
{
    qvtest::TestFrame frame;
    auto* text = new wxTextCtrl(frame.frame(), wxID_ANY);
    EXPECT_TRUE(typeUnicodeCharacter(0xE4, text));
    EXPECT_FALSE(typeUnicodeCharacter(0xE4, frame.frame()));
    text->SetEditable(false);
    EXPECT_FALSE(typeUnicodeCharacter(0xE4, text));
    // Exactly one character shows that the two refused calls wrote nothing, besides returning
    // false.
    EXPECT_EQ(text->GetValue(), wxString(wxUniChar(0xE4)));
    EXPECT_EQ(numpadCodesToNumber({WXK_NUMPAD0, WXK_NUMPAD2, WXK_NUMPAD2, WXK_NUMPAD8}), 228u);
}

TEST_F(QvTextCtrlTest, CtrlASelectsAllOnlyWithControlAlone)
{
    struct Case {
        int keyCode;
        int modifiers;
        bool selectsAll;
    };
    const Case cases[] = {
        {'A', wxMOD_CONTROL, true},
        {'a', wxMOD_CONTROL, true},
        {'A', wxMOD_CONTROL | wxMOD_SHIFT, false},
        {'A', wxMOD_ALT, false},
        {'A', wxMOD_CONTROL | wxMOD_ALT, false},
    };
    focusInner();
    field->setValue("hello");
    for (const Case& c : cases) {
        // Collapses the selection to a caret first, or the full selection left by one case would
        // make the next look as if it had selected everything.
        inner()->SetSelection(1, 1);
        hotkey(c.keyCode, c.modifiers);
        long from = 0, to = 0;
        inner()->GetSelection(&from, &to);
        EXPECT_EQ(from == 0 && to == 5, c.selectsAll) << c.keyCode << " " << c.modifiers;
    }
}

TEST_F(QvTextCtrlTest, LeavingAChangedFieldPostsOneQueuedTextEnter)
{
    focusInner();
    type("x");
    field->commit();
    EXPECT_EQ(textEnters, 0); // queued, handled after the current event
    qvtest::pumpEvents();
    EXPECT_EQ(textEnters, 1);

    type("y");
    focusOther();
    qvtest::pumpEvents();
    EXPECT_EQ(textEnters, 2);
    focusInner();
    focusOther();
    qvtest::pumpEvents();
    EXPECT_EQ(textEnters, 2); // unchanged: nothing more

    // From here on a change no longer posts anything when the focus leaves, so the count stays at
    // 2 although "z" was typed.
    field->setCommitOnLeave(false);
    focusInner();
    type("z");
    focusOther();
    qvtest::pumpEvents();
    EXPECT_EQ(textEnters, 2);
}

TEST_F(QvTextCtrlTest, EnterTakesTheChangeOverOnce)
{
    focusInner();
    type("x");
    // The event carries the field's id because the frame's counter compares it. Unlike commit(),
    // Enter is handled at once, so the count is checked without pumping. It also clears the
    // changed state, and so leaving afterwards adds no second event.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, FIELD_ID);
    enter.SetEventObject(inner());
    inner()->ProcessWindowEvent(enter);
    EXPECT_EQ(textEnters, 1);
    EXPECT_FALSE(field->isChanged());
    focusOther();
    qvtest::pumpEvents();
    EXPECT_EQ(textEnters, 1);
}

TEST_F(QvTextCtrlTest, DisablingAChangedFieldCommitsAndMakesItReadOnly)
{
    focusInner();
    type("x");
    field->Enable(false);
    qvtest::pumpEvents();
    EXPECT_EQ(textEnters, 1);
    EXPECT_FALSE(field->isEnabled());
    EXPECT_FALSE(inner()->IsEditable());
    // The two spellings differ: isEnabled() reports the field's own state, while wxWidgets'
    // IsEnabled() stays true. A disabled field is a read-only one, not a disabled window.
    EXPECT_TRUE(field->IsEnabled());
    const int textsBefore = texts;
    // ChangeValue sends no text event but WriteText does, so only the second call tests that the
    // event is held back.
    inner()->ChangeValue("");
    inner()->WriteText("q"); // a text event of a disabled field goes no further
    EXPECT_EQ(texts, textsBefore);
    EXPECT_FALSE(field->isChanged());
}

TEST_F(QvTextCtrlTest, SetFocusTwiceFocusesOnceWithAllSelected)
{
    focusOther();
    field->setValue("hello");
    int focusEvents = 0;
    // Declared after the counter that its handler refers to, so it is destroyed before the
    // counter.
    qvtest::CallbackScope scope;
    scope.bind(inner(), wxEVT_SET_FOCUS, [&focusEvents](wxFocusEvent& event) {
        ++focusEvents;
        // Skipping lets the control's own focus handling run as well.
        event.Skip();
    });
    field->SetFocus();
    field->SetFocus();
    EXPECT_TRUE(field->isFocusPending());
    ASSERT_TRUE(qvtest::pumpUntil([this] { return !field->isFocusPending() && wxWindow::FindFocus() == inner(); }));
    // Gives a second focus request, if one were still queued, the chance to show up in the count.
    qvtest::pumpEvents();
    EXPECT_EQ(focusEvents, 1);
    long from = 0, to = 0;
    inner()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 5);
}

TEST_F(QvTextCtrlTest, APressBegunElsewhereKeepsTheFocusAskedForBefore)
{
    focusOther();
    field->SetFocus();
    // The user presses in another window before the field takes the focus,
    // and holds the button, as for a drag.
    wxWindow* pressed = new wxWindow(frame.frame(), wxID_ANY, wxDefaultPosition, wxSize(80, 30));
    frame->GetSizer()->Add(pressed);
    frame->Layout();
    qvtest::pumpEvents();
    qvtest::realMoveTo(pressed, wxPoint(10, 10));
    wxUIActionSimulator mouse;
    mouse.MouseDown();
    // The field's request is still pending here. Focus taken together with a held button must make
    // the field drop its request and not pull the focus back later.
    pressed->SetFocus();
    ASSERT_TRUE(qvtest::pumpUntil([pressed] { return wxWindow::FindFocus() == pressed; }));
    EXPECT_TRUE(qvtest::pumpUntil([this] { return !field->isFocusPending(); }));
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), pressed);
    mouse.MouseUp();
    qvtest::pumpEvents();

    // Without a press the field takes the focus it asked for.
    field->SetFocus();
    ASSERT_TRUE(qvtest::pumpUntil([this] { return !field->isFocusPending() && wxWindow::FindFocus() == inner(); }));
}

TEST_F(QvTextCtrlTest, FieldDestroyedWithAPendingFocusLeavesNoTimerOrCatcher)
{
    // Taken while the field is alive. The count must end lower, not merely equal: what the field
    // had registered before any typing has to go too, along with what the typing and the focus
    // request added.
    const int catchersBefore = GlobalEventCatcher::countCatchers();
    focusInner();
    type("x"); // also watching for focus changes now
    field->SetFocus();
    field->Destroy();
    // The field pointer is dangling from here on and must not be used. The typed "x" was never
    // committed, and its loss with the field must not produce a text-enter.
    qvtest::pumpEvents();
    EXPECT_LT(GlobalEventCatcher::countCatchers(), catchersBefore);
    other->SetFocus();
    qvtest::pumpEvents();
    EXPECT_EQ(textEnters, 0);
}

TEST_F(QvTextCtrlTest, NavigationListsTakeTheInnerControl)
{
    KeyNavable navigation;
    navigation.addWindow(field);
    ASSERT_EQ(navigation.getNavigationList().size(), 1u);
    // The list must hold the window that can really take the keyboard focus, which is the inner
    // control and not the field around it.
    EXPECT_EQ(navigation.getNavigationList().front().get(), inner());
}

TEST_F(QvTextCtrlTest, TooltipShowsATextThatDoesNotFit)
{
    field->SetMinSize(wxSize(60, -1));
    // Taken out of the sizer, which would otherwise stretch the field to the frame's width at the
    // next layout, and the long text might then fit.
    frame->GetSizer()->Detach(field);
    field->SetSize(wxSize(60, field->GetBestSize().y));
    field->relayout();
    const wxString longText = "A text far too long for a field of sixty pixels";
    field->setValue(longText);
    ASSERT_TRUE(inner()->GetToolTip());
    EXPECT_EQ(inner()->GetToolTipText(), longText);
    field->setValue("ok");
    EXPECT_FALSE(inner()->GetToolTip());

    // A tooltip set by hand takes precedence: the long text, which replaced the tooltip above, now
    // leaves it alone.
    field->setToolTip("fixed");
    field->setValue(longText);
    EXPECT_EQ(inner()->GetToolTipText(), "fixed");
}

TEST_F(QvTextCtrlTest, BestHeightIsNeverBelowTheMinimum)
{
    const int natural = field->GetBestSize().y;
    field->setMinHeight(BaseSize<int>(natural + 20));
    // wxWidgets caches the best size, so the new minimum would not show without dropping the
    // cached value.
    field->InvalidateBestSize();
    EXPECT_EQ(field->GetBestSize().y, natural + 20);
}

// The frame on the left and bottom sides only, one pixel wide, on white.
void expectLeftBottomFrame(const wxBitmap& bitmap, int tolerance)
{
    const int w = bitmap.GetWidth();
    const int h = bitmap.GetHeight();
    // The samples lie at the middle of each side, away from the corners. For 80 x 24, (0,12) and
    // (40,23) must have the frame colour, (1,12) and (40,22) prove that it is one pixel thick, and
    // (79,12) and (40,0) that the right and top sides have none.
    EXPECT_TRUE(qvtest::colourNear(bitmap, wxPoint(0, h / 2), FRAME_COLOUR, tolerance));
    EXPECT_TRUE(qvtest::colourNear(bitmap, wxPoint(w / 2, h - 1), FRAME_COLOUR, tolerance));
    EXPECT_TRUE(qvtest::colourNear(bitmap, wxPoint(1, h / 2), *wxWHITE, tolerance));
    EXPECT_TRUE(qvtest::colourNear(bitmap, wxPoint(w / 2, h - 2), *wxWHITE, tolerance));
    EXPECT_TRUE(qvtest::colourNear(bitmap, wxPoint(w - 1, h / 2), *wxWHITE, tolerance));
    EXPECT_TRUE(qvtest::colourNear(bitmap, wxPoint(w / 2, 0), *wxWHITE, tolerance));
}

TEST_F(QvTextCtrlTest, FrameIsDrawnOnTheChosenSidesOnly)
{
    field->setBorderSides(wxLEFT | wxBOTTOM);
    const wxSize size(80, 24);
    // Black is passed as the ground, so the white expected inside must come from the drawing
    // itself. The plain frame has to match exactly, while the smooth one may differ slightly.
    expectLeftBottomFrame(
        qvtest::renderPaint(size, [&](wxDC& dc) { field->drawBorder(dc, wxRect(size)); }, *wxBLACK), 0);
    expectLeftBottomFrame(
        qvtest::renderPaint(size, [&](wxDC& dc) { field->drawBorderSmooth(dc, wxRect(size)); }, *wxBLACK), 2);
}

TEST_F(QvTextCtrlTest, ShownFieldKeepsItsFrameAndColoursWhenDisabled)
{
    field->setBorderSides(wxLEFT | wxBOTTOM);
    field->setValue("text");
    qvtest::pumpEvents();
    expectLeftBottomFrame(qvtest::captureWindow(field), 0);
    field->Enable(false);
    qvtest::pumpEvents();
    expectLeftBottomFrame(qvtest::captureWindow(field), 0);
    EXPECT_EQ(inner()->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(inner()->GetForegroundColour(), wxColour(36, 36, 36));
}

class QvNumberCtrlTest : public FieldTest {
protected:
    QvTextCtrl* createField(wxWindow* parent) override { return new QvNumberCtrl(parent, FIELD_ID, 7); }
    // The cast is valid because createField above always makes a QvNumberCtrl in this fixture.
    QvNumberCtrl* number() const { return static_cast<QvNumberCtrl*>(field); }

    // Types each character after the ones before and records what is shown.
    std::vector<wxString> shownWhileTyping(const wxString& text)
    {
        std::vector<wxString> shown;
        for (const wxUniChar c : text) {
            type(wxString(c));
            shown.push_back(number()->getText());
        }
        return shown;
    }
};

TEST_F(QvNumberCtrlTest, ShowsTheValueThroughTheFormat)
{
    // The default format pads to two digits, so 7 shows as "07" while 123 is unchanged. A new
    // format is applied to the current value at once.
    EXPECT_EQ(number()->getText(), "07");
    EXPECT_EQ(number()->getValue(), 7);
    number()->setValue(123);
    EXPECT_EQ(number()->getText(), "123");
    number()->setFormat("%d items");
    EXPECT_EQ(number()->getText(), "123 items");
    EXPECT_EQ(number()->getValue(), 123);
    EXPECT_TRUE(inner()->HasFlag(wxTE_RIGHT));
}

TEST(QvNumberCtrlParse, ReadsTheLeadingInteger)
{
    // Reading stops at the first character that cannot continue the integer, so "1e5" is 1, and
    // "--3" has no digit after its first sign and gives 0. Numbers too large for an int are held
    // at its limits and do not overflow.
    const std::pair<const char*, int> cases[] = {
        {"", 0},       {"-", 0},     {"  42x", 42}, {"-5", -5},
        {"+8", 8},     {"1e5", 1},   {"1.5", 1},    {"--3", 0},
        {"99999999999", INT_MAX},    {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseLeadingInt(text), value) << text;
}

TEST_F(QvNumberCtrlTest, TypingIsHeldLooselyInRange)
{
    struct Case {
        int minimum;
        int maximum;
        const char* typed;
        std::vector<wxString> shown;
    };
    // A value is corrected while typing only if further digits could not bring it into range. With
    // 10 to 100, "5" stays because it may become 50. With 0 to 100, "-5" can only move further
    // away and becomes "00". With -20 to 100, "-5" is in range, and "-50" is held at -20.
    const std::vector<Case> cases = {
        {0, 100, "150", {"1", "15", "100"}},
        {10, 100, "5", {"5"}},
        {0, 100, "-5", {"-", "00"}},
        {-20, 100, "-50", {"-", "-5", "-20"}},
    };
    focusInner();
    for (const Case& c : cases) {
        number()->setRange(c.minimum, c.maximum);
        field->clear();
        EXPECT_EQ(shownWhileTyping(c.typed), c.shown) << c.typed;
    }
}

TEST_F(QvNumberCtrlTest, ClampingAddsNoUndoStepOfItsOwn)
{
    focusInner();
    field->clear();
    shownWhileTyping("150");
    // The third key changes the text twice, to "150" and then to "100", yet counts as one step.
    // Undo therefore goes back to "15", and redo gives the clamped "100", not "150".
    EXPECT_EQ(field->getHistory().GetCommands().size(), 3u);
    EXPECT_TRUE(hotkey('Z', wxMOD_CONTROL));
    EXPECT_EQ(number()->getText(), "15");
    EXPECT_TRUE(hotkey('Y', wxMOD_CONTROL));
    EXPECT_EQ(number()->getText(), "100");
}

TEST_F(QvNumberCtrlTest, LeavingShowsExactlyTheValueUsed)
{
    struct Case {
        const char* typed;
        const char* shown;
        int value;
    };
    // Leaving applies the range strictly, unlike typing. The text is read as a leading integer,
    // clamped and then written back, so "-" is read as 0 and becomes 10. "20.7" is rewritten
    // although 20 is in range, because the text must not show more than the value used.
    const Case cases[] = {
        {"5", "10", 10},    // below the minimum
        {"1e5", "10", 10},  // read as 1
        {"1.5", "10", 10},
        {"20.7", "20", 20}, // in range, yet no whole number
        {"-", "10", 10},
    };
    number()->setRange(10, 100);
    for (const Case& c : cases) {
        focusInner();
        field->clear();
        type(c.typed);
        const int before = textEnters;
        focusOther();
        qvtest::pumpEvents();
        EXPECT_EQ(number()->getText(), c.shown) << c.typed;
        EXPECT_EQ(number()->getValue(), c.value) << c.typed;
        // Rewriting the text on leaving must not cause a text-enter of its own.
        EXPECT_EQ(textEnters, before + 1) << c.typed;
    }
}

TEST_F(QvNumberCtrlTest, EnterAndDisablingShowTheValueUsed)
{
    focusInner();
    field->clear();
    type("1e5");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, FIELD_ID);
    enter.SetEventObject(inner());
    inner()->ProcessWindowEvent(enter);
    // Checked without pumping: both Enter and disabling correct the shown text immediately, before
    // any queued event is handled.
    EXPECT_EQ(number()->getText(), "01");
    field->clear();
    type("3.9");
    field->Enable(false);
    EXPECT_EQ(number()->getText(), "03");
}

TEST_F(QvNumberCtrlTest, NumericFilterRefusesLetters)
{
    focusInner();
    // A handled character event is one the filter refused.
    EXPECT_TRUE(qvtest::sendKey(inner(), wxEVT_CHAR, 'x', wxMOD_NONE, 'x'));
    EXPECT_FALSE(qvtest::sendKey(inner(), wxEVT_CHAR, '5', wxMOD_NONE, '5'));
    // The filter lets 'e' through, so text such as "1e5" can really be typed. The correction on
    // leaving, on Enter and on disabling is what turns it into a whole number.
    EXPECT_FALSE(qvtest::sendKey(inner(), wxEVT_CHAR, 'e', wxMOD_NONE, 'e'));
}

} // namespace
