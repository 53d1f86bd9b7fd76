/*
 * Builds small XML projects as strings, loads them through XmlDocument and checks what comes back:
 * the result, the message, the printed output, and the tree as read through XmlElement handles.
 * Most input comes from a minimal frame or from a sample project with a few strings replaced, so a
 * case differs from valid input just where it means to. Several tests reuse one document over many
 * loads, because a refused load must leave the earlier tree in place. Settings such as limits and
 * compact mode are made before the load they govern. Other tests check writing, where text that
 * does not load again must leave the old file untouched.
 */
#include <gtest/gtest.h>

#include <wx/log.h>

#include "ProjectSamples.h"
#include "TempDir.h"
#include "project/FileStreams.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"

using qvtest::Generation;

namespace {

// Collects the log records written while it lives.
class LogCapture : public wxLog {
public:
    // SetActiveTarget returns the target it replaces, so installing this object and remembering
    // the old one is a single step. The level is saved as well, before the body changes it.
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)), m_level(wxLog::GetLogLevel())
    {
        // Lets records up to message level through whatever level was set before, so an error
        // record reaches the capture.
        wxLog::SetLogLevel(wxLOG_Message);
    }
    ~LogCapture() override
    {
        // The target must be put back before this object is gone, as wxLog would otherwise keep a
        // pointer to a dead local variable.
        wxLog::SetActiveTarget(m_previous);
        wxLog::SetLogLevel(m_level);
    }
    std::string text;

protected:
    // The level is dropped, so tests that look for "ERROR: " depend on that word being in the text
    // itself. The line feed keeps records apart.
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override
    {
        text += message.utf8_string() + "\n";
    }

private:
    wxLog* m_previous;
    wxLogLevel m_level;
};

// What one load gives: the return value, the document's error message and what was printed to
// standard output meanwhile.
struct LoadResult {
    bool ok;
    std::string message;
    std::string out;
};

// The caller keeps the document, so it can load several inputs in turn and look at the tree
// afterwards. The load has to run between the start and the end of the capture, and captures of
// standard output cannot be nested, so callers must not hold one open themselves.
LoadResult loadBytes(XmlDocument& document, const std::string& xml)
{
    ::testing::internal::CaptureStdout();
    const bool ok = document.loadFromMemory(xml);
    return {ok, document.getErrorMessage(), ::testing::internal::GetCapturedStdout()};
}

// A count of zero or less gives an empty string.
std::string repeat(const std::string& part, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += part;
    return result;
}

const std::string ns = QV_NAMESPACE_2020;

// Puts both arguments in unescaped, so they may hold markup, broken markup or raw bytes. The frame
// has seven elements: project, texts, text, content, p, codes and groups. The first five are
// nested, so the paragraph's content starts at level six. Bounds in the tests below are worked out
// from these numbers, so a change to the frame changes them too.
std::string project(const std::string& prolog, const std::string& paragraph)
{
    // The prolog goes between the XML declaration and the root, the place where XML allows a
    // DOCTYPE or a comment.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog + "<qv:project xmlns:qv=\"" + ns +
           "\"><qv:texts><qv:text title=\"t\" id=\"t_0\"><qv:content><qv:p>" + paragraph +
           "</qv:p></qv:content></qv:text></qv:texts><qv:codes/><qv:groups/></qv:project>";
}

// A document for a table of cases, with the namespace of its elements.
struct NamespacedXml {
    const char* what;
    std::string xml;
    // The namespace a test binds to qv or passes to getChild. It belongs to the elements, whatever
    // prefix the text gives them.
    std::string namespaceUri;
};

} // namespace

