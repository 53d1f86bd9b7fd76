#include "gui/WrappedText.h"

#include "base/Constants.h"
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

bool isLineBreak(wxUniChar c)
{
    return c == L'\n' || c == L'\r' || c == PARAGRAPH_SEPARATOR_CHAR || c == L'\u2028';
}

bool endsLine(const wxString& text)
{
    return !text.empty() && isLineBreak(text.Last());
}

// What is drawn of a segment: all but the line break that ends it.
wxString visiblePart(const wxString& text)
{
    size_t length = text.length();
    while (length > 0 && isLineBreak(text[length - 1]))
        --length;
    return text.Left(length);
}

// The lines of a text, each with the line break that ends it (a carriage
// return and a line feed count as one break). A line break always ends a line,
// whatever the width: a memo's paragraphs stay paragraphs in a label.
std::vector<wxString> hardLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        if (!isLineBreak(text[i]))
            continue;
        if (text[i] == L'\r' && i + 1 < text.length() && text[i + 1] == L'\n')
            ++i;
        lines.push_back(text.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.length())
        lines.push_back(text.substr(start));
    return lines;
}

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
        const bool opensLine = lineEnded || (lineWidth > 0 && lineWidth + segmentWidth > width);
        lineEnded = endsLine(text);
        if (opensLine) {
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
    bool lineEnded = false;
};

int textWidth(wxDC& dc, const wxString& text)
{
    return text.empty() ? 0 : dc.GetTextExtent(text).x;
}

// Cuts a word wider than the line into pieces, each one character fewer than
// would fit (the last piece is the rest that fits), and never fewer than one
// character; the line break behind the word goes with the last piece.
// Returns false when a piece opened a line too many.
bool appendCutWord(wxDC& dc, const wxString& word, const wxString& lineBreak, int width,
                   SegmentCollector& collector)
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
        first += take;
        start += piece.length();
        if (!collector.append(first == ends.size() ? piece + lineBreak : piece, pieceWidth))
            return false;
    }
    return true;
}

} // namespace

WrappedText wrapText(wxDC& dc, const wxString& text, int width, int maxLines)
{
    SegmentCollector collector(width, std::max(1, maxLines));
    int lineHeight = 0;
    for (const wxString& line : hardLines(text)) {
        WordTokenizer tokenizer(line);
        while (tokenizer.hasMoreTokens()) {
            const wxString token = tokenizer.nextToken();
            if (token.empty())
                continue;
            const wxString visible = visiblePart(token);
            // An empty line is as high as a space.
            const wxSize extent = dc.GetTextExtent(visible.empty() ? wxString(" ") : visible);
            const int tokenWidth = visible.empty() ? 0 : extent.x;
            lineHeight = std::max(lineHeight, extent.y);
            const bool goesOn =
                tokenWidth <= width
                    ? collector.append(token, tokenWidth)
                    : appendCutWord(dc, visible, token.substr(visible.length()), width, collector);
            if (!goesOn)
                return collector.result(lineHeight);
        }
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
// left and always ending in the ellipsis. Where the room is too small for one
// character and the ellipsis, the segments before it on the line give up
// their end as well; a line of a single character too wide for it keeps the
// ellipsis alone.
void placeShortenedEnd(wxDC& dc, WrappedLayout& layout, wxString text, wxPoint at, int width)
{
    // Where the segment fits whole (behind a line break), the ellipsis still
    // tells that more text follows.
    text = text.Trim(true) + ELLIPSIS;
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
    bool lineEnded = false;
    const auto newLine = [&] {
        widest = std::max(widest, x);
        y += wrapped.getLineHeight();
        lowestTop = std::max(lowestTop, y);
        x = 0;
    };
    for (size_t i = 0; i < segments.size(); ++i) {
        TextSegment segment = {visiblePart(segments[i].text), segments[i].width};
        if (wrapped.isTruncated() && i + 1 == segments.size()) {
            // Behind a line break the missing text still reads as a word of its own.
            placeShortenedEnd(dc, layout, lineEnded ? " " + segment.text : segment.text, wxPoint(x, y), width);
            x = layout.segments.back().position.x + layout.segments.back().width;
            break;
        }
        if (lineEnded) {
            // A line after a line break keeps its indentation.
            newLine();
        } else if (x > 0 && x + segment.width > width) {
            newLine();
            if (segment.text.StartsWith(" ") || segment.text.StartsWith("\t")) {
                segment.text.erase(0, 1);
                segment.width = textWidth(dc, segment.text);
            }
        }
        layout.segments.push_back({segment.text, wxPoint(x, y), segment.width});
        x += segment.width;
        lineEnded = endsLine(segments[i].text);
    }
    layout.size = wxSize(std::max(widest, x), std::max(lowestTop, y + wrapped.getLineHeight()));
    return layout;
}
