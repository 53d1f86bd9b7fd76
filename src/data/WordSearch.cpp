#include "data/WordSearch.h"

#include <algorithm>
#include <stdexcept>

#include <boost/regex/icu.hpp>

#include "data/Document.h"
#include "data/RegexMatches.h"

struct WordSearch::Compiled {
    boost::u32regex expression;
};

namespace {

using Iterator = std::wstring::const_iterator;

// The ICU traits decide \b, the classes and case folding, so the hits do not
// depend on the process locale.
const boost::u32regex& wordBoundary()
{
    static const boost::u32regex boundary = boost::make_u32regex(std::wstring(L"\\b"));
    return boundary;
}

// Whether \b holds between position - 1 and position of the whole content.
bool isWordBoundary(const std::wstring& content, int position)
{
    boost::match_results<Iterator> match;
    auto at = content.begin() + position;
    return boost::u32regex_search(at, at + 1, match, wordBoundary(),
                                  boost::match_prev_avail | boost::match_continuous,
                                  content.begin());
}

std::vector<std::wstring> splitTerms(const std::wstring& term)
{
    std::vector<std::wstring> parts;
    size_t from = 0;
    while (true) {
        size_t at = term.find(L';', from);
        parts.push_back(term.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from));
        if (at == std::wstring::npos)
            return parts;
        from = at + 1;
    }
}

} // namespace

std::wstring WordSearch::termToExpression(const std::wstring& term)
{
    static const std::wstring special = L".[]{}()+|^$";
    std::wstring out;
    out.reserve(term.size() * 2);
    for (wchar_t c : term) {
        if (c == L'\\')
            out += L"\\\\";
        else if (special.find(c) != std::wstring::npos)
            out += std::wstring{L'\\', c};
        else if (c == L'*')
            out += L"[[:graph:]]*";
        else if (c == L'?')
            out += L"[[:print:]]";
        else
            out.push_back(c);
    }
    return out;
}

WordSearch::WordSearch(const std::wstring& term, int flags)
    : wholeWords((flags & Document::SEARCH_WHOLE_WORDS) != 0)
{
    boost::regex_constants::syntax_option_type syntax = boost::regex_constants::perl;
    if (!(flags & Document::SEARCH_MATCH_CASE))
        syntax |= boost::regex_constants::icase;
    for (const auto& part : splitTerms(term)) {
        if (part.find_first_not_of(L'*') == std::wstring::npos)
            continue;
        std::wstring expression = termToExpression(part);
        if (wholeWords)
            expression = L"\\b" + expression + L"\\b";
        try {
            terms.push_back(std::make_shared<Compiled>(Compiled{boost::make_u32regex(expression, syntax)}));
        } catch (const std::runtime_error&) {
            // Refused by the engine: this term finds nothing.
        }
    }
}

WordSearch::~WordSearch() = default;

void WordSearch::findIn(const std::wstring& content, const Range& range, std::list<Range>& hits) const
{
    const int length = static_cast<int>(content.size());
    const int from = std::clamp(range.getStart(), 0, length);
    const int to = std::clamp(range.getEnd(), from, length);
    const auto begin = content.begin();
    for (const auto& term : terms) {
        std::list<Range> found;
        try {
            forEachMatch(begin, begin + from, begin + to, term->expression, [&](int start, int size) {
                // Within the range the engine sees its end as the end of the
                // text: a whole word must also end before the text after it.
                const int end = start + size;
                if (wholeWords && end == to && to < length && !isWordBoundary(content, end))
                    return false;
                found.push_back(Range(start, size));
                return true;
            });
        } catch (const std::runtime_error&) {
            // Too complex to match within the engine's limits: no hits.
            continue;
        }
        hits.splice(hits.end(), found);
    }
}

std::list<Range> WordSearch::findIn(const std::wstring& content, const Range& range) const
{
    std::list<Range> hits;
    findIn(content, range, hits);
    return hits;
}
