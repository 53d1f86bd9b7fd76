/*
 * Exercises PreferenceManager as a key and value store kept in a text file: parsing, saving, typed
 * access, defaults, resets and notices to observers. The fixture ties a store to a path in a fresh
 * temporary folder where no file exists yet, so tests write raw bytes before Load or read them
 * after a save to check both directions. Loading, defaults and overlays change memory only, while
 * set and a reset write the file when a value changes. Several tests therefore use a missing file
 * as proof that nothing was saved.
 */
#include "base/PreferenceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>

#include "PreferenceTestSupport.h"
#include "TempDir.h"
#include "utils/StringConversion.h"

namespace {

using qvtest::LogCapture;
using qvtest::readFileBytes;
using qvtest::RecordingObserver;
using qvtest::writeFileBytes;

// Passing the size keeps null bytes inside the text. Bytes that are not valid UTF-8 give an empty
// string.
wxString wx(const std::string& utf8)
{
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir.file("prefs.pref"); }
    wxString path() const { return wx(file().string()); }

    // The order of these members matters: the store's path is built from dir, and the observer,
    // declared last, is destroyed while the store still exists.
    qvtest::TempDir dir;
    PreferenceManager store{wx(dir.file("prefs.pref").string())};
    RecordingObserver observer;
};

TEST_F(PreferenceStoreTest, LinesSplitAtTheFirstEqualsSignAndKeepBlanks)
{
    // Traced line by line: "a=b=c" splits into a and "b=c"; "=x" has no key and is dropped, as is
    // the blank line; "flag" becomes a key with an empty value. CR LF, LF and a lone CR each end a
    // line, and the last line needs no end. Of the two "later" lines the second wins, which leaves
    // five keys.
    writeFileBytes(file(), "a=b=c\r\n=x\r\n\r\nflag\r\n key = v \nlater=1\nlater=2\rlast=no end");
    EXPECT_TRUE(store.Load());

    EXPECT_EQ(store.getString("a"), "b=c");
    EXPECT_TRUE(store.hasKey("flag"));
    EXPECT_EQ(store.getString("flag"), "");
    EXPECT_EQ(store.getString(" key "), " v ");
    EXPECT_FALSE(store.hasKey("key"));
    EXPECT_EQ(store.getString("later"), "2");
    EXPECT_EQ(store.getString("last"), "no end");
    EXPECT_FALSE(store.hasKey(""));
    EXPECT_EQ(store.getValues().size(), 5u);
}

