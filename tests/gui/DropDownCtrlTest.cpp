// The drop-down control: its options and panel, construction and size, the
// choice announced as a queued text event, keys, type-ahead and the state
// without a selection.
#include "FilterEventHarness.h"
#include "DropDownFixture.h"
#include "GuiTest.h"
#include "ModalRun.h"
#include "TimerSeam.h"
#include "gui/DrawingUtils.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownPopup.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/QvTextCtrl.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int controlId = 4321;

using Options = qvtest::DropDownOptions;

DropDownCtrl* buildControl(wxWindow* parent, const Options& options, DropDownOption* selected)
{
    return qvtest::buildDropDown(parent, controlId, options, selected, BaseSize<int>(32));
}

class DropDownCtrlTest : public qvtest::DropDownHostTest {
protected:
    void SetUp() override
    {
        frame->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            if (event.GetId() != controlId)
                return;
            ++changes;
            popupShownAtChange = control != nullptr && control->getPopup()->IsShown();
        });
        frame->Bind(EVT_DROPDOWN_ESCAPE, [this](wxCommandEvent& event) {
            if (event.GetId() == controlId)
                ++escapes;
        });
        DropDownHostTest::SetUp();
    }

    void build(DropDownOption* selected)
    {
        control = buildControl(host, options, selected);
        control->SetSize(wxRect(20, 20, 300, 32));
        // Keys come from the focused field, as when the user types.
        wxWindow* field = control->getTextCtrl()->getTextCtrl();
        field->SetFocus();
        qvtest::pumpUntil([field] { return wxWindow::FindFocus() == field; });
    }

    // A key as the control's field receives it; true when it was consumed.
    bool key(int code, wxChar unicode = WXK_NONE)
    {
        return qvtest::sendKey(control->getTextCtrl()->getTextCtrl(), wxEVT_CHAR_HOOK, code, wxMOD_NONE, unicode);
    }
    bool type(wxChar c) { return key(c < 128 ? int(wxToupper(c)) : int(WXK_NONE), c); }

    int settledChanges()
    {
        qvtest::pumpEvents();
        return changes;
    }

    Options options{{"Beta", "Bravo", "Rot", "Alpen", "alpine", L"Äpfel"}};
    int changes = 0;
    int escapes = 0;
    bool popupShownAtChange = true;
};

TEST(DropDownOptionTest, RunningIdsAndTypedValues)
{
    DropDownOption first;
    DropDownOption second("text");
    TypedDropDownOption<int> typed("seven", "the number", 7);
    EXPECT_EQ(second.getId(), first.getId() + 1);
    EXPECT_EQ(typed.getId(), first.getId() + 2);
    EXPECT_EQ(typed.getDetails(), "the number");

    const DropDownOption* asBase = &typed;
    ASSERT_NE(TypedDropDownOption<int>::valueOf(asBase), nullptr);
    EXPECT_EQ(*TypedDropDownOption<int>::valueOf(asBase), 7);
    EXPECT_EQ(TypedDropDownOption<wxString>::valueOf(asBase), nullptr);
    EXPECT_EQ(TypedDropDownOption<int>::valueOf(&second), nullptr);
    EXPECT_EQ(TypedDropDownOption<int>::valueOf(nullptr), nullptr);
}

TEST(NoKeyPanelTest, TabSkipsThePanelButNotItsChildren)
{
    qvtest::TestFrame frame;
    auto* panel = new NoKeyPanel(frame.frame(), wxID_ANY, wxDefaultPosition, wxDefaultSize);
    auto* button = new QvButton(panel, wxID_ANY, "inside", wxALIGN_CENTER);
    EXPECT_FALSE(panel->AcceptsFocusFromKeyboard());
    EXPECT_TRUE(button->AcceptsFocusFromKeyboard());
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL));
}

