#include "data/DataItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/Document.h"
#include "data/Project.h"

TEST(DataItemTest, IdsRunUpAndAreNeverReused)
{
    auto first = std::make_unique<Document>();
    auto second = std::make_unique<Document>();
    EXPECT_EQ(second->getId(), first->getId() + 1);
    EXPECT_EQ(DataItem::findById(first->getId()), first.get());

    // A copy is a new item with a new id.
    Document copy(*first);
    EXPECT_GT(copy.getId(), second->getId());

    const int goneId = first->getId();
    first.reset();
    EXPECT_EQ(DataItem::findById(goneId), nullptr);
    Document later;
    EXPECT_NE(later.getId(), goneId);

    EXPECT_EQ(DataItem::findById(0), nullptr);
    EXPECT_EQ(DataItem::findById(-1), nullptr);
}

namespace {

struct Item : DataItem {
    bool isMemoable() const override { return false; }
    int hashCode() const override { return 0; }
    std::wstring toString() const override { return {}; }
};

} // namespace

// Thousands of items, as a project holds, released in runs and scattered
// ones; the ids of a run released whole are as unknown as those never made.
TEST(DataItemTest, FindsEachLivingItemAmongManyReleased)
{
    std::vector<std::unique_ptr<Item>> made(5000);
    for (auto& item : made)
        item = std::make_unique<Item>();
    std::vector<int> ids;
    for (const auto& item : made)
        ids.push_back(item->getId());
    const auto released = [](std::size_t i) { return (i >= 1200 && i < 3600) || i % 3 == 0; };
    for (std::size_t i = 0; i < made.size(); ++i)
        if (released(i))
            made[i].reset();
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(DataItem::findById(ids[i]), made[i].get()) << "item " << i;
    EXPECT_EQ(DataItem::findById(ids.back() + 1), nullptr);
    EXPECT_EQ(DataItem::findById(ids.back() + 100000), nullptr);

    // Items made afterwards are found beside the survivors.
    Item after;
    EXPECT_EQ(DataItem::findById(after.getId()), &after);
    EXPECT_EQ(DataItem::findById(ids[1]), made[1].get());
    made.clear();
    for (const int id : ids)
        EXPECT_EQ(DataItem::findById(id), nullptr);
    EXPECT_EQ(DataItem::findById(after.getId()), &after);
}

TEST(DataItemTest, StartsInTheNullProject)
{
    Document document;
    EXPECT_EQ(document.getProject()->getId(), -1);
    EXPECT_EQ(document.getProject(), NullProject::getShared());
}

TEST(DataItemTest, ForgetsAProjectThatIsGone)
{
    Document document;
    {
        auto project = std::make_shared<Project>(nullptr, nullptr);
        document.setProject(project);
        EXPECT_EQ(document.getProject(), project);
    }
    // Items never keep their project alive.
    EXPECT_EQ(document.getProject(), NullProject::getShared());
}

TEST(HashCodeBuilderTest, FoldsPartsIn)
{
    EXPECT_EQ(HashCodeBuilder().toHashCode(), 17);
    EXPECT_EQ(HashCodeBuilder().append(1).toHashCode(), 528);
    EXPECT_EQ(HashCodeBuilder().append(std::wstring(L"ab")).toHashCode(), 19442);
    // 32-bit wrap-around.
    EXPECT_EQ(HashCodeBuilder().append(0x7fffffff).append(0).toHashCode(),
              static_cast<int>((17u * 31u + 0x7fffffffu) * 31u));
    // In the C locale a character beyond ASCII counts as '?'.
    EXPECT_EQ(HashCodeBuilder().append(std::wstring(L"\u00e9")).toHashCode(),
              HashCodeBuilder().append(std::wstring(L"?")).toHashCode());
}