TEST_F(PreferenceStoreTest, SaveWritesSortedLinesEndedByCrLf)
{
    // The order goes by character code, not by alphabet: "B" (0x42) comes before "a_b" (0x61), and
    // that before "b" (0x62).
    store.setDefault("b", "1", false);
    store.setDefault("B", "2", false);
    store.setDefault("a_b", "3", false);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFileBytes(file()), "B=2\r\na_b=3\r\nb=1\r\n");

    // A store without entries still creates its file, with no bytes in it.
    PreferenceManager empty(wx(dir.file("empty.pref").string()));
    ASSERT_TRUE(empty.save());
    EXPECT_TRUE(std::filesystem::exists(dir.file("empty.pref")));
    EXPECT_EQ(readFileBytes(dir.file("empty.pref")), "");
}

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndLoad)
{
    // These values could be mistaken for file syntax. The backslash entry holds a real backslash
    // followed by n, which must not come back as a line break. The literal after \x9F is split
    // because the hex escape would otherwise take in the letter e.
    const std::vector<std::pair<wxString, wxString>> entries = {
        {"equals", "a=b=c"},
        {"lineBreaks", "one\ntwo\r\nthree\rfour\n"},
        {"backslashes", "C:\\new\\table \\n is not a break"},
        {"nonAscii", wx("Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xC3\xA7")},
        {"beyondBmp", wx("\xF0\x9F\x98\x80 and \xF0\x90\x8D\x88")},
        {"blanks", "  padded  "},
        {"empty", ""},
        {wx("k\xC3\xA9y with space"), "plain"},
    };
    for (const auto& [key, value] : entries)
        store.setDefault(key, value, false);
    ASSERT_TRUE(store.save());

    PreferenceManager reloaded(path());
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.getValues().size(), entries.size());
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key.utf8_string());
        EXPECT_EQ(reloaded.getString(key), value);
    }
    // Plain values are written as they are; one entry is one line.
    const std::string bytes = readFileBytes(file());
    // An equals sign in a value needs no escape, because reading splits at the first one only.
    EXPECT_NE(bytes.find("equals=a=b=c\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("beyondBmp=\xF0\x9F\x98\x80 and"), std::string::npos);
    EXPECT_NE(bytes.find("lineBreaks=one\\ntwo\\r\\nthree\\rfour\\n\r\n"), std::string::npos);
    // Eight entries give exactly eight LF bytes, so no break inside a value has reached the file
    // unescaped.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), static_cast<long>(entries.size()));
}

TEST_F(PreferenceStoreTest, AFirstKeyBeginningWithAByteOrderMarkKeepsIt)
{
    // Read after the file's own mark, the key begins with U+FEFF; saved as
    // the first line it must not pass for a mark the next read drops.
    writeFileBytes(file(), "\xEF\xBB\xBF\xEF\xBB\xBFkey=v\r\n");
    ASSERT_TRUE(store.Load());
    ASSERT_TRUE(store.save());
    PreferenceManager reloaded(path());
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.getValues().size(), 1u);
    EXPECT_EQ(reloaded.getString(wx("\xEF\xBB\xBFkey")), "v");
}

TEST_F(PreferenceStoreTest, SetNotifiesAndWritesOnlyWhenTheValueChanges)
{
    store.addObserver(&observer, "X");
    store.set("X", "1");
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0].first, "X");
    EXPECT_EQ(observer.heard[0].second, PreferenceChange::Set);
    EXPECT_EQ(readFileBytes(file()), "X=1\r\n");

    // With the file gone, a needless write would show, since it would create the file again.
    std::filesystem::remove(file());
    store.set("X", "1");
    EXPECT_EQ(observer.heard.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file()));

    // An absent key set to the empty text is entered, but nothing is told.
    store.addObserver(&observer, "E");
    store.set("E", "");
    EXPECT_EQ(observer.heard.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(store.hasKey("E"));
    // The save writes the whole store, so the entry that was so far only in memory reaches the
    // file here.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFileBytes(file()), "E=\r\nX=1\r\n");
}

