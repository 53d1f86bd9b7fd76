// The menu popup: the order of its entries (also for Tab), separators that
// never end a menu, choosing an entry, the two anchor modes, the one open
// menu of the process, closing by Escape and by a move of the owner, and its
// size and place on the display.
#include "FilterEventHarness.h"
#include "CallbackScope.h"
#include "GuiTest.h"
#include "ModalRun.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"
#include "gui/QvMenuPopup.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

const char* const squareIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18"><rect x="2" y="2" width="14" height="14" fill="#246"/></svg>)";

class QvMenuPopupTest : public qvtest::DialogFixture<QvMenuPopup> {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { heard(event); });
        frame->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { heard(event); });
    }
    void TearDown() override
    {
        if (second)
            second->Destroy();
        DialogFixture::TearDown();
    }

    QvMenuPopup* makeMenu()
    {
        dialog = new QvMenuPopup(frame.frame());
        return dialog;
    }
    // A menu of one entry below a 120 x 40 button at (20, 20) of the frame;
    // each mode switches on its own cancel rule only.
    QvMenuPopup* makeAnchoredMenu(bool hoverMode)
    {
        auto* anchor = new QvButton(frame.frame(), 2001, "Open", wxALIGN_CENTER);
        anchor->SetSize(20, 20, 120, 40);
        QvMenuPopup* menu = makeMenu();
        menu->addButton("Fuse a project", 1001, "");
        menu->attachTo(anchor, hoverMode);
        EXPECT_EQ(menu->isCancelOnMouseLeave(), hoverMode);
        EXPECT_EQ(menu->isCancelOnClickOutside(), !hoverMode);
        return menu;
    }
    void heard(wxCommandEvent& event)
    {
        event.Skip();
        // Anchor clicks reach the frame too; only entries count here.
        if (event.GetId() < 1000 || event.GetId() >= 2000)
            return;
        chosen.push_back(event.GetId());
        menuShownWhenHeard = dialog && dialog->IsShown();
    }
    static std::vector<int> ids(const std::vector<wxWindow*>& windows)
    {
        std::vector<int> result;
        for (wxWindow* window : windows)
            result.push_back(window->GetId());
        return result;
    }
    // The entries of the content panel in keyboard (children) order.
    static std::vector<int> tabOrder(QvMenuPopup* menu)
    {
        std::vector<int> result;
        for (wxWindow* child : menu->getContentPanel()->GetChildren())
            if (child->IsShown())
                result.push_back(child->GetId());
        return result;
    }

    FilterEventHarness filter;
    wxWeakRef<QvMenuPopup> second;
    std::vector<int> chosen;
    bool menuShownWhenHeard = true;
};

TEST_F(QvMenuPopupTest, FrontEntriesComeInReverseOrderAlsoForTab)
{
    QvMenuPopup* menu = makeMenu();
    menu->addSeparator(1099); // nothing to separate yet
    EXPECT_TRUE(menu->getEntries().empty());
    menu->addButton("Save", 1001, "");
    menu->insertButtonAtFront("Open", 1002, "");
    menu->insertLabelAtFront("Files", 1003, Fonts::getFont(TEXT_FONT_BOLD));
    menu->insertSeparatorAtFront(1004);
    menu->addCheckBox("Autosave", 1005, true);
    menu->addSeparator(1006);
    menu->addIconButton("Export", squareIcon, 1007, "");
    const std::vector<int> expected{1004, 1003, 1002, 1001, 1005, 1006, 1007};
    EXPECT_EQ(ids(menu->getEntries()), expected);
    EXPECT_EQ(tabOrder(menu), expected);
    std::vector<int> sizerOrder;
    for (wxSizerItem* item : menu->getContentPanel()->GetSizer()->GetChildren())
        sizerOrder.push_back(item->GetWindow()->GetId());
    EXPECT_EQ(sizerOrder, expected);

    // Tab walks the entries as they are shown, from the first that takes the focus.
    menu->popup();
    auto* box = static_cast<QvCheckBox*>(menu->getEntries()[4]);
    const std::vector<wxWindow*> focusOrder{menu->getEntries()[2], menu->getEntries()[3], box->getButton(),
                                            menu->getEntries()[6]};
    ASSERT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == focusOrder[0]; }));
    for (size_t i = 1; i < focusOrder.size(); ++i) {
        qvtest::realKey(WXK_TAB);
        EXPECT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == focusOrder[i]; })) << i;
    }
    menu->close();
}

