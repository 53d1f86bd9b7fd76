// The tool bar and its vertical twin: sizes per width class and element
// style, the menus and their enable states from the project and the command
// stack, the switches, the tool tips with their hotkeys, and the picture.
#include "toolbars/ToolBar.h"
#include "toolbars/ToolBarSync.h"

#include "../app/ShellTestSupport.h"
#include "GuiTest.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "controllers/ToolBarButtonController.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/ProjectUpdater.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvButton.h"
#include "gui/QvLastFilesMenuPopup.h"
#include "gui/QvMenuPopup.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <cmath>
#include <map>
#include <type_traits>
#include <vector>

namespace {

// Sends the style to the listeners through the registry singleton, tagged as a width-breakpoint
// change. The style outlives a test, so TearDown sets the initial one again.
void setStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

// The member order matters: the stores are built before the frame and destroyed after it, so they
// exist for as long as the windows do. Bars are children of the frame and go with it unless a test
// destroys them earlier.
class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the projects' empty flags, as in the program.
        ProjectUpdater::getInstance();
        project = ProjectRegistry::createProject();
        // The project is current before any test calls makeBar(), so a bar built there finds it.
        // The command stack is created for the same project, which ties undo and redo to it.
        ProjectRegistry::setCurrentProject(project);
        CommandStack::create(project);
    }
    // Runs before the members are destroyed, so a bar still in the frame lives through both the
    // style change and the loss of the current project. The registries are process-wide, and what
    // is not reset here would reach the next test.
    void TearDown() override
    {
        setStyle(ElementStyleRegistry::initialStyle);
        ProjectRegistry::setCurrentProject(nullptr);
    }

    // The frame owns both the bar, as its child, and the sizer, through SetSizer(), so callers
    // delete neither. Layout() gives the bar its size at once, and the height can be checked
    // without showing the frame.
    ToolBar* makeBar()
    {
        auto* bar = new ToolBar(frame.frame(), ToolBar::windowId);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(bar, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        return bar;
    }
    // Looks for the first entry with the id. A missing id records a failure as well as returning
    // false, so an EXPECT_FALSE on an entry that is not in the menu cannot pass unnoticed.
    static bool entryEnabled(QvMenuPopup* menu, int id)
    {
        for (wxWindow* entry : menu->getEntries()) {
            if (entry->GetId() == id)
                return entry->IsEnabled();
        }
        ADD_FAILURE() << "no entry " << id;
        return false;
    }
    // Keeps the menu's order and includes separators under their own id, so a comparison also
    // checks where the groups are divided.
    static std::vector<int> entryIds(QvMenuPopup* menu)
    {
        std::vector<int> ids;
        for (wxWindow* entry : menu->getEntries())
            ids.push_back(entry->GetId());
        return ids;
    }

    qvtest::ShellStores stores;
    qvtest::TestFrame frame{wxSize(900, 300)};
    Project::Ptr project;
};

