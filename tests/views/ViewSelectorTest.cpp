// The view selector's tabs and choice, the view panel area, and the view
// switch with its focus memory and hotkeys.
#include "PlaceholderViewArea.h"
#include "views/SelectorTab.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "views/ViewSelectorViewAreaController.h"

#include "GuiTest.h"
#include "TempDir.h"
#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/GlobalEventCatcher.h"
#include "EnglishTexts.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

// Writes what the view switch and the life cycle do to it into a shared log.
class RecordingView : public ViewArea {
public:
    // The log is kept by reference: setActive() and reset() write into the caller's vector, which
    // must still exist when they are called.
    RecordingView(wxWindow* parent, int id, std::vector<std::string>& log, bool withField)
        : ViewArea(parent, id), log(log), withField(withField)
    {
        // Called here and not from the base: initElements() reads withField, which is set only
        // once the initialisers above have run.
        init();
    }
    void setActive(bool active) override { log.push_back((active ? "on " : "off ") + std::to_string(GetId())); }
    void reset() override { log.push_back("reset " + std::to_string(GetId())); }
    // The focus windows are protected in ViewArea; these two setters let a test choose which focus
    // rule applies.
    void setForced(wxWindow* window) { forcedFocusWindow = window; }
    void setDefault(wxWindow* window) { defaultFocusWindow = window; }

    // Both stay null when the view is made without fields.
    wxTextCtrl* first = nullptr;
    wxTextCtrl* second = nullptr;

protected:
    void initControllers() override {}
    void initElements() override
    {
        data.label = L"V" + std::to_wstring(GetId());
        if (!withField)
            return;
        first = new wxTextCtrl(this, wxID_ANY, "", wxPoint(0, 0));
        second = new wxTextCtrl(this, wxID_ANY, "", wxPoint(0, 40));
    }
    void initConnections() override {}

private:
    std::vector<std::string>& log;
    bool withField;
};

// This is also the order of the tabs from the left, and the first id is the view chosen once the
// lists are set.
const std::vector<int> leftIds = {view_id::TEXT, view_id::SELECTIVE, view_id::GROUP, view_id::SUMMARY,
                                  view_id::TABLE};

// The fixture is a listener itself: it connects onSelected() to the selector and counts the
// announcements.
class ViewSwitchTest : public ::testing::Test, public ActionListener {
protected:
    void SetUp() override
    {
        // Must come before the key tests, which look up their bindings in this one shared manager;
        // the folder is the test's own.
        HotkeyManager::getInstance()->init(wxString::FromUTF8(dataDir.path().string()) + "/");
        qvtest::useEnglishTexts();
    }

    // The six views under the selector, as the main window arranges them.
    void build(bool recording = true)
    {
        std::vector<ViewFactory> factories;
        for (int id : {view_id::TEXT, view_id::SELECTIVE, view_id::GROUP, view_id::SUMMARY, view_id::SEARCH,
                       view_id::TABLE}) {
            // With recording off the list stays empty and unused, and create() below makes the
            // program's own views instead.
            if (recording)
                factories.push_back([this, id](wxWindow* parent) { return new RecordingView(parent, id, log, true); });
        }
        wxWindow* parent = frame.frame();
        selector = new ViewSelector(parent);
        panelArea = recording ? ViewPanelArea::create(parent, factories) : ViewPanelArea::create(parent);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(selector, 0, wxEXPAND);
        sizer->Add(panelArea, 1, wxEXPAND);
        parent->SetSizer(sizer);
        // The controller and the counter are connected before setData(), so the first choice
        // already reaches them. That is how the text view comes to be shown and current after
        // build().
        controller.setViewSelector(selector);
        controller.setViewPanelArea(panelArea);
        selector->connect(ViewSelectorAction::VIEW_SELECTED, &ViewSwitchTest::onSelected, this);
        // A window has to be on screen before it can take the focus, which the focus test relies
        // on.
        frame.show();
        selector->setData(mainWindowLists());
        // The tabs exist only since setData(); without a new layout their rectangles would not be
        // settled when a test reads them.
        parent->Layout();
        qvtest::pumpEvents();
    }
    ViewSelectorData mainWindowLists() const
    {
        ViewSelectorData lists;
        for (int id : leftIds)
            lists.leftViews.push_back(panelArea->getViewArea(id));
        lists.rightViews.push_back(panelArea->getViewArea(view_id::SEARCH));
        return lists;
    }
    // Null after build(false), since the program's own views are no RecordingView.
    RecordingView* view(int id) const { return dynamic_cast<RecordingView*>(panelArea->getViewArea(id)); }
    SlotResult onSelected(ViewSelectorActionSlotData)
    {
        // Tests compare this with its value after build(), not with zero, because setting the
        // lists makes a choice too.
        ++announced;
        return SlotResult::NEXT_SLOT;
    }
    void focus(wxWindow* window)
    {
        window->SetFocus();
        // The focus may arrive only with later events, so this waits for it. A failing ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(qvtest::pumpUntil([window] { return wxWindow::FindFocus() == window; }));
    }
    // Through the application-wide catchers: false when consumed.
    bool press(int keyCode, int modifiers)
    {
        // The event is made by hand and given straight to the dispatcher, so the result doesn't
        // depend on which window has the focus.
        wxKeyEvent key = madeKeyEvent(wxEVT_KEY_DOWN);
        key.SetEventObject(selector);
        key.m_keyCode = keyCode;
        key.SetControlDown(modifiers & wxMOD_CONTROL);
        key.SetShiftDown(modifiers & wxMOD_SHIFT);
        return GlobalEventCatcher::dispatchEvent(key, nullptr);
    }

