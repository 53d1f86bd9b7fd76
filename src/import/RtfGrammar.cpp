// The reader is a hand-written recursive-descent parser. It accepts this
// grammar (A / B: ordered choice, the first alternative that matches wins;
// * + []: repetition and option that never give back; &A !A: look-ahead;
// A − B: A where B does not match; bytes are matched case-sensitively and no
// white space is skipped except where noted):
//
//   rtfDocument  = "{" contentItem+ "}" any* end
//   contentItem  = textChar / controlItem / ignoredGroup / group
//   ignoredItem  = textChar / controlItem / ignoredGroup / collectedGroup
//   group        = "{" contentItem* "}"                (its text is kept)
//   collectedGroup = "{" ignoredItem* "}"              (its text is dropped, however deep)
//   ignoredGroup = "{\" ("*" / ignoredDestination !letter) ignoredItem* "}"
//   textChar     = "\" (specialWord / escapedSymbol / unicodeEscape / hexEscape)
//                / tab / controlByte / (any − ("{" / "}" / "\"))
//   specialWord  = special !letter parameter
//   hexEscape    = "'" hex hex
//   unicodeEscape= "u" !letter parameter, then `uc` textChars, white space skipped before each
//   controlItem  = "\" (fontTable / infoGroup / controlWord)
//   controlWord  = letter+ parameter
//   parameter    = ["+" / "-"] 1 to 10 digits fitting an int [" "] / nothing → 1 (" " / !(letter / digit))
//   fontTable    = "fonttbl" [" "] lineEnd* ("{" fontEntry "}" lineEnd* / fontEntry lineEnd*)+
//   fontEntry    = [themeFont] "\f" parameter
//                  (("\fcharset" parameter / "\cpg" parameter / textChar / controlItem
//                    / ignoredGroup / collectedGroup) − ";")+ ";"
//   infoGroup    = "info" [" "] lineEnd* ("{" docComment "}" lineEnd* / docComment
//                  / controlItem / ignoredGroup / collectedGroup)+
//   docComment   = "\doccomm" ([" "] (tsEntry / speakerListEntry) lineEnd*)*
//   tsEntry      = "TS:" (any − ("{" / "}" / "\" / " "))*
//   speakerListEntry = "#SPEAKER_LIST_START#" (any − ("{" / "}" / "\" / " " / "#"))* "#SPEAKER_LIST_END#"
//
// Every "{" of a group saves the formats, the skip count and the code page,
// and its "}" restores them. Where one reading is tried and another taken
// when it fails (a font table entry, a document comment, a \u escape), the
// document and the state are rolled back first, so a failed reading leaves
// neither text nor formats behind. Past RtfGrammar::kMaxGroupDepth levels
// the groups are read flat instead (flatGroups): text only, in the formats of
// the deepest level.
//
// Braces, backslashes and escapes are read the same way by every rule, so a
// group that cannot be closed (end of file, an unknown control symbol, a
// number that is too long) cannot be read by any other alternative either:
// such a failure ends the whole reading at once instead of being retried,
// which keeps the reader linear on hostile input.

#include "import/RtfGrammar.h"

#include "import/ImportText.h"
#include "import/QvDocument.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include <unicode/ucnv.h>