// Loads a valid project once and then feeds broken ones to the same document. Each must fail with
// the common opening and a reason after it, and the first tree must still answer.
TEST(XmlDocument, HostileAndBrokenInputFailsWithAMessage)
{
    const std::string valid = qvtest::sampleProject(Generation::Current);
    // Each entity from b to h holds ten references to the one before it, so expanding &h; would
    // give ten million copies of a. The row expects the refusal to name the DOCTYPE, not the size.
    const std::string laughs =
        "<!DOCTYPE qv:project [<!ENTITY a \"lollollollollollollollollollol\">" +
        std::string("<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">") +
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
        "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>";
    const struct {
        const char* what;
        std::string xml;
        // Left empty where no certain word is required: searching for an empty string finds it at
        // position 0, so that check then passes for any message.
        const char* mentions = "";
    } rows[] = {
        {"an empty file", ""},
        {"white space only", " \r\n "},
        {"a truncated file", valid.substr(0, valid.size() / 2)},
        {"an external entity",
         project("<!DOCTYPE qv:project [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>", "&x;"), "DOCTYPE"},
        {"a parameter entity fetching a DTD",
         project("<!DOCTYPE qv:project [<!ENTITY % d SYSTEM \"http://127.0.0.1:9/x.dtd\"> %d;]>", "x"), "DOCTYPE"},
        {"an external DTD", project("<!DOCTYPE qv:project SYSTEM \"http://127.0.0.1:9/x.dtd\">", "x"), "DOCTYPE"},
        {"billion laughs", project(laughs, "&h;"), "DOCTYPE"},
        {"a harmless DOCTYPE", project("<!DOCTYPE qv:project>", "x"), "DOCTYPE"},
        {"a wrong root element", "<qv:projects xmlns:qv=\"" + ns + "\"/>"},
        {"a root without namespace", "<project><texts/><codes/><groups/></project>"},
        {"an unknown namespace with a schema location",
         "<p:project xmlns:p=\"urn:x\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"urn:x http://127.0.0.1:9/x.xsd\"/>"},
        {"a NUL byte", project("", std::string("a\0b", 3))},
        {"invalid UTF-8", project("", "a\xC3\x28")},
        {"an undefined entity", project("", "&nbsp;")},
        {"a character reference XML forbids", project("", "&#1;")},
    };
    XmlDocument document;
    // This load has to succeed first, or there would be no earlier tree for the check at the end
    // of the loop.
    ASSERT_TRUE(document.loadFromMemory(valid));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const LoadResult result = loadBytes(document, row.xml);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.starts_with("Validation of XML failed.")) << result.message;
        // The length compared includes the blank after the full stop, so a message of the opening
        // alone, with no reason, fails here.
        EXPECT_GT(result.message.size(), std::string("Validation of XML failed. ").size());
        EXPECT_NE(result.message.find(row.mentions), std::string::npos) << result.message;
        // The document loaded before stays usable.
        EXPECT_EQ(document.getRootElement().getLocalName(), "project");
    }
}

// The bounds stop the parse as it passes them, before the tree takes the
// memory or the scanner the time, and the message names the bound. A file
// within them is refused for nothing but what is wrong with it.
TEST(XmlDocument, DocumentsBeyondTheBoundsAreRefusedWhileParsed)
{
    // The root, texts, text, content and p stand above the paragraph's content.
    const int depth = XmlLimits().maxDepth - 5;
    // Built from the default limit so that the expected message follows it. With 256 levels, depth
    // is 251, and 252 nested elements inside the five of the frame reach level 257, one too deep.
    const std::string deeper = "deeper than " + std::to_string(XmlLimits().maxDepth) + " levels";
    // Narrows two bounds and leaves the depth at its default. A thousand empty elements and the
    // seven of the frame make 1007, over the 1000 allowed. In the attribute row neither value of
    // 5000 characters passes 10000 alone, so values must be added up across elements.
    XmlLimits small;
    small.maxElements = 1000;
    small.maxCharacters = 10000;
    const struct {
        const char* what;
        std::string xml;
        XmlLimits limits;
        std::string mentions;
    } rows[] = {
        {"elements nested deeper", project("", repeat("<a>", depth + 1) + repeat("</a>", depth + 1)), {}, deeper},
        {"elements nested deeper among empty ones",
         project("", repeat("<a><b/>", depth + 1) + repeat("</a>", depth + 1)), {}, deeper},
        {"more elements", project("", repeat("<b/>", 1000)), small, "more than 1000 elements"},
        {"more characters of text", project("", std::string(10000, 'x')), small, "more than 10000 characters"},
        {"more characters in attribute values",
         project("", "<b c=\"" + std::string(5000, 'x') + "\"/><b c=\"" + std::string(5000, 'x') + "\"/>"), small,
         "more than 10000 characters"},
    };
    XmlDocument document;
    ASSERT_TRUE(document.loadFromMemory(project("", "x")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The limits replace those of the row before and apply to the load that follows. The tree
        // already held is not measured again.
        document.setLimits(row.limits);
        const LoadResult result = loadBytes(document, row.xml);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(row.mentions), std::string::npos) << result.message.substr(0, 200);
        // Tells a refusal by a bound from one for invalid content, which has the same return
        // value.
        EXPECT_TRUE(document.passedBound());
        EXPECT_EQ(document.getRootElement().getLocalName(), "project");
    }

    // Back to the defaults, now with exactly 251 nested elements, which end on level 256 and are
    // still allowed. The load fails all the same, as the schema does not know these elements, so
    // the flag must be false again although the rows before had set it.
    document.setLimits({});
    const LoadResult within = loadBytes(document, project("", repeat("<a>", depth) + repeat("</a>", depth)));
    EXPECT_TRUE(within.message.starts_with("Validation of XML failed.")) << within.message;
    EXPECT_FALSE(document.passedBound());
}

