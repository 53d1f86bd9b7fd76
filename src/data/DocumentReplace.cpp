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
    // Told as the removal and the insertion of the stretch from the first
    // replaced range to the last, each with the content as it then is: a
    // reader that keeps positions (an editor's blocks) follows them like any
    // edit, where a notice of the whole content set leaves it nothing to map
    // its positions by.
    const int first = replacements.front().range.getStart();
    const int last = replacements.back().range.getEnd();
    if (last > first)
        removeText(Range(first, last - first));
    paragraphsChanged();
    content = std::move(replaced);
    paragraphStarts = std::move(starts);
    if (last - first + moved > 0)
        notifyChange(Range(first, last - first + moved), DocumentChange::ADDED, DocumentChange::TEXT);
}
