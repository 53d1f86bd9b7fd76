#include "data/TextHelpers.h"

#include <gtest/gtest.h>

#include "data/Document.h"

namespace {

const wchar_t S = L'\u2029';

} // namespace

TEST(TextHelpersTest, SplitsEveryKindOfLineEndIntoParagraphs)
{
    std::wstring mixed = L"a\r\nb\rc\nd";
    EXPECT_EQ(splitIntoParagraphs(mixed), std::vector<int>({2, 4, 6}));
    EXPECT_EQ(mixed, (std::wstring{L'a', S, L'b', S, L'c', S, L'd'}));

    std::wstring pairs = L"\r\n\r\n";
    EXPECT_EQ(splitIntoParagraphs(pairs), std::vector<int>({1, 2}));
    EXPECT_EQ(pairs, std::wstring(2, S));

    std::wstring ends = L"\r\nx\r\n\n\r";
    EXPECT_EQ(splitIntoParagraphs(ends), std::vector<int>({1, 3, 4, 5}));
    EXPECT_EQ(ends, (std::wstring{S, L'x', S, S, S}));

    std::wstring plain = L"no breaks";
    EXPECT_TRUE(splitIntoParagraphs(plain).empty());
}

TEST(TextHelpersTest, FindsSeparatorsAndLineFeedsAndChecksTheStarts)
{
    const std::wstring content{L'a', L'b', S, L'c', L'\n', L'd', S};
    auto doc = std::make_shared<Document>(content, std::vector<int>{0, 3, 7});
    EXPECT_EQ(findParagraphSeparators(doc), std::vector<int>({2, 6}));
    EXPECT_EQ(findParagraphSeparators(content), std::vector<int>({3, 7}));
    EXPECT_EQ(findLineFeeds(doc), std::vector<int>({4}));
    EXPECT_TRUE(checkParagraphStarts(doc));

    const std::wstring two{L'a', L'b', S, L'c', L'd'};
    EXPECT_TRUE(checkParagraphStarts(std::make_shared<Document>(two, std::vector<int>{0, 3})));
    EXPECT_FALSE(checkParagraphStarts(std::make_shared<Document>(two, std::vector<int>{0, 2})));
    EXPECT_FALSE(checkParagraphStarts(std::make_shared<Document>(two, std::vector<int>{0})));
}

TEST(TextHelpersTest, StyleBoundariesCloseBeforeTheyOpen)
{
    auto doc = std::make_shared<Document>(std::wstring(20, L'x'), std::vector<int>{0});
    doc->getStyleMap().addRange(Range(0, 5), 1);
    doc->getStyleMap().addRange(Range(5, 4), 2);
    doc->getStyleMap().addRange(Range(12, 3), 8);
    doc->getStyleMap().addRange(Range(12, 6), 4);
    const std::vector<StyleBoundary> expected = {
        {0, 1, true}, {5, 1, false}, {5, 2, true}, {9, 2, false}, {12, 4, true}, {12, 8, true}, {15, 8, false}, {16, 4, false},
    };
    EXPECT_EQ(getStyleBoundaries(doc, Range(0, 16)), expected);
}

TEST(TextHelpersTest, ComparesWithSimpleCaseMapping)
{
    EXPECT_TRUE(containsIgnoreCase(L"Interview", L"VIEW"));
    EXPECT_FALSE(containsIgnoreCase(L"Stra\u00DFe", L"STRASSE"));
    EXPECT_EQ(findIgnoreCase(L"\u0391\u03B2\u0393", L"\u03B3"), 2);
    EXPECT_EQ(findIgnoreCase(L"abc", L""), 0);
    EXPECT_EQ(findIgnoreCase(L"abc", L"x"), -1);
}