// The elements and their depth are counted over the bytes before the parse
// builds anything, so a file beyond the bounds costs no tree: refused even
// where its first lines would fail the parse. Markup that only looks like
// elements (comments, CDATA, processing instructions, quoted values) is not
// counted, so a file within the bounds is never refused by the count.
TEST(XmlDocument, BoundsAreCountedBeforeAnythingIsParsed)
{
    // The seven elements of the frame, five of them nested around the text.
    XmlLimits tight;
    // Exactly what the frame needs, with nothing to spare: a single lookalike counted as an
    // element would make eight, or a sixth level, and the row would be refused.
    tight.maxElements = 7;
    tight.maxDepth = 5;
    XmlLimits few;
    // The depth stays at its default here, so only the number of elements can refuse the row that
    // uses it.
    few.maxElements = 7;
    const std::string lookalikes = "<!-- <a><a><a> --><![CDATA[<a><a></a>]]><?pi <a><a> ?>";
    // The broken starts close a with b, which ends a parse at once. A message naming the bound
    // therefore shows that the count ran first and went on past the error: the frame's seven
    // elements with a and b make nine, over seven. The quoted "/>" and ">" must neither end a tag
    // nor make it look empty, or the nesting would be counted too low.
    const struct {
        const char* what;
        std::string xml;
        XmlLimits limits;
        std::string refused; // empty: loads
    } rows[] = {
        {"more elements after a broken start", project("", "<a></b>" + repeat("<b/>", 1)), few,
         "more than 7 elements"},
        {"deeper after a broken start", project("", "<a></b>" + repeat("<a>", 300)), {}, "deeper than 256 levels"},
        {"deeper after a broken start among quotes with '>'",
         project("", "<a></b><x y='/>'>" + repeat("<a z=\">\">", 300)), {}, "deeper than 256 levels"},
        {"lookalikes in text are not counted", project("<!-- <a><a> -->\n", lookalikes + lookalikes), tight, ""},
        {"a title holding '>' and '/'", qvtest::withReplacements(project("", "x"), {{"title=\"t\"", "title=\"a>/\""}}), tight,
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new document for each row, so that neither limits nor flag carry over from the row
        // before.
        XmlDocument document;
        document.setLimits(row.limits);
        const LoadResult result = loadBytes(document, row.xml);
        if (row.refused.empty()) {
            EXPECT_TRUE(result.ok) << result.message;
        } else {
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.message.find(row.refused), std::string::npos) << result.message;
            EXPECT_TRUE(document.passedBound());
        }
    }
}

