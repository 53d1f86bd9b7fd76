/*
 * Keeps a range of one document and works on it: reads its text, trims it, and compares it with
 * other passages by document object and position. The setters write a value first and then call
 * noteMoved, which passes on only the changes of codings and comments. Trimming and the gap check
 * look at single characters of the document, so their positions must fit its content. The last
 * function sweeps a document's style runs into passages and finishes them with the same trimming.
 */
#include "data/Passage.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <utility>
#include <sstream>

#include "base/Constants.h"
#include "data/DataItem.h"
#include "data/Document.h"
#include "data/PassageRegistry.h"

Passage::Passage(DocumentPtr documentIn, const Range& rangeIn)
    : document(std::move(documentIn))
    , range(rangeIn)
{
}

Passage::~Passage() = default;

void Passage::setDocument(const DocumentPtr& value)
{
    document = value;
    noteMoved();
}

void Passage::setRange(const Range& value)
{
    range = value;
    noteMoved();
}

void Passage::setStart(int value)
{
    range.setStart(value);
    noteMoved();
}

void Passage::setLength(int value)
{
    range.setLength(value);
    noteMoved();
}

void Passage::noteMoved() const
{
    // Only codings and comments stand in the registry's lists; the editor's
    // blocks and selections move on every keystroke and must not make the
    // registry check its order again.
    const int type = getPassageType();
    if (type == CODING || type == COMMENT)
        PassageRegistry::orderMayHaveChanged();
}

bool Passage::touches(const Passage& other) const
{
    return document == other.document && range.touches(other.range);
}

std::wstring Passage::toString() const
{
    std::wostringstream out;
    out << L"start: " << range.getStart() << L"  length: " << range.getLength()
        << L"  document: " << (document ? document->toString() : std::wstring()) << L"\t("
        << std::hex << static_cast<const void*>(this) << L")";
    return out.str();
}

int Passage::hashCode() const
{
    return HashCodeBuilder()
        .append(document ? document->hashCode() : 0)
        .append(range.hashCode())
        .toHashCode();
}

// Needs a document, whereas toString and hashCode also work without one.
std::wstring Passage::getText() const
{
    return document->getRangeText(range);
}

bool Passage::isWhitespace() const
{
    return document->isWhitespaceRange(range);
}

// The start moves first and stops at the document's last position, then the end moves back until
// it passes the start. When all characters match, an empty range is left: 2 to 5 in a text of
// length 10 becomes 5 to 5, in a text of length 5 it becomes 4 to 4. The predicate is asked before
// the bounds are checked, so it must also accept a position just outside the range.
void Passage::trimIf(const std::function<bool(int)>& predicate)
{
    const int n = document->getLength();
    if (range.getStart() >= n)
        return;
    int i = range.getStart();
    int j = range.getLastPosition();
    bool moved = false;
    while (predicate(i) && i < n - 1 && i <= j) {
        ++i;
        moved = true;
    }
    while (predicate(j) && i <= j) {
        --j;
        moved = true;
    }
    if (moved)
        range = Range::fromStartEnd(i, j + 1);
}

void Passage::trim()
{
    const Document& doc = *document;
    trimIf([&](int p) { return doc.isWhitespace(p); });
}

void Passage::trimParSign()
{
    const Document& doc = *document;
    trimIf([&](int p) { return doc.isParagraphBreak(p); });
}

void Passage::ensureNonEmpty()
{
    if (range.getLength() > 0)
        return;
    const int n = document->getLength();
    for (int p = std::max(range.getStart(), 0); p < n; ++p) {
        if (!document->isWhitespace(p)) {
            range = Range(p, 1);
            return;
        }
    }
    // The start may lie behind the content, so the search begins at the last position at most. In
    // an empty document that is -1 and the loop does not run.
    for (int p = std::min(range.getStart(), n - 1); p >= 0; --p) {
        if (!document->isWhitespace(p)) {
            range = Range(p, 1);
            return;
        }
    }
}

