// Free functions on document texts: the paragraph separators and line feeds of
// a content, foreign line ends turned into paragraphs, the edges of the style
// runs, the plain text, and comparison without regard to case.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Range.h"

class Document;

// One edge of a style run.
struct StyleBoundary {
    int position = 0;
    // One style flag.
    int style = 0;
    // True at the start of a run, false at its (exclusive) end.
    bool opening = false;

    bool operator==(const StyleBoundary&) const = default;
};

// Every U+2029 of the text, ascending, each plus offset. With the default
// offset the answer is the start of every paragraph after the first.
std::vector<int> findParagraphSeparators(const std::wstring& text, int offset = 1);
// The positions of the separators of the document's content.
std::vector<int> findParagraphSeparators(const std::shared_ptr<Document>& document);
// Whether the paragraph starts follow the separators: one start more than
// separators, and start i + 1 right behind separator i. The first start is not
// examined.
bool checkParagraphStarts(const std::shared_ptr<Document>& document);
std::vector<int> findLineFeeds(const std::shared_ptr<Document>& document);
// Turns CR LF, then CR, then LF into U+2029 in place and answers the starts of
// the paragraphs after the first.
std::vector<int> splitIntoParagraphs(std::wstring& text);
// The starts and ends of the style runs inside the range (runs cut to it,
// empty ones left out), by position; at one position ends before starts, then
// by flag.
std::vector<StyleBoundary> getStyleBoundaries(const std::shared_ptr<Document>& document,
                                              const Range& range);

// The document's text as UTF-8: a line feed for each paragraph separator, line
// breaks kept, each time mark of a text as its display text. Every other
// character stays one character, so a position in the content maps onto the
// text by the marks before it alone.
std::string toPlainUtf8(const std::shared_ptr<Document>& document);

// Position of the pattern in the text under the simple lower-case mapping of
// each character, -1 when it does not occur; an empty pattern is at 0. No full
// case folding: "Straße" does not hold "STRASSE".
int findIgnoreCase(const std::wstring& text, const std::wstring& pattern);
bool containsIgnoreCase(const std::wstring& text, const std::wstring& pattern);