// A file is refused for its first error, so a flood of them (codings of
// millions of missing codes) is not reported line by line.
TEST(XmlDocument, ReportingStopsAfterAHundredErrors)
{
    // Each coding names a code that the empty codes element does not hold, so there are 150 errors
    // to report, well over the hundred allowed.
    std::string codings;
    for (int i = 0; i < 150; ++i)
        codings += "<qv:coding code=\"none_" + std::to_string(i) + "\" start=\"0\" length=\"1\"/>";
    const std::string xml =
        "<qv:project xmlns:qv=\"" + ns + "\"><qv:texts><qv:text title=\"t\" id=\"t_0\"><qv:content><qv:p>ab</qv:p>"
        "</qv:content><qv:codings>" + codings + "</qv:codings></qv:text></qv:texts><qv:codes/><qv:groups/></qv:project>";
    XmlDocument document;
    const LoadResult result = loadBytes(document, xml);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.starts_with("Validation of XML failed.")) << result.message;
    EXPECT_NE(result.message.find("never declared"), std::string::npos) << result.message;
    std::size_t errors = 0;
    // The step past each hit keeps the search from finding the same one again. The closing bracket
    // and exact words leave out fatal errors, which are printed under another label.
    for (std::size_t at = 0; (at = result.out.find("[XERCES ERROR]", at)) != std::string::npos; ++at)
        ++errors;
    EXPECT_EQ(errors, 100u) << result.out.substr(0, 500);
    EXPECT_NE(result.out.find("reading stopped"), std::string::npos);
}

TEST(XmlDocument, ProblemsGoToStandardOutputAndTheLog)
{
    XmlDocument document;
    {
        // Lives only in this block, so the second block starts with empty text and the earlier log
        // target is back in between.
        LogCapture log;
        const LoadResult result = loadBytes(document, "<qv:project xmlns:qv=\"" + ns + "\">");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.out.find("[XERCES FATAL ERROR] "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(" in line 1:"), std::string::npos) << result.out;
        EXPECT_NE(log.text.find("ERROR: [XERCES FATAL ERROR] "), std::string::npos) << log.text;
    }
    {
        LogCapture log;
        // Well-formed but invalid: the lower case colour breaks a rule of the schema, so the error
        // is an ordinary one and not fatal.
        const std::string invalid = qvtest::withReplacements(
            qvtest::sampleProject(Generation::Current), {{"#FF0000", "#ff0000"}});
        const LoadResult result = loadBytes(document, invalid);
        EXPECT_FALSE(result.ok);
        // The validity error names the line of the offending attribute.
        EXPECT_NE(result.out.find("[XERCES ERROR] "), std::string::npos) << result.out;
        // The number depends on the layout of the sample project. Adding or removing lines above
        // the colour there means changing it here.
        EXPECT_NE(result.message.find(" in line 40:"), std::string::npos) << result.message;
        EXPECT_NE(result.out.find("Validation of XML failed."), std::string::npos);
        EXPECT_NE(log.text.find("ERROR: Validation of XML failed."), std::string::npos) << log.text;
    }
}

TEST(XmlDocument, ReadsFilesAndReportsMissingOnes)
{
    qvtest::TempDir dir;
    // The name holds a blank and a letter outside ASCII, given as UTF-8 bytes, so the path has to
    // survive the way through wxString.
    const auto path = dir.file("Projekt \xC3\xBC.qvl3");
    qvtest::writeFileBytes(path, qvtest::sampleProject(Generation::Current));
    XmlDocument document;
    EXPECT_TRUE(document.load(wxString::FromUTF8(path.string())));
    EXPECT_TRUE(document.getErrorMessage().empty());

    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(document.load(wxString::FromUTF8(dir.file("missing.qvl3").string())));
    ::testing::internal::GetCapturedStdout();
    // A file that cannot be opened gets a message of its own, without the opening used for failed
    // validation.
    EXPECT_TRUE(document.getErrorMessage().starts_with("Failed to open file "));
    EXPECT_NE(document.getErrorMessage().find("missing.qvl3"), std::string::npos);
}

