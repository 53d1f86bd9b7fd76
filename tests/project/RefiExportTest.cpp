/*
 * Builds small projects in memory, writes them as REFI-QDA packages or code books, and checks what
 * comes back. Most tests follow one path: build() or generate() fills the fixture's project,
 * exportPackage() writes it to the temporary folder, and loadFile() reads it again. The two
 * projects are then compared through the text that describeProject() makes of them. Other tests
 * look into the package itself, at project.qde and its source files, or feed the loader
 * hand-written XML. Schema checks run xmllint as a separate program and depend on hasXmllint().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <regex>
#include <set>

#include <tinyxml2.h>

#include "RawZip.h"
#include "RefiFixture.h"
#include "commands/PromptContext.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "export/DocxTextExporter.h"
#include "project/RefiPackage.h"
#include "project/RefiWriters.h"
#include "commands/TimestampPrompt.h"
#include "project/XmlDocument.h"
#include "utils/StringConversion.h"

namespace {

// createCode() hands nothing back here, so the new code is fetched with getLastCode(). The two
// calls must stay next to each other: a code created in between would be the one coloured and
// returned.
Code::Ptr addCode(const Code::Ptr& parent, const wchar_t* name, const RgbColour& colour)
{
    CodeRegistry::createCode(parent, name, -1, false);
    Code::Ptr code = CodeRegistry::getLastCode();
    code->setColour(colour);
    return code;
}

// Works for whatever has a setMemo(): codes, texts, comments, groups and the code that holds the
// project memo. The memo is a document of its own, so it is added to the registry as well as set
// on its owner, and the returned pointer can be coded like a text.
template <typename Owner>
Memo::Ptr addMemo(const std::shared_ptr<Owner>& owner, const std::vector<std::wstring>& paragraphs,
                  const Project::Ptr& project)
{
    Memo::Ptr memo = DocumentRegistry::createMemoFromParagraphs(owner, paragraphs);
    DocumentRegistry::addDocument(memo, -1, project, false);
    owner->setMemo(memo);
    return memo;
}

Text::Ptr addText(const wchar_t* title, const std::vector<std::wstring>& paragraphs, const Project::Ptr& project)
{
    auto text = DocumentRegistry::createText(std::wstring(title), paragraphs, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    return text;
}

// Positions count over the whole content, with one separator character between paragraphs. In
// "Hello world" / "Second paragraph here" the first paragraph takes 0 to 10, the separator 11, and
// "Second" begins at 12.
void code(const Document::Ptr& document, int start, int length, const Code::Ptr& code)
{
    PassageRegistry::addCoding(PassageRegistry::createCoding(document, Range(start, length), code), false);
}

// Runs xmllint on the document against one of the published schemas; true
// when it validates. Skips when xmllint is not installed.
bool validatesWithXmllint(const std::string& xml, const char* schema, const qvtest::TempDir& folder)
{
    // The file name is fixed, so each call overwrites the document checked before it.
    const auto file = folder.file("checked.xml");
    qvtest::writeFileBytes(file, xml);
    const auto xsd = qvtest::externalDir() / "refi-qda" / schema;
    const std::string command =
        "xmllint --noout --schema '" + xsd.string() + "' '" + file.string() + "' > /dev/null 2>&1";
    // Any non-zero status gives false, be it an invalid document, a schema that can't be read or a
    // program that isn't there. Callers therefore ask hasXmllint() first; otherwise a missing tool
    // would look like an invalid export.
    return std::system(command.c_str()) == 0;
}

// The published schemas come with the real files beside the checkout.
bool hasXmllint()
{
    // Both halves are needed, the schema files and the tool. Without the files the command isn't
    // run at all.
    return qvtest::haveExternal() && std::system("xmllint --version > /dev/null 2>&1") == 0;
}

} // namespace

// Fixture with two ways to fill the inherited project: build() makes a small one whose positions
// the tests know by heart, generate() a larger one from a seed. Several tests rely on exact
// numbers from these two, such as counts of notes and files, so a memo or text added here changes
// what they expect.
class RefiExportTest : public RefiTest {
protected:
    // Codes four levels deep with colours and memos, two texts with codings,
    // a comment with a memo and one without, a coded text memo, and two
    // groups.
    void build()
    {
        const auto root = project->getRootCode();
        // The ampersand here and the angle brackets and quotes in the names below must be escaped
        // in XML, so a round trip also tests the escaping.
        const auto a = addCode(root, L"Tom & Jerry", RgbColour(255, 0, 128));
        const auto b = addCode(a, L"B <second>", RgbColour(1, 2, 3));
        const auto c = addCode(b, L"C", RgbColour(4, 75, 155));
        addCode(c, L"D", RgbColour(200, 200, 200));
        const auto e = addCode(root, L"E \"quoted\"", RgbColour(0, 128, 0));
        addMemo(a, {L"Line one", L"Line two"}, project);
        const auto interview = addText(L"Interview", {L"Hello world", L"Second paragraph here"}, project);
        // The emoji counts as one character: "Emoji " takes 0 to 5, the emoji 6, a blank 7, and
        // "text" starts at 8, which is the range coded and commented below. The empty second
        // paragraph must survive the round trip too.
        const auto other = addText(L"Other \u00FC\U0001F600", {L"Emoji \U0001F600 text", L"", L"end"}, project);
        interview->addStyle(Range(0, 5), 1);
        interview->addStyle(Range(19, 9), 2);
        // The codings cover "world" (6+5), "Second" (12+6) and "paragraph" (19+9), the last on the
        // same range as the second style.
        code(interview, 6, 5, a);
        code(interview, 12, 6, b);
        code(interview, 19, 9, c);
        code(other, 8, 4, e);
        const auto memo = addMemo(interview, {L"Memo one", L"memo two"}, project);
        // "Memo one" takes 0 to 7 and the separator 8, so "memo two" starts at 9 and its "two" at
        // 14.
        code(memo, 14, 3, b);
        // Created with the null memo because addMemo() needs an existing comment as owner. The
        // comment itself is registered only after its memo is set. Its range is the word "here" in
        // the second paragraph.
        auto comment = PassageRegistry::createComment(interview, Range(29, 4), DocumentRegistry::getNullMemo());
        addMemo(comment, {L"A remark"}, project);
        PassageRegistry::addComment(comment, false);
        // Without a memo, on the range of a coding.
        PassageRegistry::addComment(PassageRegistry::createComment(other, Range(8, 4), DocumentRegistry::getNullMemo()),
                                    false);
        const auto both = GroupRegistry::createGroup(std::wstring(L"Both"), project, -1, false);
        // This group mixes a code with texts, while the next one has a single text that is also a
        // member here, so membership in two groups is covered.
        both->addMember(b);
        both->addMember(interview);
        both->addMember(other);
        addMemo(both, {L"Group memo"}, project);
        GroupRegistry::createGroup(std::wstring(L"One"), project, -1, false)->addMember(other);
    }

    // A project of a fixed random make-up: a code tree up to five deep with
    // colours, texts of several paragraphs of words (umlauts and characters
    // beyond the first plane among them) with bold and italic runs, codings
    // in texts and memos that never touch another of their code, memos of
    // codes, texts and comments, and a group.
    void generate(unsigned seed)
    {
        // The same seed gives the same sequence of draws, so a failing project can be made again.
        // The standard fixes the output of mt19937 but not that of its distributions, hence the
        // plain remainder in pick(). pick(5) yields 0 to 4; a count of 0 would divide by zero.
        std::mt19937 random(seed);
        const auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
        std::vector<Code::Ptr> codes;
        for (int i = 0; i < 24; ++i) {
            // The first four codes hang under the root, so the list is no longer empty when a
            // parent is first picked from it.
            const Code::Ptr parent = i < 4 ? project->getRootCode() : codes[pick(codes.size())];
            const RgbColour colour(static_cast<unsigned char>(random()), static_cast<unsigned char>(random()),
                                   static_cast<unsigned char>(random()));
            codes.push_back(addCode(parent, (L"Code " + std::to_wstring(i)).c_str(), colour));
            // Holds for 0, 5, 10, 15 and 20: five memos, which the count of Word files in the test
            // relies on.
            if (i % 5 == 0)
                addMemo(codes.back(), {L"Memo of code " + std::to_wstring(i), L"second line"}, project);
        }
        // Letters are picked by index, so each element must be a whole character. That takes a
        // wchar_t wide enough for the emoji.
        const std::wstring letters = L"abcdefghijklmnopqrstuvwxyz\u00E4\u00FC\U0001F600";
        std::vector<Text::Ptr> texts;
        for (int t = 0; t < 12; ++t) {
            std::vector<std::wstring> paragraphs;
            // The bound is drawn once, in the loop's first clause; drawn in the condition it would
            // change on every pass. This gives 1 to 5 paragraphs of 3 to 27 words with 2 to 9
            // letters each, so a paragraph has at least 3 * 2 + 2 = 8 characters and the fractions
            // taken of its length below never reach zero.
            for (std::size_t p = 0, count = 1 + pick(5); p < count; ++p) {
                std::wstring paragraph;
                for (std::size_t w = 0, words = 3 + pick(25); w < words; ++w) {
                    paragraph += w ? L" " : L"";
                    for (std::size_t c = 0, length = 2 + pick(8); c < length; ++c)
                        paragraph += letters[pick(letters.size())];
                }
                paragraphs.push_back(paragraph);
            }
            const auto text = addText((L"Text " + std::to_wstring(t)).c_str(), paragraphs, project);
            texts.push_back(text);
            // Inside each paragraph, never reaching its ends: one style and
            // two codings of different codes, from letter to letter (an
            // import leaves out the blanks at a coding's ends).
            const std::wstring content = text->getContent();
            // Takes the half-open range from..to and narrows it until both ends lie on letters.
            // With blanks at 3 and 6, the range 3..7 becomes 4..6 and is coded as 4+2. A range of
            // nothing but blanks gets no coding.
            const auto codeWords = [&](int from, int to, const Code::Ptr& withCode) {
                while (from < to && content[static_cast<std::size_t>(from)] == L' ')
                    ++from;
                while (from < to && content[static_cast<std::size_t>(to - 1)] == L' ')
                    --to;
                if (from < to)
                    code(text, from, to - from, withCode);
            };
            int start = 0;
            for (std::size_t p = 0; p < paragraphs.size(); ++p) {
                const int length = static_cast<int>(paragraphs[p].size());
                // Starts one character into the paragraph and covers a third of it; the style
                // alternates between 1 and 2 from paragraph to paragraph.
                text->addStyle(Range(start + 1, length / 3), 1 + static_cast<int>(p % 2));
                // Keeps each code to one coding per text. The first codes lie at even distances
                // from t (0, 2, up to 8), the second ones at odd distances (7, 9, up to 15), and
                // with 24 codes the wrap-around keeps even and odd apart. In text 3, paragraph 1
                // gets codes 5 and 12. Another number of codes or more paragraphs could break
                // this.
                const std::size_t first = (p * 2 + static_cast<std::size_t>(t)) % codes.size();
                codeWords(start + 1, start + 1 + length / 2, codes[first]);
                // Overlaps the first coding on purpose of the data: for 20 characters the two
                // ranges are 1..11 and 5..15 before trimming, and both end before the paragraph
                // does.
                codeWords(start + length / 4, start + length / 4 + length / 2, codes[(first + 7) % codes.size()]);
                // The extra one steps over the separator between paragraphs.
                start += length + 1;
            }
            // Texts 0, 3, 6 and 9 get a memo, four in all. The coding 2+4 covers the word "memo"
            // in "A memo on text".
            if (t % 3 == 0) {
                const auto memo = addMemo(text, {L"A memo on text " + std::to_wstring(t), L"with a coded line"}, project);
                code(memo, 2, 4, codes[pick(codes.size())]);
            }
            // A comment is carried by its memo.
            auto comment = PassageRegistry::createComment(text, Range(0, 2), DocumentRegistry::getNullMemo());
            addMemo(comment, {L"A remark on text " + std::to_wstring(t)}, project);
            PassageRegistry::addComment(comment, false);
        }
        const auto group = GroupRegistry::createGroup(std::wstring(L"Some texts"), project, -1, false);
        group->addMember(texts[1]);
        group->addMember(texts[4]);
        addMemo(group, {L"Group memo"}, project);
    }

    // Writes the fixture's project into the temporary folder and returns the bytes of the file.
    // The file stays there, which is why tests can ignore the result and load "out.qdpx" by name.
    // A failed write is recorded with its error text but doesn't stop the test.
    std::string exportPackage(const std::string& name = "out.qdpx")
    {
        wxString error;
        EXPECT_TRUE(writeRefiPackage(project, wxString(folder.file(name).wstring()), &error)) << error;
        return qvtest::readFileBytes(folder.file(name));
    }
};

// Compares descriptions rather than objects, since the import makes a new project. The project's
// name comes from the file name without its extension.
TEST_F(RefiExportTest, AnExportedPackageImportsAsTheSameProject)
{
    build();
    exportPackage();
    RefiProjectLoader& loader = loadFile(folder.file("out.qdpx"));
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_TRUE(loader.getWarnings().empty());
    EXPECT_EQ(describeProject(loader.getProject()), describeProject(project));
    EXPECT_EQ(loader.getProjectName(), L"out");
    // Once more through the imported project: notes gain no paragraphs.
    wxString error;
    // Exports the imported project this time, so anything that grows or shifts by one trip would
    // show up as a difference from the original.
    ASSERT_TRUE(writeRefiPackage(loader.getProject(), wxString(folder.file("again.qdpx").wstring()), &error));
    EXPECT_EQ(describeProject(loadFile(folder.file("again.qdpx")).getProject()), describeProject(project));
}

// Codings inside words behind characters beyond 16 bits would leave another
// writer's counting open; this program's own packages count as the standard
// does, so they come back as they left, without a line about their counting.
TEST_F(RefiExportTest, OwnPackagesWithCodingsInsideWordsComeBackWithoutAWord)
{
    const auto mid = addCode(project->getRootCode(), L"Mid", RgbColour(1, 2, 3));
    const auto text = addText(L"Faces", {L"\U0001F600\U0001F600 abcdefgh ijklmnop qrstuvwx", L"yzabcdef ghij"}, project);
    // Every start lies inside a word: 4 is the "b" of "abcdefgh", 31 the "z" of "yzabcdef" after
    // the separator at 29. Counted in 16-bit units, each position would be two higher because of
    // the two emojis, so a wrong count would move every coding. Gaps between the ranges keep
    // codings of the same code from touching.
    for (int start : {4, 8, 13, 17, 22, 31, 35})
        code(text, start, 3, mid);
    exportPackage();
    RefiProjectLoader& loader = loadFile(folder.file("out.qdpx"));
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    // The message after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(loader.getWarnings().empty()) << loader.getWarnings().front();
    EXPECT_EQ(describeProject(loader.getProject()), describeProject(project));
}

// Checks the round trip and the zip's layout on a larger project, then the schema. The skip comes
// last because it leaves the test at once.
TEST_F(RefiExportTest, AGeneratedProjectReadsBackTheSameAndValidates)
{
    generate(7);
    const std::string bytes = exportPackage();
    RefiProjectLoader& loader = loadFile(folder.file("out.qdpx"));
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_TRUE(loader.getWarnings().empty());
    EXPECT_EQ(describeProject(loader.getProject()), describeProject(project));
    // The Word files are zips themselves: stored as they are, the rest packed.
    std::size_t wordFiles = 0;
    for (const qvtest::RawZipEntry& entry : qvtest::rawZipEntries(bytes)) {
        const bool word = entry.name.ends_with(".docx");
        wordFiles += word ? 1 : 0;
        // The condition groups as (word or folder) ? 0 : 8, so folder entries must be stored
        // unpacked just like the Word files.
        EXPECT_EQ(entry.method, word || entry.name.ends_with("/") ? 0 : 8) << entry.name;
        EXPECT_EQ(entry.madeBy, 3) << entry.name;
    }
    // One Word file for each of 12 texts, 4 text memos, 12 comment memos and 5 code memos, 33 in
    // all. The group's memo has no part in the sum.
    EXPECT_EQ(wordFiles, 12u + 4u + 12u + 5u) << "texts, their memos, comments' memos, codes' memos";
    if (!hasXmllint())
        GTEST_SKIP() << "xmllint or the published schemas are missing";
    EXPECT_TRUE(validatesWithXmllint(*RefiPackage::fromBytes(bytes).find("project.qde"), "Project-mrt2019.xsd", folder));
}

// Another program reads a note's name and dates as given, and shows a memo
// written as Description and as note twice unless the note says whose it is.
TEST_F(RefiExportTest, NotesSayWhoseMemoTheyAreAndCarryDates)
{
    build();
    const RefiPackage package = RefiPackage::fromBytes(exportPackage());
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(package.find("project.qde")->c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* notes = document.RootElement()->FirstChildElement("Notes");
    ASSERT_NE(notes, nullptr);
    std::set<std::string> names;
    std::set<std::string> dates;
    const std::regex dateTime(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
    for (auto* note = notes->FirstChildElement("Note"); note; note = note->NextSiblingElement("Note")) {
        // A missing name becomes an empty string, which then fails the comparison of names; a
        // std::string can't be made from a null pointer.
        names.insert(note->Attribute("name") ? note->Attribute("name") : "");
        for (const char* attribute : {"creationDateTime", "modifiedDateTime"}) {
            const char* value = note->Attribute(attribute);
            // Must stop the test here, since the regular expression can't be matched against a
            // null pointer.
            ASSERT_NE(value, nullptr) << attribute;
            EXPECT_TRUE(std::regex_match(value, dateTime)) << value;
            dates.insert(value);
        }
    }
    // The comment's range starts at 29, behind the separator at 11, hence "Paragraph 2". The
    // group's memo is expected to make no note.
    EXPECT_EQ(names, (std::set<std::string>{"Comment to Code: Tom & Jerry", "Comment to Text: Interview",
                                            "Memo in: Interview, Paragraph 2"}));
    // Three notes with two dates each leave a single value in the set, so all six must be equal.
    EXPECT_EQ(dates.size(), 1u) << "the export's time";
    if (hasXmllint()) {
        EXPECT_TRUE(validatesWithXmllint(*package.find("project.qde"), "Project-mrt2019.xsd", folder));
    }
}

// The project memo, where an import keeps the notes that belong to nothing,
// comes back from an export with its codings, and other programs read it as
// the project's Description.
TEST_F(RefiExportTest, TheProjectMemoTravelsAsDescriptionAndNote)
{
    build();
    const auto memo = addMemo(project->getAllMemoCode(), {L"Project memo", L"with a coding"}, project);
    // "Project memo" takes 0 to 11 and the separator 12, so 20+6 is the word "coding".
    code(memo, 20, 6, project->getRootCode()->getChild(0));
    const RefiPackage package = RefiPackage::fromBytes(exportPackage());
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(package.find("project.qde")->c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* description = root->FirstChildElement("Description");
    ASSERT_NE(description, nullptr);
    // The separator between the memo's paragraphs is written as a line feed in the Description.
    EXPECT_STREQ(description->GetText(), "Project memo\nwith a coding");
    // The reference to the project memo's note is expected as the last element under the root. Its
    // GUID is also the name of the note's text file.
    const tinyxml2::XMLElement* ref = root->LastChildElement();
    ASSERT_STREQ(ref->Name(), "NoteRef");
    const std::string note = ref->Attribute("targetGUID");
    EXPECT_NE(package.find("sources/" + note + ".txt"), nullptr);
    if (hasXmllint()) {
        EXPECT_TRUE(validatesWithXmllint(*package.find("project.qde"), "Project-mrt2019.xsd", folder));
    }
    RefiProjectLoader& loader = loadFile(folder.file("out.qdpx"));
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_TRUE(loader.getWarnings().empty()) << loader.getWarnings()[0];
    EXPECT_EQ(describeProject(loader.getProject()), describeProject(project));
}

// A text of nothing but white space keeps its comments with no length; no
// selection can carry them. The export says how many it left out, and their
// memos still travel, as notes that come back in the project memo.
TEST_F(RefiExportTest, CommentsOfNoLengthAreToldAndTheirMemosTravel)
{
    build();
    // The same object goes to both exports. The first must leave nothing to report, which shows
    // that the lines checked later come from the blank text alone.
    RefiExportLosses losses;
    wxString error;
    ASSERT_TRUE(writeRefiPackage(project, wxString(folder.file("whole.qdpx").wstring()), &error, nullptr, &losses));
    EXPECT_TRUE(refiExportLossLines(losses).empty()) << "comments with a length all travel";

    const auto blank = addText(L"Blank", {L"  ", L" "}, project);
    // Trimmed, as the import keeps a comment on such a text.
    auto remark = PassageRegistry::createComment(blank, Range(0, 4), DocumentRegistry::getNullMemo());
    remark->trim();
    ASSERT_EQ(remark->getLength(), 0);
    addMemo(remark, {L"A remark on nothing"}, project);
    PassageRegistry::addComment(remark, false);
    // Of no length from the start and without a memo. It still counts among the comments left out,
    // which makes two, though only the first has a memo to travel.
    PassageRegistry::addComment(PassageRegistry::createComment(blank, Range(1, 0), DocumentRegistry::getNullMemo()),
                                false);
    ASSERT_TRUE(writeRefiPackage(project, wxString(folder.file("out.qdpx").wstring()), &error, nullptr, &losses))
        << error;
    EXPECT_EQ(losses.emptyComments, 2);
    EXPECT_EQ(refiExportLossLines(losses),
              std::vector<std::wstring>{L"Comments of no length (in texts of nothing but white space) left out; "
                                        L"their memos travel as notes of their own: 2"});
    // Counts the opening tags of text selections in the package. Equal counts before and after
    // show that the blank text's comments added none.
    const auto selections = [this](const char* name) {
        const std::string qde = *RefiPackage::fromBytes(qvtest::readFileBytes(folder.file(name))).find("project.qde");
        std::size_t count = 0;
        for (auto at = qde.find("<PlainTextSelection"); at != std::string::npos; at = qde.find("<PlainTextSelection", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(selections("out.qdpx"), selections("whole.qdpx"));
    RefiProjectLoader& loader = loadFile(folder.file("out.qdpx"));
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    // The memo lost its comment, so it belongs to nothing and is looked for in the project memo.
    // Only a part is searched for, as the memo may hold more than this text.
    const auto memoCode = loader.getProject()->getAllMemoCode();
    ASSERT_TRUE(memoCode->hasMemo());
    EXPECT_NE(memoCode->getMemo()->getContent().find(L"A remark on nothing"), std::wstring::npos);
}

// A code book carries codes and no texts. describeProject() lists codes first, so the expected
// description is cut at the first "text "; a code name or code memo containing that word and a
// blank would cut it too early.
TEST_F(RefiExportTest, ACodeBookImportsAsTheSameCodeTree)
{
    build();
    wxString error;
    ASSERT_TRUE(writeRefiCodebook(project, wxString(folder.file("c.qdc").wstring()), &error)) << error;
    RefiProjectLoader& loader = loadFile(folder.file("c.qdc"));
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const std::string original = describeProject(project);
    EXPECT_EQ(describeProject(loader.getProject()), original.substr(0, original.find("text ")));
}

TEST_F(RefiExportTest, ExportedFilesAreValidAgainstThePublishedSchemas)
{
    build();
    const RefiPackage package = RefiPackage::fromBytes(exportPackage());
    const std::string* qde = package.find("project.qde");
    ASSERT_NE(qde, nullptr);
    // A plain-text and a Word file per text and per note.
    EXPECT_EQ(package.entries().size(), 1u + 2 * (2u + 3u));
    std::string wordTexts;
    for (const auto& [name, bytes] : package.entries()) {
        // The size is tested first because the subtraction would wrap around for names shorter
        // than the suffix.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".docx") == 0)
            wordTexts += *RefiPackage::fromBytes(bytes).find("word/document.xml");
    }
    // "Hello" is styled on its own, so it stands in a run apart from " world". The unstyled remark
    // stays in one piece.
    EXPECT_NE(wordTexts.find(">Hello<"), std::string::npos);
    EXPECT_NE(wordTexts.find(">A remark<"), std::string::npos);
    const std::string codebook = RefiCodebookWriter(project).getXml();
    XmlDocument document;
    // These two checks need no outside tool, so they also run where the schema checks below are
    // skipped.
    EXPECT_TRUE(document.loadFromMemory(*qde)) << document.getErrorMessage();
    EXPECT_TRUE(document.loadFromMemory(codebook)) << document.getErrorMessage();
    if (!hasXmllint())
        GTEST_SKIP() << "xmllint or the published schemas are missing";
    EXPECT_TRUE(validatesWithXmllint(*qde, "Project-mrt2019.xsd", folder));
    EXPECT_TRUE(validatesWithXmllint(codebook, "Codebook-mrt2019.xsd", folder));
}

// What other programs wrote, once imported, leaves as strictly valid files:
// their upper-case GUIDs, empty lists and nameless sources do not travel on.
TEST_F(RefiExportTest, ImportedRealFilesExportValidAgainstThePublishedSchemas)
{
    QV_REQUIRE_EXTERNAL();
    for (const char* name : {"maxqda-24.7.0_icls-codebook-10docs.qdpx", "qc-1.3.2_demo.qdpx",
                             "taguette-1.4.1_codebook.qdc", "atlasti-win-23.4.0_codebook.qdc"}) {
        SCOPED_TRACE(name);
        // Held in a variable of its own because loadFile() is called again below, before the two
        // projects are compared.
        const Project::Ptr imported = loadFile(qvtest::externalDir() / "refi-qda" / "samples" / name).getProject();
        wxString error;
        // Code books are written as packages here too, so a project with codes but no texts is
        // covered.
        ASSERT_TRUE(writeRefiPackage(imported, wxString(folder.file("real.qdpx").wstring()), &error)) << error;
        const std::string qde = *RefiPackage::fromBytes(qvtest::readFileBytes(folder.file("real.qdpx")))
                                     .find("project.qde");
        const std::string codebook = RefiCodebookWriter(imported).getXml();
        if (hasXmllint()) {
            EXPECT_TRUE(validatesWithXmllint(qde, "Project-mrt2019.xsd", folder));
            EXPECT_TRUE(validatesWithXmllint(codebook, "Codebook-mrt2019.xsd", folder));
        }
        // And they come back as the same project.
        EXPECT_EQ(describeProject(loadFile(folder.file("real.qdpx")).getProject()), describeProject(imported));
    }
}

TEST_F(RefiExportTest, UnresolvedReferencesAndForbiddenCharactersStayOut)
{
    // The characters 0x01 and, in the title below, 0x0B aren't allowed in XML 1.0 and can't be
    // escaped either. Each is expected back as U+FFFD, whose UTF-8 bytes are EF BF BD.
    const auto kept = addCode(project->getRootCode(), L"Kept\x01", RgbColour(1, 1, 1));
    const auto text = addText(L"T\x0B", {L"Hello world"}, project);
    code(text, 0, 5, kept);
    // A code outside the tree and a text outside the project.
    code(text, 6, 5, Code::create(L"Loose", project));
    // Created but not added to the registry, so the group has a member that the export doesn't
    // write as a source.
    auto stray = DocumentRegistry::createText(std::wstring(L"Stray"), std::vector<std::wstring>{L"x"}, project);
    const auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    group->addMember(stray);
    group->addMember(text);
    const RefiPackage package = RefiPackage::fromBytes(exportPackage());
    const std::string& qde = *package.find("project.qde");
    // A reference whose target isn't in the file would show as an empty GUID. The coding with the
    // loose code and the group's stray member must be dropped as a whole instead.
    EXPECT_EQ(qde.find("targetGUID=\"\""), std::string::npos);
    EXPECT_EQ(qde.find("Loose"), std::string::npos);
    EXPECT_NE(qde.find("Kept\xEF\xBF\xBD"), std::string::npos);
    if (hasXmllint()) {
        EXPECT_TRUE(validatesWithXmllint(qde, "Project-mrt2019.xsd", folder));
    }
    RefiProjectLoader& loader = loadFile(folder.file("out.qdpx"));
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_EQ(describeProject(loader.getProject()),
              "code Kept\uFFFD #010101\n"
              "text T\uFFFD [Hello world]\n"
              "  coding Kept\uFFFD 0+5\n"
              "group G: T\uFFFD\n");
}

TEST_F(RefiExportTest, AFailedExportSaysSoAndKeepsTheOldFile)
{
    const auto target = folder.file("old.qdc");
    qvtest::writeFileBytes(target, "old");
    wxString error;
    // Without codes the standard allows no code book.
    EXPECT_FALSE(writeRefiCodebook(project, wxString(target.wstring()), &error));
    // The message must name the reason, and the old content must still be there, so a refused
    // export may not touch its target.
    EXPECT_NE(error.Find("no codes"), wxNOT_FOUND) << error;
    EXPECT_EQ(qvtest::readFileBytes(target), "old");
    // A folder that does not exist.
    error.clear();
    // The error was cleared above, so the text checked next can't be left over from the code book.
    EXPECT_FALSE(writeRefiPackage(project, wxString((folder.path() / "missing" / "p.qdpx").wstring()), &error));
    EXPECT_FALSE(error.empty());
    // A target that is a folder stays one.
    std::filesystem::create_directory(folder.file("taken.qdpx"));
    EXPECT_FALSE(writeRefiPackage(project, wxString(folder.file("taken.qdpx").wstring()), &error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("taken.qdpx")));
}

TEST_F(RefiExportTest, TimeStampsAreWrittenAsTheirTextAndPositionsFollow)
{
    const auto a = addCode(project->getRootCode(), L"A", RgbColour(1, 1, 1));
    const auto text = addText(L"T", {L"ab\uF475cdef"}, project);
    text->addTimestamp(2, 61000);
    const int stamp = static_cast<int>(text->getTimestampAt(2).getText().size());
    // With a stamp of one character the shift would be zero and the positions below would prove
    // nothing.
    ASSERT_GT(stamp, 1);
    code(text, 3, 2, a);
    code(text, 0, 2, a);
    const RefiPackage package = RefiPackage::fromBytes(exportPackage());
    const std::string& qde = *package.find("project.qde");
    // Positions behind the stamp grow by its written length less the one character it replaces. If
    // the text had 10 characters, 3..5 would become 12..14. The coding in front of it stays at
    // 0..2.
    EXPECT_NE(qde.find("startPosition=\"" + std::to_string(3 + stamp - 1) + "\" endPosition=\""
                       + std::to_string(5 + stamp - 1) + "\""),
              std::string::npos);
    EXPECT_NE(qde.find("startPosition=\"0\" endPosition=\"2\""), std::string::npos);
    // Imported again, the written stamp becomes a time mark once the user
    // accepts its form, and the codings stay on their text.
    struct Yes : TimestampPatternPrompt {
        int asked = 0;
        // Says yes to every question and counts them in the same expression.
        bool confirm(const std::wstring&, const std::wstring&) override { return ++asked > 0; }
    };
    const auto prompt = std::make_shared<Yes>();
    // A pointer, because the loader is bound inside the block but used after it. The prompt
    // context ends with the block, so it covers the import alone.
    RefiProjectLoader* loaded = nullptr;
    {
        PromptContext prompts;
        prompts.timestampPattern = prompt;
        loaded = &loadFile(folder.file("out.qdpx"));
    }
    RefiProjectLoader& loader = *loaded;
    // Asked once for the one text, and the mark then stands at index 2 again as a single
    // character.
    EXPECT_EQ(prompt->asked, 1);
    EXPECT_EQ(describeProject(loader.getProject()), describeProject(project));
    const auto imported = DocumentRegistry::getDocuments(loader.getProject()).at(0);
    EXPECT_EQ(imported->getTimestampAt(2).getText(), text->getTimestampAt(2).getText());
}

TEST_F(RefiExportTest, ANoteIsReadFromItsWordFileOrReportedMissing)
{
    // Only a source for real Word bytes: the project loaded below comes from the XML and doesn't
    // contain this text.
    const auto note = addText(L"N", {L"Note one", L"two"}, project);
    // A code's note with only a Word file found by its GUID in another case,
    // and a comment's note whose content is nowhere.
    const std::string body =
        "<CodeBook><Codes><Code guid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"A\" isCodable=\"true\">"
        "<NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c1\"/></Code></Codes></CodeBook>"
        "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\">"
        "<PlainTextContent>Hello world</PlainTextContent><PlainTextSelection "
        "guid=\"00000000-0000-4000-8000-0000000000b1\" startPosition=\"0\" endPosition=\"5\">"
        "<NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c2\"/></PlainTextSelection></TextSource></Sources>"
        "<Notes><Note guid=\"00000000-0000-4000-8000-0000000000C1\"/>"
        "<Note guid=\"00000000-0000-4000-8000-0000000000c2\"/></Notes>";
    // The code refers to the note ending in c1, the note itself is written with C1, and the file
    // name has c1 again, so the match must ignore case. No file is packed for the note ending in
    // c2.
    RefiProjectLoader& loader = loadBytes(
        package(body, {{"sources/00000000-0000-4000-8000-0000000000c1.docx", DocxTextExporter::packageBytes(note)}}),
        "n.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const auto codes = loader.getProject()->getCodes();
    ASSERT_EQ(codes.size(), 1u);
    ASSERT_TRUE(codes[0]->hasMemo());
    EXPECT_EQ(codes[0]->getMemo()->getContent(), L"Note one\u2029two");
    const auto text = DocumentRegistry::getDocuments(loader.getProject()).at(0);
    // Without its content the comment is not kept, and the one message shown counts it as missing.
    EXPECT_TRUE(PassageRegistry::getComments(text).empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].Find("no content for them: 1\n"), wxNOT_FOUND) << messages.shown[0];
}

// The source has no plain text, so the selection's positions must fit the text read from the Word
// file: "Hello world" takes 0 to 10, the separator 11, and "two" is 12..15, described as 12+3. The
// name W comes from the XML rather than from the text that made the file, and the style on "world"
// has to come through the Word format.
TEST_F(RefiExportTest, ASourceWithOnlyAWordFileImportsFromIt)
{
    const auto text = addText(L"T", {L"Hello world", L"two"}, project);
    text->addStyle(Range(6, 5), 4);
    const std::string body = "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"W\" "
                             "richTextPath=\"internal://w.docx\"><PlainTextSelection "
                             "guid=\"00000000-0000-4000-8000-0000000000b1\" startPosition=\"12\" endPosition=\"15\">"
                             "<NoteRef targetGUID=\"00000000-0000-4000-8000-0000000000c1\"/></PlainTextSelection>"
                             "</TextSource></Sources><Notes><Note guid=\"00000000-0000-4000-8000-0000000000c1\">"
                             "<PlainTextContent>on two</PlainTextContent></Note></Notes>";
    RefiProjectLoader& loader =
        loadBytes(package(body, {{"sources/w.docx", DocxTextExporter::packageBytes(text)}}), "w.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_EQ(describeProject(loader.getProject()), "text W [Hello world\u2029two]\n"
                                                    "  style 4 6+5\n"
                                                    "  comment 12+3 memo[on two]\n");
}
