#include "project/XmlDocument.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/mman.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "project/CarriedSchemas.h"
#include "project/QvSchemaResolver.h"
#include "project/XmlErrorHandler.h"
#include "project/XmlText.h"
#include "project/FileStreams.h"
#include "utils/HeldLog.h"

namespace xc = xercesc;

// The elements of a compact load in document order (the root first), each
// with its attributes and with the text pieces the parser delivered in it and
// below it. Every value and piece is kept in one buffer, each ended by a
// zero, so the library's string functions read them in place.
struct XmlCompactTree {
    static constexpr std::uint32_t NONE = UINT32_MAX;

    struct Name {
        std::u16string namespaceUri;
        std::u16string localName;
    };
    struct Node {
        std::uint32_t name = 0;
        std::uint32_t firstChild = NONE;
        std::uint32_t nextSibling = NONE;
        std::uint32_t childElements = 0;
        std::uint32_t firstAttribute = 0;
        std::uint32_t attributeCount = 0;
        // The pieces of the node and its descendants.
        std::uint32_t firstPiece = 0;
        std::uint32_t endPiece = 0;
        // Any child node the library's tree would have: element, text,
        // CDATA, comment or processing instruction.
        bool hasChildNodes = false;
    };
    struct Attribute {
        std::uint32_t name;
        std::uint32_t value;
    };
    struct Piece {
        std::uint32_t owner;
        std::uint32_t offset;
        std::uint32_t length;
    };

    std::vector<Name> names;
    std::vector<std::u16string> attributeNames;
    std::vector<Node> nodes;
    std::vector<Attribute> attributes;
    std::vector<Piece> pieces;
    std::u16string text;

    const XMLCh* at(std::uint32_t offset) const { return text.data() + offset; }
};

namespace {

// A project of 1,500 texts and 100,000 codings is a few tens of megabytes; a
// file beyond this would not fit the parsed tree into memory anyway.
constexpr std::size_t MAX_XML_FILE_BYTES = std::size_t{1} << 30;

// No DOCTYPE is accepted, so no entity can be declared; the limit is a second
// guard in case a future setting lets one through.
constexpr unsigned int MAX_ENTITY_EXPANSIONS = 10000;

const char* const VALIDATION_FAILED = "Validation of XML failed.";

// True when a DOCTYPE stands before the root element; the parser refuses it
// only as "invalid document structure", which tells a user little.
bool hasDoctype(std::string_view bytes)
{
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1)) {
        if (bytes.compare(at, 9, "<!DOCTYPE") == 0)
            return true;
        if (at + 1 < bytes.size() && bytes[at + 1] != '?' && bytes[at + 1] != '!')
            return false;
    }
    return false;
}

// Thrown from inside the parse when the document passes a bound.
class BoundPassed : public std::length_error {
public:
    using std::length_error::length_error;
};

// The memory of one parsed tree. While the file is parsed, every request of
// the parser and the tree it builds is carved from large regions that the
// kernel may back with huge pages; they all go back at once with the tree.
// Reading a large project touches tens of megabytes, and taking them page by
// page was a large share of opening it. What is freed during the parse (a
// little) waits for the regions too. After the parse, requests (queries on
// the tree) come and go through the library's own manager.
class TreeMemory : public xc::MemoryManager {
public:
    TreeMemory() = default;
    TreeMemory(const TreeMemory&) = delete;
    TreeMemory& operator=(const TreeMemory&) = delete;
    ~TreeMemory() override
    {
        for (const Region& region : regions)
            ::munmap(region.begin, region.size);
    }

    void endParse() { parsing = false; }

    xc::MemoryManager* getExceptionMemoryManager() override { return xc::XMLPlatformUtils::fgMemoryManager; }

    void* allocate(XMLSize_t size) override
    {
        if (!parsing)
            return xc::XMLPlatformUtils::fgMemoryManager->allocate(size);
        size = (std::max<XMLSize_t>(size, 1) + ALIGNMENT - 1) & ~(ALIGNMENT - 1);
        if (left < size)
            addRegion(size);
        void* block = next;
        next += size;
        left -= size;
        return block;
    }

    void deallocate(void* block) override
    {
        if (block && !inRegions(block))
            xc::XMLPlatformUtils::fgMemoryManager->deallocate(block);
    }

private:
    static constexpr std::size_t ALIGNMENT = 16;
    static constexpr std::size_t HUGE_PAGE = std::size_t(2) << 20;
    static constexpr std::size_t LARGEST_REGION = std::size_t(64) << 20;

    struct Region {
        char* begin;
        std::size_t size;
    };

    // Each region doubles the last, up to the largest: a small document
    // takes little, a large one few regions.
    void addRegion(std::size_t request)
    {
        std::size_t size = regions.empty() ? HUGE_PAGE : std::min(regions.back().size * 2, LARGEST_REGION);
        size = std::max(size, (request + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1));
        void* region = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (region == MAP_FAILED)
            throw xc::OutOfMemoryException();
        // Only advice: without huge pages the region is taken page by page.
        ::madvise(region, size, MADV_HUGEPAGE);
        regions.push_back({static_cast<char*>(region), size});
        next = static_cast<char*>(region);
        left = size;
    }

    bool inRegions(const void* block) const
    {
        const auto* byte = static_cast<const char*>(block);
        return std::any_of(regions.begin(), regions.end(), [byte](const Region& region) {
            return byte >= region.begin && byte < region.begin + region.size;
        });
    }

