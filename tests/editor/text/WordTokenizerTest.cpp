#include "editor/text/WordTokenizer.h"

#include "base/Constants.h"

#include <gtest/gtest.h>

namespace {

// Tokens joined by "|" so that a failing case shows where the cuts fell.
wxString joined(const std::vector<wxString>& tokens)
{
    wxString all;
    for (size_t i = 0; i < tokens.size(); ++i)
        all += (i == 0 ? "" : "|") + tokens[i];
    return all;
}

TEST(WordTokenizer, CutsWordsWithTheirDelimiters)
{
    const wxString T = TIMESTAMP_MARK;
    const std::pair<wxString, wxString> cases[] = {
        {L"Hello, world.", L"Hello,| |world."},
        {L"a  b", L"a | |b"},
        {L"x - y", L"x -| |y"},
        {L"a... b", L"a...| |b"},
        {L"a  ,b", L"a | |,|b"},
        {L"3:15", L"3:|15"},
        {L" lead", L" |lead"},
        {L"a" + T + T + L" b", L"a|" + T + L"|" + T + L"| |b"},
        {L"a \tb", L"a |\t|b"},
        {L"a\r\nb", L"a\r\n|b"},
        {L"", L""},
        // A delimiter at the end stays on the last word; a word ends at a
        // time stamp mark without taking it.
        {L"end.", L"end."},
        {L"trail ", L"trail "},
        {L"w" + T + L"x", L"w|" + T + L"|x"},
        {L"tab\tthen", L"tab\t|then"},
        {L"path/to\\file", L"path/|to\\|file"},
        // Other scripts: only the listed delimiters cut, whatever the script.
        {L"Привет, мир", L"Привет,| |мир"},
        {L"Καλημέρα κόσμε.", L"Καλημέρα |κόσμε."},
        {L"مرحبا بالعالم", L"مرحبا |بالعالم"},
        {L"שלום-עולם", L"שלום-|עולם"},
        {L"日本語のテキスト。次の文", L"日本語のテキスト。次の文"},
        {L"नमस्ते दुनिया", L"नमस्ते |दुनिया"},
        // No-break and ideographic spaces and the paragraph separator are no delimiters.
        {L"a\u00a0b\u3000c\u2029d", L"a\u00a0b\u3000c\u2029d"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.utf8_string());
        EXPECT_EQ(joined(tokenizeWords(text)), expected);
    }
}

TEST(WordTokenizer, AsksForTokensUntilTheTextIsUsedUp)
{
    WordTokenizer tokenizer(L"a  b");
    std::vector<wxString> seen;
    while (tokenizer.hasMoreTokens())
        seen.push_back(tokenizer.nextToken());
    EXPECT_EQ(seen, (std::vector<wxString>{L"a ", L" ", L"b"}));
    EXPECT_EQ(tokenizer.nextToken(), L"");
    EXPECT_FALSE(WordTokenizer(L"").hasMoreTokens());
}

// Every text of up to five characters over words, spaces, punctuation, line
// breaks and time stamp marks: the tokens are never empty, give back the
// text, hold at most one space, tab or mark, and a mark always stands alone.
TEST(WordTokenizer, TokensGiveBackEveryText)
{
    const wxString alphabet = wxString(L"a ,\t\n") + TIMESTAMP_MARK;
    const size_t n = alphabet.length();
    for (size_t length = 0; length <= 5; ++length) {
        size_t count = 1;
        for (size_t i = 0; i < length; ++i)
            count *= n;
        for (size_t code = 0; code < count; ++code) {
            wxString text;
            for (size_t i = 0, rest = code; i < length; ++i, rest /= n)
                text += alphabet[rest % n];
            SCOPED_TRACE(text.utf8_string());
            WordTokenizer tokenizer(text);
            wxString rebuilt;
            size_t tokens = 0;
            while (tokenizer.hasMoreTokens()) {
                const wxString token = tokenizer.nextToken();
                ASSERT_FALSE(token.empty());
                ASSERT_LE(++tokens, text.length());
                size_t spaces = 0;
                for (const wxUniChar c : token)
                    spaces += WORD_SPACES.find(c) != wxString::npos ? 1 : 0;
                ASSERT_LE(spaces, 1u) << "two spaces, tabs or marks in one token";
                if (token.find(TIMESTAMP_MARK_CHAR) != wxString::npos) {
                    ASSERT_EQ(token, TIMESTAMP_MARK) << "a mark glued to a word";
                }
                rebuilt += token;
            }
            ASSERT_EQ(rebuilt, text);
        }
    }
}

TEST(CharacterEnds, KeepsCombinedCharactersWhole)
{
    const std::pair<wxString, std::vector<size_t>> cases[] = {
        {L"", {}},
        {L"abc", {1, 2, 3}},
        // e + combining acute, then a.
        {L"e\u0301a", {2, 3}},
        // Devanagari: na, then ma + virama + ta + vowel sign e (one cluster), then e.
        {L"\u0928\u092e\u0938\u094d\u0924\u0947", {1, 2, 6}},
        // Woman + zero width joiner + laptop: one emoji.
        {L"\U0001F469\u200D\U0001F4BBx", {3, 4}},
        // A flag is two regional indicators.
        {L"\U0001F1E9\U0001F1EA", {2}},
        {L"\r\n", {2}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.utf8_string());
        EXPECT_EQ(characterEnds(text), expected);
    }
}

} // namespace
