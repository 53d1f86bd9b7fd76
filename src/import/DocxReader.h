// Word documents (.docx): the text of word/document.xml with bold, italic,
// underline and strikethrough from direct formatting and from the paragraph
// and character styles of word/styles.xml. The package is read in memory:
// nothing is unpacked to disk.
#pragma once

#include "import/ImportLimits.h"
#include "import/QvDocument.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::docx {

// A paragraph or character style: its identifier and its formats.
struct DocxStyle {
    std::string id;             // w:styleId; empty for no style
    rtf::CommandList formats;   // in the order they were added

    void addFormat(int kind);
    // Removes every command of that kind.
    void removeFormat(int kind);
};

using DocxStyles = std::list<DocxStyle>;

// Every failure to read a Word document, with a message that names the part
// and, for XML errors, the line and column.
class DocxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Word package has a few dozen parts and one more per picture; more
// entries than this is no document but an attack on the reader.
inline constexpr std::size_t kMaxZipEntries = 10000;
// word/document.xml of a long, heavily formatted transcript is some tens of
// megabytes (a text of the most characters a text may hold, formatted as
// Word writes it, about 60). Parsing a part costs about four times its size,
// so a zip bomb is refused before it costs a gigabyte or seconds.
inline constexpr std::size_t kMaxPartBytes = std::size_t{128} << 20;
// Both parts read, word/styles.xml (a few hundred KB in real documents)
// and word/document.xml, together.
inline constexpr std::size_t kMaxPartsBytes = std::size_t{160} << 20;
// Word itself keeps at most some 4,000 styles; more is no document but an
// attack on the reader.
inline constexpr std::size_t kMaxStyles = 10000;
// The text and its runs are held to the limits given, the nesting of the parts
// to kMaxXmlDepth; passing a bound throws import::LimitError.

// What a document's body refers to that the reader does not take over: the
// text of comments, footnotes and endnotes lives in parts of its own.
struct DocxLeftOut {
    std::size_t comments = 0;
    std::size_t footnotes = 0;
    std::size_t endnotes = 0;
};

// The styles of a word/styles.xml part. Throws DocxError or LimitError.
DocxStyles readDocxStyles(std::string_view xml);

// The document of a word/document.xml part, formatted with `styles`; counts
// into `leftOut`, when given, what it leaves out. Throws DocxError or
// LimitError.
rtf::QvDocument readDocxDocument(std::string_view xml, const DocxStyles& styles,
                                 const import::TextLimits& limits = {}, DocxLeftOut* leftOut = nullptr);

// A whole .docx package from a stream or a file. word/styles.xml may be
// missing; word/document.xml may not. Throws DocxError or LimitError.
rtf::QvDocument readDocx(std::istream& package, const import::TextLimits& limits = {},
                         DocxLeftOut* leftOut = nullptr);
rtf::QvDocument readDocxFile(const std::filesystem::path& path, const import::TextLimits& limits = {},
                             DocxLeftOut* leftOut = nullptr);

} // namespace qv::docx
