// Real documents written by Word, LibreOffice, TextEdit and others, read as
// the importer reads them; their paragraphs and words must match the
// reading of the projects they come from.
#include "import/DocxReader.h"
#include "import/RtfGrammar.h"

#include "ImportTestSupport.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include <utf8.h>

using qv::rtf::QvDocument;

namespace {

using Paragraphs = std::vector<std::string>;

std::filesystem::path docs()
{
    return qvtest::externalDir() / "docs";
}

// Non-empty paragraphs with white space collapsed: paragraph and line-end
// conventions differ between readers, words and their order do not.
Paragraphs paragraphsOf(const std::string& text, const std::string& separator)
{
    Paragraphs out;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(separator, at);
        if (end == std::string::npos)
            end = text.size();
        std::istringstream words(text.substr(at, end - at));
        std::string paragraph;
        for (std::string word; words >> word;)
            paragraph += (paragraph.empty() ? "" : " ") + word;
        if (!paragraph.empty())
            out.push_back(paragraph);
        at = end + separator.size();
    }
    return out;
}

Paragraphs paragraphsOf(const QvDocument& document)
{
    std::string text = document.text();
    EXPECT_TRUE(utf8::is_valid(text.begin(), text.end()));
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;)
        text.replace(at, 1, "\xE2\x80\xA9");
    return paragraphsOf(text, "\xE2\x80\xA9");
}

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
    std::vector<std::pair<std::string, std::string>> stretches; // text, formats
    for (const auto& run : document.elements()) {
        std::string kinds;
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
    for (const auto& [text, kinds] : stretches)
        if (text.find(words) != std::string::npos)
            return kinds;
    return "(not found)";
}

// The paragraphs of pandoc's native reading: the Str words of each Para,
// with a space where the reading has one.
Paragraphs nativeParagraphs(const std::string& native)
{
    Paragraphs out;
    const std::regex para(R"(Para\s*\[)");
    const std::regex token(R"re(Str "([^"]*)"|Space|SoftBreak|LineBreak)re");
    std::vector<std::size_t> starts;
    for (auto it = std::sregex_iterator(native.begin(), native.end(), para); it != std::sregex_iterator(); ++it)
        starts.push_back(static_cast<std::size_t>(it->position()));
    starts.push_back(native.size());
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const std::string block = native.substr(starts[i], starts[i + 1] - starts[i]);
        std::string paragraph;
        for (auto it = std::sregex_iterator(block.begin(), block.end(), token); it != std::sregex_iterator(); ++it)
            paragraph += (*it)[1].matched ? (*it)[1].str() : " ";
        out.push_back(paragraph);
    }
    return out;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TEST(RealDocumentsTest, RtfFilesMatchTheirExpectedText)
{
    for (const char* name : {"striprtf_Example_text", "striprtf_sample_3", "striprtf_line_break_textedit_mac",
                             "striprtf_unicode"}) {
        SCOPED_TRACE(name);
        const std::string expected = qvtest::readFileBytes(docs() / "rtf" / (std::string(name) + ".expected.txt"));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(paragraphsOf(readRtfFile(std::string(name) + ".rtf")), paragraphsOf(expected, "\n"));
    }
}

TEST(RealDocumentsTest, RtfFormatsOfWord)
{
    const QvDocument document = readRtfFile("pandoc_formatting.rtf");
    Paragraphs expected = nativeParagraphs(
        qvtest::readFileBytes(docs() / "rtf" / "pandoc_formatting.expected.native"));
    // Hidden text (\v) is read as text: the reader knows no hidden format.
    ASSERT_FALSE(expected.empty());
    expected[0] = std::regex_replace(expected[0], std::regex("hidden: \\."), "hidden: secret.");
    Paragraphs ours = paragraphsOf(document);
    for (auto& paragraph : ours)
        paragraph = lower(paragraph);
    for (auto& paragraph : expected)
        paragraph = lower(paragraph); // small capitals are written in capitals there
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
    // This file closes its outermost group early and trails a signature.
    QvDocument document;
    const auto result = qv::rtf::parser::readRtf(
        qvtest::readFileBytes(docs() / "rtf" / "striprtf_sample_3.rtf"), document);
    ASSERT_TRUE(result.ok);
    EXPECT_NE(result.warning.find("@joshy"), std::string::npos) << result.warning;
}

TEST(RealDocumentsTest, DocxFilesGiveTheirParagraphsAndFormats)
{
    struct Case {
        const char* file;
        Paragraphs paragraphs;
    };
    const Case cases[] = {
        {"pandoc_comments.docx",
         {"I want some text to have a comment on it.", "This is a new paragraph.", "And so is this.",
          "One more. And this is one with a comment in a comment."}},
        {"pandoc_inline_formatting.docx",
         {"Regular text italics bold bold italics.", "This is Small Caps, and this is strikethrough.",
          "Some people use single underlines for emphasis.",
          "Above the line is superscript and below the line is subscript.", "A line", "break."}},
        // Notes live in their own parts; only the references' paragraphs are body text.
        {"pandoc_notes.docx", {"A footnote", "Test footnote. Test endnote."}},
        {"pandoc_tabs.docx", {"Some text separated by a tab.", "Tab-indented text."}},
        {"pandoc_track_changes_insertion.docx", {"This is a text with two exciting insertions."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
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
    EXPECT_NE(tabs.text().find("\xE2\x80\xA9\tTab-indented"), std::string::npos);
    // Headings carry the bold of their style.
    const QvDocument notes = qv::docx::readDocxFile(docs() / "docx" / "pandoc_notes.docx");
    EXPECT_EQ(formatsAt(notes, "A footnote"), "B");
}
