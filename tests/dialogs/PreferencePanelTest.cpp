// The page area: every item drawn once, one page shown at a time, the focus
// on the page's first control, links opened through the opener, button items
// reported with their id, and the restart notice once per language change.
#include "PrefTestSupport.h"

#include "base/Constants.h"
#include "dialogs/DropDownPrefCtrl.h"
#include "dialogs/KeyPrefCtrl.h"
#include "dialogs/PrefCtrl.h"
#include "dialogs/PrefDataFactory.h"
#include "dialogs/PrefTexts.h"
#include "dialogs/PreferencePanel.h"
#include "gui/DrawingUtils.h"
#include "gui/DropDownCtrl.h"
#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"
#include "gui/QvLabel.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <filesystem>
#include <set>

namespace {

using qvtest::pumpEvents;

class PreferencePanelTest : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }
    void TearDown() override
    {
        frame->DestroyChildren();
        pumpEvents();
    }

    PreferencePanel* makePanel(PrefData::Ptr tree)
    {
        auto* panel = new PreferencePanel(frame.frame());
        panel->SetSize(frame->GetClientSize());
        panel->setRoot(tree);
        root = tree;
        return panel;
    }
    PrefData::Ptr page(int index) const { return root->getChildren()[size_t(index)]; }
    static bool shown(PreferencePanel* panel, const PrefData::Ptr& item)
    {
        wxWindow* window = panel->getItemWindow(item->getId());
        return window && window->IsShown();
    }
    static void clickItem(PreferencePanel* panel, const PrefData::Ptr& item)
    {
        panel->getItemButton(item->getId())->click();
        pumpEvents();
    }

    qvtest::PreferenceStores stores;
    qvtest::TestFrame frame{wxSize(700, 500)};
    PrefData::Ptr root;
};

// Every item of the subtree, the item itself first.
void collect(const PrefData::Ptr& item, std::vector<PrefData::Ptr>& out)
{
    out.push_back(item);
    for (const PrefData::Ptr& child : item->getChildren())
        collect(child, out);
}

TEST_F(PreferencePanelTest, OnePageIsShownAtATime)
{
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    for (int shownPage = 0; shownPage < 5; ++shownPage) {
        SCOPED_TRACE(shownPage);
        panel->showPage(page(shownPage)->getId());
        EXPECT_EQ(panel->getShownIds(), std::vector<int>{page(shownPage)->getId()});
        for (int other = 0; other < 5; ++other) {
            std::vector<PrefData::Ptr> items;
            collect(page(other), items);
            for (const PrefData::Ptr& item : items)
                EXPECT_EQ(shown(panel, item), other == shownPage) << item->getCaption();
        }
    }

    // Every item but the root has its panel, with the item's id; the column
    // opens with 32 units and closes with 24.
    std::vector<PrefData::Ptr> items;
    collect(root, items);
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_EQ(panel->getItemWindow(items[i]->getId())->GetId(), items[i]->getId());
    wxSizer* column = panel->getItemWindow(page(0)->getId())->GetContainingSizer();
    ASSERT_NE(column, nullptr);
    const wxSizerItemList& entries = column->GetChildren();
    EXPECT_TRUE(entries.front()->IsSpacer());
    EXPECT_EQ(entries.front()->GetSize().y, 32);
    EXPECT_TRUE(entries.back()->IsSpacer());
    EXPECT_EQ(entries.back()->GetSize().y, 24);
    EXPECT_EQ(entries.size(), items.size() + 1);
    // The version row is as high as a control row.
    ASSERT_EQ(panel->getInfoCaptions().size(), 1u);
    EXPECT_EQ(panel->getInfoCaptions()[0]->GetMinSize().y, 32);
}

TEST_F(PreferencePanelTest, FocusGoesToThePagesFirstControl)
{
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    const std::vector<PrefData::Ptr> hotkeySections = page(1)->getChildren();
    const struct {
        int page;
        PrefData::Ptr item;
    } cases[] = {
        {0, page(0)->getChildren()[0]},            // the space-saving check box
        {1, hotkeySections[0]->getChildren()[0]}, // the full screen hotkey
        {2, page(2)->getChildren()[0]},            // the autosave interval
        {4, page(4)->getChildren()[1]},            // the manual link: the version row takes no focus
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        panel->showPage(page(c.page)->getId());
        ASSERT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() != nullptr; }));
        wxWindow* expected = c.item->getKind() == PrefKind::LINK
                                 ? static_cast<wxWindow*>(panel->getItemButton(c.item->getId()))
                                 : panel->getItemControl(c.item->getId())->getControl();
        EXPECT_TRUE(panel->focusFirst(page(c.page)));
        // A field keeps its focus on the native control inside it.
        EXPECT_TRUE(qvtest::pumpUntil([&] { return isWindowWithin(expected, wxWindow::FindFocus()); }));
    }
    EXPECT_EQ(panel->getItemControl(hotkeySections[0]->getChildren()[0]->getId())->GetId(), KeyPrefCtrl::controlId);

    // A page without a focusable item leaves the focus where it was.
    const PrefData::Ptr infoOnly = PrefData::create(PrefKind::CATEGORY, "", "");
    infoOnly->addChild(PrefData::create(PrefKind::INFO, "INFO_LABEL_VERSION", "")->setValueText("1"));
    EXPECT_FALSE(panel->focusFirst(infoOnly));
}