namespace qv::rtf::parser {

namespace {

const char* const kReplacement = kReplacementUtf8.data();
const char* const kParagraph = kParagraphUtf8.data();

// Character classes of ISO 8859-1, the bytes the grammar works on.
bool isLetter(int c)
{
    return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFF);
}

bool isDigitClass(int c)
{
    return (c >= '0' && c <= '9') || c == 0xB2 || c == 0xB3 || c == 0xB9;
}

bool isSpace(int c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0;
}

int hexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const std::unordered_map<std::string_view, const char*>& specialWords()
{
    static const std::unordered_map<std::string_view, const char*> table{
        {"sect", kParagraph}, {"par", kParagraph}, {"line", "\n"}, {"trowd", "\n"}, {"tab", "\t"},
        {"bullet", "\xE2\x80\xA2"}, {"emdash", "\xE2\x80\x94"}, {"endash", "\xE2\x80\x93"},
        {"emspace", "\xE2\x80\x83"}, {"enspace", "\xE2\x80\x82"}, {"qmspace", "\xE2\x80\x85"},
        {"lquote", "\xE2\x80\x98"}, {"rquote", "\xE2\x80\x99"}, {"ldblquote", "\xE2\x80\x9C"},
        {"rdblquote", "\xE2\x80\x9D"},
    };
    return table;
}

// The text of a control symbol, or nullptr when the byte is no escaped symbol.
const char* escapedSymbol(int c)
{
    switch (c) {
    case '\\': return "\\";
    case '{': return "{";
    case '}': return "}";
    case '~': return "\xC2\xA0";
    case '_': return "\xE2\x80\x91";
    case '|':
    case '-':
    case ':': return "";
    case '\n':
    case '\r': return kParagraph;
    default: return nullptr;
    }
}

// Destinations written without \* whose text is no body text. A field is
// none: its result (\fldrslt) is the text a reader sees, and only its
// instruction stays out.
bool isIgnoredDestination(std::string_view word)
{
    static const std::unordered_map<std::string_view, bool> table = [] {
        std::unordered_map<std::string_view, bool> t;
        for (const char* w : {"aftncn", "aftnsep", "aftnsepc", "author", "buptim", "category", "colortbl",
                              "comment", "company", "creatim", "fldinst", "header", "footer", "headerl",
                              "headerr", "headerf", "footerl", "footerr", "footerf", "footnote", "ftncn",
                              "ftnsep", "ftnsepc", "g", "gridtbl", "hl", "hlloc", "hlsrc", "hlfr", "keycode",
                              "keywords", "listlevel", "listtext", "leveltext", "levelnumbers", "manager",
                              "nonesttables", "operator", "password", "printim", "private", "revtim", "xe",
                              "shp", "sp", "pict", "stylesheet", "subject", "title", "windowcaption"})
            t.emplace(w, true);
        return t;
    }();
    return table.count(word) != 0;
}

int charsetCodepage(int charset)
{
    static const std::map<int, int> table{
        {0, 1252},   {77, 10000}, {85, 10006}, {86, 10081}, {88, 10029}, {89, 10007}, {128, 932},
        {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
        {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
    };
    const auto it = table.find(charset);
    return it == table.end() ? 0 : it->second;
}

} // namespace

int toCommandEnum(std::string_view word)
{
    static const std::unordered_map<std::string_view, int> table = [] {
        std::unordered_map<std::string_view, int> t{
            {"unknown", Unknown}, {"b", Bold}, {"i", Italic}, {"strike", Strikethrough},
            {"striked", Strikethrough}, {"ulnone", NoUnderline}, {"plain", Reset},
        };
        for (const char* w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
                              "ulwave"})
            t.emplace(w, Underline);
        return t;
    }();
    const auto it = table.find(word);
    return it == table.end() ? Unknown : it->second;
}

namespace {

// A \u value that stands for a character: from 0 to U+10FFFF, negative
// values counting from 65536, the non-characters U+FFFE and U+FFFF left out.
bool isCharacterEscape(int value)
{
    const long long n = value < 0 ? value + 65536LL : value;
    return n >= 0 && n <= 0x10FFFF && n != 0xFFFE && n != 0xFFFF;
}

} // namespace

std::string rtfUc2Str_(int value)
{
    const long long n = value < 0 ? value + 65536LL : value;
    std::string out;
    if (!isCharacterEscape(value))
        out = kReplacementUtf8;
    else if (n > 0)
        appendCodePoint(out, static_cast<char32_t>(n));
    return out;
}

// ---------------------------------------------------------------------------
// Code pages

// One ICU converter with the decodings of single bytes cached: a long
// document decodes the same few dozen bytes over and over.
struct CodePageTable {
    UConverter* converter = nullptr;
    std::array<bool, 256> leads{};
    std::array<std::string, 256> singles;
    std::bitset<256> known;

    ~CodePageTable()
    {
        if (converter)
            ucnv_close(converter);
    }

    std::string decode(const char* bytes, int32_t length)
    {
        UChar units[8];
        UErrorCode error = U_ZERO_ERROR;
        const int32_t count = ucnv_toUChars(converter, units, 8, bytes, length, &error);
        if (U_FAILURE(error))
            return kReplacement;
        return utf8FromUtf16(std::u16string_view(units, static_cast<std::size_t>(count)));
    }

    const std::string& single(int byte)
    {
        if (!known[byte]) {
            const char b = static_cast<char>(byte);
            singles[byte] = byte == 0 ? std::string() : decode(&b, 1);
            known.set(byte);
        }
        return singles[byte];
    }

    std::string pair(int lead, int trail)
    {
        // Read as a zero-terminated string: a trailing 00 leaves the lead alone.
        if (trail == 0)
            return single(lead);
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        return decode(bytes, 2);
    }
};

struct RtfState::CodePages {
    // Tables of the code pages ICU knows. A code page without a converter
    // (0, the symbol fonts, made-up numbers) decodes as windows-1252, the
    // code page these files were written under on the system they come from;
    // it shares that table, so made-up numbers cost no memory.
    std::map<int, std::unique_ptr<CodePageTable>> owned;
    std::map<int, CodePageTable*> byNumber;

    CodePageTable* open(int codepage)
    {
        const std::string name = "windows-" + std::to_string(codepage);
        UErrorCode error = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name.c_str(), &error);
        if (U_FAILURE(error) || !converter)
            return nullptr;
        auto table = std::make_unique<CodePageTable>();
        table->converter = converter;
        // Only multi-byte code pages have lead bytes; for the others ICU
        // reports none.
        UBool starters[256] = {};
        error = U_ZERO_ERROR;
        ucnv_getStarters(converter, starters, &error);
        if (U_SUCCESS(error))
            for (int i = 0; i < 256; ++i)
                table->leads[i] = starters[i];
        CodePageTable* raw = table.get();
        owned.emplace(codepage, std::move(table));
        return raw;
    }

