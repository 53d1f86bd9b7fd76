// The dialog base: modal loops and how they end, the open-dialog registry,
// the cancel rules fed through the global event catchers, and keeping the
// dialog inside the work area.
#include "GuiTest.h"
#include "CallbackScope.h"
#include "ModalRun.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/ModalScope.h"
#include "gui/QvDialog.h"
#include "gui/ScrollBar.h"
#include "gui/Scrollable.h"
#include "gui/SvgIcon.h"

#include <wx/display.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace {

struct ShowCounter : ActionListener {
    SlotResult onOpen(QvDialogActionSlotData)
    {
        ++opens;
        return SlotResult::NEXT_SLOT;
    }
    SlotResult onClose(QvDialogActionSlotData)
    {
        ++closes;
        return SlotResult::NEXT_SLOT;
    }
    int opens = 0;
    int closes = 0;
};

class QvDialogTest : public qvtest::DialogFixture<QvDialog> {
protected:
    QvDialog* makeDialog()
    {
        dialog = new QvDialog(frame.frame(), wxID_ANY, wxSize(300, 200));
        return dialog;
    }
};

// A dialog with the system's caption carries the program's icons there; one
// drawn as a frame of its own has no caption to show them.
TEST_F(QvDialogTest, ANativeCaptionShowsTheProgramsIcon)
{
    auto* native = new QvDialog(frame.frame(), wxID_ANY, wxSize(300, 200), true);
    EXPECT_EQ(native->GetIcons().GetIconCount(), getApplicationIcons().GetIconCount());
    EXPECT_TRUE(native->GetIcons().GetIcon(32).IsOk());
    native->Destroy();
    EXPECT_TRUE(makeDialog()->GetIcons().IsEmpty());
}

TEST_F(QvDialogTest, ModalLoopEndsWithTheAnswerOfThisRun)
{
    QvDialog* d = makeDialog();
    qvtest::ModalRun first = qvtest::runModal(d, [d] {
        EXPECT_TRUE(d->IsShown());
        EXPECT_EQ(ModalScope::getCurrentWindow(), d);
        d->confirm();
    });
    EXPECT_FALSE(first.guardFired);
    EXPECT_EQ(first.result, wxID_OK);
    EXPECT_FALSE(d->IsShown());

    // Reused and ended without an answer: no stale OK.
    qvtest::ModalRun second = qvtest::runModal(d, [d] { d->close(); });
    EXPECT_EQ(second.result, -1);
    qvtest::ModalRun third = qvtest::runModal(d, [d] { d->cancel(); });
    EXPECT_EQ(third.result, wxID_CANCEL);
    EXPECT_EQ(ModalScope::countScopes(), 0);
}

TEST_F(QvDialogTest, HidingDuringTheModalLoopEndsIt)
{
    QvDialog* d = makeDialog();
    qvtest::ModalRun run = qvtest::runModal(d, [d] { d->Show(false); });
    EXPECT_FALSE(run.guardFired);
    EXPECT_EQ(run.result, -1);
    EXPECT_FALSE(d->isModalRunning());
}

// A message opened over a modal dialog runs its loop inside the dialog's. The
// dialog closed first ends its own loop once the message's has ended; the
// message's loop goes on until the message is answered.
TEST_F(QvDialogTest, ClosedWhileAMessageOverItRunsItsLoopEndsAfterTheMessage)
{
    QvDialog* outer = makeDialog();
    wxWeakRef<QvDialog> inner = new QvDialog(frame.frame(), wxID_ANY, wxSize(200, 100));
    bool innerRanOn = false;
    qvtest::ModalRun innerRun;
    qvtest::ModalRun outerRun = qvtest::runModal(outer, [&] {
        innerRun = qvtest::runModal(inner, [&] {
            outer->confirm();
            EXPECT_FALSE(outer->IsShown());
            inner->CallAfter([&] {
                innerRanOn = inner->isModalRunning() && inner->IsShown();
                inner->cancel();
            });
        });
        EXPECT_TRUE(outer->isModalRunning()) << "the closed dialog's loop ended before the message's";
    });
    EXPECT_TRUE(innerRanOn) << "the message's loop ended with the dialog under it";
    EXPECT_FALSE(innerRun.guardFired);
    EXPECT_EQ(innerRun.result, wxID_CANCEL);
    EXPECT_FALSE(outerRun.guardFired) << "the closed dialog's loop ran on after the message";
    EXPECT_EQ(outerRun.result, wxID_OK);
    EXPECT_FALSE(outer->isModalRunning());
    EXPECT_EQ(ModalScope::countScopes(), 0);
    if (inner)
        inner->Destroy();
}