TEST(XmlDocument, ControlBytesBecomeBlanksAndLineFeedsStay)
{
    XmlDocument document;
    document.bindPrefix("qv", ns);
    // The literals are split because a hexadecimal escape takes in all hex digits that follow:
    // "\x0Bb" would be read as one escape.
    ASSERT_TRUE(loadBytes(document, project("", "a\x0B" "b\x1F" "c\nd")).ok);
    const XmlElement p = document.selectElement("/qv:project/qv:texts/qv:text/qv:content/qv:p");
    // One blank stands for one control byte, so the text keeps its seven characters and positions
    // in it do not shift. A NUL byte is different: the table of broken input expects it to be
    // refused.
    EXPECT_EQ(p.getText(), "a b c\nd");
}

TEST(XmlDocument, OrdinaryEntityReferencesAreNotLimited)
{
    // A long text full of escaped characters is normal content, not an attack.
    XmlDocument document;
    document.bindPrefix("qv", ns);
    ASSERT_TRUE(loadBytes(document, project("", repeat("&amp;&lt;&#x263A;", 50000))).ok);
    const XmlElement p = document.selectElement("/qv:project/qv:texts/qv:text/qv:content/qv:p");
    // Three references in each of the 50000 repeats, each read as one character, make 150000.
    EXPECT_EQ(p.getWideText().size(), 150000u);
    EXPECT_EQ(p.getWideText().substr(0, 3), L"&<\u263A");
}

TEST(XmlDocument, ElementsAreFoundByNamespaceWhateverPrefixTheFileUses)
{
    const std::string older = qvtest::sampleProject(Generation::Older);
    const std::string current = qvtest::sampleProject(Generation::Current);
    const NamespacedXml rows[] = {
        {"the older generation", older, QV_NAMESPACE_2013},
        {"the current generation", current, ns},
        {"another prefix", qvtest::withReplacements(current, {{"xmlns:qv=", "xmlns:q="}}), ns},
        {"a default namespace",
         qvtest::withReplacements(current, {{"xmlns:qv=", "xmlns:q=\"urn:other\" xmlns="}}), ns},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string xml = row.xml;
        // With xmlns="..." the elements must carry no prefix, since q is bound to another
        // namespace in that row. In the other row they take q.
        if (xml.find("xmlns:q=") != std::string::npos) {
            // Rewrite every element prefix the way the file's own writer would.
            const std::string to = xml.find("xmlns:q=\"urn:other\"") != std::string::npos ? "" : "q:";
            // The position need not move on after a replacement, because neither "q:" nor nothing
            // contains "qv:" again. The declaration xmlns:qv= has no colon after qv and so was
            // changed separately, in the table.
            for (std::size_t at = 0; (at = xml.find("qv:", at)) != std::string::npos;)
                xml.replace(at, 3, to);
        }
        XmlDocument document;
        // Here qv is the prefix used in the paths and is bound to the row's namespace. It need not
        // occur in the file at all.
        document.bindPrefix("qv", row.namespaceUri);
        ASSERT_TRUE(loadBytes(document, xml).ok) << xml;
        const XmlElement codes = document.selectElement("/qv:project/qv:codes");
        ASSERT_TRUE(codes);
        EXPECT_EQ(codes.getNamespaceUri(), row.namespaceUri);
        // Several matches: the first in document order.
        const XmlElement code = document.selectElement("qv:code", codes);
        EXPECT_EQ(code.getAttribute("name"), "A");
        EXPECT_EQ(code.getNextSiblingElement().getAttribute("parent"), "c_0");
        EXPECT_EQ(codes.getChildElementCount(), 2u);
        // Relative paths from an element, and a direct child lookup.
        const XmlElement text = document.selectElement("/qv:project/qv:texts/qv:text");
        const XmlElement content = document.selectElement("qv:content", text);
        // Two ways to the same node, by path and by direct lookup, must give equal handles.
        EXPECT_EQ(content, text.getChild(row.namespaceUri.c_str(), "content"));
        EXPECT_EQ(content.getFirstChildElement().getWideText(), L"ab");
        EXPECT_EQ(content.getFirstChildElement().getNextSiblingElement().getWideText(), L"\uF475c");
        EXPECT_EQ(text.getWideAttribute("title"), L"Interview \u00E4");
        // Nothing matches: a null handle, which answers nothing.
        EXPECT_FALSE(document.selectElement("/qv:project/qv:nothing"));
        EXPECT_FALSE(text.getChild("urn:other", "content"));
        EXPECT_EQ(XmlElement().getAttribute("x"), "");
    }
}

