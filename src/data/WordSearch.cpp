#include "data/WordSearch.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include <boost/regex/icu.hpp>
#include <unicode/uchar.h>

#include "data/Document.h"
#include "data/RegexMatches.h"

// A term without wildcards, outside whole-word searches, is a literal: it is
// found by folding the text as the engine's case-insensitive matching folds
// each character (ICU's default case folding, one code point to one) and
// looking for the folded term, at a fraction of the engine's cost.
class WildcardTerm;

struct WordSearch::Compiled {
    boost::u32regex expression;
    std::wstring literal;
    std::shared_ptr<const WildcardTerm> wildcards;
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

// Whether a character belongs to one of the engine's classes, asked of the
// engine once per character and thread and then remembered, so that a
// wildcard means exactly what its expression means to the engine.
class EngineClass {
public:
    explicit EngineClass(const wchar_t* expression)
        : expression(boost::make_u32regex(std::wstring(expression)))
    {
    }

    bool contains(wchar_t c)
    {
        const auto code = static_cast<std::uint32_t>(c);
        std::uint8_t& known = code < basic.size() ? basic[code] : others[code];
        if (known == 0) {
            const std::wstring one(1, c);
            known = boost::u32regex_match(one.begin(), one.end(), expression) ? 2 : 1;
        }
        return known == 2;
    }

private:
    boost::u32regex expression;
    std::vector<std::uint8_t> basic = std::vector<std::uint8_t>(0x10000, 0);
    std::unordered_map<std::uint32_t, std::uint8_t> others;
};

EngineClass& graphClass()
{
    thread_local EngineClass graph(L"[[:graph:]]");
    return graph;
}

EngineClass& printClass()
{
    thread_local EngineClass print(L"[[:print:]]");
    return print;
}

EngineClass& wordClass()
{
    thread_local EngineClass word(L"\\w");
    return word;
}

} // namespace

// A term with "*" is matched here, not by the engine: a backtracking engine
// tries every length of every "*" at every start, which takes minutes over a
// long run without blanks (a pasted address, a text written without spaces).
// The hits are the engine's in time linear in the text: whether the rest of
// the term can match from a position is worked out once per piece between
// stars, from the right; a start then needs only that answer, and each "*"
// takes the longest stretch after which the rest still matches, as the
// engine's greedy repeat settles on.
class WildcardTerm {
public:
    WildcardTerm(const std::wstring& term, bool foldCaseIn, bool wholeWordsIn)
        : foldCase(foldCaseIn)
        , wholeWords(wholeWordsIn)
    {
        pieces.emplace_back();
        bool afterStar = false;
        for (wchar_t c : term) {
            if (c == L'*') {
                if (!afterStar)
                    pieces.emplace_back();
                afterStar = true;
                continue;
            }
            afterStar = false;
            anyCharacter = anyCharacter || c == L'?';
            pieces.back().push_back(c == L'?' ? ANY : foldCase ? lowerCase(c) : c);
        }
    }

    // Hits in [from, to) of content, left to right without overlapping.
    void findIn(const std::wstring& content, int from, int to, std::list<Range>& found) const;

private:
    // The engine's case-insensitive matching compares lower case.
    static wchar_t lowerCase(wchar_t c)
    {
        if (c < 0x80)
            return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
        return static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c)));
    }

    // Stands for "?" in a piece: no character of a text is negative.
    static constexpr wchar_t ANY = static_cast<wchar_t>(-1);
    static constexpr std::uint8_t GRAPH = 1;
    static constexpr std::uint8_t PRINT = 2;
    static constexpr std::uint8_t WORD = 4;

    bool foldCase;
    bool wholeWords;
    bool anyCharacter = false;
    // pieces[0] stands before the first "*", pieces[i] after the i-th.
    std::vector<std::wstring> pieces;
};

