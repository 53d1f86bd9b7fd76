// The preference tree: items, their ids and lookup, and the whole tree the
// factory builds with its keys, captions, options and extras.
#include "PrefTestSupport.h"

#include "base/Constants.h"
#include "dialogs/PrefData.h"
#include "dialogs/PrefDataFactory.h"
#include "dialogs/PrefTexts.h"

#include <string>

namespace {

using qvtest::PreferenceStores;

// Checks preference items built by hand, then the complete tree from PrefDataFactory against a
// table. For the comparison flatten() turns the tree into a list of depth and item pairs, and
// entry i of that list must match row i of treeRows. Tests that read captions, option texts or
// hotkeys create a PreferenceStores first, because it installs the texts and bindings those are
// taken from. The later tests reach single items by their position in the tree, so inserting or
// moving an item means changing both the table and those indexes.
TEST(PrefDataTest, AutomaticIdsCountOnAndExplicitIdsLeaveTheCounter)
{
    const PrefData::Ptr first = PrefData::create(PrefKind::CHECK, "", "A");
    const PrefData::Ptr fixed = PrefData::create(PrefKind::ACTION, "", "", 42);
    const PrefData::Ptr next = PrefData::create(PrefKind::CHECK, "", "B");
    EXPECT_GE(first->getId(), PrefData::firstAutomaticId);
    EXPECT_EQ(fixed->getId(), 42);
    EXPECT_EQ(next->getId(), first->getId() + 1);
}

TEST(PrefDataTest, FindByIdSearchesTheSubtreeInDisplayOrder)
{
    // The tree is root with page and late below it, and early below page. Depth first the order is
    // root, page, early, late; a search level by level would meet late before early and fail the
    // test.
    const PrefData::Ptr root = PrefData::create(PrefKind::ROOT, "", "");
    const PrefData::Ptr page = PrefData::create(PrefKind::CATEGORY, "", "");
    const PrefData::Ptr early = PrefData::create(PrefKind::CHECK, "", "EARLY", 7);
    const PrefData::Ptr late = PrefData::create(PrefKind::CHECK, "", "LATE", 7);
    root->addChild(page);
    page->addChild(early);
    root->addChild(late);

    // The item the search starts from is itself a candidate.
    EXPECT_EQ(root->findById(root->getId()), root);
    // Duplicate ids: the one met first in display order.
    EXPECT_EQ(root->findById(7), early);
    // The search goes downwards only: page is a sibling of late, so it is not found from there.
    EXPECT_EQ(late->findById(page->getId()), nullptr);
    EXPECT_EQ(root->findById(-5), nullptr);

    // The child list handed out is a copy.
    std::vector<PrefData::Ptr> children = root->getChildren();
    // Adds to the local vector only; the root still has its two children, page and late.
    children.push_back(page);
    EXPECT_EQ(root->getChildren().size(), 2u);
}

TEST(PrefDataTest, ChainingSettersHandBackTheItem)
{
    // Items exist only through create(), so a chain always has an owner to
    // share and never throws.
    PrefData::Ptr item;
    // Each setter returns a shared pointer to the same item, so the last one keeps it alive when
    // the temporaries of the chain are gone. The commas in the option list stand inside the
    // parentheses of setOptions(), so the macro still sees a single argument.
    ASSERT_NO_THROW(item = PrefData::create(PrefKind::CHOICE, "", "K")
                               ->setDescription("d")
                               ->setValueText("v")
                               ->setRequestText("r")
                               ->setOptions({{"one", "1"}})
                               ->addAllowedKey(13)
                               ->addAllowedKey(13)
                               ->setNumeric(true)
                               ->setNeedsRestart(true)
                               ->setRange(1, 5));
    EXPECT_EQ(item->getDescription(), "d");
    EXPECT_EQ(item->getValueText(), "v");
    EXPECT_EQ(item->getRequestText(), "r");
    EXPECT_EQ(item->getOptions().size(), 1u);
    // Adding a key twice keeps both entries; the list is not a set. The outer parentheses stop the
    // macro from splitting its argument at the comma in the braces.
    EXPECT_EQ(item->getAllowedKeys(), (std::vector<int>{13, 13}));
    EXPECT_TRUE(item->isNumeric());
    EXPECT_TRUE(item->needsRestart());
    EXPECT_EQ(item->getMinimum(), 1);
    EXPECT_EQ(item->getMaximum(), 5);
}

TEST(PrefDataTest, CaptionIsTheTextOfItsKey)
{
    // Must come before the captions are read, since it loads the English texts.
    PreferenceStores stores;
    EXPECT_EQ(PrefData::create(PrefKind::CHECK, "PREF_TEXT_AS_MONO", TEXT_AS_MONO)->getCaption(),
              prefText("PREF_TEXT_AS_MONO"));
    // A missing text gives an empty string, so the comparison above would also hold if the key
    // were unknown on both sides. This line rules that out.
    EXPECT_FALSE(prefText("PREF_TEXT_AS_MONO").empty());
    // An unknown key gives an empty caption, not the key itself and not an error.
    EXPECT_EQ(PrefData::create(PrefKind::CHECK, "NO_SUCH_TEXT_KEY", TEXT_AS_MONO)->getCaption(), "");
}

TEST(PrefDataTest, FillTextsReplacesStringConversionsInOrder)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"%s (without %s)", "A (without B)"},
        {"Hotkey %s is used for -%ls-. ", "Hotkey A is used for -B-. "},
        // A third conversion has no value: it stays.
        {"%s %s %s", "A B %s"},
        // Other conversions are never read as arguments.
        {"%d%% of %s", "%d%% of A"},
        {"no conversion", "no conversion"},
        {"%", "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The two values are handed out from left to right, one for each %s or %ls. In "%d%% of
        // %s" the %d and %% use up nothing, so %s still gets A, and B is left over without harm.
        EXPECT_EQ(fillTexts(c.text, {"A", "B"}), c.expected);
    }
}

