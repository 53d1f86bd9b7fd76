#include <gtest/gtest.h>

#include "../data/ModelFixture.h"
#include "DocxTestSupport.h"
#include "TempDir.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "export/DocxTextExporter.h"
#include "export/ExportError.h"

namespace {

class DocxTextExport : public ModelTest {
protected:
    Text::Ptr addText(const std::vector<std::wstring>& paragraphs)
    {
        auto text = DocumentRegistry::createText(std::wstring(L"T"), paragraphs, project);
        DocumentRegistry::addDocument(text, -1, project, false);
        return text;
    }

    std::string exported(const Text::Ptr& text)
    {
        const auto target = folder.file("t.docx");
        DocxTextExporter().exportText(text, target);
        return qvtest::readZipEntries(target)["word/document.xml"];
    }

    qvtest::TempDir folder;
};

} // namespace

TEST_F(DocxTextExport, ParagraphsLineBreaksAndStylesReachTheFile)
{
    const auto text = addText({L"Hello\nworld", L"a bold, word", L"<&> \U0001F600\x01"});
    text->addStyle(Range(14, 4), 1);
    text->addStyle(Range(20, 4), 2);
    text->addStyle(Range(20, 4), 8);
    const std::string xml = exported(text);
    EXPECT_EQ(qvtest::documentText(xml), "Hello\nworld\na bold, word\n<&> \xF0\x9F\x98\x80\n");
    EXPECT_NE(xml.find("<w:r><w:br/></w:r>"), std::string::npos);
    EXPECT_NE(xml.find("<w:b/></w:rPr><w:t xml:space=\"preserve\">bold</w:t>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:i/><w:strike/></w:rPr><w:t xml:space=\"preserve\">word</w:t>"), std::string::npos) << xml;
    // Every paragraph in the plain style; none without text at the end.
    std::size_t paragraphs = 0;
    for (std::size_t at = xml.find("<w:pStyle w:val=\"qvStandard\"/>"); at != std::string::npos;
         at = xml.find("<w:pStyle w:val=\"qvStandard\"/>", at + 1))
        ++paragraphs;
    EXPECT_EQ(paragraphs, 3u);
}

TEST_F(DocxTextExport, AnEmptyLastParagraphIsDroppedAndTimeMarksAreWritten)
{
    const auto text = addText({L"", L"a\uF475b", L""});
    text->addTimestamp(2, 61000);
    const std::string written = qvtest::documentText(exported(text));
    EXPECT_EQ(written, "\na" + text->getTimestampAt(2).getDisplayText().utf8_string() + "b\n");
    EXPECT_EQ(DocxTextExporter().getExtension(), ".docx");
    EXPECT_EQ(static_cast<DocumentExporter&&>(DocxTextExporter()).getExtension(), ".docx");
}

TEST_F(DocxTextExport, AFailedSaveThrowsAndKeepsTheOldFile)
{
    const auto text = addText({L"x"});
    std::filesystem::create_directory(folder.file("taken.docx"));
    EXPECT_THROW(DocxTextExporter().exportText(text, folder.file("taken.docx")), ExportError);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("taken.docx")));
}
