/*
 * Streams XML through a tinyxml2 printer that writes to memory. Wide values first pass through
 * markedUtf8, which replaces characters XML cannot hold and puts marker bytes in place of fragile
 * white space; finish then turns the markers into character references. The counters in Impl
 * advance in both modes, so a Measure run reports the same totals as a Print run of the same
 * calls, without building any text.
 */
#include "project/XmlOutput.h"

#include <algorithm>
#include <cstring>

#include <tinyxml2.h>

namespace {

// Stand-ins for tab, line feed and carriage return while the printer works:
// the printer copies them untouched, and no other byte below 0x20 survives
// xmlSafeUtf8, so finish can turn them into character references without
// ambiguity.
constexpr char TAB_MARK = '\x01';
constexpr char LINE_FEED_MARK = '\x02';
constexpr char RETURN_MARK = '\x03';

bool isXmlChar(std::uint32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c < 0xD800)
        return true;
    if (c < 0xE000)
        return false; // surrogate code points
    if (c < 0x10000)
        return c != 0xFFFE && c != 0xFFFF;
    return c <= 0x10FFFF;
}

// Checks nothing itself: callers pass a value isXmlChar accepted, or U+FFFD. For example U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

enum class Field { Attribute, Text };

// UTF-8 for the printer, with the white space a parser would change marked.
std::string markedUtf8(std::wstring_view text, Field field, std::size_t& replaced)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const wchar_t w : text) {
        // The unsigned cast turns a negative wchar_t into a value far above 0x10FFFF, which
        // isXmlChar rejects.
        const auto c = static_cast<std::uint32_t>(w);
        if (!isXmlChar(c)) {
            ++replaced;
            // NUL is replaced here too, so the c_str() handed to the printer never ends early.
            appendUtf8(out, 0xFFFD);
        } else if (c == '\r') {
            // Marked in both fields, while tab and line feed are marked in attributes only: in
            // text they read back as they are.
            out += RETURN_MARK;
        } else if (field == Field::Attribute && c == '\t') {
            out += TAB_MARK;
        } else if (field == Field::Attribute && c == '\n') {
            out += LINE_FEED_MARK;
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

// An attribute given as UTF-8 carries only what the writer itself formed (ids,
// MIME types), but is held to the same rules.
std::string markedUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        // Unsigned, so bytes from 0x80 up do not compare as negative and fall into the control
        // branch; they are copied as they are, which keeps multi-byte sequences whole.
        // Replacements here are not added to the replaced count.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '\t')
            out += TAB_MARK;
        else if (byte == '\n')
            out += LINE_FEED_MARK;
        else if (byte == '\r')
            out += RETURN_MARK;
        else if (byte < 0x20)
            appendUtf8(out, 0xFFFD);
        else
            out += ch;
    }
    return out;
}

} // namespace

std::string xmlSafeUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t w : text) {
        const auto c = static_cast<std::uint32_t>(w);
        appendUtf8(out, isXmlChar(c) ? c : 0xFFFD);
    }
    return out;
}

namespace {

// The UTF-16 units of a wide text: what a parser counts.
std::size_t utf16Units(std::wstring_view text)
{
    // One unit per wide character, plus one for each that needs a surrogate pair: "a" followed by
    // U+1F600 has size 2 and counts 3. Values beyond U+10FFFF count one, like the U+FFFD written
    // for them.
    std::size_t units = text.size();
    for (const wchar_t w : text)
        units += static_cast<std::uint32_t>(w) > 0xFFFF && static_cast<std::uint32_t>(w) <= 0x10FFFF ? 1 : 0;
    return units;
}

// Gives Measure the number markedUtf8 would have added to replaced, without building the string.
std::size_t notXmlCharacters(std::wstring_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](wchar_t c) { return !isXmlChar(static_cast<std::uint32_t>(c)); }));
}

} // namespace

struct XmlOutput::Impl {
    tinyxml2::XMLPrinter printer{nullptr, false, 0};
    bool printing = true;
    std::size_t elements = 0;
    std::size_t characters = 0;
    std::size_t replaced = 0;
};

XmlOutput::XmlOutput(Mode mode) : m_impl(std::make_unique<Impl>())
{
    m_impl->printing = mode == Mode::Print;
    if (m_impl->printing)
        m_impl->printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
}

// Defined here because unique_ptr needs the complete Impl to delete it.
XmlOutput::~XmlOutput() = default;

void XmlOutput::openElement(const char* name)
{
    ++m_impl->elements;
    // The printer keeps this pointer, not a copy, until the element closes, so the name must live
    // that long.
    if (m_impl->printing)
        m_impl->printer.OpenElement(name);
}

void XmlOutput::attribute(const char* name, std::wstring_view value)
{
    // Counts the value as given, before marking or escaping, so a tab later written as "&#x9;" is
    // still one character.
    m_impl->characters += utf16Units(value);
    if (m_impl->printing) {
        m_impl->printer.PushAttribute(name, markedUtf8(value, Field::Attribute, m_impl->replaced).c_str());
    } else {
        m_impl->replaced += notXmlCharacters(value);
    }
}

void XmlOutput::attribute(const char* name, std::string_view utf8Value)
{
    // What the writer forms itself: ids, numbers, MIME types, in ASCII.
    m_impl->characters += utf8Value.size();
    if (m_impl->printing)
        m_impl->printer.PushAttribute(name, markedUtf8(utf8Value).c_str());
}

void XmlOutput::attribute(const char* name, int value)
{
    // Starts at one digit, plus one for a minus sign, and adds one per further digit: -15 starts
    // at 2 and ends at 3. Widening to long long before negating keeps the smallest int from
    // overflowing.
    std::size_t digits = value < 0 ? 2 : 1;
    for (long long rest = value < 0 ? -static_cast<long long>(value) : value; rest >= 10; rest /= 10)
        ++digits;
    m_impl->characters += digits;
    if (m_impl->printing)
        m_impl->printer.PushAttribute(name, value);
}

void XmlOutput::text(std::wstring_view value)
{
    m_impl->characters += utf16Units(value);
    if (m_impl->printing) {
        m_impl->printer.PushText(markedUtf8(value, Field::Text, m_impl->replaced).c_str());
    } else {
        m_impl->replaced += notXmlCharacters(value);
    }
}

void XmlOutput::closeElement()
{
    if (m_impl->printing)
        m_impl->printer.CloseElement();
}

std::size_t XmlOutput::getElements() const
{
    return m_impl->elements;
}

std::size_t XmlOutput::getCharacters() const
{
    return m_impl->characters;
}

std::size_t XmlOutput::getReplaced() const
{
    return m_impl->replaced;
}

std::string XmlOutput::finish()
{
    // Points into the printer's own buffer, so it must be copied out before ClearBuffer below.
    const char* printed = m_impl->printer.CStr();
    const std::size_t size = std::strlen(printed);
    std::string out;
    out.reserve(size + size / 64);
    for (std::size_t i = 0; i < size; ++i) {
        switch (printed[i]) {
        case TAB_MARK:
            // Written only now because the printer would have escaped the ampersand of a reference
            // passed to it, giving "&amp;#x9;".
            out += "&#x9;";
            break;
        case LINE_FEED_MARK:
            out += "&#xA;";
            break;
        case RETURN_MARK:
            out += "&#xD;";
            break;
        default:
            out += printed[i];
        }
    }
    m_impl->printer.ClearBuffer();
    return out;
}