// One row per item of the tree, in display order. captionKey null: a hotkey
// item, captioned by its hotkey's label key.
struct TreeRow {
    // 0 for the root, 1 for a page, 2 or 3 for what lies below it.
    int depth;
    PrefKind kind;
    // Empty for items that store no preference, such as pages and sections.
    const char* key;
    const char* captionKey;
    const char* values; // stored values of the options, joined by ","
    bool numeric;
    bool restart;
    // Tells only whether a request text exists; its wording is checked in ExtrasCarryTheirTexts.
    bool request;
    // True means the allowed keys are exactly the Return key, false that the list is empty.
    bool enterAllowed;
};

// The comma goes in front of each value except the first: options with the values 1, 2 and 3 give
// "1,2,3". An item without options gives an empty string, which is what its table row holds.
std::string joinValues(const PrefData::Options& options)
{
    std::string joined;
    for (const auto& [text, value] : options)
        joined += (joined.empty() ? "" : ",") + value.ToStdString();
    return joined;
}

// Appends the item before its children, so out receives a parent directly ahead of its subtree,
// the same order in which treeRows is written. The caller passes the depth of the first item, and
// each level below adds one.
void flatten(const PrefData::Ptr& item, int depth, std::vector<std::pair<int, PrefData::Ptr>>& out)
{
    out.emplace_back(depth, item);
    for (const PrefData::Ptr& child : item->getChildren())
        flatten(child, depth + 1, out);
}

// Short forms for the kinds that recur in the table; the rarer kinds are written out in their
// rows.
constexpr PrefKind C = PrefKind::CATEGORY, S = PrefKind::SECTION, H = PrefKind::HOTKEY, K = PrefKind::CHECK,
                   D = PrefKind::CHOICE;

