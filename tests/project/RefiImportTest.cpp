/*
 * Loads exchange files and checks both the project that results and what the user is told about
 * losses. Some tests read real samples; the others build XML from small helpers, pack it with the
 * fixture's package and load it with loadBytes, which leaves a loader to question for error,
 * project and warnings. Positions in the XML are start and exclusive end, and most expectations
 * follow from counting characters in the short texts beside them. The fixture's one message
 * recorder serves all loads of a test, so tests that load repeatedly must clear it or count across
 * loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>

#include <tinyxml2.h>

#include "../import/DocxFixture.h"
#include "RefiFixture.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "project/ProjectXmlWriter.h"
#include "project/RefiPackage.h"
#include "project/XmlDocument.h"
#include "utils/StringConversion.h"

namespace {

// Only builds the path and does not look whether the file exists, so each test that uses it starts
// with QV_REQUIRE_EXTERNAL.
std::filesystem::path sample(const char* name)
{
    return qvtest::externalDir() / "refi-qda" / "samples" / name;
}

// Each line ends in a line break, which lets a test search for a count with its end: "text: 2\n"
// is not found in "text: 20\n". An empty result means no warning at all.
std::string allWarnings(const ProjectLoader& loader)
{
    std::string all;
    for (const wxString& line : loader.getWarnings())
        all += line.utf8_string() + "\n";
    return all;
}

// Gives 0 for a project without codes, so a test that expects a positive depth fails when the code
// tree is lost.
int maxDepth(const Project::Ptr& project)
{
    int depth = 0;
    for (const auto& code : project->getCodes())
        depth = std::max(depth, code->getDepth());
    return depth;
}

// The text a selection of a sample marks, worked out from the sample's own
// plain text by code points, as the standard counts.
struct Marked {
    std::wstring title;
    std::wstring code;
    std::wstring text;
    // The order std::set needs. Two marks with the same title, code and text count as one, so a
    // passage marked twice alike, or the same words coded twice in one text, appears once in the
    // set.
    bool operator<(const Marked& other) const
    {
        return std::tie(title, code, text) < std::tie(other.title, other.code, other.text);
    }
};

} // namespace

// Checks the sizes of the code tree, the texts and the sets against figures known for this sample,
// and looks closely at the first of each, which also pins the order in which they arrive.
TEST_F(RefiTest, MaxqdaPackageBringsItsCodesTextsAndSets)
{
    QV_REQUIRE_EXTERNAL();
    RefiProjectLoader& loader = loadFile(sample("maxqda-24.7.0_icls-codebook-10docs.qdpx"));
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const auto imported = loader.getProject();
    const auto codes = imported->getCodes();
    EXPECT_EQ(codes.size(), 307u);
    EXPECT_EQ(maxDepth(imported), 2);
    for (const auto& code : codes) {
        // Names the code in a failure; without it a missing memo among 307 codes could not be
        // traced.
        SCOPED_TRACE(utf8FromWString(code->getName()));
        EXPECT_TRUE(code->hasMemo());
    }
    const auto first = imported->getRootCode()->getChild(0);
    EXPECT_EQ(first->getName(), L"Additional Themes and Ideas");
    EXPECT_EQ(first->getColourString(), L"#EF8256");
    const auto texts = DocumentRegistry::getDocuments(imported);
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0]->getTitle(), L"ICLS 2024 3-10");
    EXPECT_GT(texts[0]->getLength(), 30000);
    const auto groups = GroupRegistry::getGroups(imported);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->getName(), L"ICLS 2024");
    // Neither set's own size is pinned, only that their memberships add up to the number of texts.
    EXPECT_EQ(groups[0]->getMemberCount() + groups[1]->getMemberCount(), 10);
}

// Compares two independent readings of one package: the loader's codings, and marks worked out
// here straight from the XML and the plain text files. A shared mistake in counting is thereby
// ruled out as long as this side does not use the loader's code for positions.
TEST_F(RefiTest, QcPackagePutsEveryCodingOnTheTextItMarks)
{
    QV_REQUIRE_EXTERNAL();
    const auto path = sample("qc-1.3.2_demo.qdpx");
    RefiProjectLoader& loader = loadFile(path);
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const auto imported = loader.getProject();
    EXPECT_EQ(imported->getCodes().size(), 262u);
    EXPECT_EQ(maxDepth(imported), 7);
    const auto texts = DocumentRegistry::getDocuments(imported);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getTitle(), L"board_2017");
    EXPECT_EQ(texts[1]->getTitle(), L"admin-1");

    // Expected: every selection's coded text, read from the sample directly.
    const RefiPackage package = RefiPackage::readFile(path.string());
    tinyxml2::XMLDocument qde;
    ASSERT_EQ(qde.Parse(package.find("project.qde")->c_str()), tinyxml2::XML_SUCCESS);
    std::map<std::string, std::wstring> codeNames;
    // A stack of elements whose children are still to be read, in place of recursion. The order of
    // the visits does not matter, since the names go into a map keyed by GUID.
    std::vector<tinyxml2::XMLElement*> pending{qde.RootElement()->FirstChildElement("CodeBook")};
    while (!pending.empty()) {
        auto* element = pending.back();
        pending.pop_back();
        // Codes nest directly in one another, while the code book holds them in a Codes element,
        // so both kinds of child have to be followed.
        for (auto* code = element->FirstChildElement("Code"); code; code = code->NextSiblingElement("Code")) {
            // The GUID is kept as spelled in the file. The lookup further down uses at, which
            // throws if a reference is spelled differently or names no code.
            codeNames[code->Attribute("guid")] = wstringFromUtf8(code->Attribute("name"));
            pending.push_back(code);
        }
        if (auto* codes = element->FirstChildElement("Codes"))
            pending.push_back(codes);
    }
    std::set<Marked> expected;
    auto* sources = qde.RootElement()->FirstChildElement("Sources");
    for (auto* source = sources->FirstChildElement("TextSource"); source;
         source = source->NextSiblingElement("TextSource")) {
        // The path is a bare file name without a scheme, so the folder is put in front of it by
        // hand to find the entry.
        const std::string file = source->Attribute("plainTextPath");
        const std::wstring plain = wstringFromUtf8(*package.find("sources/" + file));
        // Drops the four characters of the extension: "admin-1.txt" has 11 characters, 7 stay, and
        // "admin-1" is the title the import gives.
        const std::wstring title = wstringFromUtf8(file.substr(0, file.size() - 4));
        for (auto* selection = source->FirstChildElement("PlainTextSelection"); selection;
             selection = selection->NextSiblingElement("PlainTextSelection")) {
            const int start = selection->IntAttribute("startPosition");
            const int end = selection->IntAttribute("endPosition");
            // Cuts by code points where wchar_t has 32 bits. An end past the text is harmless to
            // substr, but a start past it throws.
            std::wstring marked = plain.substr(start, end - start);
            // The imported text separates paragraphs with U+2029, so the line ends must be changed
            // before the two can be compared.
            for (wchar_t& c : marked)
                c = c == L'\n' ? L'\u2029' : c;
            // Codings are trimmed of surrounding white space.
            const auto first = marked.find_first_not_of(L" \t\u2029");
            // For a line end, a blank, "word" and a blank, the first kept index is 2 and the last
            // is 5, so 5 - 2 + 1 = 4 characters stay. A passage of white space alone becomes
            // empty, and an empty mark lies in any coding of its code and text.
            marked = first == std::wstring::npos ? L"" : marked.substr(first, marked.find_last_not_of(L" \t\u2029") - first + 1);
            // One selection may carry several codings; each gives a mark of its own with the same
            // text.
            for (auto* coding = selection->FirstChildElement("Coding"); coding;
                 coding = coding->NextSiblingElement("Coding"))
                expected.insert({title, codeNames.at(coding->FirstChildElement("CodeRef")->Attribute("targetGUID")),
                                 marked});
        }
    }
    // Guards the comparison below: with few or no marks collected, its loop would pass without
    // proving anything.
    ASSERT_GT(expected.size(), 150u);
    std::set<Marked> found;
    for (const auto& text : texts) {
        for (const auto& coding : PassageRegistry::getCodings(text))
            found.insert({text->getTitle(), coding->getCode()->getName(), coding->getText()});
    }
    // Touching selections of one code are merged, so each expected passage
    // lies inside a found one of the same code and text.
    for (const Marked& mark : expected) {
        SCOPED_TRACE(utf8FromWString(mark.title + L" / " + mark.code + L": " + mark.text));
        // Title and code must be equal, but the text need only be contained. For touching
        // selections "ab" and "cd" the project holds "abcd", in which both are found.
        const bool inside = std::any_of(found.begin(), found.end(), [&mark](const Marked& coding) {
            return coding.title == mark.title && coding.code == mark.code
                   && coding.text.find(mark.text) != std::wstring::npos;
        });
        EXPECT_TRUE(inside);
    }
    // The bare file names of this program are reported, in one message.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].Find("internal://"), wxNOT_FOUND);
}

// Three code books from different writers: one that comes in without any warning, one that breaks
// the schema, and one in an older namespace. Each block has its own loader, but the messages add
// up through the test.
TEST_F(RefiTest, RealCodeBooksImportTheirCodes)
{
    QV_REQUIRE_EXTERNAL();
    {
        RefiProjectLoader& loader = loadFile(sample("atlasti-win-23.4.0_codebook.qdc"));
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        const auto codes = loader.getProject()->getCodes();
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0]->getName(), L"code1");
        EXPECT_EQ(codes[0]->getColourString(), L"#46AA00");
        EXPECT_EQ(codes[0]->getMemo()->getContent(), L"description");
        // No warnings here also means that a description turned into a memo is not treated as a
        // loss.
        EXPECT_TRUE(loader.getWarnings().empty());
    }
    {
        // Its empty <Sets/> breaks the schema; the codes still come in, and
        // the user learns that something was ignored.
        RefiProjectLoader& loader = loadFile(sample("taguette-1.4.1_codebook.qdc"));
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        const auto codes = loader.getProject()->getCodes();
        ASSERT_EQ(codes.size(), 3u);
        EXPECT_EQ(codes[0]->getName(), L"xsd:element name");
        EXPECT_EQ(codes[0]->getColour(), RgbColour(4, 75, 155));
        EXPECT_EQ(loader.getWarnings().size(), 1u);
        // The recorder was not cleared after the first block, so a count of 1 shows as well that
        // the first code book raised no message.
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    {
        // The older namespace allows several lists of codes; the first holds
        // the code tree.
        const std::string codes = "<Codes><Code guid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"A\" "
                                  "isCodable=\"true\"><Code guid=\"aaaaaaaa-0000-4000-8000-000000000002\" "
                                  "name=\"B\" isCodable=\"false\"/></Code></Codes>";
        // The same list is given twice. Two codes in the result, not four, show that the second
        // list adds nothing.
        RefiProjectLoader& loader =
            loadBytes("<CodeBook xmlns=\"urn:QDA-XML:codebook:0:4\">" + codes + codes + "</CodeBook>", "old.qdc");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        const auto codeTree = loader.getProject()->getCodes();
        ASSERT_EQ(codeTree.size(), 2u);
        // The nesting survives even though B is marked as not codable: it still arrives as a code,
        // under A.
        EXPECT_EQ(codeTree[1]->getParentPath(), L"A");
        EXPECT_EQ(codeTree[1]->getName(), L"B");
    }
}

namespace {

// A code book of one code. Its GUID is in capitals and braces while the default reference in
// selection is in small letters without them, so the tests that combine the two also rely on GUIDs
// being matched regardless of spelling.
const char CODE_BOOK[] = "<CodeBook><Codes><Code guid=\"{AAAAAAAA-0000-4000-8000-000000000001}\" name=\"A\" "
                         "isCodable=\"true\"/></Codes></CodeBook>";

// A selection with one coding, the end being exclusive: selection(0, 5) on "Hello world" marks
// "Hello". The GUIDs of selection and coding are fixed, so several selections in one text share
// them; only the code reference can be varied.
std::string selection(int start, int end, const char* codeRef = "aaaaaaaa-0000-4000-8000-000000000001")
{
    return "<PlainTextSelection guid=\"00000000-0000-4000-8000-0000000000f1\" startPosition=\""
           + std::to_string(start) + "\" endPosition=\"" + std::to_string(end)
           + "\"><Coding guid=\"00000000-0000-4000-8000-0000000000f2\"><CodeRef targetGUID=\"" + codeRef
           + "\"/></Coding></PlainTextSelection>";
}

// A source list with one text titled "T", the name that expected warnings quote. The path is
// inserted as it is, so a test can try any scheme or odd path that needs no XML escaping.
std::string source(const std::string& selections, const char* path = "internal://t.txt")
{
    return std::string("<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\" plainTextPath=\"")
           + path + "\">" + selections + "</TextSource></Sources>";
}

// Collects the coded passages of all texts in registry order, without the code or title. Comparing
// with a vector therefore checks order and number too, and an extra coding makes the test fail.
std::vector<std::wstring> codedTexts(const Project::Ptr& project)
{
    std::vector<std::wstring> out;
    for (const auto& text : DocumentRegistry::getDocuments(project)) {
        for (const auto& coding : PassageRegistry::getCodings(text))
            out.push_back(coding->getText());
    }
    return out;
}

} // namespace

// The same three words are selected in three ways of counting, and each row must give the same
// codings. Only the rows that depart from the standard may cause a message.
TEST_F(RefiTest, PositionsCountedOtherwiseLandOnTheMeantWords)
{
    // The standard counts code points, CR LF as two; others count UTF-16
    // units (the emoji as two) or CR LF as one.
    const std::string plain = "Hello \xF0\x9F\x98\x80 line\r\nsecond word here\r\nthird row";
    // In code points "line" covers 8 to 12, "word" 21 to 25 and "third" 32 to 37. In UTF-16 the
    // emoji before them adds one to each position. With a line end counted as one, "word" follows
    // one line end and moves back by one to 20, "third" follows two and moves back to 30.
    const struct {
        const char* name;
        std::string selections;
        bool adapted;
    } rows[] = {
        {"code points", selection(8, 12) + selection(21, 25) + selection(32, 37), false},
        {"utf-16 units", selection(9, 13) + selection(22, 26) + selection(33, 38), true},
        {"line end as one", selection(8, 12) + selection(20, 24) + selection(30, 35), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The three loads share the recorder, and the count at the end of each round must cover
        // that round alone.
        messages.shown.clear();
        RefiProjectLoader& loader = loadBytes(package(CODE_BOOK + source(row.selections), {{"sources/t.txt", plain}}),
                                              "p.qdpx");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        EXPECT_EQ(codedTexts(loader.getProject()), (std::vector<std::wstring>{L"line", L"word", L"third"}));
        EXPECT_EQ(messages.shown.size(), row.adapted ? 1u : 0u);
    }
}

// The opposite of the test before: positions that look careless but are right. Texts and
// selections come from fixed seeds, so a failing seed can be run again; the numbers drawn may
// differ between standard libraries, since the distribution's method is left to them.
TEST_F(RefiTest, MouseSelectionsCountedAsTheStandardAsksStayWhereTheyAre)
{
    // Selections that start and end inside words, counted in code points with
    // CR LF as two, after an emoji and among line ends: nothing tells another
    // way of counting, so none may be taken.
    constexpr int SELECTIONS = 20;
    // Each selection gets a code of its own. With a shared code, overlapping selections would
    // merge and the single passages could no longer be compared.
    std::string codeBook = "<CodeBook><Codes>";
    // The number is padded to two digits to keep the last GUID group at 12: for 7 it reads
    // 000000000107. This holds for up to 100 codes.
    for (int i = 0; i < SELECTIONS; ++i)
        codeBook += "<Code guid=\"aaaaaaaa-0000-4000-8000-0000000001" + std::string(i < 10 ? "0" : "")
                    + std::to_string(i) + "\" name=\"c" + std::to_string(i) + "\" isCodable=\"true\"/>";
    codeBook += "</Codes></CodeBook>";
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        // Words, blanks, CR LF now and then, an emoji first and here and there.
        std::wstring plain = L"Start \U0001F600 ";
        std::vector<std::pair<int, int>> insideWords; // the places between two letters of a word
        for (int word = 0; word < 120; ++word) {
            const int letters = pick(3, 9);
            for (int k = 0; k < letters; ++k) {
                // Recorded before the letter is added, so the position lies between two letters.
                // The first letter is skipped because the place before it is a word's edge: a word
                // of five letters gives four places.
                if (k > 0)
                    insideWords.emplace_back(static_cast<int>(plain.size()), word);
                plain += static_cast<wchar_t>(L'a' + pick(0, 25));
            }
            // Of ten equally likely values, one gives a line end, one an emoji between blanks and
            // eight a single blank. That scatters enough of the characters on which the ways of
            // counting disagree.
            const int gap = pick(0, 9);
            plain += gap == 0 ? L"\r\n" : gap == 1 ? L" \U0001F60A " : L" ";
        }
        std::string selections;
        std::vector<std::wstring> meant;
        for (int i = 0; i < SELECTIONS; ++i) {
            // Picks two places by index. The places were recorded from left to right, so ordering
            // the indices orders the positions as well.
            int a = pick(0, static_cast<int>(insideWords.size()) - 1);
            int b = pick(0, static_cast<int>(insideWords.size()) - 1);
            if (a > b)
                std::swap(a, b);
            // Equal picks would make an empty selection. The next place is taken instead, or the
            // previous one at the end of the list: with 500 places, 499 is paired with 498.
            if (a == b)
                b = a + 1 < static_cast<int>(insideWords.size()) ? a + 1 : a - 1;
            // The smaller position is looked for again because the step back at the list's end
            // leaves b before a.
            const int start = std::min(insideWords[a].first, insideWords[b].first);
            const int end = std::max(insideWords[a].first, insideWords[b].first);
            // Both ends lie between letters, so the passage begins and ends with a letter and the
            // trimming of white space cannot change it.
            std::wstring text = plain.substr(start, end - start);
            // The two characters of a line end become the one separator of the imported text. The
            // replacement contains no line end, so the search comes to an end.
            for (std::size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;)
                text.replace(at, 2, L"\u2029");
            meant.push_back(text);
            const std::string guid =
                "aaaaaaaa-0000-4000-8000-0000000001" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            selections += selection(start, end, guid.c_str());
        }
        RefiProjectLoader& loader =
            loadBytes(package(codeBook + source(selections), {{"sources/t.txt", utf8FromWString(plain)}}), "p.qdpx");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        const auto texts = DocumentRegistry::getDocuments(loader.getProject());
        ASSERT_EQ(texts.size(), 1u);
        // Keyed by code name, which is unique here, so the order of the codings in the text does
        // not matter.
        std::map<std::wstring, std::wstring> found;
        for (const auto& coding : PassageRegistry::getCodings(texts[0]))
            found[coding->getCode()->getName()] = coding->getText();
        // A coding that got lost makes the map return an empty string, which shows up as a
        // difference, because a meant passage holds at least one letter.
        for (int i = 0; i < SELECTIONS; ++i)
            EXPECT_EQ(found[L"c" + std::to_wstring(i)], meant[static_cast<std::size_t>(i)]) << "selection " << i;
        // Right passages are not enough: the loader must not claim to have changed the way of
        // counting either.
        EXPECT_EQ(allWarnings(loader).find("were read in another way"), std::string::npos) << allWarnings(loader);
    }
}

TEST_F(RefiTest, PositionsPastTheEndAloneTellNoOtherCounting)
{
    // Past the end as the standard counts, within it in UTF-16 units, and
    // inside words either way: a careless writer's end as much as another
    // counting, so the standard's way holds, the end is cut back, and the
    // text is named as one whose counting nothing told.
    const std::string plain = "\xF0\x9F\x98\x80\xF0\x9F\x98\x80 alpha beta gamma";
    // The text has 19 code points and 21 UTF-16 units. In code points, 6 to 9 is "ha" with a blank
    // that is trimmed, and 17 to 21 is cut back to 19 and leaves "ma". In UTF-16 the same numbers
    // would give "lph" and "amma", so the expected passages tell the two readings apart.
    RefiProjectLoader& loader = loadBytes(
        package(CODE_BOOK + source(selection(6, 9) + selection(17, 21)), {{"sources/t.txt", plain}}), "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_EQ(codedTexts(loader.getProject()), (std::vector<std::wstring>{L"ha", L"ma"}));
    const std::string warnings = allWarnings(loader);
    EXPECT_EQ(warnings.find("were read in another way"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("Text \"T\": nothing in the file tells how their positions count"), std::string::npos)
        << warnings;
    // The count ends in a line break and stands for the second selection alone; the first one lies
    // within the text.
    EXPECT_NE(warnings.find("Text \"T\": selections reaching outside their text were cut back to it: 1\n"),
              std::string::npos)
        << warnings;
}

TEST_F(RefiTest, GuidsMatchWhateverTheirCaseAndBraces)
{
    // The code is declared in capitals with braces, one reference has capitals alone and the other
    // braces alone. The entry names differ in case as well: the source asks for t.txt in the
    // folder sources and must find Sources/T.TXT.
    RefiProjectLoader& loader = loadBytes(
        package(CODE_BOOK + source(selection(0, 5, "AAAAAAAA-0000-4000-8000-000000000001")
                                   + selection(6, 11, "{aaaaaaaa-0000-4000-8000-000000000001}")),
                {{"Sources/T.TXT", "Hello world"}}, "Project.qde"),
        "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_EQ(codedTexts(loader.getProject()), (std::vector<std::wstring>{L"Hello", L"world"}));
    // The project document's other name is reported.
    EXPECT_NE(allWarnings(loader).find("Project.qde"), std::string::npos);
}

// Four selections on a text of 11 characters, each at fault in its own way, of which one can be
// rescued. The load must go on regardless and sum up the losses in one message.
TEST_F(RefiTest, RangesAreClampedAndEmptyOnesDroppedAndReported)
{
    RefiProjectLoader& loader = loadBytes(
        package(CODE_BOOK + source(selection(6, 400) + selection(3, 3) + selection(500, 600)
                                   + selection(0, 5, "bbbbbbbb-0000-4000-8000-000000000001")),
                {{"sources/t.txt", "Hello world"}}),
        "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    // 6 to 400 is cut back to 6 to 11, which is "world". 3 to 3 marks nothing, 500 to 600 has
    // nothing left after the cut, and 0 to 5 names a code that does not exist.
    EXPECT_EQ(codedTexts(loader.getProject()), (std::vector<std::wstring>{L"world"}));
    const std::string warnings = allWarnings(loader);
    // The two are 6 to 400, which was kept in part, and 500 to 600, which was lost. The empty
    // selection lies inside the text and is not among them.
    EXPECT_NE(warnings.find("outside their text: 2\n"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("not in the codebook: 1\n"), std::string::npos) << warnings;
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A source's file read as the text import reads a .txt: a NUL, which would
// cut its line on screen, becomes U+FFFD, and UTF-16 is told by its mark or
// its bytes, a byte after its last unit left out; what was read otherwise is
// named with the text.
TEST_F(RefiTest, ExchangedPlainTextsReadNulsAndUtf16AsTheTextImportDoes)
{
    using namespace std::string_literals;
    // Widens each character to two bytes, the zero byte second for little endian and first for big
    // endian: 'H' becomes 48 00 or 00 48. It suits ASCII only. A NUL in the input turns into two
    // zero bytes, which is a NUL in UTF-16 too.
    const auto utf16 = [](const std::string& ascii, bool little) {
        std::string bytes;
        for (const char c : ascii)
            bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
        return bytes;
    };
    const std::string nul = "Text \"T\": 2 NUL characters, which a text cannot hold, were each read as the "
                            "replacement character U+FFFD.\n";
    const std::string odd =
        "Text \"T\": a UTF-16 file ended in a single byte after its last character; it was left out.\n";
    // The literals with embedded NULs carry the suffix s, which keeps their full length; as plain
    // C strings they would end at the first NUL. The last row expects two warnings, the one about
    // the missing mark before the one about the odd byte.
    const struct {
        const char* name;
        std::string bytes;
        std::wstring content;
        std::string warnings;
    } rows[] = {
        {"NULs in UTF-8", "He\0lo\0world"s, L"He\uFFFDlo\uFFFDworld", nul},
        {"UTF-16LE without a mark", utf16("Hello world", true), L"Hello world",
         "Text \"T\": a file without a byte-order mark was read by its bytes as UTF-16LE, not as the "
         "UTF-8 the standard asks for.\n"},
        {"UTF-16BE without a mark", utf16("Hello world", false), L"Hello world",
         "Text \"T\": a file without a byte-order mark was read by its bytes as UTF-16BE, not as the "
         "UTF-8 the standard asks for.\n"},
        {"UTF-16 with its mark", "\xFF\xFE"s + utf16("Hello world", true), L"Hello world", ""},
        {"UTF-16 holding a NUL", "\xFE\xFF"s + utf16("He\0lo\0world"s, false), L"He\uFFFDlo\uFFFDworld", nul},
        {"UTF-16 with its mark and a byte too many", "\xFF\xFE"s + utf16("Hello world", true) + "\x41", L"Hello world",
         odd},
        {"UTF-16LE without a mark and a byte too many", utf16("Hello world", true) + "\x41", L"Hello world",
         "Text \"T\": a file without a byte-order mark was read by its bytes as UTF-16LE, not as the "
         "UTF-8 the standard asks for.\n"
             + odd},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One selection fits all rows, because a NUL is replaced by exactly one character: in
        // "He", NUL, "lo", NUL, "world" the last word starts at 6, as it does in "Hello world".
        RefiProjectLoader& loader =
            loadBytes(package(CODE_BOOK + source(selection(6, 11)), {{"sources/t.txt", row.bytes}}), "p.qdpx");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        const auto texts = DocumentRegistry::getDocuments(loader.getProject());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->getContent(), row.content);
        EXPECT_EQ(codedTexts(loader.getProject()), (std::vector<std::wstring>{L"world"}));
        // The whole text of the warnings is compared, so the row with a proper mark must give
        // none, and no row may give one more than listed.
        EXPECT_EQ(allWarnings(loader), row.warnings);
    }
}

TEST_F(RefiTest, MergedCodingsAreCountedInTheWarnings)
{
    // Four selections of one code, three of them overlapping or touching,
    // become two codings; one of another code stays apart.
    const std::string codeBook =
        "<CodeBook><Codes><Code guid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"A\" isCodable=\"true\"/>"
        "<Code guid=\"aaaaaaaa-0000-4000-8000-000000000002\" name=\"B\" isCodable=\"true\"/></Codes></CodeBook>";
    // For code A, 0 to 5 and 3 to 8 overlap and 8 to 11 touches them, which makes one coding from
    // 0 to 11. 12 to 17 stays apart, since position 11 lies between. Four became two, hence 2
    // fewer.
    RefiProjectLoader& loader = loadBytes(
        package(codeBook
                    + source(selection(0, 5) + selection(3, 8) + selection(8, 11) + selection(12, 17)
                             + selection(0, 5, "aaaaaaaa-0000-4000-8000-000000000002")),
                {{"sources/t.txt", "Hello world and more"}}),
        "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    // Two codings of A and one of B: the same range under another code is not merged.
    EXPECT_EQ(codedTexts(loader.getProject()).size(), 3u);
    const std::string warnings = allWarnings(loader);
    EXPECT_NE(warnings.find("merged: 2 codings fewer"), std::string::npos) << warnings;
}

// Measures work by a counter instead of by time, which keeps the result independent of the
// machine. Two sizes are loaded, and the larger one must not need noticeably more walks.
TEST_F(RefiTest, ManyOverlappingCodingsOnOneTextAreSortedInOneGo)
{
    // Selections in no order, each put into the middle of the text's sorted
    // codings on its own, would cost a walk each.
    const std::string plain(4000, 'x');
    std::uint64_t walks[2];
    // The scales 1 and 4 give 150 and 600 selections, and scale / 4 turns them into the indices 0
    // and 1 of the array.
    for (int scale : {1, 4}) {
        std::string selections;
        unsigned seed = 7;
        for (int i = 0; i < 150 * scale; ++i) {
            // A simple generator with a fixed start; unsigned arithmetic wraps around by
            // definition, so the sequence is the same everywhere.
            seed = seed * 1103515245u + 12345u;
            // The start is at most 3899 and the length at most 94, so the furthest end is 3993,
            // inside the 4000 characters. No selection is cut back, and the measurement covers
            // nothing but the sorting.
            const int start = static_cast<int>((seed >> 8) % 3900);
            selections += selection(start, start + 5 + i % 90);
        }
        // The counter belongs to the registry, not to a project, and keeps running, so only the
        // difference over this load says something.
        const std::uint64_t before = PassageRegistry::getReorderings();
        RefiProjectLoader& loader =
            loadBytes(package(CODE_BOOK + source(selections), {{"sources/t.txt", plain}}), "p.qdpx");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        walks[scale / 4] = PassageRegistry::getReorderings() - before;
        // The overlapping codings of the one code merge into few.
        EXPECT_FALSE(codedTexts(loader.getProject()).empty());
    }
    // One walk for each selection would make a difference of some 450 between the sizes; 4 leaves
    // room for small variation only.
    EXPECT_LE(walks[1], walks[0] + 4) << walks[0] << " at the size";
    // Bounds the number itself, in case both sizes are costly to a similar degree.
    EXPECT_LE(walks[1], 16u);
}

TEST_F(RefiTest, TheRootElementDecidesWhatAFileIs)
{
    {
        // A project document named like a code book, its text inline.
        const std::string qde = "<Project xmlns=\"urn:QDA-XML:project:1.0\" name=\"p\">" + std::string(CODE_BOOK)
                                + "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\">"
                                  "<PlainTextContent>Hello world</PlainTextContent>"
                                + selection(0, 5) + "</TextSource></Sources></Project>";
        // Neither the package nor the file ending matches: a bare XML document, not a zip, with
        // the ending of a code book. Codes, text and coding must arrive all the same.
        RefiProjectLoader& loader = loadBytes(qde, "named.qdc");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        EXPECT_EQ(codedTexts(loader.getProject()), (std::vector<std::wstring>{L"Hello"}));
    }
    {
        // A code book named like a package.
        RefiProjectLoader& loader = loadBytes(
            "<CodeBook xmlns=\"urn:QDA-XML:codebook:1.0\"><Codes><Code guid=\"aaaaaaaa-0000-4000-8000-000000000001\" "
            "name=\"A\" isCodable=\"true\"/></Codes></CodeBook>",
            "named.qdpx");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        EXPECT_EQ(loader.getProject()->getCodes().size(), 1u);
    }
    {
        // Any other XML is no exchange file, and no empty success.
        RefiProjectLoader& loader = loadBytes(
            "<project xmlns=\"http://www.tarnwick.example/2020/quarvelyn\"/>", "other.qdc");
        // An unknown root is an error and not a warning. The loader still hands out a project
        // after it, which holds no codes.
        EXPECT_FALSE(loader.getErrorMessage().empty());
        EXPECT_TRUE(loader.getProject()->getCodes().empty());
    }
}

// The place of a note's reference decides what it becomes: under the text it is the text's memo,
// under a selection a comment on that range. The reference to the first note also differs from the
// note's GUID in the case of one letter.
TEST_F(RefiTest, NotesBecomeMemosAndCommentsWithTheirCodings)
{
    const std::string body =
        std::string(CODE_BOOK)
        + "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\" "
          "plainTextPath=\"internal://t.txt\">"
          "<PlainTextSelection guid=\"00000000-0000-4000-8000-0000000000b1\" startPosition=\"6\" endPosition=\"11\">"
          "<NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c2\"/></PlainTextSelection>"
          "<NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c1\"/></TextSource></Sources>"
          "<Notes><Note guid=\"00000000-0000-4000-8000-0000000000C1\" plainTextPath=\"internal://n1.txt\">"
        + selection(4, 7) + "</Note>"
          "<Note guid=\"00000000-0000-4000-8000-0000000000c2\"/></Notes>";
    // The second note has neither a path nor content of its own. Its text is found in the file
    // named after its GUID.
    RefiProjectLoader& loader = loadBytes(
        package(body, {{"sources/t.txt", "Hello world"},
                       {"sources/n1.txt", "One\ntwo"},
                       {"sources/00000000-0000-4000-8000-0000000000c2.txt", "Remark"}}),
        "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const auto text = DocumentRegistry::getDocuments(loader.getProject()).at(0);
    // No empty paragraph is added at the end of a note.
    EXPECT_EQ(text->getMemo()->getContent(), L"One\u2029two");
    const auto memoCodings = PassageRegistry::getCodings(text->getMemo());
    ASSERT_EQ(memoCodings.size(), 1u);
    // In "One\ntwo" the line end is position 3 and "two" covers 4 to 7. The coding inside the note
    // is carried over to the memo.
    EXPECT_EQ(memoCodings[0]->getText(), L"two");
    const auto comments = PassageRegistry::getComments(text);
    // The selection carries a note and no coding, so it gives a comment and nothing else.
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]->getText(), L"world");
    EXPECT_EQ(comments[0]->getMemo()->getContent(), L"Remark");
}

// A note kept as a Word file comes back with its formatting, whether the
// Word file alone holds it or a plain text gives its characters too.
TEST_F(RefiTest, ANotesWordFileGivesItsMemoItsStyles)
{
    // Two paragraphs, the first made of a plain run and a bold one. The preserve attribute keeps
    // the blank after "One", on which the position of the bold word depends.
    const std::string word = qvtest::docxPackage(qvtest::documentXml(
        "<w:p><w:r><w:t xml:space=\"preserve\">One </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r>"
        "</w:p><w:p><w:r><w:t>two</w:t></w:r></w:p>"));
    // Both cases must lead to the same memo, whether the characters are taken from the Word file
    // or the plain text stands beside it.
    const struct {
        const char* what;
        std::string noteAttributes;
        std::vector<ZipEntry> files;
    } cases[] = {
        {"the Word file alone", "richTextPath=\"internal://n1.docx\"", {{"sources/n1.docx", word}}},
        {"beside the plain text", "plainTextPath=\"internal://n1.txt\" richTextPath=\"internal://n1.docx\"",
         {{"sources/n1.docx", word}, {"sources/n1.txt", "One bold\ntwo"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body =
            std::string(CODE_BOOK)
            + "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\" "
              "plainTextPath=\"internal://t.txt\"><NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c1\"/>"
              "</TextSource></Sources><Notes><Note guid=\"00000000-0000-4000-8000-0000000000c1\" "
            + c.noteAttributes + "/></Notes>";
        std::vector<ZipEntry> files = c.files;
        files.push_back({"sources/t.txt", "Hello world"});
        RefiProjectLoader& loader = loadBytes(package(body, files), "p.qdpx");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        const auto memo = DocumentRegistry::getDocuments(loader.getProject()).at(0)->getMemo();
        // Stops here if no memo came in, since the next lines go through the pointer.
        ASSERT_TRUE(memo);
        EXPECT_EQ(memo->getContent(), L"One bold\u2029two");
        // "bold" begins at position 4, after "One" and a blank, and is 4 characters long. The list
        // is compared as a whole, so no other part may be bold.
        EXPECT_EQ(memo->getStyleMap().getRanges(STYLE_BOLD), (std::list<Range>{Range(4, 4)}));
    }
}

// Everything the model can hold arrives, and whatever it cannot is counted in
// the one message.
TEST_F(RefiTest, CodeMembersStandaloneNotesAndOtherSourcesAreKeptOrReported)
{
    const std::string codeRef = "<CodeRef targetGUID=\"aaaaaaaa-0000-4000-8000-000000000001\"/>";
    // One text beside two sources that are no texts, each with a coding, one of them in a
    // selection and the other directly in the source. Neither note is referred to from anywhere,
    // and the set names a code, an unknown GUID and the text.
    const std::string body =
        std::string(CODE_BOOK)
        + "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\" "
          "plainTextPath=\"internal://t.txt\"/>"
          "<PDFSource guid=\"00000000-0000-4000-8000-0000000000a2\" path=\"internal://p.pdf\">"
          "<PDFSelection guid=\"00000000-0000-4000-8000-0000000000a3\" page=\"1\" firstX=\"0\" firstY=\"0\" "
          "secondX=\"1\" secondY=\"1\"><Coding guid=\"00000000-0000-4000-8000-0000000000a4\">" + codeRef
        + "</Coding></PDFSelection></PDFSource>"
          "<AudioSource guid=\"00000000-0000-4000-8000-0000000000a5\" path=\"internal://a.mp3\">"
          "<Coding guid=\"00000000-0000-4000-8000-0000000000a6\">" + codeRef + "</Coding></AudioSource>"
          "</Sources>"
          "<Notes><Note guid=\"00000000-0000-4000-8000-0000000000c1\" name=\"Journal\" "
          "plainTextPath=\"internal://n1.txt\">" + selection(13, 16) + "</Note>"
          "<Note guid=\"00000000-0000-4000-8000-0000000000c2\" plainTextPath=\"internal://n2.txt\">"
        + selection(0, 4) + "</Note></Notes>"
          "<Sets><Set guid=\"00000000-0000-4000-8000-0000000000d1\" name=\"S\">"
          "<MemberCode targetGUID=\"{AAAAAAAA-0000-4000-8000-000000000001}\"/>"
          "<MemberCode targetGUID=\"00000000-0000-4000-8000-00000000dead\"/>"
          "<MemberSource targetGUID=\"00000000-0000-4000-8000-0000000000a1\"/></Set></Sets>";
    RefiProjectLoader& loader = loadBytes(
        package(body, {{"sources/t.txt", "Hello world"},
                       {"sources/n1.txt", "Day one\r\nDay two\r\n"},
                       {"sources/n2.txt", "Loose idea"}}),
        "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const Project::Ptr project = loader.getProject();
    const auto text = DocumentRegistry::getDocuments(project).at(0);
    const auto code = project->getRootCode()->getChild(0);

    const auto groups = GroupRegistry::getGroups(project);
    ASSERT_EQ(groups.size(), 1u);
    // The member with the unknown GUID does not enter the group, so two of the three remain, in
    // the order of the file.
    ASSERT_EQ(groups[0]->getMemberCount(), 2);
    // Compares the objects themselves: the group must hold the project's own code and text, not
    // copies with the same names.
    EXPECT_EQ(groups[0]->getMembers()[0].lock(), std::static_pointer_cast<Groupable>(code));
    EXPECT_EQ(groups[0]->getMembers()[1].lock(), std::static_pointer_cast<Groupable>(text));

    // Notes that belong to nothing go into the project memo under their
    // names, with their codings.
    ASSERT_TRUE(project->getAllMemoCode()->hasMemo());
    const auto memo = project->getAllMemoCode()->getMemo();
    // A named note is preceded by its name as a paragraph, an unnamed one has no heading. An empty
    // paragraph separates the two notes, and the line end closing the first file adds no further
    // one.
    EXPECT_EQ(memo->getContent(), L"Journal\u2029Day one\u2029Day two\u2029\u2029Loose idea");
    std::vector<std::wstring> coded;
    for (const auto& coding : PassageRegistry::getCodings(memo))
        coded.push_back(coding->getText());
    // In the first file a line end counts as two, so "Day two" starts at 9 and 13 to 16 is "two".
    // The codings must move along when the notes are joined, the first by the heading and the
    // second by everything before it.
    EXPECT_EQ(coded, (std::vector<std::wstring>{L"two", L"Loos"}));

    // The two lost codings are the one in the PDF selection and the one placed directly in the
    // audio source.
    EXPECT_EQ(allWarnings(loader),
              "Notes that belong to no code, text or selection were kept in the project memo: 2\n"
              "Sources left out because they are no texts (PDF, picture, audio or video): 2\n"
              "Codings left out because their source is no text: 2\n");
    ASSERT_EQ(messages.shown.size(), 1u);
}

// A package as QualCoder writes it: users and dates on every item, a file
// attribute as a variable, coding memos as Descriptions of selections, each
// annotation a note holding its range, of which only the first is named by
// its text, journals as notes, and the project memo as the Description.
TEST_F(RefiTest, QualCoderPackageKeepsWhatItCanAndTellsTheRest)
{
    const std::string user = "creatingUser=\"00000000-0000-4000-8000-0000000000e1\" "
                             "creationDateTime=\"2024-05-01T12:30:00Z\"";
    // Builds a coded selection whose coding gets the selection's GUID with its last digit replaced
    // by f: the first 35 of 36 characters are kept, so a final b1 becomes bf. The parameter inside
    // takes elements that go before the coding. Only the selection carries a date, the coding just
    // a user.
    const auto coded = [&](const char* guid, int start, int end, const char* name, const std::string& inside) {
        return "<PlainTextSelection guid=\"" + std::string(guid) + "\" startPosition=\"" + std::to_string(start)
               + "\" endPosition=\"" + std::to_string(end) + "\" name=\"" + name + "\" " + user + ">" + inside
               + "<Coding guid=\"" + std::string(guid, 35) + "f\" creatingUser=\"00000000-0000-4000-8000-0000000000e1\">"
                 "<CodeRef targetGUID=\"aaaaaaaa-0000-4000-8000-000000000001\"/></Coding></PlainTextSelection>";
    };
    // The range stands inside the note and not in a text, so nothing but a reference from a text
    // can tell which text it belongs to.
    const auto annotation = [&](const char* guid, const char* text, int start, int end) {
        return "<Note guid=\"" + std::string(guid) + "\" " + user + "><PlainTextContent>" + text
               + "</PlainTextContent><PlainTextSelection guid=\"" + std::string(guid, 35) + "f\" startPosition=\""
               + std::to_string(start) + "\" endPosition=\"" + std::to_string(end) + "\"/></Note>";
    };
    // Both texts have the same title on purpose. The first one refers to the first annotation
    // alone, and the journal stands before the annotations, which fixes its place in the project
    // memo.
    const std::string body =
        "<Users><User guid=\"00000000-0000-4000-8000-0000000000e1\" name=\"colin\"/></Users>" + std::string(CODE_BOOK)
        + "<Variables><Variable guid=\"00000000-0000-4000-8000-0000000000e2\" name=\"Age\" typeOfVariable=\"Text\">"
          "<Description/></Variable></Variables>"
          "<Sources><TextSource plainTextPath=\"internal://t1.txt\" " + user
        + " guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"Gleich\"><Description>File memo</Description>"
        + coded("00000000-0000-4000-8000-0000000000b1", 0, 5, "Hello", "<Description>Coding memo</Description>")
        + coded("00000000-0000-4000-8000-0000000000b2", 6, 11, "world", "")
        + "<NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c1\"/>"
          "<VariableValue><VariableRef targetGUID=\"00000000-0000-4000-8000-0000000000e2\"/>"
          "<TextValue>20-29</TextValue></VariableValue></TextSource>"
          "<TextSource plainTextPath=\"internal://t2.txt\" " + user
        + " guid=\"00000000-0000-4000-8000-0000000000a2\" name=\"Gleich\"/></Sources>"
          "<Notes><Note guid=\"00000000-0000-4000-8000-0000000000c3\" " + user
        + " name=\"Journal\" plainTextPath=\"internal://j.txt\"><Description/></Note>"
        + annotation("00000000-0000-4000-8000-0000000000c1", "First annotation", 6, 11)
        + annotation("00000000-0000-4000-8000-0000000000c2", "Second annotation", 0, 5)
        + "</Notes><Description>Project memo</Description>";
    RefiProjectLoader& loader = loadBytes(
        package(body, {{"sources/t1.txt", "Hello world"}, {"sources/t2.txt", "Other"}, {"sources/j.txt", "Entry"}}),
        "qc.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const Project::Ptr project = loader.getProject();
    const auto texts = DocumentRegistry::getDocuments(project);
    ASSERT_EQ(texts.size(), 2u);
    // The referenced annotation has a range of its own, so it must not be added to the text's
    // memo, which stays the Description.
    EXPECT_EQ(texts[0]->getMemo()->getContent(), L"File memo");
    EXPECT_EQ(codedTexts(project), (std::vector<std::wstring>{L"Hello", L"world"}));
    // The annotation its text names is a comment on its range.
    const auto comments = PassageRegistry::getComments(texts[0]);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]->getText(), L"world");
    EXPECT_EQ(comments[0]->getMemo()->getContent(), L"First annotation");
    // The second text of the same title gets a suffix, and the first keeps its name.
    EXPECT_EQ(texts[1]->getTitle(), L"Gleich_1");
    // The project's Description comes first, then the notes without an owner in file order, each
    // after an empty paragraph. The journal brings its name as a heading; the annotation has none.
    EXPECT_EQ(project->getAllMemoCode()->getMemo()->getContent(),
              L"Project memo\u2029\u2029Journal\u2029Entry\u2029\u2029Second annotation");
    // The seven dates are those of two texts, two selections and three notes. The notes in the
    // memo are the journal and the second annotation, and only the annotation has a range, hence 1
    // in the third line. The empty Descriptions of the variable and the journal are not counted as
    // losses.
    EXPECT_EQ(allWarnings(loader),
              "Notes that belong to no code, text or selection were kept in the project memo: 2\n"
              "Descriptions of selections (memos of codings) left out: 1\n"
              "Notes kept in the project memo whose selection names no text, so they became no comment: 1\n"
              "Variables left out (the project keeps none): 1\n"
              "Values of variables left out: 1\n"
              "Users left out (the project keeps none): 1\n"
              "Dates of creation and change left out (the project keeps none): 7\n"
              "Texts renamed because an earlier text has the same title: 1: \"Gleich\" \u2192 \"Gleich_1\"\n");
    ASSERT_EQ(messages.shown.size(), 1u);
}

// Where a note and a Description meet on one item, both are kept, the
// Description first; one that repeats the note is the same memo twice.
TEST_F(RefiTest, ANoteAndADescriptionOfOneItemAreBothKept)
{
    // Three meetings of a Description and a note: on a code, on a text where both say the same,
    // and on a selection without a coding.
    const std::string body =
        "<CodeBook><Codes><Code guid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"A\" isCodable=\"true\">"
        "<Description>Code description</Description><NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c1\"/>"
        "</Code></Codes></CodeBook>"
        "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\" "
        "plainTextPath=\"internal://t.txt\"><Description>Same\nmemo</Description>"
        "<PlainTextSelection guid=\"00000000-0000-4000-8000-0000000000b1\" startPosition=\"6\" endPosition=\"11\">"
        "<Description>Selection description</Description>"
        "<NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c3\"/></PlainTextSelection>"
        "<NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c2\"/></TextSource></Sources>"
        "<Notes><Note guid=\"00000000-0000-4000-8000-0000000000c1\" plainTextPath=\"internal://n1.txt\">"
        + selection(0, 4) + "</Note>"
        "<Note guid=\"00000000-0000-4000-8000-0000000000c2\" plainTextPath=\"internal://n2.txt\"/>"
        "<Note guid=\"00000000-0000-4000-8000-0000000000c3\" plainTextPath=\"internal://n3.txt\"/></Notes>";
    RefiProjectLoader& loader = loadBytes(package(body, {{"sources/t.txt", "Hello world"},
                                                         {"sources/n1.txt", "Note text\n"},
                                                         {"sources/n2.txt", "Same\nmemo\n"},
                                                         {"sources/n3.txt", "Remark"}}),
                                          "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const Project::Ptr project = loader.getProject();
    const auto codeMemo = project->getRootCode()->getChild(0)->getMemo();
    // An empty paragraph separates the two parts, and the line end that closes the note's file is
    // dropped.
    EXPECT_EQ(codeMemo->getContent(), L"Code description\u2029\u2029Note text");
    // The note's coding stays on the note's words.
    const auto codings = PassageRegistry::getCodings(codeMemo);
    ASSERT_EQ(codings.size(), 1u);
    // The note's range 0 to 4 has to move by 18, the 16 characters of the Description and the two
    // separators. Unmoved it would mark "Code".
    EXPECT_EQ(codings[0]->getText(), L"Note");
    const auto text = DocumentRegistry::getDocuments(project).at(0);
    // The first 9 characters are "Same", the separator and "memo". Searching again from position 1
    // shows that the note was not appended a second time, although its file has a line end more
    // than the Description.
    EXPECT_EQ(text->getMemo()->getContent().substr(0, 9), L"Same\u2029memo");
    EXPECT_EQ(text->getMemo()->getContent().find(L"Same", 1), std::wstring::npos);
    const auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(comments.size(), 1u);
    // Here the selection's Description is kept, because the selection becomes a comment and so has
    // a memo to hold it.
    EXPECT_EQ(comments[0]->getMemo()->getContent(), L"Selection description\u2029\u2029Remark");
    // Nothing was lost, and joining two memos is no reason for a warning.
    EXPECT_TRUE(loader.getWarnings().empty()) << allWarnings(loader);
}

// What the model has no place for is counted (a selection of nothing among
// it), and items that share a GUID are named with what went to the first of
// them.
TEST_F(RefiTest, WholeTextCodingsMemberNotesCasesAndSharedGuidsAreTold)
{
    const std::string codeRef = "<CodeRef targetGUID=\"aaaaaaaa-0000-4000-8000-000000000001\"/>";
    // The two codes have the same GUID in different case, the two texts have it letter for letter.
    // One selection has neither coding nor note, and one coding stands directly under the text.
    const std::string body =
        "<CodeBook><Codes><Code guid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"A\" isCodable=\"true\"/>"
        "<Code guid=\"AAAAAAAA-0000-4000-8000-000000000001\" name=\"B\" isCodable=\"true\"/></Codes></CodeBook>"
        "<Cases><Case guid=\"00000000-0000-4000-8000-0000000000f5\" name=\"Anna\"/></Cases>"
        "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\">"
        "<PlainTextContent>Hello world</PlainTextContent>" + selection(0, 5) + selection(6, 11)
        + "<PlainTextSelection guid=\"00000000-0000-4000-8000-0000000000f4\" startPosition=\"0\" endPosition=\"5\"/>"
          "<Coding guid=\"00000000-0000-4000-8000-0000000000f3\">" + codeRef + "</Coding></TextSource>"
          "<TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"U\">"
          "<PlainTextContent>Other</PlainTextContent></TextSource></Sources>"
          "<Sets><Set guid=\"00000000-0000-4000-8000-0000000000d1\" name=\"S\">"
          "<MemberSource targetGUID=\"00000000-0000-4000-8000-0000000000a1\"/>"
          "<MemberNote targetGUID=\"00000000-0000-4000-8000-0000000000c1\"/></Set></Sets>";
    RefiProjectLoader& loader = loadBytes(package(body), "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const auto codes = loader.getProject()->getCodes();
    // Sharing a GUID costs no code: both are kept, and only the references go to one of them.
    ASSERT_EQ(codes.size(), 2u);
    const auto text = DocumentRegistry::getDocuments(loader.getProject()).at(0);
    EXPECT_EQ(PassageRegistry::getCodings(text).size(), 2u);
    // Only this program's own packages mean a comment by a bare selection.
    EXPECT_TRUE(PassageRegistry::getComments(text).empty());
    // The two codings that went to the earlier code are those of the selections. The coding of the
    // whole text names the same GUID but was left out before, so it is counted in the first line
    // and not here.
    EXPECT_EQ(allWarnings(loader),
              "Codings of a whole text left out (only codings of a selection are read): 1\n"
              "Selections that code nothing and carry no note left out: 1\n"
              "Cases left out (the project keeps none): 1\n"
              "Set members that are notes left out: 1\n"
              "Codes that share their GUID with an earlier code: 1: \"B\" / \"A\". The codings that name such a "
              "GUID went to the earlier code: 2\n"
              "Texts that share their GUID with an earlier text: 1: \"U\" / \"T\". The set members that name such "
              "a GUID went to the earlier text: 1\n");
}

// Every file outside the package, beside it or elsewhere, is read only when
// the user agrees; hidden files and folders, however reached, never.
TEST_F(RefiTest, FilesOutsideThePackageAreReadOnlyWithTheUsersSay)
{
    namespace fs = std::filesystem;
    // A second folder that the package does not lie in. The relative rows reach it by going up one
    // level, which requires both temporary folders to have the same parent.
    qvtest::TempDir elsewhere;
    const std::string other = elsewhere.path().filename().string();
    for (const char* name : {"beside.txt", "secret-beside.txt", ".hidden.txt", ".private/key.txt", "sub/inner.txt"}) {
        fs::create_directories(folder.file(name).parent_path());
        qvtest::writeFileBytes(folder.file(name), std::string("text of ") + name);
    }
    // The link has a harmless name and leads into a hidden folder, so judging the written path
    // alone would let it through.
    fs::create_symlink(".private/key.txt", folder.file("link.txt"));
    fs::create_directories(elsewhere.file(".ssh"));
    qvtest::writeFileBytes(elsewhere.file("secret.txt"), "outside text");
    qvtest::writeFileBytes(elsewhere.file(".ssh/id"), "key");
    // The question lists resolved paths. The expected ones must be resolved as well, or a
    // temporary folder reached through a link would make them differ.
    const auto canonical = [](const fs::path& path) { return fs::weakly_canonical(path).wstring(); };
    const std::wstring beside = canonical(folder.file("beside.txt"));
    const std::wstring outside = canonical(elsewhere.file("secret.txt"));
    const std::string absolute = "absolute://" + elsewhere.path().string();
    // HIDDEN means refused without asking, even when the user would allow it. NO covers both a
    // refused file and a missing one.
    enum Read { NO, YES, HIDDEN };
    // The rows pair the same file with and without consent, and reach hidden files directly,
    // through a link and by detours with two dots. An empty last column expects no question at
    // all, which holds for hidden files and for the missing one.
    const struct {
        std::string path;
        bool allow;
        Read read;
        std::wstring asked; // the one file asked about, if any
    } rows[] = {
        {"relative://beside.txt", false, NO, beside},
        {"relative://beside.txt", true, YES, beside},
        {"relative://secret-beside.txt", false, NO, canonical(folder.file("secret-beside.txt"))},
        {"relative://sub/inner.txt", true, YES, canonical(folder.file("sub/inner.txt"))},
        {"relative://sub/../beside.txt", true, YES, beside},
        {"relative://./beside.txt", false, NO, beside},
        {"relative://.private/key.txt", true, HIDDEN, L""},
        {"relative://.hidden.txt", true, HIDDEN, L""},
        {"relative://link.txt", true, HIDDEN, L""},
        {"relative://sub/../.private/key.txt", true, HIDDEN, L""},
        {"relative://../" + other + "/secret.txt", false, NO, outside},
        {"relative://../" + other + "/secret.txt", true, YES, outside},
        {"relative://../" + other + "/.ssh/id", true, HIDDEN, L""},
        {absolute + "/secret.txt", false, NO, outside},
        {absolute + "/secret.txt", true, YES, outside},
        {absolute + "/.ssh/id", true, HIDDEN, L""},
        {absolute + "/../" + other + "/.ssh/id", true, HIDDEN, L""},
        {"relative://missing.txt", true, NO, L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path + (row.allow ? " allowed" : ""));
        // Clears the questions, the messages and the consent, which is why allow is set after it.
        // Assigning keeps the object in place, so the pointer that earlier loaders hold stays
        // valid.
        messages = RecordedMessages();
        messages.allow = row.allow;
        // The source has no selections; whether its file was read shows in whether the text
        // exists.
        RefiProjectLoader& loader = loadBytes(package(source("", row.path.c_str())), "p.qdpx");
        // A file that may not be read is no failure of the load, so the project still arrives,
        // just without that text.
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        EXPECT_EQ(DocumentRegistry::getDocuments(loader.getProject()).size(), row.read == YES ? 1u : 0u);
        // Either exactly one question with exactly one path or none. A question about the wrong
        // file fails as much as a missing one.
        EXPECT_EQ(messages.asked, row.asked.empty() ? std::vector<std::vector<std::wstring>>()
                                                    : std::vector<std::vector<std::wstring>>{{row.asked}});
        const std::string warnings = allWarnings(loader);
        // The warning must appear exactly when a question was asked and refused, so the missing
        // file must not cause it either.
        EXPECT_EQ(warnings.find("A file outside the package was not read") != std::string::npos,
                  !row.asked.empty() && !row.allow) << warnings;
        EXPECT_EQ(warnings.find("is never read") != std::string::npos, row.read == HIDDEN) << warnings;
    }

    // Paths that would leave a package's folder as entry names: whatever they
    // reach, nothing is read that the user did not agree to.
    for (const char* name : {"", "../evil.txt", "sources/../../evil", "/etc/passwd", "\\evil", "C:/evil", "c:evil",
                             "sources\\..\\..\\evil", "./project.qde", "sources//x", "..", "/", "~/.ssh/id",
                             "%2e%2e/evil", "/proc/self/environ"}) {
        // Each name is tried with each scheme. The fresh recorder refuses, so no text may come in,
        // whatever the path resolves to on the machine running the test.
        for (const std::string scheme : {"relative://", "absolute://", "internal://"}) {
            SCOPED_TRACE(scheme + name);
            messages = RecordedMessages();
            RefiProjectLoader& loader = loadBytes(package(source("", (scheme + name).c_str())), "p.qdpx");
            EXPECT_TRUE(DocumentRegistry::getDocuments(loader.getProject()).empty());
            // Questions are permitted here, since some paths may lead to existing files. None may
            // contain a component that begins with a dot.
            for (const auto& question : messages.asked)
                for (const std::wstring& path : question)
                    EXPECT_EQ(path.find(L"/."), std::wstring::npos) << "a hidden file was offered";
        }
    }

    // One question for all the files of a package, hidden ones left out.
    const std::string sources = "<Sources>"
        "<TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"A\" plainTextPath=\"relative://beside.txt\"/>"
        "<TextSource guid=\"00000000-0000-4000-8000-0000000000a2\" name=\"B\" plainTextPath=\"" + absolute
        + "/secret.txt\"/>"
        "<TextSource guid=\"00000000-0000-4000-8000-0000000000a3\" name=\"C\" "
        "plainTextPath=\"relative://.private/key.txt\"/>"
        "<TextSource guid=\"00000000-0000-4000-8000-0000000000a4\" name=\"D\" "
        "plainTextPath=\"relative://beside.txt\"/>"
        "</Sources>";
    for (const bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "allowed" : "refused");
        messages = RecordedMessages();
        messages.allow = allow;
        RefiProjectLoader& loader = loadBytes(package(sources), "p.qdpx");
        // Of the four sources, two name the same file, which is listed once, and the hidden one is
        // missing from the list.
        EXPECT_EQ(messages.asked, (std::vector<std::vector<std::wstring>>{{beside, outside}}));
        // With consent, three texts come from two files, as the repeated file serves both A and D.
        // C stays out in either round.
        EXPECT_EQ(DocumentRegistry::getDocuments(loader.getProject()).size(), allow ? 3u : 0u);
        ASSERT_EQ(messages.shown.size(), 1u);
        // The hidden file is left out of the question but not passed over in silence: the closing
        // message names it, even after consent.
        EXPECT_NE(messages.shown[0].Find(".private"), wxNOT_FOUND);
    }
}

// The import admits only what the own format can save: a file whose project
// would hold more elements there than a load admits is refused, naming the
// bound, though the file itself is within it.
TEST_F(RefiTest, WhatIsImportedCanBeSaved)
{
    RefiLimits limits;
    // Lowers the bound so that a few dozen codes are enough to reach it.
    limits.xml.maxElements = 40;
    // The number is filled up with zeros to the 12 digits of the last GUID group, so 7 gives
    // 000000000007 and no two codes share a GUID.
    const auto codes = [](int count) {
        std::string book = "<CodeBook><Codes>";
        for (int i = 0; i < count; ++i) {
            std::string number = std::to_string(i);
            number.insert(0, 12 - number.size(), '0');
            book += "<Code guid=\"00000000-0000-4000-8000-" + number + "\" name=\"c\" isCodable=\"true\"/>";
        }
        return book + "</Codes></CodeBook>";
    };
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "line\n";
    // With the four elements around them, 36 codes make exactly 40 and 37 make 41, so the two rows
    // lie on either side of the bound. The third row is small as an exchange file and exceeds the
    // bound only in the own format. Its content is inserted before the closing tag; the position
    // found in one string from source fits the other, since both calls give the same text.
    const struct {
        const char* what;
        std::string body;
        bool imported;
    } rows[] = {
        // The own format's project, texts, codes and groups, and a code each.
        {"codes up to the bound", codes(36), true},
        {"one code more", codes(37), false},
        {"a text of forty lines, one element in the file", source("").insert(source("").find("</TextSource>"),
                                                                             "<PlainTextContent>" + lines
                                                                                 + "</PlainTextContent>"),
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RefiProjectLoader& loader = loadBytes(package(row.body), "p.qdpx", limits);
        if (row.imported) {
            EXPECT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
            // The counterpart to the refusal: what was admitted is written in the own format and
            // read back under the same limits. If the import counted fewer elements than the
            // writer produces, the row at the bound would fail here.
            XmlDocument check;
            check.setLimits(limits.xml);
            EXPECT_TRUE(check.loadFromMemory(ProjectXmlWriter(loader.getProject()).writeProject()))
                << check.getErrorMessage();
        } else {
            // The message is compared in full, including the bound, which is the 40 set above and
            // not a default.
            EXPECT_EQ(loader.getErrorMessage(), "In the program's own format this project would hold more than 40 "
                                                "elements, more than it can save; it was not imported.");
        }
    }
}