    qvtest::TempDir dataDir;
    qvtest::TestFrame frame{wxSize(900, 500)};
    std::vector<std::string> log;
    ViewSelector* selector = nullptr;
    ViewPanelArea* panelArea = nullptr;
    ViewSelectorViewAreaController controller;
    int announced = 0;
};

TEST_F(ViewSwitchTest, TabsReadInTheMainWindowsOrderWithSearchAtTheRightEnd)
{
    // The program's own views are needed here, as the recording ones are labelled V283 and the
    // like.
    build(false);
    std::vector<std::pair<int, std::wstring>> tabs;
    for (SelectorTab* tab : selector->getTabs())
        tabs.emplace_back(tab->GetId(), tab->getLabel().ToStdWstring());
    const std::vector<std::pair<int, std::wstring>> expected = {
        {283, L"Text"}, {275, L"Selection"}, {285, L"Group"}, {281, L"Summary"}, {269, L"Table"}, {273, L"Search"}};
    EXPECT_EQ(tabs, expected);
    const SelectorTab* search = selector->getTabs().back();
    // GetRight() is the last pixel inside the rectangle, so a tab that ends at the edge has the
    // client width minus one.
    EXPECT_EQ(search->GetRect().GetRight(), selector->GetClientSize().x - 1);
    // Strictly less: a search tab joined to the table tab would begin exactly at that pixel plus
    // one, so there must be free space between them.
    EXPECT_LT(selector->getTabs()[4]->GetRect().GetRight() + 1, search->GetRect().GetLeft());
    EXPECT_EQ(selector->getCurrentViewId(), view_id::TEXT);
    EXPECT_TRUE(selector->getTabs().front()->isToggled());
    EXPECT_TRUE(panelArea->getViewArea(view_id::TEXT)->IsShown());
}

TEST_F(ViewSwitchTest, StepsWrapBothWaysAndNothingMovesWithoutASelection)
{
    // Never given any lists, so stepping and selecting find no tabs and the current id stays -1.
    ViewSelector empty(frame.frame());
    empty.selectNextView(true);
    empty.selectNextView(false);
    empty.selectView(view_id::TEXT);
    EXPECT_EQ(empty.getCurrentViewId(), -1);

    build();
    struct Step {
        int from;
        bool forward;
        int expected;
    };
    // Text is the first tab and search the last, so these two wrap around. Table to search crosses
    // from the left list into the right one, and the last row is a plain step back.
    const Step steps[] = {
        {view_id::SEARCH, true, view_id::TEXT},     {view_id::TEXT, false, view_id::SEARCH},
        {view_id::TEXT, true, view_id::SELECTIVE},  {view_id::TABLE, true, view_id::SEARCH},
        {view_id::SUMMARY, false, view_id::GROUP},
    };
    for (const Step& step : steps) {
        selector->selectView(step.from);
        selector->selectNextView(step.forward);
        EXPECT_EQ(selector->getCurrentViewId(), step.expected) << step.from << (step.forward ? " forward" : " back");
    }
}