// Rows are matched by position alone. A new item needs its row at exactly the place where the
// factory adds it, otherwise the rows after it are compared with the wrong items.
const TreeRow treeRows[] = {
    {0, PrefKind::ROOT, "", "", "", false, false, false, false},
    {1, C, "", "PREF_CAT_VIEW", "", false, false, false, false},
    {2, K, "SPACE_SAVING_MODE", "SPACE_SAVING_MODE", "", false, false, false, false},
    {2, D, "LINES_TEXTS", "LINES_TEXTS", "1,2,3,5,10", true, false, false, false},
    {2, D, "LINES_GROUPS", "LINES_GROUPS", "1,2,3,5,10", true, false, false, false},
    {2, D, "LINES_CODES", "LINES_CODES", "1,2,3,5,10", true, false, false, false},
    {2, D, "VISIBLE_CODINGS_IN_EDITOR", "VISIBLE_CODINGS_IN_EDITOR", "1,2,3,4,5,6,7,8,9,10", true, false, false, false},
    {2, D, "VISIBLE_CODINGS_IN_COMMENTS", "VISIBLE_CODINGS_IN_COMMENTS", "1,2,3,4,5,6,7,8,9,10", true, false, false,
     false},
    {2, K, "TEXT_AS_MONO", "PREF_TEXT_AS_MONO", "", false, false, false, false},
    {2, K, "COMMENT_AS_MONO", "PREF_COMMENT_AS_MONO", "", false, false, false, false},
    {2, K, "FIXED_WIDTH_MODE", "PREF_TEXT_IN_FIXED_WIDTH", "", false, false, true, false},
    // Ten values, no 2.
    {2, D, "SEARCHRESULT_WORDRANGE", "SEARCH_RESULT_WORD_RANGE", "1,3,5,10,15,20,25,30,35,40", true, false, false,
     false},
    {2, D, "CODEMANAGER_INSERT_BOTTOM", "INSERT_CODES", "0,1", false, false, false, false},
    {1, C, "", "HOTKEYS", "", false, false, false, false},
    {2, S, "", "PREF_CAT_PROJECT", "", false, false, false, false},
    {3, H, "FULLSCREEN_KEY", nullptr, "", false, false, false, true},
    {3, H, "HELP_KEY", nullptr, "", false, false, false, false},
    {3, H, "KEY_NEW_TEXT", nullptr, "", false, false, false, false},
    {3, H, "SAVE_KEY", nullptr, "", false, false, false, false},
    {3, H, "SAVEAS_KEY", nullptr, "", false, false, false, false},
    {3, H, "LOAD_KEY", nullptr, "", false, false, false, false},
    {2, S, "", "PREF_TEXT_AND_SEARCH", "", false, false, false, false},
    {3, D, "COPY_TYPE", "PREF_COPY_TYPE", "0,1", false, false, false, false},
    {3, H, "SELECT_MEMO_OR_QUOTE_KEY", nullptr, "", false, false, false, false},
    {3, H, "OPEN_SEARCH_KEY", nullptr, "", false, false, false, false},
    {3, H, "SEARCH_PREV_KEY", nullptr, "", false, false, false, true},
    {3, H, "SEARCH_NEXT_KEY", nullptr, "", false, false, false, true},
    {3, H, "ZOOM_IN_KEY", nullptr, "", false, false, false, false},
    {3, H, "ZOOM_OUT_KEY", nullptr, "", false, false, false, false},
    {3, H, "BOLD_KEY", nullptr, "", false, false, false, false},
    {3, H, "ITALIC_KEY", nullptr, "", false, false, false, false},
    {3, H, "UNDERLINE_KEY", nullptr, "", false, false, false, false},
    {3, H, "STRIKETHROUGH_KEY", nullptr, "", false, false, false, false},
    {3, H, "NO_STYLE_KEY", nullptr, "", false, false, false, false},
    {2, S, "", "PREF_MEMO_AND_CODES", "", false, false, false, false},
    {3, H, "MEMO_KEY", nullptr, "", false, false, false, false},
    {3, H, "SHOW_HIDE_MEMOS_KEY", nullptr, "", false, false, false, false},
    {3, H, "CODE_WITH_LASTCODE_KEY", nullptr, "", false, false, false, false},
    {3, H, "NEW_CODE_KEY", nullptr, "", false, false, false, false},
    {3, H, "SHOW_HIDE_CODINGS_KEY", nullptr, "", false, false, false, false},
    {2, S, "", "VIEWS", "", false, false, false, false},
    {3, H, "KEY_VIEW_TEXT", nullptr, "", false, false, false, false},
    {3, H, "KEY_VIEW_SELECTION", nullptr, "", false, false, false, false},
    {3, H, "KEY_VIEW_GROUP", nullptr, "", false, false, false, false},
    {3, H, "KEY_VIEW_SUMMARY", nullptr, "", false, false, false, false},
    {3, H, "KEY_VIEW_DISTRIBUTION", nullptr, "", false, false, false, false},
    {3, H, "KEY_VIEW_SEARCH", nullptr, "", false, false, false, false},
    {3, H, "KEY_VIEW_FORWARD", nullptr, "", false, false, false, false},
    {3, H, "KEY_VIEW_BACKWARD", nullptr, "", false, false, false, false},
    {3, H, "KEY_SHOW_HIDE_TEXTMANAGER", nullptr, "", false, false, false, false},
    {3, H, "KEY_SHOW_HIDE_CODEMANAGER", nullptr, "", false, false, false, false},
    {2, S, "", "TRANSCRIPTION", "", false, false, false, false},
    {3, H, "PLAY_HOTKEY", nullptr, "", false, false, false, false},
    {3, H, "PLAYPAUSE_HOTKEY", nullptr, "", false, false, false, false},
    {3, H, "STOP_HOTKEY", nullptr, "", false, false, false, false},
    {3, H, "REWIND_HOTKEY", nullptr, "", false, false, false, false},
    {3, H, "FORWARD_HOTKEY", nullptr, "", false, false, false, false},
    {3, H, "TIMESTAMP_HOTKEY", nullptr, "", false, false, false, false},
    {1, C, "", "AUTOSAVE", "", false, false, false, false},
    {2, D, "AUTOSAVE_TIME", "AUTOSAVE_INTERVAL", "1,2,5,10,20,30,40,50,60", true, false, false, false},
    {2, PrefKind::FOLDER, "AUTOSAVE_DIR", "AUTOSAVE_LOCATION", "", false, false, false, false},
    {2, PrefKind::LINK, "AUTOSAVE_DIR", "TO_AUTOSAVE_DIR", "", false, false, false, false},
    {1, C, "", "LANGUAGE", "", false, false, false, false},
    {2, D, "LANGUAGE", "LANGUAGE", "de,en,fr,tr,pt", false, true, false, false},
    {1, C, "", "PREF_CAT_INFO", "", false, false, false, false},
    {2, PrefKind::INFO, "", "INFO_LABEL_VERSION", "", false, false, false, false},
    {2, PrefKind::LINK, "", "PREF_MANUAL", "", false, false, false, false},
    {2, PrefKind::ACTION, "", "HELP_PER_MAIL", "", false, false, false, false},
    {2, PrefKind::ACTION, "", "HINTS_TO_DEFAULT", "", false, false, false, false},
    {2, PrefKind::ACTION, "", "PREFERENCES_TO_DEFAULT", "", false, false, false, false},
};

