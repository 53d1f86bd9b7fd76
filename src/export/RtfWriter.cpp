/*
 * Holds the RTF building blocks the documents are put together from, and the writer that saves a
 * single text to a file. Text is cut at its style boundaries, gets its timestamps put in and is
 * escaped last, and the result is wrapped into paragraphs. The strings use bare line feeds
 * throughout; writeCrLfFile turns them into CR LF on the way to disk. Strings returned by rtfText
 * and formattedRtfText are already escaped and must not be escaped again.
 */
#include "export/RtfWriter.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Document.h"
#include "data/Passage.h"
#include "data/Text.h"
#include "data/TextHelpers.h"
#include "editor/text/Block.h"
#include "editor/text/BlockTexts.h"
#include "export/ExportError.h"
#include "utils/StringConversion.h"

#include <algorithm>
#include <string_view>
#include <cwctype>
#include <fstream>

namespace {

void appendUnicode(std::string& out, unsigned unit)
{
    // RTF reads N as a signed 16-bit number.
    const int signedUnit = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
    out += "\\u" + std::to_string(signedUnit) + "\\'3f";
}

std::string withTimestamps(const Document& document, const Range& piece)
{
    // Marks are placed in the raw text and escaping comes last, because escapes would shift the
    // positions. The character at a mark is replaced by the timestamp's text. For the piece 10 to
    // 16 with marks at 12 and 14, the first goes to index 2; if its text has five characters, the
    // piece grows from 6 to 10 and the second goes to 10 - 2 = 8, its old index 4 plus the growth
    // of 4.
    std::wstring text = document.getRangeText(piece);
    if (document.getType() == Document::TEXT) {
        const auto& owner = dynamic_cast<const Text&>(document);
        for (const TimestampMark& mark : owner.getTimestampsIn(piece)) {
            // Counted from the end, so the longer texts put in for earlier
            // marks do not move the later ones.
            const std::size_t at = text.size() - static_cast<std::size_t>(piece.getEnd() - mark.position);
            // A mark at or past the end of the piece has no character to replace, so its text is
            // appended.
            if (at >= text.size())
                text += mark.timestamp.getText();
            else
                text.replace(at, 1, mark.timestamp.getText());
        }
    }
    return escapeRtfText(text);
}

// Gives the bare control word; formattedRtfText adds the 1 or 0. A flag other than the three named
// counts as strikethrough.
const char* switchWord(int flag)
{
    switch (flag) {
    case STYLE_BOLD: return "\\b";
    case STYLE_ITALIC: return "\\i";
    case STYLE_UNDERLINE: return "\\ul";
    default: return "\\strike";
    }
}

// Expired items are dropped before the separators are set, so the last live name always closes the
// paragraph. With none left the header is dropped too. Names A and B with the prefix "- " give "-
// A," and "- B" on two lines.
template <class Item, class Name>
std::string itemList(const std::string& header, const std::vector<std::weak_ptr<Item>>& items,
                     const std::string& prefix, Name name)
{
    std::vector<std::string> names;
    for (const auto& item : lockAll(items))
        names.push_back(escapeRtfText(name(*item)));
    if (names.empty())
        return {};
    std::string out = header + "\\fs24 {";
    for (std::size_t i = 0; i < names.size(); ++i)
        out += prefix + names[i] + (i + 1 < names.size() ? ",\\line " : "\\par}");
    return out + "\n\n";
}

} // namespace

std::string escapeRtfText(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const wchar_t c : text) {
        auto unit = static_cast<unsigned>(c);
        if (unit >= 0xD800 && unit <= 0xDFFF)
            unit = 0xFFFD;
        // The continue statements go on with the next character of the loop, so the cases handled
        // here never reach the range tests below.
        switch (unit) {
        case 0x09: out += "\\tab "; continue;
        case 0x0A: out += "\n\\line "; continue;
        case 0x5C: out += "\\\\"; continue;
        case 0x7B: out += "\\{"; continue;
        case 0x7D: out += "\\}"; continue;
        case 0x2029: out += "\n\\par "; continue;
        default: break;
        }
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (unit >= 0xA0 && unit <= 0xFF) {
            // Code page 1252 agrees with Latin-1 here, but not at 0x80 to 0x9F.
            static const char digits[] = "0123456789abcdef";
            out += "\\'";
            out.push_back(digits[unit >> 4]);
            out.push_back(digits[unit & 0xF]);
        } else if (unit <= 0xFFFF) {
            appendUnicode(out, unit);
        } else if (unit <= 0x10FFFF) {
            const unsigned value = unit - 0x10000;
            appendUnicode(out, 0xD800 + (value >> 10));
            appendUnicode(out, 0xDC00 + (value & 0x3FF));
        } else {
            appendUnicode(out, 0xFFFD);
        }
    }
    return out;
}

std::string rtfText(const char* key)
{
    return escapeRtfText(wstringFromWx(PreferenceManager::texts().getString(wxString::FromUTF8(key))));
}

// Reads leading white space, one optional sign and then digits, and ignores whatever follows. So "
// +1x" and "01" read as one, but "-1", "10" and an empty value do not.
bool readsAsOne(const std::wstring& value)
{
    std::size_t at = 0;
    while (at < value.size() && std::iswspace(value[at]))
        ++at;
    bool negative = false;
    if (at < value.size() && (value[at] == L'+' || value[at] == L'-'))
        negative = value[at++] == L'-';
    long number = 0;
    // Stopping once the number reaches 10 keeps long digit strings from overflowing; such a number
    // can no longer be one.
    for (; at < value.size() && value[at] >= L'0' && value[at] <= L'9' && number < 10; ++at)
        number = number * 10 + (value[at] - L'0');
    return !negative && number == 1;
}

