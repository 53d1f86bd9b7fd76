/*
 * Builds the XML of one paragraph from strings. Each add operation appends a complete run to
 * m_runs, so the order of the calls is the order in the document, and xml() puts the style and
 * properties in front of the runs. Style and properties are kept apart from the runs and can
 * therefore still change after text was added.
 */
#include "export/DocxParagraph.h"

#include "export/DocumentBuilder.h"
#include "export/XmlChars.h"
#include "utils/StringConversion.h"

namespace {

std::string escapedText(const std::string& text)
{
    // Decoding leniently turns bad UTF-8 and encoded surrogates into U+FFFD.
    std::wstring escaped;
    escaped.reserve(text.size());
    for (const wchar_t c : wstringFromUtf8Lenient(text)) {
        switch (c) {
        case L'&': escaped += L"&amp;"; break;
        case L'<': escaped += L"&lt;"; break;
        case L'>': escaped += L"&gt;"; break;
        case L'\'': escaped += L"&apos;"; break;
        case L'"': escaped += L"&quot;"; break;
        default:
            // Control characters such as U+0001 are forbidden in XML 1.0 even when escaped, so
            // they can only be dropped.
            if (isXmlChar(c))
                escaped += c;
        }
    }
    return utf8FromWString(escaped);
}

} // namespace

std::string DocxParagraph::xml() const
{
    std::string xml;
    // The fixed tags take 46 characters, which leaves 18 of the 64 for the style id; a longer id
    // merely costs a reallocation.
    xml.reserve(m_runs.size() + m_properties.size() + 64);
    xml += "<w:p><w:pPr><w:pStyle w:val=\"";
    xml += m_styleId;
    xml += "\"/>";
    xml += m_properties;
    xml += "</w:pPr>";
    xml += m_runs;
    xml += "</w:p>";
    return xml;
}

void DocxParagraph::addRun(const std::string& text, std::uint8_t flags)
{
    m_runs += "<w:r>";
    // Flags are tested bit by bit, so they combine: 5 is bold (1) plus underline (4).
    if (flags != 0) {
        m_runs += "<w:rPr>";
        if (flags & RunStyle::BOLD)
            m_runs += "<w:b/>";
        if (flags & RunStyle::ITALIC)
            m_runs += "<w:i/>";
        if (flags & RunStyle::UNDERLINE)
            m_runs += "<w:u w:val=\"single\"/>";
        if (flags & RunStyle::STRIKETHROUGH)
            m_runs += "<w:strike/>";
        if (flags & RunStyle::HIGHLIGHT)
            m_runs += "<w:highlight w:val=\"lightGray\"/>";
        m_runs += "</w:rPr>";
    }
    // Without the preserve attribute, blanks at the start or end of a run may be lost, joining
    // words where two runs meet.
    m_runs += "<w:t xml:space=\"preserve\">";
    m_runs += escapedText(text);
    m_runs += "</w:t></w:r>";
}

void DocxParagraph::addLineBreak()
{
    m_runs += "<w:r><w:br/></w:r>";
}

void DocxParagraph::addTab()
{
    m_runs += "<w:r><w:tab/></w:r>";
}

void DocxParagraph::addPageBreak()
{
    m_runs += "<w:r><w:br w:type=\"page\"/></w:r>";
}
