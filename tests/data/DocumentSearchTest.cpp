#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include <boost/regex/icu.hpp>

#include "EngineSearchHits.h"
#include "RangeSpans.h"
#include "data/Document.h"
#include "data/WordSearch.h"

namespace {

constexpr int CASE = Document::SEARCH_MATCH_CASE;
constexpr int WORDS = Document::SEARCH_WHOLE_WORDS;

// The processor time one search takes on this thread, in milliseconds: the
// other programs of a busy machine do not count.
double millisecondsOf(const Document& doc, const std::wstring& term)
{
    auto now = [] {
        timespec at{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return double(at.tv_sec) * 1000.0 + double(at.tv_nsec) / 1e6;
    };
    const double start = now();
    doc.searchAll(term, 0);
    return now() - start;
}

} // namespace

TEST(DocumentSearchTest, FindsTermsWithWildcards)
{
    struct Case {
        std::wstring content;
        std::wstring term;
        int flags;
        Spans hits;
    };
    const Case cases[] = {
        {L"Text, test, te t", L"te?t", 0, {{0, 4}, {6, 4}, {12, 4}}},
        {L"Text, test, te t", L"te?t", CASE, {{6, 4}, {12, 4}}},
        {L"1+1=2 and 11", L"1+1", 0, {{0, 3}}},
        {L"x xy x.y z", L"x*", 0, {{0, 1}, {2, 2}, {5, 3}}},
        {L"(a) [b] {c} a|b ^$ \\d", L"(a);{c};a|b;^$;\\d", 0, {{0, 3}, {8, 3}, {12, 3}, {16, 2}, {19, 2}}},
        {L"start art", L"art", WORDS, {{6, 3}}},
        {L"start art", L"art", 0, {{2, 3}, {6, 3}}},
        // Empty and asterisk-only terms are passed over, later terms still count.
        {L"a b a", L"a;;b", 0, {{0, 1}, {4, 1}, {2, 1}}},
        {L"a b a", L";b", 0, {{2, 1}}},
        {L"a b a", L"**;b;", 0, {{2, 1}}},
        {L"a b a", L"", 0, {}},
        // Simple case mapping, beyond ASCII, but no full folding.
        {L"\u00C9cole STRASSE", L"\u00E9COLE;stra\u00DFe", 0, {{0, 5}}},
        // Plain terms: hits left to right without overlapping, each sigma
        // folded alike, code points beyond the first plane.
        {L"aaaaa", L"aa", 0, {{0, 2}, {2, 2}}},
        {L"\u039F\u0394\u039F\u03A3 \u03BF\u03B4\u03BF\u03C2", L"\u03BF\u03B4\u03BF\u03C3", 0, {{0, 4}, {5, 4}}},
        {L"\u039F\u0394\u039F\u03A3", L"\u03BF\u03B4\u03BF\u03C3", CASE, {}},
        {L"x \U0001F600y \U0001F600Y", L"\U0001F600y", 0, {{2, 2}, {5, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.term) + " in " + testing::PrintToString(c.content));
        Document doc(c.content, {0});
        EXPECT_EQ(spans(doc.searchAll(c.term, c.flags)), c.hits);
    }
}

TEST(DocumentSearchTest, WholeWordsInsideARangeSeeTheTextAround)
{
    Document doc(L"start art stars", {0});
    EXPECT_EQ(spans(doc.search(L"art", Range(2, 3), WORDS)), Spans{});     // inside "start"
    EXPECT_EQ(spans(doc.search(L"star", Range(10, 4), WORDS)), Spans{});   // head of "stars"
    EXPECT_EQ(spans(doc.search(L"art", Range(6, 3), WORDS)), Spans({{6, 3}}));
    EXPECT_EQ(spans(doc.search(L"art", Range(3, 6), WORDS)), Spans({{6, 3}}));
    EXPECT_EQ(spans(doc.search(L"art", Range(2, 3), 0)), Spans({{2, 3}}));
    // Hits stay inside the range.
    EXPECT_EQ(spans(doc.search(L"s*", Range(10, 3), 0)), Spans({{10, 3}}));
}

TEST(DocumentSearchTest, ATermTooCostlyToMatchFindsNothingAndOthersStillDo)
{
    std::wstring content(40, L'a');
    content += L" needle";
    const std::wstring costly = L"*a*a*a*a*a*a*a*a*a*a*a*a*b";
    // The engine gives up on this term with an exception ...
    boost::match_results<std::wstring::const_iterator> match;
    EXPECT_THROW(boost::u32regex_search(content.cbegin(), content.cend(), match,
                                        boost::make_u32regex(WordSearch::termToExpression(costly))),
                 std::runtime_error);
    // ... which the search takes for no hits.
    Document doc(content, {0});
    EXPECT_EQ(spans(doc.searchAll(costly + L";needle", 0)), Spans({{41, 6}}));
}

TEST(DocumentSearchTest, ACompiledSearchServesManyTexts)
{
    WordSearch search(L"ab*", 0);
    EXPECT_EQ(spans(search.findIn(L"xx abc", Range(0, 6))), Spans({{3, 3}}));
    EXPECT_EQ(spans(search.findIn(L"AB", Range(0, 2))), Spans({{0, 2}}));
    EXPECT_EQ(spans(search.findIn(L"ab", Range(5, 9))), Spans{});
}

TEST(DocumentSearchTest, WildcardsFindWhatTheExpressionEngineFinds)
{
    // Letters of two cases and a folded pair, digits, marks, blanks, a
    // paragraph end, an unprintable character and one beyond the first plane.
    const std::wstring letters = L"aAbB\u00C9\u00E9\u03A3\u03C2\u03C3_1.,- \t\u2029\u0007\U0001F600";
    const std::wstring termLetters = L"aAbB\u00E9\u03C3_1.- **??";
    std::mt19937 random(53);
    auto pick = [&](const std::wstring& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 3000; ++round) {
        std::wstring content;
        for (int i = random() % 24; i > 0; --i)
            content.push_back(pick(letters));
        std::wstring term;
        for (int i = 1 + random() % 6; i > 0; --i)
            term.push_back(pick(termLetters));
        if (term.find(L'*') == std::wstring::npos)
            term.insert(term.begin() + random() % (term.size() + 1), L'*');
        if (term.find_first_not_of(L'*') == std::wstring::npos)
            continue;
        const int length = static_cast<int>(content.size());
        const int start = length ? static_cast<int>(random() % (length + 1)) : 0;
        const Range range(start, static_cast<int>(random() % (length - start + 1)));
        const int flags = static_cast<int>(random() % 4);
        SCOPED_TRACE(testing::PrintToString(term) + " in " + testing::PrintToString(content) + " range " +
                     std::to_string(range.getStart()) + "+" + std::to_string(range.getLength()) + " flags " +
                     std::to_string(flags));
        Document doc(content, {0});
        ASSERT_EQ(spans(doc.search(term, range, flags)), qvtest::engineSearchHits(content, range, term, flags));
    }
}

TEST(DocumentSearchTest, WildcardsOverLongRunsWithoutBlanksTakeLinearTime)
{
    const Document letters(std::wstring(20000, L'a'), {0});
    std::wstring starred;
    for (int i = 0; i < 30; ++i)
        starred += L"*a";
    starred += L"b";
    for (const std::wstring& term : {std::wstring(L"a*b"), starred}) {
        SCOPED_TRACE(testing::PrintToString(term));
        EXPECT_LT(millisecondsOf(letters, term), 100.0);
        EXPECT_TRUE(letters.searchAll(term, 0).empty());
    }
    // A paragraph of a language written without spaces, the hit at its end.
    std::wstring chinese;
    const std::wstring pieces = L"\u6211\u4EEC\u5B66\u4E60\u79D1\u5B66\u5BB6";
    while (chinese.size() < 100000)
        chinese += pieces;
    chinese += L"\u98DE\u673A";
    const Document paragraph(chinese, {0});
    const std::wstring term = L"\u6211*\u5B66*\u5BB6*\u98DE\u673A";
    EXPECT_LT(millisecondsOf(paragraph, term), 100.0);
    EXPECT_EQ(spans(paragraph.searchAll(term, 0)), Spans({{0, static_cast<int>(chinese.size())}}));
}
