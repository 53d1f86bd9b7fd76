#include "data/StyleMap.h"

#include <algorithm>
#include <iterator>

#include "data/DataItem.h"

namespace {

using Runs = std::vector<Range>;

// The first run that may touch or overlap something at or after position:
// every run before it ends before position.
Runs::iterator firstReaching(Runs& list, int position)
{
    return std::lower_bound(list.begin(), list.end(), position,
                            [](const Range& run, int at) { return run.getEnd() < at; });
}

Runs::const_iterator firstReaching(const Runs& list, int position)
{
    return std::lower_bound(list.begin(), list.end(), position,
                            [](const Range& run, int at) { return run.getEnd() < at; });
}

// The first run that starts after position.
template <typename List>
auto firstAfter(List& list, int position)
{
    return std::upper_bound(list.begin(), list.end(), position,
                            [](int at, const Range& run) { return at < run.getStart(); });
}

// Joins the run at `at` with the runs after it while they touch the growing
// run, as adding a run absorbs every run it touches.
void absorbForward(Runs& list, Runs::iterator at)
{
    auto next = std::next(at);
    while (next != list.end() && next->touches(*at)) {
        at->unite(*next);
        ++next;
    }
    list.erase(std::next(at), next);
}

} // namespace

const StyleMap::Runs* StyleMap::find(int flag) const
{
    auto found = runs.find(flag);
    return found == runs.end() ? nullptr : &found->second;
}

std::list<Range> StyleMap::getRanges(int flag) const
{
    const auto* list = find(flag);
    return list ? std::list<Range>(list->begin(), list->end()) : std::list<Range>{};
}

std::list<Range> StyleMap::getOverlapping(const Range& range, int flag) const
{
    std::list<Range> result;
    if (const auto* list = find(flag)) {
        const auto end = firstAfter(*list, range.getEnd());
        for (auto run = firstReaching(*list, range.getStart()); run < end; ++run)
            if (run->overlaps(range))
                result.push_back(*run);
    }
    return result;
}

std::set<int> StyleMap::collect(int flag, int (Range::*edge)() const) const
{
    std::set<int> result;
    if (const auto* list = find(flag))
        for (const Range& run : *list)
            result.insert(result.end(), (run.*edge)());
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
        if (const auto* list = find(flag)) {
            const auto end = firstAfter(*list, range.getEnd());
            for (auto run = firstReaching(*list, range.getStart()); run < end; ++run)
                if (run->overlaps(range))
                    result.addRange(run->intersection(range.getStart(), range.getLength()), flag);
        }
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
    // Behind every run starting at or before it.
    list.insert(firstAfter(list, range.getStart()), range);
}

void StyleMap::addRange(const Range& range, int flag)
{
    auto& list = runs[flag];
    // Runs before `first` end before the range and stay; from `first` on the
    // touching runs follow one another, the first not touching ends them.
    auto first = firstReaching(list, range.getStart());
    if (first == list.end() || !first->touches(range)) {
        list.insert(first, range);
        return;
    }
    first->unite(range);
    absorbForward(list, first);
}

void StyleMap::removeRange(const Range& range, int flag)
{
    auto& list = runs[flag];
    // Only runs of this stretch can share a position with the range.
    const auto from = firstReaching(list, range.getStart());
    const auto to = firstAfter(list, range.getEnd());
    if (from >= to)
        return;
    Runs kept;
    for (auto it = from; it != to; ++it) {
        if (!it->overlaps(range)) {
            kept.push_back(*it);
            continue;
        }
        if (it->getStart() < range.getStart())
            kept.push_back(Range::fromStartEnd(it->getStart(), range.getStart()));
        if (it->getEnd() > range.getEnd())
            kept.push_back(Range::fromStartEnd(range.getEnd(), it->getEnd()));
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Range& a, const Range& b) { return a.getStart() < b.getStart(); });
    const auto at = list.erase(from, to);
    list.insert(at, kept.begin(), kept.end());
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
        auto& list = runs[flag];
        for (auto run = firstReaching(list, p); run != list.end(); ++run) {
            if (run->getStart() >= p)
                run->shift(n);
            else // holds p, or ends right at it
                run->growAtEnd(n);
        }
    }
}

void StyleMap::adjustForRemoval(const Range& range)
{
    for (int flag : FLAGS) {
        removeRange(range, flag);
        auto& list = runs[flag];
        auto it = firstAfter(list, range.getStart());
        if (it == list.end())
            continue;
        for (auto later = it; later != list.end(); ++later)
            later->shift(-range.getLength());
        // Only the first run moved back can come to meet the one before it;
        // when nothing stands before it, the next one can come to meet it.
        if (it == list.begin())
            ++it;
        if (it != list.end() && std::prev(it)->touches(*it)) {
            std::prev(it)->unite(*it);
            list.erase(it);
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
        const auto* incoming = other.find(flag);
        if (!incoming || incoming->empty())
            continue;
        // The runs from the extent's end on wait aside while the incoming runs
        // are added in order, each at the back, so the whole costs one pass.
        auto& list = runs[flag];
        const auto split = firstAfter(list, extent.getEnd() - 1);
        Runs after(std::make_move_iterator(split), std::make_move_iterator(list.end()));
        list.erase(split, list.end());
        for (const Range& run : *incoming)
            addRange(run, flag);
        const std::size_t last = list.size() - 1;
        list.insert(list.end(), after.begin(), after.end());
        absorbForward(list, list.begin() + static_cast<std::ptrdiff_t>(last));
    }
}
