/*
 * Reduces each incoming selection to at most one text. Requests from the text list, the group list
 * and document removal all pass through setData, which compares texts only. The data is changed
 * before FILTER_CHANGED goes out, so observers read the new state.
 */
#include "filters/data/SingleFilter.h"

#include "data/Text.h"
#include "filters/data/ListUtils.h"

SingleFilter::SingleFilter()
    : textRegistration(static_cast<TextFilterDataInterface*>(this), nullptr, nullptr),
      documents(nullptr, static_cast<DocumentRegistryObserver*>(this), nullptr),
      groupRegistration(nullptr, nullptr, static_cast<GroupFilterDataInterface*>(this))
{
}

SingleFilter::~SingleFilter() = default;

void SingleFilter::setData(const FilterData& newData)
{
    // Holding A, a request for A and B adds B, so B replaces A; a request for A alone changes
    // nothing and sends no notice.
    const auto added = ListUtils::difference(newData.textsRef(), data.textsRef());
    if (added.empty()) {
        if (ListUtils::difference(data.textsRef(), newData.textsRef()).empty())
            return;
        data.clear();
        FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
        return;
    }
    // Locked before clearing, so an expired text leaves the held one in place.
    auto text = added.front().lock();
    if (!text)
        return;
    data.clear();
    data.setTexts(std::vector<std::weak_ptr<Text>>{text});
    FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}

void SingleFilter::setTexts(const std::vector<std::weak_ptr<Text>>& texts)
{
    FilterData request;
    request.setTexts(texts);
    setData(request);
}

void SingleFilter::setGroups(const std::vector<std::weak_ptr<Group>>& groups)
{
    // The groups are not stored, since setData reads only the request's texts.
    FilterData request;
    request.setGroups(groups);
    setData(request);
}

void SingleFilter::documentRemoving(Document* document)
{
    if (!document || !dynamic_cast<Text*>(document) || data.isTextListEmpty())
        return;
    auto held = data.textsRef().front().lock();
    if (!held)
        return;
    if (static_cast<Document*>(held.get()) == document)
        setData(FilterData());
}
