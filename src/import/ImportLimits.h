// The bounds of what the import of one file builds, whatever the file claims.
// Each is far beyond any real document and keeps the import of a hostile one
// within a few hundred megabytes: a text costs about 15 bytes per character
// on its way from the reader into the project (the reader's UTF-8, the wide
// content, the text's own copy and the undo step's), a style run about 200.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace qv::import {

// Some 3 million words or 6,000 pages: about 250 MB on the way in.
inline constexpr std::size_t kMaxTextCharacters = std::size_t{1} << 24;
// A run starts at every change of format; a long transcript formatted by hand
// has some thousands. About 200 MB on the way in.
inline constexpr std::size_t kMaxTextRuns = std::size_t{1} << 20;
// Plain-text and rtf files are read whole. A plain text of the most
// characters takes four bytes for each in UTF-32; rtf spends bytes on markup
// and pictures.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{256} << 20;
// XML elements of a Word part nest a few dozen deep in real documents (tables
// in text boxes in tables); the parser's cost grows with the square of the
// depth.
inline constexpr int kMaxXmlDepth = 256;

// The bounds of one text; tests pass smaller ones.
struct TextLimits {
    std::size_t maxCharacters = kMaxTextCharacters;
    std::size_t maxRuns = kMaxTextRuns;
};

// A file refused because reading it would pass one of the bounds; the text
// names the bound.
class LimitError : public std::length_error {
public:
    using std::length_error::length_error;
};

} // namespace qv::import
