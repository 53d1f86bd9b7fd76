// The message dialog: its width rule, which key answers it with what, and a
// modal run ended by one of its buttons.
#include "GuiTest.h"
#include "CallbackScope.h"
#include "ModalRun.h"
#include "FilterEventHarness.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"
#include "gui/QvLabel.h"

#include <wx/dcclient.h>
#include <wx/panel.h>

namespace {

// The 24 and 16 passed to every case stay fixed; only font height, text width and minimum vary.
// The root is truncated before it is multiplied by the font height, so the block width moves in
// steps of 16 here: sqrt(666.7) is 25.8, which gives 25 * 16 = 400 and not 413. For the 100 px
// text the block would be 8 * 16 = 128, so the text's own width is taken instead.
TEST(MessageWidth, Rule)
{
    struct Case {
        int fontHeight, textWidth, minWidth, expected;
    };
    const Case cases[] = {
        {16, 1000, 0, 400},  // trunc(sqrt(16000 / 24)) * 16
        {16, 4000, 0, 816},  // four times as long: 51 * 16
        {16, 100, 0, 100},   // shorter than the block: one line
        {16, 1000, 500, 500}, // the button row is wider
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageWidth(c.fontHeight, c.textWidth, 24, 16, c.minWidth), c.expected) << c.textWidth;
}

class MessageDlgTest : public qvtest::DialogFixture<MessageDlg> {
protected:
    // Looks the button up in whatever dialog the test holds at that moment, so assign `dialog`
    // first and fetch the pointer anew after a loop case has replaced the dialog.
    QvButton* button(int id) const { return dialog->findButton(id); }

};

// Hands the key straight to the dispatcher that the event filter would otherwise call, so tests
// using this helper need no FilterEventHarness. The qualified qvtest::sendKey is a different
// function, used by the tests that do install the harness.
bool sendKey(wxWindow* source, wxEventType type, int key)
{
    wxKeyEvent event = madeKeyEvent(type);
    event.m_keyCode = key;
    event.SetEventObject(source);
    event.SetId(source->GetId());
    return GlobalEventCatcher::dispatchEvent(event, nullptr);
}

// Enter and Space answer only when press and release come to the same window, whereas Escape
// answers on the press. Enter on a focused button beats the default: Yes is the answer there,
// although No is this dialog's default.
TEST_F(MessageDlgTest, KeysAnswer)
{
    // Each case: the window the key goes down in, the one it comes up in,
    // and the answer (0: the dialog stays open).
    enum Where { YES, NO, FIELD, BOX };
    // `down` and `up` are used as indexes into the `windows` array below, so the enumerators and
    // that array must keep the same order.
    struct Case {
        const char* what;
        Where down, up;
        int key, answer;
    };
    const Case cases[] = {
        {"Space on a button answers with it", YES, YES, WXK_SPACE, ID_MSG_YES},
        {"Enter on the other button", YES, YES, WXK_RETURN, ID_MSG_YES},
        {"keypad Enter", NO, NO, WXK_NUMPAD_ENTER, ID_MSG_NO},
        {"Enter in a content field takes the default", FIELD, FIELD, WXK_RETURN, ID_MSG_NO},
        {"Space on the check box only ticks it", BOX, BOX, WXK_SPACE, 0},
        {"released where it was not pressed", YES, NO, WXK_RETURN, 0},
        {"another key", YES, YES, 'A', 0},
        {"Escape takes the default", FIELD, FIELD, WXK_ESCAPE, ID_MSG_NO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog = MessageDlg::createYesNo(frame.frame(), "Remove the code?");
        // Plain panels are enough for the field and the box: they differ only in their ids, and
        // the cases tell them apart by the key sent. Enter from the content takes the default,
        // Space from the content answers nothing.
        auto* field = new wxPanel(dialog->getContentPanel(), 4711);
        auto* box = new wxPanel(dialog->getContentPanel(), 4712);
        dialog->addContent(field, BaseSize<int>(20), wxSizerFlags());
        dialog->addContent(box, BaseSize<int>(20), wxSizerFlags());
        wxWindow* windows[] = {button(ID_MSG_YES), button(ID_MSG_NO), field, box};
        dialog->Show(true);
        sendKey(windows[c.down], wxEVT_KEY_DOWN, c.key);
        // Escape has already closed the dialog on the press, so a release is sent only while the
        // dialog is still open to receive one.
        if (dialog->IsShown())
            sendKey(windows[c.up], wxEVT_KEY_UP, c.key);
        EXPECT_EQ(dialog->IsShown(), c.answer == 0);
        // -1 is the result code of a dialog nobody has answered; the table writes that state as 0.
        EXPECT_EQ(dialog->getResultCode(), c.answer == 0 ? -1 : c.answer);
        dialog->Destroy();
        // wxWidgets deletes a destroyed top-level window only when events are next processed, so
        // this pump clears the old dialog away before the next case builds its own.
        qvtest::pumpEvents();
    }
}

// Through the application's event filter, as the toolkit delivers keys: the
// focused button sees the press as a char hook first and would click itself.
TEST_F(MessageDlgTest, ButtonKeysAnswerOnceAtTheRelease)
{
    FilterEventHarness filter;
    struct Case {
        const char* what;
        int pressedOn, releasedOn, key;
        int answer; // 0: still open
    };
    const Case cases[] = {
        {"Enter on a button", ID_MSG_YES, ID_MSG_YES, WXK_RETURN, ID_MSG_YES},
        {"Space on the default button", ID_MSG_NO, ID_MSG_NO, WXK_SPACE, ID_MSG_NO},
        {"keypad Enter", ID_MSG_NO, ID_MSG_NO, WXK_NUMPAD_ENTER, ID_MSG_NO},
        {"pressed on one, released on the other", ID_MSG_YES, ID_MSG_NO, WXK_RETURN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog = MessageDlg::createYesNo(frame.frame(), "Remove the code?");
        dialog->Show(true);
        // The press goes in as a char hook because that is the first form in which the toolkit
        // offers a key, before any key-down or the button's own handling.
        wxKeyEvent press = madeKeyEvent(wxEVT_CHAR_HOOK);
        press.m_keyCode = c.key;
        press.SetEventObject(button(c.pressedOn));
        button(c.pressedOn)->ProcessWindowEvent(press);
        qvtest::pumpEvents();
        ASSERT_TRUE(dialog->IsShown()) << "the press alone answered";
        qvtest::sendKey(button(c.releasedOn), wxEVT_KEY_UP, c.key);
        qvtest::pumpEvents();
        EXPECT_EQ(dialog->IsShown(), c.answer == 0);
        EXPECT_EQ(dialog->getResultCode(), c.answer == 0 ? -1 : c.answer);
        // Shown again, no click left over from the key answers it a second time.
        dialog->Show(true);
        // A click that was queued rather than handled at once would be delivered in this pump and
        // hide the dialog, so the check has to come after it.
        qvtest::pumpEvents();
        EXPECT_TRUE(dialog->IsShown());
        dialog->Destroy();
        qvtest::pumpEvents();
    }
}

// The same from the keyboard through the X server, where the toolkit decides
// which events a key sends.
TEST_F(MessageDlgTest, RealEnterOnAButtonAnswersOnce)
{
    FilterEventHarness filter;
    dialog = MessageDlg::createYesNo(frame.frame(), "Remove the code?");
    MessageDlg* d = dialog;
    int clicks = 0;
    qvtest::CallbackScope scope;
    // The handler only counts. Skip() lets the event travel on, so a click would still have its
    // normal effect on the dialog.
    scope.bind(d, wxEVT_BUTTON, [&clicks](wxCommandEvent& event) {
        ++clicks;
        event.Skip();
    });
    qvtest::ModalRun run = qvtest::runModal(d, [this, d] {
        // Without a window manager the keyboard follows the pointer.
        qvtest::realMoveTo(d, wxPoint(5, 5));
        d->focusButton(ID_MSG_YES);
        // Focus arrives asynchronously from the X server, and a real key goes to whichever window
        // has it, so the key must wait until the Yes button is focused.
        qvtest::pumpUntil([this] { return wxWindow::FindFocus() == button(ID_MSG_YES); });
        qvtest::realKey(WXK_RETURN);
    });
    EXPECT_FALSE(run.guardFired);
    EXPECT_EQ(run.result, ID_MSG_YES);
    // A second click could still be waiting when the modal loop ends; pumping first makes sure it
    // is counted.
    qvtest::pumpEvents();
    EXPECT_EQ(clicks, 0) << "the button clicked itself as well";
}

// Uses the real check box, whose inner button receives the keys. Space there must change the tick
// without the dialog taking it for an answer, which the unchanged -1 shows.
TEST_F(MessageDlgTest, SpaceOnTheCheckBoxOnlyTicksIt)
{
    FilterEventHarness filter;
    dialog = MessageDlg::createOk(frame.frame(), "The codes were merged.");
    auto* box = new QvCheckBox(dialog->getContentPanel(), wxID_ANY, "Do not show again");
    dialog->addContent(box, BaseSize<int>(20), wxSizerFlags(0));
    dialog->Show(true);
    qvtest::sendKey(box->getButton(), wxEVT_CHAR_HOOK, WXK_SPACE);
    qvtest::sendKey(box->getButton(), wxEVT_KEY_UP, WXK_SPACE);
    qvtest::pumpEvents();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getResultCode(), -1);
}

// A dialog opened by an Enter press elsewhere would see just the release of that key, and this
// must not answer it.
TEST_F(MessageDlgTest, KeyReleasedWithoutPressDoesNothing)
{
    dialog = MessageDlg::createOk(frame.frame(), "Saved.");
    dialog->Show(true);
    sendKey(button(ID_MSG_OK), wxEVT_KEY_UP, WXK_RETURN);
    EXPECT_TRUE(dialog->IsShown());
}

// Focus and default are separate: wherever there is more than one button, the affirmative one has
// the focus while the last one is the default. Escape is sent from the focused button and must
// still return the default, so Yes/No gives No.
TEST_F(MessageDlgTest, FactoriesAndEscape)
{
    struct Case {
        const char* what;
        MessageDlg* (*factory)(wxWindow*, const wxString&);
        std::vector<int> ids;
        int defaultId, focused;
    };
    const Case cases[] = {
        {"ok", &MessageDlg::createOk, {ID_MSG_OK}, ID_MSG_OK, ID_MSG_OK},
        {"ok cancel", &MessageDlg::createOkCancel, {ID_MSG_OK, ID_MSG_CANCEL}, ID_MSG_CANCEL, ID_MSG_OK},
        {"yes no", &MessageDlg::createYesNo, {ID_MSG_YES, ID_MSG_NO}, ID_MSG_NO, ID_MSG_YES},
        {"yes no cancel", &MessageDlg::createYesNoCancel, {ID_MSG_YES, ID_MSG_NO, ID_MSG_CANCEL}, ID_MSG_CANCEL,
         ID_MSG_YES},
        {"continue", &MessageDlg::createContinueCancel, {ID_MSG_CONTINUE, ID_MSG_CANCEL}, ID_MSG_CANCEL,
         ID_MSG_CONTINUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog = c.factory(frame.frame(), "Message");
        std::vector<int> ids;
        for (QvButton* b : dialog->getButtons())
            ids.push_back(b->GetId());
        // Compares the order as well as the set, since the ids are collected in the order the
        // dialog keeps its buttons.
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(dialog->getDefaultButton(), c.defaultId);
        // Built hidden: the button gets the focus again once shown.
        EXPECT_EQ(dialog->getInitialFocus(), button(c.focused));
        qvtest::ModalRun run = qvtest::runModal(dialog, [this, &c] {
            EXPECT_EQ(wxWindow::FindFocus(), button(c.focused));
            sendKey(button(c.focused), wxEVT_KEY_DOWN, WXK_ESCAPE);
        });
        EXPECT_FALSE(run.guardFired);
        EXPECT_EQ(run.result, c.defaultId);
        dialog->Destroy();
        qvtest::pumpEvents();
    }
}

TEST_F(MessageDlgTest, ClickedButtonEndsTheModalLoop)
{
    // The button takes its click from the release that the application's
    // event filter hands to it.
    FilterEventHarness filter;
    dialog = MessageDlg::createOkCancel(frame.frame(), "Continue?");
    QvButton* ok = button(ID_MSG_OK);
    // This callback runs inside the modal loop, and the click in it is what lets runModal return;
    // guardFired being false shows that the button ended the run.
    qvtest::ModalRun run = qvtest::runModal(dialog, [ok] {
        qvtest::sendMouse(ok, wxEVT_ENTER_WINDOW, wxPoint(5, 5));
        qvtest::click(ok, wxPoint(5, 5));
    });
    EXPECT_FALSE(run.guardFired);
    EXPECT_EQ(run.result, ID_MSG_OK);
}

TEST_F(MessageDlgTest, LongTextWrapsToTheWidthRule)
{
    const wxString word = "Quarvelyn";
    wxString longText;
    for (int i = 0; i < 60; ++i)
        longText += "analysis of texts ";
    dialog = MessageDlg::createOk(frame.frame(), longText);
    QvLabel* text = dialog->getTexts().front();
    // Measured before relayout() puts in line breaks, because the width rule needs the length of
    // the text as a single line.
    const int oneLine = text->GetBestSize().x;
    const int height = text->GetCharHeight();
    dialog->relayout();
    const int expected = messageWidth(height, oneLine, 24, 16, 0);
    // Lines break between words and so may end short of the computed width, hence an upper bound
    // and not equality.
    EXPECT_LE(text->GetBestSize().x, expected);
    EXPECT_GT(text->GetBestSize().y, 2 * height);

    // This second dialog is not held by the fixture's `dialog`, so the test destroys it itself.
    MessageDlg* shortOne = MessageDlg::createOk(frame.frame(), word);
    QvLabel* shortText = shortOne->getTexts().front();
    const int wordWidth = shortText->GetTextExtent(word).x;
    shortOne->relayout();
    EXPECT_EQ(shortText->GetLabel(), word);
    EXPECT_EQ(shortText->GetMinSize().x, wordWidth);
    EXPECT_GE(shortOne->GetSize().x, wordWidth + 40);
    shortOne->Destroy();
}

TEST_F(MessageDlgTest, MinimumSizeHoldsAndLeavesAFreeSideFree)
{
    dialog = MessageDlg::createOk(frame.frame(), "Saved.");
    dialog->relayout();
    const int freeHeight = dialog->GetSize().y;
    // The natural width has to be under 400, or the minimum would have nothing to widen and the
    // check below would prove nothing.
    ASSERT_LT(dialog->GetSize().x, 400);
    dialog->setMinimumSize(BaseSize<wxSize>(wxSize(400, -1)));
    dialog->relayout();
    EXPECT_GE(dialog->GetSize().x, 400);
    EXPECT_EQ(dialog->GetSize().y, freeHeight);
}

TEST_F(MessageDlgTest, StyleChangeWhileShownLaysOutAgain)
{
    wxString longText;
    for (int i = 0; i < 40; ++i)
        longText += "analysis of texts ";
    dialog = MessageDlg::createOk(frame.frame(), longText);
    MessageDlg* d = dialog;
    qvtest::ModalRun run = qvtest::runModal(d, [d] {
        ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
        EXPECT_TRUE(registry.contains(d));
        // Undo the wrapping; the change must wrap the text again.
        QvLabel* text = d->getTexts().front();
        text->resetText();
        ASSERT_FALSE(text->GetLabel().Contains("\n"));
        // The change carries the style already in force, so only the notification itself can cause
        // the new wrapping.
        registry.distribute(ElementStyleChange(registry.getStyle(), ElementStyleChange::SPACE_SAVING_MODE_SET));
        EXPECT_TRUE(text->GetLabel().Contains("\n"));
        d->close();
    });
    EXPECT_FALSE(run.guardFired);
}

TEST_F(MessageDlgTest, RowsStandTheirShownLinesApart)
{
    // The texts of the project merge notice: the buttons' row is narrower than
    // the minimum width, and the bullets make the rows wider than that, so
    // every text is wrapped twice, some to fewer lines the second time.
    dialog = MessageDlg::createOk(frame.frame(), wxString());
    dialog->setMinimumSize(BaseSize<wxSize>(wxSize(300, -1)));
    dialog->addStyledText("Project merge", BaseSize<int>(DIALOG_HEADLINE_FONT), BaseSize<int>(0));
    const char* const texts[] = {
        "You can merge the current project with another one. Note:",
        "Same texts must match 100% in name and text, otherwise they are inserted as two different texts.",
        "Same codes are treated as one code and merged together with the code comments.",
        "Different codes are placed in the appropriate hierarchy as a new code.",
        "Overlapping memos are combined into a single memo.",
    };
    for (const char* text : texts)
        dialog->addText(text, BaseSize<int>(20), text != texts[0]);
    dialog->relayout();
    const std::vector<QvLabel*>& labels = dialog->getTexts();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]->getFullText());
        wxClientDC dc(labels[i]);
        dc.SetFont(labels[i]->GetFont());
        // GetLabel() holds the text with its current line breaks, so this is the height of the
        // lines now shown. A row that kept its height from an earlier wrap with more lines would
        // be too tall.
        EXPECT_EQ(labels[i]->GetSize().y, dc.GetMultiLineTextExtent(labels[i]->GetLabel()).y);
        // A bulleted text stands 3 px under the one before.
        if (i >= 2) {
            // GetBottom() is the last pixel row inside the rectangle, so 1 leads to the first row
            // below it and 3 is the gap. A label at y 100 and 32 px high has its bottom at 131,
            // and the next starts at 135.
            EXPECT_EQ(labels[i]->GetPosition().y, labels[i - 1]->GetRect().GetBottom() + 1 + 3);
        }
    }
}

} // namespace