    CodePageTable& get(int codepage)
    {
        const auto it = byNumber.find(codepage);
        if (it != byNumber.end())
            return *it->second;
        CodePageTable* table = open(codepage);
        if (!table) {
            table = codepage == 1252 ? nullptr : &get(1252);
            if (!table)
                throw std::runtime_error("No converter for windows-1252");
        }
        byNumber.emplace(codepage, table);
        return *table;
    }
};

RtfState::RtfState() : m_codePages(std::make_unique<CodePages>()) {}

RtfState::~RtfState() = default;

int RtfState::fontCodepage(int number) const
{
    const auto it = m_fonts.find(number);
    return it == m_fonts.end() ? -1 : it->second.codepage;
}

void RtfState::push()
{
    m_stateStack.emplace_back(m_uc, m_codepage);
}

void RtfState::pop()
{
    if (m_stateStack.empty())
        return;
    m_uc = m_stateStack.back().first;
    m_codepage = m_stateStack.back().second;
    m_stateStack.pop_back();
}

void RtfState::control(std::string_view word, int value)
{
    if (word == "uc")
        m_uc = value;
    else if (word == "f")
        selectFont(value);
}

void RtfState::selectFont(int number)
{
    auto it = m_fonts.find(number);
    if (it == m_fonts.end()) {
        it = m_fonts.emplace(number, Font{number, 0, 0}).first;
        m_fontJournal.push_back(number);
    }
    m_codepage = it->second.codepage;
}

void RtfState::setFonts(const std::vector<Font>& fonts)
{
    for (const Font& font : fonts) {
        Font entry = font;
        entry.codepage = font.codepage != 0 ? font.codepage : charsetCodepage(font.charset);
        if (m_fonts.emplace(font.number, entry).second)
            m_fontJournal.push_back(font.number);
    }
}

std::string RtfState::hexToUtf8(int byte)
{
    CodePageTable& table = m_codePages->get(m_codepage);
    if (m_pendingLeadByte != 0) {
        const int lead = m_pendingLeadByte;
        m_pendingLeadByte = 0;
        return table.pair(lead, byte);
    }
    if (table.leads[byte & 0xFF]) {
        m_pendingLeadByte = byte;
        return {};
    }
    return table.single(byte & 0xFF);
}

RtfState::Snapshot RtfState::snapshot() const
{
    return {m_uc, m_codepage, m_stateStack.size(), m_pendingLeadByte, m_fontJournal.size()};
}

void RtfState::restore(const Snapshot& snapshot)
{
    m_uc = snapshot.uc;
    m_codepage = snapshot.codepage;
    m_stateStack.resize(snapshot.stackDepth);
    m_pendingLeadByte = snapshot.pendingLeadByte;
    while (m_fontJournal.size() > snapshot.fontJournal) {
        m_fonts.erase(m_fontJournal.back());
        m_fontJournal.pop_back();
    }
}

// ---------------------------------------------------------------------------
// The reader

namespace {

class Reader {
public:
    Reader(std::string_view bytes, QvDocument& document, RtfState& state)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.data()))
        , m_size(bytes.size())
        , m_doc(document)
        , m_state(state)
    {
    }

    RtfReadResult run();

