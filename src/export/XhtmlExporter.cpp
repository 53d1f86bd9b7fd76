// The frame of the page: prologue, head with script and style sheet, body
// with the toggle buttons, and the numbering of colours and codes.
#include "export/XhtmlExporter.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "export/XmlChars.h"
#include "utils/StringConversion.h"

#include <utility>

namespace {

// U+2029 is a legal XML character, so a check for legality would let it through. It needs a test
// of its own, because the page marks paragraphs with tags and the separator must not show up in
// the text.
constexpr wchar_t XHTML_PARAGRAPH_SEPARATOR = 0x2029;

// Appends to the caller's string, so a long text goes into the page piece by piece without a
// temporary copy. The flag decides nothing but the double quote: a<"b" becomes a&lt;"b" between
// tags and a&lt;&quot;b&quot; in an attribute. A single quote stays as it is, so attribute values
// must stand in double quotes, as in buildCodeLink.
void appendEscapedForXhtml(std::string& out, std::wstring_view text, bool attribute)
{
    // An estimate, not a limit: 800 characters ask for 900 more bytes, and a text with many
    // entities or non-ASCII letters grows past that.
    out.reserve(out.size() + text.size() + text.size() / 8);
    for (const wchar_t c : text) {
        switch (c) {
        case L'&': out += "&amp;"; break;
        case L'<': out += "&lt;"; break;
        case L'>': out += "&gt;"; break;
        case L'"':
            if (attribute)
                out += "&quot;";
            else
                out += '"';
            break;
        default:
            // Leaving the switch here writes nothing: a refused character vanishes without a
            // replacement, since a character XML forbids would make the whole page ill-formed.
            if (c == XHTML_PARAGRAPH_SEPARATOR || !isXmlChar(c))
                break;
            // Below 0x80 the UTF-8 form is the same single byte, so ordinary letters skip the
            // conversion.
            if (c < 0x80)
                out += static_cast<char>(c);
            else
                appendUtf8(out, c);
        }
    }
}

std::string escapeForXhtml(const std::wstring& text, bool attribute)
{
    std::string escaped;
    appendEscapedForXhtml(escaped, text, attribute);
    return escaped;
}

// One CSS rule. The declarations bring their own semicolons; appendStyleRule adds just the indent
// and the line ends. The flag affects the look of the source, not the meaning of the style sheet.
struct XhtmlStyleRule {
    const char* selector;
    std::vector<const char*> declarations;
    bool emptyLineAfter;
};

// An empty declaration list still gives a valid rule, as for .code-item: the selector with " {" on
// one line and "}" on the next.
void appendStyleRule(std::string& out, const XhtmlStyleRule& rule)
{
    out += rule.selector;
    out += " {\n";
    for (const char* declaration : rule.declarations) {
        out += "   ";
        out += declaration;
        out += '\n';
    }
    out += "}\n";
    if (rule.emptyLineAfter)
        out += '\n';
}

} // namespace

// {2, 1, 3} becomes "2-1-3" and an empty path "". Other places rewrite the hyphens: makeCodeStyle
// to underscores for the anchor, buildCodeEntry to full stops for the list.
std::string joinNumberPath(const std::vector<int>& path)
{
    std::string joined;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0)
            joined += '-';
        joined += std::to_string(path[i]);
    }
    return joined;
}

// Colour 3 with path {2, 0, 1} gives numberPath "2-0-1", anchor "c_2_0_1", the classes "bc3",
// "bgc3" and "tc3", and "indent-level2". The prefixes must match the selectors written by
// buildColourClasses and buildStyleSheet, or the markup loses its styling without any error.
CodeStyle makeCodeStyle(int colourNumber, const std::vector<int>& path)
{
    CodeStyle style;
    style.numberPath = joinNumberPath(path);
    // The prefix is required: an XHTML id may not begin with a digit, and a number path does.
    style.anchor = "c_" + style.numberPath;
    for (char& c : style.anchor)
        if (c == '-')
            c = '_';
    const std::string number = std::to_string(colourNumber);
    style.borderClass = "bc" + number;
    style.backgroundClass = "bgc" + number;
    style.textClass = "tc" + number;
    // The cast comes before the subtraction because size() is unsigned: an empty path gives -1
    // instead of a huge number.
    style.indentClass = "indent-level" + std::to_string(static_cast<long>(path.size()) - 1);
    return style;
}

