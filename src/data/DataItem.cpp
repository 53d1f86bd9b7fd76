#include "data/DataItem.h"

#include <array>
#include <climits>
#include <cwchar>
#include <memory>
#include <vector>

#include "data/Project.h"

namespace {

int idCounter = 0;

// The living items by id. Ids run up and items made together mostly die
// together, so the table is pages of slots, a page given back once it
// empties: adding, finding and removing an item cost no node of its own, and
// closing a large project walks its items' slots in the order they were made
// instead of a tree spread over the heap.
class ItemTable {
public:
    void add(int id, DataItem* item)
    {
        const std::size_t at = pageIndex(id);
        if (at >= pages.size())
            pages.resize(at + 1);
        auto& page = pages[at];
        if (!page)
            page = std::make_unique<Page>();
        DataItem*& slot = page->slots[slotOf(id)];
        if (!slot)
            ++page->live;
        slot = item;
    }

    void remove(int id)
    {
        Page* page = pageOf(id);
        if (!page)
            return;
        DataItem*& slot = page->slots[slotOf(id)];
        if (!slot)
            return;
        slot = nullptr;
        // The page new ids go to stays, so that making and dropping one item
        // after another does not take and give back a page each time.
        if (--page->live == 0 && pageIndex(id) != pageIndex(idCounter))
            pages[pageIndex(id)].reset();
    }

    DataItem* find(int id) const
    {
        const Page* page = pageOf(id);
        return page ? page->slots[slotOf(id)] : nullptr;
    }

private:
    static constexpr int PAGE_BITS = 10;

    struct Page {
        std::array<DataItem*, std::size_t{1} << PAGE_BITS> slots{};
        int live = 0;
    };

    static std::size_t pageIndex(int id) { return static_cast<std::size_t>(id) >> PAGE_BITS; }
    static std::size_t slotOf(int id) { return static_cast<std::size_t>(id) & ((std::size_t{1} << PAGE_BITS) - 1); }

    Page* pageOf(int id) const
    {
        if (id < 0)
            return nullptr;
        const std::size_t at = pageIndex(id);
        return at < pages.size() ? pages[at].get() : nullptr;
    }

    std::vector<std::unique_ptr<Page>> pages;
};

ItemTable& items()
{
    // Never destroyed: items held by other statics die after it at exit.
    static auto* table = new ItemTable;
    return *table;
}

} // namespace

DataItem::DataItem()
    : project(NullProject::getShared())
    , id(++idCounter)
{
    items().add(id, this);
}

DataItem::DataItem(const DataItem&)
    : DataItem()
{
}

DataItem::~DataItem()
{
    items().remove(id);
}

std::shared_ptr<Project> DataItem::getProject() const
{
    if (auto held = project.lock())
        return held;
    return NullProject::getShared();
}

void DataItem::setProject(const std::shared_ptr<Project>& newProject)
{
    project = newProject;
}

DataItem* DataItem::findById(int wanted)
{
    return items().find(wanted);
}

HashCodeBuilder& HashCodeBuilder::append(int value)
{
    h = h * 31u + static_cast<unsigned int>(value);
    return *this;
}

HashCodeBuilder& HashCodeBuilder::append(const std::wstring& text)
{
    for (wchar_t c : text) {
        int part = 63;
        if (c >= 0 && c < 128) {
            part = static_cast<int>(c);
        } else {
            char bytes[MB_LEN_MAX];
            std::mbstate_t state{};
            if (std::wcrtomb(bytes, c, &state) == 1)
                part = static_cast<signed char>(bytes[0]);
        }
        append(part);
    }
    return *this;
}

HashCodeBuilder& HashCodeBuilder::append(const DataItem& item)
{
    return append(item.hashCode());
}
