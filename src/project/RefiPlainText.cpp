#include "project/RefiPlainText.h"

#include <stdexcept>

#include <unicode/uchar.h>

#include "utils/StringConversion.h"

namespace {

constexpr wchar_t PARAGRAPH_SEPARATOR = L'\u2029';

constexpr std::array<RefiCounting, 4> ALL_COUNTINGS = {RefiCounting::CodePoints, RefiCounting::LineEndAsOne,
                                                       RefiCounting::Utf16Units,
                                                       RefiCounting::Utf16UnitsLineEndAsOne};

bool countsUtf16(RefiCounting counting)
{
    return counting == RefiCounting::Utf16Units || counting == RefiCounting::Utf16UnitsLineEndAsOne;
}

bool countsLineEndAsOne(RefiCounting counting)
{
    return counting == RefiCounting::LineEndAsOne || counting == RefiCounting::Utf16UnitsLineEndAsOne;
}

bool isWordCharacter(wchar_t c)
{
    return u_isalnum(static_cast<UChar32>(c));
}


} // namespace

void refuseLongText(std::size_t maxCharacters)
{
    throw std::length_error("A text of the file is longer than " + std::to_string(maxCharacters) + " characters.");
}

std::wstring wideFromExchangedBytes(const std::string& bytes, std::size_t maxCharacters)
{
    // UTF-8 takes at most four bytes per character, and a byte-order mark.
    if (bytes.size() > 4 * maxCharacters + 3)
        refuseLongText(maxCharacters);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return wstringFromUtf8Lenient(bytes.substr(3));
    return wstringFromUtf8Lenient(bytes);
}

RefiPlainText::RefiPlainText(const std::wstring& fileText)
{
    content.reserve(fileText.size());
    paragraphStarts.push_back(0);
    for (std::size_t i = 0; i < fileText.size(); ++i) {
        const wchar_t c = fileText[i];
        const int at = static_cast<int>(content.size());
        const bool pair = c == L'\r' && i + 1 < fileText.size() && fileText[i + 1] == L'\n';
        for (std::size_t k = 0; k < ALL_COUNTINGS.size(); ++k) {
            const RefiCounting counting = ALL_COUNTINGS[k];
            int units = 1;
            if (pair && !countsLineEndAsOne(counting))
                units = 2;
            else if (countsUtf16(counting) && static_cast<unsigned long>(c) > 0xFFFF)
                units = 2;
            unitToContent[k].push_back(at);
            for (int extra = 1; extra < units; ++extra)
                unitToContent[k].push_back(at + 1);
        }
        if (pair)
            ++i;
        if (c == L'\r' || c == L'\n') {
            content.push_back(PARAGRAPH_SEPARATOR);
            paragraphStarts.push_back(at + 1);
        } else {
            content.push_back(c);
        }
    }
    for (auto& map : unitToContent)
        map.push_back(static_cast<int>(content.size()));
}

long long RefiPlainText::getLength(RefiCounting counting) const
{
    return static_cast<long long>(unitToContent[static_cast<std::size_t>(counting)].size()) - 1;
}

int RefiPlainText::toContent(long long position, RefiCounting counting) const
{
    const auto& map = unitToContent[static_cast<std::size_t>(counting)];
    if (position <= 0)
        return 0;
    if (position >= static_cast<long long>(map.size()))
        return map.back();
    return map[static_cast<std::size_t>(position)];
}

bool RefiPlainText::isAmbiguous() const
{
    for (const auto& map : unitToContent) {
        if (map != unitToContent[0])
            return true;
    }
    return false;
}

RefiCountingChoice RefiPlainText::chooseCounting(const std::vector<std::pair<long long, long long>>& selections) const
{
    RefiCountingChoice choice;
    if (!isAmbiguous())
        return choice;
    const auto betweenWords = [this](int at) {
        if (at <= 0 || at >= static_cast<int>(content.size()))
            return true;
        return !(isWordCharacter(content[at - 1]) && isWordCharacter(content[at]));
    };
    const auto fits = [&](RefiCounting counting) {
        const long long length = getLength(counting);
        for (const auto& [start, end] : selections) {
            if (start < 0 || start > length || end < 0 || end > length)
                return false;
        }
        return true;
    };
    const bool standardFits = fits(RefiCounting::CodePoints);
    const long long standardLength = getLength(RefiCounting::CodePoints);
    // Fewer ends than these that the ways place apart tell nothing.
    constexpr int FEWEST_ENDS = 4;
    long long bestMargin = 0;
    for (const RefiCounting counting : ALL_COUNTINGS) {
        if (counting == RefiCounting::CodePoints || !fits(counting))
            continue;
        RefiCountingChoice candidate;
        candidate.counting = counting;
        for (const auto& [start, end] : selections) {
            for (const long long position : {start, end}) {
                const int here = toContent(position, counting);
                const bool standardPlaces = position <= standardLength;
                const int there = standardPlaces ? toContent(position, RefiCounting::CodePoints) : -1;
                if (here == there)
                    continue;
                ++candidate.ends;
                candidate.betweenWords += betweenWords(here) ? 1 : 0;
                candidate.betweenWordsAsStandard += standardPlaces && betweenWords(there) ? 1 : 0;
            }
        }
        if (candidate.ends == 0)
            continue;
        if (!standardFits) {
            // The standard's way cannot be meant; this one, placing the ends
            // between words no worse.
            if (candidate.betweenWords < candidate.betweenWordsAsStandard)
                continue;
            candidate.evidence = RefiCountingChoice::Evidence::PastEnd;
        } else {
            const bool nearlyAll = 10 * candidate.betweenWords >= 9 * candidate.ends;
            const bool standardAtMostHalf = 2 * candidate.betweenWordsAsStandard <= candidate.ends;
            if (candidate.ends < FEWEST_ENDS || !nearlyAll || !standardAtMostHalf)
                continue;
            candidate.evidence = RefiCountingChoice::Evidence::WordEnds;
        }
        const long long margin = candidate.betweenWords - candidate.betweenWordsAsStandard;
        if (choice.evidence == RefiCountingChoice::Evidence::Standard || margin > bestMargin) {
            choice = candidate;
            bestMargin = margin;
        }
    }
    return choice;
}
