/*
 * Converts code points and UTF-16 to UTF-8, putting U+FFFD for what has no valid encoding.
 */
#include "import/ImportText.h"

#include <iterator>

#include <utf8.h>

namespace qv::rtf {

void appendCodePoint(std::string& out, char32_t codePoint)
{
    // Tested first because utf8::append throws on such values.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        out += kReplacementUtf8;
    else
        utf8::append(codePoint, std::back_inserter(out));
}

void appendUtf16(std::string& out, std::u16string_view units)
{
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            out += static_cast<char>(unit);
            continue;
        }
        char32_t codePoint = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600. An unpaired half skips this and is replaced in appendCodePoint.
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        appendCodePoint(out, codePoint);
    }
}

std::string utf8FromUtf16(std::u16string_view units)
{
    std::string out;
    appendUtf16(out, units);
    return out;
}

} // namespace qv::rtf
