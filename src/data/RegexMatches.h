// Walking the matches of a regular expression through a stretch of wide text,
// with the ICU traits of Boost.Regex so that classes and case folding do not
// depend on the process locale.
#pragma once

#include <string>

#include <boost/regex/icu.hpp>

// Calls visit(start, length) for each match inside [first, last), left to
// right and not overlapping, with positions counted from begin; the text
// between begin and first is the context of \b. When visit answers false the
// match is passed over and the search goes on one character after its start.
// Empty matches are passed over. The engine's exceptions (an expression too
// costly to match) pass on to the caller.
template <typename Visit>
void forEachMatch(std::wstring::const_iterator begin, std::wstring::const_iterator first,
                  std::wstring::const_iterator last, const boost::u32regex& expression, Visit visit)
{
    boost::match_results<std::wstring::const_iterator> match;
    while (first < last) {
        const auto options = first == begin ? boost::match_default : boost::match_prev_avail;
        if (!boost::u32regex_search(first, last, match, expression, options, begin))
            return;
        const int length = static_cast<int>(match.length(0));
        if (length > 0 && visit(static_cast<int>(match[0].first - begin), length))
            first = match[0].second;
        else
            first = match[0].first + 1;
    }
}
