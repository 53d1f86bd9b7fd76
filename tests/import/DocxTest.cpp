#include "import/DocxReader.h"
#include "import/ImportLimits.h"

#include "DocxFixture.h"
#include "ImportTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <streambuf>

using namespace qv::docx;
using qvtest::documentXml;
using qvtest::formatsOf;
using qvtest::makeZip;
using qvtest::stylesXml;

namespace {

// Styles used by the handler cases: Ital is an italic paragraph style,
// Strong a bold character style, Under an underlined paragraph style.
const std::string kStyles = stylesXml(
    "<w:docDefaults><w:rPrDefault><w:rPr><w:b/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Ital\"><w:rPr><w:i/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Under\"><w:rPr><w:u w:val=\"single\"/><w:b/></w:rPr></w:style>");

std::string read(const std::string& body, const std::string& prefix = "w")
{
    return formatsOf(readDocxDocument(documentXml(body, prefix), readDocxStyles(kStyles)));
}

std::string para(const std::string& content, const std::string& style = "")
{
    const std::string properties = style.empty() ? "" : "<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>";
    return "<w:p>" + properties + content + "</w:p>";
}

std::string run(const std::string& text, const std::string& properties = "")
{
    return "<w:r>" + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") + "<w:t xml:space=\"preserve\">"
        + text + "</w:t></w:r>";
}

} // namespace

TEST(DocxTest, DocumentHandlerReadsTextParagraphsAndFormats)
{
    struct Case {
        const char* what;
        std::string body;
        std::string runs;
    };
    const Case cases[] = {
        {"one plain paragraph", para(run("Hello")), "Hello¶"},
        {"empty paragraphs count", para("") + para(run("a")), "¶a¶"},
        {"direct bold, italic switched off over an italic style",
         para(run("x", "<w:b/><w:i w:val=\"0\"/>"), "Ital"), "x{B}|¶"},
        {"false, off and none switch off", para(run("x", "<w:b w:val=\"false\"/><w:u w:val=\"none\"/>"), "Under")
             + para(run("y", "<w:i/><w:i w:val=\"off\"/>")), "x¶y¶"},
        {"on and 1 switch on", para(run("x", "<w:b w:val=\"on\"/><w:strike w:val=\"1\"/>")), "x{BS}|¶"},
        {"a character style replaces the paragraph style",
         para(run("x", "<w:rStyle w:val=\"Strong\"/>"), "Ital"), "x{B}|¶"},
        {"runs carry their own formats", para(run("a", "<w:b/>") + run("b")), "a{B}|b¶"},
        {"paragraph mark formatting does not reach the text",
         "<w:p><w:pPr><w:rPr><w:b/></w:rPr></w:pPr>" + run("a") + "</w:p>", "a¶"},
        {"an unknown style is ignored", para(run("a"), "Missing"), "a¶"},
        {"the document defaults apply nowhere", para(run("a")), "a¶"},
        {"tab, carriage return and line break in a run",
         para("<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:cr/><w:t>c</w:t><w:br/><w:t>d</w:t>"
              "<w:br w:type=\"textWrapping\"/><w:t>e</w:t></w:r>"),
         "a\tb\nc\nd\ne¶"},
        {"page and column breaks end no line",
         para("<w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t><w:br w:type=\"column\"/></w:r>"), "ab¶"},
        {"tab stop definitions are no text",
         "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>"
         "<w:r><w:tab/><w:t>a</w:t></w:r></w:p>",
         "\ta¶"},
        {"field instructions, drawings and objects give no text",
         para(run("a") + "<w:r><w:instrText>HYPERLINK x</w:instrText></w:r>"
              + "<w:r><w:drawing><w:p><w:r><w:t>box</w:t></w:r></w:p></w:drawing></w:r>"
              + "<w:r><w:object><w:t>obj</w:t></w:object></w:r>" + run("b")),
         "ab¶"},
        {"ignored regions nest",
         para("<w:r><w:drawing><w:object></w:object><w:t>still inside</w:t></w:drawing></w:r>" + run("after")),
         "after¶"},
        {"text outside w:t is dropped", para("<w:r>loose<w:t>kept</w:t>loose</w:r>"), "kept¶"},
        {"w:t of another namespace is no text",
         para("<w:r><x:t xmlns:x=\"urn:other\">no</x:t><w:t>yes</w:t></w:r>"), "yes¶"},
        {"runs inside hyperlinks, insertions and tables",
         "<w:tbl><w:tr><w:tc>" + para("<w:hyperlink>" + run("a") + "</w:hyperlink><w:ins>" + run("b") + "</w:ins>")
             + "</w:tc></w:tr></w:tbl>",
         "ab¶"},
        {"symbol font characters: Symbol's map to Unicode, others keep their code",
         para("<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t><w:sym w:font=\"Symbol\" w:char=\"F061\"/>"
              "<w:sym w:font=\"Symbol\" w:char=\"F0A3\"/><w:sym w:font=\"symbol\" w:char=\"62\"/></w:r>"
              "<w:r><w:sym w:font=\"Wingdings\" w:char=\"F0E0\"/><w:sym w:font=\"Symbol\" w:char=\"F0F0\"/>"
              "<w:sym w:font=\"Symbol\" w:char=\"zz\"/><w:sym w:font=\"Symbol\"/></w:r>"),
         "xα≤β{B}|\xEF\x83\xA0\xEF\x83\xB0¶"},
        {"characters beyond the BMP", para(run("\xF0\x9F\x98\x80 &amp; &#x10437;")), "😀 & 𐐷¶"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.body), c.runs);
    }
}