TEST_F(QvMenuPopupTest, ATrailingSeparatorIsHiddenWhileNothingFollows)
{
    QvMenuPopup* menu = makeMenu();
    menu->addButton("Open", 1001, "");
    menu->addSeparator(1010);
    wxWindow* line = menu->getEntries().back();
    menu->popup();
    EXPECT_FALSE(line->IsShown());
    const int heightWithout = menu->GetSize().y;

    menu->addButton("Close", 1002, "");
    menu->popup();
    EXPECT_TRUE(line->IsShown());
    EXPECT_EQ(line->GetSize().y, 1);
    // The line with its borders of five pixels and the new entry.
    EXPECT_EQ(menu->GetSize().y, heightWithout + 11 + menu->getEntries().back()->GetSize().y);

    // Window id 189 is a separator in every menu, recorded or not.
    menu->addButton("Spacer", QvMenuPopup::separatorId, "");
    menu->popup();
    EXPECT_FALSE(menu->getEntries().back()->IsShown());
    EXPECT_TRUE(line->IsShown());
}

TEST_F(QvMenuPopupTest, ChoosingAnEntryClosesTheMenuThenTellsTheOwner)
{
    QvMenuPopup* menu = makeMenu();
    menu->addButton("Open", 1001, "");
    menu->addCheckBox("Autosave", 1002, false);
    auto* box = static_cast<QvCheckBox*>(menu->getEntries()[1]);
    struct Case {
        const char* what;
        wxWindow* target;
        int id;
    };
    const Case cases[] = {
        {"text entry", menu->getEntries()[0], 1001},
        {"check box entry", box->getButton(), 1002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chosen.clear();
        menu->setResultCode(-1);
        menu->popup();
        qvtest::pumpEvents();
        qvtest::realClick(c.target, {5, 5});
        qvtest::pumpEvents();
        EXPECT_EQ(chosen, std::vector<int>{c.id});
        EXPECT_FALSE(menuShownWhenHeard);
        EXPECT_FALSE(menu->IsShown());
        EXPECT_EQ(menu->getResultCode(), wxID_CANCEL);
    }
    EXPECT_TRUE(box->isChecked());
}

TEST_F(QvMenuPopupTest, EntriesOfOneIdAreChangedTogether)
{
    QvMenuPopup* menu = makeMenu();
    menu->addButton("One", 1001, "");
    menu->addCheckBox("Two", 1002, false);
    menu->addButton("Three", 1002, "");
    menu->addCheckBox("Four", 1002, false);
    menu->addButton("Five", 1003, "");
    auto* two = static_cast<QvCheckBox*>(menu->getEntries()[1]);
    auto* four = static_cast<QvCheckBox*>(menu->getEntries()[3]);

    menu->setEntryChecked(1002, true);
    EXPECT_TRUE(two->isChecked());
    EXPECT_TRUE(four->isChecked());
    menu->setEntryToolTip(1002, "tip");
    menu->enableEntry(1002, false);
    for (wxWindow* entry : menu->getEntries()) {
        SCOPED_TRACE(entry->GetId());
        EXPECT_EQ(entry->GetToolTipText(), entry->GetId() == 1002 ? "tip" : "");
        EXPECT_EQ(entry->IsEnabled(), entry->GetId() != 1002);
    }

    menu->removeEntries(4711); // no entry has it
    menu->removeEntries(1002);
    EXPECT_EQ(ids(menu->getEntries()), (std::vector<int>{1001, 1003}));
    wxWeakRef<wxWindow> removed(two);
    qvtest::pumpEvents();
    EXPECT_FALSE(removed);
    EXPECT_EQ(menu->getContentPanel()->GetChildren().size(), 2u);
    EXPECT_EQ(menu->getContentPanel()->GetSizer()->GetItemCount(), 2u);
}

TEST_F(QvMenuPopupTest, OpeningOneMenuClosesTheOther)
{
    QvMenuPopup* first = makeMenu();
    first->addButton("First", 1001, "");
    second = new QvMenuPopup(frame.frame());
    second->addButton("Second", 1002, "");
    first->popup();
    EXPECT_TRUE(first->IsShown());
    second->popup();
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(QvDialog::getOpenDialogs(), std::vector<QvDialog*>{second.get()});
    second->close();

    // An owner that drops another menu when one closes.
    struct Dropper : ActionListener {
        SlotResult onClose(QvDialogActionSlotData)
        {
            delete victim.get();
            return SlotResult::NEXT_SLOT;
        }
        wxWeakRef<QvMenuPopup> victim;
    } dropper;
    dropper.victim = second;
    first->QvDialogActionObserveable::connect(QvDialogAction::CLOSE, &Dropper::onClose, &dropper);
    auto* third = new QvMenuPopup(frame.frame());
    third->addButton("Third", 1003, "");
    first->popup();
    third->popup();
    EXPECT_FALSE(second);
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(QvDialog::getOpenDialogs(), std::vector<QvDialog*>{third});
    third->Destroy();
}

TEST_F(QvMenuPopupTest, HoverModeFollowsThePointerAcrossTheAnchor)
{
    QvMenuPopup* menu = makeAnchoredMenu(true);
    wxWindow* anchor = menu->getAnchor();
    struct Case {
        const char* what;
        wxPoint leaveAt;
        bool staysOpen;
    };
    const Case cases[] = {
        {"down through the lowest 4 pixels", {60, 36}, true},
        {"down below the anchor", {60, 41}, true},
        {"just above the lowest 4 pixels", {60, 35}, false},
        {"to the side", {121, 20}, false},
        {"upwards", {60, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::sendMouse(anchor, wxEVT_ENTER_WINDOW, {60, 20});
        ASSERT_TRUE(menu->IsShown());
        qvtest::sendMouse(anchor, wxEVT_LEAVE_WINDOW, c.leaveAt);
        EXPECT_EQ(menu->IsShown(), c.staysOpen);
        menu->close();
    }

    // Entering with the left button held (a drag passing by) opens nothing.
    qvtest::realMoveTo(frame.frame(), {300, 200});
    wxUIActionSimulator simulator;
    simulator.MouseDown();
    qvtest::pumpUntil([] { return wxGetMouseState().LeftIsDown(); });
    qvtest::sendMouse(anchor, wxEVT_ENTER_WINDOW, {60, 20});
    simulator.MouseUp();
    qvtest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); });
    EXPECT_FALSE(menu->IsShown());
}