TEST(PrefDataFactoryTest, TreeHoldsEveryPageWithItsItemsInOrder)
{
    // Has to exist before createRoot(), and is also asked below for the label keys of the hotkeys.
    PreferenceStores stores;
    std::vector<std::pair<int, PrefData::Ptr>> items;
    flatten(PrefDataFactory::getInstance().createRoot(), 0, items);
    // Stops the test on a different count, because the loop uses the index of items to read
    // treeRows as well.
    ASSERT_EQ(items.size(), std::size(treeRows));
    for (size_t i = 0; i < items.size(); ++i) {
        const TreeRow& row = treeRows[i];
        const auto& [depth, item] = items[i];
        // A null captionKey must not be streamed as a C string, so hotkey rows print an empty text
        // instead.
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << row.key << " " << (row.captionKey ? row.captionKey : ""));
        EXPECT_EQ(depth, row.depth);
        EXPECT_EQ(item->getKind(), row.kind);
        EXPECT_EQ(item->getKey(), row.key);
        // A hotkey row has no caption key of its own. The hotkey table supplies the label key for
        // the preference key, and that label key is then looked up like the others.
        const wxString captionKey = row.captionKey ? wxString(row.captionKey) : stores.hotkeys().getLabelKey(row.key);
        EXPECT_EQ(item->getCaption(), prefText(captionKey));
        // The root is left out because its caption key is empty, and so is its caption. For the
        // other items an empty caption would mean that both sides of the comparison above found no
        // text.
        if (depth > 0) {
            EXPECT_FALSE(item->getCaption().empty()) << "the text store has no text for the caption";
        }
        EXPECT_EQ(joinValues(item->getOptions()), row.values);
        EXPECT_EQ(item->isNumeric(), row.numeric);
        EXPECT_EQ(item->needsRestart(), row.restart);
        // The two sides are negated against each other: a row with request set to true needs a
        // text that is not empty.
        EXPECT_EQ(item->getRequestText().empty(), !row.request);
        // Compares the whole list, so an extra allowed key fails as well as a missing one.
        EXPECT_EQ(item->getAllowedKeys(), row.enterAllowed ? std::vector<int>{WXK_RETURN} : std::vector<int>{});
    }
}

