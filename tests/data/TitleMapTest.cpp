#include "data/TitleMap.h"

#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// Every title the reference holds is found under the entry it was given,
// with its value, and nothing else is found.
void expectSame(const TitleMap<int>& titles, const std::map<std::wstring, std::pair<std::uint32_t, int>>& reference,
                const std::vector<std::wstring>& pool)
{
    ASSERT_EQ(titles.size(), reference.size());
    for (const auto& title : pool) {
        const std::uint32_t entry = titles.find(title);
        auto kept = reference.find(title);
        if (kept == reference.end()) {
            EXPECT_EQ(entry, TitleMap<int>::NONE) << "found a title never kept or erased";
            continue;
        }
        ASSERT_EQ(entry, kept->second.first) << "an entry changed its number while held";
        EXPECT_TRUE(titles.holds(entry));
        EXPECT_EQ(titles.title(entry), title);
        EXPECT_EQ(titles.value(entry), kept->second.second);
    }
}

} // namespace

// Random inserts and erases over a pool of titles, long and short, empty and
// alike in their beginnings: the table grows, runs of cells shift back on
// every erase, wrap around its end, and the characters of erased titles are
// dropped, sweeps take many at once and build the table anew, while the map
// answers as an ordered map would.
TEST(TitleMapTest, AgreesWithAnOrderedMapThroughInsertsAndErases)
{
    std::vector<std::wstring> pool{L""};
    for (int i = 0; i < 3000; ++i)
        pool.push_back((i % 3 == 0 ? L"Interview " : i % 3 == 1 ? L"T_" : L"") + std::to_wstring(i));
    std::mt19937 random(51);
    TitleMap<int> titles;
    std::map<std::wstring, std::pair<std::uint32_t, int>> reference;
    for (int round = 0; round < 8; ++round) {
        // Growing rounds keep most of what they insert, shrinking rounds erase most.
        const bool growing = round % 2 == 0;
        for (int step = 0; step < 4000; ++step) {
            const std::wstring& title = pool[random() % pool.size()];
            auto kept = reference.find(title);
            if (kept != reference.end() && random() % 4 != (growing ? 0u : 3u)) {
                titles.erase(kept->second.first);
                EXPECT_FALSE(titles.holds(kept->second.first));
                reference.erase(kept);
                continue;
            }
            const std::uint32_t entry = titles.insert(title);
            if (kept != reference.end()) {
                EXPECT_EQ(entry, kept->second.first) << "a second insert made a second entry";
                continue;
            }
            EXPECT_EQ(titles.value(entry), 0) << "a reused entry kept the value of its former title";
            titles.value(entry) = step;
            reference[title] = {entry, step};
        }
        expectSame(titles, reference, pool);
        // Many at once: a fifth of the values go in one sweep.
        titles.eraseIf([](int value) { return value % 5 == 0; });
        std::erase_if(reference, [](const auto& kept) { return kept.second.second % 5 == 0; });
        expectSame(titles, reference, pool);
    }
    for (const auto& [title, kept] : reference)
        titles.erase(kept.first);
    EXPECT_TRUE(titles.empty());
    EXPECT_EQ(titles.find(pool[1]), TitleMap<int>::NONE);
}

TEST(TitleMapTest, NumbersNotHeldAreLeftAlone)
{
    TitleMap<int> titles;
    const std::uint32_t a = titles.insert(L"A");
    titles.erase(a + 1);
    titles.erase(TitleMap<int>::NONE);
    titles.erase(a);
    titles.erase(a);
    EXPECT_TRUE(titles.empty());
    EXPECT_FALSE(titles.holds(a));
    EXPECT_EQ(titles.find(L"A"), TitleMap<int>::NONE);
}