std::string escapeXhtml(const std::wstring& text)
{
    return escapeForXhtml(text, false);
}

std::string escapeXhtmlAttribute(const std::wstring& text)
{
    return escapeForXhtml(text, true);
}

void appendEscapedXhtml(std::string& out, std::wstring_view text)
{
    appendEscapedForXhtml(out, text, false);
}

// Numbers the colours from 1 in the order the project's codes first use them; codes of one colour
// share a number and so its classes. Red, blue, red gives 1, 2, 1. Names and paths are fixed here,
// so the head can be written before the body. The project must not be null, and codes moved or
// recoloured afterwards keep their old numbers in this exporter.
XhtmlExporter::XhtmlExporter(std::shared_ptr<Project> project)
    : project(std::move(project))
{
    int counter = 0;
    for (const Code::Ptr& code : this->project->getCodes()) {
        // A colour met for the first time is inserted with 0, which therefore means "not numbered
        // yet". The reference lets the next lines store the number without a second lookup.
        int& number = colourNumbers[code->getColourString()];
        if (number == 0)
            number = ++counter;
        std::vector<int> path = code->getPositionPath();
        // Must run before the path is moved into numberPaths on the next line, which leaves it
        // unspecified.
        codeStyles[code] = makeCodeStyle(number, path);
        numberPaths[code.get()] = std::move(path);
    }
}

XhtmlExporter::~XhtmlExporter()
{
    codeStyles.clear();
    colourNumbers.clear();
    numberPaths.clear();
}

// The lookup inserts: a code the constructor did not meet gets a new entry instead of an error.
// That is why this method, and those building markup through it, cannot be const.
const CodeStyle& XhtmlExporter::getCodeStyle(const std::shared_ptr<Code>& code)
{
    return codeStyles[code];
}

// Unlike getCodeStyle, this adds no entry and asks an unknown code for its path directly.
// appendDocument sorts codings by the result; as vectors of numbers, {2} comes before {10}, which
// the joined strings would reverse.
std::vector<int> XhtmlExporter::numberPathOf(const Code* code) const
{
    const auto found = numberPaths.find(code);
    return found != numberPaths.end() ? found->second : code->getPositionPath();
}

// Escaped for use between tags; double quotes stay, so the result does not suit an attribute.
std::string XhtmlExporter::lookupText(const char* key)
{
    return escapeXhtml(wstringFromWx(PreferenceManager::texts().getString(wxString::FromUTF8(key))));
}

// A null text is allowed: the page then has its buttons and the code system but no text or memo.
std::string XhtmlExporter::buildPage(const std::shared_ptr<Text>& text)
{
    std::string page = buildPrologue();
    page += buildHead();
    appendBody(page, text);
    page += "</html>\n";
    return page;
}

std::string XhtmlExporter::buildPrologue() const
{
    // The XML declaration has to be the very first thing in the file, so nothing may be put before
    // this string. Its encoding matches the UTF-8 bytes the escaping functions write.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n";
}

std::string XhtmlExporter::buildHead() const
{
    // The two hex escapes are the UTF-8 bytes of one umlaut. The second ends at the "h" because
    // that is no hex digit; a letter from a to f there would be read as part of it.
    return "<head>\n"
           "<title>Quarvelyn Text-Export</title>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
           "<meta name=\"description\" content=\"Export des ausgew\xC3\xA4hlten Textes\"/>\n" +
           buildScript() + buildStyleSheet() + "</head>\n";
}