TEST_F(QvMenuPopupTest, HoverModeWithTheRealPointer)
{
    QvMenuPopup* menu = makeAnchoredMenu(true);
    wxWindow* anchor = menu->getAnchor();
    qvtest::realMoveTo(frame.frame(), {390, 290});
    ASSERT_FALSE(menu->IsShown());

    qvtest::realMoveTo(anchor, {60, 20});
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return menu->IsShown(); }));
    // Down through the anchor's lower edge into the menu: it stays open.
    qvtest::realMoveTo(anchor, {60, 37});
    qvtest::realMoveTo(menu->getEntries()[0], {10, 10});
    qvtest::pumpEvents();
    EXPECT_TRUE(menu->IsShown());
    // Far away from it: closed by the dialog base's rule.
    qvtest::realMoveTo(frame.frame(), {390, 290});
    EXPECT_TRUE(qvtest::pumpUntil([menu] { return !menu->IsShown(); }));

    // Out of the anchor to the side.
    qvtest::realMoveTo(anchor, {60, 20});
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return menu->IsShown(); }));
    qvtest::realMoveTo(frame.frame(), {5, 30});
    EXPECT_TRUE(qvtest::pumpUntil([menu] { return !menu->IsShown(); }));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(QvMenuPopupTest, AnchorAndMenuMayGoInEitherOrder)
{
    for (bool hoverMode : {true, false}) {
        SCOPED_TRACE(hoverMode ? "hover mode" : "click mode");
        // The anchor first: the menu opens where it stands.
        QvMenuPopup* menu = makeAnchoredMenu(hoverMode);
        menu->Move(300, 300);
        delete menu->getAnchor();
        EXPECT_EQ(menu->getAnchor(), nullptr);
        menu->popup();
        EXPECT_TRUE(menu->IsShown());
        EXPECT_EQ(menu->GetPosition(), wxPoint(300, 300));
        menu->Destroy();
        qvtest::pumpEvents();

        // The menu first: the anchor's events reach no destroyed menu.
        menu = makeAnchoredMenu(hoverMode);
        wxWindow* anchor = menu->getAnchor();
        delete menu;
        qvtest::sendMouse(anchor, wxEVT_ENTER_WINDOW, {60, 20});
        qvtest::sendMouse(anchor, wxEVT_LEAVE_WINDOW, {60, 1});
        wxCommandEvent click(wxEVT_BUTTON, anchor->GetId());
        click.SetEventObject(anchor);
        frame->ProcessWindowEvent(click);
        EXPECT_TRUE(QvMenuPopup::getMenus().empty());
        delete anchor;
    }
}