TEST_F(PreferenceStoreTest, TypedValuesAreDecimalText)
{
    store.setInt("n", -42);
    store.setBool("t", true);
    store.setBool("f", false);
    // A null pointer is accepted and still enters the key.
    store.setText("null", nullptr);
    store.setDefaultInt("d", 7, false);
    EXPECT_EQ(store.getString("n"), "-42");
    EXPECT_EQ(store.getString("t"), "1");
    EXPECT_EQ(store.getString("f"), "0");
    EXPECT_TRUE(store.hasKey("null"));
    EXPECT_EQ(store.getString("d"), "7");

    struct Case {
        const char* text;
        int number;
        bool flag;
    };
    // The number is read from the front: leading blanks are skipped and reading stops at the first
    // other character, so "12abc" gives 12 and "abc" gives 0. A number too large for int is held
    // at the nearest limit. The flag is true just for the number 1, so "01" and "1x" count as
    // true, but "2" and "true" do not.
    const Case cases[] = {
        {"1", 1, true},       {"01", 1, true},     {"1x", 1, true},     {"  1", 1, true},
        {"", 0, false},       {"0", 0, false},     {"2", 2, false},     {"true", 0, false},
        {"12abc", 12, false}, {"abc", 0, false},   {"-5", -5, false},   {"+3", 3, false},
        {"99999999999", INT_MAX, false},           {"-99999999999", INT_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.setDefault("v", c.text, false);
        EXPECT_EQ(store.getInt("v"), c.number);
        // getLong keeps to the limits of int as well: 99999999999 gives INT_MAX even where long
        // has 64 bits.
        EXPECT_EQ(store.getLong("v"), c.number);
        EXPECT_EQ(store.getBool("v"), c.flag);
    }
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_FALSE(store.getBool("absent"));
}

TEST_F(PreferenceStoreTest, DefaultsReplaceLoadedValuesSoOwnersRegisterThemFirst)
{
    writeFileBytes(file(), "K=7\r\n");
    ASSERT_TRUE(store.Load());
    // Called after Load, setDefault overwrites the file's 7 with 5. Defaults must be registered
    // before Load if stored values are to win.
    store.setDefault("K", "5", false);
    EXPECT_EQ(store.getString("K"), "5");
    // Neither setDefault nor Load writes.
    EXPECT_EQ(readFileBytes(file()), "K=7\r\n");
}

TEST_F(PreferenceStoreTest, RemoveNotifiesAlsoForAnAbsentKeyAndIgnoresTheDefault)
{
    store.setDefault("K", "5", true);
    store.addObserver(&observer, "K");
    store.addObserver(&observer, "absent");
    // Removal leaves no fallback: although 5 was registered as the default, getString answers with
    // empty text until a reset.
    store.remove("K");
    store.remove("absent");
    EXPECT_FALSE(store.hasKey("K"));
    EXPECT_EQ(store.getString("K"), "");
    ASSERT_EQ(observer.heard.size(), 2u);
    EXPECT_EQ(observer.heard[0].second, PreferenceChange::Removed);
    EXPECT_EQ(observer.heard[1].first, "absent");
    EXPECT_FALSE(std::filesystem::exists(file()));

    // Resetting brings the removed resettable key back.
    store.resetAllToDefaults();
    EXPECT_EQ(store.getString("K"), "5");
    EXPECT_EQ(readFileBytes(file()), "K=5\r\n");
}

TEST_F(PreferenceStoreTest, ResetRestoresResettableKeysOnly)
{
    // The third argument marks a key as resettable; "kept" is registered without it and stays out
    // of resets.
    store.setDefault("R1", "1", true);
    store.setDefault("R2", "2", true);
    store.setDefault("kept", "3", false);
    store.addObserver(&observer, "R1");
    store.addObserver(&observer, "R2");

    store.resetAllToDefaults(); // everything at its default: silent, no file
    EXPECT_TRUE(observer.heard.empty());
    EXPECT_FALSE(std::filesystem::exists(file()));

    writeFileBytes(file(), "R1=10\r\nkept=30\r\n");
    // Load turns R1 into 10 without a notice. The reset then tells of R1 alone, since R2 was not
    // in the file and still has its default.
    ASSERT_TRUE(store.Load());
    store.resetAllToDefaults();
    EXPECT_EQ(store.getString("R1"), "1");
    EXPECT_EQ(store.getString("R2"), "2");
    EXPECT_EQ(store.getString("kept"), "30");
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0].first, "R1");
    // R2 was not in the file before; it appears now because a reset that changes something saves
    // the whole store.
    EXPECT_EQ(readFileBytes(file()), "R1=1\r\nR2=2\r\nkept=30\r\n");

    store.resetToDefault(""); // no key: nothing
    EXPECT_FALSE(store.hasKey(""));
}

TEST_F(PreferenceStoreTest, RemovingListedKeysForgetsOnlyTheHints)
{
    // Registering a hint key does not create an entry. HINT_B never gets a value here, yet its
    // observer is told of the removal.
    store.addHintKey("HINT_A");
    store.addHintKey("HINT_B");
    writeFileBytes(file(), "HINT_A=1\r\nOTHER_HINT=1\r\n");
    ASSERT_TRUE(store.Load());
    store.addObserver(&observer, "HINT_B");

    store.removeListedKeys();
    EXPECT_FALSE(store.hasKey("HINT_A"));
    EXPECT_EQ(store.getString("OTHER_HINT"), "1");
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0].second, PreferenceChange::Removed);
    // Memory only, until the next save.
    EXPECT_EQ(readFileBytes(file()), "HINT_A=1\r\nOTHER_HINT=1\r\n");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFileBytes(file()), "OTHER_HINT=1\r\n");
}