TEST_F(PreferencePanelTest, TwoPagesOfOneTreeKeepToTheirOwnWindows)
{
    // Both pages carry the same item ids: each finds only its own windows.
    PreferencePanel* first = makePanel(PrefDataFactory::getInstance().createRoot());
    first->SetSize(wxRect(0, 0, 700, 240));
    first->showPage(page(0)->getId());
    PreferencePanel* second = makePanel(root);
    second->SetSize(wxRect(0, 250, 700, 240));
    second->showPage(page(2)->getId());
    EXPECT_TRUE(qvtest::pumpUntil([&] { return isWindowWithin(second, wxWindow::FindFocus()); }));
    EXPECT_FALSE(isWindowWithin(first, wxWindow::FindFocus()));
    EXPECT_TRUE(isWindowWithin(second, second->getItemWindow(page(2)->getId())));
    EXPECT_FALSE(first->getItemWindow(page(2)->getId())->IsShown());
    EXPECT_TRUE(first->getItemWindow(page(0)->getId())->IsShown());
    EXPECT_FALSE(second->getItemWindow(page(0)->getId())->IsShown());
}

TEST_F(PreferencePanelTest, ButtonsHaveIdsOfTheirOwn)
{
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    std::vector<PrefData::Ptr> items;
    collect(root, items);
    std::set<int> buttonIds;
    for (const PrefData::Ptr& item : items) {
        if (item->getKind() != PrefKind::LINK && item->getKind() != PrefKind::ACTION)
            continue;
        QvButton* button = panel->getItemButton(item->getId());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getLabel(), item->getCaption());
        EXPECT_NE(button->GetId(), item->getId());
        EXPECT_TRUE(buttonIds.insert(button->GetId()).second);
    }
    EXPECT_EQ(buttonIds.size(), 5u);
}

// A listener of the page's button action that reads the clicked id.
class ClickListener : public ActionListener {
public:
    SlotResult onClick(PreferencePanelActionSlotData data)
    {
        ids.push_back(data.as<PreferencePanel>()->getClickedId());
        return SlotResult::NEXT_SLOT;
    }
    std::vector<int> ids;
};

TEST_F(PreferencePanelTest, ButtonItemsReportTheirIdAndLinksDoNot)
{
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    ClickListener listener;
    panel->PreferencePanelActionObserveable::connect(PreferencePanelAction::BUTTON_CLICKED, &ClickListener::onClick,
                                                     &listener);
    panel->showPage(page(4)->getId());
    const std::vector<PrefData::Ptr> info = page(4)->getChildren();
    clickItem(panel, info[3]);
    clickItem(panel, info[2]);
    EXPECT_EQ(listener.ids, (std::vector<int>{ID_PREF_RESET_HINTS, ID_PREF_SUPPORT_MAIL}));
    clickItem(panel, info[1]);
    EXPECT_EQ(listener.ids.size(), 2u);
    EXPECT_EQ(panel->getClickedId(), ID_PREF_SUPPORT_MAIL);
    EXPECT_EQ(stores.openedUrls, std::vector<wxString>{prefText("MANUAL_LINK")});
}