    std::vector<Region> regions;
    char* next = nullptr;
    std::size_t left = 0;
    bool parsing = true;
};

// Fills a compact tree from the parser's events.
class CompactTreeBuilder {
public:
    explicit CompactTreeBuilder(XmlCompactTree& tree) : tree(tree) {}

    void startElement(const void* declaration, unsigned int urlId, const XMLCh* namespaceUri,
                      const XMLCh* localName, const xc::RefVectorOf<xc::XMLAttr>& attributes,
                      XMLSize_t attributeCount, bool isEmpty)
    {
        const auto index = static_cast<std::uint32_t>(tree.nodes.size());
        XmlCompactTree::Node& node = tree.nodes.emplace_back();
        node.name = nameOf(declaration, urlId, namespaceUri, localName);
        node.firstAttribute = static_cast<std::uint32_t>(tree.attributes.size());
        node.attributeCount = static_cast<std::uint32_t>(attributeCount);
        node.firstPiece = static_cast<std::uint32_t>(tree.pieces.size());
        node.endPiece = node.firstPiece;
        for (XMLSize_t i = 0; i < attributeCount; ++i) {
            const xc::XMLAttr* attribute = attributes.elementAt(i);
            tree.attributes.push_back({attributeNameOf(attribute->getQName()), append(attribute->getValue())});
        }
        if (!open.empty()) {
            Open& parent = open.back();
            XmlCompactTree::Node& parentNode = tree.nodes[parent.index];
            parentNode.hasChildNodes = true;
            ++parentNode.childElements;
            if (parent.lastChild == XmlCompactTree::NONE)
                parentNode.firstChild = index;
            else
                tree.nodes[parent.lastChild].nextSibling = index;
            parent.lastChild = index;
        }
        if (!isEmpty)
            open.push_back({index, XmlCompactTree::NONE});
    }

    void endElement()
    {
        if (open.empty())
            return;
        tree.nodes[open.back().index].endPiece = static_cast<std::uint32_t>(tree.pieces.size());
        open.pop_back();
    }

    void characters(const XMLCh* chars, XMLSize_t length)
    {
        if (open.empty())
            return;
        const std::uint32_t owner = open.back().index;
        tree.nodes[owner].hasChildNodes = true;
        const auto offset = static_cast<std::uint32_t>(tree.text.size());
        tree.text.append(chars, length);
        tree.text.push_back(0);
        tree.pieces.push_back({owner, offset, static_cast<std::uint32_t>(length)});
    }

    // A comment or processing instruction: a child node that holds no text.
    void otherNode()
    {
        if (!open.empty())
            tree.nodes[open.back().index].hasChildNodes = true;
    }

    // The end of the document: the pieces of the elements still open (only
    // after a failed parse) reach to its end.
    void finish()
    {
        while (!open.empty())
            endElement();
    }

private:
    struct Open {
        std::uint32_t index;
        std::uint32_t lastChild;
    };

    std::uint32_t append(const XMLCh* value)
    {
        const auto offset = static_cast<std::uint32_t>(tree.text.size());
        if (value)
            tree.text.append(value);
        tree.text.push_back(0);
        return offset;
    }

    // A file names few kinds of element and attribute: a short list searched
    // from the front is quicker than hashing every name.
    std::uint32_t nameOf(const void* declaration, unsigned int urlId, const XMLCh* namespaceUri,
                         const XMLCh* localName)
    {
        for (const DeclaredName& known : declaredNames)
            if (known.declaration == declaration && known.urlId == urlId &&
                xc::XMLString::equals(tree.names[known.index].localName.c_str(), localName))
                return known.index;
        const auto index = static_cast<std::uint32_t>(tree.names.size());
        tree.names.push_back({namespaceUri ? namespaceUri : u"", localName ? localName : u""});
        declaredNames.push_back({declaration, urlId, index});
        return index;
    }

    std::uint32_t attributeNameOf(const XMLCh* name)
    {
        for (std::size_t i = 0; i < tree.attributeNames.size(); ++i)
            if (xc::XMLString::equals(tree.attributeNames[i].c_str(), name))
                return static_cast<std::uint32_t>(i);
        tree.attributeNames.emplace_back(name ? name : u"");
        return static_cast<std::uint32_t>(tree.attributeNames.size() - 1);
    }

    XmlCompactTree& tree;
    std::vector<Open> open;
    struct DeclaredName {
        const void* declaration;
        unsigned int urlId;
        std::uint32_t index;
    };
    std::vector<DeclaredName> declaredNames;
};

// The scanner's switch that turns every DOCTYPE into a fatal error is only
// reachable from a derived parser. The parser also counts the elements as it
// meets them and stops the parse at a bound, before the tree and the
// validator's tables take the memory (the schema's references are only
// checked at the end of the document) and before the scanner's cost, which
// grows with the square of the depth, runs away.
class HardenedDomParser : public xc::XercesDOMParser {
public:
    HardenedDomParser(xc::MemoryManager* memory, xc::XMLGrammarPool* grammars, const XmlLimits& limits)
        : xc::XercesDOMParser(nullptr, memory, grammars)
        , m_limits(limits)
    {
    }
    void refuseDoctype() { getScanner()->setDisallowDTD(true); }
    // The elements counted before the parse, and where their share goes.
    void reportProgressTo(std::atomic<int>* percent, int upTo, std::size_t elements)
    {
        m_progress = percent;
        m_progressUpTo = upTo;
        m_expectedElements = std::max<std::size_t>(elements, 1);
    }
    // The events go to the builder instead of the library's tree.
    void buildCompact(CompactTreeBuilder* builder) { m_compact = builder; }
    // The events go nowhere: the parse only validates and counts.
    void keepNothing() { m_discard = true; }
    std::size_t elementsMet() const { return m_elements; }

