#include <gtest/gtest.h>

#include <boost/regex/icu.hpp>

#include "RangeSpans.h"
#include "data/Document.h"
#include "data/WordSearch.h"

namespace {

constexpr int CASE = Document::SEARCH_MATCH_CASE;
constexpr int WORDS = Document::SEARCH_WHOLE_WORDS;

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
