#include "import/Utf16Recognition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <utf8.h>

namespace qv::import {

namespace {

// The evidence of a megabyte is as good as that of the whole file, and a
// file of hundreds of megabytes is not looked at unit by unit twice.
constexpr std::size_t kSampleBytes = std::size_t{1} << 20;

bool isLineOrTab(unsigned char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

// A byte of a plain ASCII text: printable, a tab or a line end.
bool isAsciiTextByte(unsigned char byte)
{
    return (byte >= 0x20 && byte < 0x7F) || isLineOrTab(byte);
}

// Valid UTF-8 of which less than a third are control bytes (NULs and other
// C0 controls) is UTF-8, stray NULs and all: UTF-16 that is valid UTF-8 is
// that of Latin, Cyrillic, Arabic and like scripts, with a zero or control
// high byte in nearly every other place. (UTF-16 of ideographs is hardly
// ever valid UTF-8.)
bool isPlainUtf8(std::string_view bytes)
{
    if (utf8::find_invalid(bytes.begin(), bytes.end()) != bytes.end())
        return false;
    const auto controls = static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && !isLineOrTab(byte)) || byte == 0x7F;
    }));
    return controls * 3 < bytes.size();
}

// A code point that no text holds: a control other than tab and line ends,
// an unassigned or private one (the non-characters U+FFFE and U+FFFF are
// unassigned).
bool isNoText(UChar32 c)
{
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
        return c > 0xFF || !isLineOrTab(static_cast<unsigned char>(c));
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
        return true;
    default:
        return false;
    }
}

// The script a letter counts for: Chinese and Japanese mix ideographs and
// kana in every sentence, so they are one; USCRIPT_INVALID_CODE for
// characters of no script (blanks, digits, punctuation, marks).
UScriptCode scriptGroup(UChar32 c)
{
    if (!u_isalpha(c))
        return USCRIPT_INVALID_CODE;
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &error);
    if (U_FAILURE(error))
        return USCRIPT_INVALID_CODE;
    switch (script) {
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
    case USCRIPT_UNKNOWN:
        return USCRIPT_INVALID_CODE;
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
    case USCRIPT_BOPOMOFO:
        return USCRIPT_HAN;
    default:
        return script;
    }
}

// What reading the bytes in one byte order showed.
struct Utf16Evidence {
    std::size_t units = 0;
    std::size_t noText = 0;       // units of no text (isNoText, lone surrogates)
    std::size_t zeroHigh = 0;     // units of U+0000 to U+00FF
    std::size_t zeroLow = 0;      // other units with a zero low byte
    std::size_t beyondAscii = 0;  // units above U+007F
    std::size_t asciiPairs = 0;   // of those, units of two ASCII text bytes
    std::size_t letters = 0;
    std::size_t topScriptsLetters = 0; // the letters of the two most frequent scripts

    bool looksLikeText() const
    {
        return units > 0 && noText * 50 <= units && zeroHigh > 0 && zeroLow < zeroHigh
            && asciiPairs * 5 <= beyondAscii * 4
            && topScriptsLetters * 5 >= letters * 4;
    }
};

Utf16Evidence readUtf16(std::string_view bytes, bool littleEndian)
{
    Utf16Evidence evidence;
    std::array<std::size_t, USCRIPT_CODE_LIMIT> lettersOf{};
    const std::size_t count = std::min(bytes.size(), kSampleBytes) / 2;
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto unitAt = [&](std::size_t i) {
        const unsigned first = byteAt(2 * i);
        const unsigned second = byteAt(2 * i + 1);
        return static_cast<char16_t>(littleEndian ? first | (second << 8) : (first << 8) | second);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = unitAt(i);
        ++evidence.units;
        UChar32 c = unit;
        if (U16_IS_LEAD(unit) && i + 1 < count && U16_IS_TRAIL(unitAt(i + 1))) {
            c = U16_GET_SUPPLEMENTARY(unit, unitAt(i + 1));
            ++i;
            ++evidence.units;
        } else if (U16_IS_SURROGATE(unit)) {
            // A pair cut by the sample's end is no evidence either way.
            if (!(U16_IS_LEAD(unit) && i + 1 == count))
                ++evidence.noText;
            continue;
        }
        if (unit <= 0xFF)
            ++evidence.zeroHigh;
        // The ideographic space is the one frequent character of a zero low
        // byte; other such units come from a text of single bytes and NULs.
        else if ((unit & 0xFF) == 0 && unit != 0x3000)
            ++evidence.zeroLow;
        if (unit > 0x7F) {
            ++evidence.beyondAscii;
            evidence.asciiPairs += isAsciiTextByte(byteAt(2 * i)) && isAsciiTextByte(byteAt(2 * i + 1));
        }
        if (isNoText(c)) {
            ++evidence.noText;
            continue;
        }
        if (const UScriptCode script = scriptGroup(c); script >= 0 && script < USCRIPT_CODE_LIMIT) {
            ++evidence.letters;
            ++lettersOf[script];
        }
    }
    // A bilingual text has two scripts; a text read in the wrong byte order,
    // or bytes that are no text, scatter over many.
    std::partial_sort(lettersOf.begin(), lettersOf.begin() + 2, lettersOf.end(), std::greater<>());
    evidence.topScriptsLetters = lettersOf[0] + lettersOf[1];
    return evidence;
}

} // namespace

Utf16Recognition recogniseUnmarkedUtf16(std::string_view bytes)
{
    if (bytes.size() < 2 || isPlainUtf8(bytes))
        return {};
    const Utf16Evidence little = readUtf16(bytes, true);
    const Utf16Evidence big = readUtf16(bytes, false);
    const bool littleFits = little.looksLikeText();
    const bool bigFits = big.looksLikeText();
    if (!littleFits && !bigFits)
        return {};
    // Read the wrong way round, a text's units scatter over the code space,
    // where many are unassigned or halves of pairs, and its spaces and line
    // ends get a zero low byte instead of a zero high one.
    const bool takeLittle = littleFits
        && (!bigFits || little.noText < big.noText
            || (little.noText == big.noText && little.zeroHigh >= big.zeroHigh));
    return {takeLittle ? "UTF-16LE" : "UTF-16BE", bytes.size() % 2 != 0};
}

} // namespace qv::import
