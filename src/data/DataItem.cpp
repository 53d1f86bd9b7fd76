#include "data/DataItem.h"

#include <climits>
#include <cwchar>
#include <map>

#include "data/Project.h"

namespace {

int idCounter = 0;

std::map<int, DataItem*>& idMap()
{
    // Never destroyed: items held by other statics die after it at exit.
    static auto* map = new std::map<int, DataItem*>;
    return *map;
}

} // namespace

DataItem::DataItem()
    : project(NullProject::getShared())
    , id(++idCounter)
{
    idMap()[id] = this;
}

DataItem::DataItem(const DataItem&)
    : DataItem()
{
}

DataItem::~DataItem()
{
    idMap().erase(id);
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
    auto& map = idMap();
    auto found = map.find(wanted);
    return found == map.end() ? nullptr : found->second;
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
