#include "data/Timestamp.h"

#include <climits>
#include <cstdint>
#include <optional>

#include <unicode/uchar.h>

#include <boost/lexical_cast.hpp>

#include "data/StampForms.h"
#include "utils/StringConversion.h"

namespace {

const wxString DISPLAY_PATTERN = "#HH:MM:SS-m#";
const wxString FILE_PATTERN = "HH:MM:SS,mmm";

} // namespace

Timestamp::Timestamp(int milliseconds)
    : milliseconds(milliseconds)
    , textWidth(-1)
    , textHeight(-1)
{
    setDisplayPattern(DISPLAY_PATTERN);
}

void Timestamp::setDisplayPattern(const wxString& pattern)
{
    displayText = format(pattern);
}

std::wstring Timestamp::getText() const
{
    return wstringFromWx(displayText);
}

std::wstring Timestamp::toFileText() const
{
    return wstringFromWx(format(FILE_PATTERN));
}

wxString Timestamp::format(const wxString& pattern) const
{
    const long t = milliseconds < 0 ? 0 : milliseconds;
    const long fraction = t % 1000;
    // Longer tokens of a unit go before shorter ones, and the values are
    // digits only, so no replacement makes or splits another token.
    const struct {
        const char* token;
        const char* printf;
        long value;
    } tokens[] = {
        {"HH", "%02ld", t / 3600000},
        {"H", "%ld", t / 3600000},
        {"MM", "%02ld", (t / 60000) % 60},
        {"M", "%ld", (t / 60000) % 60},
        {"SS", "%02ld", (t / 1000) % 60},
        {"S", "%ld", (t / 1000) % 60},
        {"mmm", "%03ld", fraction},
        {"mm", "%02ld", fraction / 10},
        {"m", "%ld", fraction / 100},
        {"f", "%ld", fraction / 40},
    };
    wxString result = pattern;
    for (const auto& token : tokens)
        result.Replace(token.token, wxString::Format(token.printf, token.value));
    return result;
}

std::optional<int> tryParseTimestamp(const std::wstring& text)
{
    using namespace stamp_forms;
    static const boost::u32regex twoNumbers =
        compile(P + L"?(" + DIGITS_1_2 + P + L")" + DIGITS_1_2 + L"?" + P + L"?");

    constexpr std::int64_t HOUR = 3600000;
    constexpr std::int64_t MINUTE = 60000;
    std::int64_t unit = HOUR;
    if (matchesWhole(text, threeNumbers()))
        unit = matchesWhole(text, sameSeparator()) ? HOUR : MINUTE;
    else if (matchesWhole(text, twoNumbers))
        unit = MINUTE;

    // Every value and unit is at most INT_MAX and 3,600,000, so each product
    // and the running sum (checked after every step) fit 64 bits.
    std::int64_t result = 0;
    for (auto at = text.begin(); at != text.end();) {
        if (!isDigit(*at)) {
            ++at;
            continue;
        }
        std::int64_t value = 0;
        std::size_t digits = 0;
        for (; at != text.end() && isDigit(*at); ++at, ++digits) {
            value = value * 10 + u_charDigitValue(static_cast<UChar32>(*at));
            if (value > INT_MAX)
                return std::nullopt;
        }
        if (unit < 1000) {
            // Below a second the digits spell a decimal fraction: 1 digit
            // counts hundreds of milliseconds, 3 digits single ones, more
            // digits nothing.
            unit = 1;
            for (std::size_t i = digits; i < 3; ++i)
                unit *= 10;
            if (digits > 3)
                unit = 0;
        }
        result += value * unit;
        if (result > INT_MAX)
            return std::nullopt;
        unit /= 60;
    }
    return static_cast<int>(result);
}

int parseTimestamp(const std::wstring& text)
{
    const auto milliseconds = tryParseTimestamp(text);
    if (!milliseconds)
        throw boost::bad_lexical_cast();
    return *milliseconds;
}