TEST(PrefDataFactoryTest, ExtrasCarryTheirTexts)
{
    PreferenceStores stores;
    const PrefData::Ptr root = PrefDataFactory::getInstance().createRoot();
    // In the order of the table: view, hotkeys, autosave, language, info.
    const std::vector<PrefData::Ptr> pages = root->getChildren();
    // The indexes 0 to 4 used below are valid only with five pages.
    ASSERT_EQ(pages.size(), 5u);

    // Index 8 is the ninth entry of the view page, FIXED_WIDTH_MODE, the only row of the table
    // with a request text.
    const PrefData::Ptr fixedWidth = pages[0]->getChildren()[8];
    EXPECT_EQ(fixedWidth->getRequestText(), prefText("FIXED_WIDTH_REQUEST"));
    // Index 10 is CODEMANAGER_INSERT_BOTTOM with the stored values 0 and 1, so 0 stands for top
    // and 1 for bottom.
    const PrefData::Options insert = pages[0]->getChildren()[10]->getOptions();
    EXPECT_EQ(insert[0].first, prefText("TOP"));
    EXPECT_EQ(insert[1].first, prefText("BOTTOM"));

    // The options come in the order de, en, fr, tr, pt, which puts French at index 2.
    const PrefData::Options languages = pages[3]->getChildren()[0]->getOptions();
    EXPECT_EQ(languages[0].first, "Deutsch");
    // The literal is split after \xA7 because a hex escape takes in as many hex digits as follow,
    // and the "a" of "ais" is one.
    EXPECT_EQ(languages[2].first, wxString::FromUTF8("Fran\xC3\xA7" "ais"));

    // The autosave link has no address: it opens the folder under its key.
    EXPECT_EQ(pages[2]->getChildren()[2]->getDescription(), "");
    const std::vector<PrefData::Ptr> info = pages[4]->getChildren();
    EXPECT_EQ(info[0]->getValueText(), PRODUCT_LABEL);
    EXPECT_EQ(info[1]->getDescription(), prefText("MANUAL_LINK"));
    // These three actions carry fixed ids, so they can be recognised whatever the automatic
    // counter has reached.
    EXPECT_EQ(info[2]->getId(), ID_PREF_SUPPORT_MAIL);
    EXPECT_EQ(info[3]->getId(), ID_PREF_RESET_HINTS);
    EXPECT_EQ(info[4]->getId(), ID_PREF_RESET_PREFERENCES);

    // A second tree: new automatic ids, the same fixed ones.
    const PrefData::Ptr again = PrefDataFactory::getInstance().createRoot();
    // The counter is not reset between trees. The manual link serves for comparison because it has
    // an automatic id, unlike the three actions after it.
    EXPECT_GT(again->getId(), info[1]->getId());
    EXPECT_NE(again->findById(ID_PREF_RESET_HINTS), nullptr);
}

TEST(PrefDataFactoryTest, CopyOptionsNameTheCurrentBindings)
{
    PreferenceStores stores;
    // Both bindings are set before the section is built, since its option texts name the keys
    // bound at that time. The number in a binding is a key code: 67 is the letter C.
    stores.hotkeys().setBinding(KEY_COPY, "CTRL+SHIFT+67");
    stores.hotkeys().setBinding(KEY_COPY_WITH_REFERENCE, "CTRL+67");
    // Builds this one section without the rest of the tree; its first child is the COPY_TYPE
    // choice.
    const PrefData::Ptr copyType = PrefDataFactory::getInstance().createTextAndSearchHotkeys()->getChildren()[0];
    const PrefData::Options options = copyType->getOptions();
    ASSERT_EQ(options.size(), 2u);
    // Value 0 names the KEY_COPY binding first and the one with reference in brackets; value 1 has
    // them the other way round. Both parts are made wxString so that the pair has the same type as
    // an option.
    EXPECT_EQ(options[0], std::make_pair(wxString("Ctrl+Shift+C (without Ctrl+C)"), wxString("0")));
    EXPECT_EQ(options[1], std::make_pair(wxString("Ctrl+C (without Ctrl+Shift+C)"), wxString("1")));
}

} // namespace
