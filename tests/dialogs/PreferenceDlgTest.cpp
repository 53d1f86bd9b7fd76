// The preferences window: one tab per page, the first selected; a tab shows
// its page; its size; Escape only hides it and showing it again shows the
// same page and the same tree.
#include "PrefTestSupport.h"

#include "../gui/FilterEventHarness.h"
#include "base/Constants.h"
#include "dialogs/DropDownPrefCtrl.h"
#include "dialogs/KeyPrefCtrl.h"
#include "dialogs/PrefDataFactory.h"
#include "dialogs/PrefTexts.h"
#include "dialogs/PreferenceDlg.h"
#include "dialogs/PreferencePanel.h"
#include "gui/QvButton.h"
#include "localisation/TextTables.h"

#include <utility>

namespace {

using qvtest::pumpEvents;

// Each test gets fresh stores, a visible parent frame and one dialog that is built but not yet
// shown. A test that needs the window on screen calls Show(true) and pumps events itself.
class PreferenceDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.show();
        dialog = new PreferenceDlg(frame.frame());
    }
    void TearDown() override
    {
        // Destroying a top-level window only queues its deletion. The events have to run before
        // the list of open dialogs is checked, or the dialog would still be in it.
        dialog->Destroy();
        pumpEvents();
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    }
    void clickTab(int index)
    {
        dialog->getTabs()[size_t(index)]->click();
        pumpEvents();
    }
    // The same index picks a tab and a child of the tree's root, so this holds only while tabs and
    // categories keep the same order. The index is not range-checked.
    bool pageShown(int index) const
    {
        const PrefData::Ptr category = dialog->getItemTree()->getChildren()[size_t(index)];
        return dialog->getPagePanel()->getItemWindow(category->getId())->IsShown();
    }

    // Members are built in this order, so the stores exist before the frame, and both exist before
    // SetUp builds the dialog.
    qvtest::PreferenceStores stores;
    qvtest::TestFrame frame{wxSize(400, 300)};
    FilterEventHarness filter;
    // Not owned by the fixture through C++: TearDown has to call Destroy() on it.
    PreferenceDlg* dialog = nullptr;
};

TEST_F(PreferenceDlgTest, OneTabPerPageAndTheFirstSelected)
{
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetId(), PreferenceDlg::dialogId);
    EXPECT_EQ(dialog->GetTitle(), prefText("PREFERENCES"));
    const char* captions[] = {"PREF_CAT_VIEW", "HOTKEYS", "AUTOSAVE", "LANGUAGE", "PREF_CAT_INFO"};
    ASSERT_EQ(dialog->getTabs().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(captions[i]);
        PreferenceTabButton* tab = dialog->getTabs()[i];
        EXPECT_EQ(tab->getLabel(), prefText(captions[i]));
        EXPECT_EQ(tab->isSelected(), i == 0);
        EXPECT_EQ(tab->getNormalBackground(), i == 0 ? *wxWHITE : wxColour(236, 236, 236));
        // IsShown() reports a window's own flag and not that of its parents, so the pages can be
        // told apart while the dialog itself is still hidden.
        EXPECT_EQ(pageShown(int(i)), i == 0);
    }
    EXPECT_EQ(dialog->getSelectedTab(), dialog->getTabs()[0]);

    // On screen: the white selected tab, a grey one below it, the white page.
    dialog->Show(true);
    pumpEvents();
    const wxBitmap picture = qvtest::captureWindow(dialog);
    const wxRect first = dialog->getTabs()[0]->GetScreenRect();
    const wxRect second = dialog->getTabs()[1]->GetScreenRect();
    // This is the screen position of the client area. Subtracting it turns a screen rectangle into
    // a position in the picture: with the origin at (100, 200), a tab at (130, 250) lies at (30,
    // 50) and is probed at (34, 54), just inside its corner.
    const wxPoint origin = dialog->GetClientAreaOrigin() + dialog->GetScreenPosition();
    EXPECT_TRUE(qvtest::colourNear(picture, first.GetTopLeft() - origin + wxPoint(4, 4), *wxWHITE));
    EXPECT_TRUE(qvtest::colourNear(picture, second.GetTopLeft() - origin + wxPoint(4, 4), wxColour(236, 236, 236)));
    const wxRect page = dialog->getPagePanel()->GetScreenRect();
    EXPECT_TRUE(qvtest::colourNear(picture, page.GetBottomRight() - origin - wxPoint(20, 20), *wxWHITE));
}