namespace {

// Whether only CR, LF and paragraph separators lie between a and b.
bool onlyBreaksBetween(const Passage& a, const Passage& b)
{
    const std::wstring& content = a.getDocument()->getContent();
    // The gap runs from the smaller end to the larger start, whichever passage comes first: 0 to 5
    // and 7 to 9 leave positions 5 and 6 to check.
    const int from = std::min(a.getEnd(), b.getEnd());
    const int to = std::max(a.getStart(), b.getStart());
    if (from < 0 || static_cast<size_t>(from) > content.size())
        throw std::out_of_range("Passage: end beyond the document");
    // Overlapping passages have no gap between them.
    if (to <= from)
        return true;
    const size_t stop = std::min(static_cast<size_t>(to), content.size());
    for (size_t p = static_cast<size_t>(from); p < stop; ++p) {
        wchar_t c = content[p];
        if (c != L'\r' && c != L'\n' && c != PARAGRAPH_SEPARATOR_CHAR)
            return false;
    }
    return true;
}

} // namespace

bool Passage::touchesAcrossBreaks(const Passage& other) const
{
    if (&other == this || touches(other))
        return true;
    if (document->isEmpty() || document != other.document)
        return false;
    return onlyBreaksBetween(*this, other);
}

// Does not call touches, so an override of it has no say here; passages that overlap or meet give
// true through the empty gap.
bool Passage::joinedAcrossBreaks(const Passage* a, const Passage* b)
{
    if (!a || !b || a->document->isEmpty() || a->document != b->document)
        return false;
    return onlyBreaksBetween(*a, *b);
}

bool Passage::lessByRange(const Ptr& a, const Ptr& b)
{
    return a->getRange() < b->getRange();
}

DocPos::DocPos()
    : DocRange(NullDocument::getShared(), Range(-1, 1))
{
}

// Each position where a flag starts or ends closes one stretch and opens the next. With one flag
// on 0 to 5 and another on 3 to 8, the changes 0, 3, 5 and 8 give 0 to 3 with the first, 3 to 5
// with both and 5 to 8 with the second.
std::vector<std::shared_ptr<StyledPassage>> getStyledPassages(const std::shared_ptr<Document>& document)
{
    std::vector<std::shared_ptr<StyledPassage>> result;
    const StyleMap& styles = std::as_const(*document).getStyleMap();
    if (!styles.hasRuns())
        return result;

    std::array<std::set<int>, StyleMap::FLAGS.size()> starts;
    std::array<std::set<int>, StyleMap::FLAGS.size()> ends;
    std::set<int> changes;
    for (size_t f = 0; f < StyleMap::FLAGS.size(); ++f) {
        // An empty run would clear its flag and set it again at one position,
        // leaving it on for the rest of the document.
        for (const Range& run : styles.getRanges(StyleMap::FLAGS[f])) {
            if (run.getLength() <= 0)
                continue;
            starts[f].insert(run.getStart());
            ends[f].insert(run.getEnd());
        }
        changes.insert(starts[f].begin(), starts[f].end());
        changes.insert(ends[f].begin(), ends[f].end());
    }

    // One bit per flag keeps no count of nested runs, so runs of the same flag must not overlap:
    // the first end would clear the flag for both.
    int running = 0;
    int current = 0;
    int currentStart = 0;
    for (int p : changes) {
        for (size_t f = 0; f < StyleMap::FLAGS.size(); ++f) {
            // A run ending where the next run of the flag starts keeps the
            // flag on: clear at ends first, then set at starts.
            if (ends[f].count(p))
                running &= ~StyleMap::FLAGS[f];
            if (starts[f].count(p))
                running |= StyleMap::FLAGS[f];
        }
        // Two runs of a flag that meet leave the combination as it was, so their stretch goes on
        // uncut.
        if (running == current)
            continue;
        if (current != 0) {
            auto piece = std::make_shared<StyledPassage>(
                document, Range::fromStartEnd(currentStart, p), current);
            // A stretch of nothing but paragraph separators shrinks to length 0 here and is
            // dropped below.
            piece->trimParSign();
            if (piece->getLength() > 0)
                result.push_back(piece);
        }
        current = running;
        currentStart = p;
    }
    return result;
}