TEST_F(DropDownCtrlTest, BuiltWithFieldButtonAndHiddenPopup)
{
    build(options[1]);
    EXPECT_EQ(control->getText(), "Bravo");
    EXPECT_EQ(control->getTextCtrl()->GetId(), 179);
    EXPECT_EQ(control->getArrowButton()->GetId(), 163);
    EXPECT_EQ(control->getTextCtrl()->getBorderSides(), wxLEFT | wxTOP | wxBOTTOM);
    EXPECT_EQ(control->GetBackgroundColour(), wxColour(71, 71, 71));
    EXPECT_FALSE(control->getPopup()->IsShown());
    EXPECT_EQ(control->getPopup()->getEntries().size(), options.pointers.size());
    const wxSize best = control->GetBestSize();
    EXPECT_EQ(best.y, 32);
    EXPECT_EQ(best.x, control->getTextCtrl()->GetBestSize().x + 32);
    EXPECT_EQ(control->getArrowButton()->GetSize().x, 32);
    EXPECT_EQ(settledChanges(), 0) << "building announces nothing";

    // A row's text starts where the field's text starts, after its frame line.
    control->getPopup()->open();
    const auto* firstRow = static_cast<PaintedDropDownOption*>(control->getPopup()->getEntries()[0].getPainted());
    EXPECT_EQ(firstRow->getTextPosition().x, 6 + 1);
    control->getPopup()->close();

    control->setTextBorder(false);
    EXPECT_EQ(control->getTextCtrl()->getBorderSides(), 0);
    control->Enable(false);
    EXPECT_FALSE(control->IsEnabled());
    EXPECT_FALSE(control->getTextCtrl()->isEnabled());
}

TEST_F(DropDownCtrlTest, SelectOptionAnnouncesOnlyWhenAskedAndAfterClosing)
{
    build(options[0]);
    control->getPopup()->open();
    control->selectOption(options[2], false);
    EXPECT_EQ(control->getSelectedOption(), options[2]);
    EXPECT_EQ(control->getText(), "Rot");
    EXPECT_FALSE(control->getPopup()->IsShown());
    EXPECT_EQ(settledChanges(), 0);

    control->getPopup()->open();
    control->selectOption(options[3], true);
    EXPECT_EQ(changes, 0) << "the event is queued, not processed at once";
    EXPECT_EQ(settledChanges(), 1);
    EXPECT_FALSE(popupShownAtChange);
    EXPECT_EQ(control->getText(), "Alpen");
}

TEST_F(DropDownCtrlTest, KeysMoveThroughTheListAndChoose)
{
    build(options[4]);
    DropDownPopup* popup = control->getPopup();

    EXPECT_TRUE(key(WXK_DOWN));
    EXPECT_TRUE(popup->IsShown()) << "Down opens the list";
    EXPECT_EQ(control->getText(), L"Äpfel") << "and previews the next option";
    EXPECT_EQ(control->getHighlightedOption(), options[5]);
    EXPECT_EQ(control->getSelectedOption(), options[4]);
    EXPECT_TRUE(key(WXK_DOWN));
    EXPECT_EQ(control->getText(), "Beta") << "Down on the last wraps to the first";
    EXPECT_TRUE(key(WXK_UP));
    EXPECT_EQ(control->getText(), L"Äpfel") << "Up on the first wraps to the last";
    EXPECT_EQ(settledChanges(), 0);

    EXPECT_TRUE(key(WXK_RETURN));
    EXPECT_EQ(control->getSelectedOption(), options[5]);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(settledChanges(), 1);

    // Previewing the selected option again and pressing Enter chooses nothing new.
    key(WXK_DOWN);
    key(WXK_UP);
    EXPECT_EQ(control->getHighlightedOption(), options[5]);
    EXPECT_TRUE(key(WXK_NUMPAD_ENTER));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(settledChanges(), 1);

    // Escape with the list open: selected text back, insertion point at the end.
    key(WXK_DOWN);
    EXPECT_EQ(control->getText(), "Beta");
    EXPECT_TRUE(key(WXK_ESCAPE)) << "consumed while the list was open";
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(control->getText(), L"Äpfel");
    EXPECT_EQ(control->getTextCtrl()->getTextCtrl()->GetInsertionPoint(), 5);
    EXPECT_EQ(control->getSelectedOption(), options[5]);
    EXPECT_EQ(control->getHighlightedOption(), nullptr);
    qvtest::pumpEvents();
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(changes, 1);

    EXPECT_FALSE(key(WXK_TAB)) << "Tab goes on to the toolkit's navigation";
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(key(WXK_BACK, 8)) << "editing keys never reach the field";
    EXPECT_EQ(control->getText(), L"Äpfel");
    // The hotkeys and the view keys work from the field.
    wxWindow* field = control->getTextCtrl()->getTextCtrl();
    EXPECT_FALSE(qvtest::sendKey(field, wxEVT_CHAR_HOOK, WXK_F1, wxMOD_CONTROL)) << "Ctrl+F1 goes on";
    EXPECT_FALSE(qvtest::sendKey(field, wxEVT_CHAR_HOOK, 'O', wxMOD_CONTROL, 'o')) << "Ctrl+O goes on";
    EXPECT_FALSE(key(WXK_F5)) << "a key without a character goes on";
    EXPECT_EQ(control->getText(), L"Äpfel");
}

