// Ranges as (start, length) pairs, which tests compare and print readably.
#pragma once

#include <utility>
#include <vector>

#include "data/Range.h"

using Span = std::pair<int, int>;
using Spans = std::vector<Span>;

inline Span span(const Range& range)
{
    return {range.getStart(), range.getLength()};
}

template <typename Ranges>
Spans spans(const Ranges& ranges)
{
    Spans out;
    for (const Range& range : ranges)
        out.push_back(span(range));
    return out;
}