// Text set in the Symbol font that holds the font's bytes at F020..F0FF, as
// Word writes what is typed in that font, reads as the characters Word shows.
TEST(DocxTest, SymbolFontTextReadsAsItsCharacters)
{
    const auto fonts = [](const std::string& ascii, const std::string& hAnsi) {
        return "<w:rFonts w:ascii=\"" + ascii + "\" w:hAnsi=\"" + hAnsi + "\"/>";
    };
    struct Case {
        const char* what;
        std::string body;
        std::string runs;
    };
    const Case cases[] = {
        {"Symbol: parentheses, Greek and signs", para(run("\uF028\uF061\uF0B3\uF029", fonts("Symbol", "Symbol"))),
         "(\u03B1\u2265)¶"},
        {"the font in any case, named for high characters only",
         para(run("x\uF062y", fonts("Calibri", "symbol"))), "x\u03B2y¶"},
        {"other characters of a Symbol run stay", para(run("a \uF020b", fonts("Symbol", "Symbol"))), "a  b¶"},
        {"with the run's formats", para(run("\uF0B9", "<w:b/>" + fonts("Symbol", "Symbol"))), "\u2260{B}|¶"},
        {"another font keeps the code", para(run("\uF0E0", fonts("Wingdings", "Wingdings"))), "\uF0E0¶"},
        {"the next run without the font keeps it",
         para(run("\uF061", fonts("Symbol", "Symbol")) + run("\uF061")), "\u03B1\uF061¶"},
        {"the paragraph mark's font reaches no run",
         "<w:p><w:pPr><w:rPr>" + fonts("Symbol", "Symbol") + "</w:rPr></w:pPr>" + run("\uF061") + "</w:p>",
         "\uF061¶"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream package(makeZip({{"word/document.xml", documentXml(c.body)}}));
        EXPECT_EQ(formatsOf(readDocx(package)), c.runs);
    }
}

TEST(DocxTest, NamespaceIsMatchedByUriNotPrefix)
{
    const std::string body = "<wp:p><wp:r><wp:rPr><wp:b/></wp:rPr><wp:t>x</wp:t></wp:r></wp:p>";
    EXPECT_EQ(read(body, "wp"), "x{B}|¶");
    // The strict namespace is WordprocessingML as well.
    const std::string strict = "<document xmlns=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"><body>"
                               "<p><r><rPr><i/></rPr><t>y</t></r></p></body></document>";
    EXPECT_EQ(formatsOf(readDocxDocument(strict, {})), "y{I}|¶");
}

TEST(DocxTest, StylesTakeTheirOwnFormats)
{
    const DocxStyles styles = readDocxStyles(stylesXml(
        "<w:style w:styleId=\"A\"><w:rPr><w:b w:val=\"0\"/><w:i/><w:strike w:val=\"false\"/></w:rPr></w:style>"
        "<w:style><w:rPr><w:u/></w:rPr></w:style>"
        "<w:style w:styleId=\"B\"><w:basedOn w:val=\"A\"/></w:style>"));
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles.front().id, "A");
    std::string kinds;
    for (const auto& format : styles.front().formats)
        kinds += std::to_string(format->getKind());
    // Not bold, not struck; the underline of the style without an id joins A.
    EXPECT_EQ(kinds, "23");
    EXPECT_TRUE(styles.back().formats.empty()) << "B inherits nothing";
    EXPECT_TRUE(readDocxStyles(stylesXml("")).empty());
}