TEST_F(QvMenuPopupTest, ClickModeTogglesWithTheAnchorAndClosesOnAClickOutside)
{
    QvMenuPopup* menu = makeAnchoredMenu(false);
    wxWindow* anchor = menu->getAnchor();

    // The clicks lie apart, so that no two of them make a double click.
    qvtest::realClick(anchor, {20, 20});
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return menu->IsShown(); }));
    // Its top left corner at the middle of the anchor's lowest pixel row.
    EXPECT_EQ(menu->GetScreenPosition(), anchor->ClientToScreen(wxPoint(60, 39)));

    // The second click on the anchor closes it and does not open it again.
    qvtest::realClick(anchor, {100, 20});
    qvtest::pumpEvents();
    EXPECT_FALSE(menu->IsShown());

    qvtest::realClick(anchor, {20, 20});
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return menu->IsShown(); }));
    qvtest::realClick(frame.frame(), {350, 250});
    qvtest::pumpEvents();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(menu->getResultCode(), wxID_CANCEL);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(QvMenuPopupTest, TheFirstEntryHasTheFocusEscapeClosesEnterChooses)
{
    QvMenuPopup* menu = makeMenu();
    menu->addLabel("Recent", 1000, Fonts::getFont(TEXT_FONT_BOLD));
    menu->addButton("Disabled", 1001, "");
    menu->enableEntry(1001, false);
    menu->addButton("First that can", 1002, "");
    menu->popup();
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return wxWindow::FindFocus() == menu->getEntries()[2]; }));

    qvtest::realKey(WXK_ESCAPE);
    qvtest::pumpEvents();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(menu->getResultCode(), wxID_CANCEL);
    EXPECT_TRUE(chosen.empty());

    // Opened again, Enter chooses the focused entry.
    menu->popup();
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return wxWindow::FindFocus() == menu->getEntries()[2]; }));
    qvtest::realKey(WXK_RETURN);
    qvtest::pumpEvents();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(chosen, std::vector<int>{1002});
}

