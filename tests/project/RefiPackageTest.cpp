/*
 * Builds small zip packages in memory and checks that a sound one is read and a bad one is refused
 * with the right message. The lower tests call the package class directly: fromBytes judges the
 * entry names, links, duplicates and entry count, and find unpacks an entry and holds it to its
 * size bounds. The RefiTest cases mostly go through loadBytes, which runs a whole import; there a
 * refusal arrives as an error message instead of an exception, and the project must be left
 * without documents. The helpers in the second unnamed namespace write the XML for that import,
 * sized to fall just inside or just outside a bound.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include <Poco/DateTime.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

#include "RefiFixture.h"
#include "base/PreferenceManager.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "localisation/TextTables.h"
#include "project/RefiGuid.h"
#include "project/RefiPackage.h"
#include "project/XmlDocument.h"

namespace {

// Unix file modes in octal: the leading digits 010 mark a regular file and 012 a symbolic link,
// the rest are permissions.
constexpr unsigned REGULAR_FILE = 0100644;
constexpr unsigned SYMBOLIC_LINK = 0120777;

// Makes a package of one truly compressed entry, since Poco deflates by default. The zip must be
// closed before the bytes are taken, because close writes the central directory that a reader
// needs to find the entry.
std::string deflated(const std::string& name, const std::string& bytes)
{
    std::ostringstream out;
    Poco::Zip::Compress zip(out, true);
    std::istringstream in(bytes);
    zip.addFile(in, Poco::DateTime(), Poco::Path(name, Poco::Path::PATH_UNIX));
    zip.close();
    return out.str();
}

} // namespace

TEST(RefiPackage, EntryNamesMustStayInsideThePackage)
{
    // "sources/..x.txt" is safe because its two dots only begin a name and are not a step upwards.
    // "./project.qde" and "sources//x" would stay inside, yet they are refused too: an empty or
    // single-dot step is not accepted. Backslashes and drive letters count on every platform.
    const struct {
        const char* name;
        bool safe;
    } rows[] = {
        {"project.qde", true},         {"sources/a b.txt", true},    {"sources/", true},
        {"sources/..x.txt", true},     {"", false},                  {"../evil.txt", false},
        {"sources/../../evil", false}, {"/etc/passwd", false},       {"\\evil", false},
        {"C:/evil", false},            {"c:evil", false},            {"sources\\..\\..\\evil", false},
        {"./project.qde", false},      {"sources//x", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isSafeEntryName(row.name), row.safe);
    }
}

TEST(RefiPackage, NamesAreFoundLooselyAndTheProjectDocumentByItsName)
{
    const RefiPackage package =
        RefiPackage::fromBytes(makeZip({{"Study.QDE", "<x/>"}, {"Sources/A.txt", "a"}, {"sources/b/", ""}}));
    // A single .qde entry is taken as the project document whatever it is called, and the case of
    // its ending does not matter.
    EXPECT_EQ(package.projectDocumentName(), "Study.QDE");
    // Fatal on purpose, since the next line dereferences the result of a loose search.
    ASSERT_NE(package.findLoosely("sources/a.TXT"), nullptr);
    EXPECT_EQ(*package.findLoosely("sources\\a.txt"), "a");
    // The exact search minds the case: the entry is stored as "Sources/A.txt".
    EXPECT_EQ(package.find("sources/a.txt"), nullptr);
    // Two candidates and no project.qde: none is guessed.
    EXPECT_EQ(RefiPackage::fromBytes(makeZip({{"a.qde", ""}, {"b.qde", ""}})).projectDocumentName(), "");
    // With two candidates the one called project.qde wins, again in any case.
    EXPECT_EQ(RefiPackage::fromBytes(makeZip({{"a.qde", ""}, {"Project.qde", ""}})).projectDocumentName(),
              "Project.qde");
}

TEST(RefiPackage, HostilePackagesAreRefusedWhole)
{
    // No row reads an entry, so the exception has to come from opening the package. Some rows hold
    // no project.qde; that is not what refuses them, as the packages below the loop open without
    // one. The row with a limit of 2 holds three entries. The last row starts with the signature
    // of a zip entry but has nothing valid after it.
    const struct {
        const char* what;
        std::string bytes;
        RefiPackage::Limits limits;
    } rows[] = {
        {"parent step", makeZip({{"project.qde", "<x/>"}, {"../evil.txt", "x"}}), {}},
        {"absolute path", makeZip({{"/tmp/evil.txt", "x"}}), {}},
        {"backslash steps", makeZip({{"sources\\..\\..\\evil.txt", "x"}}), {}},
        {"link", makeZip({{"project.qde", "<x/>"}, {"sources/t.txt", "/etc/passwd", SYMBOLIC_LINK}}), {}},
        {"too many entries", makeZip({{"a", ""}, {"b", ""}, {"c", ""}}), {2, RefiPackage::MAX_UNPACKED_BYTES}},
        {"an entry written twice", makeZip({{"project.qde", "<a/>"}, {"sources/t.txt", "t"}, {"project.qde", "<b/>"}}),
         {}},
        {"no zip", "PK\x03\x04 not really", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_THROW(RefiPackage::fromBytes(row.bytes, row.limits), RefiPackageError);
    }
    // A regular file with Unix permissions is no link.
    EXPECT_NO_THROW(RefiPackage::fromBytes(makeZip({{"sources/t.txt", "x", REGULAR_FILE}})));
    // A thousand equal letters shrink to a few bytes, so this passes only if the entry is really
    // inflated. The temporary package lives until the comparison is done, which keeps the pointer
    // from find valid.
    EXPECT_EQ(*RefiPackage::fromBytes(deflated("a.txt", std::string(1000, 'a'))).find("a.txt"),
              std::string(1000, 'a'));
}

// Entries are unpacked when the import reads them, each within its bound and
// all together within theirs; an entry no one reads (a video, a bomb) costs
// nothing. Refusals are told in the user's words.
TEST_F(RefiTest, PackageEntriesAreUnpackedWhenReadWithinTheirBounds)
{
    RefiPackage::Limits limits;
    limits.maxUnpackedBytes = 3000;
    limits.maxEntryBytes = 2000;
    limits.maxProjectDocumentBytes = 1000;
    const std::string bytes = makeZip({{"project.qde", std::string(900, 'p')},
                                       {"sources/a.txt", std::string(1500, 'a')},
                                       {"sources/b.txt", std::string(1500, 'b')},
                                       {"sources/video.mp4", std::string(4000, 'v')},
                                       {"Other.qde", std::string(1200, 'q')}});
    // The entries hold 9100 bytes together, far more than the 3000 allowed, and opening still
    // succeeds, because nothing has been unpacked yet.
    const RefiPackage package = RefiPackage::fromBytes(bytes, limits);
    // The order of the reads matters from here on: this one and the next use up 2400 of the 3000
    // bytes, which the last refused row relies on.
    EXPECT_EQ(package.find("project.qde")->size(), 900u);
    EXPECT_EQ(package.findLoosely("Sources/A.txt")->size(), 1500u);
    // The same pointer must come back. Unpacking and counting the entry again would bring the sum
    // to 3900 and throw.
    EXPECT_EQ(package.find("sources/a.txt"), package.find("sources/a.txt")); // read once
    // An entry's own bound is named before the common one: the video with 4000 bytes breaks both.
    // Other.qde with 1200 bytes would pass the 2000 of an ordinary entry, but its ending puts it
    // under the 1000 of a project document. Only b.txt is within its own bound and fails on the
    // sum.
    const struct {
        const char* entry;
        const char* bound;
    } refused[] = {
        {"sources/video.mp4", "its part sources/video.mp4 unpacks to more than"},
        {"Other.qde", "its part Other.qde unpacks to more than"},  // the project document's bound
        {"sources/b.txt", "its parts unpack to more than"},        // 900 + 1500 + 1500 together
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.entry);
        try {
            package.find(row.entry);
            // Without this a read that wrongly succeeds would pass unnoticed. It does not end the
            // test, so the other rows still run.
            ADD_FAILURE() << "read";
        } catch (const RefiPackageError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(std::string("The package was not imported: ") + row.bound))
                << e.what();
        }
    }
    // Two entries of one name: refused in our words, not the zip library's.
    try {
        RefiPackage::fromBytes(makeZip({{"project.qde", "<a/>"}, {"project.qde", "<b/>"}}));
        ADD_FAILURE() << "read";
    } catch (const RefiPackageError& e) {
        EXPECT_EQ(std::string(e.what()), "The package holds the entry project.qde twice, so which one is meant cannot "
                                         "be told; it was not imported.");
    }
    // The same package through the whole import: the exception must not escape the loader, and its
    // words must reach the user unchanged.
    RefiProjectLoader& twice = loadBytes(makeZip({{"project.qde", "<a/>"}, {"project.qde", "<b/>"}}), "twice.qdpx");
    EXPECT_EQ(twice.getErrorMessage().utf8_string(), "The package holds the entry project.qde twice, so which one "
                                                     "is meant cannot be told; it was not imported.");
    EXPECT_TRUE(DocumentRegistry::getDocuments(twice.getProject()).empty());
}

// A Word source beyond one of the Word reader's bounds refuses the package,
// and the message names the source and the bound in the user's language.
TEST_F(RefiTest, AWordSourceBeyondABoundIsNamedInTheUsersLanguage)
{
    // 300 nested tables exceed the 256 levels the message speaks of. Each one is closed again, so
    // the XML is well formed and depth is the only thing wrong with it.
    std::string nested;
    for (int i = 0; i < 300; ++i)
        nested += "<w:tbl>";
    for (int i = 0; i < 300; ++i)
        nested += "</w:tbl>";
    const std::string docx = makeZip(
        {{"word/document.xml", "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                               "wordprocessingml/2006/main\"><w:body>" + nested + "</w:body></w:document>"}});
    const std::string body = "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"W\" "
                             "richTextPath=\"internal://w.docx\"/></Sources>";
    // The German texts have to be in place before the load, since the message is made while
    // loading.
    PreferenceManager::texts().overlayValues(initGermanTexts());
    RefiProjectLoader& loader = loadBytes(package(body, {{"sources/w.docx", docx}}), "w.qdpx");
    EXPECT_EQ(loader.getErrorMessage().utf8_string(),
              "Die Datei 'w.docx' wurde nicht importiert: ihr Teil word/document.xml verschachtelt Elemente tiefer "
              "als 256 Ebenen, tiefer als ein Teil darf.");
    EXPECT_TRUE(DocumentRegistry::getDocuments(loader.getProject()).empty());
}

TEST_F(RefiTest, AHostilePackageFailsTheImportAndWritesNothing)
{
    for (const char* name : {"../evil.txt", "sources/../../evil.txt", "/tmp/evil.txt"}) {
        SCOPED_TRACE(name);
        // The project document around the entry is an ordinary empty one, so only the entry's name
        // can cause the refusal. Every load here uses the same file name, which is why the folder
        // count further down is 1 and not 4.
        RefiProjectLoader& loader = loadBytes(package("", {{name, "evil"}}), "p.qdpx");
        EXPECT_FALSE(loader.getErrorMessage().empty());
        EXPECT_TRUE(DocumentRegistry::getDocuments(loader.getProject()).empty());
    }
    RefiProjectLoader& linked = loadBytes(package("", {{"sources/t.txt", "/etc/passwd", SYMBOLIC_LINK}}), "p.qdpx");
    EXPECT_NE(linked.getErrorMessage().Find("link"), wxNOT_FOUND);
    // The folder holds only the package; nothing appeared beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    // Both "../evil.txt" and "sources/../../evil.txt" would land here if they were unpacked
    // relative to the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/evil.txt"));
}

namespace {

// The opening of the i-th code's element, without its end.
std::string codeStart(int i)
{
    std::string number = std::to_string(i);
    // Fills the last group of the guid to twelve digits, so 7 becomes 000000000007. An int from
    // zero up has at most ten digits, so the subtraction cannot go below zero.
    number.insert(0, 12 - number.size(), '0');
    return "<Code guid=\"00000000-0000-4000-8000-" + number + "\" name=\"c\" isCodable=\"true\"";
}

// A code book of one chain of codes, each the child of the one before.
std::string nestedCodes(int depth)
{
    std::string codes;
    for (int i = 0; i < depth; ++i)
        codes += codeStart(i) + ">";
    for (int i = 0; i < depth; ++i)
        codes += "</Code>";
    return "<CodeBook><Codes>" + codes + "</Codes></CodeBook>";
}

// A code book of codes side by side.
std::string flatCodes(int count)
{
    std::string codes;
    for (int i = 0; i < count; ++i)
        codes += codeStart(i) + "/>";
    return "<CodeBook><Codes>" + codes + "</Codes></CodeBook>";
}

// The default bounds with one changed.
template <typename Change>
RefiLimits limitsWith(Change change)
{
    // The change works on this copy through a reference, so a row of a test can set one bound and
    // keep the others at their defaults.
    RefiLimits limits;
    change(limits);
    return limits;
}

// A text source with its content (inline or by a path) and its number.
std::string textSource(const std::string& content, int number = 1)
{
    // The start tag is left open: the content has to bring any further attributes and the closing
    // bracket itself. The number must be a single digit, or the guid grows too long. Code 1 would
    // have the same guid as source 1; no package here holds both.
    return "<TextSource guid=\"00000000-0000-4000-8000-00000000000" + std::to_string(number) + "\" name=\"T\""
           + content + "</TextSource>";
}

std::string inlineText(const std::string& text)
{
    // The leading bracket closes the start tag that textSource or note has left open. The text
    // goes in unescaped, so it must not contain markup characters.
    return "><PlainTextContent>" + text + "</PlainTextContent>";
}

// A note that no source or code refers to.
std::string note(const std::string& text, int number)
{
    // Again a single digit; the 1 before it keeps note 1 (ending in 101) apart from source 1
    // (ending in 001).
    return "<Note guid=\"00000000-0000-4000-8000-00000000010" + std::to_string(number) + "\" name=\"N\""
           + inlineText(text) + "</Note>";
}

} // namespace

// Each bound stops the load before the memory or the time is spent, and the
// message names it; nothing of the file stays. The deepest code tree within
// the bound still loads.
TEST_F(RefiTest, FilesBeyondTheBoundsAreRefusedNamingTheBound)
{
    // At most 100 characters in one text and 250 in all texts together; the rest stays at its
    // default.
    const RefiLimits small{100, 250, {}};
    // One character over the bound; the last load of this test shows that exactly 100 are
    // accepted.
    const std::string longText(101, 'a');
    // Named by its title, in the words of the package's other bounds.
    const std::string longer =
        "The package was not imported: the text \"T\" is longer than 100 characters, the most one text may hold.";
    const int depth = XmlLimits().maxDepth;
    // Each row breaks the bound it names by a little. Three texts of 90 make 270 where two would
    // pass with 180. Eight codes with the three elements around them make 11 of 10. Two notes of
    // 60 fit singly and within 250, but their joined memo passes 100. Three notes of 90 would
    // break that memo bound too, yet the message must name the 250, so the sum has to be checked
    // before the memo is.
    const struct {
        const char* what;
        std::string bytes;
        RefiLimits limits;
        std::string mentions;
    } rows[] = {
        {"codes nested deeper than the bound of the XML depth", package(nestedCodes(depth)), {},
         "deeper than " + std::to_string(depth) + " levels"},
        {"a source file longer than a text may be",
         package("<Sources>" + textSource(" plainTextPath=\"internal://t.txt\">") + "</Sources>",
                 {{"sources/t.txt", longText}}),
         small, longer},
        {"an inline text longer than a text may be",
         package("<Sources>" + textSource(inlineText(longText)) + "</Sources>"), small, longer},
        {"texts longer together than the texts of a file may be",
         package("<Sources>" + textSource(inlineText(std::string(90, 'a')), 1)
                 + textSource(inlineText(std::string(90, 'b')), 2) + textSource(inlineText(std::string(90, 'c')), 3)
                 + "</Sources>"),
         small, "more than 250 characters"},
        {"more codes than a file may make", package(flatCodes(4)),
         limitsWith([](RefiLimits& limits) { limits.maxCodes = 3; }),
         "more than 3 codes"},
        {"more elements than a project document may hold", package(flatCodes(8)),
         limitsWith([](RefiLimits& limits) { limits.maxDocumentElements = 10; }),
         "more than 10 elements"},
        {"a note longer than a text may be", package("<Notes>" + note(std::string(101, 'a'), 1) + "</Notes>"), small,
         "The package was not imported: the text \"N\" is longer than 100 characters"},
        {"a memo of notes each within the bound, longer together", package("<Notes>" + note(std::string(60, 'a'), 1)
                                                                            + note(std::string(60, 'b'), 2) + "</Notes>"),
         small, "The package was not imported: the text \"Memos\" is longer than 100 characters"},
        {"notes of nothing longer together than the texts of a file may be",
         package("<Notes>" + note(std::string(90, 'a'), 1) + note(std::string(90, 'b'), 2)
                 + note(std::string(90, 'c'), 3) + "</Notes>"),
         small, "more than 250 characters"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RefiProjectLoader& loader = loadBytes(row.bytes, "p.qdpx", row.limits);
        EXPECT_NE(loader.getErrorMessage().Find(wxString::FromUTF8(row.mentions)), wxNOT_FOUND)
            << loader.getErrorMessage();
        EXPECT_TRUE(CodeRegistry::getCodes(loader.getProject()).empty());
        EXPECT_TRUE(DocumentRegistry::getAllDocuments(loader.getProject()).empty());
    }

    // Project, CodeBook and Codes stand above the codes.
    RefiProjectLoader& deepest = loadBytes(package(nestedCodes(depth - 3)), "p.qdpx");
    EXPECT_TRUE(deepest.getErrorMessage().empty()) << deepest.getErrorMessage();
    // Nested codes are counted as well, so the whole chain has to be there, not just its topmost
    // code.
    EXPECT_EQ(CodeRegistry::getCodes(deepest.getProject()).size(), static_cast<std::size_t>(depth - 3));
    // Within the bounds the texts load.
    RefiProjectLoader& within = loadBytes(
        package("<Sources>" + textSource(inlineText(std::string(100, 'a'))) + "</Sources>"), "p.qdpx", small);
    EXPECT_TRUE(within.getErrorMessage().empty()) << within.getErrorMessage();
    EXPECT_EQ(DocumentRegistry::getDocuments(within.getProject()).size(), 1u);
}

TEST(RefiGuid, NewGuidsAreRandomLowerCaseVersionFourAndReadInAnyForm)
{
    RefiGuidGenerator first;
    RefiGuidGenerator second;
    // The fixed 4 is the version and the [89ab] the variant of a random UUID. regex_match compares
    // the whole string, so extra characters fail too.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // Both generators feed one set in turn: 100 rounds of two give 200 different guids, while
        // two generators with the same seed would leave only 100.
        for (RefiGuidGenerator* generator : {&first, &second}) {
            const std::string guid = generator->next();
            EXPECT_TRUE(std::regex_match(guid, form)) << guid;
            seen.insert(guid);
        }
    }
    // Two generators seeded apart never repeat each other.
    EXPECT_EQ(seen.size(), 200u);
    // Braces, surrounding white space and capitals are all dropped, so guids written differently
    // by other programs compare equal.
    for (const char* written : {"{ABCDEF01-2345-4678-9ABC-DEF012345678}", " abcdef01-2345-4678-9abc-def012345678\n",
                                "AbCdEf01-2345-4678-9aBc-DeF012345678"}) {
        SCOPED_TRACE(written);
        EXPECT_EQ(normaliseGuid(written), "abcdef01-2345-4678-9abc-def012345678");
    }
}