TEST_F(PreferenceDlgTest, TabShowsItsPage)
{
    clickTab(2);
    EXPECT_TRUE(dialog->getTabs()[2]->isSelected());
    EXPECT_FALSE(dialog->getTabs()[0]->isSelected());
    // The tab that loses the selection has to take its grey back, or two tabs would look selected.
    EXPECT_EQ(dialog->getTabs()[0]->getNormalBackground(), wxColour(236, 236, 236));
    EXPECT_TRUE(pageShown(2));
    EXPECT_FALSE(pageShown(0));

    // The selected tab again changes nothing.
    clickTab(2);
    EXPECT_TRUE(dialog->getTabs()[2]->isSelected());
    EXPECT_TRUE(pageShown(2));
    // A repeated click must not list the page a second time.
    EXPECT_EQ(dialog->getPagePanel()->getShownIds().size(), 1u);
}

TEST_F(PreferenceDlgTest, SizeAndColumnWidth)
{
    dialog->Show(true);
    pumpEvents();
    EXPECT_EQ(dialog->GetSize(), wxSize(900, 500));
    // The minimum height equals the opening height, so the window can be made 100 narrower but not
    // lower.
    EXPECT_EQ(dialog->GetMinSize(), wxSize(800, 500));
    EXPECT_EQ(dialog->getTabPanel()->GetSize().x, 170);
    for (PreferenceTabButton* tab : dialog->getTabs())
        EXPECT_EQ(tab->GetSize().x, 170);
}

// German and French captions are longer than the English ones: each tab
// shows its caption whole, and each button of a page fits the value column,
// half the page beside the captions.
TEST_F(PreferenceDlgTest, TranslatedCaptionsFitTabsAndColumns)
{
    for (const auto& [language, table] : {std::pair{"de", initGermanTexts()}, std::pair{"fr", initFrenchTexts()}}) {
        SCOPED_TRACE(language);
        PreferenceManager::texts().overlayValues(table);
        // The fixture's dialog was built in SetUp, before the overlay, so each language needs a
        // dialog of its own.
        auto* translated = new PreferenceDlg(frame.frame());
        translated->Show(true);
        pumpEvents();
        for (size_t page = 0; page < translated->getTabs().size(); ++page) {
            PreferenceTabButton* tab = translated->getTabs()[page];
            SCOPED_TRACE(tab->getLabel());
            // The best size is the room the caption asks for; if it exceeds the real width, the
            // caption is cut off.
            EXPECT_LE(tab->GetBestSize().x, tab->GetSize().x);
            tab->click();
            pumpEvents();
            for (const PrefData::Ptr& item : translated->getItemTree()->getChildren()[page]->getChildren()) {
                QvButton* button = translated->getPagePanel()->getItemButton(item->getId());
                // Rows without a button give null and are skipped. Only the direct children of a
                // page are visited, not the items inside a section.
                if (!button)
                    continue;
                SCOPED_TRACE(button->getLabel());
                // In a parent 720 wide the column is (720 - 20) / 2 = 350. The button may be at
                // most 350 wide and has to start at 720 - 350 - 1 = 369 or further right; the 1
                // leaves room for rounding.
                const int column = (button->GetParent()->GetClientSize().x - 20) / 2;
                EXPECT_LE(button->GetBestSize().x, column);
                EXPECT_GE(button->GetPosition().x, button->GetParent()->GetClientSize().x - column - 1);
            }
        }
        translated->Destroy();
        pumpEvents();
    }
}

// The window at a screen scale of 1.5.
class ScaledPreferenceDlg : public PreferenceDlg {
public:
    using PreferenceDlg::PreferenceDlg;
    // While the base constructor runs, a virtual call still reaches the base version, so this
    // scale cannot take effect during construction.
    double getScale() override { return 1.5; }
};