// A text of megabytes: the tree outgrows its first blocks of memory, stays
// whole, and takes queries after the parse.
TEST(XmlDocument, ALargeTreeIsReadWholeAndQueriedAfterwards)
{
    std::string paragraph;
    std::size_t codePoints = 0;
    for (int i = 0; paragraph.size() < 6'000'000; ++i) {
        const std::string sentence = "Satz " + std::to_string(i) + " \xC3\xA4 ";
        paragraph += sentence;
        // The umlaut takes two bytes but is one code point, so a sentence has one code point fewer
        // than bytes.
        codePoints += sentence.size() - 1;
    }
    // One character beyond the 16-bit range, read from two UTF-16 units.
    paragraph += "\xF0\x9F\x98\x80";
    ++codePoints;
    XmlDocument document;
    ASSERT_TRUE(document.loadFromMemory(project("", paragraph))) << document.getErrorMessage();
    document.bindPrefix("qv", ns);
    XmlElement found;
    // The repeated searches run over the finished tree, and the handle from the last one must
    // still read the whole text.
    for (int i = 0; i < 2000; ++i)
        found = document.selectElement("//qv:p");
    ASSERT_TRUE(found);
    std::wstring text = L"before";
    found.appendOwnText(text);
    // Units are UTF-16 units, where the last character takes two, hence one more than the code
    // points.
    EXPECT_EQ(found.getOwnTextUnits(), codePoints + 1);
    // The text is appended after the six characters of "before". The last character counts once
    // here, so this expects a wchar_t wide enough for a whole code point.
    ASSERT_EQ(text.size(), codePoints + 6);
    EXPECT_EQ(text.substr(0, 15), L"beforeSatz 0 \u00E4 ");
    EXPECT_EQ(text.back(), static_cast<wchar_t>(0x1F600));
}

TEST(XmlDocument, BadPathsThrowXmlError)
{
    XmlDocument document;
    ASSERT_TRUE(loadBytes(document, qvtest::sampleProject(Generation::Current)).ok);
    // The prefix zz is bound to nothing. The next path has a known prefix but an open bracket, and
    // the last asks a document that has loaded nothing.
    EXPECT_THROW(document.selectElement("/zz:project/zz:codes"), XmlError);
    EXPECT_THROW(document.selectElement("/qv:project["), XmlError);
    XmlDocument empty;
    EXPECT_THROW(empty.selectElement("/qv:project"), XmlError);
}

TEST(XmlDocument, IntegerAttributes)
{
    // White space around the number, a plus sign and leading zeros are accepted, and the range is
    // that of a 32-bit int: 2147483647 is read, 2147483648 is refused and not wrapped. In the
    // refused rows the number is not looked at.
    const struct {
        const char* value;
        bool valid;
        int number;
    } rows[] = {
        {"42", true, 42},
        {" 42 ", true, 42},
        {"\t7\n", true, 7},
        {"+7", true, 7},
        {"-3", true, -3},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999", false, 0},
        {"", false, 0},
        {"4x2", false, 0},
        {"4 2", false, 0},
        {"+", false, 0},
        {"+-1", false, 0},
        {"1.0", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("value \"") + row.value + "\"");
        XmlDocument document;
        // The value goes into an attribute the schema leaves free.
        ASSERT_TRUE(loadBytes(document, qvtest::withReplacements(
                                            qvtest::sampleProject(Generation::Current),
                                            {{"res=\"r_1\"", std::string("res=\"") + row.value + "\""}}))
                        .ok);
        const XmlElement text = document.selectElement("/qv:project/qv:texts/qv:text");
        if (row.valid) {
            EXPECT_EQ(document.getIntAttribute("res", text), row.number);
        } else {
            // A plain try is used because the message is checked too: it has to name the attribute
            // that was asked for.
            try {
                document.getIntAttribute("res", text);
                ADD_FAILURE() << "no exception";
            } catch (const XmlError& error) {
                EXPECT_NE(std::string(error.what()).find("\"res\""), std::string::npos) << error.what();
            }
        }
    }
}

