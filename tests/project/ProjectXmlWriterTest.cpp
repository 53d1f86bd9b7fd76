/*
 * Builds projects through the registries, prints or saves them, and compares the result with
 * literal XML, with the schema, or with what the loader makes of it. The literal comparisons fix
 * element order, indentation and the numbering of ids, so a change to any of these in the writer
 * shows up here. Other tests give the writer content that XML cannot hold or items outside the
 * tree, and expect a valid file all the same. The last one saves over an existing file, once with
 * success and once where the folder forbids writing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ProjectFileFixture.h"
#include "ProjectSamples.h"
#include "RunUnprivileged.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "project/CarriedSchemas.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"

namespace fs = std::filesystem;

namespace {

// Line ends are a bare LF here because the tests compare the printed document; the saved file has
// CR LF, as the save test shows.
const std::string HEAD = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<qv:project xmlns:qv=\"http://www.tarnwick.example/2020/quarvelyn\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:schemaLocation=\"http://www.tarnwick.example/2020/quarvelyn qvl3-project.xsd\">\n";

// Runs the document through the program's own XML check, with standard output captured and dropped
// so that messages do not clutter the test's output.
bool validates(const std::string& xml)
{
    XmlDocument check;
    ::testing::internal::CaptureStdout();
    const bool ok = check.loadFromMemory(xml);
    ::testing::internal::GetCapturedStdout();
    return ok;
}

} // namespace

using ProjectXmlWriterTest = ProjectFileTest;

// The containers are written even when empty, whereas resources and allMemos do not appear at all
// without content.
TEST_F(ProjectXmlWriterTest, EmptyProjectHasTheThreeRequiredContainers)
{
    EXPECT_EQ(print(project), HEAD + "    <qv:texts/>\n    <qv:codes/>\n    <qv:groups/>\n</qv:project>\n");
    EXPECT_TRUE(validates(print(project)));
}

TEST_F(ProjectXmlWriterTest, WritesEveryPartOfAProjectInFileOrder)
{
    const Code::Ptr a = addCode(project->getRootCode(), L"A");
    // B is made as a child of A, and ids follow the tree depth first: A is c_0, B is c_1 and C is
    // c_2. The positions count among siblings, so B has pos 0 under A and C has pos 1 at the top
    // level.
    const Code::Ptr b = addCode(a, L"B");
    const Code::Ptr c = addCode(project->getRootCode(), L"C");
    a->setColour(RgbColour(255, 0, 0));
    addMemo(b, L"m");

    // ab, then a time stamp placeholder and c: the mark stands at 3.
    const Text::Ptr interview = addText(project, L"Interview", {L"ab", L"\uF475c"});
    interview->setMediaPath(L"/media/a.mp3");
    interview->addTimestamp(3, 1500);
    // Strikethrough is added before bold, yet the expected file lists bold first: the order there
    // does not follow the order of adding.
    interview->getStyleMap().addRange(Range(0, 2), STYLE_STRIKETHROUGH);
    interview->getStyleMap().addRange(Range(4, 1), STYLE_BOLD);
    PassageRegistry::addCoding(PassageRegistry::createCoding(interview, 0, 5, b), false);
    // The comment starts with the null memo and gets its real one from addMemo below. That has to
    // happen before the remark can be coded, since the coding lies on the memo and not on the
    // interview.
    auto comment = PassageRegistry::createComment(interview, 0, 2, DocumentRegistry::getNullMemo());
    PassageRegistry::addComment(comment, false);
    auto remark = addMemo(comment, L"note");
    PassageRegistry::addCoding(PassageRegistry::createCoding(remark, 0, 4, c), false);
    // The same media path as the interview's, so both texts share the resource r_1 and it is
    // listed once. "Third" has no path and therefore no res attribute.
    const Text::Ptr second = addText(project, L"Second", {L""});
    second->setMediaPath(L"/media/a.mp3");
    addText(project, L"Third", {L"x", L""});
    // An empty memo is still a memo: it is written with one empty paragraph, while "Third", which
    // has none, gets no memo element.
    addMemo(second, L"");

    auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    // Members are written in the order of adding, and texts and codes may be mixed: t_0, then c_2.
    group->addMember(interview);
    group->addMember(c);
    addMemo(project->getAllMemoCode(), L"all");

    // The MIME type comes from the system's table, where there is one.
    const std::string mpeg = fs::exists("/etc/mime.types") ? "audio/mpeg" : "";
    const std::string xml = print(project);
    EXPECT_EQ(xml, HEAD +
        "    <qv:resources>\n"
        "        <qv:resource id=\"r_1\" mimetype=\"" + mpeg + "\" title=\"a\" uri=\"/media/a.mp3\"/>\n"
        "    </qv:resources>\n"
        "    <qv:texts>\n"
        "        <qv:text title=\"Interview\" id=\"t_0\" res=\"r_1\">\n"
        "            <qv:content>\n"
        "                <qv:p>ab</qv:p>\n"
        "                <qv:p>\xEF\x91\xB5" "c</qv:p>\n"
        "            </qv:content>\n"
        "            <qv:stylings>\n"
        "                <qv:styling start=\"4\" length=\"1\" type=\"bold\"/>\n"
        "                <qv:styling start=\"0\" length=\"2\" type=\"strikethrough\"/>\n"
        "            </qv:stylings>\n"
        "            <qv:codings>\n"
        "                <qv:coding start=\"0\" length=\"5\" code=\"c_1\"/>\n"
        "            </qv:codings>\n"
        "            <qv:timestamps>\n"
        "                <qv:timestamp pos=\"3\" time=\"00:00:01,500\"/>\n"
        "            </qv:timestamps>\n"
        "            <qv:comments>\n"
        "                <qv:comment start=\"0\" length=\"2\">\n"
        "                    <qv:content>\n"
        "                        <qv:p>note</qv:p>\n"
        "                    </qv:content>\n"
        "                    <qv:codings>\n"
        "                        <qv:coding start=\"0\" length=\"4\" code=\"c_2\"/>\n"
        "                    </qv:codings>\n"
        "                </qv:comment>\n"
        "            </qv:comments>\n"
        "        </qv:text>\n"
        "        <qv:text title=\"Second\" id=\"t_1\" res=\"r_1\">\n"
        "            <qv:content>\n"
        "                <qv:p/>\n"
        "            </qv:content>\n"
        "            <qv:memo>\n"
        "                <qv:content>\n"
        "                    <qv:p/>\n"
        "                </qv:content>\n"
        "            </qv:memo>\n"
        "        </qv:text>\n"
        "        <qv:text title=\"Third\" id=\"t_2\">\n"
        "            <qv:content>\n"
        "                <qv:p>x</qv:p>\n"
        "                <qv:p/>\n"
        "            </qv:content>\n"
        "        </qv:text>\n"
        "    </qv:texts>\n"
        "    <qv:codes>\n"
        "        <qv:code id=\"c_0\" name=\"A\" color=\"#FF0000\" pos=\"0\"/>\n"
        "        <qv:code id=\"c_1\" name=\"B\" color=\"#044B9B\" pos=\"0\" parent=\"c_0\">\n"
        "            <qv:memo>\n"
        "                <qv:content>\n"
        "                    <qv:p>m</qv:p>\n"
        "                </qv:content>\n"
        "            </qv:memo>\n"
        "        </qv:code>\n"
        "        <qv:code id=\"c_2\" name=\"C\" color=\"#044B9B\" pos=\"1\"/>\n"
        "    </qv:codes>\n"
        "    <qv:groups>\n"
        "        <qv:group name=\"G\">\n"
        "            <qv:member ref=\"t_0\"/>\n"
        "            <qv:member ref=\"c_2\"/>\n"
        "        </qv:group>\n"
        "    </qv:groups>\n"
        "    <qv:allMemos>\n"
        "        <qv:memo>\n"
        "            <qv:content>\n"
        "                <qv:p>all</qv:p>\n"
        "            </qv:content>\n"
        "        </qv:memo>\n"
        "    </qv:allMemos>\n"
        "</qv:project>\n");
    EXPECT_TRUE(validates(xml));
    // A second validator where it is installed; without it the test rests on the program's own
    // check above.
    if (qvtest::haveXmllint()) {
        EXPECT_TRUE(qvtest::xmllintAccepts(PROJECT_SCHEMA_2020, xml));
    }
    EXPECT_EQ(print(project), xml) << "an unchanged project is written the same way again";
}

TEST_F(ProjectXmlWriterTest, TextXmlCannotHoldIsReplacedAndWhiteSpaceInNamesKept)
{
    // Tab, line feed and carriage return inside names and titles, and a
    // carriage return inside a paragraph, would come back as blanks or line
    // feeds if written literally; other controls, U+FFFE/U+FFFF and a lone
    // surrogate cannot stand in XML at all.
    const std::wstring name = L"a\tb\nc\rd";
    const std::wstring bad = std::wstring(L"x\x01y\x1Fz") + wchar_t(0xFFFE) + wchar_t(0xFFFF) +
                             wchar_t(0xD800) + L"\x7F";
    addCode(project->getRootCode(), name);
    addCode(project->getRootCode(), bad);
    addText(project, name, {L"p\rq\tr\ns", bad});

    const std::string xml = print(project);
    EXPECT_TRUE(validates(xml));
    const Project::Ptr loaded = load(xml);
    // Five characters are replaced one for one: U+0001, U+001F, U+FFFE, U+FFFF and the surrogate.
    // The string keeps its nine characters, so offsets into a text would not shift. U+007F is
    // allowed in XML 1.0 and stays.
    const std::wstring replaced = L"x\uFFFDy\uFFFDz\uFFFD\uFFFD\uFFFD\x7F";
    EXPECT_EQ(codeTree(loaded), name + L"," + replaced);
    const auto texts = DocumentRegistry::getDocuments(loaded);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getTitle(), name);
    // U+2029 stands only between the two paragraphs given above. The carriage return and line feed
    // inside the first one come back as characters and do not split it.
    EXPECT_EQ(texts[0]->getContent(), L"p\rq\tr\ns\u2029" + replaced);
}

TEST_F(ProjectXmlWriterTest, ItemsOutsideTheTreeNeverMakeAnInvalidFile)
{
    // A code no longer in the tree that a coding still names, a coding of the
    // null code, a code without a valid colour, and group members that have
    // no id in the file (a memo, a text that is not among the project's texts).
    const Code::Ptr kept = addCode(project->getRootCode(), L"Kept");
    // A default-made colour is not a valid one; the file is expected to carry #044B9B in its
    // place.
    kept->setColour(RgbColour());
    // Made in the project without a parent. The file still has to define it, or the coding below
    // would refer to an id that does not exist; it is expected as a further top-level code at pos
    // 1.
    CodeRegistry::createCodeInProject(std::wstring(L"Loose"), project, false);
    const Code::Ptr loose = CodeRegistry::getLastCode();
    const Text::Ptr text = addText(project, L"T", {L"word"});
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 0, 4, loose), false);
    auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    const auto memo = addMemo(text, L"memo");
    PassageRegistry::addCoding(PassageRegistry::createCoding(memo, 0, 2, CodeRegistry::getNullCode()), false);
    group->addMember(memo);
    // Created but never passed to addDocument, so it is not among the project's texts and gets no
    // id.
    const auto stray = DocumentRegistry::createText(std::wstring(L"Stray"), project);
    group->addMember(stray);
    group->addMember(text);

    const std::string xml = print(project);
    EXPECT_TRUE(validates(xml));
    EXPECT_NE(xml.find("<qv:code id=\"c_0\" name=\"Kept\" color=\"#044B9B\" pos=\"0\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<qv:code id=\"c_1\" name=\"Loose\" color=\"#044B9B\" pos=\"1\"/>"), std::string::npos);
    // The text was added to the group last, yet its member element must follow the group's start
    // tag directly. The memo and the stray text before it thus leave nothing behind.
    EXPECT_NE(xml.find("<qv:group name=\"G\">\n            <qv:member ref=\"t_0\"/>\n"),
              std::string::npos);
    EXPECT_EQ(codeTree(load(xml)), L"Kept,Loose");
}

TEST_F(ProjectXmlWriterTest, SaveReplacesTheFileOrKeepsTheOldOne)
{
    addCode(project->getRootCode(), L"A");
    const fs::path target = dir.file("study.qvl3");
    // The target exists beforehand, so the save has to replace a file and not merely create one.
    qvtest::writeFileBytes(target, "the only copy");
    wxString error;
    ASSERT_TRUE(saveProjectFile(project, wxString::FromUTF8(target.string()), &error)) << error;
    std::string expected = print(project);
    // Builds the CR LF form of the printed text. After an insertion at 5 the line feed stands at
    // 6, so the search goes on at 7; going on from 6 would find the same line feed for ever.
    for (std::size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2))
        expected.insert(at, 1, '\r');
    EXPECT_EQ(qvtest::readFileBytes(target), expected) << "CR LF line ends";

    // A folder the user may not write to: no temporary file can be made, and
    // the old file stays.
    const fs::path locked = dir.file("locked");
    fs::create_directory(locked);
    qvtest::writeFileBytes(locked / "study.qvl3", "the only copy");
    // The folder above must be open to other users, or the unprivileged run would fail on the way
    // in and not at the locked folder, which can be entered and read but not written.
    fs::permissions(dir.path(), fs::perms(0755));
    fs::permissions(locked, fs::perms(0555));
    EXPECT_FALSE(qvtest::runUnprivileged([&] {
        wxString reason;
        // True for a save that succeeds and also for one that fails without giving a reason, so
        // the expected false stands for a failure with a message.
        return saveProjectFile(project, wxString::FromUTF8((locked / "study.qvl3").string()), &reason) ||
               reason.empty();
    }));
    EXPECT_EQ(qvtest::readFileBytes(locked / "study.qvl3"), "the only copy");
    // One entry: the old file, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
    // An ordinary user cannot delete entries from a folder without write permission, so it is
    // given back before the test ends.
    fs::permissions(locked, fs::perms(0755));
}