private:
    // Everything a failed alternative must give back.
    struct Checkpoint {
        std::size_t pos;
        int depth;
        int pendingHigh;
        QvDocument::Mark doc;
        RtfState::Snapshot state;
    };

    int peek(std::size_t at) const { return at < m_size ? m_data[at] : -1; }
    int cur() const { return peek(m_pos); }
    bool startsWith(std::size_t at, std::string_view literal) const
    {
        return at <= m_size && m_size - at >= literal.size()
            && std::memcmp(m_data + at, literal.data(), literal.size()) == 0;
    }
    std::size_t letterRunEnd(std::size_t at) const
    {
        while (at < m_size && isLetter(m_data[at]))
            ++at;
        return at;
    }
    std::string_view bytesAt(std::size_t from, std::size_t to) const
    {
        return {reinterpret_cast<const char*>(m_data + from), to - from};
    }

    bool fail(std::size_t at, RtfFailure failure, std::string message)
    {
        if (!m_fatal) {
            m_fatal = true;
            m_errorAt = at;
            m_failure = failure;
            m_error = std::move(message);
        }
        return false;
    }
    bool failUnexpected(std::size_t at);

    Checkpoint checkpoint() const { return {m_pos, m_depth, m_pendingHigh, m_doc.mark(), m_state.snapshot()}; }
    void rollBack(const Checkpoint& c)
    {
        m_pos = c.pos;
        m_depth = c.depth;
        m_groupStarts.resize(static_cast<std::size_t>(c.depth));
        m_pendingHigh = c.pendingHigh;
        m_doc.rollBack(c.doc);
        m_state.restore(c.state);
    }

    // Text and formats going to the document. A high surrogate from a \u
    // escape waits for the low one of the next escape; anything else first
    // turns it into U+FFFD.
    void flushSurrogate()
    {
        if (m_pendingHigh) {
            m_doc.addText(kReplacement, 3);
            m_pendingHigh = 0;
        }
    }
    void addText(std::string_view text)
    {
        flushSurrogate();
        m_doc.addText(text.data(), text.size());
    }
    void addUnicode(int value);
    bool atDepthBound() const { return m_depth >= RtfGrammar::kMaxGroupDepth; }
    bool enterLevel();
    void leaveLevel();
    bool flatGroups(bool keepText);
    void skipControl();
    bool open();
    void close();

    std::optional<int> parameter();
    bool item(bool keepText);
    bool contentItem(bool keep) { return item(keep); }
    bool ignoredItem() { return item(false); }
    bool groupBody(std::size_t contentStart, bool keepText);
    bool groupAt(bool dropText);
    bool ignoredGroup();
    bool isIgnoredGroupStart() const;
    void countLeftOut();
    bool textChar(bool keep);
    bool backslashText(bool keep);
    bool unicodeSkip();
    bool controlItem();
    bool controlWord();
    bool fontTable();
    bool fontEntry(Font& font);
    bool infoGroup();
    bool infoItems();
    bool docComment();
    void lineEnds();
    void skipKeyword(std::size_t length);
    template <class Inner>
    bool braced(Inner inner);
    void checkTrailing(RtfReadResult& result) const;

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    QvDocument& m_doc;
    RtfState& m_state;
    int m_depth = 0;
    int m_speculation = 0; // font table entries being tried
    int m_pendingHigh = 0;
    bool m_fatal = false;
    std::size_t m_escapeAt = 0;
    std::size_t m_replacedEscapes = 0;
    std::size_t m_firstReplacedEscape = 0;
    std::size_t m_comments = 0;
    std::size_t m_footnotes = 0;
    std::size_t m_endnotes = 0;
    std::size_t m_steps = 0;
    // Per group (by the byte that opened it): the end of the stretch in which
    // a font entry was tried and found no semicolon. An entry tried later
    // inside that stretch reads the same items up to the same end and fails
    // as well, so it fails at once: a table of many entries without
    // semicolons would otherwise read the rest of its group once per entry.
    std::vector<std::size_t> m_groupStarts;
    std::unordered_map<std::size_t, std::size_t> m_entryFailsBefore;
    std::size_t m_flattenedGroups = 0;
    std::size_t m_errorAt = 0;
    RtfFailure m_failure = RtfFailure::None;
    std::string m_error;
};

std::string describeByte(int c)
{
    if (c > 0x20 && c < 0x7F)
        return std::string("“") + static_cast<char>(c) + "”";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "byte 0x%02X", c);
    return buffer;
}

bool Reader::failUnexpected(std::size_t at)
{
    if (at >= m_size)
        return fail(at, RtfFailure::UnclosedGroups, "The file ends before all its groups are closed.");
    if (m_data[at] == '\\')
        return fail(at, RtfFailure::Unexpected, "Unknown control symbol \\" + (at + 1 < m_size ? describeByte(m_data[at + 1]) : "")
                            + " at byte " + std::to_string(at) + ".");
    return fail(at, RtfFailure::Unexpected, "Unexpected " + describeByte(m_data[at]) + " at byte " + std::to_string(at) + ".");
}

void Reader::addUnicode(int value)
{
    long long n = value < 0 ? value + 65536LL : value;
    if (n >= 0xD800 && n <= 0xDBFF) {
        flushSurrogate();
        m_pendingHigh = static_cast<int>(n);
        return;
    }
    if (n >= 0xDC00 && n <= 0xDFFF && m_pendingHigh) {
        const char32_t cp = 0x10000 + ((static_cast<char32_t>(m_pendingHigh) - 0xD800) << 10) + (n - 0xDC00);
        m_pendingHigh = 0;
        std::string out;
        appendCodePoint(out, cp);
        m_doc.addText(out);
        return;
    }
    if (!isCharacterEscape(value) && m_replacedEscapes++ == 0)
        m_firstReplacedEscape = m_escapeAt;
    addText(rtfUc2Str_(value));
}

// False at the bound: the caller reads the group flat or takes another
// alternative.
bool Reader::enterLevel()
{
    if (atDepthBound())
        return false;
    ++m_depth;
    m_groupStarts.push_back(m_pos);
    return true;
}

void Reader::leaveLevel()
{
    --m_depth;
    m_groupStarts.pop_back();
}

bool Reader::open()
{
    if (!enterLevel())
        return false;
    flushSurrogate();
    m_state.push();
    m_doc.pushGroup();
    return true;
}

void Reader::close()
{
    leaveLevel();
    flushSurrogate();
    m_state.pop();
    m_doc.popGroup();
}