    void startElement(const xc::XMLElementDecl& declaration, const unsigned int urlId, const XMLCh* const prefix,
                      const xc::RefVectorOf<xc::XMLAttr>& attributes, const XMLSize_t attributeCount,
                      const bool isEmpty, const bool isRoot) override
    {
        if (++m_elements > m_limits.maxElements)
            throw BoundPassed("The file holds more than " + std::to_string(m_limits.maxElements) + " elements.");
        // A store per thousand elements costs nothing beside the parse.
        if (m_progress && m_elements % 1024 == 0)
            m_progress->store(static_cast<int>(std::min(m_elements, m_expectedElements) * std::size_t(m_progressUpTo)
                                               / m_expectedElements),
                              std::memory_order_relaxed);
        for (XMLSize_t i = 0; i < attributeCount; ++i)
            countCharacters(xc::XMLString::stringLen(attributes.elementAt(i)->getValue()));
        // An empty element gets its end event from the base parser.
        if (++m_depth > m_limits.maxDepth)
            throw BoundPassed("The file nests elements deeper than " + std::to_string(m_limits.maxDepth)
                              + " levels.");
        if (m_discard) {
            if (isEmpty)
                --m_depth;
            return;
        }
        if (m_compact) {
            m_compact->startElement(&declaration, urlId, getScanner()->getURIText(urlId),
                                    declaration.getBaseName(), attributes, attributeCount, isEmpty);
            if (isEmpty)
                --m_depth;
            return;
        }
        // The validator has checked the identifiers (unique, referred to)
        // before the element comes here. Handed on as identifiers, the tree
        // would also index them for a look-up by identifier that no reader
        // makes, in a table that holds fewer than a million: a larger
        // project, which the bounds admit, could then never be saved.
        auto& list = const_cast<xc::RefVectorOf<xc::XMLAttr>&>(attributes);
        for (XMLSize_t i = 0; i < attributeCount; ++i) {
            if (list.elementAt(i)->getType() == xc::XMLAttDef::ID)
                list.elementAt(i)->setType(xc::XMLAttDef::CData);
        }
        xc::XercesDOMParser::startElement(declaration, urlId, prefix, attributes, attributeCount, isEmpty,
                                          isRoot);
    }

    void endElement(const xc::XMLElementDecl& declaration, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const prefix) override
    {
        --m_depth;
        if (m_discard)
            return;
        if (m_compact) {
            m_compact->endElement();
            return;
        }
        xc::XercesDOMParser::endElement(declaration, urlId, isRoot, prefix);
    }

    void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override
    {
        countCharacters(length);
        if (m_discard)
            return;
        if (m_compact) {
            m_compact->characters(chars, length);
            return;
        }
        xc::XercesDOMParser::docCharacters(chars, length, cdataSection);
    }

    void docComment(const XMLCh* const comment) override
    {
        if (m_discard)
            return;
        if (m_compact)
            m_compact->otherNode();
        else
            xc::XercesDOMParser::docComment(comment);
    }

    void docPI(const XMLCh* const target, const XMLCh* const data) override
    {
        if (m_discard)
            return;
        if (m_compact)
            m_compact->otherNode();
        else
            xc::XercesDOMParser::docPI(target, data);
    }

    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override
    {
        if (!m_compact && !m_discard)
            xc::XercesDOMParser::ignorableWhitespace(chars, length, cdataSection);
    }

private:
    // Text and attribute values alike.
    void countCharacters(std::size_t count)
    {
        m_characters += count;
        if (m_characters > m_limits.maxCharacters)
            throw BoundPassed("The file holds more than " + std::to_string(m_limits.maxCharacters)
                              + " characters of text.");
    }

    XmlLimits m_limits;
    CompactTreeBuilder* m_compact = nullptr;
    bool m_discard = false;
    std::atomic<int>* m_progress = nullptr;
    int m_progressUpTo = 100;
    std::size_t m_expectedElements = 1;
    std::size_t m_elements = 0;
    std::size_t m_characters = 0;
    int m_depth = 0;
};

// The elements of a document and how deep they nest, counted over its bytes
// before anything is parsed, so a document beyond the bounds is refused
// before the tree and the validator's tables take their memory (about 1.5 KB
// per element: a file just over the bound would first cost some gigabytes).
// Markup that can hold a '<' of its own (comments, CDATA sections,
// processing instructions, quoted attribute values) is passed over, so a
// well-formed document is counted exactly; a malformed one may be counted
// short, and the parse that follows counts again. Returns the elements counted.
// What a load beyond a bound adds to the bound's own words.
constexpr char NOT_READ_FOR_BOUND[] = " No real project comes near; the file was not read.";

