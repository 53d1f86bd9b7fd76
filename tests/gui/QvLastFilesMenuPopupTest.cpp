// The last-files menu over the program's preference store in a private data
// folder: where its entries go beside the owner's, what choosing a path and
// clearing the list tell the owner, and what the store keeps.
#include "FilterEventHarness.h"
#include "GuiTest.h"
#include "ModalRun.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"
#include "gui/QvButton.h"
#include "gui/QvLastFilesMenuPopup.h"

#include <vector>

namespace {

using Menu = QvLastFilesMenuPopup;
constexpr int menuId = 3100;
constexpr int ownerOpenId = 3101;
constexpr int ownerFuseId = 3102;

// Three paths whose shortened texts are all the same.
const wxString folder = "/home/ana/" + wxString('f', 60);
const wxString paths[] = {folder + "/first.qvl3", folder + "/second.qvl3", folder + "/third.qvl3"};

// Each test runs on a store in its own folder: SetUp() opens it, makeMenu() fills the list and
// builds a menu over it, and `heard` collects the button events that reach the owner frame.
class QvLastFilesMenuPopupTest : public qvtest::DialogFixture<Menu> {
protected:
    void SetUp() override
    {
        // The base comes first because the frame it provides is bound to below.
        DialogFixture::SetUp();
        initPreferences(wxString::FromUTF8(dir.path().string()) + "/");
        PreferenceManager::texts().set("CLEAR_LIST", "Clear list");
        PreferenceManager::texts().set("LAST_OPENED", "Last opened");
        // Skip() lets the event go on after it is noted, so listening here does not change how it
        // is handled.
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            heard.push_back({event.GetId(), event.GetString()});
            event.Skip();
        });
    }
    void TearDown() override
    {
        // The base is torn down while the folder's store is still the current one. Only then does
        // a manager without a folder take its place, so no later test works on this one's store.
        DialogFixture::TearDown();
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(""));
        PreferenceManager::texts().remove("CLEAR_LIST");
        PreferenceManager::texts().remove("LAST_OPENED");
    }

    // A menu with the owner's two entries, then the list stored before.
    Menu* makeMenu(bool atFront, bool withClear, bool heading, const std::vector<wxString>& stored)
    {
        PreferenceManager& store = PreferenceManager::preferences();
        LastFilesList list("LAST_PROJECT_0");
        list.load(store);
        // The table test calls this repeatedly under one key, and each round leaves paths[2]
        // behind. Without the clear the next menu would start with three paths instead of two.
        list.clear(store);
        // A file added later ranks as more recent, so the list is fed from its end: {paths[1],
        // paths[0]} adds paths[0], then paths[1], and paths[1] ends up on top, as in `stored`.
        for (auto path = stored.rbegin(); path != stored.rend(); ++path)
            list.addFile(store, *path);
        auto* menu = new Menu(frame.frame(), menuId, 0, "LAST_PROJECT_0", withClear);
        dialog = menu;
        menu->setEntriesAtFront(atFront);
        menu->setShowHeading(heading);
        menu->addButton("Open project", ownerOpenId, "");
        menu->addButton("Fuse project", ownerFuseId, "");
        menu->load();
        return menu;
    }
    static std::vector<int> ids(Menu* menu)
    {
        std::vector<int> result;
        for (wxWindow* entry : menu->getEntries())
            result.push_back(entry->GetId());
        return result;
    }
    // Path entries share one id, so they are told apart by position, the most recent first.
    std::vector<wxWindow*> pathEntries(Menu* menu)
    {
        std::vector<wxWindow*> result;
        for (wxWindow* entry : menu->getEntries())
            if (entry->GetId() == Menu::pathEntryId)
                result.push_back(entry);
        return result;
    }

    struct Heard {
        int id;
        wxString text;
        // Lets a whole vector be compared, which also checks the number and order of events.
        bool operator==(const Heard&) const = default;
    };

    // Constructed before SetUp() and destroyed after TearDown(), so the folder outlasts the store
    // that uses it.
    qvtest::TempDir dir;
    FilterEventHarness filter;
    std::vector<Heard> heard;
};

