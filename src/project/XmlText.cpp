/*
 * Converts between the parser's null-terminated UTF-16 and the program's strings. Both readers
 * share forEachCodePoint, which yields whole code points; xmlFromUtf8 goes the other way and
 * splits them into surrogate pairs.
 */
#include "project/XmlText.h"

#include <utf8.h>

#include "utils/StringConversion.h"

namespace {

// Walks UTF-16 units, pairing surrogates; a lone surrogate becomes U+FFFD.
template <typename Emit>
void forEachCodePoint(const XMLCh* text, Emit emit)
{
    // A null pointer reads as empty text.
    if (!text)
        return;
    for (const XMLCh* p = text; *p; ++p) {
        char32_t unit = *p;
        // Reading p[1] is within bounds: at worst it is the terminator, which is no low surrogate.
        if (unit >= 0xD800 && unit <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            unit = 0xFFFD;
        }
        emit(unit);
    }
}

} // namespace

std::string utf8FromXml(const XMLCh* text)
{
    std::string result;
    // The unchecked append suffices because no surrogate value reaches it.
    forEachCodePoint(text, [&](char32_t c) { utf8::unchecked::append(c, std::back_inserter(result)); });
    return result;
}

std::wstring wstringFromXml(const XMLCh* text)
{
    std::wstring result;
    forEachCodePoint(text, [&](char32_t c) { result.push_back(static_cast<wchar_t>(c)); });
    return result;
}

std::u16string xmlFromUtf8(std::string_view text)
{
    std::u16string result;
    for (const wchar_t c : wstringFromUtf8Lenient(std::string(text))) {
        const auto cp = static_cast<char32_t>(c);
        if (cp >= 0x10000) {
            result.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(cp));
        }
    }
    return result;
}