TEST_F(PreferenceStoreTest, ObserversHearTheirOwnKeyInRegistrationOrder)
{
    std::vector<int> order;
    // All observers write their tags into one shared list, which makes the order of calls across
    // them comparable. The list is held by reference and must outlive them.
    struct Tagged : PreferenceObserver {
        Tagged(std::vector<int>& log, int tag) : log(log), tag(tag) {}
        void preferenceChanged(const wxString&, PreferenceChange) override { log.push_back(tag); }
        std::vector<int>& log;
        int tag;
    };
    Tagged first(order, 1), second(order, 2), other(order, 3);
    // Registered in the opposite order of their addresses' likely layout.
    store.addObserver(&second, "A");
    store.addObserver(&first, "A");
    store.addObserver(&other, "B");
    // setDefault also notifies when it changes a value. The tags come as 2, 1 because second was
    // registered first, and 3 is missing because other listens to "B".
    store.setDefault("A", "x", false);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    order.clear();
    // These calls raise a notice for a key without a new value being set.
    store.notifyKind1("A");
    store.notifyKind2("B");
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));

    // removeObserver drops one registration; removeObserverAllKeys all of them.
    store.addObserver(&observer, "A");
    // A repeated registration counts separately: after two for "A" and one removal, the next
    // notice is heard once, not twice and not zero times.
    store.addObserver(&observer, "A");
    store.addObserver(&observer, "B");
    store.removeObserver(&observer, "A");
    store.notifyKind1("A");
    EXPECT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0].second, PreferenceChange::Unavailable);
    store.removeObserverAllKeys(&observer);
    store.notifyKind2("A");
    store.notifyKind2("B");
    EXPECT_EQ(observer.heard.size(), 1u);
}

TEST_F(PreferenceStoreTest, ObserversMayUnregisterAndChangeValuesDuringANotice)
{
    // Held by pointer so that the callback below can destroy it in the middle of a notice.
    auto later = std::make_unique<RecordingObserver>();
    // Does in one callback what can upset a running notice: it changes the list of observers being
    // served, destroys the one due next and starts another notice. Sending a notice must therefore
    // not rely on the list staying as it was, nor on the observers in it staying alive.
    struct Rude : PreferenceObserver {
        PreferenceManager* store = nullptr;
        std::unique_ptr<RecordingObserver>* victim = nullptr;
        RecordingObserver* added = nullptr;
        int calls = 0;
        void preferenceChanged(const wxString& key, PreferenceChange) override
        {
            ++calls;
            store->removeObserver(this, key);
            store->removeObserver(victim->get(), key);
            victim->reset(); // a removed observer may be gone at once
            store->addObserver(added, key);
            store->set("other", "changed"); // nested notice
        }
    } rude;
    RecordingObserver added, otherWatcher;
    rude.store = &store;
    rude.victim = &later;
    rude.added = &added;
    // The order is essential: rude must hear "K" before the observer it destroys, so that the call
    // still to come would hit a dead object if removal did not take effect at once.
    store.addObserver(&rude, "K");
    store.addObserver(later.get(), "K");
    store.addObserver(&otherWatcher, "other");

    store.set("K", "1");
    EXPECT_EQ(rude.calls, 1);
    EXPECT_TRUE(added.heard.empty()); // registered during the notice: hears the next one
    EXPECT_EQ(otherWatcher.heard.size(), 1u);
    EXPECT_EQ(store.getString("other"), "changed");

    // rude has removed itself, so its count stays at 1, and the observer it added now hears its
    // first notice.
    store.set("K", "2");
    EXPECT_EQ(rude.calls, 1);
    EXPECT_EQ(added.heard.size(), 1u);
}

