// One text of a project as a single self-contained XHTML 1.0 Strict page for
// reading in a browser: the numbered paragraphs with their codings drawn as
// coloured underlines and links to their codes, commented text shaded with the
// comments' memos as blocks, the text's memo, and the code system with a
// colour box per code. A style sheet and a small script behind two buttons
// (code links, memos shown or hidden) travel inside the page.
//
// The page is built in memory with bare line feeds; whoever writes it to a
// file chooses the line ends. Needs no display.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Code;
class Coding;
class Document;
class Project;
class StyledPassage;
class Text;

// The classes and anchor of one code on the page, from its colour number N
// and its number path (1-based positions below the root, outermost first).
struct CodeStyle {
    std::string numberPath;                      // "1-2"
    std::string anchor = "c_0";                  // "c_1_2"
    std::string borderClass = "bc0";             // "bc" N
    std::string backgroundClass = "bgc0";        // "bgc" N
    std::string textClass = "tc0";               // "tc" N
    std::string indentClass = "indent-level0";   // "indent-level" depth
};

// The positions in decimal with "-" between neighbours.
std::string joinNumberPath(const std::vector<int>& path);
CodeStyle makeCodeStyle(int colourNumber, const std::vector<int>& path);

// UTF-8 with "&", "<" and ">" as entity references. Paragraph separators and
// the characters XML cannot hold are dropped; a lone surrogate becomes U+FFFD.
std::string escapeXhtml(const std::wstring& text);
// The same, with double quotation marks escaped too, for attribute values.
std::string escapeXhtmlAttribute(const std::wstring& text);
// escapeXhtml appended to the end of out.
void appendEscapedXhtml(std::string& out, std::wstring_view text);

class XhtmlExporter {
public:
    // Numbers the colours and styles every code of the project.
    explicit XhtmlExporter(std::shared_ptr<Project> project);
    ~XhtmlExporter();
    XhtmlExporter(const XhtmlExporter&) = delete;
    XhtmlExporter& operator=(const XhtmlExporter&) = delete;

    // The whole page as UTF-8. Without a text the body holds the buttons and
    // the code system only. Can be called again; it only adds default styles
    // for codes outside the code system.
    std::string buildPage(const std::shared_ptr<Text>& text);

    // The pieces of the page, in page order.
    std::string buildPrologue() const;
    std::string buildHead() const;
    std::string buildScript() const;
    std::string buildStyleSheet() const;
    std::string buildColourClasses() const;
    std::string buildTextStyleRules() const;
    std::string buildBody(const std::shared_ptr<Text>& text);

    // A text, a text's memo or a comment's memo with its paragraphs, style
    // runs, codings (underline levels 1 to 6, -1 beyond), comments (their
    // memos following where they end) and code links. Markup always nests:
    // a span broken by the end of another or of a paragraph is opened again
    // with the same classes.
    std::string renderDocument(const std::shared_ptr<Document>& document);
    std::string buildDocumentHeader(const std::shared_ptr<Document>& document) const;
    std::string buildStyleSpan(const StyledPassage& run) const;
    // The superscript span of links for a non-empty list of codings.
    std::string buildCodeLinks(const std::vector<std::shared_ptr<Coding>>& codings);
    std::string buildCodeLink(const Coding& coding);
    std::string buildCodeSystem();
    std::string buildCodeEntry(const std::shared_ptr<Code>& code);

    // The style of the code; a code outside the code system is given the
    // default style.
    const CodeStyle& getCodeStyle(const std::shared_ptr<Code>& code);
    const std::map<std::wstring, int>& getColourNumbers() const { return colourNumbers; }

    // The user-visible text of the key, escaped; empty when it is missing.
    static std::string lookupText(const char* key);

private:
    // The pieces that grow with the text are appended to the page in place:
    // a megabyte transcript is never copied from piece to piece.
    void appendBody(std::string& out, const std::shared_ptr<Text>& text);
    void appendDocument(std::string& out, const std::shared_ptr<Document>& document);
    std::string buildTextHeader(const Text& text) const;
    std::string buildMemoHeader(bool ownerIsText, bool ownerLives) const;
    // The number path codings are ordered by; for codes outside the code
    // system computed on the spot.
    std::vector<int> numberPathOf(const Code* code) const;

    std::shared_ptr<Project> project;
    std::map<std::shared_ptr<Code>, CodeStyle> codeStyles;
    // By colour text ("#RRGGBB"), so the rules come in that order.
    std::map<std::wstring, int> colourNumbers;
    std::map<const Code*, std::vector<int>> numberPaths;
};