TEST_F(QvDialogTest, DestroyedDuringTheModalLoopLeavesNoTrace)
{
    QvDialog* d = makeDialog();
    const int catchersBefore = GlobalEventCatcher::countCatchers();
    qvtest::ModalRun run = qvtest::runModal(d, [d] {
        EXPECT_GT(GlobalEventCatcher::countCatchers(), 0);
        delete d;
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
        EXPECT_EQ(ModalScope::getCurrentWindow(), nullptr);
    });
    EXPECT_FALSE(run.guardFired);
    EXPECT_EQ(run.result, -1);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchersBefore);
}

TEST_F(QvDialogTest, RegistryFollowsShowAndHide)
{
    QvDialog* d = makeDialog();
    ShowCounter counter;
    int& opens = counter.opens;
    int& closes = counter.closes;
    d->QvDialogActionObserveable::connect(QvDialogAction::OPEN, &ShowCounter::onOpen, &counter);
    d->QvDialogActionObserveable::connect(QvDialogAction::CLOSE, &ShowCounter::onClose, &counter);
    d->Show(true);
    d->Show(true);
    qvtest::pumpEvents();
    EXPECT_EQ(opens, 2);
    ASSERT_EQ(QvDialog::getOpenDialogs().size(), 1u);
    const wxPoint inside = d->GetScreenPosition() + wxPoint(10, 10);
    EXPECT_EQ(QvDialog::findOpenDialogAt(inside), d);
    d->Show(false);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(QvDialog::findOpenDialogAt(inside), nullptr);
    EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
}

TEST_F(QvDialogTest, HiddenBeforeTheToolkitMappedItStaysHidden)
{
    QvDialog* d = makeDialog();
    ShowCounter counter;
    d->QvDialogActionObserveable::connect(QvDialogAction::CLOSE, &ShowCounter::onClose, &counter);
    d->Show(true);
    d->Show(false);
    // The map event of the first show arrives now.
    qvtest::pumpEvents();
    EXPECT_FALSE(d->IsShown());
    EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    EXPECT_EQ(counter.closes, 1);
    // And it shows again when asked.
    d->Show(true);
    EXPECT_TRUE(qvtest::pumpUntil([d] { return d->IsShownOnScreen(); }));
    EXPECT_EQ(QvDialog::getOpenDialogs().size(), 1u);
}

