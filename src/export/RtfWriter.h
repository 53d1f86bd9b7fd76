// RTF documents written as plain 7-bit text, without an RTF library: the
// document header, the paragraph formats, the escaping of text, formatted
// passages, the paragraphs of an editor's blocks and name lists, and the
// single-text writer of the all-texts package.
//
// Pieces are built with bare line feeds; writeCrLfFile turns them into CR LF
// as it writes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Range.h"
#include "export/TextExporter.h"

class Block;
class Code;
class Document;
class Text;

namespace rtf {
// Paragraph formats: properties back to their defaults, then weight, slant,
// font 0, size (half points), spacing and indents (twips).
inline constexpr const char* titleParagraph = "\\pard\\b\\i0\\f0\\fs56\\sa200";
inline constexpr const char* chapterHeadingNewPage = "\\pard\\b\\i0\\f0\\fs42\\sb483\\sa150\\page";
inline constexpr const char* selectionHeadingNewPage = "\\pard\\b\\i0\\f0\\fs36\\sb483\\sa150\\page";
inline constexpr const char* selectionHeading = "\\pard\\b\\i0\\f0\\fs36\\sb483\\sa150";
inline constexpr const char* viewHeading = "\\pard\\b\\i0\\f0\\fs36\\sb150\\sa150 ";
inline constexpr const char* headingParagraph = "\\pard\\b\\i0\\f0\\fs28\\sb483\\sa150";
inline constexpr const char* subheadingParagraph = "\\pard\\b\\i0\\f0\\fs24\\sb200\\sa100";
inline constexpr const char* minorHeading = "\\pard\\b\\i\\f0\\fs22";
inline constexpr const char* bodyParagraph = "\\pard\\b0\\i0\\f0\\fs24\\sa200";
inline constexpr const char* commentMemoParagraph = "\\pard\\b0\\i0\\f0\\fs24\\sa100";
inline constexpr const char* memberListParagraph = "\\pard\\b0\\i\\f0\\fs24\\sa100";
inline constexpr const char* memoPassageParagraph = "\\pard\\b0\\i0\\f0\\fs24\\li2550\\sa200";
inline constexpr const char* sourceParagraph = "\\pard\\b0\\i0\\f0\\fs24\\qr\\sa430";
} // namespace rtf

// The text as RTF: braces, backslash, tab, line feed and the paragraph
// separator as control words; U+0080 and above as \uN (signed 16-bit, with
// surrogate pairs above U+FFFF) followed by a "?" fallback, except U+00A0 to
// U+00FF as code page 1252 bytes; lone surrogates as U+FFFD.
std::string escapeRtfText(const std::wstring& text);
// The user-visible text of the key, escaped; empty when it is missing.
std::string rtfText(const char* key);
// The font table, generator and page of every document: "Courier New" when
// the preference TEXT_AS_MONO reads as 1, else Arial.
std::string writeRtfHeader();
// Whether a preference value reads as the decimal integer 1 (leading blanks,
// a sign, digits up to the first other character).
bool readsAsOne(const std::wstring& value);

// A grouped paragraph: the format, "{", the escaped text, "\par}".
std::string groupedParagraph(const char* format, const std::string& escaped);

// The escaped text of the range with its style switches, time marks of a
// text written as their display text.
std::string formattedRtfText(const std::shared_ptr<Document>& document, const Range& range);
// One grouped paragraph holding the range; quoted puts it between the
// language's quotation signs, italic and indented.
std::string passageParagraph(const std::shared_ptr<Document>& document, const Range& range, bool quoted);
// The paragraphs of everything an editor's chain of blocks shows, from its
// first block (null: nothing), each run of blocks followed by its location
// when withSource is set.
std::string editorSection(Block* firstBlock, bool withSource);

// The items of the list that still exist, in list order.
template <class Item>
std::vector<std::shared_ptr<Item>> lockAll(const std::vector<std::weak_ptr<Item>>& items)
{
    std::vector<std::shared_ptr<Item>> live;
    for (const auto& weak : items)
        if (auto item = weak.lock())
            live.push_back(std::move(item));
    return live;
}

// The names of the items still alive (codes by path, texts by title), after
// header, each behind prefix; "" when none is left.
std::string nameListParagraph(const std::string& header, const std::vector<std::weak_ptr<Code>>& codes,
                              const std::string& prefix);
std::string nameListParagraph(const std::string& header, const std::vector<std::weak_ptr<Text>>& texts,
                              const std::string& prefix);

// A complete document holding the whole text, with the given header.
std::string singleTextDocument(const std::shared_ptr<Text>& text, const std::string& header);
std::string singleTextDocument(const std::shared_ptr<Text>& text);

// Writes the text (RTF, XHTML) to the file with CR LF line ends. Throws ExportError
// when the file cannot be written completely.
void writeCrLfFile(const std::filesystem::path& path, const std::string& rtf);

// One text as an RTF file. The header is taken when the writer is made (on
// the thread that reads preferences), so exportText needs no preference.
class RtfWriter : public TextExporter {
public:
    RtfWriter();
    // Throws ExportError when the file cannot be written.
    void exportText(const std::shared_ptr<Text>& text, const std::filesystem::path& target) override;
    std::string getExtension() const override { return ".rtf"; }

private:
    std::string header;
};