void WildcardTerm::findIn(const std::wstring& content, int from, int to, std::list<Range>& found) const
{
    const int span = to - from;
    const int stars = static_cast<int>(pieces.size()) - 1;
    // The range's characters as compared, and their classes.
    std::vector<wchar_t> text(content.begin() + from, content.begin() + to);
    std::vector<std::uint8_t> kinds(static_cast<size_t>(span));
    EngineClass& graph = graphClass();
    EngineClass& print = printClass();
    EngineClass& word = wordClass();
    for (int i = 0; i < span; ++i) {
        const wchar_t c = text[static_cast<size_t>(i)];
        kinds[static_cast<size_t>(i)] = static_cast<std::uint8_t>((graph.contains(c) ? GRAPH : 0) |
                                                                  (anyCharacter && print.contains(c) ? PRINT : 0) |
                                                                  (wholeWords && word.contains(c) ? WORD : 0));
        if (foldCase)
            text[static_cast<size_t>(i)] = lowerCase(c);
    }
    const wchar_t* chars = text.data();
    const std::uint8_t* kind = kinds.data();
    const bool wordBefore = from > 0 && wholeWords && word.contains(content[static_cast<size_t>(from - 1)]);

    // \b as the engine sees it at offset i of the range: the text before
    // the range is context, the end of the range ends the text.
    auto boundary = [&](int i) {
        const bool before = i > 0 ? (kind[i - 1] & WORD) != 0 : wordBefore;
        const bool after = i < span && (kind[i] & WORD) != 0;
        return before != after;
    };
    auto pieceAt = [&](const std::wstring& piece, int i) {
        const int size = static_cast<int>(piece.size());
        if (i + size > span)
            return false;
        for (int j = 0; j < size; ++j) {
            const wchar_t c = piece[static_cast<size_t>(j)];
            if (c == ANY ? !(kind[i + j] & PRINT) : c != chars[i + j])
                return false;
        }
        return true;
    };
    // possible[(k - 1) * (span + 1) + i]: the term from its k-th "*" on can
    // match when that "*" begins at offset i.
    std::vector<std::uint8_t> possible(static_cast<size_t>(stars) * static_cast<size_t>(span + 1));
    auto possibleAt = [&](int k, int i) -> bool {
        if (k > stars)
            return !wholeWords || boundary(i);
        return possible[static_cast<size_t>(k - 1) * static_cast<size_t>(span + 1) + static_cast<size_t>(i)];
    };
    // Piece k can stand at offset i with the rest of the term behind it.
    auto restsAt = [&](int k, int i) {
        const std::wstring& piece = pieces[static_cast<size_t>(k)];
        return pieceAt(piece, i) && possibleAt(k + 1, i + static_cast<int>(piece.size()));
    };
    for (int k = stars; k >= 1; --k) {
        std::uint8_t* row = possible.data() + static_cast<size_t>(k - 1) * static_cast<size_t>(span + 1);
        bool later = false;
        for (int i = span; i >= 0; --i) {
            later = restsAt(k, i) || (i < span && (kind[i] & GRAPH) && later);
            row[i] = later;
        }
    }

    const int lead = static_cast<int>(pieces[0].size());
    const int length = static_cast<int>(content.size());
    // A term that begins with a character can only start where it stands.
    const wchar_t first = lead > 0 && pieces[0][0] != ANY ? pieces[0][0] : ANY;
    for (int start = 0; start < span;) {
        if (first != ANY && chars[start] != first) {
            const wchar_t* next = std::find(chars + start, chars + span, first);
            start = static_cast<int>(next - chars);
            continue;
        }
        if ((wholeWords && !boundary(start)) || !pieceAt(pieces[0], start) || !possibleAt(1, start + lead)) {
            ++start;
            continue;
        }
        int at = start + lead;
        for (int k = 1; k <= stars; ++k) {
            int i = at;
            while (i < span && (kind[i] & GRAPH))
                ++i;
            while (!restsAt(k, i))
                --i;
            at = i + static_cast<int>(pieces[static_cast<size_t>(k)].size());
        }
        // A whole word must also end before the text after the range; the
        // engine goes on one character after such a start.
        if (wholeWords && at == span && to < length && !isWordBoundary(content, to)) {
            ++start;
            continue;
        }
        found.push_back(Range(from + start, at - start));
        start = at;
    }
}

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
        if (part.find(L'*') != std::wstring::npos) {
            auto compiled = std::make_shared<Compiled>();
            compiled->wildcards =
                std::make_shared<const WildcardTerm>(part, !(flags & Document::SEARCH_MATCH_CASE), wholeWords);
            terms.push_back(std::move(compiled));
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
        if (term->wildcards) {
            term->wildcards->findIn(content, from, to, found);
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