TEST(DocxTest, MalformedOrHostileXmlIsAnError)
{
    struct Case {
        const char* what;
        std::string xml;
        const char* message;
    };
    const Case cases[] = {
        {"unclosed element", documentXml("<w:p>"), "line 2"},
        {"not XML", "just text", "word/document.xml"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><d>&x;</d>",
         "document type"},
        {"entity expansion", "<!DOCTYPE d [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><d>&b;</d>",
         "document type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readDocxDocument(c.xml, {});
            ADD_FAILURE() << "no error";
        } catch (const DocxError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(DocxTest, ReadsAPackageInMemory)
{
    const std::string body = para(run("a", "<w:rStyle w:val=\"Strong\"/>") + run("b"));
    std::istringstream withStyles(makeZip({{"word/document.xml", documentXml(body)}, {"word/styles.xml", kStyles}}));
    EXPECT_EQ(formatsOf(readDocx(withStyles)), "a{B}|b¶");

    std::istringstream withoutStyles(makeZip({{"word/document.xml", documentXml(body + para(run("c", "<w:i/>")))}}));
    EXPECT_EQ(formatsOf(readDocx(withoutStyles)), "ab¶|c{I}|¶");
}

TEST(DocxTest, BrokenPackagesAreErrors)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"not a zip", "PK but not really a zip file at all", "no valid docx"},
        {"empty file", "", "no valid docx"},
        {"no main part", makeZip({{"word/other.xml", "<x/>"}}), "no word/document.xml"},
        {"broken styles", makeZip({{"word/document.xml", documentXml("")}, {"word/styles.xml", "<w:styles"}}),
         "word/styles.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.bytes);
        try {
            readDocx(in);
            ADD_FAILURE() << "no error";
        } catch (const DocxError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    try {
        readDocxFile("/nonexistent/folder/file.docx");
        ADD_FAILURE() << "no error";
    } catch (const DocxError& e) {
        EXPECT_NE(std::string(e.what()).find("Failed to open file /nonexistent/folder/file.docx"), std::string::npos);
    }
}

namespace {

// Endless spaces, so a huge part can be packed without holding it in memory.
class SpaceSource : public std::streambuf {
public:
    explicit SpaceSource(std::size_t size) : m_left(size) { std::fill(std::begin(m_buffer), std::end(m_buffer), ' '); }

protected:
    int_type underflow() override
    {
        if (m_left == 0)
            return traits_type::eof();
        const std::size_t n = std::min(m_left, sizeof m_buffer);
        m_left -= n;
        setg(m_buffer, m_buffer, m_buffer + n);
        return traits_type::to_int_type(m_buffer[0]);
    }

private:
    char m_buffer[1 << 16];
    std::size_t m_left;
};

} // namespace

TEST(DocxTest, PackagesBeyondTheLimitsAreRefused)
{
    {
        SCOPED_TRACE("a part that unpacks beyond the size limit");
        std::ostringstream out;
        Poco::Zip::Compress zip(out, true);
        SpaceSource spaces(kMaxPartBytes + 1);
        std::istream in(&spaces);
        zip.addFile(in, Poco::DateTime(), Poco::Path("word/document.xml", Poco::Path::PATH_UNIX),
                    Poco::Zip::ZipCommon::CM_DEFLATE, Poco::Zip::ZipCommon::CL_SUPERFAST);
        zip.close();
        std::istringstream package(out.str());
        // A bound met, named to the user, not a broken file.
        try {
            readDocx(package);
            ADD_FAILURE() << "no error";
        } catch (const qv::import::LimitError& e) {
            EXPECT_EQ(e.bound(), qv::import::Bound::EntryBytes);
            EXPECT_EQ(e.limit(), kMaxPartBytes);
            EXPECT_EQ(e.entry(), "word/document.xml");
        }
    }
    {
        SCOPED_TRACE("too many entries");
        std::map<std::string, std::string> parts;
        for (std::size_t i = 0; i <= kMaxZipEntries; ++i)
            parts["media/" + std::to_string(i)] = "";
        std::istringstream package(makeZip(parts));
        try {
            readDocx(package);
            ADD_FAILURE() << "no error";
        } catch (const qv::import::LimitError& e) {
            EXPECT_EQ(e.bound(), qv::import::Bound::Entries);
            EXPECT_NE(std::string(e.what()).find("entries"), std::string::npos) << e.what();
        }
    }
}

namespace {

std::string repeated(const std::string& part, std::size_t count)
{
    std::string out;
    out.reserve(part.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += part;
    return out;
}

// Tables nested in tables, with an empty element at each level.
std::string nestedTables(int depth)
{
    return repeated("<w:tbl><w:tab/>", static_cast<std::size_t>(depth)) + repeated("</w:tbl>", static_cast<std::size_t>(depth));
}

} // namespace

// Each bound stops the parse as it is passed, and the message names it.
// The parts within them read as ever.
TEST(DocxTest, PartsBeyondTheBoundsAreRefusedNamingTheBound)
{
    using qv::import::kMaxXmlDepth;
    // w:document and w:body stand above the tables, a w:tab in the innermost.
    const int depth = kMaxXmlDepth - 3;
    const std::string deeper = "deeper than " + std::to_string(kMaxXmlDepth) + " levels";
    const struct {
        const char* what;
        std::function<void()> read;
        std::string mentions;
    } rows[] = {
        {"a document nested deeper", [&] { readDocxDocument(documentXml(nestedTables(kMaxXmlDepth)), {}); },
         "word/document.xml nests elements " + deeper},
        {"styles nested deeper", [&] { readDocxStyles(stylesXml(nestedTables(kMaxXmlDepth))); },
         "word/styles.xml nests elements " + deeper},
        {"more styles than Word keeps",
         [&] { readDocxStyles(stylesXml(repeated("<w:style w:styleId=\"s\"/>", kMaxStyles + 1))); },
         "more than " + std::to_string(kMaxStyles) + " styles"},
        {"a longer text", [&] { readDocxDocument(documentXml(para(run("abcde"))), {}, {4, 10}); },
         "longer than 4 characters"},
        {"more runs", [&] { readDocxDocument(documentXml(para(run("a") + run("b", "<w:b/>") + run("c"))), {}, {10, 2}); },
         "more than 2 times"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            row.read();
            ADD_FAILURE() << "no error";
        } catch (const qv::import::LimitError& e) {
            EXPECT_NE(std::string(e.what()).find(row.mentions), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(qvtest::textOf(readDocxDocument(documentXml(nestedTables(depth) + para(run("deep"))), {})),
              repeated("\t", static_cast<std::size_t>(depth)) + "deep¶");
    EXPECT_NO_THROW(readDocxStyles(stylesXml(nestedTables(depth))));
}
