/*
 * Feeds the loader complete documents, from the shared sample or put together by small XML
 * builders, and checks the resulting project, the warnings, the error message and the captured
 * output. Round trips compare the printed XML before and after a load, which covers whatever the
 * writer writes. Further tests hold the loader to its repairs: positions cut to the document,
 * touching codings merged, titles made unique, circles of parents broken. Files that cannot be
 * accepted must leave an existing project unchanged. Many expectations are exact positions, so the
 * content strings and the numbers beside them have to be changed together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <atomic>
#include <future>

#include "ProjectFileFixture.h"
#include "ProjectSamples.h"
#include "base/Constants.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/StyleMap.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"

namespace fs = std::filesystem;
using qvtest::Generation;

namespace {

// A current-format document around the given texts, codes and groups.
std::string projectXml(const std::string& texts, const std::string& codes,
                       const std::string& groups = "")
{
    // The pieces are inserted as they stand, so callers pass ready markup and must escape names
    // themselves. The groups element is there even when empty.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qv:project xmlns:qv=\"") +
           QV_NAMESPACE_2020 + "\"><qv:texts>" + texts + "</qv:texts><qv:codes>" + codes +
           "</qv:codes><qv:groups>" + groups + "</qv:groups></qv:project>";
}

std::string textXml(const std::string& title, const std::string& id, const std::string& paragraph,
                    const std::string& rest = "")
{
    // Makes a text of a single paragraph; "rest" is for the elements that come after the content,
    // such as codings or a memo.
    return "<qv:text title=\"" + title + "\" id=\"" + id + "\"><qv:content><qv:p>" + paragraph +
           "</qv:p></qv:content>" + rest + "</qv:text>";
}

std::string codeXml(const std::string& id, const std::string& name, int pos,
                    const std::string& parent = "")
{
    // No colour is written, which the code tree test relies on when it expects the default one.
    // The parent attribute is left out when empty, for a top-level code.
    return "<qv:code id=\"" + id + "\" name=\"" + name + "\" pos=\"" + std::to_string(pos) + "\"" +
           (parent.empty() ? "" : " parent=\"" + parent + "\"") + "/>";
}

// "name start+length" for each coding, in passage order.
std::wstring codings(const Document::Ptr& document)
{
    std::wstring out;
    for (const auto& coding : PassageRegistry::getCodings(document)) {
        // Entries are separated by one blank, so a single coding of code B over the first five
        // characters gives "B 0+5", and a document without codings gives an empty string.
        out += (out.empty() ? L"" : L" ") + coding->getCode()->getName() + L" " +
               std::to_wstring(coding->getStart()) + L"+" + std::to_wstring(coding->getLength());
    }
    return out;
}

} // namespace

using QvProjectLoaderTest = ProjectFileTest;

TEST_F(QvProjectLoaderTest, ReadsEveryPartOfTheSample)
{
    QvProjectLoader& loader = loadBytes(qvtest::sampleProject(Generation::Current), "study.final.qvl3");
    // Stops the test here on a failed load, since everything below reads the loaded project.
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const Project::Ptr loaded = loader.getProject();
    EXPECT_EQ(loader.getProjectName(), L"study.final");
    EXPECT_TRUE(loader.getWarnings().empty());

    EXPECT_EQ(codeTree(loaded), L"A(B)");
    const Code::Ptr a = loaded->getRootCode()->getChild(0);
    const Code::Ptr b = a->getChild(0);
    EXPECT_EQ(a->getColourString(), L"#FF0000");
    EXPECT_EQ(b->getColourString(), L"#044B9B");
    EXPECT_EQ(a->getMemo()->getContent(), L"m");
    EXPECT_FALSE(b->hasMemo()) << "a code without a memo in the file gets none";

    const auto texts = DocumentRegistry::getDocuments(loaded);
    ASSERT_EQ(texts.size(), 1u);
    const Text::Ptr text = texts[0];
    EXPECT_EQ(text->getTitle(), L"Interview \u00E4");
    // The two paragraphs are joined by U+2029 at 2, so the second one starts at 3, with the time
    // stamp placeholder, and "c" stands at 4. The positions checked below count in this joined
    // text.
    EXPECT_EQ(text->getContent(), L"ab\u2029\uF475c");
    EXPECT_EQ(text->getParagraphStarts(), (std::vector<int>{0, 3}));
    EXPECT_EQ(text->getMediaPath(), L"media/a.mp3") << "a relative path to no file stays";
    ASSERT_EQ(text->getTimestamps().size(), 1u);
    EXPECT_EQ(text->getTimestamps()[0].position, 3);
    EXPECT_EQ(text->getTimestamps()[0].timestamp.getMilliseconds(), 1500);
    EXPECT_EQ(text->getStyleMap().getRanges(STYLE_BOLD), (std::list<Range>{Range(0, 2)}));
    EXPECT_EQ(text->getStyleMap().getRanges(STYLE_STRIKETHROUGH), (std::list<Range>{Range(4, 1)}));
    EXPECT_EQ(codings(text), L"B 0+5");
    const auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0]->getRange(), Range(0, 2));
    EXPECT_EQ(comments[0]->getMemo()->getContent(), L"note");
    EXPECT_EQ(codings(comments[0]->getMemo()), L"A 0+4");
    // The sample gives this text a memo whose content is empty. It must still exist afterwards,
    // unlike that of code B, which has no memo element.
    EXPECT_TRUE(text->hasMemo());
    EXPECT_EQ(text->getMemo()->getContent(), L"");

    const auto groups = GroupRegistry::getGroups(loaded);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->getName(), L"G");
    ASSERT_EQ(groups[0]->getMemberCount(), 1);
    // Members are held by weak pointers, so each is locked before it is compared. The cast brings
    // the text to the same base type.
    EXPECT_EQ(groups[0]->getMembers()[0].lock(), std::static_pointer_cast<Groupable>(text));
    EXPECT_EQ(loaded->getAllMemoCode()->getMemo()->getContent(), L"all");
}

TEST_F(QvProjectLoaderTest, OlderFormatHasNoGroupsAndNoTextIds)
{
    const Project::Ptr loaded = load(qvtest::sampleProject(Generation::Older));
    EXPECT_EQ(codeTree(loaded), L"A(B)");
    const auto texts = DocumentRegistry::getDocuments(loaded);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(codings(texts[0]), L"B 0+5");
    // The older sample has underline where the current one has strikethrough.
    EXPECT_EQ(texts[0]->getStyleMap().getRanges(STYLE_UNDERLINE), (std::list<Range>{Range(4, 1)}));
    EXPECT_TRUE(GroupRegistry::getGroups(loaded).empty());
    // Saved, it becomes a file of the current format.
    const std::string saved = print(loaded);
    EXPECT_NE(saved.find(QV_NAMESPACE_2020), std::string::npos);
    // The older file gives its text no id, so this one is assigned in writing.
    EXPECT_NE(saved.find("<qv:text title=\"Interview \xC3\xA4\" id=\"t_0\""), std::string::npos);
}

TEST_F(QvProjectLoaderTest, SaveLoadSaveGivesTheSameFile)
{
    // Every kind of item, each with a memo, an empty one among them.
    const Code::Ptr a = addCode(project->getRootCode(), L"A \u00E4\U0001F600");
    const Code::Ptr b = addCode(a, L"B");
    const Code::Ptr c = addCode(project->getRootCode(), L"C");
    b->setColour(RgbColour(0x12, 0xAB, 0xEF));
    // The loop gives a memo to the child code as well as to both top-level ones.
    for (const auto& code : {a, b, c})
        addMemo(code, L"memo of " + code->getName());
    const Text::Ptr text = addText(project, L"T", {L"one two \U0001F600", L"\uF475three", L""});
    text->setMediaPath(L"/m/x.unknownext");
    // With a 32-bit wchar_t the first paragraph has nine characters, the emoji being one of them
    // at 8. The separator is at 9 and the placeholder at 10, where this mark has to stand. 3723004
    // milliseconds are 1 hour, 2 minutes, 3 seconds and 4 milliseconds, so each field of the
    // written time differs from zero.
    text->addTimestamp(10, 3723004);
    text->getStyleMap().addRange(Range(0, 3), STYLE_ITALIC);
    // Overlaps the italic range in the character at 2, so the styles have to be kept independently
    // of each other.
    text->getStyleMap().addRange(Range(2, 6), STYLE_UNDERLINE);
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 4, 3, b), false);
    // Same range as the coding before it but another code, added in the order b, a. The third
    // coding starts earlier although it is added last. The order in which the writer puts them
    // must survive the load, or the two files differ.
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 4, 3, a), false);
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 0, 7, c), false);
    auto comment = PassageRegistry::createComment(text, 8, 1, DocumentRegistry::getNullMemo());
    PassageRegistry::addComment(comment, false);
    // "why" takes 0 to 2 and the separator 3, so the coding 4+7 below covers exactly "because".
    auto remark = addMemo(comment, L"why\u2029because");
    remark->getStyleMap().addRange(Range(0, 3), STYLE_BOLD);
    PassageRegistry::addCoding(PassageRegistry::createCoding(remark, 4, 7, c), false);
    addMemo(text, L"text memo");
    const Text::Ptr other = addText(project, L"U", {L"x"});
    addMemo(other, L"");
    auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    // The order other, b, text is neither that of the file's texts nor sorted by kind, so a loader
    // that collected texts and codes separately would change the file.
    group->addMember(other);
    group->addMember(b);
    group->addMember(text);
    addMemo(group, L"group memo");
    addMemo(project->getAllMemoCode(), L"all");

    const std::string first = print(project);
    const Project::Ptr loaded = load(first);
    // A file the writer has just made should need no repair; a warning here would mean that the
    // writer and the loader disagree about what is valid.
    EXPECT_TRUE(loaders.back()->getWarnings().empty());
    EXPECT_EQ(print(loaded), first);
}

TEST_F(QvProjectLoaderTest, AProjectWithoutMemosLoadedAndSavedGivesTheSameFile)
{
    const Code::Ptr a = addCode(project->getRootCode(), L"A");
    addCode(a, L"B");
    const Text::Ptr text = addText(project, L"T", {L"one two"});
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, 0, 3, a), false);
    // A comment without a memo of its own: it keeps the null memo through saving and loading.
    PassageRegistry::addComment(PassageRegistry::createComment(text, 4, 3, DocumentRegistry::getNullMemo()), false);
    auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    group->addMember(text);
    group->addMember(a);

    const std::string first = print(project);
    // Searches the whole document, names and titles included, so none of the names used in this
    // test may contain the word "memo".
    ASSERT_EQ(first.find("memo"), std::string::npos) << first;
    const Project::Ptr loaded = load(first);
    EXPECT_EQ(print(loaded), first);
    // Asked of the model as well as of the file: loading must not hand out empty memos to items
    // that had none.
    EXPECT_FALSE(loaded->getRootCode()->getChild(0)->hasMemo());
    EXPECT_FALSE(DocumentRegistry::getDocuments(loaded)[0]->hasMemo());
    EXPECT_FALSE(GroupRegistry::getGroups(loaded)[0]->hasMemo());
    EXPECT_FALSE(loaded->getAllMemoCode()->hasMemo());
}

TEST_F(QvProjectLoaderTest, CodeTreeFollowsParentsAndPositions)
{
    // Each row gives the code elements, the tree expected from them and the number of warnings. In
    // the first row the children come with pos 2, 0 and 1 and must be sorted to zero, one, two. In
    // the circle Q names R as its parent and R names Q; cutting one link is enough, so Q moves to
    // the top level, keeps R below it, and there is one warning.
    const struct {
        const char* what;
        std::string codes;
        const wchar_t* tree;
        std::size_t warnings;
    } rows[] = {
        {"children by pos, whatever the file order",
         codeXml("c0", "P", 0) + codeXml("c1", "two", 2, "c0") + codeXml("c2", "zero", 0, "c0") +
             codeXml("c3", "one", 1, "c0"),
         L"P(zero,one,two)", 0},
        {"a parent later in the file", codeXml("c1", "Child", 0, "c0") + codeXml("c0", "Parent", 1),
         L"Parent(Child)", 0},
        {"top level by pos", codeXml("c0", "second", 1) + codeXml("c1", "first", 0), L"first,second", 0},
        {"equal pos keep the file order", codeXml("c0", "x", 0) + codeXml("c1", "y", 0), L"x,y", 0},
        {"parents in a circle go to the top level",
         codeXml("c0", "Top", 0) + codeXml("c1", "Q", 0, "c2") + codeXml("c2", "R", 0, "c1"),
         L"Top,Q(R)", 1},
        {"a parent that is a text", codeXml("c0", "Top", 0) + codeXml("c1", "Odd", 0, "t_0"),
         L"Top,Odd", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The document of every row has a text t_0, so the last row's parent is an id that exists
        // but belongs to no code.
        const Project::Ptr loaded = load(projectXml(textXml("T", "t_0", "x"), row.codes));
        EXPECT_EQ(codeTree(loaded), row.tree);
        EXPECT_EQ(loaders.back()->getWarnings().size(), row.warnings);
        // Compares the registry with what can be reached through the project. Codes left in a
        // circle would be registered and yet hang under no root, which the tree string alone would
        // show less plainly.
        EXPECT_EQ(CodeRegistry::getCodes(loaded).size(), loaded->getCodes().size()) << "every code in the tree";
        for (const Code::Ptr& code : CodeRegistry::getCodes(loaded))
            EXPECT_EQ(code->getColour(), DEFAULT_CODE_COLOUR) << "a code without a colour in the file";
    }
}

TEST_F(QvProjectLoaderTest, DuplicateTitlesBecomeUnique)
{
    const Project::Ptr loaded =
        load(projectXml(textXml("T", "t_0", "a") + textXml("T", "t_1", "b") + textXml("T_1", "t_2", "c"), ""));
    std::vector<std::wstring> titles;
    for (const auto& text : DocumentRegistry::getDocuments(loaded))
        titles.push_back(text->getTitle() + L"=" + text->getContent());
    // The second T finds its title taken and becomes T_1. That in turn is the title of the third
    // text, which gets a suffix on its full title: T_1_1. The contents show that the texts keep
    // their order.
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"T=a", L"T_1=b", L"T_1_1=c"}));

    // The search for a free number goes on where it stopped, passing numbers
    // taken by titles of the file before and after.
    const Project::Ptr many = load(projectXml(textXml("T_2", "t_0", "a") + textXml("T", "t_1", "b")
                                                  + textXml("T", "t_2", "c") + textXml("T", "t_3", "d")
                                                  + textXml("T_4", "t_4", "e") + textXml("T", "t_5", "f"),
                                              ""));
    titles.clear();
    for (const auto& text : DocumentRegistry::getDocuments(many))
        titles.push_back(text->getTitle());
    // Texts are named one after another: the second T becomes T_1, the third skips the taken T_2
    // and becomes T_3, and the last skips T_4 and becomes T_5.
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"T_2", L"T", L"T_1", L"T_3", L"T_4", L"T_5"}));
}

TEST_F(QvProjectLoaderTest, PassagesAndStylesAreHeldToTheirDocument)
{
    // The content "0123 56789" has length 10 and a blank at 4. Each coding
    // has its own code, so none merges with another.
    std::string codes;
    for (int i = 0; i < 8; ++i)
        codes += codeXml("c" + std::to_string(i), "k" + std::to_string(i), i);
    // The comment beside an entry gives the range it should end up with. Stylings are cut but not
    // trimmed: turned around, 5 and -3 make 2+3, blank at 4 included, while the coding with the
    // same numbers loses that blank and ends as 2+2. The last coding has the largest 32-bit length
    // and must be cut to the ten characters there are.
    const std::string codingsXml =
        "<qv:stylings>"
        "<qv:styling start=\"5\" length=\"-3\" type=\"bold\"/>"          // turned around: 2+3
        "<qv:styling start=\"8\" length=\"9\" type=\"italic\"/>"         // past the end: cut to 8+2
        "<qv:styling start=\"10\" length=\"1\" type=\"underline\"/>"     // at the end: left out
        "<qv:styling start=\"3\" length=\"0\" type=\"strikethrough\"/>"  // empty: left out
        "</qv:stylings>"
        "<qv:codings>"
        "<qv:coding start=\"10\" length=\"1\" code=\"c0\"/>"  // at the end: left out
        "<qv:coding start=\"9\" length=\"5\" code=\"c1\"/>"   // past the end: cut to 9+1
        "<qv:coding start=\"5\" length=\"-3\" code=\"c2\"/>"  // turned around, trimmed: 2+2
        "<qv:coding start=\"3\" length=\"0\" code=\"c3\"/>"   // empty: one character
        "<qv:coding start=\"4\" length=\"3\" code=\"c4\"/>"   // leading blank trimmed: 5+2
        "<qv:coding start=\"0\" length=\"1\" code=\"t_0\"/>"  // no code: left out
        "<qv:coding start=\"0\" length=\"2147483647\" code=\"c5\"/>"
        "</qv:codings>"
        "<qv:comments>"
        "<qv:comment start=\"12\" length=\"2\"><qv:content/></qv:comment>"  // left out
        "<qv:comment start=\"7\" length=\"9\"><qv:content><qv:p>r</qv:p></qv:content></qv:comment>"
        "</qv:comments>";
    const Project::Ptr loaded = load(projectXml(textXml("T", "t_0", "0123 56789", codingsXml), codes));
    const Text::Ptr text = DocumentRegistry::getDocuments(loaded).at(0);
    // Listed by start and not in file order, so k5, the last in the file, comes first. Neither k0,
    // whose coding began at the end, nor the coding that named a text appears.
    EXPECT_EQ(codings(text), L"k5 0+10 k2 2+2 k3 3+1 k4 5+2 k1 9+1");
    const StyleMap& styles = text->getStyleMap();
    EXPECT_EQ(styles.getRanges(STYLE_BOLD), std::list<Range>{Range(2, 3)});
    EXPECT_EQ(styles.getRanges(STYLE_ITALIC), std::list<Range>{Range(8, 2)});
    EXPECT_TRUE(styles.getRanges(STYLE_UNDERLINE).empty());
    EXPECT_TRUE(styles.getRanges(STYLE_STRIKETHROUGH).empty());
    const auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(comments.size(), 1u);
    // From 7 to the end at 10 three characters remain of the nine asked for.
    EXPECT_EQ(comments[0]->getRange(), Range(7, 3));
    EXPECT_EQ(comments[0]->getMemo()->getContent(), L"r");
    const auto& warnings = loaders.back()->getWarnings();
    ASSERT_EQ(warnings.size(), 6u);
    // The texts of the first three are compared in full; they come in the order of the codings in
    // the file. The message for the cut coding gives its start, 9, and the length of the content,
    // 10.
    EXPECT_EQ(warnings[0], "A coding in text \"T\" at 10 lies beyond the end (10); it was left out.");
    EXPECT_EQ(warnings[1], "A coding in text \"T\" at 9 runs past the end (10); it was cut back.");
    EXPECT_EQ(warnings[2], "A coding in text \"T\" names \"t_0\", which is no code; it was left out.");
    EXPECT_NE(lastOutput.find(warnings[0].utf8_string()), std::string::npos) << "reported on standard output";
}

// An older build saved codings of a text of nothing but blanks; there is no
// character to move them onto, and a coding of nothing would count in the
// tables while no export carries it.
TEST_F(QvProjectLoaderTest, CodingsLeftWithoutACharacterAreLeftOutAndTold)
{
    // The text is two blanks. The first coding covers both; the second is empty, would be widened
    // to one character, and finds a blank there as well. The memo repeats the case inside another
    // document, whose warning has to say that it is the memo's.
    const std::string blanks = "<qv:codings><qv:coding start=\"0\" length=\"2\" code=\"a\"/>"
                               "<qv:coding start=\"1\" length=\"0\" code=\"b\"/></qv:codings>"
                               "<qv:memo><qv:content><qv:p> </qv:p></qv:content>"
                               "<qv:codings><qv:coding start=\"0\" length=\"1\" code=\"a\"/></qv:codings></qv:memo>";
    // Beside a letter the coding of blanks moves onto it.
    const std::string beside = "<qv:codings><qv:coding start=\"1\" length=\"2\" code=\"a\"/></qv:codings>";
    const Project::Ptr loaded = load(projectXml(textXml("W", "t_0", "  ", blanks) + textXml("V", "t_1", "x  ", beside),
                                                codeXml("a", "A", 0) + codeXml("b", "B", 1)));
    const auto texts = DocumentRegistry::getDocuments(loaded);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(codings(texts[0]), L"");
    EXPECT_EQ(codings(texts[0]->getMemo()), L"");
    // The coding 1+2 covers the two blanks after "x". Trimming leaves it nothing, so it takes the
    // letter in front of them.
    EXPECT_EQ(codings(texts[1]), L"A 0+1");
    // Three warnings, all for text W and its memo. The coding moved in V keeps a character and is
    // not reported.
    EXPECT_EQ(loaders.back()->getWarnings(),
              (std::vector<wxString>{
                  "A coding in text \"W\" at 0 covers only white space and keeps no character; it was left out.",
                  "A coding in text \"W\" at 1 covers only white space and keeps no character; it was left out.",
                  "A coding in the memo of text \"W\" at 0 covers only white space and keeps no character; it was "
                  "left out."}));
}

// Merged as the model holds them, and told as a repair: the file counts
// more codings than the project.
TEST_F(QvProjectLoaderTest, TouchingPassagesAreMergedAndTold)
{
    // A thousand codings of the same character, which must end as a single one and be told in one
    // message with a count, not in one message each.
    std::string repeated;
    for (int i = 0; i < 1000; ++i)
        repeated += "<qv:coding start=\"17\" length=\"1\" code=\"b\"/>";
    const std::string passages =
        "<qv:codings>"
        "<qv:coding start=\"0\" length=\"5\" code=\"a\"/>"
        "<qv:coding start=\"3\" length=\"10\" code=\"a\"/>"
        "<qv:coding start=\"4\" length=\"2\" code=\"b\"/>"
        "<qv:coding start=\"14\" length=\"2\" code=\"a\"/>"
        + repeated + "</qv:codings>";
    const Project::Ptr loaded =
        load(projectXml(textXml("T", "t_0", "abcdefghijklmnopqrst", passages), codeXml("a", "A", 0) + codeXml("b", "B", 1)));
    // A's 0+5 and 3+10 overlap and become 0+13, ending before 13. Its next coding starts at 14, so
    // the character at 13 separates them and they stay two. B's 4+2 lies inside A's range but has
    // another code and is left alone.
    EXPECT_EQ(codings(DocumentRegistry::getDocuments(loaded).at(0)), L"A 0+13 B 4+2 A 14+2 B 17+1");
    // The file has 1004 codings and the project 4: one is lost by joining A's first two, and 999
    // by the repeated ones of B.
    EXPECT_EQ(loaders.back()->getContentRepairs().codingsMerged, 1000);
    EXPECT_TRUE(loaders.back()->getContentRepairs().any());
    EXPECT_EQ(loaders.back()->getWarnings(),
              (std::vector<wxString>{"Codings of one code that repeated, overlapped or touched each other in one "
                                     "document were merged: 1000 codings fewer than in the file."}));

    // A file as this program saves it merges nothing and tells nothing.
    const Project::Ptr again = load(projectXml(textXml("T", "t_0", "abcdefghijklmnopqrst",
                                                       "<qv:codings><qv:coding start=\"0\" length=\"13\" code=\"a\"/>"
                                                       "<qv:coding start=\"14\" length=\"2\" code=\"a\"/>"
                                                       "</qv:codings>"),
                                               codeXml("a", "A", 0)));
    // One uncoded character between the two ranges is enough to keep them apart on every load.
    EXPECT_EQ(codings(DocumentRegistry::getDocuments(again).at(0)), L"A 0+13 A 14+2");
    EXPECT_FALSE(loaders.back()->getContentRepairs().any());
    EXPECT_TRUE(loaders.back()->getWarnings().empty());
}

TEST_F(QvProjectLoaderTest, TimeMarksStandOnTheirPlaceholders)
{
    // The literal is split before "b", which is a hex digit and would otherwise be taken into the
    // escape in front of it.
    const std::string content = "a\xEF\x91\xB5" "b\xEF\x91\xB5"; // placeholders at 1 and 3
    auto marks = [](const std::string& entries) {
        return "<qv:timestamps>" + entries + "</qv:timestamps>";
    };
    auto mark = [](int pos, const char* time) {
        return "<qv:timestamp pos=\"" + std::to_string(pos) + "\" time=\"" + time + "\"/>";
    };
    // One entry per placeholder: the placeholders decide, not pos.
    Project::Ptr loaded = load(projectXml(
        textXml("T", "t_0", content, marks(mark(0, "00:00:01,000") + mark(7, "00:00:02,5"))), ""));
    Text::Ptr text = DocumentRegistry::getDocuments(loaded).at(0);
    ASSERT_EQ(text->getTimestamps().size(), 2u);
    // The entries said 0 and 7, neither of which is a placeholder, and 7 lies outside the four
    // characters. As two entries meet two placeholders, they are matched in order, to 1 and 3,
    // without a warning.
    EXPECT_EQ(text->getTimestamps()[0].position, 1);
    EXPECT_EQ(text->getTimestamps()[1].position, 3);
    // The digits after the comma are a decimal fraction: ",5" is half a second, so 2500
    // milliseconds and not 2005.
    EXPECT_EQ(text->getTimestamps()[1].timestamp.getMilliseconds(), 2500);
    EXPECT_TRUE(loaders.back()->getWarnings().empty());

    // A different count: each entry must stand on a free placeholder.
    loaded = load(projectXml(textXml("T", "t_0", content,
                                     marks(mark(3, "00:00:03,000") + mark(2, "00:00:04,000") +
                                           mark(3, "00:00:05,000"))),
                             ""));
    text = DocumentRegistry::getDocuments(loaded).at(0);
    // Three entries for two placeholders. The first takes the one at 3; the entry at 2 stands on
    // "b" and is dropped; the last asks for 3 again and is dropped because it is taken. The
    // placeholder at 1 stays without a mark, and the time kept is that of the first entry.
    ASSERT_EQ(text->getTimestamps().size(), 1u);
    EXPECT_EQ(text->getTimestamps()[0].position, 3);
    EXPECT_EQ(text->getTimestamps()[0].timestamp.getMilliseconds(), 3000);
    EXPECT_EQ(loaders.back()->getWarnings().size(), 2u);
    EXPECT_NE(lastOutput.find("Timestamp error. Different count in text and file\n"), std::string::npos);
}

TEST_F(QvProjectLoaderTest, GroupMembersMayBeTextsAndCodes)
{
    const Project::Ptr loaded = load(projectXml(
        textXml("T", "t_0", "x"), codeXml("c_0", "A", 0),
        "<qv:group name=\"G\"><qv:member ref=\"c_0\"/><qv:member ref=\"t_0\"/></qv:group><qv:group name=\"H\"/>"));
    const auto groups = GroupRegistry::getGroups(loaded);
    ASSERT_EQ(groups.size(), 2u);
    const auto members = groups[0]->getMembers();
    ASSERT_EQ(members.size(), 2u);
    // The members keep the file's order, the code before the text, although the two are looked up
    // in different registries here.
    EXPECT_EQ(members[0].lock(), std::static_pointer_cast<Groupable>(loaded->getRootCode()->getChild(0)));
    EXPECT_EQ(members[1].lock(), std::static_pointer_cast<Groupable>(DocumentRegistry::getDocuments(loaded)[0]));
    EXPECT_EQ(groups[1]->getName(), L"H");
    EXPECT_FALSE(groups[1]->hasMemo());
}

TEST_F(QvProjectLoaderTest, ElementsAreFoundByNamespaceNotPrefix)
{
    // The same document in three spellings: with the usual prefix, with another prefix and with a
    // default namespace. All three must load to the same project.
    const std::string sample = qvtest::sampleProject(Generation::Current);
    std::string otherPrefix = sample;
    // The search goes on at the place of the replacement, which is fine because "z:" does not
    // contain "qv:". The declaration reads "xmlns:qv=" and is not matched by "qv:", so it needs
    // the replacement of its own below; without it the new prefix would be undeclared.
    for (std::size_t at = 0; (at = otherPrefix.find("qv:", at)) != std::string::npos;)
        otherPrefix.replace(at, 3, "z:");
    otherPrefix = qvtest::withReplacements(otherPrefix, {{"xmlns:qv=", "xmlns:z="}});
    std::string noPrefix = sample;
    for (std::size_t at = 0; (at = noPrefix.find("qv:", at)) != std::string::npos;)
        noPrefix.erase(at, 3);
    // Turns the prefix declaration into a default namespace, which then applies to the elements
    // that have lost their prefix. The xsi prefix is untouched.
    noPrefix = qvtest::withReplacements(noPrefix, {{"xmlns:qv=", "xmlns="}});
    const std::string expected = print(load(sample));
    EXPECT_EQ(print(load(otherPrefix)), expected);
    EXPECT_EQ(print(load(noPrefix)), expected);
}

TEST_F(QvProjectLoaderTest, MediaPathsRelativeToTheProjectFolder)
{
    fs::create_directory(dir.file("media"));
    // The file must exist, though it may be empty: the sample test above shows that a relative
    // path leading to no file is left as written.
    qvtest::writeFileBytes(dir.file("media") / "a.mp3", "");
    const Project::Ptr loaded = load(qvtest::sampleProject(Generation::Current));
    // The path is compared as text. Joining paths with "/" does not normalise them, so the "." in
    // the middle is part of the expected result.
    EXPECT_EQ(DocumentRegistry::getDocuments(loaded).at(0)->getMediaPath(),
              (dir.path() / "." / "media" / "a.mp3").wstring());
}

TEST_F(QvProjectLoaderTest, ReportsProgress)
{
    qvtest::writeFileBytes(dir.file("p.qvl3"), projectXml(textXml("T", "t_0", "x"),
                                                          codeXml("c0", "A", 0) + codeXml("c1", "B", 1)));
    RecordedProgress progress;
    // Made here and not through loadBytes, because the receiver has to be set before the load
    // starts.
    QvProjectLoader loader(project);
    loader.setProgress(&progress);
    ASSERT_TRUE(loader.load(wxString::FromUTF8(dir.file("p.qvl3").string())));
    // Codes are reported before texts, and the percentage starts again for each kind: 1 of 2 is
    // 50, 2 of 2 is 100, then 1 of 1 is 100.
    EXPECT_EQ(progress.lines, "Loading code 1 of 2 50;Loading code 2 of 2 100;Loading text 1 of 1 100;");
}

// Start-up reads the file named on the command line on a thread of its own
// while the window is built; the project made from that must be the one a
// plain load makes, with the same repairs reported or the same failure.
TEST_F(QvProjectLoaderTest, FilePreparedOnAnotherThreadLoadsAsTheFileItself)
{
    const std::string sample = qvtest::sampleProject(Generation::Current);
    // A load without trouble, one with a repair and one that fails. In the second row the
    // replacement meets the text's coding, as the code element spells its own id as id="c_1" and
    // not code="c_1".
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"the sample", sample},
        {"a coding of no code, left out with a warning",
         qvtest::withReplacements(sample, {{"code=\"c_1\"", "code=\"c_9\""}})},
        {"a truncated file", sample.substr(0, sample.size() / 2)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The reference outlives the push_back below, since the list stores pointers and the
        // loader itself does not move.
        QvProjectLoader& direct = loadBytes(row.bytes, "direct.qvl3");
        qvtest::writeFileBytes(dir.file("prepared.qvl3"), row.bytes);
        const wxString path = wxString::FromUTF8(dir.file("prepared.qvl3").string());
        ::testing::internal::CaptureStdout();
        // The window waits on the reading's progress: it ends at 100 either way.
        std::atomic<int> percent{-1};
        // The launch policy forces a separate thread; the default could run the work lazily on
        // this one. The thread gets its own copy of the path as a plain wide string. It writes to
        // a local variable through a pointer, which holds because get() waits for the thread to
        // finish before the test goes on.
        auto prepared = std::async(std::launch::async, [path = path.ToStdWstring(), &percent] {
                            return QvProjectLoader::prepare(wxString(path), &percent);
                        }).get();
        EXPECT_EQ(percent.load(), 100);
        loaders.push_back(std::make_unique<QvProjectLoader>());
        QvProjectLoader& fromThread = *loaders.back();
        // From here on the work is done on the test's own thread, from what the other one
        // prepared.
        const bool loaded = fromThread.load(prepared);
        ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(loaded, direct.getErrorMessage().empty());
        EXPECT_EQ(fromThread.getErrorMessage(), direct.getErrorMessage());
        EXPECT_EQ(fromThread.getWarnings(), direct.getWarnings());
        // The name comes from the path given to prepare, and a failed load leaves it empty.
        EXPECT_EQ(fromThread.getProjectName(), loaded ? L"prepared" : L"");
        // Compared for the failing row too, where both loaders must leave their new projects in
        // the same state.
        EXPECT_EQ(print(fromThread.getProject()), print(direct.getProject()));
    }
}

TEST_F(QvProjectLoaderTest, BadFilesFailAndLeaveTheProjectAsItWas)
{
    const std::string valid = qvtest::sampleProject(Generation::Current);
    // Each of the entities b to e refers ten times to the one before it, so a single &e; would
    // expand to 10,000 copies of a.
    const std::string laughs =
        "<!DOCTYPE qv:project [<!ENTITY a \"lollollollollollollollollollol\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>";
    // A DOCTYPE has to stand between the XML declaration and the root element, so the document is
    // split there.
    const std::size_t root = valid.find("<qv:project");
    std::string deep;
    // As many nested elements as the limit allows in depth, put inside a paragraph that is itself
    // nested in the document, so the total is surely beyond the limit.
    for (int i = 0; i < XmlLimits().maxDepth; ++i)
        deep = "<qv:p>" + deep + "</qv:p>";
    // "mentions" is a piece of text that both the error message and the standard output must
    // contain. Among the numbers, 4294967296 is 2 to the power of 32: cut to 32 bits it would be
    // 0, the very value it replaces, and the file would seem fine. The lower-case colour shows
    // that the schema takes only capital hex digits. The code book is valid in its own format, so
    // it is turned away for its root element.
    const struct {
        const char* what;
        std::string bytes;
        const char* mentions;
    } rows[] = {
        {"an empty file", "", "Validation of XML failed."},
        {"a truncated file", valid.substr(0, valid.size() / 2), "Validation of XML failed."},
        {"an external entity",
         valid.substr(0, root) + "<!DOCTYPE qv:project [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             qvtest::withReplacements(valid.substr(root), {{"<qv:p>ab</qv:p>", "<qv:p>&x;</qv:p>"}}),
         "DOCTYPE"},
        {"entity expansion",
         valid.substr(0, root) + laughs +
             qvtest::withReplacements(valid.substr(root), {{"<qv:p>ab</qv:p>", "<qv:p>&e;</qv:p>"}}),
         "DOCTYPE"},
        {"not valid against the schema", qvtest::withReplacements(valid, {{"#FF0000", "#ff0000"}}),
         "Validation of XML failed."},
        {"a wrong root (a valid code book of the exchange format)",
         std::string("<CodeBook xmlns=\"") + REFI_CODEBOOK_NAMESPACE_0_4 +
             "\" origin=\"x\"><Codes><Code guid=\"6b6a6e31-6b4e-4a0e-9e0c-1b2d3e4f5a6b\" name=\"A\" "
             "isCodable=\"true\"/></Codes></CodeBook>",
         "is not a project file"},
        {"a start beyond 32 bits",
         qvtest::withReplacements(valid, {{"start=\"0\" length=\"5\"", "start=\"4294967296\" length=\"5\""}}),
         "\"start\" of element \"coding\" is not a 32-bit integer: \"4294967296\""},
        {"a pos beyond 32 bits",
         qvtest::withReplacements(valid, {{"color=\"#FF0000\" pos=\"0\"", "color=\"#FF0000\" pos=\"99999999999\""}}),
         "\"pos\" of element \"code\""},
        {"a negative length beyond 32 bits",
         qvtest::withReplacements(valid, {{"length=\"2\" type", "length=\"-2147483649\" type"}}),
         "\"length\" of element \"styling\""},
        {"elements nested deeper than any project",
         qvtest::withReplacements(valid, {{"<qv:p>ab</qv:p>", "<qv:p>" + deep + "</qv:p>"}}), "deeper than"},
    };

    // The loads go into a project that already has content, so an unwanted removal would be
    // noticed as well as an unwanted addition.
    addCode(project->getRootCode(), L"Existing");
    addText(project, L"Existing text", {L"kept"});
    const std::string before = print(project);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        qvtest::writeFileBytes(dir.file("bad.qvl3"), row.bytes);
        // Given the fixture's project, unlike the loaders made by loadBytes. The rows share that
        // project, so each one also starts from what the rows before it left.
        QvProjectLoader loader(project);
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(loader.load(wxString::FromUTF8(dir.file("bad.qvl3").string())));
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(loader.getErrorMessage().Find(wxString::FromUTF8(row.mentions)), wxNOT_FOUND)
            << loader.getErrorMessage();
        EXPECT_NE(output.find(row.mentions), std::string::npos) << output;
        EXPECT_EQ(print(project), before);
        // The registries are asked directly besides the comparison of the written file: one code
        // and one text from the set-up above, and no group.
        EXPECT_EQ(CodeRegistry::getCodes(project).size(), 1u);
        EXPECT_EQ(DocumentRegistry::getAllDocuments(project).size(), 1u);
        EXPECT_TRUE(GroupRegistry::getGroups(project).empty());
    }

    QvProjectLoader missing(project);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(missing.load(wxString::FromUTF8(dir.file("none.qvl3").string())));
    ::testing::internal::GetCapturedStdout();
    // A file that does not exist fails at opening, with a message of its own, and likewise leaves
    // the project alone.
    EXPECT_TRUE(missing.getErrorMessage().StartsWith("Failed to open file ")) << missing.getErrorMessage();
    EXPECT_EQ(print(project), before);
}

// The largest project the bounds of a load admit, all codes (one element and
// one identifier each): it saves, as the save checks it to load again, and
// loads again whole. The parser's table of identifiers held some 800,000 of
// them; a sanitizer build takes minutes for the whole bound, so by default
// the test stays just beyond that table, and QV_LARGEST_PROJECT=1 makes it
// build the project of the bound itself.
TEST_F(QvProjectLoaderTest, TheLargestAdmittedProjectSavesAndLoadsAgain)
{
    // The project, its texts, codes and groups, and the codes.
    const std::size_t codes = std::getenv("QV_LARGEST_PROJECT") ? XmlLimits().maxElements - 4 : 850'000;
    // The names are running numbers, and position -1 puts each code behind the others, so the last
    // child can be told by its name after loading.
    for (std::size_t i = 0; i < codes; ++i)
        CodeRegistry::createCode(project->getRootCode(), std::to_wstring(i), -1, false);
    const fs::path file = dir.file("largest.qvl3");
    wxString error;
    ASSERT_TRUE(saveProjectFile(project, wxString::FromUTF8(file.string()), &error)) << error;
    // Without a project given, the loader brings its own. It is not in the fixture's list, so its
    // project is closed by hand at the end.
    QvProjectLoader loader;
    ASSERT_TRUE(loader.load(wxString::FromUTF8(file.string()))) << loader.getErrorMessage();
    const auto& loaded = loader.getProject()->getRootCode()->getChildren();
    ASSERT_EQ(loaded.size(), codes);
    // With the default of 850,000 codes the last is named 849999; together with the count this
    // shows that nothing was cut off at the end.
    EXPECT_EQ(loaded.back()->getName(), std::to_wstring(codes - 1));
    ProjectRegistry::closeProject(loader.getProject());
}
