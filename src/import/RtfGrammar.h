// The rtf reader: walks the bytes of an .rtf file once and fills a QvDocument
// with UTF-8 runs and their bold, italic, underline and strikethrough formats.
// It is not a general rtf reader: it keeps the text, those four formats,
// paragraph and line breaks, tabs and a fixed set of special characters,
// decodes hexadecimal and Unicode escapes with the code page of the current
// font, reads the font table and a document comment with a time-stamp entry
// and a speaker list, and skips the destinations whose text is not body text.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::rtf {
class QvDocument;
}

namespace qv::rtf::parser {

// One entry of the font table.
struct Font {
    int number = 0;   // from \f
    int codepage = 0; // from \cpg; 0 when absent
    int charset = 0;  // from \fcharset; 0 when absent
};

// What the reader tracks besides the formats: the Unicode skip count, the
// code page of the current font, their saved values per open group, a half
// received two-byte character and the font table.
class RtfState {
public:
    RtfState();
    ~RtfState();
    RtfState(const RtfState&) = delete;
    RtfState& operator=(const RtfState&) = delete;

    int getUc() const { return m_uc; }
    int getCodepage() const { return m_codepage; }
    // The code page entered for a font number, or -1 when it has no entry.
    int fontCodepage(int number) const;

    // Saves (uc, codepage) for a group; pop restores them (nothing when no
    // group is open).
    void push();
    void pop();
    // "uc" sets the skip count, "f" selects a font; other words change nothing.
    void control(std::string_view word, int value);
    void selectFont(int number);
    // Enters the fonts; the first definition of a number wins.
    void setFonts(const std::vector<Font>& fonts);
    // The byte as UTF-8 in the current code page. The first byte of a
    // two-byte character gives empty text and is kept until the next byte.
    // The result is always valid UTF-8.
    std::string hexToUtf8(int byte);

    // A reader that falls back to another reading restores the state it had.
    struct Snapshot {
        int uc = 1;
        int codepage = 1252;
        std::size_t stackDepth = 0;
        int pendingLeadByte = 0;
        std::size_t fontJournal = 0;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);

private:
    struct CodePages;

    int m_uc = 1;
    int m_codepage = 1252;
    std::deque<std::pair<int, int>> m_stateStack;
    int m_pendingLeadByte = 0;
    std::map<int, Font> m_fonts;
    std::vector<int> m_fontJournal; // font numbers in the order they were entered
    std::unique_ptr<CodePages> m_codePages;
};

// The UTF-8 text of the value of a \u escape: negative values count from
// 65536; U+0000 gives nothing; a lone surrogate, the non-characters U+FFFE and
// U+FFFF and values outside 0 to U+10FFFF give U+FFFD.
std::string rtfUc2Str_(int value);

// The format kind (a CommandEnum value) of a control word; 0 for words that
// change no format.
int toCommandEnum(std::string_view word);

// Why a file could not be read, for the user to be told in their language.
enum class RtfFailure {
    None,
    NotRtf,          // it does not start with "{"
    UnclosedGroups,  // it ends inside a group
    Unexpected,      // a byte or control symbol that stands nowhere in rtf
    InvalidNumber,   // a control word's number that fits no int
    Empty,           // nothing between the outer braces
    NoMemory,
    Other,
};

// What reading a file gave. On failure `offset` is the byte at which the
// reader stopped, `failure` and `message` say why (`message` in English, for
// the log); the document then holds a partial reading that the caller
// discards. `warning` is set, on success, when text
// stood after the document's closing brace (a brace closed too early) and
// was therefore not read.
struct RtfReadResult {
    bool ok = false;
    std::size_t offset = 0;
    RtfFailure failure = RtfFailure::None;
    std::string message;
    std::string warning;
    // \u escapes that stood for no character and were read as U+FFFD, and
    // the byte of the first; the user is told.
    std::size_t replacedEscapes = 0;
    std::size_t firstReplacedEscape = 0;
    // Comments (annotations), footnotes and endnotes, whose text is no body
    // text and is left out; the user is told.
    std::size_t comments = 0;
    std::size_t footnotes = 0;
    std::size_t endnotes = 0;
    // Groups opened deeper than RtfGrammar::kMaxGroupDepth: their text was
    // read, their formatting dropped; the user is told.
    std::size_t flattenedGroups = 0;
    // The items read, those read again after a failed alternative included:
    // a measure of the reader's work that tests compare between inputs.
    std::size_t steps = 0;
};

class RtfGrammar {
public:
    // Word and LibreOffice nest groups a few dozen deep; hand-written files
    // rarely more. Each level costs the recursive reader a few stack frames
    // (about 1 KB with the sanitizers), so 512 levels stay far below the
    // thread's stack limit. Deeper groups are read without recursion, as an
    // office suite reads them: their text is kept in the state of the
    // deepest level, their formatting is dropped.
    static constexpr int kMaxGroupDepth = 512;
    // A \u escape skips `uc` characters (1 or 2 in real files). A skipped
    // character may itself be a \u escape with its own skip, so a chain of
    // escapes would make every escape scan to the chain's end; the scan gives
    // up after this many characters and the escape is read as a plain
    // control word.
    static constexpr int kMaxUnicodeSkipScan = 64;

    explicit RtfGrammar(QvDocument& document);
    ~RtfGrammar();
    RtfGrammar(const RtfGrammar&) = delete;
    RtfGrammar& operator=(const RtfGrammar&) = delete;

    // Reads a whole file. Never throws: every failure is in the result.
    RtfReadResult parse(std::string_view bytes);

private:
    QvDocument& m_document;
    RtfState m_state;
};

// Reads rtf bytes into `document` with a new grammar. A text beyond the
// document's bounds throws import::LimitError.
RtfReadResult readRtf(std::string_view bytes, QvDocument& document);

} // namespace qv::rtf::parser