std::size_t checkBoundsBeforeParse(std::string_view bytes, const XmlLimits& limits)
{
    const char* const end = bytes.data() + bytes.size();
    const auto skipPast = [end](const char* from, std::string_view closing) {
        const char* found = std::search(from, end, closing.begin(), closing.end());
        return found == end ? end : found + closing.size();
    };
    std::size_t elements = 0;
    int depth = 0;
    const char* at = bytes.data();
    while ((at = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at))))) {
        const std::string_view rest(at, static_cast<std::size_t>(end - at));
        if (rest.starts_with("<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = skipPast(at + 2, "?>");
        } else if (rest.starts_with("</")) {
            --depth;
            at = skipPast(at + 2, ">");
        } else if (rest.starts_with("<!")) {
            // A DOCTYPE, which the parse refuses.
            ++at;
        } else {
            if (++elements > limits.maxElements)
                throw BoundPassed("The file holds more than " + std::to_string(limits.maxElements) + " elements.");
            // The tag ends at the first '>' outside quotes.
            const char* c = at + 1;
            char quote = 0;
            for (; c < end; ++c) {
                if (quote) {
                    if (*c == quote)
                        quote = 0;
                } else if (*c == '"' || *c == '\'') {
                    quote = *c;
                } else if (*c == '>') {
                    break;
                }
            }
            if (c < end && c[-1] != '/' && ++depth > limits.maxDepth)
                throw BoundPassed("The file nests elements deeper than " + std::to_string(limits.maxDepth)
                                  + " levels.");
            at = c;
        }
        if (at >= end)
            break;
    }
    return elements;
}

// The carried schemas compiled once into a locked grammar pool that every
// parser shares: compiling them costs more than parsing a small file. The
// pool lives while an XmlLibraryScope does (the library frees everything at
// its end); without one each parser compiles the grammars itself.
int libraryScopes = 0;
xc::XMLGrammarPool* sharedGrammars = nullptr;
std::mutex grammarLock;

void loadCarriedGrammars(xc::XercesDOMParser& parser)
{
    for (const CarriedSchema& schema : carriedSchemas()) {
        xc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(schema.text.data()),
                                     schema.text.size(), schema.namespaceUri, false);
        parser.loadGrammar(source, xc::Grammar::SchemaGrammarType, true);
    }
}

xc::XMLGrammarPool* carriedGrammarPool()
{
    std::lock_guard lock(grammarLock);
    if (libraryScopes == 0)
        return nullptr;
    if (!sharedGrammars) {
        auto pool = std::make_unique<xc::XMLGrammarPoolImpl>(xc::XMLPlatformUtils::fgMemoryManager);
        {
            HardenedDomParser compiler(xc::XMLPlatformUtils::fgMemoryManager, pool.get(), XmlLimits());
            compiler.setDoNamespaces(true);
            compiler.setDoSchema(true);
            compiler.setValidationSchemaFullChecking(true);
            compiler.setDisableDefaultEntityResolution(true);
            compiler.setLoadExternalDTD(false);
            loadCarriedGrammars(compiler);
        }
        pool->lockPool();
        sharedGrammars = pool.release();
    }
    return sharedGrammars;
}

// Blanks the control bytes XML 1.0 cannot hold (all below 0x20 except tab, LF
// and CR). In UTF-8 these byte values only ever stand for those characters.
bool isControlByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x01 && byte < 0x20 && byte != 0x09 && byte != 0x0A && byte != 0x0D;
}

void blankControlBytes(std::string& bytes)
{
    std::replace_if(bytes.begin(), bytes.end(), isControlByte, ' ');
}

// The bytes with those control bytes blanked: the bytes themselves when they
// hold none (a written document never does), else a blanked copy in storage.
std::string_view blankedControlBytes(std::string_view bytes, std::string& storage)
{
    if (std::none_of(bytes.begin(), bytes.end(), isControlByte))
        return bytes;
    storage.assign(bytes);
    blankControlBytes(storage);
    return storage;
}

const xc::DOMElement* asElement(const void* node)
{
    return static_cast<const xc::DOMElement*>(node);
}

bool isTextNode(const xc::DOMNode* node)
{
    const auto type = node->getNodeType();
    return type == xc::DOMNode::TEXT_NODE || type == xc::DOMNode::CDATA_SECTION_NODE;
}