// parameter = ["+"/"-"] 1 to 10 digits fitting an int [" "] / nothing → 1 (" " / !(letter / digit)).
// Leaves the position unchanged when it does not match.
std::optional<int> Reader::parameter()
{
    std::size_t at = m_pos;
    int value = 1;
    bool negative = false;
    std::size_t digitsAt = at;
    if (peek(at) == '-' || peek(at) == '+') {
        negative = peek(at) == '-';
        ++digitsAt;
    }
    std::size_t end = digitsAt;
    long long number = 0;
    while (end < m_size && m_data[end] >= '0' && m_data[end] <= '9' && end - digitsAt <= 10) {
        number = number * 10 + (m_data[end] - '0');
        ++end;
    }
    const std::size_t digits = end - digitsAt;
    if (digits > 0) {
        if (negative)
            number = -number;
        if (digits > 10 || number < INT_MIN || number > INT_MAX)
            return std::nullopt;
        value = static_cast<int>(number);
        at = end;
    }
    const int next = peek(at);
    if (next == ' ')
        ++at;
    else if (digits == 0 && next >= 0 && (isLetter(next) || isDigitClass(next)))
        return std::nullopt; // a longer word: \fnil is no \f
    // Digits end at the first byte that is none, as Word and LibreOffice
    // read them: \fs24Hello is \fs24 and the text "Hello".
    m_pos = at;
    return value;
}

void Reader::lineEnds()
{
    while (cur() == '\r' || cur() == '\n')
        ++m_pos;
}

// A keyword of `length` bytes, an optional space and line ends.
void Reader::skipKeyword(std::size_t length)
{
    m_pos += length;
    if (cur() == ' ')
        ++m_pos;
    // Writers break the line after \fonttbl and \info as freely as between
    // their entries; a line end there once turned every font name into text.
    lineEnds();
}

// "{" inner "}" lineEnd* as one alternative: when it does not match, the
// document and the state are rolled back to where it began.
template <class Inner>
bool Reader::braced(Inner inner)
{
    const Checkpoint before = checkpoint();
    if (!open())
        return false;
    ++m_pos;
    if (inner() && cur() == '}') {
        ++m_pos;
        close();
        lineEnds();
        return true;
    }
    if (!m_fatal)
        rollBack(before);
    return false;
}

bool Reader::isIgnoredGroupStart() const
{
    if (cur() != '{' || peek(m_pos + 1) != '\\')
        return false;
    if (peek(m_pos + 2) == '*')
        return true;
    const std::size_t end = letterRunEnd(m_pos + 2);
    return end > m_pos + 2 && isIgnoredDestination(bytesAt(m_pos + 2, end));
}

// contentItem and ignoredItem: they differ in whether text goes to the
// document. Inside a destination whose text is dropped every nested group
// drops its text too: Word nests list names and level texts two and three
// levels deep in its list table.
bool Reader::item(bool keepText)
{
    ++m_steps;
    const int c = cur();
    if (c == '{')
        return isIgnoredGroupStart() ? ignoredGroup() : groupAt(!keepText);
    if (c == '}' || c < 0)
        return false;
    if (textChar(keepText))
        return true;
    if (m_fatal)
        return false;
    return controlItem();
}

// The items of a group from `contentStart` up to its closing brace. A group
// that cannot be closed ends the whole reading (see the top of the file).
bool Reader::groupBody(std::size_t contentStart, bool keepText)
{
    if (atDepthBound())
        return flatGroups(keepText);
    if (!open())
        return false;
    m_pos = contentStart;
    while (item(keepText)) {
    }
    if (m_fatal)
        return false;
    if (cur() != '}')
        return failUnexpected(m_pos);
    ++m_pos;
    close();
    return true;
}

// The group at the current "{", and every group inside it, read without
// recursion once the levels reach the bound: text goes on in the formatting
// of the deepest level, control words change nothing, and destinations whose
// text is no body text still drop theirs. Only the text-keeping flag of each
// open group is kept.
bool Reader::flatGroups(bool keepText)
{
    std::vector<bool> outerKeeps;
    bool keep = keepText;
    do {
        ++m_steps;
        const int c = cur();
        if (c < 0)
            return fail(m_pos, RtfFailure::UnclosedGroups, "The file ends before all its groups are closed.");
        if (c == '{') {
            const bool dropped = isIgnoredGroupStart();
            if (dropped && keep)
                countLeftOut();
            ++m_flattenedGroups;
            outerKeeps.push_back(keep);
            keep = keep && !dropped;
            ++m_pos;
            flushSurrogate();
        } else if (c == '}') {
            ++m_pos;
            flushSurrogate();
            keep = outerKeeps.back();
            outerKeeps.pop_back();
        } else if (!textChar(keep)) {
            if (m_fatal)
                return false;
            skipControl();
        }
    } while (!outerKeeps.empty());
    return true;
}

