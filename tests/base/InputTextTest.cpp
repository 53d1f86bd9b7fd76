/*
 * Checks the input filter in two ways: whole strings go through filterInputText and are compared
 * with what must remain, and single characters go through isAllowedInputCharacter. Both tests
 * share many of the border characters, so a change to one function that the other does not follow
 * shows up here.
 */
#include "base/InputText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FilterCase {
    const char* what;
    std::wstring input;
    std::wstring expected;
};

TEST(InputTextTest, KeepsWhatAProjectFileCanHoldAndDropsTheRest)
{
    const std::wstring mark(1, L'\uF475');
    // Two spellings matter. The NUL case gives its length, since a plain literal would end at the
    // NUL. The control case is split after \x01 and \x1B because a hex escape takes in every hex
    // digit that follows, the letters c and d included.
    const FilterCase cases[] = {
        {"plain text and accents pass", L"Grüße, ça va?", L"Grüße, ça va?"},
        {"tab, line feed and paragraph separator pass", L"a\tb\nc\u2029d", L"a\tb\nc\u2029d"},
        {"a carriage return left over goes", L"a\rb", L"ab"},
        {"form feed and other C0 controls go", L"a\fb\x01" L"c\x1B" L"d\x7F", L"abcd"},
        {"C1 controls go", L"a\u0085b\u009Fc", L"abc"},
        {"a NUL goes", std::wstring(L"a\0b", 3), L"ab"},
        {"U+FFFE and U+FFFF go, U+FFFD stays", L"a\uFFFEb\uFFFFc\uFFFDd", L"abc\uFFFDd"},
        {"lone surrogate halves go", std::wstring{L'a', wchar_t(0xD800), L'b', wchar_t(0xDFFF), L'c'}, L"abc"},
        {"beyond U+10FFFF goes", std::wstring{L'a', wchar_t(0x110000), L'b', wchar_t(-1)}, L"ab"},
        {"the time-mark character goes", L"12" + mark + L"34", L"1234"},
        {"other private-use and astral characters stay", L"\uE000\U0001F600", L"\uE000\U0001F600"},
        {"line separator becomes a line feed", L"a\u2028b", L"a\nb"},
        {"empty stays empty", L"", L""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(filterInputText(row.input), row.expected);
    }
}

TEST(InputTextTest, SingleCharacterAnswerAgreesWithTheFilter)
{
    for (char32_t c : {U'\t', U'\n', U' ', U'a', U'\u00E9', U'\u2029', U'\U0010FFFF'})
        EXPECT_TRUE(isAllowedInputCharacter(c)) << std::hex << unsigned(c);
    for (char32_t c : {U'\0', U'\r', U'\f', char32_t(0x7F), char32_t(0x9F), char32_t(0xD800), char32_t(0xFFFE),
                       char32_t(0xFFFF), char32_t(0xF475), char32_t(0x110000)})
        EXPECT_FALSE(isAllowedInputCharacter(c)) << std::hex << unsigned(c);
}

} // namespace
