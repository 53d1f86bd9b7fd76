// The XHTML page of a text: its frame, the walk over codings, comments and
// style runs (read back as outlines, one line per paragraph), and the page
// checked against the XHTML 1.0 Strict DTD by xmllint.
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "base/Constants.h"
#include "DocxTestSupport.h"
#include "TempDir.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "export/XhtmlExporter.h"
#include "export/XmlChars.h"
#include "import/TextImporter.h"
#include "utils/StringConversion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

// The markup read back into a small tree; the pages hold no comments,
// processing instructions or character references beyond the four escapes.
struct MarkupNode {
    // The parser tells elements from text by this alone, so a text node must never be given a
    // name.
    std::string name; // empty for text
    // The raw value of the class attribute, several classes apart by spaces, as in "bul1 bc1";
    // empty when the tag has none.
    std::string classes;
    // Set for text nodes only, with the escapes already turned back into characters.
    std::string text;
    std::vector<MarkupNode> children;
};

// Turns the four escapes back into characters, one level deep: after each replacement the search
// goes on behind the character just written.
std::string unescaped(std::string text)
{
    // &amp; must come last. "&amp;lt;" then becomes "&lt;", the text that was escaped; with &amp;
    // first it would go on to become "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), plain);
    return text;
}

// Fails the test when the tags do not nest.
MarkupNode parseMarkup(const std::string& markup)
{
    MarkupNode root;
    // The open elements from the root down to the innermost. The pointers stay valid although
    // children are kept by value: a vector grows only while its owner is at the back of the path,
    // and by then no pointer to one of its children is left on the path.
    std::vector<MarkupNode*> path{&root};
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t open = markup.find('<', at);
        // Text stands before the next tag, or up to the end of the markup when no tag follows.
        if (open != at) {
            const std::size_t end = open == std::string::npos ? markup.size() : open;
            path.back()->children.push_back({"", "", unescaped(markup.substr(at, end - at)), {}});
            at = end;
            continue;
        }
        // A raw ">" inside an attribute would end the tag too early here, so reading the pages
        // relies on attribute values holding "&gt;" instead.
        const std::size_t close = markup.find('>', open);
        if (close == std::string::npos) {
            ADD_FAILURE() << "unclosed tag in " << markup;
            break;
        }
        std::string tag = markup.substr(open + 1, close - open - 1);
        at = close + 1;
        if (tag[0] == '/') {
            // With only the root on the path there is nothing to close. After a failure the loop
            // stops, and the tree read so far is still returned.
            if (path.size() < 2 || path.back()->name != tag.substr(1)) {
                ADD_FAILURE() << "</" << tag.substr(1) << "> does not close an open element in " << markup;
                break;
            }
            path.pop_back();
            continue;
        }
        // "br/" and "br /" both count as empty elements: the slash goes, the name is cut at the
        // first space or slash, and the element is not put on the path.
        const bool empty = tag.back() == '/';
        if (empty)
            tag.pop_back();
        MarkupNode element;
        element.name = tag.substr(0, tag.find_first_of(" /"));
        // class=" is seven characters long, hence the 7 in the offsets; the value runs to the next
        // quote.
        const std::size_t cls = tag.find("class=\"");
        if (cls != std::string::npos)
            element.classes = tag.substr(cls + 7, tag.find('"', cls + 7) - cls - 7);
        path.back()->children.push_back(std::move(element));
        // The pointer is taken after the element has been moved into the tree, so that later
        // children go into the stored node and not into the local one.
        if (!empty)
            path.push_back(&path.back()->children.back());
    }
    // After a clean read only the root is left. A break out of the loop inside an open element
    // adds this failure to the first one.
    if (path.size() != 1)
        ADD_FAILURE() << "<" << path.back()->name << "> is never closed in " << markup;
    return root;
}

// Declared ahead because the two outline functions call each other.
std::string outlineOf(const MarkupNode& node);

std::string outlineOfChildren(const MarkupNode& node)
{
    std::string out;
    for (const MarkupNode& child : node.children)
        out += outlineOf(child);
    return out;
}

