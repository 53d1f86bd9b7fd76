#include "data/Timestamp.h"

#include <climits>
#include <cstdint>
#include <optional>

#include <unicode/uchar.h>

#include <boost/lexical_cast.hpp>
#include <boost/regex.hpp>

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
    static const boost::wregex threeNumbers(
        L"[[:punct:]]?([[:digit:]]{1,2}[[:punct:]]){2}[[:digit:]]{1,3}[[:punct:]]?");
    static const boost::wregex threeNumbersOneSeparator(
        L"[[:punct:]]?[[:digit:]]{1,2}([[:punct:]])[[:digit:]]{1,2}\\1[[:digit:]]{1,3}[[:punct:]]?");
    static const boost::wregex twoNumbers(L"[[:punct:]]?([[:digit:]]{1,2}[[:punct:]])[[:digit:]]{1,2}?[[:punct:]]?");
    static const boost::wregex digitRun(L"[[:digit:]]+");

    constexpr std::int64_t HOUR = 3600000;
    constexpr std::int64_t MINUTE = 60000;
    std::int64_t unit = HOUR;
    if (boost::regex_match(text, threeNumbers))
        unit = boost::regex_match(text, threeNumbersOneSeparator) ? HOUR : MINUTE;
    else if (boost::regex_match(text, twoNumbers))
        unit = MINUTE;

    // Every value and unit is at most INT_MAX and 3,600,000, so each product
    // and the running sum (checked after every step) fit 64 bits.
    std::int64_t result = 0;
    for (boost::wsregex_iterator run(text.begin(), text.end(), digitRun), end; run != end; ++run) {
        const std::wstring digits = run->str();
        std::int64_t value = 0;
        for (wchar_t digit : digits) {
            const int d = u_charDigitValue(static_cast<UChar32>(digit));
            value = value * 10 + (d < 0 ? 0 : d);
            if (value > INT_MAX)
                return std::nullopt;
        }
        if (unit < 1000) {
            // Below a second the digits spell a decimal fraction: 1 digit
            // counts hundreds of milliseconds, 3 digits single ones, more
            // digits nothing.
            unit = 1;
            for (std::size_t i = digits.size(); i < 3; ++i)
                unit *= 10;
            if (digits.size() > 3)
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