TEST_F(DropDownCtrlTest, ArrowButtonOpensAndClosesRestoringTheText)
{
    build(options[0]);
    wxCommandEvent press(wxEVT_BUTTON, DropDownCtrl::arrowButtonId);
    press.SetEventObject(control->getArrowButton());
    control->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(control->getPopup()->IsShown());
    key(WXK_DOWN);
    EXPECT_EQ(control->getText(), "Bravo");
    control->GetEventHandler()->ProcessEvent(press);
    EXPECT_FALSE(control->getPopup()->IsShown());
    EXPECT_EQ(control->getText(), "Beta");
    EXPECT_EQ(control->getSelectedOption(), options[0]);
    EXPECT_EQ(settledChanges(), 0);
}

TEST_F(DropDownCtrlTest, TypeAheadFindsTheFirstOptionStartingWithTheBurst)
{
    struct Case {
        const char* what;
        std::wstring keys;
        int pauseBefore; // index of the key after a pause longer than a burst; -1 none
        wxString expected;
    };
    const Case cases[] = {
        {"b then r in one burst", L"br", -1, "Bravo"},
        {"b, pause, r", L"br", 1, "Rot"},
        {"capitals match lower case; the first in list order wins", L"ALP", -1, "Alpen"},
        {"a non-ASCII capital folds too", L"ä", -1, L"Äpfel"},
        {"no option matches: nothing changes", L"x", -1, "Beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(options[0]);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            if (int(i) == c.pauseBefore)
                qvtest::expireOneShot(control->getSearchTimer(), DropDownCtrl::typeAheadMs);
            EXPECT_TRUE(type(c.keys[i]));
        }
        EXPECT_TRUE(control->getPopup()->IsShown());
        EXPECT_EQ(control->getText(), c.expected);
        EXPECT_EQ(control->getSelectedOption(), options[0]) << "typing only previews";
        EXPECT_EQ(settledChanges(), 0);
        destroyControl();
    }
}

TEST_F(DropDownCtrlTest, NoSelectionIsAValidState)
{
    build(nullptr);
    EXPECT_EQ(control->getSelectedOption(), nullptr);
    EXPECT_EQ(control->getText(), "");
    DropDownPopup* popup = control->getPopup();
    popup->open();
    for (const PaintedScope& entry : popup->getEntries())
        EXPECT_FALSE(static_cast<PaintedDropDownOption*>(entry.getPainted())->isSelected());
    EXPECT_EQ(popup->getCurrentOption(), nullptr);

    key(WXK_DOWN);
    EXPECT_EQ(control->getText(), "Beta");
    key(WXK_RETURN);
    EXPECT_EQ(control->getSelectedOption(), options[0]) << "Enter chooses the previewed option";
    EXPECT_EQ(settledChanges(), 1);

    control->selectOption(nullptr, false);
    EXPECT_EQ(control->getText(), "");
    key(WXK_ESCAPE);
    EXPECT_EQ(control->getText(), "");
    EXPECT_EQ(settledChanges(), 1);
}