// Inline markup in short: [classes:...] a span, {...} a memo, ^1,1-2 the code
// links, / a line break.
std::string outlineOf(const MarkupNode& node)
{
    // Text goes out as it is, brackets and braces too, so "{x}" in a text looks like a memo in the
    // outline.
    if (node.name.empty())
        return node.text;
    if (node.name == "br")
        return "/";
    if (node.name == "span" && node.classes == "encoded") {
        std::string links = "^";
        for (const MarkupNode& link : node.children) {
            // The ", " between links.
            if (link.name.empty())
                continue;
            // More than the "^" means that a link is already there, so only the second and later
            // ones get a comma.
            if (links.size() > 1)
                links += ',';
            // Only the inside of the link's span is read. For <span class="tc1"><a
            // ...>1-1-1</a></span> this gives "1-1-1"; outlineOf would wrap it as "[tc1:1-1-1]".
            links += outlineOfChildren(link);
        }
        return links;
    }
    if (node.name == "span" && node.classes == "memo")
        return "{" + outlineOfChildren(node) + "}";
    if (node.name == "span")
        return "[" + node.classes + ":" + outlineOfChildren(node) + "]";
    // Other elements, such as the a of a code link, leave no trace but their content.
    return outlineOfChildren(node);
}

// One line per paragraph of the block: "n|" and its outline for a numbered
// paragraph, "|" for another, "~" for what stands between paragraphs.
std::vector<std::string> fragmentOutline(const std::string& fragment)
{
    const MarkupNode root = parseMarkup(fragment);
    if (root.children.size() != 1 || root.children[0].name != "div") {
        ADD_FAILURE() << "not one block: " << fragment;
        return {};
    }
    std::vector<std::string> lines;
    // Carried from a para-item to the p that follows it, then cleared, so that a paragraph without
    // a number of its own does not repeat the last one.
    std::string number;
    for (const MarkupNode& child : root.children[0].children) {
        if (child.name.empty()) {
            // Line feeds between the blocks are only layout. Any other loose text is reported, so
            // text that slipped out of its paragraph shows up in the comparison.
            if (child.text.find_first_not_of('\n') != std::string::npos)
                lines.push_back("~" + child.text);
        } else if (child.name == "h2") {
            lines.push_back("h2|" + outlineOfChildren(child));
        } else if (child.name == "div" && child.classes == "para-item") {
            number = outlineOfChildren(child);
        } else if (child.name == "p") {
            lines.push_back(number + "|" + outlineOfChildren(child));
            number.clear();
        } else {
            // This is where the code links land that stand after a paragraph: a link span behind
            // the last p reads as "~^1".
            lines.push_back("~" + outlineOf(child));
        }
    }
    return lines;
}

// The text a reader sees in each paragraph of the page's text block, memos
// and code links left out, white space collapsed.
std::vector<std::string> pageParagraphs(const std::string& page)
{
    const std::size_t start = page.find("<div id=\"Text\">");
    // The text block ends right where the next block begins, with no line feed between. Searching
    // for that seam passes over the divs inside the block, whose closing tags are not followed by
    // a div with an id.
    const std::size_t end = page.find("</div><div id=\"", start);
    if (start == std::string::npos || end == std::string::npos)
        return {};
    // The 6 is the length of "</div>", so that the fragment holds the closing tag of its own block
    // and nests.
    const MarkupNode root = parseMarkup(page.substr(start, end + 6 - start));
    std::vector<std::string> paragraphs;
    if (root.children.size() != 1)
        return paragraphs;
    // A std::function, since a lambda held by auto could not name itself to recurse.
    const std::function<std::string(const MarkupNode&)> plain = [&plain](const MarkupNode& node) {
        if (node.name.empty())
            return node.text;
        // Both kinds of span hold words that are not part of the text, so they would spoil the
        // comparison with its content.
        if (node.classes == "memo" || node.classes == "encoded")
            return std::string();
        std::string text;
        for (const MarkupNode& child : node.children)
            text += plain(child);
        return text;
    };
    for (const MarkupNode& child : root.children[0].children) {
        // The heading, the paragraph numbers and links standing between paragraphs are passed
        // over.
        if (child.name != "p")
            continue;
        std::istringstream words(plain(child));
        std::string paragraph;
        for (std::string word; words >> word;)
            paragraph += (paragraph.empty() ? "" : " ") + word;
        // A paragraph holding nothing but white space is kept as an empty string; the caller's
        // expected list keeps it too.
        paragraphs.push_back(paragraph);
    }
    return paragraphs;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// What xmllint says against the page when it is not valid XHTML 1.0 Strict;
// empty for a valid page.
std::string validationErrors(const qvtest::TempDir& folder, const std::string& page, const std::string& name)
{
    const auto file = folder.file(name);
    // The stream is a temporary, closed at the end of this statement, so the page is fully on disk
    // before xmllint opens it.
    std::ofstream(file, std::ios::binary) << page;
    const auto log = folder.file("xmllint.log");
    // --nonet keeps xmllint from fetching the DTD, so it has to come from the local XML catalog.
    // Both output streams go into the log, which each call overwrites.
    const std::string command = "xmllint --noout --valid --nonet '" + file.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream messages;
    messages << in.rdbuf();
    // The status decides, not the log. It is also part of the message, so a failure that printed
    // nothing still gives a non-empty result.
    return status == 0 ? std::string() : "xmllint: " + messages.str() + " (status " + std::to_string(status) + ")";
}

// Why pages cannot be validated here: no xmllint, or no XHTML DTDs in the
// XML catalog; empty when they can.
std::string whyNoValidation(const qvtest::TempDir& folder)
{
    if (!qvtest::toolOnPath("xmllint"))
        return "xmllint is not installed (libxml2-utils)";
    // A minimal page that is known to be valid: if even this one is refused, the cause lies in the
    // setup and not in the exporter.
    const std::string known =
        validationErrors(folder,
                         "<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<html "
                         "xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title></head><body></body></html>",
                         "known.html");
    return known.empty() ? std::string() : "the XHTML 1.0 DTDs are not in the XML catalog (w3c-sgml-lib): " + known;
}

class XhtmlExport : public ExportProjectTest {
protected:
    void SetUp() override
    {
        ExportProjectTest::SetUp();
        // The headings that the exporter takes from the text table are fixed here, since the tests
        // compare them word for word.
        PreferenceManager::ValueMap values;
        values["CODESYSTEM"] = "Code system";
        values["TEXT_COMMENT"] = "Text comment";
        PreferenceManager::texts().overlayValues(values);
        previousPreferences = PreferenceManager::preferences().getString(TEXT_AS_MONO);
    }
    void TearDown() override
    {
        // Put back before the base class tears down; the frame test leaves the preference at "1"
        // otherwise.
        PreferenceManager::preferences().set(TEXT_AS_MONO, previousPreferences);
        ExportProjectTest::TearDown();
    }

    // The value of TEXT_AS_MONO from before the test, kept as text.
    std::string previousPreferences;
};

} // namespace

