/*
 * Pins down how text moves between toolkit strings, wide strings and UTF-8: what happens to
 * embedded zeros, characters above U+FFFF, malformed bytes and lone surrogates. Strict decoding to
 * a wide string throws, while the toolkit variant gives an empty string and the lenient one
 * substitutes U+FFFD.
 */
#include "utils/StringConversion.h"

#include <gtest/gtest.h>
#include <utf8.h>

namespace {

// Keeps zeros and malformed bytes intact, as the string is built from the list's full length and
// not up to a first zero.
std::string bytes(std::initializer_list<unsigned char> list)
{
    return std::string(list.begin(), list.end());
}

TEST(StringConversion, EmptyInputGivesEmptyOutput)
{
    EXPECT_TRUE(wstringFromWx(wxString()).empty());
    EXPECT_TRUE(utf8FromWString(std::wstring()).empty());
    EXPECT_TRUE(utf8FromWx(wxString()).empty());
    EXPECT_TRUE(wxFromWString(std::wstring()).empty());
    EXPECT_TRUE(wxFromUtf8(std::string()).empty());
    EXPECT_TRUE(wstringFromUtf8(std::string()).empty());
}

TEST(StringConversion, ToolkitStringsStopAtNulButWideStringsDoNot)
{
    // The explicit length 3 keeps the b; without it the constructor would stop at the zero and
    // hold just a.
    const std::wstring withNul(L"a\0b", 3);
    wxString wx(withNul.data(), withNul.size());
    EXPECT_EQ(wstringFromWx(wx), L"a");
    EXPECT_EQ(utf8FromWx(wx), "a");
    EXPECT_EQ(utf8FromWString(withNul), bytes({0x61, 0x00, 0x62}));
    EXPECT_EQ(wxFromUtf8(bytes({0x41, 0x00, 0x42})), wxString("A"));
}

TEST(StringConversion, CharactersBeyondTheBasicPlaneAreOneCodePoint)
{
    const std::string grin = bytes({0xF0, 0x9F, 0x98, 0x80});
    const std::wstring wide = wstringFromUtf8(grin);
    // Holds where wchar_t has 32 bits; with 16 bits U+1F600 would take two surrogates and the size
    // would be 2.
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(static_cast<char32_t>(wide[0]), U'\U0001F600');
    EXPECT_EQ(utf8FromWString(wide), grin);
    EXPECT_EQ(utf8FromWx(wxFromUtf8(grin)), grin);
    EXPECT_EQ(wxFromWString(wide).length(), 1u);
}

TEST(StringConversion, InvalidUtf8Throws)
{
    EXPECT_THROW(wstringFromUtf8(bytes({0xC0, 0x80})), utf8::invalid_utf8);    // overlong NUL
    EXPECT_THROW(wstringFromUtf8(bytes({0xED, 0xA0, 0x80})), utf8::exception); // encoded surrogate
    EXPECT_THROW(wstringFromUtf8(bytes({0xE2, 0x82})), utf8::not_enough_room); // cut off
    EXPECT_THROW(wstringFromUtf8(bytes({0x80})), utf8::invalid_utf8);          // lone continuation
    // No exception here, but the valid 0x41 after the bad byte is lost too.
    EXPECT_TRUE(wxFromUtf8(bytes({0xFF, 0x41})).empty());
}

TEST(StringConversion, LenientDecodingReplacesInvalidSequences)
{
    EXPECT_EQ(wstringFromUtf8Lenient(bytes({0x61, 0xFF, 0x62})), L"a\uFFFDb");
    EXPECT_EQ(wstringFromUtf8Lenient("plain"), L"plain");
    EXPECT_FALSE(isValidUtf8(bytes({0xE2, 0x82})));
}

TEST(StringConversion, LoneSurrogatesAreWrittenAsReplacementCharacter)
{
    const std::wstring lone{static_cast<wchar_t>(0xDC00), L'A'};
    EXPECT_EQ(utf8FromWString(lone), "\xEF\xBF\xBD"
                                     "A");
    // 0x110000 is one past U+10FFFF, the last code point.
    const std::wstring tooLarge{static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(utf8FromWString(tooLarge), "\xEF\xBF\xBD");
}

} // namespace
