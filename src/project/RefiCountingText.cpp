/*
 * Gathers each text's counting choice and byte findings into running groups, then turns every
 * group into one message line. The two add methods only append titles and sum numbers; no wording
 * is built until lines() is called, which changes nothing and so can be called again. Choices with
 * the same evidence, counting and other way share a group, while selections past the end and byte
 * findings are kept apart, so one text can appear in several lines.
 */
#include "project/RefiCountingText.h"

#include "import/TextImporter.h"
#include "project/RefiText.h"
#include "utils/StringConversion.h"

namespace {

using Evidence = RefiCountingChoice::Evidence;

// CodePoints yields an empty string, so a caller that may hold it must supply its own wording, as
// the Contradicted case in lines() does.
std::wstring countingName(RefiCounting counting)
{
    switch (counting) {
    case RefiCounting::LineEndAsOne: return refiText(RefiMessage::COUNTED_LINE_END_AS_ONE);
    case RefiCounting::Utf16Units: return refiText(RefiMessage::COUNTED_UTF16);
    case RefiCounting::Utf16UnitsLineEndAsOne: return refiText(RefiMessage::COUNTED_UTF16_LINE_END_AS_ONE);
    case RefiCounting::CodePoints: break;
    }
    return {};
}

std::wstring countText(long long value)
{
    return std::to_wstring(value);
}

// The values fill the message's places by position: matching names, all names, then matches under
// the standard counting. The order must agree with the message text.
std::wstring namesEvidence(const RefiCountingChoice& sum)
{
    return refiTextFilled(RefiMessage::EVIDENCE_NAMES, {countText(sum.namesMatching), countText(sum.names),
                                                        countText(sum.namesMatchingAsStandard)});
}

std::wstring wordEndsEvidence(const RefiCountingChoice& sum)
{
    return refiTextFilled(RefiMessage::EVIDENCE_WORD_ENDS,
                          {countText(sum.onWordEnds), countText(sum.ends), countText(sum.onWordEndsAsStandard)});
}

// Sums the numbers only. Evidence, counting and other are not carried over, so in a group's sum
// they say nothing; lines() takes them from the map key instead. Two texts with 3 of 4 and 5 of 6
// names matching give 8 of 10.
void addUp(RefiCountingChoice& sum, const RefiCountingChoice& choice)
{
    sum.names += choice.names;
    sum.namesMatching += choice.namesMatching;
    sum.namesMatchingAsStandard += choice.namesMatchingAsStandard;
    sum.ends += choice.ends;
    sum.onWordEnds += choice.onWordEnds;
    sum.onWordEndsAsStandard += choice.onWordEndsAsStandard;
    sum.pastEnd += choice.pastEnd;
}

} // namespace

void RefiCountingReport::add(const RefiCountingChoice& choice, const std::wstring& title)
{
    if (choice.evidence != Evidence::Standard) {
        Group& group = groups[{static_cast<int>(choice.evidence), static_cast<int>(choice.counting),
                               static_cast<int>(choice.other)}];
        group.titles.push_back(title);
        addUp(group.sum, choice);
    }
    // Stands outside the test above because a text counted the standard way can also have
    // selections past its end. The total in lines() comes from here, since the groups miss those
    // texts.
    if (choice.pastEnd > 0) {
        pastEnd.titles.push_back(title);
        pastEnd.sum.pastEnd += choice.pastEnd;
    }
}

void RefiCountingReport::addFindings(const PlainTextFindings& found, const std::wstring& title)
{
    // The map's key is a std::string, so texts are grouped by the encoding's name and not by the
    // pointer.
    if (found.unmarkedUtf16)
        readAsUtf16[found.unmarkedUtf16].push_back(title);
    if (found.oddUtf16Byte)
        oddByteTitles.push_back(title);
    // Titles grow by one per text, the total by the number of characters: texts with 2 and 5 give
    // two titles and 7.
    if (found.nulCharacters > 0) {
        nulTitles.push_back(title);
        nulCharacters += found.nulCharacters;
    }
}

std::vector<std::wstring> RefiCountingReport::lines() const
{
    std::vector<std::wstring> lines;
    // The map is sorted by its key, so lines come out by evidence, then counting, then other way,
    // whatever order the texts were added in.
    for (const auto& [key, group] : groups) {
        const RefiCountingChoice& sum = group.sum;
        const std::wstring texts = refiTexts(group.titles);
        const RefiCounting counting = static_cast<RefiCounting>(std::get<1>(key));
        const RefiCounting other = static_cast<RefiCounting>(std::get<2>(key));
        switch (static_cast<Evidence>(std::get<0>(key))) {
        case Evidence::Names:
            lines.push_back(
                refiTextFilled(RefiMessage::POSITIONS_ADAPTED, {texts, countingName(counting), namesEvidence(sum)}));
            break;
        case Evidence::WordEnds:
            lines.push_back(refiTextFilled(RefiMessage::POSITIONS_ADAPTED,
                                           {texts, countingName(counting), wordEndsEvidence(sum)}));
            break;
        case Evidence::Unclear:
            lines.push_back(refiTextFilled(RefiMessage::COUNTING_UNCLEAR,
                                           {texts, countText(sum.onWordEndsAsStandard), countText(sum.ends),
                                            countingName(other), countText(sum.onWordEnds)}));
            break;
        case Evidence::Contradicted: {
            const std::wstring used =
                counting == RefiCounting::CodePoints ? refiText(RefiMessage::COUNTED_AS_STANDARD) : countingName(counting);
            lines.push_back(refiTextFilled(RefiMessage::COUNTING_CONTRADICTED,
                                           {texts, used, namesEvidence(sum), countingName(other), wordEndsEvidence(sum)}));
            break;
        }
        // add() stores no group under Standard; the case only completes the switch.
        case Evidence::Standard: break;
        }
    }
    if (!pastEnd.titles.empty())
        lines.push_back(refiTextFilled(RefiMessage::POSITIONS_PAST_END,
                                       {refiTexts(pastEnd.titles), countText(pastEnd.sum.pastEnd)}));
    for (const auto& [encoding, titles] : readAsUtf16)
        lines.push_back(refiTextFilled(RefiMessage::READ_AS_UTF16, {refiTexts(titles), wstringFromUtf8(encoding)}));
    if (!oddByteTitles.empty())
        lines.push_back(refiTextFilled(RefiMessage::UTF16_ODD_BYTE, {refiTexts(oddByteTitles)}));
    if (!nulTitles.empty())
        lines.push_back(refiTextFilled(RefiMessage::NUL_REPLACED,
                                       {refiTexts(nulTitles), countText(static_cast<long long>(nulCharacters))}));
    return lines;
}
