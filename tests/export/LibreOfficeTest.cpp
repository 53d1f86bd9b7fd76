// Opens exported documents in LibreOffice (headless), a reader that knows
// nothing of how they were made. Skipped when soffice is not installed.
#include <cstdlib>

#include <gtest/gtest.h>

#include "DocxTestSupport.h"
#include "OfficeReadBack.h"
#include "TempDir.h"
#include "export/DocxBuilder.h"

namespace {

// Builds a document with a heading, styled runs, line and page breaks, a comment and a memo
// paragraph, saves it as docx, has soffice convert it and checks the result. The plain text is
// compared as a whole, so lost, added or reordered text fails the first test. The HTML is searched
// for single pieces, because the markup around them is the reader's own. The sample's wording and
// the expected strings of both tests must change together.
DocxBuilder sampleDocument()
{
    DocxBuilder builder;
    builder.addHeading("Interview 1", 1)
        .newParagraph()
        .addText("Plain, ")
        .addFormattedText("bold", RunStyle::BOLD)
        .addText(", ")
        .addFormattedText("italic", RunStyle::ITALIC)
        .addText(", ")
        .addFormattedText("underlined", RunStyle::UNDERLINE)
        .addText(", ")
        .addFormattedText("struck", RunStyle::STRIKETHROUGH)
        .addLineBreak()
        .addText("second line <&> \"quoted\" \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80")
        .newCommentParagraph()
        .addFormattedText("a comment\x01\x0b with controls\xef\xbf\xbf", RunStyle::HIGHLIGHT)
        .newMemoParagraph()
        .addText("a memo")
        .addPageBreak()
        .addText("after the page break");
    return builder;
}

class LibreOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test bodies from running, so they need no check of their
        // own.
        if (!qvtest::officeInstalled())
            GTEST_SKIP() << "soffice is not installed";
    }

    // Saves the sample document and returns what soffice makes of it.
    std::string exportAndConvert(const std::string& filter, const std::string& extension)
    {
        const auto docx = m_dir.file("export.docx");
        DocxBuilder builder = sampleDocument();
        builder.save(docx);
        return qvtest::convertWithOffice(m_dir, docx, filter, extension);
    }

private:
    qvtest::TempDir m_dir;
};

TEST_F(LibreOffice, ReadsTheSameTextFromAnExportedDocx)
{
    std::string text = exportAndConvert("txt:Text (encoded):UTF8", ".txt");
    ASSERT_FALSE(text.empty()) << "soffice could not convert the document";
    // The text may begin with a UTF-8 byte order mark. Searching backwards from position 0 can
    // match at the very start and nowhere else.
    if (text.rfind("\xef\xbb\xbf", 0) == 0)
        text.erase(0, 3);
    // U+0001, U+000B and U+FFFF must be gone, since XML 1.0 does not allow them in a document. The
    // page break reads as a plain line end.
    EXPECT_EQ(text,
              "Interview 1\n"
              "Plain, bold, italic, underlined, struck\n"
              "second line <&> \"quoted\" \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80\n"
              "a comment with controls\n"
              "a memo\n"
              "after the page break\n");
}

TEST_F(LibreOffice, KeepsTheCharacterFormattingAndTemplateFont)
{
    const std::string html = exportAndConvert("html", ".html");
    ASSERT_FALSE(html.empty()) << "soffice could not convert the document";
    for (const char* expected : {"<b>bold</b>", "<i>italic</i>", "<u>underlined</u>", "<strike>struck</strike>",
                                 "Maven Pro", "page-break-before: always"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(html.find(expected), std::string::npos);
    }
}

} // namespace