TEST_F(ViewSwitchTest, ReselectingAndEqualListsChangeNothing)
{
    build();
    // Kept as pointers, so the comparison below also notices tabs that were rebuilt with the same
    // ids and labels.
    const std::vector<SelectorTab*> tabsBefore = selector->getTabs();
    const int announcedBefore = announced;
    // Drops what build() logged, so that any entry found later comes from the three calls below.
    log.clear();
    selector->selectView(view_id::TEXT);
    selector->setData(mainWindowLists());
    // No view has this id; the choice must stay where it is.
    selector->selectView(12345);
    EXPECT_EQ(announced, announcedBefore);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(selector->getTabs(), tabsBefore);

    // An announcement without a chosen view changes nothing.
    ViewSelector empty(frame.frame());
    // Has no panel area either, so its handler must stop before it looks for a view.
    ViewSelectorViewAreaController other;
    other.setViewSelector(&empty);
    empty.notify(ViewSelectorAction::VIEW_SELECTED);
    EXPECT_EQ(other.getCurrentViewArea(), nullptr);
    // Hands the real controller an announcement from the selector without a choice: it must
    // neither deactivate the text view nor forget it.
    controller.onViewSelectorAction(ViewSelectorActionSlotData{&empty});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controller.getCurrentViewArea(), view(view_id::TEXT));

    // The listeners are still there: the next real choice switches.
    selector->selectView(view_id::GROUP);
    EXPECT_EQ(announced, announcedBefore + 1);
    // The old view is switched off before the new one is switched on.
    EXPECT_EQ(log, (std::vector<std::string>{"off 283", "on 285"}));
    EXPECT_TRUE(view(view_id::GROUP)->IsShown());
    EXPECT_FALSE(view(view_id::TEXT)->IsShown());
}

TEST_F(ViewSwitchTest, AViewInBothListsGetsOneTabAtItsLeftPlace)
{
    build();
    ViewSelectorData lists;
    lists.leftViews = {view(view_id::TEXT), view(view_id::SEARCH)};
    lists.rightViews = {view(view_id::SEARCH)};
    // These lists differ from the current ones, so the tabs are built anew, unlike with equal
    // lists.
    selector->setData(lists);
    ASSERT_EQ(selector->getTabs().size(), 2u);
    EXPECT_EQ(selector->getTabs()[1]->GetId(), view_id::SEARCH);
    // The two tabs touch, so search was placed with the left group and not at the right end.
    EXPECT_EQ(selector->getTabs()[1]->GetRect().GetLeft(), selector->getTabs()[0]->GetRect().GetRight() + 1);
}

TEST_F(ViewSwitchTest, ResetReachesTheViewsByAscendingId)
{
    build();
    log.clear();
    panelArea->resetViewAreas();
    // Ascending by id and not by tab: the text view, first among the tabs, comes fifth here.
    EXPECT_EQ(log, (std::vector<std::string>{"reset 269", "reset 273", "reset 275", "reset 281", "reset 283",
                                             "reset 285"}));
    EXPECT_EQ(panelArea->getViewArea(999), nullptr);
    // The view under the table's id is a recording one here and has no table to offer.
    EXPECT_EQ(panelArea->getCurrentTable(), nullptr);
}

TEST_F(ViewSwitchTest, FocusGoesByTheFourRules)
{
    build();
    RecordingView* text = view(view_id::TEXT);
    RecordingView* search = view(view_id::SEARCH);
    RecordingView* group = view(view_id::GROUP);

    // Remembered: the window that had the focus when the view was left.
    focus(text->second);
    selector->selectView(view_id::GROUP);
    selector->selectView(view_id::TEXT);
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), text->second);

    // Forced: always wins over the remembered window.
    search->setForced(search->first);
    selector->selectView(view_id::SEARCH);
    // Makes the second field the remembered one, so that the forced first field has something to
    // win over.
    focus(search->second);
    selector->selectView(view_id::TEXT);
    selector->selectView(view_id::SEARCH);
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), search->first);

    // A destroyed remembered window: the default window.
    selector->selectView(view_id::TEXT);
    focus(text->first);
    // Set before the view is left, and different from the window about to be destroyed, so the
    // fallback can be told from the remembered one.
    text->setDefault(text->second);
    selector->selectView(view_id::GROUP);
    // Destroyed while its view is hidden and still remembers it. The pointer text->first is
    // invalid from here on.
    text->first->Destroy();
    qvtest::pumpEvents();
    selector->selectView(view_id::TEXT);
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), text->second);

    // Neither: the view passes the focus on to a child of its own.
    selector->selectView(view_id::GROUP);
    qvtest::pumpEvents();
    wxWindow* focused = wxWindow::FindFocus();
    // Which child takes the focus is up to the toolkit, so the view itself and either field will
    // do.
    EXPECT_TRUE(focused == group || focused == group->first || focused == group->second);
}

