#include <clocale>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "RangeSpans.h"
#include "data/Document.h"

TEST(DocumentWordsTest, WordAroundAPositionFollowsTheCharacterClasses)
{
    struct Case {
        std::wstring content;
        int position;
        Span word;
    };
    const Case cases[] = {
        {L"say: hello-world now", 6, {5, 5}},
        {L"say: hello-world now", 3, {3, 1}},   // the colon alone
        {L"say: hello-world now", 10, {10, 1}}, // the hyphen alone
        {L"say: hello-world now", 16, {16, 1}}, // the space before "now"
        {L"a+=b", 1, {1, 2}},                   // symbols of one class
        {L"ab\u00ADcd e", 4, {0, 5}},           // a soft hyphen does not split
        {L"x2\uF475y z", 0, {0, 4}},            // digits and the mark character join letters
        {L"\u041C\u0438\u0440, \u00E9t\u00E9", 5, {5, 3}},
        {L"ab\u3000cd", 2, {2, 1}}, // ideographic space
        {L"word", 4, {0, 0}},       // outside the content
        {L"word", -1, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " in " << testing::PrintToString(c.content));
        EXPECT_EQ(span(Document(c.content, {0}).getWordRange(c.position)), c.word);
    }
}

TEST(DocumentWordsTest, WordClassesDoNotDependOnTheProcessLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    Document doc(L"\u00FCber \u00C4rger", {0});
    EXPECT_EQ(span(doc.getWordRange(1)), Span(0, 4));
    EXPECT_EQ(doc.countWords(Range(0, doc.getLength())), 2);
    EXPECT_EQ(doc.searchAll(L"\u00E4RGER", 0).size(), 1u);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(DocumentWordsTest, WordAfterSkipsClassicWhiteSpaceButNotSeparators)
{
    Document doc(std::vector<std::wstring>{L"foo bar", L"baz"});
    // foo 0-3, space 3, bar 4-7, separator 7, baz 8-11.
    EXPECT_EQ(span(doc.getWordAfter(1)), Span(4, 3));
    EXPECT_EQ(span(doc.getWordAfter(4)), Span(7, 1)); // the separator is a word
    EXPECT_EQ(span(doc.getWordAfter(9)), Span(11, 0));
    EXPECT_EQ(span(doc.getWordAfter(11)), Span(11, 0)); // the end counts as the last position
    EXPECT_EQ(span(doc.getWordBefore(8)), Span(4, 3)); // the separator is skipped
    EXPECT_EQ(span(doc.getWordBefore(2)), Span(0, 0));
    EXPECT_EQ(doc.getNextWordStart(0), 4);
    EXPECT_EQ(doc.getNextWordEnd(0), 7);
    EXPECT_EQ(doc.getPreviousWordStart(5), 4);
    EXPECT_EQ(doc.getPreviousWordStart(4), 0);
}

TEST(DocumentWordsTest, WordAfterPastTheEndAnswersTheEndAndComplains)
{
    Document doc(L" lead tail", {0});
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    Range after = doc.getWordAfter(25);
    std::cout.rdbuf(old);
    EXPECT_EQ(span(after), Span(10, 0));
    EXPECT_EQ(out.str(), "ERROR: Invalid parameter pos for getWordAfter: 25. Content length: 10\n");
}

TEST(DocumentWordsTest, CountsWordsAndPunctuationRuns)
{
    struct Case {
        std::wstring content;
        Range range;
        int count;
    };
    const Case cases[] = {
        {L"foo bar", Range(0, 7), 2},
        {L"foo, bar", Range(0, 8), 3},
        {L"foo bar", Range(1, 0), 1},
        {L"foo bar", Range(4, 3), 1},
        {L"", Range(0, 0), 0},
        {L"+,+", Range(0, 3), 1}, // a word that reaches back is not counted twice
        {L"foo", Range(9, 2), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        EXPECT_EQ(Document(c.content, {0}).countWords(c.range), c.count);
    }
}

TEST(DocumentWordsTest, ExpandsByLetterWordsOverPunctuation)
{
    Document doc(L"one, two three, four five", {0});
    // one 0, comma 3, two 5, three 9, comma 14, four 16, five 21.
    EXPECT_EQ(span(doc.expandByWords(Range(9, 5), 0)), Span(9, 5));
    EXPECT_EQ(span(doc.expandByWords(Range(9, 5), 1)), Span(5, 15)); // two .. four
    EXPECT_EQ(span(doc.expandByWords(Range(5, 3), 1)), Span(0, 14)); // back over the comma
    EXPECT_EQ(span(doc.expandByWords(Range(10, 2), 9)), Span(0, 25));
    EXPECT_EQ(doc.getPreviousAlnumWordStart(5), 0);
    EXPECT_EQ(doc.getPreviousAlnumWordStart(16), 9);
}