// A window manager may leave the keyboard with the window the menu opened
// from: Escape there closes the menu too, and goes no further.
TEST_F(QvMenuPopupTest, EscapeInTheAnchorsWindowClosesTheMenu)
{
    QvMenuPopup* menu = makeAnchoredMenu(false);
    wxWindow* anchor = menu->getAnchor();
    menu->popup();
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return menu->IsShown(); }));
    frame->Raise();
    anchor->SetFocus();
    ASSERT_TRUE(qvtest::pumpUntil([anchor] { return wxWindow::FindFocus() == anchor; }));
    int escapesThrough = 0;
    qvtest::CallbackScope scope;
    scope.bind(anchor, wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        escapesThrough += event.GetKeyCode() == WXK_ESCAPE;
        event.Skip();
    });
    qvtest::realKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return !menu->IsShown(); }));
    EXPECT_EQ(menu->getResultCode(), wxID_CANCEL);
    EXPECT_EQ(escapesThrough, 0);
    // With the menu closed, Escape is the window's own again.
    qvtest::realKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return escapesThrough == 1; }));
}

TEST_F(QvMenuPopupTest, MovingTheOwnerHidesTheMenu)
{
    QvMenuPopup* menu = makeMenu();
    menu->addButton("Open", 1001, "");
    menu->popup();
    qvtest::pumpEvents();
    frame->Move(frame->GetPosition() + wxPoint(30, 20));
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return !menu->IsShown(); }));
    EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
}

TEST_F(QvMenuPopupTest, SizeFollowsTheEntriesAndTheMenuStaysOnTheDisplay)
{
    // An anchor at the right edge of the display.
    const wxRect area = wxDisplay(0u).GetClientArea();
    frame->Move(area.GetRight() - frame->GetSize().x + 1, 100);
    qvtest::pumpEvents();
    auto* anchor = new QvButton(frame.frame(), 2001, "Open", wxALIGN_CENTER);
    anchor->SetSize(frame->GetClientSize().x - 40, 10, 40, 30);
    QvMenuPopup* menu = makeMenu();
    menu->addButton("Open", 1001, "");
    menu->addButton("A much longer entry that makes the menu wide", 1002, "");
    menu->attachTo(anchor, false);

    menu->popup();
    const wxRect wide = menu->GetScreenRect();
    EXPECT_LT(wide.GetRight(), area.GetRight() + 1);
    EXPECT_GT(wide.width, 250);

    menu->removeEntries(1002);
    menu->popup();
    const wxRect narrow = menu->GetScreenRect();
    EXPECT_LT(narrow.width, wide.width);
    EXPECT_LT(narrow.height, wide.height);
    // Content border of 5 pixels around the one entry.
    EXPECT_EQ(narrow.height, menu->getEntries()[0]->GetSize().y + 10);
    menu->close();
}

TEST_F(QvMenuPopupTest, IconEntriesAreSmallerInTheCompactStyle)
{
    ElementStyleRegistry& styles = ElementStyleRegistry::getInstance();
    QvMenuPopup* menu = makeMenu();
    menu->addIconButton("Export", squareIcon, 1001, "Export the view");
    auto* entry = static_cast<QvButton*>(menu->getEntries()[0]);
    EXPECT_EQ(entry->getIconSize(), wxSize(18, 18));
    EXPECT_EQ(entry->GetToolTipText(), "Export the view");
    styles.distribute(ElementStyleChange(0, ElementStyleChange::WIDTH_BREAKPOINT));
    EXPECT_EQ(entry->getIconSize(), wxSize(16, 16));
    styles.distribute(ElementStyleChange(ElementStyleRegistry::initialStyle, ElementStyleChange::WIDTH_BREAKPOINT));
    EXPECT_EQ(entry->getIconSize(), wxSize(18, 18));
}