TEST(XmlDocument, OnlyDocumentsThatLoadAgainAreSaved)
{
    qvtest::TempDir dir;
    const auto target = dir.file("p.qvl3");
    // The old content is what shows later whether a refused save touched the target.
    qvtest::writeFileBytes(target, "old");
    const std::string valid = project("", "a\nb");
    // Invalid against the schema, not well-formed, cut short, with a DOCTYPE:
    // the file is written beside the target while it is checked, and neither
    // replaces the old file nor stays behind.
    const std::string refused[] = {
        qvtest::withReplacements(valid, {{"id=\"t_0\"", ""}}),
        qvtest::withReplacements(valid, {{"</qv:p>", "</qv:q>"}}),
        valid.substr(0, valid.size() / 2),
        project("<!DOCTYPE qv:project>", "a"),
        "",
    };
    for (const std::string& xml : refused) {
        wxString error;
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(writeValidatedXmlFile(xml, wxString::FromUTF8(target.string()), &error)) << xml;
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(qvtest::readFileBytes(target), "old");
        EXPECT_NE(error.Find("Validation of XML failed."), wxNOT_FOUND) << error;
        // Counts the entries of the directory. One means that just the target is there and the
        // file written for checking is gone.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
            << xml;
    }

    wxString error;

    EXPECT_TRUE(writeValidatedXmlFile(valid, wxString::FromUTF8(target.string()), &error));
    // The file on disk has CR LF line ends, so it is compared with the converted text and not with
    // the string that was passed in.
    EXPECT_EQ(qvtest::readFileBytes(target), toCrLf(valid));
}

namespace {

// Every question the readers ask, asked of both trees element by element.
void expectSameTree(XmlElement full, XmlElement compact, const std::string& namespaceUri)
{
    // Includes a namespace declaration and a name that no element carries, so answers about
    // special and missing attributes are compared as well.
    static const char* const attributes[] = {"id", "title", "res", "name", "pos", "parent", "color", "start",
                                              "length", "code", "type", "ref", "time", "uri", "mimetype",
                                              "xmlns:qv", "absent"};
    // Goes on while either list has elements left, so a tree with extra siblings is noticed. The
    // assertion then leaves this call before a null handle is compared further; the calls above it
    // carry on.
    for (; full || compact; full = full.getNextSiblingElement(), compact = compact.getNextSiblingElement()) {
        ASSERT_EQ(static_cast<bool>(full), static_cast<bool>(compact));
        const std::string local = full.getLocalName();
        SCOPED_TRACE(local);
        EXPECT_EQ(compact.getLocalName(), local);
        EXPECT_EQ(compact.getNamespaceUri(), full.getNamespaceUri());
        EXPECT_TRUE(compact.hasName(full.getNamespaceUri(), local));
        EXPECT_FALSE(compact.hasName("urn:other", local));
        EXPECT_EQ(compact.getChildElementCount(), full.getChildElementCount());
        EXPECT_EQ(compact.hasChildNodes(), full.hasChildNodes());
        EXPECT_EQ(compact.getOwnTextUnits(), full.getOwnTextUnits());
        // Starts with a letter so that a tree that replaced the text instead of appending to it
        // would differ.
        std::wstring fullText = L"x";
        std::wstring compactText = L"x";
        full.appendOwnText(fullText);
        compact.appendOwnText(compactText);
        EXPECT_EQ(compactText, fullText);
        EXPECT_EQ(compact.getWideText(), full.getWideText());
        EXPECT_EQ(compact.getText(), full.getText());
        for (const char* name : attributes) {
            EXPECT_EQ(compact.hasAttribute(name), full.hasAttribute(name)) << name;
            EXPECT_EQ(compact.getAttribute(name), full.getAttribute(name)) << name;
            EXPECT_EQ(compact.getWideAttribute(name), full.getWideAttribute(name)) << name;
        }
        EXPECT_EQ(static_cast<bool>(compact.getChild(namespaceUri.c_str(), "content")),
                  static_cast<bool>(full.getChild(namespaceUri.c_str(), "content")));
        // Goes down one level. For an element without children both handles are null and the loop
        // there ends at once.
        expectSameTree(full.getFirstChildElement(), compact.getFirstChildElement(), namespaceUri);
    }
}

// The file with the prefix q instead of qv.
std::string otherPrefix(std::string xml)
{
    // Shortens the prefix in start and end tags alike, then the declaration is renamed to match.
    // Without that last step q would be unbound and the file would not load.
    for (std::size_t at = 0; (at = xml.find("qv:", at)) != std::string::npos;)
        xml.replace(at, 3, "q:");
    return qvtest::withReplacements(xml, {{"xmlns:qv=", "xmlns:q="}});
}

} // namespace

