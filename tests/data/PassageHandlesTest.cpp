/*
 * Checks PassageHandles, a table that keeps shared handles of passages and finds them again from a
 * bare pointer. Passages go in as handles and are looked up or removed by address, and add and
 * remove answer whether they changed anything. The tests compare the table with a plain set over
 * many random steps, then take single cases: two tables side by side, a slot used again, and a
 * table that owns the last handle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

#include "data/PassageHandles.h"

namespace {

// One letter long and without a document. The start only tells the passages apart for a reader;
// the table goes by the object.
Passage::Ptr passageAt(int start)
{
    return std::make_shared<DocRange>(nullptr, Range(start, 1));
}

} // namespace

TEST(PassageHandlesTest, FindsExactlyThePassagesItHoldsThroughAnyOrderOfAddsAndRemovals)
{
    std::vector<Passage::Ptr> passages;
    for (int i = 0; i < 200; ++i)
        passages.push_back(passageAt(i));
    PassageHandles handles;
    std::set<const Passage*> held;
    // A fixed seed gives the same sequence in each run, so a failing step number can be reached
    // again.
    std::mt19937 random(51);
    // With 200 passages and 5000 steps each passage is picked about 25 times, so adding one
    // already held and removing one not held both come up often.
    for (int step = 0; step < 5000; ++step) {
        const Passage::Ptr& passage = passages[random() % passages.size()];
        if (random() % 2 == 0)
            EXPECT_EQ(handles.add(passage), held.insert(passage.get()).second) << "step " << step;
        else
            EXPECT_EQ(handles.remove(passage.get()), held.erase(passage.get()) == 1) << "step " << step;
        ASSERT_EQ(handles.size(), held.size()) << "step " << step;
    }
    for (const Passage::Ptr& passage : passages) {
        const Passage::Ptr* found = handles.find(passage.get());
        ASSERT_EQ(found != nullptr, held.contains(passage.get()));
        if (found) {
            EXPECT_EQ(*found, passage) << "the very handle, not another passage's in a reused slot";
        }
    }
}

TEST(PassageHandlesTest, AnotherTablesPassageOrACopyIsNotHeld)
{
    PassageHandles ours, theirs;
    const Passage::Ptr own = passageAt(0);
    const Passage::Ptr foreign = passageAt(1);
    ASSERT_TRUE(ours.add(own));
    ASSERT_TRUE(theirs.add(foreign));
    // Both sit in slot 0 of their tables.
    EXPECT_FALSE(ours.contains(foreign.get()));
    EXPECT_FALSE(ours.remove(foreign.get()));
    EXPECT_TRUE(theirs.contains(foreign.get())) << "a failed removal elsewhere leaves it";

    // The copy has the same range as the original but another address, so it must not pass for it.
    const std::unique_ptr<Passage> copy(own->clone());
    EXPECT_FALSE(ours.contains(copy.get()));
    EXPECT_FALSE(ours.remove(copy.get()));
    EXPECT_EQ(ours.find(own.get())->get(), own.get());
    EXPECT_FALSE(ours.contains(nullptr));
}

TEST(PassageHandlesTest, APassageLeftAndAddedAgainIsFoundAgain)
{
    PassageHandles handles;
    const Passage::Ptr first = passageAt(0);
    const Passage::Ptr second = passageAt(1);
    handles.add(first);
    handles.add(second);
    ASSERT_TRUE(handles.remove(first.get()));
    // Its old slot goes to another passage; the first comes back elsewhere.
    const Passage::Ptr third = passageAt(2);
    handles.add(third);
    EXPECT_FALSE(handles.contains(first.get()));
    // The answer true shows that the table does not take the passage for one still held.
    EXPECT_TRUE(handles.add(first));
    for (const auto& passage : {first, second, third})
        EXPECT_EQ(*handles.find(passage.get()), passage);
    EXPECT_EQ(handles.size(), 3u);
}

TEST(PassageHandlesTest, TheTablesHandleMayBeTheLastOne)
{
    PassageHandles handles;
    Passage::Ptr passage = passageAt(0);
    const std::weak_ptr<Passage> watch = passage;
    // The bare pointer is kept because the handle is emptied below, and remove needs the address.
    const Passage* bare = passage.get();
    handles.add(passage);
    // The handle passed here is a temporary, so from this line on the table alone keeps the second
    // passage alive.
    handles.add(passageAt(1));
    passage.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(handles.remove(bare));
    // Removal drops the table's handle, and with it the passage, whose last owner it was.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(handles.size(), 1u);
}