TEST_F(XhtmlExport, CodingsCommentsAndStylesNestAndReopen)
{
    struct Span {
        char kind; // c coding of code A or D, m comment, b bold, i bold italic
        // Counted over the whole text, with one position for each paragraph break: in "one", "two"
        // the t of "two" is at 4.
        int start;
        int length;
    };
    struct Case {
        const char* what;
        std::vector<std::wstring> paragraphs;
        std::vector<Span> spans;
        // Without the "h2|T" line, which is the same for all cases and is put in front at the
        // comparison.
        const char* outline;
    };
    // In the first case the lengths 10 down to 4 all start at 0, so the longest is outermost at
    // bul1, and the seventh gets bul-1. The coding of length 9 ends after "i" and frees bul2,
    // which the coding at 9 takes up. It ends together with the longest at 10, the end of the
    // text, so both links come after the paragraph as "~^1,1". In the case of the left-out
    // paragraph, "ab", "", "cd" puts b at 1, the breaks at 2 and 3 and c at 4: the coding ends at
    // 3, between the two paragraphs shown.
    const Case cases[] = {
        {"seven codings at one point: levels 1 to 6, then -1; a freed level is taken again",
         {L"abcdefghij"},
         {{'a', 0, 10}, {'a', 0, 9}, {'a', 0, 8}, {'a', 0, 7}, {'a', 0, 6}, {'a', 0, 5}, {'a', 0, 4}, {'a', 9, 1}},
         "1|[bul1 bc1:[bul2 bc1:[bul3 bc1:[bul4 bc1:[bul5 bc1:[bul6 bc1:[bul-1 bc1:abcd]^1e]^1f]^1g]^1h]^1i]^1"
         "[bul2 bc1:j]]\n~^1,1\n"},
        {"two codes on one range nest by number path; the inner link comes first",
         {L"Hello world."},
         {{'d', 6, 5}, {'a', 6, 5}},
         "1|Hello [bul1 bc1:[bul2 bc2:world]][bul2 bc2:]^2,1.\n"},
        {"a coding overlapping a comment is broken and reopened; the memo follows the comment",
         {L"abcdefg"},
         {{'m', 0, 3}, {'a', 2, 3}},
         "1|[memorized:ab[bul1 bc1:c]][bul1 bc1:{note}de]^1fg\n"},
        {"a coding across two paragraphs keeps its level",
         {L"one", L"two"},
         {{'d', 0, 1}, {'a', 1, 4}},
         "1|[bul1 bc2:o]^2[bul1 bc1:ne]\n2|[bul1 bc1:t]^1wo\n"},
        {"a coding ending where the next paragraph starts has its link there",
         {L"one", L"two"},
         {{'a', 0, 4}},
         "1|[bul1 bc1:one]\n2|[bul1 bc1:]^1two\n"},
        {"two comments ending at one position: both memos, in end order",
         {L"abcdef"},
         {{'m', 0, 3}, {'m', 1, 2}},
         "1|[memorized:a[memorized:bc]][memorized:]{note}{note}def\n"},
        {"empty paragraphs are not counted; a one-character last paragraph stays",
         {L"a", L"", L"b", L"", L"c"},
         {},
         "1|a\n2|b\n3|c\n"},
        {"an end at a left-out empty paragraph; a start there waits for the next paragraph",
         {L"ab", L"", L"cd"},
         {{'a', 1, 2}, {'m', 3, 2}},
         "1|a[bul1 bc1:b]\n~^1\n2|[memorized:c]{note}d\n"},
        {"style runs: bold, bold italic, and a bold last character",
         {L"Hello world", L"xy"},
         {{'b', 6, 5}, {'i', 12, 1}, {'b', 13, 1}},
         "1|Hello [bold:world]\n2|[bold italic:x][bold:y]\n"},
        {"a style run and a coding ending together at the end of the text",
         {L"ab"},
         {{'b', 1, 1}, {'a', 1, 1}},
         "1|a[bold:[bul1 bc1:b]]\n~^1\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case gets an empty project, so that A is code 1 with colour 1 and D is code 2 with
        // colour 2 throughout. Codes left from an earlier case would shift the number paths in the
        // outlines. The project stops being the current one before it is closed.
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        // Both codes are made even if a case uses one of them, so the numbers do not depend on the
        // case.
        const auto codeA = addCode(L"A", "#FF0000");
        const auto codeD = addCode(L"D", "#00AA00");
        const auto text = addText(L"T", test.paragraphs);
        for (const Span& span : test.spans) {
            switch (span.kind) {
            case 'a': code(text, span.start, span.length, codeA); break;
            case 'd': code(text, span.start, span.length, codeD); break;
            case 'm': comment(text, span.start, span.length, {L"note"}); break;
            case 'b': text->addStyle(Range(span.start, span.length), 1); break;
            // Two styles laid over the same range, which the page joins into one span with the
            // classes "bold italic".
            case 'i':
                text->addStyle(Range(span.start, span.length), 1);
                text->addStyle(Range(span.start, span.length), 2);
                break;
            }
        }
        XhtmlExporter exporter(project);
        const std::string block = exporter.renderDocument(text);
        EXPECT_EQ(joined(fragmentOutline(block)), std::string("h2|T\n") + test.outline) << block;
    }
}

TEST_F(XhtmlExport, InterviewWithCommentTimeMarkAndMemos)
{
    const auto text = basicFixture();
    XhtmlExporter exporter(project);
    const std::string time = escapeXhtml(text->getTimestampAt(43).getText());
    // With an empty time mark the expected outline would also match a page that had lost the mark.
    ASSERT_FALSE(time.empty());
    const std::string block = exporter.renderDocument(text);
    EXPECT_EQ(joined(fragmentOutline(block)),
              "h2|Interview A\n"
              "1|[memorized:Hello]{Say hi} [bold:[bul1 bc1:world]][bul1 bc1:]^1.\n"
              "2|[bul1 bc2:[bul2 bc1:Second]^1 paragraph\nwith a break " +
                  time +
                  "]^1-1\n"
                  "3|Caf\xC3\xA9 {x} \\ \xE2\x82\xAC\n")
        << block;
    // The text's block ends without a line feed.
    EXPECT_EQ(block.substr(block.size() - 11), "</p>\n</div>");

    // The memo of a text goes through the same call as the text but gets the "Comment" block with
    // its own heading.
    const std::string memo = exporter.renderDocument(text->getMemo());
    // Its last paragraph ends before the runs ending with it, so their link
    // follows the paragraph.
    EXPECT_EQ(memo, "<div id=\"Comment\">\n<h2>Text comment</h2>\n<p>Memo of <span class=\"italic\"><span class=\"bul1 "
                    "bc1\">T1</span></span></p>\n<span class=\"encoded\"><span class=\"tc1\"><a href=\"#c_1_1_1\" "
                    "title=\"C\">1-1-1</a></span></span></div>");

    // A comment's memo: one memo span, its paragraphs apart by line breaks,
    // empty ones too; time marks in memos stay as they are.
    const auto remark = comment(text, 46, 4, {L"one", L"tw\uF475o", L"", L"three"});
    EXPECT_EQ(exporter.renderDocument(remark->getMemo()),
              "<span class=\"memo\">one<br/>tw\xEF\x91\xB5o<br/><br/>three</span>");
    // In the memo of a text an empty paragraph stays as an empty p, whereas in the text block it
    // is left out.
    giveMemo(text, {L"", L"x"});
    EXPECT_EQ(exporter.renderDocument(text->getMemo()),
              "<div id=\"Comment\">\n<h2>Text comment</h2>\n<p></p>\n<p>x</p>\n</div>");
    // A memo whose owner is gone has no frame at all, and stays balanced.
    const auto orphan = DocumentRegistry::createMemoFromParagraphs(Memoable::WeakPtr(), {L"x", L"y"});
    EXPECT_EQ(exporter.renderDocument(orphan), "xy");
}

TEST_F(XhtmlExport, FrameStylesAndCodeSystem)
{
    const auto text = basicFixture();
    // A code of another project has the default style.
    const auto stranger = std::make_shared<Code>(L"Stranger");
    XhtmlExporter exporter(project);
    // Number 0 is not given to a colour of the project; it belongs to the default style checked
    // next. A map compares by key, so the order written here says nothing about the numbering.
    EXPECT_EQ(exporter.getColourNumbers(), (std::map<std::wstring, int>{{L"#0000FF", 2}, {L"#00AA00", 3}, {L"#FF0000", 1}}));
    const CodeStyle& style = exporter.getCodeStyle(stranger);
    EXPECT_EQ(style.anchor + style.borderClass + style.backgroundClass + style.textClass + style.indentClass,
              "c_0bc0bgc0tc0indent-level0");
    // The first argument is the colour number, found in bc3, bgc3 and tc3. The path {1, 2} gives
    // the number path and the anchor, and its length less one gives the indent: two steps, level
    // 1.
    const CodeStyle made = makeCodeStyle(3, {1, 2});
    EXPECT_EQ(made.numberPath + " " + made.anchor + " " + made.borderClass + " " + made.backgroundClass + " " +
                  made.textClass + " " + made.indentClass,
              "1-2 c_1_2 bc3 bgc3 tc3 indent-level1");

    const std::string page = exporter.buildPage(text);
    // rfind from position 0 can only match at the very start, so this is a test for the prefix.
    EXPECT_EQ(page.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 "
                         "Strict//EN\" ",
                         0),
              0u);
    // "</body>" and "</html>" with their line feeds are 8 characters each, hence 16.
    EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
    // Colour rules in the order of the colour texts, not of the numbers.
    const auto blue = page.find(".bc2 {\n   border-color: #0000FF;\n}\n\n");
    const auto green = page.find(".bc3 {\n   border-color: #00AA00;\n}\n\n");
    const auto red = page.find(".bc1 {\n   border-color: #FF0000;\n}\n\n");
    EXPECT_LT(blue, green);
    EXPECT_LT(green, red);
    // npos is the largest value, so the comparisons above would also hold with the red rule
    // missing. Together with this check they prove that all three rules are there.
    EXPECT_NE(red, std::string::npos);
    // The shared underline rule lists levels 1 to 6; the class for further codings, bul-1, is not
    // in this selector.
    EXPECT_NE(page.find("/* style definitions for border underlines */\n.bul1, .bul2, .bul3, .bul4, .bul5, .bul6 {\n"
                        "   border-bottom-style: solid;\n   border-bottom-width: 3px;\n}\n\n.bul1 {\n"),
              std::string::npos);
    EXPECT_NE(page.find(".indent-level5 .code-id {\n   min-width: 18em;\n}\n.indent-level6"), std::string::npos);
    // The blocks in order: text, its memo, the code system.
    const auto textBlock = page.find("<div id=\"Text\">");
    const auto memoBlock = page.find("</div><div id=\"Comment\">");
    const auto codeSystem = page.find("</div><div id=\"Codesystem\">\n<h2>Code system</h2>\n");
    EXPECT_LT(textBlock, memoBlock);
    EXPECT_LT(memoBlock, codeSystem);
    // Needed for the same reason as with the colours: a missing code system would count as the
    // last block.
    EXPECT_NE(codeSystem, std::string::npos);
    // One number path has three spellings: c_1_1 in the id that links jump to, 1.1 in the code
    // system, and 1-1 in the links of the text. The box has the colour number 2, that of #0000FF.
    EXPECT_NE(page.find("<div id=\"c_1_1\" class=\"code-item indent-level1\"><p>\n<span class=\"code-id\">1.1</span>\n"
                        "<span class=\"color-box bgc2\"></span>\n<span class=\"code-name\">B</span>\n</p>\n</div>\n"),
              std::string::npos);

    // The body font follows the monospace preference.
    const std::pair<const char*, bool> fonts[] = {{"", false}, {"0", false}, {"2", false}, {"1", true}};
    // Only "1" switches to monospace; an unset value and other numbers keep the sans-serif font.
    for (const auto& [value, mono] : fonts) {
        SCOPED_TRACE(value);
        PreferenceManager::preferences().set(TEXT_AS_MONO, value);
        // The exporter was made before the preference changed, so this passes only if the
        // preference is read anew for each style sheet.
        const std::string sheet = exporter.buildStyleSheet();
        // Both fonts are looked for, so that a sheet holding both or neither fails.
        EXPECT_EQ(sheet.find("body {\n   font-family: \"Courier New\", DejaVu Sans Mono;\n") != std::string::npos, mono);
        EXPECT_EQ(sheet.find("body {\n   font-family: \"Helvetica\", \"Arial\", sans-serif;\n") != std::string::npos,
                  !mono);
    }
}

