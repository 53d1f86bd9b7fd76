// The hits the regular expression engine gives for one search term, the
// reference for the search's own matching of wildcards.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <boost/regex/icu.hpp>

#include "data/Document.h"
#include "data/Range.h"
#include "data/RegexMatches.h"
#include "data/WordSearch.h"

namespace qvtest {

// Builds a regular expression from the term, lets forEachMatch run it over the range, and collects
// each accepted hit as a pair of start and size, the start counted from the beginning of content.
// Whole words are asked for with a boundary on both sides of the expression.
inline std::vector<std::pair<int, int>> engineSearchHits(const std::wstring& content, const Range& range,
                                                         const std::wstring& term, int flags)
{
    const bool words = flags & Document::SEARCH_WHOLE_WORDS;
    std::wstring expression = WordSearch::termToExpression(term);
    if (words)
        expression = L"\\b" + expression + L"\\b";
    boost::regex_constants::syntax_option_type syntax = boost::regex_constants::perl;
    if (!(flags & Document::SEARCH_MATCH_CASE))
        syntax |= boost::regex_constants::icase;
    const auto compiled = boost::make_u32regex(expression, syntax);
    const auto boundary = boost::make_u32regex(std::wstring(L"\\b"));
    const int length = static_cast<int>(content.size());
    std::vector<std::pair<int, int>> hits;
    forEachMatch(content.begin(), content.begin() + range.getStart(), content.begin() + range.getEnd(), compiled,
                 [&](int start, int size) {
                     // A whole word must also end before the text after the range.
                     const int end = start + size;
                     // The engine takes the range end for the end of the text, so the closing
                     // boundary holds there even in the middle of a word. With content "foobar"
                     // and range 0 to 3, "foo" would pass; this search of one character, allowed
                     // to look back, finds no boundary between "o" and "b", and the hit is
                     // dropped.
                     boost::match_results<std::wstring::const_iterator> match;
                     if (words && end == range.getEnd() && end < length &&
                         !boost::u32regex_search(content.begin() + end, content.begin() + end + 1, match, boundary,
                                                 boost::match_prev_avail | boost::match_continuous, content.begin()))
                         return false;
                     hits.emplace_back(start, size);
                     return true;
                 });
    return hits;
}

} // namespace qvtest
