// Real documents written by Word, LibreOffice, TextEdit and others, read as
// the importer reads them; their paragraphs and words must match the
// reading of the projects they come from.
#include "import/DocxReader.h"
#include "import/RtfGrammar.h"

#include "ImportTestSupport.h"
#include "RealDocuments.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include <utf8.h>

using qv::rtf::QvDocument;
using qvtest::docs;
using qvtest::Paragraphs;
using qvtest::paragraphsOf;

namespace {

// The overload for a whole document. The UTF-8 check is an EXPECT, so an invalid reading is
// reported and still split, and the caller's comparison shows where it went wrong.
Paragraphs paragraphsOf(const QvDocument& document)
{
    const std::string text = document.text();
    EXPECT_TRUE(utf8::is_valid(text.begin(), text.end()));
    return qvtest::paragraphsOfReading(text);
}

// Returns a value, so it has to use EXPECT: a gtest ASSERT compiles only in functions returning
// void. After a failed read the caller gets the document as the reader left it, and its own checks
// still run.
QvDocument readRtfFile(const std::string& name)
{
    QvDocument document;
    const auto result = qv::rtf::parser::readRtf(qvtest::readFileBytes(docs() / "rtf" / name), document);
    EXPECT_TRUE(result.ok) << name << ": " << result.message;
    return document;
}

// The toggle formats (letters B, I, U, S) of the stretch of equally
// formatted runs that holds `words`.
std::string formatsAt(const QvDocument& document, const std::string& words)
{
    // Neighbouring runs with equal formats are joined, so words that a writer split over several
    // runs are still found. Words that cross a change of format are not.
    std::vector<std::pair<std::string, std::string>> stretches; // text, formats
    for (const auto& run : document.elements()) {
        std::string kinds;
        // The outer loop goes over the kinds, so the letters come in the order B, I, U, S whatever
        // the order of the commands: italic then bold still gives "BI". The break keeps a repeated
        // command from adding its letter twice. The "?" only fills index 0.
        for (int kind = 1; kind <= 4; ++kind)
            for (const auto& command : run->commands())
                if (command->getKind() == kind) {
                    kinds += "?BIUS"[kind];
                    break;
                }
        if (!stretches.empty() && stretches.back().second == kinds)
            stretches.back().first += run->getText();
        else
            stretches.emplace_back(run->getText(), kinds);
    }
    // The first stretch containing the words decides, so pass words whose first occurrence is the
    // one meant. An empty result means found without formats, which differs from "(not found)".
    for (const auto& [text, kinds] : stretches)
        if (text.find(words) != std::string::npos)
            return kinds;
    return "(not found)";
}

} // namespace

TEST(RealDocumentsTest, RtfFilesMatchTheirExpectedText)
{
    QV_REQUIRE_EXTERNAL();
    for (const std::string& name : qvtest::rtfFilesWithExpectedText()) {
        SCOPED_TRACE(name);
        const Paragraphs expected = qvtest::expectedRtfParagraphs(name);
        // An empty expectation would match a document that was read as empty. The ASSERT ends the
        // whole test, so the names after it are not compared.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(paragraphsOf(readRtfFile(name + ".rtf")), expected);
    }
}

TEST(RealDocumentsTest, RtfFormatsOfWord)
{
    QV_REQUIRE_EXTERNAL();
    const QvDocument document = readRtfFile("pandoc_formatting.rtf");
    const Paragraphs expected = qvtest::expectedPandocFormattingParagraphs();
    ASSERT_FALSE(expected.empty());
    Paragraphs ours = paragraphsOf(document);
    // Only this copy is lowered to suit the expected paragraphs; formatsAt below searches the
    // document itself, where case still counts.
    for (auto& paragraph : ours)
        paragraph = qvtest::lower(paragraph);
    EXPECT_EQ(ours, expected);

    EXPECT_EQ(formatsAt(document, "bold"), "B");
    EXPECT_EQ(formatsAt(document, "italics"), "I");
    EXPECT_EQ(formatsAt(document, "and italics"), "BI");
    EXPECT_EQ(formatsAt(document, "underlined"), "U");
    EXPECT_EQ(formatsAt(document, "strikeout"), "S");
    EXPECT_EQ(formatsAt(document, "superscript"), "");

    const QvDocument link = readRtfFile("striprtf_Example_text.rtf");
    EXPECT_EQ(formatsAt(link, "Text here with hyperlink"), "U");
    EXPECT_EQ(formatsAt(link, "A graphic"), "B");
}

TEST(RealDocumentsTest, RtfTrailingTextIsReported)
{
    QV_REQUIRE_EXTERNAL();
    // This file closes its outermost group early and trails a signature.
    QvDocument document;
    const auto result = qv::rtf::parser::readRtf(
        qvtest::readFileBytes(docs() / "rtf" / "striprtf_sample_3.rtf"), document);
    ASSERT_TRUE(result.ok);
    EXPECT_NE(result.warning.find("@joshy"), std::string::npos) << result.warning;
}

TEST(RealDocumentsTest, DocxFilesGiveTheirParagraphsAndFormats)
{
    QV_REQUIRE_EXTERNAL();
    for (const auto& c : qvtest::docxReadings()) {
        SCOPED_TRACE(c.file);
        // Caught inside the loop, so one unreadable document is recorded as a failure and the
        // remaining ones are still compared.
        try {
            const QvDocument document = qv::docx::readDocxFile(docs() / "docx" / c.file);
            EXPECT_EQ(paragraphsOf(document), c.paragraphs);
        } catch (const qv::docx::DocxError& e) {
            ADD_FAILURE() << e.what();
        }
    }

    const QvDocument formats = qv::docx::readDocxFile(docs() / "docx" / "pandoc_inline_formatting.docx");
    EXPECT_EQ(formatsAt(formats, "italics"), "I");
    EXPECT_EQ(formatsAt(formats, "bold italics"), "BI");
    EXPECT_EQ(formatsAt(formats, "strikethrough"), "S");
    EXPECT_EQ(formatsAt(formats, "single underlines"), "U");
    EXPECT_EQ(formatsAt(formats, "emphasis"), "IU");
    EXPECT_EQ(formatsAt(formats, "Regular text"), "");

    const QvDocument tabs = qv::docx::readDocxFile(docs() / "docx" / "pandoc_tabs.docx");
    EXPECT_NE(tabs.text().find("separated\tby"), std::string::npos);
    // The three bytes are U+2029, the paragraph separator, so the tab must be the first character
    // of its paragraph.
    EXPECT_NE(tabs.text().find("\xE2\x80\xA9\tTab-indented"), std::string::npos);
    // Headings carry the bold of their style.
    const QvDocument notes = qv::docx::readDocxFile(docs() / "docx" / "pandoc_notes.docx");
    EXPECT_EQ(formatsAt(notes, "A footnote"), "B");
}