TEST_F(XhtmlExport, NamesAreEscapedAndCharactersXmlCannotHoldDropped)
{
    const auto code = addCode(L"a \"b\" <&> \u2029c", "#123456");
    // The control characters and the two noncharacters must vanish, while U+007F and the character
    // beyond the first plane must stay. The paragraph separator in the title vanishes as well.
    const auto text = addText(L"R&D <draft>\u2029", {L"x\x01y\x0Bz\uFFFE\uFFFF<&>\"\U0001F600\x7F"});
    // The coding puts a link on the page, whose title attribute is checked below. It also sets the
    // x apart in a span, which is why the expected text begins at y.
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 0, 1, code), false);
    XhtmlExporter exporter(project);
    const std::string page = exporter.buildPage(text);
    EXPECT_NE(page.find("<h2>R&amp;D &lt;draft&gt;</h2>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"code-name\">a \"b\" &lt;&amp;&gt; c</span>"), std::string::npos);
    // Quotes are escaped inside the attribute but stay as they are in element text, as the check
    // before this one shows.
    EXPECT_NE(page.find("title=\"a &quot;b&quot; &lt;&amp;&gt; c\""), std::string::npos);
    EXPECT_NE(page.find("yz&lt;&amp;&gt;\"\xF0\x9F\x98\x80\x7F</p>"), std::string::npos) << page;
    // A lone surrogate is replaced by U+FFFD, not dropped like the characters above.
    EXPECT_EQ(escapeXhtml(L"\xD800"), "\xEF\xBF\xBD");
}