// A control word with its number and blank, or a control symbol, read and
// dropped.
void Reader::skipControl()
{
    ++m_pos; // the backslash
    if (!isLetter(cur())) {
        if (cur() >= 0)
            ++m_pos;
        return;
    }
    m_pos = letterRunEnd(m_pos);
    if (cur() == '-')
        ++m_pos;
    while (cur() >= '0' && cur() <= '9')
        ++m_pos;
    if (cur() == ' ')
        ++m_pos;
}

// group (its text kept) or collectedGroup (its text dropped, nested groups'
// text as well).
bool Reader::groupAt(bool dropText)
{
    return groupBody(m_pos + 1, !dropText);
}

// A comment is a starred annotation; a footnote group is an endnote when
// \ftnalt stands among the control words it opens with.
void Reader::countLeftOut()
{
    if (m_speculation > 0)
        return;
    const bool starred = peek(m_pos + 2) == '*';
    std::size_t at = starred ? m_pos + 4 : m_pos + 2;
    if (starred && peek(m_pos + 3) != '\\')
        return;
    std::size_t end = letterRunEnd(at);
    const std::string_view word = bytesAt(at, end);
    if (starred) {
        if (word == "annotation")
            ++m_comments;
        return;
    }
    if (word != "footnote")
        return;
    for (int words = 0; words < 16; ++words) {
        while (peek(end) == ' ' || peek(end) == '\r' || peek(end) == '\n')
            ++end;
        if (peek(end) != '\\' || !isLetter(peek(end + 1)))
            break;
        at = end + 1;
        end = letterRunEnd(at);
        if (bytesAt(at, end) == "ftnalt") {
            ++m_endnotes;
            return;
        }
        if (peek(end) == '-')
            ++end;
        while (peek(end) >= '0' && peek(end) <= '9')
            ++end;
    }
    ++m_footnotes;
}

bool Reader::ignoredGroup()
{
    countLeftOut();
    return groupBody(peek(m_pos + 2) == '*' ? m_pos + 3 : letterRunEnd(m_pos + 2), false);
}

bool Reader::textChar(bool keep)
{
    const int c = cur();
    if (c == '\\')
        return backslashText(keep);
    if (c == '{' || c == '}' || c < 0)
        return false;
    if (c >= 0x80) {
        // Unescaped 8-bit bytes are characters of the current code page, as
        // if written \'xx.
        ++m_pos;
        const std::string text = m_state.hexToUtf8(c);
        if (keep)
            addText(text);
        return true;
    }
    if (c == '\t') {
        ++m_pos;
        if (keep)
            addText("\t");
        return true;
    }
    if (c < 0x20 || c == 0x7F) {
        ++m_pos;
        return true;
    }
    // A stretch of plain ASCII goes to the document at once. It stops at a
    // semicolon, which ends a font table entry.
    std::size_t end = m_pos + 1;
    while (end < m_size && m_data[end] >= 0x20 && m_data[end] < 0x7F && m_data[end] != '{' && m_data[end] != '}'
           && m_data[end] != '\\' && m_data[end] != ';')
        ++end;
    if (keep)
        addText(bytesAt(m_pos, end));
    m_pos = end;
    return true;
}

bool Reader::backslashText(bool keep)
{
    const std::size_t start = m_pos;
    const int next = peek(m_pos + 1);
    if (next < 0)
        return false;
    if (isLetter(next)) {
        const std::size_t end = letterRunEnd(m_pos + 1);
        const std::string_view word = bytesAt(m_pos + 1, end);
        if (word == "u") {
            m_pos = end;
            const auto value = parameter();
            if (!value) {
                m_pos = start;
                return false;
            }
            const RtfState::Snapshot before = m_state.snapshot();
            if (!unicodeSkip()) {
                // Too few characters before the next brace: read again as the
                // control word "u", which changes nothing.
                m_pos = start;
                m_state.restore(before);
                return false;
            }
            m_escapeAt = start;
            if (keep)
                addUnicode(*value);
            return true;
        }
        const auto& specials = specialWords();
        const auto it = specials.find(word);
        if (it == specials.end())
            return false;
        m_pos = end;
        if (!parameter()) {
            m_pos = start;
            return false;
        }
        if (keep)
            addText(it->second);
        return true;
    }
    if (const char* symbol = escapedSymbol(next)) {
        m_pos += 2;
        if (keep)
            addText(symbol);
        return true;
    }
    if (next == '\'') {
        const int high = hexValue(peek(m_pos + 2));
        const int low = hexValue(peek(m_pos + 3));
        if (high < 0 || low < 0)
            return false;
        m_pos += 4;
        const std::string text = m_state.hexToUtf8(high * 16 + low);
        if (keep)
            addText(text);
        return true;
    }
    return false;
}

