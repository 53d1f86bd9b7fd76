// Every real document imported into a project: the text reads as the source
// projects read the file, with its formats.
#include "ImporterFixture.h"
#include "RealDocuments.h"

#include <gtest/gtest.h>

using qvtest::docs;
using qvtest::Paragraphs;

namespace {

// Documents pile up in the fixture's project for the length of one test, so a file imported twice
// there meets its own earlier title.
class ImportRealDocumentsTest : public ImporterTest {
protected:
    // The checks here don't stop the test, so a failed import still returns whatever
    // getLastDocument() gives and callers must test it before use. `messages.shown` is not cleared
    // between calls: one error message fails this check for each later import of the same test
    // too.
    Text::Ptr import(const std::filesystem::path& path)
    {
        TextImporter importer(project, nullptr);
        // Left on, conversion would ask about written time stamps and replace them with mark
        // characters, and the text would no longer match the expected reading.
        importer.disableTimestampConversion();
        EXPECT_TRUE(importer.importFile(path)) << path;
        EXPECT_TRUE(messages.shown.empty()) << path;
        return importer.getLastDocument();
    }
    static Paragraphs paragraphsOf(const Text& text)
    {
        return qvtest::paragraphsOfReading(utf8FromWString(text.getContent()));
    }
    // B, I, U, S for the style flags that every character of the first
    // occurrence of the words carries.
    static std::string flagsAt(const Text& text, const std::wstring& words)
    {
        // The words must be chosen so that their first occurrence is the formatted one. In
        // "italics bold bold italics", L"bold italics" is found at the second "bold", because the
        // first is followed by another "bold".
        const std::size_t at = text.getContent().find(words);
        if (at == std::wstring::npos)
            return "(not found)";
        std::string flags;
        // Letters pair with StyleMap::FLAGS by index, so both must keep the same order and a
        // further flag needs a further letter.
        const char* letters = "BIUS";
        for (std::size_t i = 0; i < StyleMap::FLAGS.size(); ++i) {
            bool all = true;
            // Going character by character accepts words covered by several neighbouring ranges,
            // while a single uncovered character drops the flag.
            for (std::size_t p = at; p < at + words.size(); ++p) {
                bool in = false;
                for (const Range& run : text.getStyleMap().getRanges(StyleMap::FLAGS[i]))
                    in = in || run.contains(static_cast<int>(p));
                all = all && in;
            }
            if (all)
                flags += letters[i];
        }
        return flags;
    }
    // Each pair: words and the flags they must carry.
    static void expectFlags(const Text& text, const std::vector<std::pair<std::wstring, std::string>>& cases)
    {
        for (const auto& [words, flags] : cases) {
            SCOPED_TRACE(utf8FromWString(words));
            EXPECT_EQ(flagsAt(text, words), flags);
        }
    }
};

} // namespace

TEST_F(ImportRealDocumentsTest, RtfFiles)
{
    QV_REQUIRE_EXTERNAL();
    for (const std::string& name : qvtest::rtfFilesWithExpectedText()) {
        SCOPED_TRACE(name);
        const Text::Ptr text = import(docs() / "rtf" / (name + ".rtf"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->getTitle(), wstringFromUtf8(name));
        EXPECT_EQ(paragraphsOf(*text), qvtest::expectedRtfParagraphs(name));
    }
    // The loop has already imported this file, so this is a second document of it and only its
    // formats are checked.
    const Text::Ptr link = import(docs() / "rtf" / "striprtf_Example_text.rtf");
    ASSERT_TRUE(link);
    expectFlags(*link, {{L"Text here with hyperlink", "U"}, {L"A graphic", "B"}});

    const Text::Ptr formats = import(docs() / "rtf" / "pandoc_formatting.rtf");
    ASSERT_TRUE(formats);
    Paragraphs ours = paragraphsOf(*formats);
    for (auto& paragraph : ours)
        paragraph = qvtest::lower(paragraph);
    EXPECT_EQ(ours, qvtest::expectedPandocFormattingParagraphs());
    // Superscript is none of the four flags, so its expected value is empty; words that are
    // missing give "(not found)" and still fail.
    expectFlags(*formats, {{L"bold", "B"},
                           {L"and italics", "BI"},
                           {L"underlined", "U"},
                           {L"strikeout", "S"},
                           {L"superscript", ""}});
}

TEST_F(ImportRealDocumentsTest, DocxFiles)
{
    QV_REQUIRE_EXTERNAL();
    for (const auto& reading : qvtest::docxReadings()) {
        SCOPED_TRACE(reading.file);
        const Text::Ptr text = import(docs() / "docx" / reading.file);
        ASSERT_TRUE(text);
        EXPECT_EQ(paragraphsOf(*text), reading.paragraphs);
    }
    const Text::Ptr formats = import(docs() / "docx" / "pandoc_inline_formatting.docx");
    ASSERT_TRUE(formats);
    // The loop above took the plain title, so the second import gets the suffix "_1".
    EXPECT_EQ(formats->getTitle(), L"pandoc_inline_formatting_1");
    expectFlags(*formats, {{L"italics", "I"},
                           {L"bold italics", "BI"},
                           {L"strikethrough", "S"},
                           {L"single underlines", "U"},
                           {L"Regular text", ""}});
}

TEST_F(ImportRealDocumentsTest, EveryDocumentThereIsImported)
{
    QV_REQUIRE_EXTERNAL();
    std::size_t files = 0;
    for (const auto& folder : {docs() / "rtf", docs() / "docx"})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            // The comparison keeps the expected readings out of the count: "x.expected.txt" has
            // the extension ".txt".
            if (extension != ".rtf" && extension != ".docx")
                continue;
            SCOPED_TRACE(entry.path().filename().string());
            ++files;
            const Text::Ptr text = import(entry.path());
            ASSERT_TRUE(text);
            EXPECT_FALSE(text->isEmpty());
        }
    // Without the count, empty folders would pass. Ten is the five rtf and five docx files named
    // by the tests above, and it must change when a document is added.
    EXPECT_EQ(files, 10u);
}