std::string describe(const xc::XMLException& problem)
{
    return utf8FromXml(problem.getMessage());
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

// ---- XmlLibraryScope

XmlLibraryScope::XmlLibraryScope()
{
    xc::XMLPlatformUtils::Initialize("en_US");
    std::lock_guard lock(grammarLock);
    ++libraryScopes;
}

XmlLibraryScope::~XmlLibraryScope()
{
    {
        std::lock_guard lock(grammarLock);
        if (--libraryScopes == 0) {
            delete sharedGrammars;
            sharedGrammars = nullptr;
        }
    }
    xc::XMLPlatformUtils::Terminate();
}

// ---- XmlElement

namespace {

// Names in this code base are ASCII; a parsed name with other characters
// simply does not match.
bool equalsAscii(const XMLCh* parsed, std::string_view wanted)
{
    if (!parsed)
        return wanted.empty();
    for (const char c : wanted) {
        if (*parsed == 0 || *parsed != static_cast<XMLCh>(static_cast<unsigned char>(c)))
            return false;
        ++parsed;
    }
    return *parsed == 0;
}

const XmlCompactTree::Node& compactNode(const void* node)
{
    return *static_cast<const XmlCompactTree::Node*>(node);
}

const XmlCompactTree::Name& compactName(const XmlCompactTree& tree, const void* node)
{
    return tree.names[compactNode(node).name];
}

// The value of the attribute of that name, or null when it has none.
const XMLCh* compactAttribute(const XmlCompactTree& tree, const void* node, const char* name)
{
    const XmlCompactTree::Node& element = compactNode(node);
    for (std::uint32_t i = element.firstAttribute; i < element.firstAttribute + element.attributeCount; ++i) {
        const XmlCompactTree::Attribute& attribute = tree.attributes[i];
        if (equalsAscii(tree.attributeNames[attribute.name].c_str(), name))
            return tree.at(attribute.value);
    }
    return nullptr;
}

const void* compactNodeAt(const XmlCompactTree& tree, std::uint32_t index)
{
    return index == XmlCompactTree::NONE ? nullptr : &tree.nodes[index];
}

// Each text piece of the node's own (only = true) or of its whole subtree.
template <typename Visit>
void forEachCompactPiece(const XmlCompactTree& tree, const void* node, bool only, Visit visit)
{
    const XmlCompactTree::Node& element = compactNode(node);
    const auto index = static_cast<std::uint32_t>(&element - tree.nodes.data());
    for (std::uint32_t i = element.firstPiece; i < element.endPiece; ++i)
        if (!only || tree.pieces[i].owner == index)
            visit(tree.at(tree.pieces[i].offset), tree.pieces[i].length);
}

// The text of the node's subtree, whole, as the library would give it.
std::u16string compactText(const XmlCompactTree& tree, const void* node)
{
    std::u16string text;
    forEachCompactPiece(tree, node, false, [&](const XMLCh* piece, std::size_t length) { text.append(piece, length); });
    return text;
}

// Appends UTF-16 from the parser, one wchar_t per code point: pairs become
// one code point, and a stray surrogate (which a well-formed file cannot
// hold) U+FFFD. Runs without surrogates, nearly all text, are widened in one
// go.
void appendWidened(const XMLCh* c, std::wstring& out)
{
    while (c && *c) {
        const XMLCh* run = c;
        while (*c && (*c < 0xD800 || *c >= 0xE000))
            ++c;
        // Widened in place: appending the range would build a temporary
        // string for it first.
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(c - run));
        std::copy(run, c, out.begin() + static_cast<std::ptrdiff_t>(at));
        if (!*c)
            break;
        const char32_t unit = *c;
        if (unit < 0xDC00 && c[1] >= 0xDC00 && c[1] < 0xE000) {
            out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (c[1] - 0xDC00));
            c += 2;
        } else {
            out += L'\uFFFD';
            ++c;
        }
    }
}

} // namespace

std::string XmlElement::getLocalName() const
{
    if (m_tree)
        return utf8FromXml(compactName(*m_tree, m_node).localName.c_str());
    return m_node ? utf8FromXml(asElement(m_node)->getLocalName()) : std::string();
}

std::string XmlElement::getNamespaceUri() const
{
    if (m_tree)
        return utf8FromXml(compactName(*m_tree, m_node).namespaceUri.c_str());
    return m_node ? utf8FromXml(asElement(m_node)->getNamespaceURI()) : std::string();
}

bool XmlElement::hasName(std::string_view namespaceUri, std::string_view localName) const
{
    if (m_tree) {
        const XmlCompactTree::Name& name = compactName(*m_tree, m_node);
        return equalsAscii(name.localName.c_str(), localName) && equalsAscii(name.namespaceUri.c_str(), namespaceUri);
    }
    return m_node && equalsAscii(asElement(m_node)->getLocalName(), localName) &&
           equalsAscii(asElement(m_node)->getNamespaceURI(), namespaceUri);
}

std::string XmlElement::getAttribute(const char* name) const
{
    if (m_tree)
        return utf8FromXml(compactAttribute(*m_tree, m_node, name));
    if (!m_node)
        return {};
    return utf8FromXml(asElement(m_node)->getAttribute(xmlFromUtf8(name).c_str()));
}

std::wstring XmlElement::getWideAttribute(const char* name) const
{
    if (m_tree)
        return wstringFromXml(compactAttribute(*m_tree, m_node, name));
    if (!m_node)
        return {};
    return wstringFromXml(asElement(m_node)->getAttribute(xmlFromUtf8(name).c_str()));
}

bool XmlElement::hasAttribute(const char* name) const
{
    if (m_tree)
        return compactAttribute(*m_tree, m_node, name) != nullptr;
    return m_node && asElement(m_node)->hasAttribute(xmlFromUtf8(name).c_str());
}

int XmlElement::getIntAttribute(const char* name) const
{
    const std::string value = getAttribute(name);
    std::size_t first = 0;
    std::size_t last = value.size();
    while (first < last && isXmlSpace(value[first]))
        ++first;
    while (last > first && isXmlSpace(value[last - 1]))
        --last;
    // from_chars takes a minus sign but no plus sign.
    if (first < last && value[first] == '+' && last - first > 1 && value[first + 1] != '-')
        ++first;
    int number = 0;
    const auto [end, error] = std::from_chars(value.data() + first, value.data() + last, number);
    if (first == last || error != std::errc() || end != value.data() + last) {
        throw XmlError("Attribute \"" + std::string(name) + "\" of element \"" + getLocalName() +
                       "\" is not a 32-bit integer: \"" + value + "\"");
    }
    return number;
}