// A compact load answers every reader's question as the library's tree does,
// fails for the same reasons with the same message, and takes no paths.
TEST(XmlDocument, ACompactTreeAnswersAsTheLibrarysTree)
{
    const std::string current = qvtest::sampleProject(Generation::Current);
    const NamespacedXml rows[] = {
        {"the older generation", qvtest::sampleProject(Generation::Older), QV_NAMESPACE_2013},
        {"the current generation", current, ns},
        {"another prefix, a comment before the root", otherPrefix(project("<!-- before -->", "a")), ns},
        // Text in pieces: references, CDATA (an empty one too), a comment
        // and a processing instruction between them, characters beyond the
        // 16-bit range.
        {"text in pieces", project("", "a&amp;b<![CDATA[<c>]]><!-- d --><?pi e?>&#x1F600;f<![CDATA[]]>"), ns},
        {"a content of only a comment",
         qvtest::withReplacements(project("", "x"), {{"<qv:content><qv:p>x</qv:p></qv:content>",
                                                      "<qv:content><!-- none --></qv:content>"}}),
         ns},
        {"a content of only a processing instruction",
         qvtest::withReplacements(project("", "x"), {{"<qv:content><qv:p>x</qv:p></qv:content>",
                                                      "<qv:content><?pi?></qv:content>"}}),
         ns},
        {"an empty paragraph", project("", ""), ns},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        XmlDocument full;
        XmlDocument compact;
        // Chosen before the load, since it decides which kind of tree the load builds.
        compact.setCompact(true);
        ASSERT_TRUE(loadBytes(full, row.xml).ok) << full.getErrorMessage();
        ASSERT_TRUE(loadBytes(compact, row.xml).ok) << compact.getErrorMessage();
        expectSameTree(full.getRootElement(), compact.getRootElement(), row.namespaceUri);
        EXPECT_THROW(compact.selectElement("/qv:project"), XmlError);
    }

    const std::string broken[] = {
        "",
        current.substr(0, current.size() / 2),
        project("<!DOCTYPE qv:project>", "x"),
        "<qv:projects xmlns:qv=\"" + ns + "\"/>",
        qvtest::withReplacements(project("", "a"), {{"id=\"t_0\"", ""}}),
        project("", "a\xC3\x28"),
    };
    for (const std::string& xml : broken) {
        SCOPED_TRACE(xml.substr(0, 80));
        XmlDocument full;
        XmlDocument compact;
        compact.setCompact(true);
        // The ordinary load serves as the expected result, so no message is written out here. Both
        // the message and the printed output must match it exactly, which holds the two modes to
        // the same errors in the same order.
        const LoadResult expected = loadBytes(full, xml);
        const LoadResult result = loadBytes(compact, xml);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, expected.message);
        EXPECT_EQ(result.out, expected.out);
    }
}