// Skips the `uc` characters after a \u escape (white space before each is
// skipped). A skipped \u escape skips its own characters as well, so the
// characters still to skip are counted rather than recursed into.
bool Reader::unicodeSkip()
{
    const int uc = m_state.getUc();
    long long need = uc;
    int scanned = 0;
    while (need > 0) {
        if (++scanned > RtfGrammar::kMaxUnicodeSkipScan)
            return false;
        while (m_pos < m_size && isSpace(m_data[m_pos]))
            ++m_pos;
        const int c = cur();
        if (c < 0 || c == '{' || c == '}')
            return false;
        if (c == '\\' && peek(m_pos + 1) == 'u' && letterRunEnd(m_pos + 1) == m_pos + 2) {
            const std::size_t start = m_pos;
            m_pos += 2;
            if (!parameter()) {
                m_pos = start;
                return false;
            }
            need += uc - 1;
            continue;
        }
        if (c < 0x80 && c != '\\' && c >= 0x20 && c != 0x7F) {
            ++m_pos; // one plain byte, not a whole stretch
        } else if (!textChar(false)) {
            return false;
        }
        --need;
    }
    return true;
}

bool Reader::controlItem()
{
    if (cur() != '\\')
        return false;
    if (m_speculation == 0 && startsWith(m_pos + 1, "fonttbl")) {
        // Font tables are not read inside a font entry that is still being
        // tried: a failed entry is read again as a group, and nested tables
        // would each be read twice per level.
        if (fontTable())
            return true;
        if (m_fatal)
            return false;
    }
    if (startsWith(m_pos + 1, "info")) {
        if (infoGroup())
            return true;
        if (m_fatal)
            return false;
    }
    return controlWord();
}

bool Reader::controlWord()
{
    const std::size_t start = m_pos;
    const std::size_t end = letterRunEnd(m_pos + 1);
    if (end == m_pos + 1)
        return false;
    const std::string_view word = bytesAt(m_pos + 1, end);
    m_pos = end;
    const auto value = parameter();
    if (!value) {
        m_pos = start;
        return fail(start, RtfFailure::InvalidNumber, "The number after \\" + std::string(word.substr(0, 32)) + " at byte "
                               + std::to_string(start) + " is not a valid number.");
    }
    const int kind = toCommandEnum(word);
    if (kind != Unknown) {
        flushSurrogate();
        m_doc.applyCommand(static_cast<CommandEnum>(kind), *value);
    }
    m_state.control(word, *value);
    return true;
}

bool Reader::fontTable()
{
    const std::size_t start = m_pos;
    skipKeyword(8); // \fonttbl
    std::vector<Font> fonts;
    for (;;) {
        Font font;
        bool matched = false;
        ++m_speculation;
        if (cur() == '{') {
            matched = braced([&] { return fontEntry(font); });
        } else {
            const Checkpoint before = checkpoint();
            matched = fontEntry(font);
            if (matched)
                lineEnds();
            else if (!m_fatal)
                rollBack(before);
        }
        --m_speculation;
        if (m_fatal)
            return false;
        if (!matched)
            break;
        fonts.push_back(font);
    }
    if (fonts.empty()) {
        m_pos = start;
        return false;
    }
    m_state.setFonts(fonts);
    return true;
}

bool Reader::fontEntry(Font& font)
{
    static constexpr std::string_view themeFonts[] = {"\\flomajor", "\\fhimajor", "\\fdbmajor", "\\fbimajor",
                                                      "\\flominor", "\\fhiminor", "\\fdbminor", "\\fbiminor"};
    for (const auto theme : themeFonts)
        if (startsWith(m_pos, theme)) {
            m_pos += theme.size();
            break;
        }
    if (!startsWith(m_pos, "\\f"))
        return false;
    const std::size_t group = m_groupStarts.back();
    if (const auto known = m_entryFailsBefore.find(group);
        known != m_entryFailsBefore.end() && m_pos < known->second)
        return false;
    m_pos += 2;
    const auto number = parameter();
    if (!number)
        return false;
    font.number = *number;
    int items = 0;
    for (;; ++items) {
        const int c = cur();
        if (c == ';' || c < 0)
            break;
        const std::size_t at = m_pos;
        if (startsWith(m_pos, "\\fcharset")) {
            m_pos += 9;
            if (const auto value = parameter()) {
                font.charset = *value;
                continue;
            }
            m_pos = at;
        }
        if (startsWith(m_pos, "\\cpg")) {
            m_pos += 4;
            if (const auto value = parameter()) {
                font.codepage = *value;
                continue;
            }
            m_pos = at;
        }
        if (ignoredItem())
            continue;
        if (m_fatal)
            return false;
        break;
    }
    if (cur() != ';') {
        std::size_t& failsBefore = m_entryFailsBefore[group];
        failsBefore = std::max(failsBefore, m_pos);
        return false;
    }
    if (items == 0)
        return false;
    ++m_pos;
    return true;
}

bool Reader::infoGroup()
{
    // \info\info… nests without braces: count it as a level as well.
    if (!enterLevel())
        return false;
    const bool matched = infoItems();
    leaveLevel();
    return matched;
}