// The code page named here is the one the \' escapes of escapeRtfText are meant for. The caller
// writes the opening brace and \rtf1 in front.
std::string writeRtfHeader()
{
    const bool mono = readsAsOne(wstringFromWx(PreferenceManager::preferences().getString(TEXT_AS_MONO)));
    std::string out = "\\ansi\\ansicpg1252\\deff0";
    out += mono ? "{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n" : "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    out += "{\\*\\generator Quarvelyn " + escapeRtfText(wstringFromWx(PROGRAM_VERSION)) +
           ";}\\deftab360\\paperw11906\\paperh16838\n";
    return out;
}

// The format stands before the group, so its control words stay in force after the closing brace
// until others change them. The brace also ends the last control word, so no space is needed.
std::string groupedParagraph(const char* format, const std::string& escaped)
{
    return std::string(format) + "{" + escaped + "\\par}";
}

// The pieces between boundaries join without gap or overlap, which needs boundaries in ascending
// order. For the range 0 to 10 with bold from 3 to 6 it writes 0 to 3, \b1, 3 to 6, \b0, and 6 to
// 10. The space after the digit ends the control word and is not shown.
std::string formattedRtfText(const std::shared_ptr<Document>& document, const Range& range)
{
    std::string out;
    int current = range.getStart();
    for (const StyleBoundary& change : getStyleBoundaries(document, range)) {
        out += withTimestamps(*document, Range::fromStartEnd(current, change.position));
        out += switchWord(change.style);
        out += change.opening ? "1 " : "0 ";
        current = change.position;
    }
    out += withTimestamps(*document, Range::fromStartEnd(current, range.getEnd()));
    return out;
}

// quotedSourceLine cuts the closing \par, brace and line feed off this result by length, so the
// ending must stay the same for quoted passages.
std::string passageParagraph(const std::shared_ptr<Document>& document, const Range& range, bool quoted)
{
    std::string out = document->getType() == Document::MEMO ? rtf::memoPassageParagraph : rtf::bodyParagraph;
    out += quoted ? "\\i\\li400{" + rtfText("QUOTE_OPENSIGN") : "{";
    out += formattedRtfText(document, range);
    if (quoted)
        out += rtfText("QUOTE_CLOSESIGN");
    return out + "\\par}\n";
}

std::string editorSection(Block* firstBlock, bool withSource)
{
    std::string out;
    for (const BlockUtils::Run& run : BlockUtils::groupBlocks(firstBlock, BlockUtils::sameGroup)) {
        // A run may cover several ranges, each written as its own paragraph; the location follows
        // once, after the last of them.
        for (const auto& range : BlockUtils::runDocRanges(run))
            out += passageParagraph(range->getDocument(), range->getRange(), false);
        if (withSource)
            out += groupedParagraph(rtf::sourceParagraph, escapeRtfText(BlockUtils::runLocation(run))) + "\n";
    }
    return out;
}

std::string nameListParagraph(const std::string& header, const std::vector<std::weak_ptr<Code>>& codes,
                              const std::string& prefix)
{
    return itemList(header, codes, prefix, [](const Code& code) { return code.getPath(); });
}

std::string nameListParagraph(const std::string& header, const std::vector<std::weak_ptr<Text>>& texts,
                              const std::string& prefix)
{
    return itemList(header, texts, prefix, [](const Text& text) { return text.getTitle(); });
}

std::string singleTextDocument(const std::shared_ptr<Text>& text, const std::string& header)
{
    const auto document = std::static_pointer_cast<Document>(text);
    return "{\\rtf1" + header + rtf::bodyParagraph + "{" + formattedRtfText(document, Range(0, text->getLength())) +
           "\\par}}\n";
}

std::string singleTextDocument(const std::shared_ptr<Text>& text)
{
    return singleTextDocument(text, writeRtfHeader());
}

// Expects bare line feeds: an existing CR LF would come out with two carriage returns. The stream
// is binary, so the platform does not translate line ends a second time. An existing target is
// emptied on opening, and a failure is reported by an ExportError with the path.
void writeCrLfFile(const std::filesystem::path& path, const std::string& rtf)
{
    // Written a piece at a time: a long document is not held twice.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string bytes;
    constexpr std::size_t piece = 1 << 16;
    bytes.reserve(piece + piece / 8);
    for (std::size_t at = 0; at < rtf.size() && out; at += piece) {
        bytes.clear();
        const std::string_view part = std::string_view(rtf).substr(at, piece);
        for (std::size_t from = 0; from < part.size();) {
            // Without a further line feed find gives npos, which min turns into the end of the
            // piece. For "a", line feed, "b" the first round copies "a" and adds CR LF, the second
            // copies "b" and adds nothing. Cutting between pieces cannot split a line end, since
            // it is a single character here.
            const std::size_t end = std::min(part.find('\n', from), part.size());
            bytes.append(part.substr(from, end - from));
            if (end < part.size())
                bytes += "\r\n";
            from = end + 1;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Closing writes out what is still buffered, so a full disk may show only now; the test has to
    // come after it.
    out.close();
    if (!out)
        throw ExportError("The RTF file could not be written: " + path.string());
}

// The header is built once, so the font preference is read at construction and later exports by
// the same writer keep it.
RtfWriter::RtfWriter() : header(writeRtfHeader()) {}

void RtfWriter::exportText(const std::shared_ptr<Text>& text, const std::filesystem::path& target)
{
    writeCrLfFile(target, singleTextDocument(text, header));
}