// The second argument is the display value to restore: 'inline' for code links, 'block' for memos.
// An element's own style starts empty rather than 'none', so the first click hides it.
std::string XhtmlExporter::buildScript() const
{
    return "<script type=\"text/javascript\">\n"
           "<!--\n"
           "function toggle_class_visibility(clazz, style) {\n"
           "var nodes = document.getElementsByClassName(clazz);\n"
           "for (var i = 0; i < nodes.length; i++) {\n"
           "var mynode = nodes[i];\n"
           "if(mynode.style.display != 'none')\n"
           "mynode.style.display = 'none';\n"
           "else\n"
           "mynode.style.display = style;\n"
           "}\n"
           "}\n"
           "-->\n"
           "</script>\n";
}

std::string XhtmlExporter::buildStyleSheet() const
{
    // The same reading of the preference as everywhere else: " 1" and "+1"
    // count as 1.
    const bool mono = PreferenceManager::preferences().getBool(TEXT_AS_MONO);
    // Both choices are string literals, so the pointer stored in the rule table stays valid.
    const char* bodyFont =
        mono ? "font-family: \"Courier New\", DejaVu Sans Mono;" : "font-family: \"Helvetica\", \"Arial\", sans-serif;";
    // Some values depend on one another. The 3em paragraph number floats inside the 4em left
    // padding of "#Text > p". The code-id widths grow by 2em per level, level 3 having 8 + 3 * 2 =
    // 14em, and with right alignment that indents deeper codes.
    const XhtmlStyleRule rules[] = {
        {"body", {bodyFont, "min-width: 700px;", "width: 700px;", "margin: auto;", "overflow-y: auto;"}, true},
        {"#ToggleButtons", {"position:fixed;", "top:10px;", "width:700px;", "color:white;"}, false},
        {"#ToggleButtons a",
         {"background-color:#5E5E5E;", "padding:12px 5px;", "font-size:18px;", "width:335px;", "text-align:center;"},
         false},
        {"#ToggleButtons a:hover", {"background-color:#2F3235;"}, false},
        {"#ToggleButtons a#tgl_code_refs", {"float:left;"}, false},
        {"#ToggleButtons a#tgl_memos", {"float:right;"}, true},
        {"#Text", {"background-color: #FFFFFF;", "margin-top: 60px;"}, true},
        {"#Text p", {"line-height: 235%;", "padding-bottom: 0.5em;", "margin: 0;", "font-size: 16px;"}, true},
        {"#Text > p", {"padding-left: 4em;", "white-space: pre-wrap;"}, true},
        {".memo",
         {"font-size: 14px;", "line-height: 235%;", "padding: 0em 0.5em;", "padding-bottom: 0.5em;", "margin: 0;",
          "background-color: rgb(255, 252, 206);", "margin-top: 1em;", "margin-right: 1em;", "margin-left: 9%;",
          "display: block;", "white-space: pre-wrap;"},
         true},
        {"#Comment",
         {"display: block;", "max-width: 800px;", "min-height: 100px;", "background-color: rgb(255, 252, 206);",
          "margin-bottom: 1em;"},
         true},
        {"#Comment p", {"line-height: 235%;", "padding: 0.5em 1em 0;", "margin: 0;"}, true},
        {"#Codesystem", {"background-color: #DEE7EE;", "margin-bottom: 1em;"}, true},
        {"#Codesystem p", {"line-height: 150%;", "padding: 0.5em;", "margin: 0;"}, true},
        {".code-item", {}, true},
        {".code-item > p", {}, true},
        {".code-id", {"float: left;", "text-align: right;"}, false},
        {".code-name", {}, true},
        {".color-box",
         {"vertical-align: top;", "float: left;", "width: 1em;", "height: 1em;", "margin: 2px 0.5em 0 0.3em;",
          "border-width: 2px;", "border-style: solid;", "border-color: #FFFFFF;"},
         true},
        {"h2", {"padding: 0.5em;", "padding-bottom: 0;", "margin-top: 0.2em;", "margin-bottom: 0;"}, true},
        {".para-item",
         {"font-family: \"Source Code Pro\", \"Courier New\", Courier, monospace;", "float: left;", "width: 3em;"},
         true},
        {".para-item > p", {"float: right;"}, true},
        {".indent-level0 .code-id", {"min-width: 8em;"}, true},
        {".indent-level1 .code-id", {"min-width: 10em;"}, true},
        {".indent-level2 .code-id", {"min-width: 12em;"}, true},
        {".indent-level3 .code-id", {"min-width: 14em;"}, true},
        {".indent-level4 .code-id", {"min-width: 16em;"}, true},
        {".indent-level5 .code-id", {"min-width: 18em;"}, false},
        {".indent-level6 .code-id", {"min-width: 20em;"}, false},
        {".indent-level7 .code-id", {"min-width: 22em;"}, true},
        {".encoded", {"vertical-align: super;", "font-size: smaller;"}, true},
        {".memorized", {"background-color: #EEEEEE;"}, true},
    };
    // The underline levels: a bottom border whose distance grows per level,
    // by 3 pixels in the text and by 2 in memos.
    const XhtmlStyleRule underlines[] = {
        {".bul1, .bul2, .bul3, .bul4, .bul5, .bul6", {"border-bottom-style: solid;", "border-bottom-width: 3px;"}, true},
        {".bul1", {"padding-bottom: 0px;"}, true},
        {".bul2", {"padding-bottom: 3px;"}, true},
        {".bul3", {"padding-bottom: 6px;"}, true},
        {".bul4", {"padding-bottom: 9px;"}, true},
        {".bul5", {"padding-bottom: 12px;"}, true},
        {".bul6", {"padding-bottom: 15px;"}, true},
    };
    // The two-class selectors are more specific than the plain .bul rules and win inside a memo.
    // In both tables the step equals the border width, so nested underlines stack without
    // overlapping: level 4 sits at 6px here and at 9px in the text. A span with level -1 matches
    // none of these rules and shows no underline.
    const XhtmlStyleRule memoUnderlines[] = {
        {".memo .bul1, .memo .bul2, .memo .bul3, .memo .bul4, .memo .bul5, .memo .bul6",
         {"border-bottom-style: solid;", "border-bottom-width: 2px;"},
         true},
        {".memo .bul1", {"padding-bottom: 0px;"}, true},
        {".memo .bul2", {"padding-bottom: 2px;"}, true},
        {".memo .bul3", {"padding-bottom: 4px;"}, true},
        {".memo .bul4", {"padding-bottom: 6px;"}, true},
        {".memo .bul5", {"padding-bottom: 8px;"}, true},
        {".memo .bul6", {"padding-bottom: 10px;"}, true},
        {":link, :visited", {"color: inherit;", "text-decoration: none;"}, true},
    };

    // The 60px block before a link's target keeps it from landing under the fixed buttons. In
    // print the buttons are hidden and the text's top margin goes; that needs !important, because
    // the later "#Text" rule is equally specific and would otherwise win.
    std::string css = "<style type=\"text/css\">\n"
                      ":target:before { content: \"\"; display:block; height: 60px; margin: -60px 0 0; }\n"
                      "\n"
                      "@media print {\n"
                      "   body {\n"
                      "      color-adjust: exact;\n"
                      "      -webkit-print-color-adjust: exact;\n"
                      "   }\n"
                      "\n"
                      "   .no-print, .no-print * {\n"
                      "      display: none !important;\n"
                      "   }\n"
                      "   #Text {\n"
                      "      margin-top: 0px !important;\n"
                      "   }\n"
                      "}\n"
                      "\n";
    for (const XhtmlStyleRule& rule : rules)
        appendStyleRule(css, rule);
    css += "/* style definitions for border underlines */\n";
    for (const XhtmlStyleRule& rule : underlines)
        appendStyleRule(css, rule);
    css += "/* style definitions for border underlines in memos */\n";
    for (const XhtmlStyleRule& rule : memoUnderlines)
        appendStyleRule(css, rule);
    css += buildColourClasses();
    css += buildTextStyleRules();
    css += "</style>\n";
    return css;
}