TEST_F(XhtmlExport, EmptyProjectAndEmptyText)
{
    const auto text = addText(L"Empty", {L""});
    XhtmlExporter exporter(project);
    // With no codes the three headings stay, with no rule under them.
    EXPECT_EQ(exporter.buildColourClasses(), "/* color definitions for border colors*/\n"
                                             "/* color definitions for text colors*/\n"
                                             "/* color definitions for background colors*/\n");
    EXPECT_EQ(exporter.buildCodeSystem(), "<div id=\"Codesystem\">\n<h2>Code system</h2>\n</div>\n");
    // The only paragraph is empty and so left out; the heading alone remains.
    EXPECT_EQ(exporter.renderDocument(text), "<div id=\"Text\">\n<h2>Empty</h2>\n</div>");
    // Without a text the page holds the buttons and the code system.
    const std::string page = exporter.buildPage(nullptr);
    EXPECT_EQ(page.find("<div id=\"Text\">"), std::string::npos);
    // Here a line feed stands between the two blocks, unlike the seam after a text block.
    EXPECT_NE(page.find("</div>\n<div id=\"Codesystem\">"), std::string::npos);
}

TEST_F(XhtmlExport, PagesAreValidXhtmlStrict)
{
    qvtest::TempDir folder;
    if (const std::string missing = whyNoValidation(folder); !missing.empty())
        GTEST_SKIP() << missing;

    const auto basic = basicFixture();
    // Deep: a code nine levels down, seven codings over one another, codings,
    // comments and style runs around empty paragraphs and at the very end.
    Code::Ptr deepest = a;
    // Eight codes, each the child of the one before and the first a child of a, so the last one is
    // nine levels down and has indent-level8.
    for (int level = 0; level < 8; ++level)
        deepest = addCode(L"L" + std::to_wstring(level), "#445566", deepest);
    const auto deep = addText(L"deep", {L"", L"seven codings over each other", L"", L"x", L"", L"", L"end"});
    // All seven end at 21, since start and length add up to 21 each time: the first covers 1 to
    // 20, the last 7 to 20. From 7 on they all overlap, which uses up levels 1 to 6 and forces
    // bul-1. The codes alternate between the deepest and d.
    for (int i = 0; i < 7; ++i)
        code(deep, 1 + i, 20 - i, i % 2 ? deepest : d);
    // The second paragraph fills 1 to 29, so this runs from its "her" over the breaks at 30 and 31
    // to the x at 32.
    code(deep, 27, 6, c);
    // Starts on a paragraph break and runs to the last character, past all the empty paragraphs in
    // between.
    comment(deep, 30, 9, {L"memo with a coding", L"second"});
    deep->addStyle(Range(32, 5), 4);
    // The coding, the comment and the style run that follow all end with the last character, so
    // everything has to close at the end of the text in a nesting that is still valid.
    code(deep, deep->getLength() - 2, 2, a);
    comment(deep, deep->getLength() - 1, 1, {L"last"});
    deep->addStyle(Range(deep->getLength() - 1, 1), 8);
    giveMemo(deep, {L"", L"memo"});

    XhtmlExporter exporter(project);
    const std::pair<std::string, const char*> pages[] = {
        {exporter.buildPage(basic), "basic.html"},
        {exporter.buildPage(deep), "deep.html"},
        {exporter.buildPage(nullptr), "none.html"},
    };
    for (const auto& [page, name] : pages) {
        SCOPED_TRACE(name);
        EXPECT_EQ(validationErrors(folder, page, name), "") << page;
    }
    // These two checks prove that the deep page really reached the deepest indent and the seventh
    // coding; without them the validation could pass on a simpler page.
    EXPECT_NE(pages[1].first.find("class=\"code-item indent-level8\""), std::string::npos);
    EXPECT_NE(pages[1].first.find("class=\"bul-1 "), std::string::npos);
}