TEST_F(QvMenuPopupTest, PaintsWhiteEntriesGreyLinesAndTheHoveredEntry)
{
    QvMenuPopup* menu = makeMenu();
    menu->addButton("Open", 1001, "");
    menu->addSeparator(1010);
    menu->addButton("Close", 1002, "");
    menu->popup();
    auto* hovered = static_cast<QvButton*>(menu->getEntries()[2]);
    hovered->setHovered(true);
    const wxBitmap picture = qvtest::captureWindow(menu);
    ASSERT_TRUE(picture.IsOk());
    const wxPoint line = menu->getEntries()[1]->GetPosition() + menu->getContentPanel()->GetPosition();
    const wxPoint close = hovered->GetPosition() + menu->getContentPanel()->GetPosition();
    EXPECT_TRUE(qvtest::colourNear(picture, {0, 0}, wxColour(207, 205, 210)));
    EXPECT_TRUE(qvtest::colourNear(picture, {2, 2}, *wxWHITE));
    EXPECT_TRUE(qvtest::colourNear(picture, line + wxPoint(10, 0), wxColour(210, 210, 210)));
    EXPECT_TRUE(qvtest::colourNear(picture, line + wxPoint(10, -1), *wxWHITE));
    EXPECT_TRUE(qvtest::colourNear(picture, close + wxPoint(1, 1), wxColour(210, 210, 210)));
    menu->close();
}

// A chosen entry's work may open a modal window at once: every other window
// is then disabled and the leave of the entry under the pointer is lost.
// Each opening starts with no entry lit but the first one's focus frame,
// whichever entry was chosen before.
TEST_F(QvMenuPopupTest, AReopenedMenuLightsNoEntryChosenEarlier)
{
    QvMenuPopup* menu = makeMenu();
    for (int id : {1001, 1002, 1003})
        menu->addButton(wxString::Format("Export %d", id), id, "");
    qvtest::CallbackScope scope;
    // The entry's work opens a modal window, which takes the pointer's
    // crossings for itself while its loop turns; it closes itself.
    wxWindow* owner = frame.frame();
    scope.bind(owner, wxEVT_BUTTON, [owner](wxCommandEvent& event) {
        event.Skip();
        wxDialog modal(owner, wxID_ANY, "Export", wxPoint(600, 500), wxSize(120, 80));
        modal.CallAfter([&modal] {
            qvtest::pumpEvents();
            modal.EndModal(wxID_OK);
        });
        modal.ShowModal();
    });
    const auto entryColour = [menu](const wxBitmap& picture, size_t index, wxPoint inside, const wxColour& expected) {
        const wxPoint at = menu->getEntries()[index]->GetPosition() + menu->getContentPanel()->GetPosition();
        return qvtest::colourNear(picture, at + inside, expected);
    };
    const wxColour grey = menu->getHoverColour();
    struct Case {
        const char* what;
        size_t chosen;
        bool byKey;
    };
    const Case cases[] = {{"last entry by the pointer", 2, false},
                          {"middle entry by the pointer", 1, false},
                          {"middle entry by Tab and Enter", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chosen.clear();
        menu->popup();
        ASSERT_TRUE(qvtest::pumpUntil([menu] { return wxWindow::FindFocus() == menu->getEntries()[0]; }));
        if (c.byKey) {
            // The pointer rests on the entry chosen by the keys.
            qvtest::realMoveTo(menu->getEntries()[c.chosen], {5, 5});
            for (size_t step = 0; step < c.chosen; ++step)
                qvtest::realKey(WXK_TAB);
            ASSERT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == menu->getEntries()[c.chosen]; }));
            qvtest::realKey(WXK_RETURN);
        } else {
            qvtest::realClick(menu->getEntries()[c.chosen], {5, 5});
        }
        ASSERT_TRUE(qvtest::pumpUntil([this] { return !chosen.empty(); }));
        EXPECT_FALSE(menu->IsShown());
        // Away from where the menu opens: nothing there is under the pointer.
        qvtest::realMoveTo(frame.frame(), {390, 290});

        menu->popup();
        ASSERT_TRUE(qvtest::pumpUntil([menu] { return wxWindow::FindFocus() == menu->getEntries()[0]; }));
        const wxBitmap picture = qvtest::captureWindow(menu);
        ASSERT_TRUE(picture.IsOk());
        for (size_t index = 0; index < menu->getEntries().size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_TRUE(entryColour(picture, index, {10, 10}, *wxWHITE)) << "background";
            EXPECT_TRUE(entryColour(picture, index, {0, 0}, index == 0 ? grey : *wxWHITE)) << "frame";
        }
        menu->close();
        qvtest::pumpEvents();
    }
}

} // namespace