TEST_F(QvDialogTest, EscapeRule)
{
    QvDialog* d = makeDialog();
    auto* field = new wxPanel(d->getContentPanel(), 4711);
    auto* exempt = new wxPanel(d->getContentPanel(), 4712);
    d->addEscapeExemptId(4712);
    auto* elsewhere = new wxPanel(frame.frame(), wxID_ANY);
    struct Case {
        const char* what;
        wxWindow* source;
        int key;
        bool cancels;
    };
    const Case cases[] = {
        {"Escape in another frame", elsewhere, WXK_ESCAPE, false},
        {"Escape in an exempt window", exempt, WXK_ESCAPE, false},
        {"another key", field, 'A', false},
        {"Escape in the dialog", field, WXK_ESCAPE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->setResultCode(-1);
        d->Show(true);
        wxKeyEvent key = madeKeyEvent(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.SetEventObject(c.source);
        key.SetId(c.source->GetId());
        EXPECT_EQ(GlobalEventCatcher::dispatchEvent(key, nullptr), !c.cancels);
        EXPECT_EQ(d->IsShown(), !c.cancels);
        EXPECT_EQ(d->getResultCode(), c.cancels ? wxID_CANCEL : -1);
    }
}

TEST_F(QvDialogTest, ClosingTheOwningFrameCancels)
{
    QvDialog* d = makeDialog();
    d->Show(true);
    wxFrame other(nullptr, wxID_ANY, "other");
    wxCloseEvent otherClose(wxEVT_CLOSE_WINDOW);
    otherClose.SetEventObject(&other);
    EXPECT_TRUE(GlobalEventCatcher::dispatchEvent(otherClose, nullptr));
    EXPECT_TRUE(d->IsShown());
    wxCloseEvent ownerClose(wxEVT_CLOSE_WINDOW);
    ownerClose.SetEventObject(frame.frame());
    EXPECT_TRUE(GlobalEventCatcher::dispatchEvent(ownerClose, nullptr));
    EXPECT_FALSE(d->IsShown());
    EXPECT_EQ(d->getResultCode(), wxID_CANCEL);
}

// The owner activated behind the open modal dialog (mapped late by a window
// manager, or clicked) hands the keyboard back to the dialog; another window
// (one the dialog opened, say), the dialog's own activation, a deactivation,
// or a dialog only shown, not modal, leave the focus where it went; so does
// an activation met after a key moved the focus on inside the dialog.
TEST_F(QvDialogTest, ActivatingAnotherWindowGivesTheModalDialogTheKeyboardBack)
{
    QvDialog* d = makeDialog();
    auto* inDialog = new wxTextCtrl(d->getContentPanel(), wxID_ANY);
    auto* nextInDialog = new wxTextCtrl(d->getContentPanel(), wxID_ANY, "", wxPoint(0, 40));
    auto* inFrame = new wxTextCtrl(frame.frame(), wxID_ANY);
    const auto activate = [](wxWindow* window, bool active) {
        wxActivateEvent event(wxEVT_ACTIVATE, active);
        event.SetEventObject(window);
        EXPECT_TRUE(GlobalEventCatcher::dispatchEvent(event, nullptr));
    };
    // The window taking the focus, then the one named being activated.
    const auto focusAfter = [&](wxWindow* focused, wxWindow* activated, bool active) {
        wxGetTopLevelParent(focused)->Raise();
        focused->SetFocus();
        qvtest::pumpUntil([&] { return wxWindow::FindFocus() == focused; });
        activate(activated, active);
        qvtest::pumpUntil([&] { return wxWindow::FindFocus() != focused; }, 500);
        return wxWindow::FindFocus();
    };
    struct Case {
        const char* what;
        const char* activated; // "owner", "dialog" or "other"
        bool active;
        bool modal;
        bool takesBack;
        bool focusInDialog = false;
    };
    wxFrame other(nullptr, wxID_ANY, "other");
    for (const Case& c : {Case{"the owner activated", "owner", true, true, true},
                          Case{"another window activated", "other", true, true, false},
                          Case{"the owner deactivated", "owner", false, true, false},
                          Case{"the dialog itself activated", "dialog", true, true, false},
                          Case{"a dialog only shown", "owner", true, false, false},
                          Case{"the owner activated after Tab in the dialog", "owner", true, true, false, true}}) {
        SCOPED_TRACE(c.what);
        wxWindow* focus = nullptr;
        wxWindow* focused = c.focusInDialog ? static_cast<wxWindow*>(nextInDialog) : inFrame;
        // As a question's first button: the window the dialog would focus.
        d->setInitialFocus(c.focusInDialog ? inDialog : nullptr);
        const std::string which = c.activated;
        wxWindow* activated = which == "owner" ? static_cast<wxWindow*>(frame.frame())
                              : which == "other" ? static_cast<wxWindow*>(&other)
                                                 : d;
        if (c.modal) {
            const qvtest::ModalRun run = qvtest::runModal(d, [&] {
                focus = focusAfter(focused, activated, c.active);
                d->close();
            });
            EXPECT_FALSE(run.guardFired);
        } else {
            d->Show(true);
            focus = focusAfter(focused, activated, c.active);
            d->Show(false);
        }
        EXPECT_EQ(focus, c.takesBack ? static_cast<wxWindow*>(inDialog) : focused);
    }
}

// The owner's last focus lies in a panel hidden since (the toolkit keeps
// pointing there, and keys sent there are lost): the dialog that closes hands
// the keyboard to a shown window of its owner before it goes, so a real key
// pressed right after arrives.
TEST_F(QvDialogTest, ClosingHandsTheKeyboardToAShownWindowOfTheOwnerFirst)
{
    auto* hidden = new wxPanel();
    hidden->Hide();
    hidden->Create(frame.frame(), wxID_ANY);
    auto* stale = new wxTextCtrl(hidden, wxID_ANY);
    auto* shown = new wxTextCtrl(frame.frame(), wxID_ANY, "", wxPoint(10, 60));
    frame->Raise();
    stale->SetFocus();
    QvDialog* d = makeDialog();
    new wxTextCtrl(d->getContentPanel(), wxID_ANY);
    wxWindow* focusAtClose = nullptr;
    const qvtest::ModalRun run = qvtest::runModal(d, [&] {
        d->close();
        focusAtClose = wxWindow::FindFocus();
    });
    EXPECT_FALSE(run.guardFired);
    EXPECT_TRUE(focusAtClose && wxGetTopLevelParent(focusAtClose) == frame.frame() && focusAtClose->IsShownOnScreen())
        << "focus on " << focusAtClose;
    int keys = 0;
    qvtest::CallbackScope scope;
    scope.bind(shown, wxEVT_KEY_DOWN, [&keys](wxKeyEvent& event) {
        ++keys;
        event.Skip();
    });
    qvtest::realKey('A');
    EXPECT_TRUE(qvtest::pumpUntil([&keys] { return keys > 0; })) << "the key went nowhere";
}

TEST_F(QvDialogTest, ClickOutsideCancelsUnlessInside)
{
    QvDialog* d = makeDialog();
    auto* child = new wxPanel(d->getContentPanel(), wxID_ANY);
    d->Show(true);
    qvtest::pumpEvents();
    // The pointer is far off the dialog; only the event's window decides.
    qvtest::realMoveTo(frame.frame(), wxPoint(1, 1));
    d->Move(wxPoint(1200, 700));
    wxMouseEvent fromChild(wxEVT_LEFT_UP);
    fromChild.SetEventObject(child);
    EXPECT_TRUE(GlobalEventCatcher::dispatchEvent(fromChild, nullptr));
    EXPECT_TRUE(d->IsShown());
    wxMouseEvent fromFrame(wxEVT_LEFT_UP);
    fromFrame.SetEventObject(frame.frame());
    EXPECT_TRUE(GlobalEventCatcher::dispatchEvent(fromFrame, nullptr)); // goes on to its target
    EXPECT_FALSE(d->IsShown());
    EXPECT_EQ(d->getResultCode(), wxID_CANCEL);
}

TEST_F(QvDialogTest, OwnerMovedEndsTheModalLoop)
{
    QvDialog* d = makeDialog();
    d->setHideOnFrameMove(true);
    qvtest::ModalRun run = qvtest::runModal(d, [this] {
        wxMoveEvent move(wxPoint(10, 10), wxEVT_MOVE);
        move.SetEventObject(frame.frame());
        GlobalEventCatcher::dispatchEvent(move, nullptr);
    });
    EXPECT_FALSE(run.guardFired);
    EXPECT_EQ(run.result, -1);
    EXPECT_FALSE(d->IsShown());
}

TEST_F(QvDialogTest, MouseLeaveCancelsOutsideTheMargin)
{
    QvDialog* d = makeDialog();
    d->Show(true);
    d->moveInsideDisplay(wxPoint(600, 400));
    qvtest::pumpEvents();
    // Client coordinates of the dialog; the margin is 40 px left of its edge.
    struct Step {
        wxPoint at;
        bool shown;
    };
    const Step steps[] = {{{150, 100}, true}, {{-40, 100}, true}, {{-41, 100}, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at.x);
        qvtest::realMoveTo(d, step.at);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetEventObject(frame.frame());
        GlobalEventCatcher::dispatchEvent(motion, nullptr);
        EXPECT_EQ(d->IsShown(), step.shown);
    }
    EXPECT_EQ(d->getResultCode(), wxID_CANCEL);
}

// A scrolled window that the dialog belongs to.
class ScrolledPanel : public wxPanel, public Scrollable {
public:
    using wxPanel::wxPanel;
    wxSize getViewSize() override { return GetClientSize(); }
    wxSize getContentSize() override { return wxSize(100, 1000); }
    void setScrollPosition(int) override {}
};

TEST_F(QvDialogTest, ScrollingTheContainingWindowHides)
{
    auto* scrolled = new ScrolledPanel(frame.frame());
    auto* unrelated = new ScrolledPanel(frame.frame());
    auto* bar = new ScrollBar(frame.frame(), wxID_ANY);
    dialog = new QvDialog(scrolled, wxID_ANY, wxSize(200, 100));
    dialog->setHideOnScroll(true);
    dialog->Show(true);
    for (ScrolledPanel* target : {unrelated, scrolled}) {
        bar->setScrollable(target, true);
        wxScrollEvent scroll(wxEVT_SCROLLBAR, bar->GetId(), 10, 0);
        scroll.SetEventObject(bar);
        EXPECT_TRUE(GlobalEventCatcher::dispatchEvent(scroll, nullptr));
        EXPECT_EQ(dialog->IsShown(), target == unrelated);
    }
}

TEST(QvDialogPlacement, ClampIntoArea)
{
    const wxRect area(0, 0, 1920, 1080);
    struct Case {
        wxPoint at;
        wxSize size;
        wxPoint expected;
    };
    const Case cases[] = {
        {{1500, 100}, {1000, 200}, {919, 100}},
        {{100, 100}, {300, 200}, {100, 100}},
        {{-50, -20}, {300, 200}, {0, 0}},
        // Larger than the area: the top-left corner stays visible.
        {{500, 300}, {2400, 1300}, {0, 0}},
        // Exactly as wide as the area.
        {{0, 0}, {1920, 200}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampIntoArea(c.at, c.size, area), c.expected) << c.at.x << "," << c.at.y;
    EXPECT_EQ(clampIntoArea({0, 0}, {100, 100}, wxRect(50, 40, 800, 600)), wxPoint(50, 40));
}

TEST_F(QvDialogTest, PaintsFrameAndBorder)
{
    QvDialog* d = makeDialog();
    d->Show(true);
    qvtest::pumpEvents();
    const wxSize size = d->getFramePanel()->GetSize();
    const wxBitmap picture = qvtest::renderPaint(size, [d](wxDC& dc) { d->drawIntoDC(dc); });
    for (wxPoint at : {wxPoint(0, 0), wxPoint(size.x - 1, size.y - 1), wxPoint(0, 50), wxPoint(150, 0)})
        EXPECT_TRUE(qvtest::colourNear(picture, at, wxColour(207, 205, 210)));
    EXPECT_TRUE(qvtest::colourNear(picture, {1, 1}, wxColour(94, 94, 94)));
    EXPECT_TRUE(qvtest::colourNear(picture, {10, 10}, wxColour(94, 94, 94)));
}

} // namespace
