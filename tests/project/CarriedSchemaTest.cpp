// The carried schemas accept what the format allows and refuse what it does
// not. Xerces (the program's validator) and libxml2's xmllint, an independent
// implementation, must agree on every case, which catches a schema that only
// one validator's quirks make right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ProjectSamples.h"
#include "TempDir.h"
#include "project/CarriedSchemas.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"

using qvtest::Generation;
using qvtest::haveXmllint;
using qvtest::xmllintAccepts;

namespace {

// Gives the verdict of the program's own loader on a document in memory. What the load prints is
// captured and dropped, so refused cases do not clutter the test log. GoogleTest allows one
// capture of stdout at a time, so callers must not have one open.
bool xercesAccepts(const std::string& xml)
{
    XmlDocument document;
    ::testing::internal::CaptureStdout();
    const bool ok = document.loadFromMemory(xml);
    ::testing::internal::GetCapturedStdout();
    return ok;
}

// One row: the sample project of a generation, the text replacements that bring in the feature
// under test, and the verdict expected of both validators. With no replacements the sample is
// checked as it stands.
struct SchemaCase {
    const char* what;
    Generation generation;
    std::vector<std::pair<std::string, std::string>> replacements;
    bool valid;
    // libxml2's schema validator does not check that an IDREF names an ID of
    // the document; only Xerces, the program's validator, refuses those.
    bool xmllintChecks = true;
};

// The groups element is written out although it is empty, because this generation refuses a
// project without it, as a row of the table below shows.
const std::string emptyProject2020 =
    std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qv:project xmlns:qv=\"") +
    QV_NAMESPACE_2020 +
    "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
    QV_NAMESPACE_2020 + " qvl3-project.xsd\"><qv:texts/><qv:codes/><qv:groups/></qv:project>";

// Search text for the table below: it has to match the sample byte for byte, with its CR LF line
// ends and indentation.
const std::string resources =
    "<qv:resources>\r\n"
    "    <qv:resource id=\"r_1\" mimetype=\"audio/mpeg\" title=\"a\" uri=\"media/a.mp3\"/>\r\n"
    "  </qv:resources>";
const std::string stylings =
    "<qv:stylings>\r\n"
    "        <qv:styling start=\"0\" length=\"2\" type=\"bold\"/>\r\n"
    "        <qv:styling start=\"4\" length=\"1\" type=\"strikethrough\"/>\r\n"
    "      </qv:stylings>";

