#include "project/RefiCountingText.h"

#include "project/RefiPlainText.h"
#include "project/RefiText.h"

namespace {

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

std::wstring countText(int value)
{
    return std::to_wstring(value);
}

} // namespace

std::vector<std::wstring> countingLines(const RefiCountingChoice& choice, const std::wstring& title)
{
    using Evidence = RefiCountingChoice::Evidence;
    std::vector<std::wstring> lines;
    if (choice.evidence == Evidence::Names || choice.evidence == Evidence::WordEnds) {
        const bool byNames = choice.evidence == Evidence::Names;
        const std::wstring evidence =
            byNames ? refiTextFilled(RefiMessage::EVIDENCE_NAMES,
                                     {countText(choice.namesMatching), countText(choice.names),
                                      countText(choice.namesMatchingAsStandard)})
                    : refiTextFilled(RefiMessage::EVIDENCE_WORD_ENDS,
                                     {countText(choice.onWordEnds), countText(choice.ends),
                                      countText(choice.onWordEndsAsStandard)});
        lines.push_back(
            refiTextFilled(RefiMessage::POSITIONS_ADAPTED, {title, countingName(choice.counting), evidence}));
    } else if (choice.evidence == Evidence::Unclear) {
        lines.push_back(refiTextFilled(RefiMessage::COUNTING_UNCLEAR,
                                 {title, countText(choice.onWordEndsAsStandard), countText(choice.ends),
                                  countingName(choice.other), countText(choice.onWordEnds)}));
    }
    if (choice.pastEnd > 0)
        lines.push_back(refiTextFilled(RefiMessage::POSITIONS_PAST_END, {title, countText(choice.pastEnd)}));
    return lines;
}
