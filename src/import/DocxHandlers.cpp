// The SAX2 handlers of the two parts read from a Word package, and the
// hardened parse they share.
//
// Elements and attributes of WordprocessingML are recognised by namespace URI
// and local name, whatever prefix the file binds to the namespace.

#include "import/DocxReader.h"

#include "import/ImportLimits.h"
#include "import/ImportText.h"
#include "import/SymbolFonts.h"

#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace xc = xercesc;

namespace qv::docx {

void DocxStyle::addFormat(int kind)
{
    // A format is on or off: a style or run that repeats w:b keeps one, so
    // what is copied at every run stays a handful of commands.
    for (const auto& format : formats)
        if (format->getKind() == kind)
            return;
    formats.push_back(rtf::controlCommand(kind));
}

void DocxStyle::removeFormat(int kind)
{
    formats.remove_if([kind](const rtf::ControlCommandPtr& c) { return c->getKind() == kind; });
}

namespace {

constexpr std::u16string_view kWordNamespace = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::u16string_view kWordStrictNamespace = u"http://purl.oclc.org/ooxml/wordprocessingml/main";

// No entity can be declared once a DOCTYPE is refused; the limit guards the
// predefined ones all the same.
constexpr unsigned kEntityExpansionLimit = 10000;

std::u16string_view view(const XMLCh* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

bool isWordText(std::u16string_view uri)
{
    return uri == kWordNamespace || uri == kWordStrictNamespace;
}

// Whether a namespace URI is WordprocessingML's, answered for most elements
// and attributes by the URI's address: the parser hands every URI from one
// pool of strings that only grows during a parse, so an address once seen
// keeps its text until the parse ends. Only an address not seen yet is
// compared as text. Cleared at the start of every parse.
class WordNamespaces {
public:
    bool isWord(const XMLCh* uri)
    {
        for (std::size_t i = 0; i < m_count; ++i)
            if (m_seen[i].uri == uri)
                return m_seen[i].word;
        const bool word = isWordText(view(uri));
        if (m_count < std::size(m_seen))
            m_seen[m_count++] = {uri, word};
        return word;
    }
    void clear() { m_count = 0; }

private:
    struct Seen {
        const XMLCh* uri;
        bool word;
    };
    // A part binds a handful of namespaces; more are compared as text.
    Seen m_seen[8] = {};
    std::size_t m_count = 0;
};

// The value of the WordprocessingML attribute `local`, or null.
const XMLCh* wordAttribute(WordNamespaces& word, const xc::Attributes& attributes, std::u16string_view local)
{
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        if (view(attributes.getLocalName(i)) == local && word.isWord(attributes.getURI(i)))
            return attributes.getValue(i);
    return nullptr;
}

// A toggle property is on unless its w:val says off.
bool switchedOn(WordNamespaces& word, const xc::Attributes& attributes)
{
    const auto value = view(wordAttribute(word, attributes, u"val"));
    return !(value == u"0" || value == u"false" || value == u"off" || value == u"none");
}

enum class Element {
    Other, Paragraph, Run, Text, Tab, Tabs, Break, CarriageReturn, ParagraphStyle, RunStyle, Bold, Italic,
    Underline, Strike, Style, Symbol, Fonts, Ignored, CommentReference, FootnoteReference, EndnoteReference
};

Element classify(WordNamespaces& word, const XMLCh* uri, const XMLCh* localName)
{
    if (!word.isWord(uri))
        return Element::Other;
    const auto name = view(localName);
    switch (name.size()) {
    case 1:
        switch (name[0]) {
        case u'p': return Element::Paragraph;
        case u'r': return Element::Run;
        case u't': return Element::Text;
        case u'b': return Element::Bold;
        case u'i': return Element::Italic;
        case u'u': return Element::Underline;
        }
        break;
    default:
        if (name == u"tab") return Element::Tab;
        if (name == u"tabs") return Element::Tabs;
        if (name == u"br") return Element::Break;
        if (name == u"cr") return Element::CarriageReturn;
        if (name == u"pStyle") return Element::ParagraphStyle;
        if (name == u"rStyle") return Element::RunStyle;
        if (name == u"strike") return Element::Strike;
        if (name == u"style") return Element::Style;
        if (name == u"sym") return Element::Symbol;
        if (name == u"rFonts") return Element::Fonts;
        if (name == u"drawing" || name == u"instrText" || name == u"object") return Element::Ignored;
        if (name.size() >= 16) {
            if (name == u"commentReference") return Element::CommentReference;
            if (name == u"footnoteReference") return Element::FootnoteReference;
            if (name == u"endnoteReference") return Element::EndnoteReference;
        }
    }
    return Element::Other;
}

int formatKind(Element element)
{
    switch (element) {
    case Element::Bold: return rtf::Bold;
    case Element::Italic: return rtf::Italic;
    case Element::Underline: return rtf::Underline;
    case Element::Strike: return rtf::Strikethrough;
    default: return rtf::Unknown;
    }
}

struct DoctypeRefused {};
struct NestedTooDeep {};

// Both handlers refuse a DOCTYPE: Word never writes one, and it is the door
// to entity expansion and external entities. Both count the open elements
// and stop the parse when they nest deeper than any real part, before the
// parser's cost, which grows with the square of the depth, runs away.
class PartHandler : public xc::DefaultHandler {
public:
    void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override { throw DoctypeRefused(); }
    void startDocument() override { m_word.clear(); }

protected:
    // A cache: looking up a style reads attributes too.
    mutable WordNamespaces m_word;

    void enterElement()
    {
        if (++m_depth > import::kMaxXmlDepth)
            throw NestedTooDeep();
    }
    void leaveElement() { --m_depth; }

private:
    int m_depth = 0;
};

class DocxStylesHandler : public PartHandler {
public:
    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh*, const xc::Attributes& attributes) override
    {
        enterElement();
        const Element element = classify(m_word, uri, localName);
        if (element == Element::Style) {
            const XMLCh* id = wordAttribute(m_word, attributes, u"styleId");
            if (!id)
                return;
            // Every style is copied into the look-up of the document part.
            if (m_finished.size() >= kMaxStyles)
                throw import::LimitError(import::Bound::Styles, kMaxStyles,
                                         "word/styles.xml defines more than " + std::to_string(kMaxStyles)
                                             + " styles.");
            m_finished.push_back(std::move(m_current));
            m_current = DocxStyle{rtf::utf8FromUtf16(view(id)), {}};
            return;
        }
        const int kind = formatKind(element);
        if (kind == rtf::Unknown)
            return;
        // w:b w:val="0" in a style switches bold off, as in a run.
        if (switchedOn(m_word, attributes))
            m_current.addFormat(kind);
        else
            m_current.removeFormat(kind);
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override { leaveElement(); }

    void endDocument() override
    {
        // The first record collected what stood before the first style (the
        // document defaults), which is applied nowhere.
        m_finished.push_back(std::move(m_current));
        m_finished.pop_front();
    }

    DocxStyles takeStyles() { return std::move(m_finished); }

private:
    DocxStyles m_finished;
    DocxStyle m_current;
};

class DocxDocumentHandler : public PartHandler {
public:
    DocxDocumentHandler(const DocxStyles& styles, const import::TextLimits& limits)
    {
        // Looked up at every w:pStyle and w:rStyle, by name; the first
        // definition of an identifier wins, as in the list before.
        for (const DocxStyle& style : styles)
            m_styles.emplace(style.id, &style);
        m_document.setLimits(limits);
    }

    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh*, const xc::Attributes& attributes) override
    {
        enterElement();
        const Element element = classify(m_word, uri, localName);
        // Drawings, field instructions and embedded objects nest; their
        // content is passed over until the outermost one ends.
        if (m_ignoreDepth > 0) {
            if (element == Element::Ignored)
                ++m_ignoreDepth;
            return;
        }
        m_inText = false;
        switch (element) {
        case Element::Ignored: ++m_ignoreDepth; break;
        case Element::Paragraph: m_paragraphStyle = DocxStyle(); break;
        case Element::ParagraphStyle: lookUp(attributes, m_paragraphStyle); break;
        case Element::RunStyle: lookUp(attributes, m_runStyle); break;
        case Element::Bold:
        case Element::Italic:
        case Element::Underline:
        case Element::Strike:
            if (switchedOn(m_word, attributes))
                m_runStyle.addFormat(formatKind(element));
            else
                m_runStyle.removeFormat(formatKind(element));
            break;
        case Element::Run:
            m_runStyle = m_paragraphStyle;
            m_runFormatted = false;
            m_symbolFontRun = false;
            break;
        case Element::Fonts: m_symbolFontRun = namesSymbolFont(attributes); break;
        case Element::Text:
            m_inText = true;
            applyRunFormats();
            break;
        case Element::Symbol: addSymbol(attributes); break;
        case Element::Break: {
            // Page and column breaks end no line of the text.
            const auto type = view(wordAttribute(m_word, attributes, u"type"));
            if (type != u"page" && type != u"column")
                m_document.addText("\n");
            break;
        }
        case Element::CarriageReturn: m_document.addText("\n"); break;
        case Element::Tab:
            // Inside w:tabs a w:tab defines a tab stop; it is no character.
            if (m_tabStopsDepth == 0)
                m_document.addText("\t");
            break;
        case Element::Tabs: ++m_tabStopsDepth; break;
        case Element::CommentReference: ++m_leftOut.comments; break;
        case Element::FootnoteReference: ++m_leftOut.footnotes; break;
        case Element::EndnoteReference: ++m_leftOut.endnotes; break;
        default: break;
        }
    }

    void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh*) override
    {
        leaveElement();
        const Element element = classify(m_word, uri, localName);
        if (m_ignoreDepth > 0) {
            if (element == Element::Ignored)
                --m_ignoreDepth;
            return;
        }
        m_inText = false;
        switch (element) {
        case Element::Run:
            for (const auto& format : m_runStyle.formats)
                m_document.unsetFormat(format->getKind());
            break;
        case Element::Paragraph: m_document.addText(std::string(rtf::kParagraphUtf8)); break;
        case Element::Tabs:
            if (m_tabStopsDepth > 0)
                --m_tabStopsDepth;
            break;
        default: break;
        }
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override
    {
        if (m_inText && m_ignoreDepth == 0) {
            m_buffer.clear();
            if (m_symbolFontRun)
                appendSymbolFontText(std::u16string_view(chars, length));
            else
                rtf::appendUtf16(m_buffer, std::u16string_view(chars, length));
            m_document.addText(m_buffer);
        }
    }

    rtf::QvDocument takeDocument() { return std::move(m_document); }
    const DocxLeftOut& leftOut() const { return m_leftOut; }

private:
    // Once per run: its properties come before its text and symbols.
    void applyRunFormats()
    {
        if (m_runFormatted)
            return;
        m_runFormatted = true;
        for (const auto& format : m_runStyle.formats)
            m_document.setFormat(format->getKind());
    }

    // A character of a symbol font (w:font, and w:char in hexadecimal) with
    // the run's formats; a code that is no hexadecimal number gives nothing.
    void addSymbol(const xc::Attributes& attributes)
    {
        const auto code = view(wordAttribute(m_word, attributes, u"char"));
        if (code.empty() || code.size() > 6)
            return;
        char32_t value = 0;
        for (const char16_t digit : code) {
            const int nibble = digit >= u'0' && digit <= u'9' ? digit - u'0'
                : digit >= u'a' && digit <= u'f'              ? digit - u'a' + 10
                : digit >= u'A' && digit <= u'F'              ? digit - u'A' + 10
                                                              : -1;
            if (nibble < 0)
                return;
            value = value * 16 + static_cast<char32_t>(nibble);
        }
        const std::string font = rtf::utf8FromUtf16(view(wordAttribute(m_word, attributes, u"font")));
        const char32_t character = rtf::symbolFontCharacter(font, value);
        if (character == 0)
            return;
        applyRunFormats();
        m_buffer.clear();
        rtf::appendCodePoint(m_buffer, character);
        m_document.addText(m_buffer);
    }

    // True when the run's text is set in the Symbol font (w:ascii or w:hAnsi
    // of its w:rFonts).
    bool namesSymbolFont(const xc::Attributes& attributes)
    {
        for (const char16_t* which : {u"ascii", u"hAnsi"}) {
            if (rtf::isSymbolFont(rtf::utf8FromUtf16(view(wordAttribute(m_word, attributes, which)))))
                return true;
        }
        return false;
    }

    // Text of a Symbol-font run: Word shows the font's bytes, shifted to
    // F020..F0FF, as the font's characters, so they become those characters
    // as a w:sym of the font does.
    void appendSymbolFontText(std::u16string_view text)
    {
        std::size_t plain = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i];
            if (unit < 0xF020 || unit > 0xF0FF)
                continue;
            rtf::appendUtf16(m_buffer, text.substr(plain, i - plain));
            rtf::appendCodePoint(m_buffer, rtf::symbolFontCharacter("Symbol", unit));
            plain = i + 1;
        }
        rtf::appendUtf16(m_buffer, text.substr(plain));
    }