TEST_F(ViewSwitchTest, TheEightViewKeysSelectAndAreConsumed)
{
    build();
    struct Key {
        int code;
        int modifiers;
        int expected;
    };
    // The rows build on each other. Ctrl+F1 comes twice because a key for the view already chosen
    // must still be consumed. From the text view Ctrl+Shift+Tab then wraps back to search, and
    // Ctrl+Tab wraps forward to text again.
    const Key keys[] = {
        {WXK_F2, wxMOD_CONTROL, view_id::SELECTIVE}, {WXK_F3, wxMOD_CONTROL, view_id::GROUP},
        {WXK_F4, wxMOD_CONTROL, view_id::SUMMARY},   {WXK_F5, wxMOD_CONTROL, view_id::TABLE},
        {WXK_F6, wxMOD_CONTROL, view_id::SEARCH},    {WXK_F1, wxMOD_CONTROL, view_id::TEXT},
        {WXK_F1, wxMOD_CONTROL, view_id::TEXT},      {WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, view_id::SEARCH},
        {WXK_TAB, wxMOD_CONTROL, view_id::TEXT},
    };
    for (const Key& key : keys) {
        EXPECT_FALSE(press(key.code, key.modifiers)) << key.code;
        EXPECT_EQ(selector->getCurrentViewId(), key.expected) << key.code;
    }
    // Neither Ctrl+K nor F2 without Ctrl belongs to a view, so both must pass on and leave the
    // choice alone.
    EXPECT_TRUE(press('K', wxMOD_CONTROL));
    EXPECT_TRUE(press(WXK_F2, wxMOD_NONE));
    EXPECT_EQ(selector->getCurrentViewId(), view_id::TEXT);
}

// A view row added to the action table without a handler would let its key
// pass: every row of the selector's part moves to another view and keeps
// its key.
TEST_F(ViewSwitchTest, EveryViewRowOfTheActionTableActs)
{
    build();
    const HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    int rows = 0;
    for (const ActionRow& row : actionTable()) {
        if (row.part != ActionPart::viewSelector)
            continue;
        ++rows;
        // A binding is text joined by plus signs: modifier names first, then the key code as a
        // decimal number.
        const wxString binding = hotkeys.getBinding(hotkeyOf(row.id));
        SCOPED_TRACE(binding.utf8_string());
        long code = 0;
        // A last part that isn't a number ends the test here, before a key of code 0 could be
        // pressed.
        ASSERT_TRUE(binding.AfterLast('+').ToLong(&code));
        const int modifiers = (binding.Contains("CTRL") ? wxMOD_CONTROL : 0) | (binding.Contains("SHIFT") ? wxMOD_SHIFT : 0) |
                              (binding.Contains("ALT") ? wxMOD_ALT : 0);
        // From the group view, or from the text view for the group's own key.
        const int start = row.id == command_ids::viewGroup ? view_id::TEXT : view_id::GROUP;
        selector->selectView(start);
        ASSERT_EQ(selector->getCurrentViewId(), start);
        EXPECT_FALSE(press(static_cast<int>(code), modifiers));
        EXPECT_NE(selector->getCurrentViewId(), start);
    }
    // Without this count the loop would pass even if no row belonged to the selector: six views
    // and two steps make eight.
    EXPECT_EQ(rows, 8);
}

TEST_F(ViewSwitchTest, AClickOnATabSwitchesAndOnTheToggledTabDoesNothing)
{
    build();
    const int before = announced;
    // The text tab is already toggled after build(), so this click must announce nothing.
    selector->getTabs()[0]->click();
    qvtest::pumpEvents();
    EXPECT_EQ(announced, before);
    // The fourth tab is the summary view; the events are pumped before the checks so that the
    // click has been handled.
    selector->getTabs()[3]->click();
    qvtest::pumpEvents();
    EXPECT_EQ(selector->getCurrentViewId(), view_id::SUMMARY);
    EXPECT_FALSE(selector->getTabs()[0]->isToggled());
    EXPECT_TRUE(selector->getTabs()[3]->isToggled());
}

