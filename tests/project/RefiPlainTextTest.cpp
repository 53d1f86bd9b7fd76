#include <gtest/gtest.h>

#include "project/RefiPlainText.h"

TEST(RefiPlainText, NamesDecideBeforeWordEndsAndATieKeepsTheStandard)
{
    using Evidence = RefiCountingChoice::Evidence;
    // One-letter words after two line ends: counted as the standard asks or
    // with CR LF as one, every end falls on a word, one word apart.
    const std::wstring words = L"x\r\n\r\ny z w v u t s r";
    const struct {
        const char* name;
        std::wstring text;
        std::vector<RefiSelectionEnds> selections;
        RefiCounting counting;
        Evidence evidence;
    } rows[] = {
        {"word ends tie", words, {{7, 8, L""}, {9, 10, L""}, {11, 12, L""}}, RefiCounting::CodePoints,
         Evidence::Unclear},
        {"names break the tie", words, {{7, 8, L"w"}, {9, 10, L"v"}, {11, 12, L""}}, RefiCounting::LineEndAsOne,
         Evidence::Names},
        {"names as the standard counts", words, {{7, 8, L"z"}, {9, 10, L"w"}}, RefiCounting::CodePoints,
         Evidence::Standard},
        // Line ends in a name arrive as any white space.
        {"name over a line end", L"one\r\ntwo three", {{0, 7, L"one\r\n \ttwo"}}, RefiCounting::LineEndAsOne,
         Evidence::Names},
        {"names of something else", words, {{7, 8, L"line:1"}, {9, 10, L"line:2"}, {11, 12, L""}},
         RefiCounting::CodePoints, Evidence::Unclear},
        {"no selection placed apart", words, {{0, 1, L""}}, RefiCounting::CodePoints, Evidence::Standard},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RefiCountingChoice choice = RefiPlainText(row.text).chooseCounting(row.selections);
        EXPECT_EQ(choice.counting, row.counting);
        EXPECT_EQ(choice.evidence, row.evidence);
        EXPECT_EQ(choice.pastEnd, 0);
    }
}