std::string XmlElement::getText() const
{
    if (m_tree)
        return utf8FromXml(compactText(*m_tree, m_node).c_str());
    return m_node ? utf8FromXml(asElement(m_node)->getTextContent()) : std::string();
}

std::wstring XmlElement::getWideText() const
{
    if (m_tree)
        return wstringFromXml(compactText(*m_tree, m_node).c_str());
    return m_node ? wstringFromXml(asElement(m_node)->getTextContent()) : std::wstring();
}

std::size_t XmlElement::getOwnTextUnits() const
{
    std::size_t units = 0;
    if (m_tree) {
        forEachCompactPiece(*m_tree, m_node, true, [&](const XMLCh*, std::size_t length) { units += length; });
        return units;
    }
    if (!m_node)
        return units;
    for (const xc::DOMNode* child = asElement(m_node)->getFirstChild(); child; child = child->getNextSibling()) {
        if (isTextNode(child))
            units += xc::XMLString::stringLen(child->getNodeValue());
    }
    return units;
}

void XmlElement::appendOwnText(std::wstring& out) const
{
    if (m_tree) {
        forEachCompactPiece(*m_tree, m_node, true, [&](const XMLCh* piece, std::size_t) { appendWidened(piece, out); });
        return;
    }
    if (!m_node)
        return;
    for (const xc::DOMNode* child = asElement(m_node)->getFirstChild(); child;
         child = child->getNextSibling()) {
        if (isTextNode(child))
            appendWidened(child->getNodeValue(), out);
    }
}

bool XmlElement::hasChildNodes() const
{
    if (m_tree)
        return compactNode(m_node).hasChildNodes;
    return m_node && asElement(m_node)->hasChildNodes();
}

std::size_t XmlElement::getChildElementCount() const
{
    if (m_tree)
        return compactNode(m_node).childElements;
    return m_node ? asElement(m_node)->getChildElementCount() : 0;
}

XmlElement XmlElement::getFirstChildElement() const
{
    if (m_tree)
        return XmlElement(compactNodeAt(*m_tree, compactNode(m_node).firstChild), m_tree);
    return XmlElement(m_node ? asElement(m_node)->getFirstElementChild() : nullptr);
}

XmlElement XmlElement::getNextSiblingElement() const
{
    if (m_tree)
        return XmlElement(compactNodeAt(*m_tree, compactNode(m_node).nextSibling), m_tree);
    return XmlElement(m_node ? asElement(m_node)->getNextElementSibling() : nullptr);
}

XmlElement XmlElement::getChild(const char* namespaceUri, const char* localName) const
{
    if (m_tree) {
        for (XmlElement child = getFirstChildElement(); child; child = child.getNextSiblingElement())
            if (child.hasName(namespaceUri, localName))
                return child;
        return {};
    }
    if (!m_node)
        return {};
    const std::u16string uri = xmlFromUtf8(namespaceUri);
    const std::u16string local = xmlFromUtf8(localName);
    for (const xc::DOMElement* child = asElement(m_node)->getFirstElementChild(); child;
         child = child->getNextElementSibling()) {
        if (xc::XMLString::equals(child->getLocalName(), local.c_str()) &&
            xc::XMLString::equals(child->getNamespaceURI() ? child->getNamespaceURI() : u"",
                                  uri.c_str()))
            return XmlElement(child);
    }
    return {};
}

// ---- XmlDocument

namespace {

// One parse: the parser owns the document and every node handed out.
struct ParsedDocument {
    // First, so it outlives the parser and the tree it owns.
    TreeMemory memory;
    // Instead of the library's tree, after a compact load.
    std::unique_ptr<XmlCompactTree> compact;
    std::unique_ptr<HardenedDomParser> parser;
    xc::DOMDocument* document = nullptr;
    xc::DOMElement* root = nullptr;
    xc::DOMXPathNSResolver* namespaces = nullptr;

    ParsedDocument() = default;
    ParsedDocument(const ParsedDocument&) = delete;
    ParsedDocument& operator=(const ParsedDocument&) = delete;
    ~ParsedDocument()
    {
        if (namespaces)
            namespaces->release();
    }
};

} // namespace

struct XmlDocument::Impl {
    // The resolver, handler and limits are handed to the parsers by address,
    // so they are declared before the parsed documents and outlive them.
    QvSchemaResolver resolver;
    XmlErrorHandler errorHandler;
    xc::SecurityManager security;
    std::vector<std::pair<std::u16string, std::u16string>> bindings;
    std::unique_ptr<ParsedDocument> parsed;
    std::string errorMessage;
    XmlLimits limits;
    bool boundPassed = false;
    std::atomic<int>* progress = nullptr;
    int progressUpTo = 100;
    bool compact = false;

    std::unique_ptr<HardenedDomParser> makeParser(xc::MemoryManager* memory);
    // The bytes are blanked already; with keep false nothing is kept and the
    // document loaded before stays.
    bool parse(std::string_view bytes, bool keep = true);
    void fail(const std::string& message);
};

