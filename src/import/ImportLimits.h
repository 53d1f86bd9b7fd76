// The bounds of what the import of one file builds, whatever the file claims.
// Each is far beyond any real document and keeps the import of a hostile one
// within a few hundred megabytes: a text costs about 15 bytes per character
// on its way from the reader into the project (the reader's UTF-8, the wide
// content, the text's own copy and the undo step's), a style run about 200.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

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

// Which bound a refused file met, so the user can be told in their language.
enum class Bound {
    Other,          // the text is the user's already (a project that could not be saved)
    FileBytes,      // a file read whole, in bytes
    Characters,     // the characters of one text
    Runs,           // the format changes of one text
    Styles,         // the styles of a Word document
    XmlDepth,       // the nesting of an XML part
    Entries,        // the entries of a zip package
    EntryBytes,     // the unpacked bytes of one entry of a package
    UnpackedBytes,  // the unpacked bytes of all entries of a package read together
};

// A file refused because reading it would pass one of the bounds; the text
// names the bound (in English, for the log), bound() and limit() say which.
class LimitError : public std::length_error {
public:
    using std::length_error::length_error;
    LimitError(Bound bound, std::size_t limit, const std::string& english, std::string entry = {})
        : std::length_error(english), m_bound(bound), m_limit(limit), m_entry(std::move(entry))
    {
    }

    Bound bound() const { return m_bound; }
    // In the unit of the bound: bytes, characters, runs, styles, levels or entries.
    std::size_t limit() const { return m_limit; }
    // The part or entry of a package that met it; empty for the whole file.
    const std::string& entry() const { return m_entry; }

private:
    Bound m_bound = Bound::Other;
    std::size_t m_limit = 0;
    std::string m_entry;
};

// The bound in the user's language, as the end of a sentence that names the
// file ("… was not imported: <this>"); for Bound::Other the error's own text.
std::wstring limitText(const LimitError& error);

} // namespace qv::import
