/*
 * Converts between wide text and UTF-8, replacing or refusing what is not a Unicode code point.
 * The toolkit conversions stop at the first NUL, while those between standard strings carry NULs
 * through.
 */
#include "utils/StringConversion.h"

#include <cstring>

#include <utf8.h>

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isValidCodePoint(char32_t cp)
{
    // Surrogates, 0xD800 to 0xDFFF, are code units of UTF-16 and no characters of their own.
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

std::wstring beforeFirstNul(const wxString& text)
{
    const wchar_t* begin = text.wc_str();
    return std::wstring(begin, wcsnlen(begin, text.length()));
}

} // namespace

std::wstring wstringFromWx(const wxString& text)
{
    return beforeFirstNul(text);
}

void appendUtf8(std::string& out, wchar_t unit)
{
    const auto cp = static_cast<char32_t>(unit);
    // The unchecked append does not test its input, so the value must be made valid before it.
    utf8::unchecked::append(isValidCodePoint(cp) ? cp : replacementCharacter, std::back_inserter(out));
}

std::string utf8FromWString(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    auto inserter = std::back_inserter(out);
    for (wchar_t unit : text) {
        auto cp = static_cast<char32_t>(unit);
        utf8::unchecked::append(isValidCodePoint(cp) ? cp : replacementCharacter, inserter);
    }
    return out;
}

std::string utf8FromWx(const wxString& text)
{
    return utf8FromWString(beforeFirstNul(text));
}

wxString wxFromWString(const std::wstring& text)
{
    std::wstring clean(text);
    for (wchar_t& unit : clean) {
        // One unit replaces one unit, so length and positions stay the same.
        if (!isValidCodePoint(static_cast<char32_t>(unit)))
            unit = static_cast<wchar_t>(replacementCharacter);
    }
    return wxString(clean.data(), clean.size());
}

wxString wxFromUtf8(const std::string& bytes)
{
    // The length bounds the search, and only the bytes before the NUL have to be valid.
    const std::size_t length = strnlen(bytes.data(), bytes.size());
    if (!utf8::is_valid(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)))
        return wxString();
    return wxString::FromUTF8(bytes.data(), length);
}

std::wstring wstringFromUtf8(const std::string& bytes)
{
    std::wstring out;
    // Each code point takes at least one byte, so the byte count is always enough room.
    out.reserve(bytes.size());
    auto it = bytes.begin();
    while (it != bytes.end())
        out.push_back(static_cast<wchar_t>(utf8::next(it, bytes.end())));
    return out;
}

std::wstring wstringFromUtf8Lenient(const std::string& bytes)
{
    if (utf8::is_valid(bytes.begin(), bytes.end()))
        return wstringFromUtf8(bytes);
    std::string fixed;
    fixed.reserve(bytes.size());
    utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(fixed));
    // Cannot throw for bad input, since the replaced text is valid.
    return wstringFromUtf8(fixed);
}

bool isValidUtf8(const std::string& bytes)
{
    return utf8::is_valid(bytes.begin(), bytes.end());
}