// Must stay below resources and stylings, which are copied into it during start-up in order of
// definition. A refused row should break one rule only, so some rows carry a second replacement.
// Giving the code c_1 the id t_0 also moves the coding that names c_1; otherwise the dangling
// reference would be refused too and hide the duplicate id. The text without id likewise sends its
// group member to c_0, which another row shows to be acceptable.
const std::vector<SchemaCase> schemaCases = {
    {"every element of the current generation", Generation::Current, {}, true},
    {"every element of the older generation", Generation::Older, {}, true},
    {"a content without paragraphs", Generation::Current,
     {{"<qv:content>\r\n            <qv:p>note</qv:p>\r\n          </qv:content>", "<qv:content/>"}},
     true},
    {"an empty resources element", Generation::Current, {{resources, "<qv:resources/>"}}, false},
    {"an empty stylings element", Generation::Current, {{stylings, "<qv:stylings/>"}}, false},
    {"an empty codings element", Generation::Current,
     {{"<qv:codings>\r\n            <qv:coding start=\"0\" length=\"4\" code=\"c_0\"/>\r\n"
       "          </qv:codings>",
       "<qv:codings/>"}},
     false},
    {"an empty timestamps element", Generation::Current,
     {{"<qv:timestamps>\r\n        <qv:timestamp pos=\"3\" time=\"00:00:01,500\"/>\r\n"
       "      </qv:timestamps>",
       "<qv:timestamps/>"}},
     false},
    {"one fractional digit of a time", Generation::Current, {{"00:00:01,500", "00:00:01,5"}}, true},
    {"a one-digit hour", Generation::Current, {{"00:00:01,500", "0:00:01,500"}}, false},
    {"a full stop before the milliseconds", Generation::Current, {{"00:00:01,500", "00:00:01.500"}},
     false},
    {"a lower-case colour", Generation::Current, {{"#FF0000", "#ff0000"}}, false},
    {"a colour of the wrong length", Generation::Current, {{"#FF0000", "#FF00000"}}, false},
    {"a code without colour", Generation::Current, {{" color=\"#FF0000\"", ""}}, true},
    {"a negative length", Generation::Current, {{"length=\"5\"", "length=\"-3\""}}, true},
    {"a negative start", Generation::Current, {{"start=\"0\" length=\"5\"", "start=\"-1\" length=\"5\""}},
     false},
    {"a position beyond 32 bits (left to the reader)", Generation::Current,
     {{"pos=\"3\"", "pos=\"99999999999\""}}, true},
    {"one id on a code and a text", Generation::Current,
     {{"id=\"c_1\"", "id=\"t_0\""}, {"code=\"c_1\"", "code=\"t_0\""}}, false},
    {"a parent naming no id", Generation::Current, {{"parent=\"c_0\"", "parent=\"c_9\""}}, false, false},
    {"a coding naming no id", Generation::Current, {{"code=\"c_1\"", "code=\"x\""}}, false, false},
    {"a member naming no id", Generation::Current, {{"ref=\"t_0\"", "ref=\"t_9\""}}, false, false},
    {"a member naming a code", Generation::Current, {{"ref=\"t_0\"", "ref=\"c_0\""}}, true},
    {"a resource reference naming nothing", Generation::Current, {{"res=\"r_1\"", "res=\"nothing\""}},
     true},
    {"a text without id", Generation::Current, {{" id=\"t_0\"", ""}, {"ref=\"t_0\"", "ref=\"c_0\""}},
     false},
    {"an unknown styling type", Generation::Current, {{"type=\"bold\"", "type=\"Bold\""}}, false},
    {"an undeclared element", Generation::Current, {{"<qv:texts>", "<qv:texts><qv:note/>"}}, false},
    {"an undeclared attribute", Generation::Current, {{"name=\"A\"", "name=\"A\" size=\"1\""}}, false},
    {"codes before texts", Generation::Current,
     {{"<qv:texts>", "<qv:codes/><qv:texts>"}}, false},
    {"no groups in the current generation", Generation::Current,
     {{"<qv:groups>", "<!--"}, {"</qv:groups>", "-->"}}, false},
    {"a namespace with a trailing slash", Generation::Current,
     {{"quarvelyn\" xmlns:xsi", "quarvelyn/\" xmlns:xsi"}}, false},
    {"groups in the older generation", Generation::Older,
     {{"  <qv:allMemos>", "  <qv:groups/>\r\n  <qv:allMemos>"}}, false},
    {"a text id in the older generation", Generation::Older, {{" res=\"r_1\"", " id=\"t_0\" res=\"r_1\""}},
     false},
    {"strikethrough in the older generation", Generation::Older, {{"\"underline\"", "\"strikethrough\""}},
     false},
};

} // namespace

TEST(CarriedSchema, AcceptsAndRefusesWhatTheFormatSays)
{
    // xmllint is optional: without it the test still runs and can pass on the verdict of Xerces
    // alone.
    const bool lint = haveXmllint();
    if (!lint)
        std::cerr << "xmllint not installed: checking with Xerces only\n";
    for (const SchemaCase& row : schemaCases) {
        // Names the row in a failure message; the checks are EXPECTs, so one wrong row does not
        // stop those after it.
        SCOPED_TRACE(row.what);
        const std::string xml = qvtest::withReplacements(qvtest::sampleProject(row.generation),
                                                         row.replacements);
        EXPECT_EQ(xercesAccepts(xml), row.valid);
        if (lint && row.xmllintChecks) {
            // xmllint is handed its schema, so the generation has to choose it here. xercesAccepts
            // gets the document alone, which leaves the choice to the loader. The row with the
            // trailing slash is refused on both ways: its namespace is not the one the 2020 schema
            // declares.
            const std::string_view schema = row.generation == Generation::Current
                                                ? PROJECT_SCHEMA_2020
                                                : PROJECT_SCHEMA_2013;
            EXPECT_EQ(xmllintAccepts(schema, xml), row.valid) << "xmllint disagrees";
        }
    }
}

TEST(CarriedSchema, EmptyProjectIsValid)
{
    // Written by hand rather than cut from the sample, this is the smallest project the tests use:
    // three empty containers and no items.
    EXPECT_TRUE(xercesAccepts(emptyProject2020));
    if (haveXmllint()) {
        EXPECT_TRUE(xmllintAccepts(PROJECT_SCHEMA_2020, emptyProject2020));
    }
}