TEST_F(PreferenceDlgTest, SizesFollowTheScale)
{
    auto* scaled = new ScaledPreferenceDlg(frame.frame());
    // Applies the scale of 1.5 now that the derived object is complete.
    scaled->rescale();
    scaled->Show(true);
    pumpEvents();
    // The plain sizes times 1.5: 900 x 500 gives 1350 x 750, the minimum width of 800 gives 1200,
    // and the tab column of 170 gives 255. The -1 leaves the height of that column open.
    EXPECT_EQ(scaled->GetSize(), wxSize(1350, 750));
    EXPECT_EQ(scaled->GetMinSize(), wxSize(1200, 750));
    EXPECT_EQ(scaled->getTabPanel()->GetMinSize(), wxSize(255, -1));
    scaled->Destroy();
    pumpEvents();
}

TEST_F(PreferenceDlgTest, EscapeHidesAndShowingAgainKeepsPageAndTree)
{
    stores.hotkeys().setBinding(KEY_COPY, "CTRL+SHIFT+67");
    dialog->Show(true);
    pumpEvents();
    clickTab(1);
    const PrefData::Ptr copyType = dialog->getItemTree()->getChildren()[1]->getChildren()[1]->getChildren()[0];
    // The cast is unchecked: the path through the tree has to end at an item drawn as a drop-down,
    // so a changed order of sections or items breaks it.
    auto* copyRow = static_cast<DropDownPrefCtrl*>(dialog->getPagePanel()->getItemControl(copyType->getId()));
    const PrefData::Options optionsBefore = copyType->getOptions();

    // Escape is sent to the control inside the page and not to the dialog, so the key has to find
    // its way up from there.
    qvtest::sendKey(copyRow->getControl(), wxEVT_KEY_DOWN, WXK_ESCAPE);
    pumpEvents();
    EXPECT_FALSE(dialog->IsShown());

    // The tree is not built again: the copy options keep the bindings they
    // were built with.
    stores.hotkeys().setBinding(KEY_COPY, "CTRL+SHIFT+88");
    dialog->Show(true);
    pumpEvents();
    EXPECT_TRUE(pageShown(1));
    EXPECT_EQ(dialog->getSelectedTab(), dialog->getTabs()[1]);
    // The same pointer as before shows that the row was kept and not replaced by an equal one.
    EXPECT_EQ(dialog->getPagePanel()->getItemControl(copyType->getId()), copyRow);
    EXPECT_EQ(copyType->getOptions(), optionsBefore);
}

} // namespace

namespace {

TEST_F(PreferenceDlgTest, HotkeyCapturedFromRealKeyboardInput)
{
    // Through the X server the key press comes as a char hook first, then
    // the dialog's own Escape rule would see it.
    dialog->Show(true);
    pumpEvents();
    clickTab(1);
    const PrefData::Ptr project = dialog->getItemTree()->getChildren()[1]->getChildren()[0];
    auto* save = static_cast<KeyPrefCtrl*>(dialog->getPagePanel()->getItemControl(project->getChildren()[3]->getId()));
    // Confirms that the index path above really ended at the save hotkey before its row is used.
    ASSERT_EQ(save->getKey(), SAVE_KEY);
    QvButton* button = save->getKeyButton();

    qvtest::realClick(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    // Capturing starts only once the click has been processed. A key sent earlier would not be
    // taken as the new hotkey.
    ASSERT_TRUE(qvtest::pumpUntil([&] { return save->isCapturing(); }));
    qvtest::realKey('J', wxMOD_CONTROL | wxMOD_SHIFT);
    pumpEvents();
    // The last part of a binding is the key's code: 'J' is 74, so Ctrl+Shift+J is stored as
    // CTRL+SHIFT+74.
    EXPECT_EQ(stores.hotkeys().getBinding(SAVE_KEY), "CTRL+SHIFT+74");
    EXPECT_FALSE(save->isCapturing());

    // The pointer leaves and comes back, as between two clicks of a user.
    qvtest::realMoveTo(dialog->getTabs()[0], wxPoint(5, 5));
    qvtest::realClick(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return save->isCapturing(); }));
    // During a capture Escape ends only the capture: the dialog stays open and the binding from
    // the first round is kept.
    qvtest::realKey(WXK_ESCAPE);
    pumpEvents();
    EXPECT_FALSE(save->isCapturing());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(stores.hotkeys().getBinding(SAVE_KEY), "CTRL+SHIFT+74");
    EXPECT_TRUE(stores.prompts->messages.empty());
}

} // namespace