TEST_F(QvLastFilesMenuPopupTest, OwnEntriesStandBeforeOrAfterTheOwners)
{
    const int P = Menu::pathEntryId, S = Menu::pathsSeparatorId, C = Menu::clearEntryId,
              T = Menu::clearSeparatorId, H = Menu::headingId;
    struct Case {
        const char* what;
        bool atFront, withClear, heading;
        std::vector<int> expected;
    };
    // Each row reads from top to bottom. At the front, S divides the list from the owner's
    // entries; at the end with a clear entry, T does that and S stands between the clear entry and
    // the paths. Without a clear entry T goes too and S remains.
    const Case cases[] = {
        {"at the front", true, true, false, {P, P, T, C, S, ownerOpenId, ownerFuseId}},
        {"at the front with heading", true, true, true, {H, P, P, T, C, S, ownerOpenId, ownerFuseId}},
        {"at the front without clear entry", true, false, false, {P, P, S, ownerOpenId, ownerFuseId}},
        {"at the end", false, true, true, {ownerOpenId, ownerFuseId, T, C, S, P, P}},
        {"at the end without clear entry", false, false, false, {ownerOpenId, ownerFuseId, S, P, P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu* menu = makeMenu(c.atFront, c.withClear, c.heading, {paths[1], paths[0]});
        EXPECT_EQ(ids(menu), c.expected);
        // Most recent first, shown shortened, the full path as tool tip.
        const std::vector<wxWindow*> entries = pathEntries(menu);
        ASSERT_EQ(entries.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(static_cast<QvButton*>(entries[i])->getLabel(), shortenPath(paths[1 - i]));
            // The shortened labels are equal, so only the tool tip proves the order: entry 0 must
            // carry paths[1].
            EXPECT_EQ(entries[i]->GetToolTipText(), paths[1 - i]);
        }
        // Adding rebuilds the entries in the same places.
        menu->addFile(paths[2]);
        // Fetched anew, since `entries` was filled before the rebuild.
        EXPECT_EQ(pathEntries(menu).size(), 3u);
        EXPECT_EQ(pathEntries(menu)[0]->GetToolTipText(), paths[2]);
        menu->Destroy();
        // Destruction can be deferred to the event loop, so it runs before the next menu is built.
        qvtest::pumpEvents();
    }
}

TEST_F(QvLastFilesMenuPopupTest, ChoosingAPathSendsItsFullPathToTheOwner)
{
    Menu* menu = makeMenu(true, true, false, {paths[0], paths[1], paths[2]});
    menu->popup();
    qvtest::pumpEvents();
    qvtest::realClick(pathEntries(menu)[2], {5, 5});
    qvtest::pumpEvents();
    EXPECT_FALSE(menu->IsShown());
    // Exactly one event arrives, under the menu's id and not the entry's, with the full path that
    // the label could not supply.
    EXPECT_EQ(heard, (std::vector<Heard>{{menuId, paths[2]}}));
}

TEST_F(QvLastFilesMenuPopupTest, ClearingEmptiesTheStoreAndKeepsTheOwnersEntries)
{
    Menu* menu = makeMenu(true, true, true, {paths[0], paths[1]});
    menu->popup();
    qvtest::pumpEvents();
    // Heading 0, paths 1 and 2, separator 3, clear entry 4. The id is asserted before the click,
    // so a changed layout stops the test here.
    wxWindow* clear = menu->getEntries()[4];
    ASSERT_EQ(clear->GetId(), Menu::clearEntryId);
    qvtest::realClick(clear, {5, 5});
    qvtest::pumpEvents();

    EXPECT_FALSE(menu->IsShown());
    // The owner sees the clear entry's own event.
    EXPECT_EQ(heard, (std::vector<Heard>{{Menu::clearEntryId, ""}}));
    // With no paths left, the heading and both separators disappear along with the clear entry.
    EXPECT_EQ(ids(menu), (std::vector<int>{ownerOpenId, ownerFuseId}));
    EXPECT_TRUE(menu->getPaths().empty());
    // Keys are the list's name plus a number from 1, and they must be gone, not just empty.
    for (const char* key : {"LAST_PROJECT_01", "LAST_PROJECT_02", "LAST_PROJECT_03", "LAST_PROJECT_04"})
        EXPECT_FALSE(PreferenceManager::preferences().hasKey(key)) << key;
    // As the next start of the program reads it.
    initPreferences(wxString::FromUTF8(dir.path().string()) + "/");
    menu->load();
    EXPECT_EQ(ids(menu), (std::vector<int>{ownerOpenId, ownerFuseId}));
}

TEST_F(QvLastFilesMenuPopupTest, ReplacingTheMostRecentPathRenamesItsEntry)
{
    Menu* menu = makeMenu(false, false, false, {paths[0], paths[1]});
    menu->replaceMostRecent("/home/ana/renamed.qvl3");
    // The new path takes the first place without adding an entry, and paths[1] stays second.
    EXPECT_EQ(menu->getPaths(), (std::vector<wxString>{"/home/ana/renamed.qvl3", paths[1]}));
    const std::vector<wxWindow*> entries = pathEntries(menu);
    ASSERT_EQ(entries.size(), 2u);
    // This path is short enough to be shown whole.
    EXPECT_EQ(static_cast<QvButton*>(entries[0])->getLabel(), "/home/ana/renamed.qvl3");
    EXPECT_EQ(PreferenceManager::preferences().getString("LAST_PROJECT_01"), "/home/ana/renamed.qvl3");
}

} // namespace
