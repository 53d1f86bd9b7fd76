// The RTF writer (escaping, style switches, time marks, header, name lists,
// single texts) and the code system and memos documents, read as text and,
// where soffice is installed, through LibreOffice.
#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "DocxTestSupport.h"
#include "OfficeReadBack.h"
#include "TempDir.h"
#include "base/Constants.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "export/ExportError.h"
#include "export/RtfDocuments.h"
#include "export/RtfViews.h"
#include "export/RtfWriter.h"
#include "EnglishTexts.h"
#include "utils/StringConversion.h"

#include <regex>
#include <set>
#include <sstream>

namespace {

// Checks RTF output at three depths: escaped text, styled ranges and the header are compared byte
// for byte, whole documents are searched for pieces, and soffice, where present, reads them back.
// The document functions return strings with bare line feeds and the carriage returns come in when
// a file is written, so the helpers here add them to an expected string or take them out of what
// was read. The fixture saves and restores the monospace preference, because the header depends on
// it and the setting would otherwise carry over into later tests.
std::string withoutCr(std::string bytes)
{
    std::erase(bytes, '\r');
    return bytes;
}

// Puts a carriage return before each line feed without looking at what stands there, so the input
// must have bare line feeds: "a\r\n" would become "a\r\r\n".
std::string toCrLfForTest(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Goes on one character behind the start of a hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class RtfExport : public ExportProjectTest {
protected:
    void SetUp() override
    {
        ExportProjectTest::SetUp();
        qvtest::useEnglishTexts();
        // Kept as the raw string, so that a value other than "0" or "1" is also put back
        // unchanged.
        previousMono = PreferenceManager::preferences().getString(TEXT_AS_MONO);
    }
    void TearDown() override
    {
        PreferenceManager::preferences().set(TEXT_AS_MONO, previousMono);
        ExportProjectTest::TearDown();
    }

    // soffice's plain text of an RTF or docx file; empty when it failed.
    std::string officeText(const std::filesystem::path& file)
    {
        std::string text = qvtest::convertWithOffice(folder, file, "txt:Text (encoded):UTF8", ".txt");
        if (text.rfind("\xef\xbb\xbf", 0) == 0)
            text.erase(0, 3);
        // Without carriage returns the expected strings can be written with "\n" whatever line
        // ends the reader chose.
        return withoutCr(text);
    }

    wxString previousMono;
    qvtest::TempDir folder;
};

} // namespace

TEST(RtfEscape, EveryCharacterClassAndPlane)
{
    const std::pair<std::wstring, std::string> cases[] = {
        {L"{a}\\b", "\\{a\\}\\\\b"},
        {L"\t", "\\tab "},
        {L"\n", "\n\\line "},
        {L"\u2029", "\n\\par "},
        {L"\r~", "\r~"},
        {L"\u00e9", "\\'e9"},
        {L"\u00a0\u00ff", "\\'a0\\'ff"},
        // Code page 1252 would read 0x80 to 0x9F as other characters.
        {L"\u0080\u009f", "\\u128\\'3f\\u159\\'3f"},
        {L"\u20ac", "\\u8364\\'3f"},
        {L"\u7fff\u8000", "\\u32767\\'3f\\u-32768\\'3f"},
        {L"\uffff", "\\u-1\\'3f"},
        {L"\U0001F600", "\\u-10179\\'3f\\u-8704\\'3f"},
        {std::wstring(1, static_cast<wchar_t>(0xD800)), "\\u-3\\'3f"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(utf8FromWString(text));
        EXPECT_EQ(escapeRtfText(text), expected);
    }
}

TEST(RtfFormattedText, SwitchesOffBeforeOnAndCutToTheRange)
{
    // The flag is a style bit: 1 bold, 2 italic, 4 underlined, 8 struck through.
    struct Run {
        int start, length, flag;
    };
    struct Case {
        const char* what;
        std::vector<Run> runs;
        Range range;
        const char* expected;
    };
    const Case cases[] = {
        {"bold ends where italic starts", {{0, 3, 1}, {3, 3, 2}}, Range(0, 6), "\\b1 abc\\b0 \\i1 def\\i0 "},
        // The model reads runs that touch as one.
        {"touching bold runs", {{0, 2, 1}, {2, 2, 1}}, Range(0, 6), "\\b1 abcd\\b0 ef"},
        {"bold over the whole range", {{0, 6, 1}}, Range(0, 6), "\\b1 abcdef\\b0 "},
        {"a run cut to the range", {{0, 6, 1}}, Range(1, 3), "\\b1 bcd\\b0 "},
        {"two flags by flag order", {{2, 1, 8}, {2, 1, 4}}, Range(0, 6), "ab\\ul1 \\strike1 c\\ul0 \\strike0 def"},
        {"a run outside the range", {{4, 2, 2}}, Range(0, 3), "abc"},
        // Nothing is opened that would stay open behind the range.
        {"an empty range inside a run", {{0, 6, 1}}, Range(2, 0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A document with no project behind it is enough here; the function needs its text and its
        // style map.
        auto document = std::make_shared<Document>(std::vector<std::wstring>{L"abcdef"});
        StyleMap styles;
        for (const Run& run : c.runs)
            styles.insertSorted(Range(run.start, run.length), run.flag);
        document->setStyleMap(styles);
        EXPECT_EQ(formattedRtfText(document, c.range), c.expected);
    }
}

TEST_F(RtfExport, TimeMarksOfTextsOnlyAndInTheirPlaces)
{
    // The marks take one character each, so the text is a at 0, marks at 1 and 3, b at 2 and c at
    // 4. The bold b then parts the two marks into different style pieces.
    auto text = addText(L"T", {L"a\uF475b\uF475c"});
    text->addTimestamp(1, 1000);
    text->addTimestamp(3, 62300);
    text->addStyle(Range(2, 1), 1);
    // The wording of a mark is taken from the model, so this test checks the places and not the
    // time format.
    const std::string first = escapeRtfText(text->getTimestampAt(1).getText());
    const std::string second = escapeRtfText(text->getTimestampAt(3).getText());
    // With an empty mark text the comparisons below would also pass if the marks were dropped.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(formattedRtfText(text, Range(0, 5)), "a" + first + "\\b1 b\\b0 " + second + "c");
    // Both marks in one piece: the second still lands at its own place.
    text->removeStyle(Range(2, 1), 1);
    EXPECT_EQ(formattedRtfText(text, Range(0, 5)), "a" + first + "b" + second + "c");
    // A memo is never searched for time marks.
    const auto memo = giveMemo(text, {L"a\uF475b"});
    // The character is escaped like any other: 0xF475 is 62581, and 62581 - 65536 = -2955.
    EXPECT_EQ(formattedRtfText(memo, Range(0, 3)), "a\\u-2955\\'3fb");
}

TEST_F(RtfExport, HeaderFontFollowsTheMonospacePreference)
{
    // The cases fit a number read from the start of the value that must be exactly 1. " +1" and
    // "1x" give 1, "a1" and the empty value give no number, and "11" and "-1" give a different
    // one.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {" +1", true}, {"1x", true}, {"0", false},
                                                  {"", false}, {"a1", false}, {"11", false}, {"-1", false}};
    for (const auto& [value, mono] : cases) {
        SCOPED_TRACE(value);
        // Must come before writeRtfHeader, which looks the preference up when it is called.
        PreferenceManager::preferences().set(TEXT_AS_MONO, wxString(value));
        const std::string header = writeRtfHeader();
        EXPECT_EQ(header, std::string("\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0") +
                              (mono ? "\\fmodern\\fcharset0 Courier New" : "\\fswiss\\fcharset0 Arial") + ";}}\n" +
                              "{\\*\\generator Quarvelyn " + PROGRAM_VERSION.utf8_string() +
                              ";}\\deftab360\\paperw11906\\paperh16838\n");
    }
}

TEST_F(RtfExport, NameListsSkipDeletedItems)
{
    auto kept = addCode(L"K{1}", "#FF0000");
    auto child = addCode(L"Child", "#FF0000", kept);
    // The list holds weak pointers, so a code can be gone while its entry remains. The scope below
    // ends the life of one such code.
    std::vector<std::weak_ptr<Code>> codes{kept, child};
    {
        auto gone = std::make_shared<Code>(L"gone");
        // Placed between the two live codes, so that skipping it must not leave a doubled
        // separator or an empty line.
        codes.insert(codes.begin() + 1, gone);
    }
    // A nested code is named by its path, with an em dash (U+2014, decimal 8212) between the
    // names. The braces of a name are escaped, as they would otherwise open and close RTF groups.
    EXPECT_EQ(nameListParagraph("H", codes, "- "), "H\\fs24 {- K\\{1\\},\\line - K\\{1\\} \\u8212\\'3f Child\\par}\n\n");
    std::vector<std::weak_ptr<Text>> texts;
    {
        auto gone = std::make_shared<Text>(L"gone", std::vector<std::wstring>{L"x"}, nullptr, project);
        texts.push_back(gone);
    }
    // With no live item left, the heading goes too and nothing at all is written.
    EXPECT_EQ(nameListParagraph("H", texts, ""), "");
    texts.push_back(addText(L"T\u00e9", {L"x"}));
    EXPECT_EQ(nameListParagraph("H", texts, ""), "H\\fs24 {T\\'e9\\par}\n\n");
}

TEST_F(RtfExport, SingleTextFilesHaveCrLfAndFailuresThrow)
{
    PreferenceManager::preferences().set(TEXT_AS_MONO, "0");
    RtfWriter writer;
    EXPECT_EQ(writer.getExtension(), ".rtf");
    const auto empty = addText(L"E", {L""});
    writer.exportText(empty, folder.file("e.rtf"));
    const std::string bytes = qvtest::readFileBytes(folder.file("e.rtf"));
    // A text whose one paragraph is empty still gives that paragraph with its formatting. The
    // expected string is built with bare line feeds and converted as a whole.
    EXPECT_EQ(bytes, toCrLfForTest("{\\rtf1" + writeRtfHeader() + "\\pard\\b0\\i0\\f0\\fs24\\sa200{\\par}}\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(count(bytes, "\n"), count(bytes, "\r\n"));

    // A target that cannot be written is reported, and what was there stays.
    std::filesystem::create_directory(folder.file("taken.rtf"));
    EXPECT_THROW(writer.exportText(empty, folder.file("taken.rtf")), ExportError);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("taken.rtf")));
}

TEST_F(RtfExport, CodeSystemLinksEveryCodeToItsOwnBookmark)
{
    basicFixture();
    // A third code at the top level, without codings or memo, and the last section of the
    // document.
    const auto e = addCode(L"E", "#000000");
    const std::string rtf = rtfCodeSystemDocument(project);
    // Links, bookmark starts and ends name the same codes, each once.
    std::set<std::string> links, starts, ends;
    const std::regex link("HYPERLINK \"#([^\"]+)\""), start("\\\\bkmkstart ([^}]+)\\}"), end("\\\\bkmkend ([^}]+)\\}");
    // A set refuses a name it already holds, so a link or bookmark written twice fails here with
    // the name in the message.
    for (auto [pattern, names] : {std::pair{&link, &links}, {&start, &starts}, {&end, &ends}})
        for (std::sregex_iterator it(rtf.begin(), rtf.end(), *pattern), stop; it != stop; ++it)
            EXPECT_TRUE(names->insert((*it)[1]).second) << (*it)[1];
    // The names are built from places in the tree counted from 1: C is the first child of the
    // first child of the first code, hence CODE_1_1_1. Code names play no part, so equal names
    // could not clash.
    EXPECT_EQ(links, (std::set<std::string>{"CODE_1", "CODE_1_1", "CODE_1_1_1", "CODE_2", "CODE_3"}));
    EXPECT_EQ(starts, links);
    EXPECT_EQ(ends, links);
    // The third level is indented by three tabs.
    EXPECT_NE(rtf.find("{\\tab \\tab \\tab {\\field{\\*\\fldinst HYPERLINK \"#CODE_1_1_1\" }{\\fldrslt C}}\\line }"),
              std::string::npos);
    // A: two codings in the text and one in D's memo; E is coded nowhere.
    EXPECT_EQ(count(rtf, "Codings ("), 3u);
    EXPECT_NE(rtf.find("Codings (3)"), std::string::npos);
    // E's section is the last, so the rest of the string from its bookmark on holds no other
    // code's codings.
    const std::string sectionE = rtf.substr(rtf.find("\\bkmkstart CODE_3}"));
    EXPECT_EQ(sectionE.find("Codings"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\b\\i\\f0\\fs22{D\\par}"), std::string::npos);
    EXPECT_EQ(rtf.find('\r'), std::string::npos);
    (void)e;
}

TEST_F(RtfExport, MemosDocumentSections)
{
    const auto text = basicFixture();
    addText(L"Empty memo", {L"x"});
    // Relies on the text added just before being the last in the project's list.
    giveMemo(DocumentRegistry::getDocuments(project).back(), {L""});
    const auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    group->addMember(std::weak_ptr<Groupable>(text));
    group->addMember(std::weak_ptr<Groupable>(b));
    // A memo can be a member of a group but gives no name in the member list, which is expected as
    // "Interview A, B, " with its trailing comma.
    group->addMember(std::weak_ptr<Groupable>(text->getMemo()));
    giveMemo(group, {L"group memo"});
    // Has neither memo nor members, and its name must not turn up anywhere in the document.
    GroupRegistry::createGroup(std::wstring(L"Bare"), project, -1, false);
    const std::string rtf = rtfMemosDocument(project);
    const std::string title = "\\pard\\b\\i0\\f0\\fs56\\sa200";
    // The first part starts without \page; the three that follow each begin on a new page.
    EXPECT_NE(rtf.find(title + "{Text comments\\par}"), std::string::npos);
    EXPECT_NE(rtf.find(title + "\\page{Memos\\par}"), std::string::npos);
    EXPECT_NE(rtf.find(title + "\\page{Code comments\\par}"), std::string::npos);
    EXPECT_NE(rtf.find(title + "\\page{Group comments\\par}"), std::string::npos);
    // Texts without a memo are left out; an empty memo keeps its heading.
    EXPECT_EQ(rtf.find("R&D"), std::string::npos);
    EXPECT_NE(rtf.find("{Empty memo\\par}\\pard\\b0\\i0\\f0\\fs24\\sa200{\\par}"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\b0\\i\\f0\\fs24\\sa100{Interview A, B, \\par}"), std::string::npos);
    EXPECT_EQ(rtf.find("Bare"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\b0\\i0\\f0\\fs24\\sa100{Say hi\\par}"), std::string::npos);
}

TEST_F(RtfExport, AStreamFailingMidwayIsReported)
{
    basicFixture();
    // Takes the first bytes, then refuses.
    struct Failing : std::streambuf {
        std::size_t room = 64;
        // The buffer has no put area, so the characters arrive here one by one. After 64 of them
        // the end-of-file value makes the stream go bad, and the writers have to report that by
        // returning false.
        int overflow(int c) override { return room-- > 0 ? c : traits_type::eof(); }
    };
    for (const auto write : {&writeRtfCodeSystem, &writeRtfMemos}) {
        Failing buffer;
        std::ostream out(&buffer);
        EXPECT_FALSE(write(project, out));
        // The same project written to a working stream shows that the failure above came from the
        // stream and not from the data.
        std::ostringstream good;
        EXPECT_TRUE(write(project, good));
    }
    // No text or blocks are needed: the opening and the header together are already longer than 64
    // bytes.
    RTFExportData data;
    data.viewType = rtf_view::TEXT;
    Failing buffer;
    std::ostream out(&buffer);
    EXPECT_FALSE(writeRtfDocument(out, data));
}

TEST_F(RtfExport, LibreOfficeReadsTheDocuments)
{
    if (!qvtest::officeInstalled())
        GTEST_SKIP() << "soffice is not installed";
    basicFixture();
    const auto codes = folder.file("codes.rtf");
    const auto memos = folder.file("memos.rtf");
    writeCrLfFile(codes, rtfCodeSystemDocument(project));
    writeCrLfFile(memos, rtfMemosDocument(project));
    const std::string codeText = officeText(codes);
    ASSERT_FALSE(codeText.empty()) << "soffice could not convert the code system";
    // The tree is indented by one tab more per level, starting with one for the top codes. The
    // quoted passage has hair spaces (U+200A) inside its quotation marks, and the time mark of
    // 62300 milliseconds reads 00:01:02-3.
    for (const char* expected : {"Code system and phrases", "\tA\n\t\tB\n\t\t\tC\n\tD", "A — B — C", "Codings (3)",
                                 "“\u200Aworld\u200A” (Interview A, Paragraph 1)",
                                 "with a break #00:01:02-3#"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(codeText.find(expected), std::string::npos) << codeText;
    }
    const std::string memoText = officeText(memos);
    for (const char* expected : {"Text comments\nInterview A\nMemo of T1", "Say hi", "Code comments\nA\nCode A memo",
                                 "Group comments"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(memoText.find(expected), std::string::npos) << memoText;
    }
    // Read by LibreOffice, every link of the tree still has its bookmark
    // (its flat document format needs no unpacking).
    const std::string xml = qvtest::convertWithOffice(folder, codes, "fodt", ".fodt");
    ASSERT_FALSE(xml.empty()) << "soffice could not convert the code system";
    std::set<std::string> links, bookmarks;
    // A bookmark can be a single element or a pair with a start, and the pattern takes the name
    // from either form.
    const std::regex link("xlink:href=\"#([^\"]+)\""), bookmark("<text:bookmark(?:-start)? text:name=\"([^\"]+)\"");
    for (std::sregex_iterator it(xml.begin(), xml.end(), link), stop; it != stop; ++it)
        links.insert((*it)[1]);
    for (std::sregex_iterator it(xml.begin(), xml.end(), bookmark), stop; it != stop; ++it)
        bookmarks.insert((*it)[1]);
    // basicFixture alone gives four codes, so four targets are expected. Further bookmarks may
    // exist, because the loop below asks just for those that are linked.
    EXPECT_EQ(links, (std::set<std::string>{"CODE_1", "CODE_1_1", "CODE_1_1_1", "CODE_2"}));
    for (const std::string& name : links)
        EXPECT_TRUE(bookmarks.count(name)) << name;
}