TEST_F(PreferencePanelTest, LinksOpenWebAddressesAndExistingFolders)
{
    const std::filesystem::path folder = stores.dir.file("httpdocs");
    std::filesystem::create_directory(folder);
    const wxString folderPath(folder.string());
    const struct {
        const char* what;
        wxString description;
        wxString stored; // the value under the link's key
        wxString opened; // empty: nothing opened, the target reported
    } cases[] = {
        {"a web address", "https://www.tarnwick.example/manual.pdf", "", "https://www.tarnwick.example/manual.pdf"},
        {"a plain web address", "http://www.tarnwick.example/", "", "http://www.tarnwick.example/"},
        // A folder whose name holds "http" is still a folder.
        {"a stored folder", "", folderPath, "file://" + folderPath + "/"},
        {"a folder that is gone", "", "/no/such/folder", ""},
        {"nothing stored", "", "", ""},
        {"a relative folder", "", "httpdocs", ""},
        {"another scheme", "javascript:alert(1)", "", ""},
        {"a file address", "file:///etc/passwd", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stores.openedUrls.clear();
        stores.prompts->messages.clear();
        stores.preferences().set(AUTOSAVE_DIR, c.stored);
        const PrefData::Ptr tree = PrefData::create(PrefKind::ROOT, "", "");
        const PrefData::Ptr category = PrefData::create(PrefKind::CATEGORY, "AUTOSAVE", "");
        const PrefData::Ptr link =
            PrefData::create(PrefKind::LINK, "TO_AUTOSAVE_DIR", AUTOSAVE_DIR)->setDescription(c.description);
        tree->addChild(category);
        category->addChild(link);
        PreferencePanel* panel = makePanel(tree);
        panel->showPage(category->getId());
        clickItem(panel, link);
        if (c.opened.empty()) {
            EXPECT_TRUE(stores.openedUrls.empty());
            ASSERT_EQ(stores.prompts->messages.size(), 1u);
            const wxString named = !c.stored.empty() ? c.stored : !c.description.empty() ? c.description : link->getCaption();
            EXPECT_EQ(stores.prompts->messages[0], fillTexts(prefText("ERROR_FILE_NOT_EXISTS"), {named}));
        } else {
            EXPECT_EQ(stores.openedUrls, std::vector<wxString>{c.opened});
            EXPECT_TRUE(stores.prompts->messages.empty());
        }
        EXPECT_EQ(panel->getClickedId(), -1);
        panel->Destroy();
        pumpEvents();
    }
}

TEST_F(PreferencePanelTest, RestartNoticeOncePerLanguageChange)
{
    stores.preferences().set(LANGUAGE, "en");
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    // A second build registers once again, not twice.
    panel->setRoot(root);
    const wxString notice = prefText("RESTART_AFTER_CHANGE");
    auto notices = [&] { return std::count(stores.prompts->messages.begin(), stores.prompts->messages.end(), notice); };

    stores.preferences().set(LANGUAGE, "de");
    // Not inside the store's notification: after it.
    EXPECT_EQ(notices(), 0);
    pumpEvents();
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(stores.prompts->parents.back(), panel);

    // The stored language again: no change, no notice. Back to the language
    // in use at start: a change like any other.
    stores.preferences().set(LANGUAGE, "de");
    pumpEvents();
    EXPECT_EQ(notices(), 1);
    stores.preferences().set(LANGUAGE, "en");
    pumpEvents();
    EXPECT_EQ(notices(), 2);

    // Other preferences of the dialog announce nothing.
    stores.preferences().set(LINES_CODES, "10");
    stores.preferences().set(SPACE_SAVING_MODE, "1");
    pumpEvents();
    EXPECT_EQ(notices(), 2);

    // Chosen in the page's own drop-down: stored, and announced once.
    auto* language = static_cast<DropDownPrefCtrl*>(panel->getItemControl(page(3)->getChildren()[0]->getId()));
    DropDownCtrl* dropDown = language->getDropDown();
    dropDown->selectOption(dropDown->getOptions()[3], true);
    pumpEvents();
    EXPECT_EQ(stores.preferences().getString(LANGUAGE), "tr");
    EXPECT_EQ(notices(), 3);
    dropDown->selectOption(dropDown->getOptions()[3], true);
    pumpEvents();
    EXPECT_EQ(notices(), 3);
}

TEST_F(PreferencePanelTest, PreferencesChangeWhileTheNoticeIsUp)
{
    stores.preferences().set(LANGUAGE, "en");
    stores.preferences().set(SPACE_SAVING_MODE, "0");
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    auto* spaceSaving = static_cast<CheckBoxPrefCtrl*>(panel->getItemControl(page(0)->getChildren()[0]->getId()));
    // While the modal notice is up, the window is resized: the element
    // style switches space saving off and on, and a row registers anew.
    qvtest::RecordingObserver late;
    stores.prompts->whileShown = [&] {
        stores.preferences().notifyKind1(SPACE_SAVING_MODE);
        stores.preferences().set(SPACE_SAVING_MODE, "1");
        stores.preferences().addObserver(&late, LANGUAGE);
        stores.preferences().notifyKind2(SPACE_SAVING_MODE);
    };
    stores.preferences().set(LANGUAGE, "fr");
    pumpEvents();
    EXPECT_EQ(stores.prompts->messages.size(), 1u);
    EXPECT_TRUE(spaceSaving->getCheckBox()->isChecked());
    EXPECT_TRUE(spaceSaving->getCheckBox()->IsEnabled());
    stores.preferences().set(LANGUAGE, "tr");
    EXPECT_EQ(late.heard.size(), 1u);
    stores.preferences().removeObserverAllKeys(&late);
    pumpEvents();
}

} // namespace