TEST_F(DropDownCtrlTest, HeightButtonAndRowsFollowTheElementStyle)
{
    ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
    const int original = registry.getStyle();
    control = qvtest::buildDropDown(host, controlId, options, options[0], BaseSize<int>(44).setStyle0(32));
    for (const int style : {0, 2, 0}) {
        SCOPED_TRACE(style);
        registry.distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
        const int expected = style == 0 ? 32 : 44;
        EXPECT_EQ(control->GetBestSize().y, expected);
        EXPECT_EQ(control->getArrowButton()->GetSize().x, expected);
        control->getPopup()->open();
        EXPECT_EQ(control->getPopup()->getEntries()[0].getRect().height, expected);
        control->getPopup()->close();
    }
    registry.distribute(ElementStyleChange(original, ElementStyleChange::WIDTH_BREAKPOINT));
}

TEST_F(DropDownCtrlTest, DestroyedWithItsListOpen)
{
    build(options[0]);
    key(WXK_DOWN);
    ASSERT_TRUE(control->getPopup()->IsShown());
    destroyControl();
    EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    EXPECT_EQ(settledChanges(), 0);
}

TEST_F(DropDownCtrlTest, EmptyOptionListOpensWithoutRows)
{
    Options none({});
    control = buildControl(host, none, nullptr);
    qvtest::pumpEvents();
    EXPECT_TRUE(key(WXK_DOWN));
    EXPECT_TRUE(control->getPopup()->IsShown());
    EXPECT_TRUE(control->getPopup()->getEntries().empty());
    EXPECT_TRUE(type('a'));
    EXPECT_TRUE(key(WXK_RETURN));
    EXPECT_EQ(control->getSelectedOption(), nullptr);
    EXPECT_EQ(settledChanges(), 0);
}

// Escape typed into the field of a drop-down in a dialog: with the list
// closed the dialog cancels; with it open only the list closes.
class DropDownInDialogTest : public qvtest::DialogFixture<QvDialog> {};

TEST_F(DropDownInDialogTest, EscapeCancelsTheDialogOnlyWithTheListClosed)
{
    FilterEventHarness filter;
    Options options({"one", "two"});
    struct Case {
        const char* what;
        bool listOpen;
        int result;
    };
    for (const Case c : {Case{"list closed", false, wxID_CANCEL}, Case{"list open", true, -1}}) {
        SCOPED_TRACE(c.what);
        if (dialog)
            dialog->Destroy();
        qvtest::pumpEvents();
        dialog = new QvDialog(frame.frame(), wxID_ANY, wxSize(300, 120));
        QvDialog* d = dialog;
        DropDownCtrl* control = buildControl(d->getContentPanel(), options, options[0]);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(control, 0, wxEXPAND | wxALL, 10);
        d->getContentPanel()->SetSizer(sizer);
        wxWindow* field = control->getTextCtrl()->getTextCtrl();

        bool listShownAfter = true;
        qvtest::ModalRun run = qvtest::runModal(d, [&] {
            field->SetFocus();
            ASSERT_TRUE(qvtest::pumpUntil([field] { return wxWindow::FindFocus() == field; }));
            if (c.listOpen)
                control->getPopup()->open();
            qvtest::realKey(WXK_ESCAPE);
            listShownAfter = control->getPopup()->IsShown();
            if (d->IsShown()) {
                if (c.listOpen) {
                    // An Escape key-down that reaches the dialog from the
                    // field of an open list is left to the drop-down as well.
                    control->getPopup()->open();
                    wxKeyEvent escape = madeKeyEvent(wxEVT_KEY_DOWN);
                    escape.m_keyCode = WXK_ESCAPE;
                    escape.SetEventObject(field);
                    escape.SetId(DropDownCtrl::textCtrlId);
                    EXPECT_TRUE(GlobalEventCatcher::dispatchEvent(escape, nullptr));
                    control->getPopup()->close();
                }
                d->close();
            }
        });
        EXPECT_FALSE(run.guardFired);
        EXPECT_FALSE(listShownAfter);
        EXPECT_EQ(run.result, c.result);
    }
}

