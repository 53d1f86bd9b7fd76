/*
 * Turns a colour into its #RRGGBB text and reads one back from that form or from rgb(r, g, b).
 * Reading is strict: text that does not fit one of the forms to its last character gives no
 * colour, so callers tell failure by isOk().
 */
#include "base/RgbColour.h"

#include <cwchar>
#include <cwctype>

std::wstring RgbColour::html() const
{
    if (!set)
        return {};
    // Seven characters and the terminating null fill the buffer exactly, since a channel of at
    // most 255 takes two hex digits.
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", unsigned(r), unsigned(g), unsigned(b));
    return text;
}

namespace {

int hexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Reads "r, g, b)" channels of 0 to 255 each; false on anything else.
bool readChannels(std::wstring_view text, int (&channels)[3])
{
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        while (at < text.size() && text[at] == L' ')
            ++at;
        int value = 0;
        std::size_t digits = 0;
        // Stopping at four digits keeps a long run from overflowing value, and four are enough to
        // go past 255.
        while (at < text.size() && std::iswdigit(text[at]) && digits < 4) {
            value = value * 10 + (text[at++] - L'0');
            ++digits;
        }
        if (digits == 0 || value > 255)
            return false;
        channels[i] = value;
        while (at < text.size() && text[at] == L' ')
            ++at;
        if (at >= text.size() || text[at++] != (i < 2 ? L',' : L')'))
            return false;
    }
    // Anything behind the closing bracket, even a blank, makes the text unreadable.
    return at == text.size();
}

} // namespace

RgbColour RgbColour::fromString(std::wstring_view text)
{
    if (text.size() == 7 && text[0] == L'#') {
        int channels[3];
        for (int i = 0; i < 3; ++i) {
            const int high = hexDigit(text[1 + 2 * i]);
            const int low = hexDigit(text[2 + 2 * i]);
            if (high < 0 || low < 0)
                return {};
            channels[i] = high * 16 + low;
        }
        return RgbColour(channels[0], channels[1], channels[2]);
    }
    constexpr std::wstring_view prefix = L"rgb(";
    if (text.size() > prefix.size()) {
        // Lowering a copy of the prefix lets RGB(1, 2, 3) pass as well.
        std::wstring head(text.substr(0, prefix.size()));
        for (auto& c : head)
            c = std::towlower(c);
        int channels[3];
        if (head == prefix && readChannels(text.substr(prefix.size()), channels))
            return RgbColour(channels[0], channels[1], channels[2]);
    }
    return {};
}