    // A style that the list lacks leaves the target as it was.
    void lookUp(const xc::Attributes& attributes, DocxStyle& target) const
    {
        const auto id = rtf::utf8FromUtf16(view(wordAttribute(m_word, attributes, u"val")));
        if (const auto found = m_styles.find(id); found != m_styles.end())
            target = *found->second;
    }

    rtf::QvDocument m_document;
    DocxLeftOut m_leftOut;
    std::unordered_map<std::string, const DocxStyle*> m_styles;
    DocxStyle m_paragraphStyle;
    DocxStyle m_runStyle;
    int m_ignoreDepth = 0;
    int m_tabStopsDepth = 0;
    bool m_inText = false;
    bool m_runFormatted = false;
    bool m_symbolFontRun = false;
    std::string m_buffer;
};

void ensureXercesInitialised()
{
    // Initialisation is counted by Xerces, so this once-only call sits
    // beside the application's own; it is never undone, as parses may run
    // until the process ends.
    static std::once_flag once;
    std::call_once(once, [] { xc::XMLPlatformUtils::Initialize(); });
}

// Parses one part with the handler: namespaces on; no DTD, no external
// entities, no schemas; a DOCTYPE ends the parse.
void parsePart(std::string_view xml, const char* partName, PartHandler& handler)
{
    try {
        ensureXercesInitialised();
        std::unique_ptr<xc::SAX2XMLReader> reader(xc::XMLReaderFactory::createXMLReader());
        reader->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(xc::XMLUni::fgSAX2CoreNameSpacePrefixes, false);
        reader->setFeature(xc::XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(xc::XMLUni::fgXercesSchema, false);
        reader->setFeature(xc::XMLUni::fgXercesLoadSchema, false);
        reader->setFeature(xc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        xc::SecurityManager security;
        security.setEntityExpansionLimit(kEntityExpansionLimit);
        reader->setProperty(xc::XMLUni::fgXercesSecurityManager, &security);
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        reader->setLexicalHandler(&handler);
        xc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), partName, false);
        reader->parse(source);
    } catch (const xc::SAXParseException& e) {
        throw DocxError(std::string(partName) + " is no well-formed XML (line "
                        + std::to_string(e.getLineNumber()) + ", column " + std::to_string(e.getColumnNumber())
                        + "): " + rtf::utf8FromUtf16(view(e.getMessage())));
    } catch (const NestedTooDeep&) {
        throw import::LimitError(import::Bound::XmlDepth, import::kMaxXmlDepth,
                                 std::string(partName) + " nests elements deeper than "
                                     + std::to_string(import::kMaxXmlDepth) + " levels.",
                                 partName);
    } catch (const DoctypeRefused&) {
        throw DocxError(std::string(partName) + " declares a document type, which a Word document never does.");
    } catch (const xc::OutOfMemoryException&) {
        throw DocxError(std::string("Not enough memory to read ") + partName + ".");
    } catch (const xc::XMLException& e) {
        throw DocxError(std::string(partName) + " could not be read: " + rtf::utf8FromUtf16(view(e.getMessage())));
    } catch (const std::bad_alloc&) {
        throw DocxError(std::string("Not enough memory to read ") + partName + ".");
    } catch (const DocxError&) {
        throw;
    } catch (const import::LimitError&) {
        throw;
    } catch (const std::exception& e) {
        throw DocxError(std::string(partName) + " could not be read: " + e.what());
    }
}

} // namespace

DocxStyles readDocxStyles(std::string_view xml)
{
    DocxStylesHandler handler;
    parsePart(xml, "word/styles.xml", handler);
    return handler.takeStyles();
}

rtf::QvDocument readDocxDocument(std::string_view xml, const DocxStyles& styles, const import::TextLimits& limits,
                                 DocxLeftOut* leftOut)
{
    DocxDocumentHandler handler(styles, limits);
    parsePart(xml, "word/document.xml", handler);
    if (leftOut)
        *leftOut = handler.leftOut();
    return handler.takeDocument();
}

} // namespace qv::docx
