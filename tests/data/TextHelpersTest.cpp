/*
 * Checks the free functions that work on document text: splitting at line ends, finding
 * separators, listing style boundaries, searching without regard to case, and writing plain UTF-8.
 * Most tests use bare strings or documents built on the spot; the export test needs a project and
 * so uses the model fixture. The case-insensitive search is also compared with std::wstring::find
 * on random texts.
 */
#include "data/TextHelpers.h"

#include <gtest/gtest.h>

#include <random>

#include "PassageFixture.h"
#include "data/Document.h"

namespace {

const wchar_t S = L'\u2029';

} // namespace

TEST(TextHelpersTest, SplitsEveryKindOfLineEndIntoParagraphs)
{
    std::wstring mixed = L"a\r\nb\rc\nd";
    // The text is rewritten in place, with a CR LF pair shrinking to one separator, and the
    // returned starts refer to the new text. The first paragraph's start at 0 is not in the list.
    EXPECT_EQ(splitIntoParagraphs(mixed), std::vector<int>({2, 4, 6}));
    EXPECT_EQ(mixed, (std::wstring{L'a', S, L'b', S, L'c', S, L'd'}));

    std::wstring pairs = L"\r\n\r\n";
    EXPECT_EQ(splitIntoParagraphs(pairs), std::vector<int>({1, 2}));
    EXPECT_EQ(pairs, std::wstring(2, S));

    std::wstring ends = L"\r\nx\r\n\n\r";
    // LF followed by CR is not a pair and counts as two ends. A separator at the very end still
    // gives a start, here 5, equal to the new length.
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
    // Given a string, the function returns the position after each separator, 3 and 7; given a
    // document, that of the separator itself, 2 and 6.
    EXPECT_EQ(findParagraphSeparators(content), std::vector<int>({3, 7}));
    EXPECT_EQ(findLineFeeds(doc), std::vector<int>({4}));
    EXPECT_TRUE(checkParagraphStarts(doc));

    const std::wstring two{L'a', L'b', S, L'c', L'd'};
    EXPECT_TRUE(checkParagraphStarts(std::make_shared<Document>(two, std::vector<int>{0, 3})));
    // A start must lie just behind its separator; 2 is the separator itself. The next case lacks
    // the second start altogether.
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
    // At one position closings come before openings, and openings are sorted by flag: 4 stands
    // before 8 at 12 although it was added later. The last run reaches 18 but is closed at 16,
    // where the range ends.
    EXPECT_EQ(getStyleBoundaries(doc, Range(0, 16)), expected);

    // Cut to the range; an empty range inside a run opens nothing it would
    // not close.
    EXPECT_EQ(getStyleBoundaries(doc, Range(3, 10)),
              (std::vector<StyleBoundary>{{3, 1, true}, {5, 1, false}, {5, 2, true}, {9, 2, false}, {12, 4, true},
                                          {12, 8, true}, {13, 4, false}, {13, 8, false}}));
    EXPECT_TRUE(getStyleBoundaries(doc, Range(2, 0)).empty());
}

TEST(TextHelpersTest, ComparesWithSimpleCaseMapping)
{
    EXPECT_TRUE(containsIgnoreCase(L"Interview", L"VIEW"));
    // Letters are mapped one to one, so a sharp s never matches two letters.
    EXPECT_FALSE(containsIgnoreCase(L"Stra\u00DFe", L"STRASSE"));
    EXPECT_EQ(findIgnoreCase(L"\u0391\u03B2\u0393", L"\u03B3"), 2);
    EXPECT_EQ(findIgnoreCase(L"abc", L""), 0);
    EXPECT_EQ(findIgnoreCase(L"abc", L"x"), -1);
}

TEST(TextHelpersTest, FindsLikeAPlainSearchOfTheLowerCasedTexts)
{
    // Few letters, so that texts and patterns share long near matches, the
    // case a search that skips ahead gets wrong.
    const wchar_t letters[] = {L'a', L'A', L'b', L'B', L'\u2029'};
    // Lowers just the two letters used here, which keeps the reference search independent of the
    // code under test.
    const auto lower = [](std::wstring text) {
        for (wchar_t& c : text)
            c = c == L'A' ? L'a' : c == L'B' ? L'b' : c;
        return text;
    };
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::wstring text, pattern;
        for (int n = static_cast<int>(random() % 24); n > 0; --n)
            text += letters[random() % 5];
        // The pattern may be empty, and both searches then answer 0.
        for (int n = static_cast<int>(random() % 7); n > 0; --n)
            pattern += letters[random() % 5];
        // Random patterns rarely occur in the text, so odd rounds cut one from it. With 10
        // characters it starts at 0 to 4 and has 1 to 5 characters; the size check also keeps the
        // divisor above 0.
        if (round % 2 && text.size() > 2)
            pattern = text.substr(random() % (text.size() / 2), 1 + random() % (text.size() / 2));
        SCOPED_TRACE(testing::Message() << "round " << round);
        const size_t expected = lower(text).find(lower(pattern));
        EXPECT_EQ(findIgnoreCase(text, pattern), expected == std::wstring::npos ? -1 : static_cast<int>(expected));
    }
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the fixture get a
// name of their own.
class TextHelpersModelTest : public PassageModelTest {};

// The exchange export reads a content position as the same place of the plain
// text, counting only the time marks before it.
TEST_F(TextHelpersModelTest, PlainUtf8KeepsOneCharacterPerCharacterOfTheContent)
{
    struct Case {
        const char* what;
        std::wstring content;
        std::vector<int> starts;
        std::string expected;
    };
    const Case cases[] = {
        {"paragraphs and a line break", L"ab\u2029c\nd", {0, 3}, "ab\nc\nd"},
        {"a paragraph opening with a line break", L"a\u2029\nb", {0, 2}, "a\n\nb"},
        {"empty paragraphs, first and last", L"\u2029a\u2029\u2029", {0, 1, 3, 4}, "\na\n\n"},
        {"starts that do not follow the separators", L"a\u2029b\u2029c", {0}, "a\nb\nc"},
        {"nothing", L"", {0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = DocumentRegistry::createText(L"T", c.content, c.starts, DocumentRegistry::getNullMemo(), project);
        // Separators and line feeds both become a single line feed, taken from the content and not
        // from the paragraph starts, as the case with only start 0 shows.
        EXPECT_EQ(toPlainUtf8(text), c.expected);
    }

    auto text = DocumentRegistry::createText(L"T", L"H\u00e9llo\u2029W\u00f6rld\nzw\u00e9i \U0001F600\uF475",
                                             {0, 6}, DocumentRegistry::getNullMemo(), project);
    // Position 18 counts the emoji as one character, which holds where wchar_t has 32 bits.
    text->addTimestamp(18, 5000);
    // Only the mark grows, from one character to twelve; accented letters and the emoji take more
    // bytes but remain one character each.
    EXPECT_EQ(toPlainUtf8(text), "H\xc3\xa9llo\nW\xc3\xb6rld\nzw\xc3\xa9i \xf0\x9f\x98\x80#00:00:05-0#");
    EXPECT_EQ(toPlainUtf8(addText(L"E", {L""})), "");
}