TEST(CarriedSchema, SchemaIsChosenByNamespaceNotByLocation)
{
    // Whatever file name or URL a document names, the carried text of its
    // namespace validates it: a strikethrough styling is refused in 2013 only.
    std::string older = qvtest::withReplacements(
        qvtest::sampleProject(Generation::Older),
        {{"qvl3-project.xsd", "http://127.0.0.1:9/qvl3-project.xsd"}});
    EXPECT_TRUE(xercesAccepts(older));
    // Acceptance alone could also come from a load that skipped validation. The refusal proves
    // that a schema was applied, and since strikethrough is allowed in the current generation,
    // that it was the older one.
    EXPECT_FALSE(xercesAccepts(
        qvtest::withReplacements(older, {{"\"underline\"", "\"strikethrough\""}})));

    // Takes the location attribute away altogether; the namespace alone must be enough to find the
    // schema.
    std::string current = qvtest::withReplacements(
        qvtest::sampleProject(Generation::Current),
        {{" xsi:schemaLocation=\"http://www.tarnwick.example/2020/quarvelyn qvl3-project.xsd\"", ""}});
    EXPECT_TRUE(xercesAccepts(current));
}

TEST(CarriedSchema, RefiCodebooksOfBothNamespaces)
{
    // NS occurs once in this text and stands for the namespace to be filled in. The body has two
    // Codes elements and is otherwise the same in both documents, so the differing verdicts come
    // from the namespace alone.
    const std::string codebook =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<CodeBook xmlns=\"NS\" origin=\"test\">"
        "<Codes><Code guid=\"6b6a6e31-6b4e-4a0e-9e0c-1b2d3e4f5a6b\" name=\"A\" isCodable=\"true\"/></Codes>"
        "<Codes><Code guid=\"6b6a6e31-6b4e-4a0e-9e0c-1b2d3e4f5a6c\" name=\"B\" isCodable=\"true\"/></Codes>"
        "</CodeBook>";
    auto inNamespace = [&](const char* ns) { return qvtest::withReplacements(codebook, {{"NS", ns}}); };
    EXPECT_TRUE(xercesAccepts(inNamespace(REFI_CODEBOOK_NAMESPACE_0_4)));
    EXPECT_FALSE(xercesAccepts(inNamespace(REFI_CODEBOOK_NAMESPACE_1_0)));
    if (haveXmllint()) {
        EXPECT_TRUE(xmllintAccepts(REFI_CODEBOOK_SCHEMA_0_4, inNamespace(REFI_CODEBOOK_NAMESPACE_0_4)));
        EXPECT_FALSE(xmllintAccepts(REFI_CODEBOOK_SCHEMA_1_0, inNamespace(REFI_CODEBOOK_NAMESPACE_1_0)));
    }
}

TEST(CarriedSchema, RealRefiFilesOfOtherPrograms)
{
    // The samples are optional. The skip leaves the test at once, so the reads below are not tried
    // without the folder.
    const auto samples = qvtest::externalDir() / "refi-qda" / "samples";
    if (!std::filesystem::exists(samples))
        GTEST_SKIP() << "no external samples at " << samples;
    // ATLAS.ti writes a valid code book; Taguette writes an empty Sets, which
    // the published schema refuses.
    EXPECT_TRUE(xercesAccepts(qvtest::readFileBytes(samples / "atlasti-win-23.4.0_codebook.qdc")));
    EXPECT_FALSE(xercesAccepts(qvtest::readFileBytes(samples / "taguette-1.4.1_codebook.qdc")));
}

// A lookup by namespace must give exactly the schema of that namespace. A URI that is not carried
// gives an empty text, not an exception or a near match, so callers have to test for empty.
TEST(CarriedSchema, EveryNamespaceHasItsText)
{
    EXPECT_EQ(carriedSchemaFor(QV_NAMESPACE_2020), PROJECT_SCHEMA_2020);
    EXPECT_EQ(carriedSchemaFor(QV_NAMESPACE_2013), PROJECT_SCHEMA_2013);
    EXPECT_EQ(carriedSchemaFor(REFI_PROJECT_NAMESPACE_1_0), REFI_PROJECT_SCHEMA_1_0);
    EXPECT_TRUE(carriedSchemaFor("URN:QDA-XML:project:1.0").empty());
    // The texts are whole documents, not cut at a NUL or a size limit.
    for (const CarriedSchema& schema : carriedSchemas()) {
        SCOPED_TRACE(schema.namespaceUri);
        // Nothing may stand before the XML declaration, not even a blank or a byte order mark.
        EXPECT_TRUE(schema.text.starts_with("<?xml"));
        // Needed before the next check: a failed search returns npos, the largest value, which
        // would pass a "greater than" test.
        EXPECT_NE(schema.text.rfind("schema>"), std::string_view::npos);
        // The closing tag has to end the text, give or take two bytes such as a CR LF. In a text
        // of 1000 bytes the match must start at 991 or later; it is 7 long and so ends at 998 or
        // later.
        EXPECT_GT(schema.text.rfind("schema>"), schema.text.size() - 10);
        // Catches a table entry whose namespace is paired with the schema of another.
        EXPECT_NE(schema.text.find(schema.namespaceUri), std::string_view::npos);
    }
}