// A tab on a screen with another scale factor.
class ScaledTab : public SelectorTab {
public:
    ScaledTab(wxWindow* parent, double factor) : SelectorTab(parent, view_id::TEXT, "Text"), factor(factor)
    {
        // The base constructor couldn't reach getScale() below, nor was factor set yet, so the
        // sizes are worked out again here.
        refreshScale();
    }
    double getScale() override { return factor; }

private:
    double factor;
};

// The tab's look: pixel probes of both states, and its size per element style.
TEST(SelectorTabTest, DrawsItsStateColoursAndSizesByStyle)
{
    qvtest::TestFrame frame;
    SelectorTab* tab = SelectorTab::create(frame.frame(), view_id::TEXT, "Text");
    tab->SetSize(100, 44);
    for (const bool toggled : {true, false}) {
        tab->setToggled(toggled);
        // Drawn into a bitmap and not read from the screen, so other windows can't disturb the
        // probes.
        const wxBitmap picture = qvtest::renderPaint(wxSize(100, 44), [tab](wxDC& dc) { tab->draw(dc, 0); });
        const wxColour fill = toggled ? wxColour(71, 71, 71) : wxColour(36, 36, 36);
        // Close to the corner and away from the label, so this pixel shows the fill alone.
        EXPECT_TRUE(qvtest::colourNear(picture, wxPoint(3, 3), fill)) << toggled;
        // Some pixel of the label is in the text colour of the state.
        const wxColour ink = toggled ? *wxWHITE : wxColour(179, 178, 178);
        const wxImage image = picture.ConvertToImage();
        bool inked = false;
        // Searches the middle of the tab and stops at the first match. Smoothed letters have few
        // pixels in the full text colour, so one within a tolerance of 8 is enough.
        for (int x = 20; x < 80 && !inked; ++x)
            for (int y = 10; y < 34 && !inked; ++y)
                inked = qvtest::pixelNear(image, wxPoint(x, y), {ink.Red(), ink.Green(), ink.Blue()}, 8);
        EXPECT_TRUE(inked) << toggled;
    }

    ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
    // The registry is shared by the whole program, so its style is kept here and distributed again
    // at the end.
    const int original = registry.getStyle();
    struct Case {
        int style;
        double factor;
        int height;
        int padding;
    };
    // Height and padding grow with the factor: style 2 has 44 and 32, which at 1.25 become 55 and
    // 40; style 0 goes from 32 and 16 to 40 and 20.
    for (const Case& c : {Case{0, 1.0, 32, 16}, Case{1, 1.0, 44, 20}, Case{2, 1.0, 44, 32}, Case{2, 1.25, 55, 40},
                          Case{0, 1.25, 40, 20}}) {
        // Sent before a scaled tab is made, so that one starts in the new style. At factor 1 the
        // existing tab has to follow the change by itself.
        registry.distribute(ElementStyleChange(c.style, ElementStyleChange::WIDTH_BREAKPOINT));
        if (c.factor != 1.0) {
            // The pointer moves to the new tab at once, as the old one may not be used after
            // Destroy().
            tab->Destroy();
            tab = new ScaledTab(frame.frame(), c.factor);
        }
        EXPECT_EQ(tab->getTabHeight(), c.height) << c.style << " x" << c.factor;
        EXPECT_EQ(tab->getHorizontalPadding(), c.padding) << c.style << " x" << c.factor;
        EXPECT_EQ(tab->GetBestSize().y, c.height);
        // A memory DC needs a bitmap selected before it can measure text; one pixel is enough.
        wxBitmap one(1, 1);
        wxMemoryDC measure(one);
        measure.SetFont(tab->getFont());
        // The padding counts on both sides: style 0 at factor 1 adds 2 * 16 = 32 to the width of
        // the text.
        EXPECT_EQ(tab->GetBestSize().x, measure.GetTextExtent("Text").x + 2 * c.padding) << c.style;
    }
    registry.distribute(ElementStyleChange(original, ElementStyleChange::WIDTH_BREAKPOINT));
}

} // namespace
