/*
 * Checks the tables that find a shared item by its address and slot, and, in a code's index, keep
 * a value beside it. One test plays random adds and removals against a std::map; the others cover
 * foreign items, copies, items held by two tables at once, and who keeps an item alive.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "data/PassageHandles.h"

namespace {

Passage::Ptr passageAt(int start)
{
    return std::make_shared<DocRange>(nullptr, Range(start, 1));
}

Coding::Ptr codingAt(int start)
{
    return std::make_shared<Coding>(nullptr, Range(start, 1), nullptr);
}

} // namespace

TEST(SlotTableTest, FindsExactlyTheItemsItHoldsThroughAnyOrderOfAddsAndRemovals)
{
    std::vector<Coding::Ptr> codings;
    for (int i = 0; i < 200; ++i)
        codings.push_back(codingAt(i));
    // The map is the model for the table. Its bare pointers stay valid because the vector owns
    // every coding until the test ends.
    CodeCodings table;
    std::map<const Coding*, std::uint64_t> held;
    std::mt19937 random(51);
    for (std::uint64_t step = 0; step < 5000; ++step) {
        const Coding::Ptr& coding = codings[random() % codings.size()];
        // Adding a held coding again must fail and keep the first value, as emplace does; the
        // values are compared after the loop.
        if (random() % 2 == 0)
            EXPECT_EQ(table.add(coding, step), held.emplace(coding.get(), step).second) << "step " << step;
        else
            EXPECT_EQ(table.remove(coding.get()), held.erase(coding.get()) == 1) << "step " << step;
        ASSERT_EQ(table.size(), held.size()) << "step " << step;
    }
    for (const Coding::Ptr& coding : codings) {
        const auto* found = table.find(coding.get());
        ASSERT_EQ(found != nullptr, held.contains(coding.get()));
        if (found) {
            EXPECT_EQ(found->item, coding) << "its own entry, not the one moved into its slot";
            EXPECT_EQ(found->value, held[coding.get()]);
        }
    }
    // Lookups alone would not show that iteration works, so the walk must meet as many held
    // entries as the map has.
    std::size_t walked = 0;
    for (const auto& entry : table)
        walked += held.contains(entry.item.get()) ? 1 : 0;
    EXPECT_EQ(walked, held.size());
}

TEST(SlotTableTest, AnotherTablesItemOrACopyIsNotHeld)
{
    PassageHandles ours, theirs;
    const Passage::Ptr own = passageAt(0);
    const Passage::Ptr foreign = passageAt(1);
    ASSERT_TRUE(ours.add(own));
    ASSERT_TRUE(theirs.add(foreign));
    // Both sit in slot 0 of their tables.
    EXPECT_FALSE(ours.contains(foreign.get()));
    // A removal that went by the slot number alone would drop the table's own item here.
    EXPECT_FALSE(ours.remove(foreign.get()));
    EXPECT_TRUE(theirs.contains(foreign.get())) << "a failed removal elsewhere leaves it";

    // The copy has the same range but another address, and the address decides.
    const std::unique_ptr<Passage> copy(own->clone());
    EXPECT_FALSE(ours.contains(copy.get()));
    EXPECT_FALSE(ours.remove(copy.get()));
    EXPECT_EQ(ours.find(own.get())->item, own);
    EXPECT_FALSE(ours.contains(nullptr));
}

TEST(SlotTableTest, AHandleAndACodeIndexSlotAreKeptApart)
{
    // A registered coding sits in its document's handles and its code's
    // index at once, at different slots.
    PassageHandles handles;
    CodeCodings index;
    const Coding::Ptr first = codingAt(0);
    const Coding::Ptr second = codingAt(1);
    handles.add(first);
    handles.add(second);
    // The index is filled in the opposite order, so each coding has a different slot in the two
    // tables. Removing from one must not disturb the slot the other relies on.
    index.add(second, 7);
    index.add(first, 8);
    ASSERT_TRUE(handles.remove(first.get()));
    EXPECT_EQ(index.find(first.get())->value, 8u);
    EXPECT_EQ(handles.find(second.get())->item, second);
    // Taking removes the entry and hands back its value; a second take comes back empty.
    const auto taken = index.take(second.get());
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->value, 7u);
    EXPECT_TRUE(handles.contains(second.get()));
    EXPECT_FALSE(index.take(second.get()));
}

TEST(SlotTableTest, TheTablesHandleMayBeTheLastOne)
{
    PassageHandles handles;
    Passage::Ptr passage = passageAt(0);
    const std::weak_ptr<Passage> watch = passage;
    const Passage* bare = passage.get();
    handles.add(passage);
    handles.add(passageAt(1));
    // From here the table holds the only owning handle, so the removal is given a bare pointer to
    // an object that dies with its entry.
    passage.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(handles.remove(bare));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(handles.size(), 1u);
}
