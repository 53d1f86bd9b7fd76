#include "data/WordSearch.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include <boost/regex/icu.hpp>
#include <unicode/uchar.h>

#include "data/Document.h"
#include "data/RegexMatches.h"

// A term without wildcards, outside whole-word searches, is a literal: it is
// found by folding the text as the engine's case-insensitive matching folds
// each character (ICU's default case folding, one code point to one) and
// looking for the folded term, at a fraction of the engine's cost.
struct WordSearch::Compiled {
    boost::u32regex expression;
    std::wstring literal;
    bool isLiteral = false;
    bool foldCase = false;
};

namespace {

using Iterator = std::wstring::const_iterator;

// The default folding maps only A to Z among the ASCII characters, so they
// spare the library's look-up.
wchar_t foldCase(wchar_t c)
{
    if (c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    return static_cast<wchar_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

void foldInto(std::wstring_view text, std::wstring& out)
{
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(), foldCase);
}

std::wstring folded(std::wstring_view text)
{
    std::wstring out;
    foldInto(text, out);
    return out;
}

// The hits of a literal in [from, to) of content, left to right without
// overlapping, as the engine reports them.
void findLiteral(const std::wstring& content, int from, int to, const std::wstring& literal, bool fold,
                 std::list<Range>& found)
{
    const std::wstring_view range(content.data() + from, static_cast<size_t>(to - from));
    // One buffer per thread, grown to the longest text searched, instead of
    // a new copy of every text.
    thread_local std::wstring haystack;
    if (fold)
        foldInto(range, haystack);
    const std::wstring_view text = fold ? std::wstring_view(haystack) : range;
    const int size = static_cast<int>(literal.size());
    for (size_t at = text.find(literal); at != std::wstring_view::npos; at = text.find(literal, at + literal.size()))
        found.push_back(Range(from + static_cast<int>(at), size));
}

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
        if (!wholeWords && part.find_first_of(L"*?") == std::wstring::npos) {
            auto literal = std::make_shared<Compiled>();
            literal->foldCase = !(flags & Document::SEARCH_MATCH_CASE);
            literal->literal = literal->foldCase ? folded(part) : part;
            literal->isLiteral = true;
            terms.push_back(std::move(literal));
            continue;
        }
        std::wstring expression = termToExpression(part);
        if (wholeWords)
            expression = L"\\b" + expression + L"\\b";
        try {
            auto compiled = std::make_shared<Compiled>();
            compiled->expression = boost::make_u32regex(expression, syntax);
            terms.push_back(std::move(compiled));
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
        if (term->isLiteral) {
            findLiteral(content, from, to, term->literal, term->foldCase, found);
            hits.splice(hits.end(), found);
            continue;
        }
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
