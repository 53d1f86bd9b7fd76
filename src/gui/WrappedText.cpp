#include "gui/WrappedText.h"

#include "Constants.h"
#include "editor/text/WordTokenizer.h"
#include "gui/DrawingUtils.h"

#include <wx/dc.h>

#include <algorithm>

WrappedText::WrappedText(std::vector<TextSegment> segments, int lineHeight, bool truncated, int lineCount,
                         int width)
    : segments(std::move(segments)), lineHeight(lineHeight), truncated(truncated), lineCount(lineCount),
      width(width), valid(true)
{
}

namespace {

// Collects the segments and counts the lines they would take, stopping at the
// first line beyond the maximum.
class SegmentCollector {
public:
    SegmentCollector(int width, int maxLines) : width(width), maxLines(maxLines) {}

    // False once the segment opened a line too many; it is kept all the same.
    bool append(const wxString& text, int segmentWidth)
    {
        segments.push_back({text, segmentWidth});
        // A line that holds nothing yet takes the segment even when it is
        // wider than the line: a lone character wider than the width.
        if (lineWidth > 0 && lineWidth + segmentWidth > width) {
            ++lineCount;
            lineWidth = segmentWidth;
            return lineCount <= maxLines;
        }
        lineWidth += segmentWidth;
        return true;
    }

    WrappedText result(int lineHeight) { return WrappedText(std::move(segments), lineHeight, lineCount > maxLines, lineCount, width); }

private:
    const int width;
    const int maxLines;
    std::vector<TextSegment> segments;
    int lineCount = 1;
    int lineWidth = 0;
};

int textWidth(wxDC& dc, const wxString& text)
{
    return text.empty() ? 0 : dc.GetTextExtent(text).x;
}

// Cuts a word wider than the line into pieces, each one character fewer than
// would fit (the last piece is the rest that fits), and never fewer than one
// character. Returns false when a piece opened a line too many.
bool appendCutWord(wxDC& dc, const wxString& word, int width, SegmentCollector& collector)
{
    const std::vector<size_t> ends = characterEnds(word);
    size_t start = 0;    // characters of the word already taken
    size_t first = 0;    // index into ends of the first character of the rest
    while (first < ends.size()) {
        wxArrayInt extents;
        dc.GetPartialTextExtents(word.substr(start), extents);
        size_t fitting = 0;
        while (first + fitting < ends.size()) {
            const size_t length = ends[first + fitting] - start;
            if (length > extents.size() || extents[length - 1] > width)
                break;
            ++fitting;
        }
        size_t take = first + fitting == ends.size() ? fitting : std::max<size_t>(fitting, 2) - 1;
        // Measured alone, a piece can shape wider than the extents inside the
        // word said (joined scripts): it then gives up characters until it fits.
        wxString piece;
        int pieceWidth = 0;
        for (;; --take) {
            piece = word.substr(start, ends[first + take - 1] - start);
            pieceWidth = textWidth(dc, piece);
            if (pieceWidth <= width || take == 1)
                break;
        }
        if (!collector.append(piece, pieceWidth))
            return false;
        first += take;
        start += piece.length();
    }
    return true;
}

} // namespace

WrappedText wrapText(wxDC& dc, const wxString& text, int width, int maxLines)
{
    SegmentCollector collector(width, maxLines);
    int lineHeight = 0;
    WordTokenizer tokenizer(text);
    while (tokenizer.hasMoreTokens()) {
        const wxString token = tokenizer.nextToken();
        if (token.empty())
            continue;
        const wxSize extent = dc.GetTextExtent(token);
        lineHeight = std::max(lineHeight, extent.y);
        const bool goesOn = extent.x <= width ? collector.append(token, extent.x)
                                              : appendCutWord(dc, token, width, collector);
        if (!goesOn)
            break;
    }
    return collector.result(lineHeight);
}

namespace {

TextSegment shortenToWidth(wxDC& dc, const wxString& text, int room)
{
    wxSize extent;
    const wxString shortened = shortenText(dc, text, room, extent, false);
    return {shortened, extent.x};
}

// The last segment of a truncated text ends its line, shortened to the room
// left and ending in the ellipsis. Where the room is too small for one
// character and the ellipsis, the segments before it on the line give up
// their end as well; a line of a single character too wide for it keeps the
// ellipsis alone.
void placeShortenedEnd(wxDC& dc, WrappedLayout& layout, wxString text, wxPoint at, int width)
{
    TextSegment shortened = shortenToWidth(dc, text, width - at.x);
    while (shortened.width > width - at.x && !layout.segments.empty() && layout.segments.back().position.y == at.y) {
        text = layout.segments.back().text + text;
        at = layout.segments.back().position;
        layout.segments.pop_back();
        shortened = shortenToWidth(dc, text, width - at.x);
    }
    if (shortened.width > width - at.x)
        shortened = {ELLIPSIS, textWidth(dc, ELLIPSIS)};
    layout.segments.push_back({shortened.text, at, shortened.width});
}

} // namespace

WrappedLayout layoutWrappedText(wxDC& dc, const WrappedText& wrapped)
{
    WrappedLayout layout;
    const int width = wrapped.getWidth();
    const std::vector<TextSegment>& segments = wrapped.getSegments();
    if (width <= 0 || segments.empty())
        return layout;
    int x = 0;
    int y = 0;
    int widest = 0;
    int lowestTop = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        TextSegment segment = segments[i];
        if (wrapped.isTruncated() && i + 1 == segments.size()) {
            placeShortenedEnd(dc, layout, segment.text, wxPoint(x, y), width);
            x = layout.segments.back().position.x + layout.segments.back().width;
            break;
        }
        if (x > 0 && x + segment.width > width) {
            widest = std::max(widest, x);
            y += wrapped.getLineHeight();
            lowestTop = std::max(lowestTop, y);
            x = 0;
            if (segment.text.StartsWith(" ") || segment.text.StartsWith("\t")) {
                segment.text.erase(0, 1);
                segment.width = textWidth(dc, segment.text);
            }
        }
        layout.segments.push_back({segment.text, wxPoint(x, y), segment.width});
        x += segment.width;
    }
    layout.size = wxSize(std::max(widest, x), std::max(lowestTop, y + wrapped.getLineHeight()));
    return layout;
}
