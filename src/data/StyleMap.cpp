#include "data/StyleMap.h"

#include <algorithm>
#include <vector>

#include "data/DataItem.h"

const std::list<Range>* StyleMap::find(int flag) const
{
    auto found = runs.find(flag);
    return found == runs.end() ? nullptr : &found->second;
}

std::list<Range> StyleMap::getRanges(int flag) const
{
    const auto* list = find(flag);
    return list ? *list : std::list<Range>{};
}

std::list<Range> StyleMap::getOverlapping(const Range& range, int flag) const
{
    std::list<Range> result;
    if (const auto* list = find(flag)) {
        for (const Range& run : *list)
            if (run.overlaps(range))
                result.push_back(run);
    }
    return result;
}

std::set<int> StyleMap::collect(int flag, int (Range::*edge)() const) const
{
    std::set<int> result;
    if (const auto* list = find(flag))
        for (const Range& run : *list)
            result.insert((run.*edge)());
    return result;
}

std::set<int> StyleMap::getStarts(int flag) const
{
    return collect(flag, &Range::getStart);
}

std::set<int> StyleMap::getEnds(int flag) const
{
    return collect(flag, &Range::getEnd);
}

bool StyleMap::hasRuns() const
{
    for (int flag : FLAGS)
        if (const auto* list = find(flag); list && !list->empty())
            return true;
    return false;
}

Range StyleMap::getExtent() const
{
    bool any = false;
    int lo = 0;
    int hi = 0;
    for (int flag : FLAGS) {
        const auto* list = find(flag);
        if (!list || list->empty())
            continue;
        int start = list->front().getStart();
        int end = list->back().getEnd();
        lo = any ? std::min(lo, start) : start;
        hi = any ? std::max(hi, end) : end;
        any = true;
    }
    if (!any)
        return Range(-1, 0);
    return Range::fromStartEnd(lo, hi);
}

StyleMap StyleMap::getStylesIn(const Range& range) const
{
    StyleMap result;
    for (int flag : FLAGS)
        if (const auto* list = find(flag))
            for (const Range& run : *list)
                if (run.overlaps(range))
                    result.addRange(run.intersection(range.getStart(), range.getLength()), flag);
    return result;
}

StyleMap StyleMap::merge(const StyleMap& a, const StyleMap& b)
{
    StyleMap result = a;
    for (int flag : FLAGS)
        if (const auto* list = b.find(flag))
            for (const Range& run : *list)
                result.addRange(run, flag);
    return result;
}

int StyleMap::hashCode() const
{
    HashCodeBuilder builder;
    for (int flag : FLAGS)
        if (const auto* list = find(flag))
            for (const Range& run : *list)
                builder.append(run.getStart()).append(run.getLength());
    return builder.toHashCode();
}

void StyleMap::insertSorted(const Range& range, int flag)
{
    auto& list = runs[flag];
    // Runs are mostly put in in order: no walk for those.
    if (list.empty() || list.back().getStart() <= range.getStart()) {
        list.push_back(range);
        return;
    }
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const Range& run) { return run.getStart() > range.getStart(); });
    list.insert(at, range);
}

void StyleMap::addRange(const Range& range, int flag)
{
    Range joined = range;
    auto& list = runs[flag];
    for (auto it = list.begin(); it != list.end();) {
        if (it->touches(joined)) {
            joined.unite(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    insertSorted(joined, flag);
}

void StyleMap::removeRange(const Range& range, int flag)
{
    auto& list = runs[flag];
    std::vector<Range> kept;
    for (auto it = list.begin(); it != list.end();) {
        if (!it->overlaps(range)) {
            ++it;
            continue;
        }
        if (it->getStart() < range.getStart())
            kept.push_back(Range::fromStartEnd(it->getStart(), range.getStart()));
        if (it->getEnd() > range.getEnd())
            kept.push_back(Range::fromStartEnd(range.getEnd(), it->getEnd()));
        it = list.erase(it);
    }
    for (const Range& part : kept)
        insertSorted(part, flag);
}

void StyleMap::shift(int offset)
{
    for (int flag : FLAGS)
        for (Range& run : runs[flag])
            run.shift(offset);
}

void StyleMap::adjustForInsertion(const Range& range)
{
    const int p = range.getStart();
    const int n = range.getLength();
    for (int flag : FLAGS) {
        for (Range& run : runs[flag]) {
            if (run.getStart() >= p)
                run.shift(n);
            else if (p <= run.getEnd()) // holds p, or ends right at it
                run.growAtEnd(n);
        }
    }
}

void StyleMap::adjustForRemoval(const Range& range)
{
    for (int flag : FLAGS) {
        removeRange(range, flag);
        auto& list = runs[flag];
        bool joinTried = false;
        for (auto it = list.begin(); it != list.end();) {
            if (it->getStart() <= range.getStart()) {
                ++it;
                continue;
            }
            it->shift(-range.getLength());
            if (!joinTried && it != list.begin()) {
                joinTried = true;
                auto before = std::prev(it);
                if (before->touches(*it)) {
                    before->unite(*it);
                    it = list.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
}

void StyleMap::replaceWithin(const StyleMap& other)
{
    if (!other.hasRuns())
        return;
    const Range extent = other.getExtent();
    for (int flag : FLAGS) {
        removeRange(extent, flag);
        if (const auto* list = other.find(flag))
            for (const Range& run : *list)
                addRange(run, flag);
    }
}