std::unique_ptr<HardenedDomParser> XmlDocument::Impl::makeParser(xc::MemoryManager* memory)
{
    xc::XMLGrammarPool* grammars = carriedGrammarPool();
    auto parser = std::make_unique<HardenedDomParser>(memory, grammars, limits);
    parser->setValidationScheme(xc::XercesDOMParser::Val_Always);
    parser->setDoNamespaces(true);
    parser->setDoSchema(true);
    parser->setValidationSchemaFullChecking(true);
    parser->setErrorHandler(&errorHandler);
    parser->setXMLEntityResolver(&resolver);
    // Nothing outside the file itself is ever opened: no DTD, no entity, no
    // schema named by a location hint. Grammars come from the carried texts.
    parser->setDisableDefaultEntityResolution(true);
    parser->setLoadExternalDTD(false);
    parser->setLoadSchema(false);
    parser->setCreateEntityReferenceNodes(false);
    // The indentation between elements carries nothing; without its text
    // nodes a large project is read markedly faster.
    parser->setIncludeIgnorableWhitespace(false);
    parser->setSecurityManager(&security);
    parser->refuseDoctype();
    if (!grammars)
        loadCarriedGrammars(*parser);
    parser->useCachedGrammarInParse(true);
    return parser;
}

void XmlDocument::Impl::fail(const std::string& message)
{
    errorMessage = message;
    std::cout << message << std::endl;
    logMessage("ERROR: " + wxString::FromUTF8(message));
}

bool XmlDocument::Impl::parse(std::string_view bytes, bool keep)
{
    errorMessage.clear();
    errorHandler.clear();
    boundPassed = false;
    auto next = std::make_unique<ParsedDocument>();
    try {
        const std::size_t elements = checkBoundsBeforeParse(bytes, limits);
        security.setEntityExpansionLimit(MAX_ENTITY_EXPANSIONS);
        next->parser = makeParser(&next->memory);
        next->parser->reportProgressTo(progress, progressUpTo, elements);
        std::optional<CompactTreeBuilder> builder;
        if (!keep) {
            next->parser->keepNothing();
        } else if (compact) {
            next->compact = std::make_unique<XmlCompactTree>();
            // About one element per 40 bytes in a real project.
            next->compact->nodes.reserve(elements);
            next->compact->text.reserve(bytes.size());
            builder.emplace(*next->compact);
            next->parser->buildCompact(&*builder);
        }
        xc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(),
                                     "QV_PROJECT", false);
        // The bytes outlive the parse; a copy would only cost time.
        source.setCopyBufToStream(false);
        next->parser->parse(source);
        next->memory.endParse();
        if (builder) {
            builder->finish();
            next->parser->buildCompact(nullptr);
        }
        if (progress)
            progress->store(progressUpTo, std::memory_order_relaxed);
        if (next->parser->getErrorCount() != 0) {
            std::string message = VALIDATION_FAILED;
            if (hasDoctype(bytes))
                message += " A DOCTYPE is not allowed:";
            if (!errorHandler.getFirstError().empty())
                message += " " + errorHandler.getFirstError();
            fail(message);
            return false;
        }
        if (!keep) {
            if (next->parser->elementsMet() == 0) {
                fail(std::string(VALIDATION_FAILED) + " The document has no root element.");
                return false;
            }
            return true;
        }
        if (next->compact) {
            if (next->compact->nodes.empty()) {
                fail(std::string(VALIDATION_FAILED) + " The document has no root element.");
                return false;
            }
            // The library's tree is empty: the parser can go.
            next->parser.reset();
            parsed = std::move(next);
            return true;
        }
        next->document = next->parser->getDocument();
        next->root = next->document ? next->document->getDocumentElement() : nullptr;
        if (!next->root) {
            fail(std::string(VALIDATION_FAILED) + " The document has no root element.");
            return false;
        }
        next->namespaces = next->document->createNSResolver(next->root);
        for (const auto& [prefix, uri] : bindings)
            next->namespaces->addNamespaceBinding(prefix.c_str(), uri.c_str());
    } catch (const XmlErrorHandler::TooManyProblems&) {
        fail(std::string(VALIDATION_FAILED) + " " + errorHandler.getFirstError());
        return false;
    } catch (const BoundPassed& problem) {
        boundPassed = true;
        fail(std::string(problem.what()) + NOT_READ_FOR_BOUND);
        return false;
    } catch (const xc::OutOfMemoryException&) {
        fail(std::string(VALIDATION_FAILED) + " Out of memory.");
        return false;
    } catch (const xc::XMLException& problem) {
        fail(std::string(VALIDATION_FAILED) + " " + describe(problem));
        return false;
    } catch (const xc::DOMException& problem) {
        fail(std::string(VALIDATION_FAILED) + " " + utf8FromXml(problem.getMessage()));
        return false;
    } catch (const std::exception& problem) {
        fail(std::string(VALIDATION_FAILED) + " " + problem.what());
        return false;
    }
    parsed = std::move(next);
    return true;
}

XmlDocument::XmlDocument() : m_impl(std::make_unique<Impl>()) {}

XmlDocument::~XmlDocument() = default;

bool XmlDocument::load(const wxString& path)
{
    std::string bytes;
    try {
        bytes = readFileBytes(path, MAX_XML_FILE_BYTES);
    } catch (const std::ios_base::failure& problem) {
        m_impl->fail(problem.what());
        return false;
    }
    blankControlBytes(bytes);
    return m_impl->parse(bytes);
}

bool XmlDocument::loadFromMemory(std::string_view bytes)
{
    std::string blanked;
    return m_impl->parse(blankedControlBytes(bytes, blanked));
}

bool XmlDocument::checkFromMemory(std::string_view bytes)
{
    std::string blanked;
    return m_impl->parse(blankedControlBytes(bytes, blanked), false);
}