TEST_F(XhtmlExport, RealDocumentsImportedReadTheSameOnTheirPage)
{
    // The outside documents are optional, so without them the test is skipped and does not fail.
    if (!qvtest::haveExternal())
        GTEST_SKIP() << "no folder of outside files at " << qvtest::externalDir();
    qvtest::TempDir folder;
    if (const std::string missing = whyNoValidation(folder); !missing.empty())
        GTEST_SKIP() << missing;
    const auto docs = qvtest::externalDir() / "docs";
    struct Case {
        const char* file;
        // Markup the page must hold.
        const char* markup;
    };
    const Case cases[] = {
        {"docx/pandoc_inline_formatting.docx", "<span class=\"bold\">"},
        // The coding of the last character closes inside the paragraph.
        {"docx/pandoc_comments.docx", "<span class=\"bul2 bc1\">.</span></span></p>\n"},
        {"rtf/striprtf_unicode.rtf", "<span class=\"bul1 bc1\">\xE6\x9F\x94"},
    };
    const auto topic = addCode(L"Topic", "#336699");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        TextImporter importer(project, nullptr);
        // The expected paragraphs are built from the characters of the content, so times in the
        // documents must not be turned into marks.
        importer.disableTimestampConversion();
        ASSERT_TRUE(importer.importFile(docs / test.file));
        const Text::Ptr text = importer.getLastDocument();
        ASSERT_TRUE(text);
        // A coding over the whole text, and one over its last character.
        code(text, 0, text->getLength(), topic);
        // Lies inside the coding of the whole text and ends with it, hence the bul2 within bul1 in
        // the expected markup.
        code(text, text->getLength() - 1, 1, topic);
        const std::string page = XhtmlExporter(project).buildPage(text);
        EXPECT_EQ(validationErrors(folder, page, "real.html"), "");
        EXPECT_NE(page.find(test.markup), std::string::npos);
        // The page reads as the text: every non-empty paragraph, in order.
        std::vector<std::string> expected;
        std::wistringstream content(text->getContent());
        for (std::wstring paragraph; std::getline(content, paragraph, L'\u2029');) {
            std::wstring kept;
            // The page drops characters that XML cannot hold, so they are taken out of the
            // expected text by the same test.
            std::copy_if(paragraph.begin(), paragraph.end(), std::back_inserter(kept), isXmlChar);
            std::istringstream words(utf8FromWString(kept));
            std::string collapsed;
            for (std::string word; words >> word;)
                collapsed += (collapsed.empty() ? "" : " ") + word;
            // The unfiltered paragraph decides. One made of spaces or dropped characters still has
            // its p on the page and is expected as an empty string.
            if (!paragraph.empty())
                expected.push_back(collapsed);
        }
        // pageParagraphs gives an empty list when it finds no text block, and two empty lists
        // would compare equal.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(pageParagraphs(page), expected);
    }
}