bool Reader::infoItems()
{
    const std::size_t start = m_pos;
    skipKeyword(5); // \info
    int items = 0;
    for (;; ++items) {
        if (cur() == '{' && startsWith(m_pos + 1, "\\doccomm")) {
            if (braced([this] {
                    docComment();
                    return true;
                }))
                continue;
            if (m_fatal)
                return false;
        }
        if (docComment())
            continue;
        if (controlItem())
            continue;
        if (m_fatal)
            return false;
        if (cur() == '{') {
            if (isIgnoredGroupStart() ? ignoredGroup() : groupAt(true))
                continue;
            return false;
        }
        break;
    }
    if (items == 0) {
        m_pos = start;
        return false;
    }
    return true;
}

bool Reader::docComment()
{
    if (!startsWith(m_pos, "\\doccomm"))
        return false;
    m_pos += 8;
    static constexpr std::string_view startMarker = "#SPEAKER_LIST_START#";
    static constexpr std::string_view endMarker = "#SPEAKER_LIST_END#";
    for (;;) {
        const std::size_t at = m_pos;
        if (cur() == ' ')
            ++m_pos;
        auto valueEnd = [this](std::size_t from, bool stopAtHash) {
            while (from < m_size) {
                const int c = m_data[from];
                if (c == '{' || c == '}' || c == '\\' || c == ' ' || (stopAtHash && c == '#'))
                    break;
                ++from;
            }
            return from;
        };
        if (startsWith(m_pos, "TS:")) {
            const std::size_t end = valueEnd(m_pos + 3, false);
            m_doc.setTsText(std::string(bytesAt(m_pos + 3, end)));
            m_pos = end;
        } else if (startsWith(m_pos, startMarker)) {
            const std::size_t end = valueEnd(m_pos + startMarker.size(), true);
            if (!startsWith(end, endMarker)) {
                m_pos = at;
                return true;
            }
            m_doc.setSpeakerList(std::string(bytesAt(m_pos + startMarker.size(), end)));
            m_pos = end + endMarker.size();
        } else {
            m_pos = at;
            return true;
        }
        lineEnds();
    }
}

// Anything but white space, control bytes and stray closing braces after the
// document's last brace is text that a brace closed too early cut off.
void Reader::checkTrailing(RtfReadResult& result) const
{
    std::size_t at = m_pos;
    while (at < m_size && (m_data[at] <= 0x20 || m_data[at] == 0x7F || m_data[at] == '}'))
        ++at;
    if (at >= m_size)
        return;
    std::string excerpt;
    for (std::size_t i = at; i < m_size && excerpt.size() < 40; ++i)
        excerpt += (m_data[i] >= 0x20 && m_data[i] < 0x7F) ? static_cast<char>(m_data[i]) : ' ';
    result.warning = "The document's closing brace at byte " + std::to_string(m_pos - 1)
        + " comes before the end of the file; the text after it was not read: “" + excerpt + "”.";
}

RtfReadResult Reader::run()
{
    RtfReadResult result;
    if (cur() != '{') {
        result.failure = RtfFailure::NotRtf;
        result.message = "The file does not start with “{” and is no rtf document.";
        return result;
    }
    ++m_pos;
    ++m_depth;
    m_groupStarts.push_back(0);
    int items = 0;
    while (contentItem(true))
        ++items;
    if (!m_fatal) {
        if (cur() != '}')
            failUnexpected(m_pos);
        else if (items == 0)
            fail(m_pos, RtfFailure::Empty, "The document is empty.");
    }
    result.steps = m_steps;
    result.replacedEscapes = m_replacedEscapes;
    result.firstReplacedEscape = m_firstReplacedEscape;
    result.comments = m_comments;
    result.footnotes = m_footnotes;
    result.endnotes = m_endnotes;
    result.flattenedGroups = m_flattenedGroups;
    if (m_fatal) {
        result.offset = m_errorAt;
        result.failure = m_failure;
        result.message = m_error;
        return result;
    }
    ++m_pos;
    flushSurrogate();
    result.ok = true;
    result.offset = m_pos;
    checkTrailing(result);
    return result;
}

} // namespace

RtfGrammar::RtfGrammar(QvDocument& document) : m_document(document) {}

RtfGrammar::~RtfGrammar() = default;

RtfReadResult RtfGrammar::parse(std::string_view bytes)
{
    try {
        return Reader(bytes, m_document, m_state).run();
    } catch (const import::LimitError&) {
        throw; // the caller names the bound to the user
    } catch (const std::bad_alloc&) {
        RtfReadResult result;
        result.failure = RtfFailure::NoMemory;
        result.message = "Not enough memory to read the file.";
        return result;
    } catch (const std::exception& e) {
        RtfReadResult result;
        result.failure = RtfFailure::Other;
        result.message = std::string("The file could not be read: ") + e.what();
        return result;
    }
}

RtfReadResult readRtf(std::string_view bytes, QvDocument& document)
{
    RtfGrammar grammar(document);
    return grammar.parse(bytes);
}

} // namespace qv::rtf::parser