const std::string& XmlDocument::getErrorMessage() const
{
    return m_impl->errorMessage;
}

bool XmlDocument::passedBound() const
{
    return m_impl->boundPassed;
}

void XmlDocument::setLimits(const XmlLimits& limits)
{
    m_impl->limits = limits;
}

void XmlDocument::setProgress(std::atomic<int>* percent, int upTo)
{
    m_impl->progress = percent;
    m_impl->progressUpTo = upTo;
}

void XmlDocument::setCompact(bool compact)
{
    m_impl->compact = compact;
}

XmlElement XmlDocument::getRootElement() const
{
    if (m_impl->parsed && m_impl->parsed->compact)
        return XmlElement(m_impl->parsed->compact->nodes.data(), m_impl->parsed->compact.get());
    return XmlElement(m_impl->parsed ? m_impl->parsed->root : nullptr);
}

void XmlDocument::bindPrefix(const std::string& prefix, const std::string& namespaceUri)
{
    auto binding = std::make_pair(xmlFromUtf8(prefix), xmlFromUtf8(namespaceUri));
    if (m_impl->parsed && m_impl->parsed->namespaces)
        m_impl->parsed->namespaces->addNamespaceBinding(binding.first.c_str(),
                                                        binding.second.c_str());
    m_impl->bindings.push_back(std::move(binding));
}

XmlElement XmlDocument::selectElement(const std::string& xpath) const
{
    return selectElement(xpath, getRootElement());
}

XmlElement XmlDocument::selectElement(const std::string& xpath, XmlElement context) const
{
    if (!m_impl->parsed || !context)
        throw XmlError("No document is loaded to evaluate \"" + xpath + "\"");
    if (m_impl->parsed->compact)
        throw XmlError("The document was loaded compact, without paths: \"" + xpath + "\"");
    const std::u16string expression = xmlFromUtf8(xpath);
    // The context is only read; the library's signature wants it mutable.
    auto* node = const_cast<xc::DOMElement*>(asElement(context.m_node));
    try {
        std::unique_ptr<xc::DOMXPathResult, void (*)(xc::DOMXPathResult*)> result(
            m_impl->parsed->document->evaluate(expression.c_str(), node,
                                               m_impl->parsed->namespaces,
                                               xc::DOMXPathResult::ORDERED_NODE_SNAPSHOT_TYPE,
                                               nullptr),
            [](xc::DOMXPathResult* r) { r->release(); });
        if (!result || result->getSnapshotLength() == 0 || !result->snapshotItem(0))
            return {};
        const xc::DOMNode* first = result->getNodeValue();
        if (!first || first->getNodeType() != xc::DOMNode::ELEMENT_NODE)
            return {};
        return XmlElement(first);
    } catch (const xc::DOMXPathException& problem) {
        throw XmlError("Invalid XPath \"" + xpath + "\": " + utf8FromXml(problem.getMessage()));
    } catch (const xc::DOMException& problem) {
        throw XmlError("Invalid XPath \"" + xpath + "\": " + utf8FromXml(problem.getMessage()));
    } catch (const xc::XMLException& problem) {
        throw XmlError("Invalid XPath \"" + xpath + "\": " + describe(problem));
    }
}

std::string XmlDocument::getAttribute(const char* name, XmlElement element) const
{
    return element.getAttribute(name);
}

int XmlDocument::getIntAttribute(const char* name, XmlElement element) const
{
    return element.getIntAttribute(name);
}

std::string elementBoundPassed(const std::string& bytes, const XmlLimits& limits)
{
    try {
        checkBoundsBeforeParse(bytes, limits);
    } catch (const BoundPassed& passed) {
        return passed.what();
    }
    return {};
}

bool writeValidatedXmlFile(const std::string& xml, const wxString& path, wxString* error)
{
    // The file is written beside the target on another thread while the
    // bytes are checked here; only once they passed does it take the old
    // file's place. The check keeps no tree: only whether it loads counts.
    std::promise<bool> checked;
    std::shared_future<bool> passed = checked.get_future();
    wxString writeError;
    const ReplaceGate afterCheck = [passed](std::string& reason) {
        if (passed.get())
            return true;
        reason = "the document did not load again";
        return false;
    };
    std::future<bool> written;
    try {
        written = std::async(std::launch::async,
                             [&xml, &path, &writeError, &afterCheck] { return writeTextFile(xml, path, &writeError, afterCheck); });
    } catch (const std::system_error&) {
        // No thread to spare: the check first, then the write.
    }
    XmlDocument check;
    bool loads = false;
    try {
        loads = check.checkFromMemory(xml);
    } catch (...) {
        checked.set_value(false);
        throw;
    }
    checked.set_value(loads);
    bool wrote = false;
    if (written.valid())
        wrote = written.get();
    else if (loads)
        wrote = writeTextFile(xml, path, &writeError);
    if (!loads) {
        if (error) {
            // Nothing was being read: the bound alone is the reason.
            std::string reason = check.getErrorMessage();
            if (check.passedBound() && reason.ends_with(NOT_READ_FOR_BOUND))
                reason.resize(reason.size() - std::strlen(NOT_READ_FOR_BOUND));
            *error = wxString::Format("The document for %s was not written: %s", path, wxString::FromUTF8(reason));
        }
        return false;
    }
    if (!wrote && error)
        *error = writeError;
    return wrote;
}