// The basic page in a real browser: Chromium, headless, draws it into the
// gallery (the button bar in its grey) and, after the page's script has run,
// its document holds one link per coding of the text and its memo.
TEST_F(XhtmlExport, ChromiumDrawsTheBasicPageAndItsCodeLinks)
{
    if (!qvtest::toolOnPath("chromium"))
        GTEST_SKIP() << "chromium is not installed";
    qvtest::TempDir folder;
    const auto basic = basicFixture();
    const auto page = folder.file("basic.html");
    std::ofstream(page, std::ios::binary) << XhtmlExporter(project).buildPage(basic);
    const std::filesystem::path gallery = QV_GALLERY_PICTURES;
    std::filesystem::create_directories(gallery);
    const auto picture = gallery / "xhtml-basic.png";
    // A picture from an earlier run would otherwise satisfy the check that the file exists.
    std::filesystem::remove(picture);
    // A profile of its own, so no other run's browser is met.
    const std::string browser = "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
                                "--force-device-scale-factor=1 --window-size=800,600 --user-data-dir='" +
                                folder.file("profile").string() + "' ";
    const std::string url = "'file://" + page.string() + "'";
    // Runs the command with the test fonts, if their configuration exists, and sends the browser's
    // messages to a log so that they do not mix with output the command redirects itself.
    const auto run = [&folder](const std::string& command) {
        const std::string fonts = QV_TEST_FONTS_CONF;
        const std::string prefix = std::filesystem::exists(fonts) ? "FONTCONFIG_FILE='" + fonts + "' " : "";
        return std::system((prefix + command + " 2>'" + folder.file("browser.log").string() + "'").c_str());
    };
    ASSERT_EQ(run(browser + "--screenshot='" + picture.string() + "' " + url), 0);
    ASSERT_TRUE(std::filesystem::exists(picture));

    // The body is 700 pixels wide in the middle of 800: the two buttons at
    // its edges, 10 pixels from the top, white below them.
    const auto probes = folder.file("probes.txt");
    // The body spans 50 to 750, so 53 and 747 lie three pixels inside its edges. The tool answers
    // with one line per point; of the four only 400,300 is expected to be white.
    ASSERT_EQ(std::system(("python3 '" + std::string(QV_PNG_PIXEL) + "' '" + picture.string() +
                           "' 53,13 747,13 53,50 400,300 > '" + probes.string() + "'")
                              .c_str()),
              0);
    std::ifstream probed(probes);
    std::string colours((std::istreambuf_iterator<char>(probed)), std::istreambuf_iterator<char>());
    EXPECT_EQ(colours, "53 13 #5E5E5E\n747 13 #5E5E5E\n53 50 #5E5E5E\n400 300 #FFFFFF\n");

    const auto dom = folder.file("dom.html");
    // --dump-dom prints the document as it stands after the scripts have run, not the file as
    // written.
    ASSERT_EQ(run(browser + "--dump-dom " + url + " > '" + dom.string() + "'"), 0);
    std::ifstream dumped(dom);
    const std::string read((std::istreambuf_iterator<char>(dumped)), std::istreambuf_iterator<char>());
    const auto count = [&read](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = read.find(what); at != std::string::npos; at = read.find(what, at + 1))
            ++n;
        return n;
    };
    // Links in the text and in its memo are counted together, so the codings of both are added up.
    EXPECT_EQ(count("<a href=\"#c_"), PassageRegistry::getCodings(basic).size() +
                                          PassageRegistry::getCodings(basic->getMemo()).size())
        << read;
    // The space at the end makes sure that the class is exactly code-item, followed by its indent
    // class.
    EXPECT_EQ(count("class=\"code-item "), project->getCodes().size());
    EXPECT_EQ(count("id=\"tgl_memos\""), 1u);
}