// One pass fills three strings, so that border, text and background classes come out as separate
// groups. Colour "#FF0000" with number 2 yields .bc2, .tc2 and .bgc2. The colour string is used
// unchanged as the CSS value.
std::string XhtmlExporter::buildColourClasses() const
{
    std::string borders;
    std::string texts;
    std::string backgrounds;
    for (const auto& [colourText, number] : colourNumbers) {
        const std::string colour = utf8FromWString(colourText);
        const std::string n = std::to_string(number);
        borders += ".bc" + n + " {\n   border-color: " + colour + ";\n}\n\n";
        texts += ".tc" + n + " {\n   color: " + colour + ";\n}\n\n";
        backgrounds += ".bgc" + n + " {\n   background-color: " + colour + ";\n}\n\n";
    }
    return "/* color definitions for border colors*/\n" + borders + "/* color definitions for text colors*/\n" + texts +
           "/* color definitions for background colors*/\n" + backgrounds;
}

std::string XhtmlExporter::buildTextStyleRules() const
{
    // The class names must match those buildStyleSpan writes. The underline is a background
    // pattern 1px wide and 2px high, white above black, which leaves the bottom border to the
    // codings and text-decoration to the strikethrough. The .memo rule resets weight and slant
    // because a comment's memo can be written inside a bold or italic span that is still open.
    return "span.bold {\n"
           "   font-weight: bold;"
           "}\n"
           "\n"
           "span.italic {\n"
           "   font-style: italic;"
           "}\n"
           "\n"
           "span.underline {\n"
           "   background-image: linear-gradient(#fff 50%, #000 50%);\n"
           "   background-repeat: repeat-x;\n"
           "   background-size: 1px 2px;\n"
           "   background-position: left bottom\n"
           "}\n"
           "span.strikethrough {\n"
           "   text-decoration: line-through;\n"
           "}\n"
           "\n"
           ".memo{\n"
           "   font-weight: normal;"
           "   font-style: normal;"
           "}\n"
           "\n";
}

