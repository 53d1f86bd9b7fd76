// Text wrapping of the toolkit: a text cut into measured word segments for a
// width and a line limit, and the placement of those segments line by line.
// Both measure in a DC whose font is already the one the text is drawn with;
// neither changes that font.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxDC;

// A piece of a wrapped text with its width measured in the wrapping DC.
struct TextSegment {
    wxString text;
    int width = 0;

    bool operator==(const TextSegment&) const = default;
};

class WrappedText {
public:
    // Not the result of any wrapping: no segments, all zero, not valid.
    WrappedText() = default;
    WrappedText(std::vector<TextSegment> segments, int lineHeight, bool truncated, int lineCount, int width);

    const std::vector<TextSegment>& getSegments() const { return segments; }
    // The largest height measured among the text's tokens.
    int getLineHeight() const { return lineHeight; }
    // The text needed more lines than allowed; the last segment is then the
    // one that would have opened the first line too many.
    bool isTruncated() const { return truncated; }
    // The lines counted; the maximum plus one when truncated.
    int getLineCount() const { return lineCount; }
    int getWidth() const { return width; }
    bool isMultiLine() const { return lineCount > 1; }
    bool isValid() const { return valid; }

private:
    std::vector<TextSegment> segments;
    int lineHeight = 0;
    bool truncated = false;
    int lineCount = 0;
    int width = 0;
    bool valid = false;
};

// Cuts the text into its words and fits them to the width, up to maxLines
// lines (at least one). A word wider than the width is cut between characters
// (never inside a combined character) into pieces measured with their own
// width. No text is dropped: a line holds at least one character even where
// not one fits. A line break (line feed, carriage return, paragraph or line
// separator) ends a line; it stays in its segment's text but adds nothing to
// the segment's width.
WrappedText wrapText(wxDC& dc, const wxString& text, int width, int maxLines);

// A segment as it is drawn: its text (without a line break at its end,
// without the space or tab that would open a line where the width broke it,
// shortened with an ellipsis where the text was truncated) and its place
// relative to the top left corner of the text.
struct PlacedSegment {
    wxString text;
    wxPoint position;
    int width = 0;
};

struct WrappedLayout {
    std::vector<PlacedSegment> segments;
    // The widest line and the bottom of the lowest one; (0, 0) when nothing
    // is placed.
    wxSize size;
};

// Decides where the lines of a wrapped text break and where each segment goes.
WrappedLayout layoutWrappedText(wxDC& dc, const WrappedText& wrapped);
