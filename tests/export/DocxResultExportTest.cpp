// The Word documents of the code system and of the memos and comments, read
// as outlines (style and marked text per paragraph) and through LibreOffice.
#include <gtest/gtest.h>

#include "DocxTestSupport.h"
#include "ExportFixture.h"
#include "OfficeReadBack.h"
#include "TempDir.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "export/DocxResultExporters.h"
#include "EnglishTexts.h"

namespace {

class DocxResultExport : public ExportProjectTest {
protected:
    void SetUp() override
    {
        ExportProjectTest::SetUp();
        qvtest::useEnglishTexts();
    }

    // The basic project with a group whose memo codes A, and a passage of
    // A over three paragraphs of which the middle one is empty.
    void fixture()
    {
        basicFixture();
        const auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
        const auto memo = giveMemo(group, {L"group memo"});
        code(memo, 0, 5, a);
        const auto other = DocumentRegistry::getDocuments(project).back();
        other->appendParagraph(L"");
        other->appendParagraph(L"end");
        code(other, 4, 10, a);
    }

    qvtest::TempDir folder;
};

const char* const quote = "\xe2\x80\x9c\xe2\x80\x8a";
const char* const unquote = "\xe2\x80\x8a\xe2\x80\x9d";

std::string quoted(const std::string& inner, const std::string& source)
{
    return "qvStandard:" + std::string(quote) + inner + unquote + " (" + source + ")\n";
}

} // namespace

TEST_F(DocxResultExport, CodeSystemOutline)
{
    fixture();
    DocxCodesystemExporter exporter(project->getRootCode());
    // The tree, then per code its memo and its codings: in texts (with their
    // memos and comments), then in code memos, then in group memos.
    const std::string expected =
        std::string("qvberschrift1:Code system\n") +
        "qvCodesystem:A\nqvCodesystem:>B\nqvCodesystem:>>C\nqvCodesystem:D\n"
        "qvberschrift1:Codes\n"
        "qvberschrift2:A\n"
        "qvKommentar:Code A memo\n" +
        quoted("{b:world}", "Interview A, Paragraph 1") + quoted("Second", "Interview A, Paragraph 2") +
        // Three paragraphs, the empty middle one dropped.
        "qvStandard:" + quote + "here\n" + "qvStandard:end" + unquote + " (R&D <draft>, Paragraph 1 - 2)\n" +
        quoted("memo", "D, Code comment") + quoted("group", "G, Group comment") +
        "qvberschrift3:A \xe2\x80\x94\nqvberschrift3:B\n"
        "qvKommentar:\n" +
        quoted("Second paragraph|with a break #00:01:02-3#", "Interview A, Paragraph 2") +
        "qvberschrift3:A \xe2\x80\x94\nqvberschrift3:B \xe2\x80\x94\nqvberschrift3:C\n"
        "qvKommentar:\n" +
        quoted("{i:T1}", "Interview A, Text comment") +
        "qvberschrift2:D\n"
        "qvKommentar:memo of D\n";
    EXPECT_EQ(qvtest::outline(exporter.build().paragraphs()), expected);
    EXPECT_FALSE(exporter.hasWarning());
}

TEST_F(DocxResultExport, MemosOutline)
{
    fixture();
    DocxMemosExporter exporter(project);
    // Every text, code and group gets its heading, memo or not; a comment's
    // passage is quoted plain and its memo follows in memo paragraphs.
    const std::string expected = std::string("qvberschrift1:Text comments\n") +
                                 "qvberschrift2:Interview A\nqvKommentar:Memo of {i:T1}\n"
                                 "qvberschrift2:R&D <draft>\nqvKommentar:\n"
                                 "qvberschrift1:Memos\n" +
                                 quoted("Hello", "Interview A, Paragraph 1") + "qvMemo:Say hi\n" +
                                 "qvberschrift1:Code comments\n"
                                 "qvberschrift2:A\nqvKommentar:Code A memo\n"
                                 "qvberschrift3:A \xe2\x80\x94\nqvberschrift3:B\nqvKommentar:\n"
                                 "qvberschrift3:A \xe2\x80\x94\nqvberschrift3:B \xe2\x80\x94\nqvberschrift3:C\n"
                                 "qvKommentar:\n"
                                 "qvberschrift2:D\nqvKommentar:memo of D\n"
                                 "qvberschrift1:Group comments\n"
                                 "qvberschrift2:G\nqvKommentar:group memo\n";
    EXPECT_EQ(qvtest::outline(exporter.build().paragraphs()), expected);
    EXPECT_FALSE(exporter.hasWarning());

    // A memo whose paragraph table does not match its content is written and
    // warned of.
    const auto broken = std::make_shared<Memo>(Memoable::WeakPtr(c), L"one\u2029two", std::vector<int>{0});
    c->setMemo(broken);
    DocxMemosExporter warned(project);
    warned.build();
    EXPECT_TRUE(warned.hasWarning());
    DocxCodesystemExporter codes(project->getRootCode());
    codes.build();
    EXPECT_TRUE(codes.hasWarning());
}

TEST_F(DocxResultExport, AnEmptyProjectGetsTheSectionHeadingsOnly)
{
    EXPECT_EQ(qvtest::outline(DocxCodesystemExporter(project->getRootCode()).build().paragraphs()),
              "qvberschrift1:Code system\nqvberschrift1:Codes\n");
    EXPECT_EQ(qvtest::outline(DocxMemosExporter(project).build().paragraphs()),
              "qvberschrift1:Text comments\nqvberschrift1:Memos\nqvberschrift1:Code comments\n"
              "qvberschrift1:Group comments\n");
}

TEST_F(DocxResultExport, LibreOfficeReadsBothDocuments)
{
    if (!qvtest::officeInstalled())
        GTEST_SKIP() << "soffice is not installed";
    fixture();
    const auto codes = folder.file("codes.docx");
    const auto memos = folder.file("memos.docx");
    DocxCodesystemExporter(project->getRootCode()).run(codes);
    DocxMemosExporter(project).run(memos);
    const std::string codeText = qvtest::convertWithOffice(folder, codes, "txt:Text (encoded):UTF8", ".txt");
    ASSERT_FALSE(codeText.empty()) << "soffice could not convert the code system";
    for (const std::string& expected :
         {std::string("Code system\nA\n\tB\n\t\tC\nD\nCodes\nA\nCode A memo\n"),
          std::string(quote) + "here\nend" + unquote + " (R&D <draft>, Paragraph 1 - 2)\n",
          std::string(quote) + "Second paragraph\nwith a break #00:01:02-3#" + unquote}) {
        EXPECT_NE(codeText.find(expected), std::string::npos) << expected << "\n---\n" << codeText;
    }
    const std::string html = qvtest::convertWithOffice(folder, codes, "html", ".html");
    for (const char* expected : {"<b>world</b>", "<i>T1</i>"})
        EXPECT_NE(html.find(expected), std::string::npos) << expected;
    const std::string memoText = qvtest::convertWithOffice(folder, memos, "txt:Text (encoded):UTF8", ".txt");
    const std::string expected = "Memos\n" + std::string(quote) + "Hello" + unquote +
                                 " (Interview A, Paragraph 1)\nSay hi\nCode comments\n";
    EXPECT_NE(memoText.find(expected), std::string::npos) << memoText;
}
