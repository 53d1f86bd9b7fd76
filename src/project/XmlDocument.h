// The validated XML reader of the project readers. A file is read whole,
// control bytes that XML cannot hold are blanked, and the text is parsed with
// namespaces on and validated against the schema the program carries for the
// file's namespace. A file is untrusted input: a DOCTYPE is refused, so no
// entity can be declared, expanded or fetched, and nothing is read from the
// disk or the network besides the file itself.
//
// After a successful load the readers walk the document through XmlElement
// handles and XPath-like paths of named child steps.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <wx/string.h>

// A query that cannot be answered: a malformed path, a prefix that is not
// bound, a number that is not a 32-bit integer. The text names the cause.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keeps the XML library initialised while it lives. Start-up holds one for the
// whole run; nested instances are allowed (the library counts them).
class XmlLibraryScope {
public:
    XmlLibraryScope();
    ~XmlLibraryScope();
    XmlLibraryScope(const XmlLibraryScope&) = delete;
    XmlLibraryScope& operator=(const XmlLibraryScope&) = delete;
};

// The tree a document keeps when it is loaded compact (internal).
struct XmlCompactTree;

// A handle to an element of a loaded document; valid while the document lives
// and is not loaded again. A default handle is null and answers nothing.
class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const XmlElement& other) const = default;

    std::string getLocalName() const;
    std::string getNamespaceUri() const;
    // True for an element of that namespace and local name; compares without
    // copying, for walks over many elements.
    bool hasName(std::string_view namespaceUri, std::string_view localName) const;

    // The attribute's value in UTF-8, or empty when it is absent.
    std::string getAttribute(const char* name) const;
    std::wstring getWideAttribute(const char* name) const;
    bool hasAttribute(const char* name) const;
    // The value as a decimal integer: surrounding XML white space is ignored,
    // a sign is allowed, and the rest must be digits that fit 32 bits.
    // Throws XmlError naming the attribute and the value otherwise.
    int getIntAttribute(const char* name) const;

    // The text of the element and its descendants, as the parser delivered it.
    std::string getText() const;
    std::wstring getWideText() const;
    // Appends the text of the element's own text and CDATA children, as the
    // parser delivered it, one wchar_t per code point; nested elements are
    // not looked into.
    void appendOwnText(std::wstring& out) const;
    // The length of that text in UTF-16 units: at least its length in code
    // points, so enough to reserve for it.
    std::size_t getOwnTextUnits() const;

    bool hasChildNodes() const;
    std::size_t getChildElementCount() const;
    XmlElement getFirstChildElement() const;
    XmlElement getNextSiblingElement() const;
    // The first child element with this namespace and local name, or null.
    XmlElement getChild(const char* namespaceUri, const char* localName) const;

private:
    friend class XmlDocument;
    explicit XmlElement(const void* node, const XmlCompactTree* tree = nullptr)
        : m_node(node)
        , m_tree(node ? tree : nullptr)
    {
    }

    // The library's element, or with a compact tree the tree's node; a null
    // handle has no tree.
    const void* m_node = nullptr;
    const XmlCompactTree* m_tree = nullptr;
};

// The bounds of every document read, checked while it is parsed, so a load
// stops before the memory is spent. The deepest real project nests ten
// elements; the parser's cost grows with the square of the depth. The largest
// real projects hold some hundred thousand codings and paragraphs (one element
// each) and some tens of millions of characters. The parsed tree, the
// validator's tables and the records read from them cost about 1.5 KB per
// element and 12 bytes per character, so a load stays within about 3 GB for
// the elements and 1.5 GB for the text.
struct XmlLimits {
    int maxDepth = 256;
    std::size_t maxElements = 2000000;
    // Text and attribute values.
    std::size_t maxCharacters = std::size_t{1} << 27;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Reads, parses and validates the file. False when it cannot be read, is
    // not well-formed, holds a DOCTYPE, or is not valid against the carried
    // schema of its namespace (a namespace without one never is); the reason
    // is then in getErrorMessage, on standard output and in the log, and the
    // document loaded before (if any) stays.
    bool load(const wxString& path);
    // The same checks for bytes in memory.
    bool loadFromMemory(std::string_view bytes);
    // The same checks again, but nothing of the document is kept (the one
    // loaded before stays): proves at the cost of the validation alone that
    // a document about to be saved would load again.
    bool checkFromMemory(std::string_view bytes);

    // Why the last load failed; empty after a successful one.
    const std::string& getErrorMessage() const;
    // True when the last load stopped at one of the bounds, so no repair of
    // the bytes can help.
    bool passedBound() const;
    // Other bounds for the loads to come (tests).
    void setLimits(const XmlLimits& limits);
    // Where the loads to come say how far their parse has come, from 0 to
    // upTo, as the share of the elements met; another thread may read it
    // while the parse runs. Null for none.
    void setProgress(std::atomic<int>* percent, int upTo = 100);
    // With compact, the loads to come keep only the elements, their
    // attributes and their text in a tree of their own, not the library's:
    // for a reader that walks a large file once, which then parses in a
    // fraction of the time and memory. Validation and bounds are the same;
    // selectElement is not answered.
    void setCompact(bool compact);

    XmlElement getRootElement() const;

    // Makes the prefix stand for the namespace in the paths of selectElement.
    // Such a binding wins over the file's own declarations, so a reader finds
    // its elements by namespace whatever prefix the file chose.
    void bindPrefix(const std::string& prefix, const std::string& namespaceUri);

    // The first element, in document order, that the path selects; null when
    // none (XmlError after a compact load). Paths are the XPath subset of
    // schema identity constraints: child steps of element names, absolute
    // ("/a:x/a:y", from the document) or relative to the context (the root
    // element when none is given). A step
    // with a prefix matches by namespace and local name. Throws XmlError for a
    // malformed path or a prefix bound neither here nor on the root element.
    XmlElement selectElement(const std::string& xpath) const;
    XmlElement selectElement(const std::string& xpath, XmlElement context) const;

    // Shorthands of the element's own getters.
    std::string getAttribute(const char* name, XmlElement element) const;
    int getIntAttribute(const char* name, XmlElement element) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Why the document passes a bound of its elements (their number or depth),
// counted over its bytes as every load counts them before it parses; empty
// when it stays within them.
std::string elementBoundPassed(const std::string& bytes, const XmlLimits& limits = {});

// Saves a printed XML document as a text file (CR LF line ends, through a
// temporary file written while the document is checked), but only once it
// proved to load again: a document that is not well-formed or not valid
// against the carried schema of its namespace never replaces the old file,
// its temporary file is removed, and error says why.
bool writeValidatedXmlFile(const std::string& xml, const wxString& path, wxString* error = nullptr);