std::string XhtmlExporter::buildBody(const std::shared_ptr<Text>& text)
{
    std::string body;
    appendBody(body, text);
    return body;
}

// Appends straight to the page. For 100,000 characters it reserves 1,600,000 + 65,536 bytes beyond
// what is already there.
void XhtmlExporter::appendBody(std::string& out, const std::shared_ptr<Text>& text)
{
    // Room for the markup a coded text needs: the pages of long transcripts
    // grow without copying; pages never written to cost no memory.
    if (text)
        out.reserve(out.size() + 16 * static_cast<std::size_t>(text->getLength()) + (1 << 16));
    // The class names passed to the script must match the spans from buildCodeLinks and
    // buildMemoHeader. The text's own memo has the id "Comment" and not the class "memo", so the
    // second button leaves it visible.
    out += "<body>\n"
           "<div class=\"no-print\" id=\"ToggleButtons\">\n"
           "<a id=\"tgl_code_refs\" href=\"#\" onclick=\"toggle_class_visibility('encoded', "
           "'inline');\">Code-Links anzeigen/ausblenden</a>\n"
           "<a id=\"tgl_memos\" href=\"#\" onclick=\"toggle_class_visibility('memo', 'block');\">Memos "
           "anzeigen/ausblenden</a>\n"
           "</div>\n";
    if (text) {
        appendDocument(out, text);
        // A text without a memo may be given the registry's null memo instead of a null pointer,
        // so both are tested; otherwise an empty memo could be rendered.
        const std::shared_ptr<Memo> memo = text->getMemo();
        if (memo && memo != DocumentRegistry::getNullMemo())
            appendDocument(out, memo);
    }
    // Written even without a text. Its entries carry the ids that the code links in the text and
    // memos jump to.
    out += buildCodeSystem();
    out += "</body>\n";
}