// Through the X server: the list opens without taking the focus from the
// field, the pointer marks the row under it, and the arrow button and a row
// are clicked as the user clicks them.
TEST_F(DropDownCtrlTest, RealKeysAndClicksKeepTheFocusInTheField)
{
    FilterEventHarness filter;
    build(options[0]);
    wxWindow* field = control->getTextCtrl()->getTextCtrl();
    DropDownPopup* popup = control->getPopup();
    // Without a window manager the X focus follows the pointer: keep it on
    // the field, clear of where the list opens.
    qvtest::realMoveTo(field, wxPoint(5, 5));

    qvtest::realKey(WXK_DOWN);
    ASSERT_TRUE(qvtest::pumpUntil([popup] { return popup->IsShownOnScreen(); }));
    EXPECT_EQ(wxWindow::FindFocus(), field);
    EXPECT_EQ(control->getText(), "Bravo");
    qvtest::realKey(WXK_DOWN);
    qvtest::realKey(WXK_RETURN);
    EXPECT_EQ(control->getSelectedOption(), options[2]);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(settledChanges(), 1);

    QvButton* arrow = control->getArrowButton();
    // Clicks far enough apart that the toolkit makes no double click of them.
    const wxPoint arrowLeft(6, arrow->GetSize().y / 2);
    const wxPoint arrowRight(arrow->GetSize().x - 6, arrow->GetSize().y / 2);
    qvtest::realClick(arrow, arrowLeft);
    ASSERT_TRUE(qvtest::pumpUntil([popup] { return popup->IsShownOnScreen(); }));
    qvtest::realClick(arrow, arrowRight);
    EXPECT_TRUE(qvtest::pumpUntil([popup] { return !popup->IsShown(); }))
        << "the button closes its own list; its click is no click outside";

    qvtest::realClick(arrow, arrowLeft);
    ASSERT_TRUE(qvtest::pumpUntil([popup] { return popup->IsShownOnScreen(); }));
    const PaintedScope fourth = popup->getEntries()[3];
    const wxPoint onFourth = fourth.getRect().GetTopLeft() + wxPoint(30, fourth.getRect().height / 2);
    qvtest::realMoveTo(popup->getCanvas(), onFourth);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return fourth.getPainted()->isHovered(defaultScopeId); }));
    qvtest::realClick(popup->getCanvas(), onFourth);
    EXPECT_TRUE(qvtest::pumpUntil([popup] { return !popup->IsShown(); }));
    EXPECT_EQ(control->getSelectedOption(), options[3]);
    EXPECT_EQ(settledChanges(), 2);
}

// The field shows the choice, never its text selected as editable text is,
// however the focus comes to it.
TEST_F(DropDownCtrlTest, TheFieldShowsNoSelectionWhenFocused)
{
    FilterEventHarness filter;
    auto* before = new wxButton(host, wxID_ANY, "before", wxPoint(20, 100));
    build(options[3]);
    wxTextCtrl* field = control->getTextCtrl()->getTextCtrl();
    qvtest::realMoveTo(field, wxPoint(5, 5));
    struct Way {
        const char* name;
        std::function<void()> focus;
    };
    const Way ways[] = {
        {"by the program", [this] { control->getTextCtrl()->SetFocus(); }},
        {"by Tab", [] { qvtest::realKey(WXK_TAB); }},
        {"by a click", [field] { qvtest::realClick(field, wxPoint(5, 5)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        before->SetFocus();
        ASSERT_TRUE(qvtest::pumpUntil([before] { return wxWindow::FindFocus() == before; }));
        way.focus();
        QvTextCtrl* outer = control->getTextCtrl();
        ASSERT_TRUE(qvtest::pumpUntil(
            [field, outer] { return wxWindow::FindFocus() == field && !outer->isFocusPending(); }));
        qvtest::pumpEvents();
        long from = -1, to = -1;
        field->GetSelection(&from, &to);
        EXPECT_EQ(from, to);
        EXPECT_EQ(field->GetValue(), "Alpen");
    }
}

} // namespace