TEST(ToolBarSizing, NumbersFollowWidthClassStyleAndHeight)
{
    struct Case {
        double width;
        int style;
        int height;
        double square, wide, small, large;
    };
    // In every row the wide size is 1.28125 times the square and the small gap a quarter of it: 24
    // gives 30.75 and 6. The large gap is 0.9375 of the square for styles 0 and 2 (24 gives 22.5),
    // but much smaller for style 1.
    const Case cases[] = {
        {1280, 1, 44, 21.751, 27.868, 5.438, 8.063},
        // The height caps the buttons and then the large gaps.
        {1280, 0, 32, 20.364, 26.091, 5.091, 19.091},
        {1680, 2, 44, 24.0, 30.75, 6.0, 22.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const ToolBarSizes sizes = computeToolBarSizes(c.width, c.style, c.height, 1.0);
        EXPECT_NEAR(sizes.square, c.square, 0.001);
        EXPECT_NEAR(sizes.wide, c.wide, 0.001);
        EXPECT_NEAR(sizes.smallGap, c.small, 0.001);
        EXPECT_NEAR(sizes.largeGap, c.large, 0.001);
    }
    // A larger scale gives the same unscaled sizes while nothing caps them.
    const ToolBarSizes doubled = computeToolBarSizes(2560, 1, 88, 2.0);
    // 2560 and 88 divided by the scale of 2 are 1280 and 44, the input of the first row, hence the
    // same square.
    EXPECT_NEAR(doubled.square, 21.751, 0.001);
}

TEST_F(ToolBarTest, BreakpointSizesButtonsAndGapsAndTheVerticalBarFollows)
{
    struct Case {
        int style;
        double width;
        int square, wide, small, large, edge;
        wxSize verticalWide;
        int verticalTop;
    };
    // The horizontal figures are those of the sizing test cut down to whole pixels, not rounded:
    // 21.751 becomes 21, 27.868 becomes 27 and 30.75 becomes 30.
    const Case cases[] = {
        {1, 1280, 21, 27, 5, 8, 30, wxSize(21, 16), 12},
        {0, 1280, 20, 26, 5, 19, 16, wxSize(20, 15), 6},
        {2, 1680, 24, 30, 6, 22, 30, wxSize(24, 18), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The style is set before the bar is built, because the height is checked before any width
        // arrives.
        setStyle(c.style);
        ToolBar* bar = makeBar();
        auto* vertical = new VerticalToolBar(frame.frame(), ToolBar::windowId);
        ToolBarSync sync(bar, vertical);
        struct Listener : ActionListener {
            SlotResult heard(ToolBarActionSlotData)
            {
                ++count;
                return SlotResult::NEXT_SLOT;
            }
            int count = 0;
        } listener;
        bar->ToolBarActionObserveable::connect(ToolBarAction::ICON_WIDTH_CHANGED, &Listener::heard, &listener);
        const int height = c.style == 0 ? 32 : 44;
        EXPECT_EQ(bar->GetSize().GetHeight(), height);
        // As the breakpoint controller does: the value first, then the notice.
        bar->setValue(c.width);
        bar->onBreakpointChanged(BreakpointChange(true, 1, c.width, false, 0, 0, false));
        // setValue() and the notice together make one announcement. A second one would mean that
        // the sizes are passed on twice for one breakpoint.
        EXPECT_EQ(listener.count, 1);
        EXPECT_EQ(bar->getButton(ToolBar::mainButtonId)->getIconSize(), wxSize(c.square, c.square));
        EXPECT_EQ(bar->getButton(command_ids::undo)->getIconSize(), wxSize(c.wide, c.square));
        EXPECT_EQ(bar->getSmallGaps().front()->GetSize().GetWidth(), c.small);
        EXPECT_EQ(bar->getLargeGaps().front()->GetSize().GetWidth(), c.large);
        EXPECT_EQ(bar->getEdgeSpacers().front()->GetSize().GetWidth(), c.edge);
        // The column keeps undo and redo as wide as the others, and lower.
        EXPECT_EQ(vertical->getButton(command_ids::memoSwitch)->getIconSize(), wxSize(c.square, c.square));
        EXPECT_EQ(vertical->getButton(command_ids::redo)->getIconSize(), c.verticalWide);
        EXPECT_EQ(vertical->getTopSpacer()->GetSize().GetHeight(), c.verticalTop);
        // A breakpoint of its own does not move the column.
        vertical->onBreakpointChanged(BreakpointChange(true, 1, 3000, false, 0, 0, false));
        EXPECT_EQ(vertical->getButton(command_ids::redo)->getIconSize(), c.verticalWide);
        // SetSizer(nullptr) deletes the old sizer while the bar it refers to still exists. Both
        // bars are then destroyed, so the next style starts with a frame that holds neither.
        frame->SetSizer(nullptr);
        bar->Destroy();
        vertical->Destroy();
        qvtest::pumpEvents();
    }
}

TEST_F(ToolBarTest, VerticalBarTakesTheHorizontalSizesAsGiven)
{
    struct Case {
        int style;
        double square;
        wxSize wideIcon;
        int top;
    };
    const Case cases[] = {{1, 21.751, wxSize(21, 16), 12}, {0, 20.364, wxSize(20, 15), 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        setStyle(c.style);
        auto* vertical = new VerticalToolBar(frame.frame(), ToolBar::windowId);
        // The second argument matches no gap in any case, yet the icons and the top spacer must
        // come out as in the breakpoint test for the same styles. The column therefore derives
        // them from the square and the style alone.
        vertical->resizeButtons(c.square, 99);
        EXPECT_EQ(vertical->getButton(ToolBar::saveButtonId)->getIconSize(),
                  wxSize(int(c.square), int(c.square)));
        EXPECT_EQ(vertical->getButton(command_ids::undo)->getIconSize(), c.wideIcon);
        EXPECT_EQ(vertical->getTopSpacer()->GetSize().GetHeight(), c.top);
        vertical->Destroy();
    }
    // The buttons outside the bars follow the horizontal bar's icon width.
    setStyle(1);
    ToolBar* bar = makeBar();
    // The sync accepts a missing column. The button below is never handed to the bar or the sync;
    // it only asks to follow, and must go from 18 to 21 pixels.
    ToolBarSync sync(bar, nullptr);
    auto* follower = new QvButton(frame.frame(), wxID_ANY, wxSize(18, 18), ToolBar::iconSvg("plus"), wxALIGN_CENTER);
    follower->followToolBarIconSize();
    bar->setValue(1280);
    bar->updateButtonSizes();
    EXPECT_EQ(follower->getIconSize(), wxSize(21, 21));
}

TEST_F(ToolBarTest, BothBarsAreComponentsBuiltOnce)
{
    static_assert(std::is_base_of_v<Component<ToolBarData, ToolBarState>, ToolBar>);
    // Counts direct children only, so buttons inside the menus' own windows do not add to the
    // eight.
    const auto buttons = [](wxWindow* bar) {
        int count = 0;
        for (wxWindow* child : bar->GetChildren())
            count += dynamic_cast<QvButton*>(child) != nullptr;
        return count;
    };
    ToolBar* bar = makeBar();
    auto* vertical = new VerticalToolBar(frame.frame(), ToolBar::windowId);
    // The cast gives both list elements one type, without which the braced list would not compile.
    for (ToolBar* built : {bar, static_cast<ToolBar*>(vertical)}) {
        EXPECT_TRUE(built->isInitialised());
        EXPECT_EQ(buttons(built), 8);
        built->init();
        EXPECT_EQ(buttons(built), 8) << "a second init builds nothing more";
    }
    vertical->Destroy();
}

TEST_F(ToolBarTest, MenusCarryTheActionsInTheirOrder)
{
    ToolBar* bar = makeBar();
    const int separator = QvMenuPopup::separatorId;
    EXPECT_EQ(entryIds(bar->getMainMenu()), (std::vector<int>{196, 257, separator, 126}));
    const std::vector<int> open = entryIds(bar->getLastFilesMenu());
    // Guards the iterator arithmetic below, which needs three entries. Only these are compared,
    // since the menu also lists recent files and its length can vary.
    ASSERT_GE(open.size(), 3u);
    EXPECT_EQ(std::vector<int>(open.begin(), open.begin() + 3), (std::vector<int>{197, separator, 195}));
    EXPECT_EQ(entryIds(bar->getSaveMenu()), (std::vector<int>{198, 199}));
    EXPECT_EQ(entryIds(bar->getExportMenu()), (std::vector<int>{206, 205, 207, 200, 201, 204, 203}));
    // Labels are the rows' texts.
    const auto* first = dynamic_cast<QvButton*>(bar->getExportMenu()->getEntries().front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLabel(), L"Memos and comments\u2026");
    // Every menu is opened by a click on its button, and closed by a second.
    for (QvMenuPopup* menu : bar->getMenus()) {
        auto* anchor = dynamic_cast<QvButton*>(menu->getAnchor());
        ASSERT_NE(anchor, nullptr);
        // The export button is built disabled, as the enable-state test checks, so it is enabled
        // by hand to let one loop cover every menu.
        anchor->Enable(true);
        frame.show();
        anchor->click();
        qvtest::pumpEvents();
        EXPECT_TRUE(menu->IsShown()) << anchor->GetId();
        anchor->click();
        qvtest::pumpEvents();
        EXPECT_FALSE(menu->IsShown()) << anchor->GetId();
    }
}

// A press soon after a click reaches the button as a double click: the menu
// that an entry closed opens again, and a second one closes it.
TEST_F(ToolBarTest, APressSoonAfterAClickOpensTheMenuAgain)
{
    ToolBar* bar = makeBar();
    frame.show();
    for (QvMenuPopup* menu : bar->getMenus()) {
        auto* anchor = dynamic_cast<QvButton*>(menu->getAnchor());
        ASSERT_NE(anchor, nullptr);
        anchor->Enable(true);
        SCOPED_TRACE(anchor->GetId());
        anchor->click();
        qvtest::pumpEvents();
        ASSERT_TRUE(menu->IsShown());
        // Hides the menu without another press on the button, as an entry does when it is chosen.
        // The button's last mouse action is still the opening click.
        menu->close();
        // wxWidgets reports the second press of a quick pair as a double click instead of another
        // button-down, so a button that handles only the latter would ignore it.
        qvtest::sendMouse(anchor, wxEVT_LEFT_DCLICK, {3, 3});
        qvtest::pumpEvents();
        EXPECT_TRUE(menu->IsShown());
        qvtest::sendMouse(anchor, wxEVT_LEFT_DCLICK, {3, 3});
        qvtest::pumpEvents();
        EXPECT_FALSE(menu->IsShown());
    }
}

TEST_F(ToolBarTest, EnableStatesFollowTheCurrentProjectAndTheStack)
{
    ToolBar* bar = makeBar();
    QvMenuPopup* exports = bar->getExportMenu();
    QvButton* exportButton = bar->getButton(ToolBar::exportButtonId);
    // Built: export, undo and redo off, save off.
    EXPECT_FALSE(exportButton->IsEnabled());
    EXPECT_FALSE(bar->getButton(command_ids::undo)->IsEnabled());
    EXPECT_FALSE(entryEnabled(bar->getSaveMenu(), 198));
    EXPECT_TRUE(entryEnabled(bar->getSaveMenu(), 199));

    // Another project's events change nothing.
    const auto other = ProjectRegistry::createProject();
    // This project is never made current, so the bar must ignore it even though both changes would
    // matter for the current one.
    other->setEmpty(false);
    other->setDirty(true);
    EXPECT_FALSE(exportButton->IsEnabled());
    EXPECT_FALSE(bar->getStates().isDirty);

    // The first code: content, every export flag but the view's and the
    // frequency table's (its controller waits for a text as well), and a
    // dirty project.
    CommandStack::execute(Command::createNewCodeCommand(L"First", project->getRootCode(), -1));
    EXPECT_TRUE(exportButton->IsEnabled());
    EXPECT_TRUE(bar->getStates().hasContent);
    for (const int id : {205, 206, 200})
        EXPECT_TRUE(entryEnabled(exports, id)) << id;
    for (const int id : {204, 203, 207})
        EXPECT_FALSE(entryEnabled(exports, id)) << id;
    bar->setExportDistributionEnabled(true);
    EXPECT_TRUE(entryEnabled(exports, 207));
    // Compares with the project's own flag, so the check holds whether or not the command made it
    // dirty. The explicit setDirty(true) then makes the enabled case certain.
    EXPECT_EQ(entryEnabled(bar->getSaveMenu(), 198), project->isDirty());
    project->setDirty(true);
    EXPECT_TRUE(entryEnabled(bar->getSaveMenu(), 198));
    EXPECT_TRUE(bar->getButton(command_ids::undo)->IsEnabled());
    EXPECT_FALSE(bar->getButton(command_ids::redo)->IsEnabled());

    // Undo and redo by the buttons follow the stack.
    bar->getButton(command_ids::undo)->click();
    qvtest::pumpEvents();
    // The stack held a single command, so one undo leaves nothing more to undo and one step to
    // redo.
    EXPECT_FALSE(bar->getButton(command_ids::undo)->IsEnabled());
    EXPECT_TRUE(bar->getButton(command_ids::redo)->IsEnabled());
    bar->getButton(command_ids::redo)->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(bar->getButton(command_ids::undo)->IsEnabled());

    // The export switch overrides each entry's own flag; 201 stays.
    bar->setXhtmlExportEnabled(true);
    EXPECT_TRUE(entryEnabled(exports, 203));
    // 203 and 207 were enabled by their own setters just before, so finding them disabled shows
    // that the general switch wins over a flag that is still set.
    bar->setExportEnabled(false);
    EXPECT_FALSE(exportButton->IsEnabled());
    for (const int id : {205, 206, 207, 200, 204, 203})
        EXPECT_FALSE(entryEnabled(exports, id)) << id;
    EXPECT_TRUE(entryEnabled(exports, 201));
}

TEST_F(ToolBarTest, SwitchesFlipAndAnnounceOnceEach)
{
    ToolBar* bar = makeBar();
    struct Listener : ActionListener {
        SlotResult memo(ToolBarActionSlotData)
        {
            heard.push_back("memo");
            return SlotResult::NEXT_SLOT;
        }
        SlotResult search(ToolBarActionSlotData)
        {
            heard.push_back("search");
            return SlotResult::NEXT_SLOT;
        }
        std::vector<std::string> heard;
    } listener;
    bar->ToolBarActionObserveable::connect(ToolBarAction::ON_MEMO_BUT, &Listener::memo, &listener);
    bar->ToolBarActionObserveable::connect(ToolBarAction::ON_SEARCH_BUT, &Listener::search, &listener);
    EXPECT_TRUE(bar->isMemoButtonActive());
    EXPECT_FALSE(bar->isSearchButtonActive());
    // Hands the bar a button event with one of its external ids, as a control elsewhere would.
    // ProcessEvent() runs the handler before it returns.
    const auto send = [bar](int id) {
        wxCommandEvent command(wxEVT_BUTTON, id);
        command.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(command);
    };
    struct Step {
        std::function<void()> act;
        bool memo, search;
        std::vector<std::string> heard;
    };
    // The steps build on each other and cannot be reordered. Memo starts on and search off; three
    // memo toggles leave memo off, which is why the first setter call, with false, is the one that
    // changes nothing.
    const Step steps[] = {
        {[bar] { bar->getButton(command_ids::memoSwitch)->click(); }, false, false, {"memo"}},
        {[bar] { bar->getButton(command_ids::memoSwitch)->click(); }, true, false, {"memo"}},
        {[&] { send(ToolBar::externalMemoToggleId); }, false, false, {"memo"}},
        {[&] { send(ToolBar::externalSearchToggleId); }, false, true, {"search"}},
        {[bar] { bar->getButton(command_ids::searchSwitch)->click(); }, false, false, {"search"}},
        // The setters switch silently, and only on a change.
        {[bar] { bar->setMemoButtonActive(false); }, false, false, {}},
        {[bar] { bar->setMemoButtonActive(true); }, true, false, {}},
        {[bar] { bar->setSearchButtonActive(true); }, true, true, {}},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        step.act();
        qvtest::pumpEvents();
        EXPECT_EQ(bar->isMemoButtonActive(), step.memo);
        EXPECT_EQ(bar->isSearchButtonActive(), step.search);
        // Takes the notices and empties the list, so each step is compared with its own only. A
        // repeated or unexpected notice fails as surely as a missing one.
        EXPECT_EQ(std::exchange(listener.heard, {}), step.heard);
    }
}

TEST_F(ToolBarTest, ToolTipsNameTheHotkeysAndFollowTheirBindings)
{
    ToolBar* bar = makeBar();
    HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    const wxString undoBefore = bar->getButton(command_ids::undo)->GetToolTipText();
    EXPECT_EQ(undoBefore, hotkeys.getLabelWithKeyText(UNDO_KEY));
    EXPECT_EQ(bar->getButton(ToolBar::openButtonId)->GetToolTipText(),
              hotkeys.appendKeyText("Open and import files", LOAD_KEY));
    EXPECT_EQ(bar->getButton(ToolBar::mainButtonId)->GetToolTipText(), "Main menu");
    // The memo tip says what a click will do.
    EXPECT_TRUE(bar->getButton(command_ids::memoSwitch)->GetToolTipText().StartsWith("Hide Memos"));

    hotkeys.setBinding(UNDO_KEY, "CTRL+SHIFT+85");
    EXPECT_NE(bar->getButton(command_ids::undo)->GetToolTipText(), undoBefore);
    // The expected text is asked for again after the rebinding, so the test need not know how the
    // key is written. The check before it rules out that both texts simply stayed the same.
    EXPECT_EQ(bar->getButton(command_ids::undo)->GetToolTipText(), hotkeys.getLabelWithKeyText(UNDO_KEY));
    // Also needed as cleanup: the manager is shared by the whole process, and the changed binding
    // would otherwise stay for later tests.
    hotkeys.resetToDefaults();
    EXPECT_EQ(bar->getButton(command_ids::undo)->GetToolTipText(), undoBefore);
}

TEST_F(ToolBarTest, RecentProjectsGoToTheOpenMenu)
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    // Emptied before the bar is built, so that paths left in the preferences cannot turn up in the
    // exact lists below.
    for (const wxString& key : {LAST_PROJECT_01, LAST_PROJECT_02, LAST_PROJECT_03})
        preferences.set(key, wxString());
    ToolBar* bar = makeBar();
    bar->updateLastFiles("/tmp/a.qvl3", false);
    bar->updateLastFiles("/tmp/b.qvl3", false);
    EXPECT_EQ(bar->getLastFilesMenu()->getPaths(), (std::vector<wxString>{"/tmp/b.qvl3", "/tmp/a.qvl3"}));
    // A recovered project's file takes the place of its autosaved copy.
    bar->updateLastFiles("/tmp/c.qvl3", true);
    EXPECT_EQ(bar->getLastFilesMenu()->getPaths(), (std::vector<wxString>{"/tmp/c.qvl3", "/tmp/a.qvl3"}));
    bar->getLastFilesMenu()->clearList();
    // With nothing to replace, the path is added.
    bar->updateLastFiles("/tmp/d.qvl3", true);
    EXPECT_EQ(bar->getLastFilesMenu()->getPaths(), std::vector<wxString>{"/tmp/d.qvl3"});
    bar->getLastFilesMenu()->clearList();
}

TEST_F(ToolBarTest, WhiteIconsOnTheDarkBarAndAToggledMemoButton)
{
    setStyle(1);
    ToolBar* bar = makeBar();
    frame.show();
    bar->setValue(1280);
    bar->updateButtonSizes();
    // The new icon sizes can move the buttons, so the layout and the pending events come before
    // the capture. The rectangles read later then match the picture.
    frame->Layout();
    qvtest::pumpEvents();
    const wxBitmap picture = qvtest::captureWindow(bar);
    ASSERT_TRUE(picture.IsOk());
    // This point lies in the left edge spacer, 30 pixels wide in style 1, so no icon can colour
    // it.
    EXPECT_TRUE(qvtest::colourNear(picture, wxPoint(2, 2), wxColour(36, 36, 36)));
    const wxImage shot = picture.ConvertToImage();
    // The brightest pixel of a button: bright for the toggled memo switch,
    // dim for the disabled export button.
    const auto brightest = [&shot](wxWindow* button) {
        // GetRect() is relative to the bar, the window that was captured, so it indexes the
        // picture directly. GetBottom() and GetRight() are the last pixels inside, hence the
        // inclusive loops. One channel is enough for white icons on a grey bar.
        const wxRect area = button->GetRect();
        int best = 0;
        for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
            for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
                best = std::max(best, int(shot.GetRed(x, y)));
        }
        return best;
    };
    // No state is set first: a new bar has memo on and search off, and without content export is
    // disabled. That gives the three brightness levels compared below.
    const int memo = brightest(bar->getButton(command_ids::memoSwitch));
    const int search = brightest(bar->getButton(command_ids::searchSwitch));
    const int exportIcon = brightest(bar->getButton(ToolBar::exportButtonId));
    EXPECT_GT(memo, 200);
    EXPECT_GT(memo, search);
    EXPECT_GT(search, exportIcon);
    EXPECT_LT(exportIcon, 120);
}

} // namespace