TEST_F(PreferenceStoreTest, FailedSaveReportsAndLeavesNoTemporaryFile)
{
    // A folder where the file should be: the rename cannot replace it.
    std::filesystem::create_directory(file());
    store.setDefault("K", "1", false);
    LogCapture log;
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.contains("ERROR: "));
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    // The one entry is the folder made above; a temporary file left by the failed save would make
    // it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // Here the parent folder is missing, so the save fails even earlier, without a place to write.
    // The log capture covers both failures, hence at least two lines.
    PreferenceManager nowhere(wx((dir.path() / "missing" / "prefs.pref").string()));
    nowhere.setDefault("K", "1", false);
    EXPECT_FALSE(nowhere.save());
    EXPECT_GE(log.lines.size(), 2u);
}

TEST_F(PreferenceStoreTest, ReplacingSaveKeepsNoOtherFilesAndTheFileMode)
{
    writeFileBytes(file(), "old=1\r\n");
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The file was never loaded, so the store knows nothing of "old". Saving replaces the content
    // instead of merging, and the line is lost; a caller that wants to keep stored values must
    // call Load first.
    store.set("new", "2");
    EXPECT_EQ(readFileBytes(file()), "new=2\r\n");
    // A newly created file would take its mode from the process defaults, so replacing the file
    // has to carry over the old mode, here read and write for the owner.
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(PreferenceStoreTest, DamagedFilesKeepWhatCanBeRead)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        std::vector<std::pair<const char*, const char*>> expected; // key, value ("\x01" = default kept)
    };
    // At 2 MiB this line is too long to be accepted. It is skipped on its own, and the lines
    // around it are still read.
    const std::string hugeLine = "big=" + std::string(2 * 1024 * 1024, 'x');
    // Texts with null bytes are built with an explicit length, as they would otherwise end at the
    // first one. In the UTF-16 case E4 00 is U+00E4, stored as C3 A4 in UTF-8. The broken case
    // ends in 00 DC, half of a surrogate pair without its partner, and there Load refuses the
    // whole file, whereas a bad UTF-8 line costs only itself.
    const std::vector<Case> cases = {
        {"empty file", "", true, {{"A", "\x01"}}},
        {"no equals sign anywhere", "garbage\r\nmore garbage", true, {{"A", "\x01"}, {"garbage", ""}}},
        {"invalid UTF-8 line between good ones", "A=1\r\nB=\xFF\xFE\x80\r\nC=3\r\n", true,
         {{"A", "1"}, {"B", "\x01"}, {"C", "3"}}},
        {"cut in a multi-byte character", "A=1\r\nB=\xC3", true, {{"A", "1"}, {"B", "\x01"}}},
        {"huge line", "A=1\r\n" + hugeLine + "\r\nC=3", true, {{"A", "1"}, {"big", "\x01"}, {"C", "3"}}},
        {"binary noise", std::string("\x00\x01\x02=\x03\x04\r\n\x00", 8), true, {{"A", "\x01"}}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "A=\xC3\xA4", true, {{"A", "\xC3\xA4"}}},
        {"UTF-16 byte-order mark", std::string("\xFF\xFE" "A\0=\0\xE4\0\r\0\n\0", 12), true, {{"A", "\xC3\xA4"}}},
        {"broken UTF-16", std::string("\xFF\xFE" "A\0=\0\x00\xDC", 8), false, {{"A", "\x01"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(file(), c.bytes);
        PreferenceManager damaged(path());
        // Registered before Load, so a line that was skipped shows up as "default" instead of as
        // empty text. "C" and "garbage" get none, so what is expected of them must come from the
        // file.
        for (const char* key : {"A", "B", "big"})
            damaged.setDefault(key, "default", false);
        LogCapture log;
        EXPECT_EQ(damaged.Load(), c.loads);
        for (const auto& [key, value] : c.expected) {
            SCOPED_TRACE(key);
            EXPECT_EQ(damaged.getString(key), std::string(value) == "\x01" ? wxString("default") : wx(value));
        }
    }
}

TEST_F(PreferenceStoreTest, MissingOrOversizedFileLeavesTheDefaults)
{
    store.setDefault("A", "default", false);
    LogCapture log;
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(log.contains("File doesn't exist: "));

    {
        std::ofstream out(file(), std::ios::binary);
        // Seventeen lines of a little over 1 MiB each exceed the accepted file size. The file is
        // refused before any line takes effect, so "A" keeps its default.
        const std::string block(1024 * 1024, 'x');
        for (int i = 0; i < 17; ++i)
            out << "A=" << block << "\r\n";
    }
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(log.contains("Opening failed: "));
    EXPECT_EQ(store.getString("A"), "default");

    std::filesystem::remove(file());
    // A folder at the path exists but cannot be read as a file; Load fails and the values stay.
    std::filesystem::create_directory(file());
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.getString("A"), "default");
}

TEST_F(PreferenceStoreTest, KeyForValueAndOverlay)
{
    PreferenceManager::ValueMap table;
    table["HELLO"] = "Hello";
    table["BYE"] = "Bye";
    store.setDefault("HELLO", "Hallo", false);
    store.setDefault("KEEP", "kept", false);
    store.addObserver(&observer, "HELLO");
    // The table wins where both have the key, so "Hallo" becomes "Hello", and keys it lacks, such
    // as KEEP, stay. Unlike set, this neither notifies nor saves.
    store.overlayValues(table);
    EXPECT_EQ(store.getString("HELLO"), "Hello");
    EXPECT_EQ(store.getString("BYE"), "Bye");
    EXPECT_EQ(store.getString("KEEP"), "kept");
    EXPECT_TRUE(observer.heard.empty());
    EXPECT_FALSE(std::filesystem::exists(file()));

    EXPECT_EQ(store.getKeyForValue("Bye"), "BYE");
    // The search respects case, and a value that is not found gives an empty key.
    EXPECT_EQ(store.getKeyForValue("bye"), "");
}

// An observer leaves every key of every store by itself when it goes, also
// one registered twice; a store that goes first leaves nothing behind to end.
TEST_F(PreferenceStoreTest, ObserversLeaveByThemselvesWhicheverGoesFirst)
{
    auto other = std::make_unique<PreferenceManager>(wxString());
    auto gone = std::make_unique<RecordingObserver>();
    store.addObserver(gone.get(), "a");
    store.addObserver(gone.get(), "a");
    store.addObserver(gone.get(), "b");
    store.addObserver(&observer, "a");
    other->addObserver(gone.get(), "a");
    // Ends four registrations in two stores at once. If one were left, the set calls below would
    // reach a destroyed object.
    gone.reset();
    store.set("a", "1");
    store.set("b", "1");
    other->set("a", "1");
    EXPECT_EQ(observer.heard.size(), 1u) << "the living observer still hears";

    auto outliving = std::make_unique<RecordingObserver>();
    other->addObserver(outliving.get(), "a");
    other.reset();
    outliving.reset(); // its subscription finds the store gone and does nothing
}

TEST(ProcessWideStores, AnswerEmptyUntilPublishedAndThenThePublishedStore)
{
    auto texts = std::make_unique<PreferenceManager>("lang");
    PreferenceManager::ValueMap table;
    table["OK"] = "OK";
    texts->overlayValues(table);
    PreferenceManager::setTexts(std::move(texts));
    EXPECT_EQ(PreferenceManager::texts().getString("OK"), "OK");
    EXPECT_EQ(PreferenceManager::texts().getString("MISSING"), "");

    // The published store outlives this test, so a fresh one takes its place and the text for "OK"
    // is gone again.
    PreferenceManager::setTexts(std::make_unique<PreferenceManager>("lang"));
    EXPECT_EQ(PreferenceManager::texts().getString("OK"), "");
}

} // namespace
