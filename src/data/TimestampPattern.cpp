/*
 * Learns in which form a text writes its time stamps, and finds stamps of a given form again.
 * Detection runs one broad expression over the stretch, sorts out the matches with stricter
 * whole-match tests and counts the pattern each remaining one yields. Searching goes the other
 * way: a pattern is turned into a regular expression and run over a clamped span. The fixed
 * expressions are local statics, compiled on first use and then shared.
 */
#include "data/TimestampPattern.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <unicode/uchar.h>

#include "data/RegexMatches.h"
#include "data/StampForms.h"

namespace stamp_forms {

boost::u32regex compile(const std::wstring& expression)
{
    return boost::make_u32regex(expression, boost::regex_constants::perl);
}

bool matchesWhole(const std::wstring& text, const boost::u32regex& expression)
{
    return boost::u32regex_match(text.begin(), text.end(), expression);
}

bool isDigit(wchar_t c)
{
    // Decimal digits of other scripts count too, not just 0 to 9.
    return u_isdigit(static_cast<UChar32>(c));
}

const boost::u32regex& threeNumbers()
{
    // Each repetition matches a separator of its own, so 01:02:03 and 02:03,5 both fit;
    // sameSeparator() tells them apart.
    static const auto expression = compile(P + L"?(" + DIGITS_1_2 + P + L"){2}" + DIGITS_1_3 + P + L"?");
    return expression;
}

const boost::u32regex& sameSeparator()
{
    // \1 demands the first separator again: 01:02:03 fits, 02:03,5 does not.
    static const auto expression = compile(P + L"?" + DIGITS_1_2 + L"(" + P + L")" + DIGITS_1_2 + L"\\1"
                                           + DIGITS_1_3 + P + L"?");
    return expression;
}

} // namespace stamp_forms

namespace {

using Iterator = std::wstring::const_iterator;
using namespace stamp_forms;

// An optional opening character, two to four numbers with one separator
// repeated between the first three, an optional fraction, and the opening
// character again.
const boost::u32regex& searchExpression()
{
    // Group 1 may be empty, and \1 then asks for nothing, so stamps without a frame are found as
    // well.
    static const auto expression = compile(L"(" + P + L"?)" + DIGITS_1_2 + L"(" + P + L")(" + DIGITS_1_2
                                           + L"\\2){0,1}" + DIGITS_1_2 + L"(" + P + DIGITS_1_3 + L")?\\1");
    return expression;
}

const boost::u32regex& twoNumbers()
{
    static const auto expression = compile(P + L"?" + DIGITS_1_2 + P + DIGITS_1_3 + P + L"?");
    return expression;
}

const boost::u32regex& framedTwoNumbers()
{
    static const auto expression = compile(L"(" + P + L")(" + DIGITS_1_2 + P + L")" + DIGITS_1_2 + L"\\1");
    return expression;
}

// The first letter of the stamp's form, or 0 when the match is no stamp.
wchar_t firstLetter(const std::wstring& stamp)
{
    if (matchesWhole(stamp, threeNumbers()))
        return matchesWhole(stamp, sameSeparator()) ? L'H' : L'M';
    // Two numbers count only inside a repeated frame character: #12:30# gives M, a bare 12:30 is
    // dropped.
    if (matchesWhole(stamp, twoNumbers()))
        return matchesWhole(stamp, framedTwoNumbers()) ? L'M' : 0;
    // Four numbers, such as 00:01:23-4, fit neither test and start with hours.
    return L'H';
}

std::wstring toPattern(std::wstring stamp, wchar_t first)
{
    const std::wstring letters = L"HMS";
    // Each letter overwrites one or two digits of the next number. Overwritten places are no
    // longer digits, so the next search moves on by itself: #00:01:23-4# becomes #HH:MM:SS-4#, and
    // from M on 02:03,5 becomes MM:SS,5.
    for (size_t i = letters.find(first); i < letters.size(); ++i) {
        auto digit = std::find_if(stamp.begin(), stamp.end(), isDigit);
        if (digit == stamp.end())
            break;
        *digit = letters[i];
        if (++digit != stamp.end() && isDigit(*digit))
            *digit = letters[i];
    }
    // The digits still left are the fraction, one m for each: 456 becomes mmm.
    std::replace_if(stamp.begin(), stamp.end(), isDigit, L'm');
    return stamp;
}

void replaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    // The search resumes behind the inserted text, so a replacement is not itself replaced.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Every stamp holds two numbers with one separator between them, so a digit
// two characters before another: a text without that pair (most imports)
// holds no stamp, and the expression never has to run over it.
bool mayHoldStamp(Iterator begin, Iterator end)
{
    // The bound keeps it[2] inside the stretch. The character between is not examined, so 123
    // passes too and is left to the expression.
    for (Iterator it = begin; end - it > 2; ++it) {
        if (isDigit(*it) && isDigit(it[2]))
            return true;
    }
    return false;
}

} // namespace

