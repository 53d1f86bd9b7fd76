// Replacing many stretches of a document's content in one pass.
#include <stdexcept>

#include "data/Document.h"
#include "data/DocumentChange.h"

void Document::replaceRanges(const std::vector<Replacement>& replacements)
{
    if (!editable || replacements.empty())
        return;
    int previousEnd = 0;
    for (const Replacement& replacement : replacements) {
        const Range& range = replacement.range;
        if (range.getStart() < previousEnd || range.getLength() < 0 || range.getEnd() > getLength())
            throw std::out_of_range("Document::replaceRanges");
        previousEnd = range.getEnd();
    }

    paragraphsChanged();
    std::wstring replaced;
    std::vector<int> starts;
    starts.reserve(paragraphStarts.size());
    size_t from = 0;
    auto start = paragraphStarts.begin();
    int moved = 0;
    // Carries the paragraph starts up to and including position over.
    auto takeStartsUpTo = [&](int position) {
        for (; start != paragraphStarts.end() && *start <= position; ++start)
            starts.push_back(*start + moved);
    };
    for (const Replacement& replacement : replacements) {
        const Range& range = replacement.range;
        takeStartsUpTo(range.getStart());
        while (start != paragraphStarts.end() && *start <= range.getEnd())
            ++start;
        replaced.append(content, from, static_cast<size_t>(range.getStart()) - from);
        replaced += replacement.text;
        from = static_cast<size_t>(range.getEnd());
        moved += static_cast<int>(replacement.text.size()) - range.getLength();
    }
    takeStartsUpTo(getLength());
    replaced.append(content, from, std::wstring::npos);
    content = std::move(replaced);
    paragraphStarts = std::move(starts);
    notifyChange(Range(0, getLength()), DocumentChange::SET, DocumentChange::TEXT);
}
