#include <gtest/gtest.h>

#include "project/RefiPlainText.h"

TEST(RefiPlainText, NamesDecideBeforeWordEndsAndATieKeepsTheStandard)
{
    using Evidence = RefiCountingChoice::Evidence;
    // One-letter words after two line ends: counted as the standard asks or
    // with CR LF as one, every end falls on a word, one word apart.
    const std::wstring words = L"x\r\n\r\ny z w v u t s r";
    // An emoji first, so UTF-16 units count one more than code points from
    // there on; its umlauts composed, or each a letter and its mark.
    const std::wstring composed = L"\U0001F600 Gr\u00FCn und M\u00FCller";
    const std::wstring decomposed = L"\U0001F600 Gru\u0308n und Mu\u0308ller";
    // Counted as code points the selections end inside words and their names
    // hold the text; counted in UTF-16 units they mark whole words.
    const std::wstring shifted = L"\U0001F600 ab cd ef gh";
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
        // Inside words, so only the names tell, whichever Unicode form they
        // and the text are written in.
        {"composed names, decomposed text", decomposed,
         {{4, 17, L"r\u00FCn und M\u00FCl"}, {14, 20, L"\u00FCller"}}, RefiCounting::Utf16Units, Evidence::Names},
        {"decomposed names, composed text", composed,
         {{4, 15, L"ru\u0308n und Mu\u0308l"}, {13, 18, L"u\u0308ller"}}, RefiCounting::Utf16Units,
         Evidence::Names},
        {"names and word ends disagree", shifted, {{3, 5, L"b"}, {6, 8, L"d"}, {9, 11, L"f"}},
         RefiCounting::CodePoints, Evidence::Contradicted},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RefiCountingChoice choice = RefiPlainText(row.text).chooseCounting(row.selections);
        EXPECT_EQ(choice.counting, row.counting);
        EXPECT_EQ(choice.evidence, row.evidence);
        EXPECT_EQ(choice.pastEnd, 0);
    }
    // A contradiction carries both pieces of evidence.
    const RefiCountingChoice both =
        RefiPlainText(shifted).chooseCounting({{3, 5, L"b"}, {6, 8, L"d"}, {9, 11, L"f"}});
    EXPECT_EQ(std::vector<int>({both.names, both.namesMatching, both.namesMatchingAsStandard}),
              std::vector<int>({3, 3, 3}));
    EXPECT_EQ(both.other, RefiCounting::Utf16Units);
    EXPECT_EQ(std::vector<int>({both.ends, both.onWordEnds, both.onWordEndsAsStandard}), std::vector<int>({6, 6, 0}));
}