std::wstring detectTimestampPattern(Iterator begin, Iterator end)
{
    if (!mayHoldStamp(begin, end))
        return std::wstring();
    std::map<std::wstring, int> counts;
    forEachMatch(begin, begin, end, searchExpression(), [&](int start, int length) {
        const std::wstring stamp(begin + start, begin + start + length);
        if (wchar_t first = firstLetter(stamp))
            ++counts[toPattern(stamp, first)];
        return true;
    });
    const std::wstring* best = nullptr;
    int bestCount = 0;
    for (const auto& [pattern, count] : counts) {
        // The map runs in sorted order, so the strict comparison keeps the first pattern on a tie.
        if (count > bestCount) {
            best = &pattern;
            bestCount = count;
        }
    }
    return best ? *best : std::wstring();
}

std::wstring timestampPatternToRegex(const std::wstring& pattern)
{
    // The backslash first, so that the pattern's own backslashes stay literal
    // and the expression stays valid.
    std::wstring expression;
    const std::wstring special = L"\\.^$*+?()[]{}|-";
    for (wchar_t c : pattern) {
        if (special.find(c) != std::wstring::npos)
            expression.push_back(L'\\');
        expression.push_back(c);
    }
    // Longer tokens come first, or HH would turn into two H expressions. The inserted text holds
    // no H, M, S or m for later tokens to hit. Escaping must already be done, as it would make the
    // inserted brackets literal: SS-m ends as [0-5][0-9]\-[0-9]{1,3}.
    const std::pair<const wchar_t*, const wchar_t*> tokens[] = {
        {L"HH", L"[0-9]{2}"},    {L"H", L"[0-9]{1,2}"},  {L"MM", L"[0-5][0-9]"},
        {L"M", L"[0-9]{1,2}"},   {L"SS", L"[0-5][0-9]"}, {L"S", L"[0-9]{1,2}"},
        {L"mmm", L"[0-9]{3}"},   {L"mm", L"[0-9]{2}"},   {L"m", L"[0-9]{1,3}"},
    };
    for (const auto& [token, digits] : tokens)
        replaceAll(expression, token, digits);
    return expression;
}

std::vector<Range> findWrittenTimestamps(const std::wstring& content, const Range& span,
                                         const std::wstring& pattern)
{
    const int length = static_cast<int>(content.size());
    int from = 0;
    int to = length;
    if (span != Range::NONE) {
        // With a length of 10, a span from 8 to 15 is cut to 8 to 10. Using from as the lower
        // bound of the end keeps the stretch from running backwards.
        from = std::clamp(span.getStart(), 0, length);
        to = std::clamp(span.getEnd(), from, length);
    }
    std::vector<Range> stamps;
    try {
        const auto expression = boost::make_u32regex(timestampPatternToRegex(pattern),
                                                     boost::regex_constants::perl | boost::regex_constants::icase);
        // Offsets count from the start of the content, not of the span, so the ranges need no
        // shift.
        forEachMatch(content.begin(), content.begin() + from, content.begin() + to, expression,
                     [&](int start, int size) {
                         stamps.push_back(Range(start, size));
                         return true;
                     });
    } catch (const std::runtime_error&) {
        // A pattern the engine refuses, or one too costly to match: no stamps.
        stamps.clear();
    }
    return stamps;
}
