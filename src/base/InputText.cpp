#include "base/InputText.h"

#include "base/Constants.h"

namespace {
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;
constexpr char32_t LINE_SEPARATOR = 0x2028;
} // namespace

bool isAllowedInputCharacter(char32_t c)
{
    if (c == U'\t' || c == U'\n')
        return true;
    // C0 and C1 controls: form feeds and the like come with clipboard text of
    // word processors and mean nothing in a document.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if (c == 0xFFFE || c == 0xFFFF || c > LAST_CODE_POINT)
        return false;
    return c != static_cast<char32_t>(TIMESTAMP_MARK_CHAR);
}

std::wstring filterInputText(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t w : text) {
        const auto c = static_cast<char32_t>(w);
        if (c == LINE_SEPARATOR)
            out.push_back(L'\n');
        else if (isAllowedInputCharacter(c))
            out.push_back(w);
    }
    return out;
}
