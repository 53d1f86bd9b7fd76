// The importer: files become texts of the project, each as one undo step, and
// a file that cannot be read is reported while the batch goes on.
#include "ImporterFixture.h"
#include "DocxFixture.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "data/DocumentRegistry.h"
#include "import/ImportLimits.h"

#include <clocale>

namespace {

const std::string kFileError = "The file '%s' is either corrupted or does not match the supported format";

std::string fileError(const std::string& name)
{
    std::string message = kFileError;
    return message.replace(message.find("%s"), 2, name);
}

// Fails the import of every file whose memo is added: the text is in the
// project and filled by then.
class FailOnMemo : public DocumentRegistryObserver {
public:
    void documentAdded(Document* document) override
    {
        if (document->getType() == Document::MEMO)
            throw std::runtime_error("refused");
    }
};

} // namespace

TEST_F(ImporterTest, FilesAreChosenByTheirExtension)
{
    TextImporter importer(project, nullptr);
    EXPECT_TRUE(importer.importFile(file("NOTES.TXT", "upper")));
    EXPECT_TRUE(importer.importFile(file("a.Txt", "mixed")));
    EXPECT_FALSE(importer.importFile(file("a.text", "other")));
    EXPECT_FALSE(importer.importFile(file("noextension", "none")));
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0]->getTitle(), L"NOTES");
    EXPECT_EQ(texts()[1]->getTitle(), L"a");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(importer.getLastDocument(), texts()[0]);
}

TEST_F(ImporterTest, PlainTextEncodingsAndLineEnds)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* content;
    };
    const Case cases[] = {
        {"utf8", "Grüße\nb", "Grüße¶b"},
        {"utf8 with a byte-order mark", "\xEF\xBB\xBFGrüße", "Grüße"},
        {"not UTF-8: the single-byte fallback", "caf\xE9 cr\xE8me", "café crème"},
        {"CR LF, CR and LF", "a\r\nb\rc\nd", "a¶b¶c¶d"},
        {"an empty line, no line end at the end", "a\n\nb", "a¶¶b"},
        {"an empty line and a line end at the end", "a\r\n\r\nb\r\n", "a¶¶b"},
        {"UTF-16 with a byte-order mark", std::string("\xFF\xFEh\0i\0\n\0", 8), "hi"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextImporter importer(project, nullptr);
        ASSERT_TRUE(importer.importFile(file("t.txt", c.bytes)));
        const Text::Ptr text = importer.getLastDocument();
        ASSERT_TRUE(text);
        EXPECT_EQ(shown(*text), c.content);
        EXPECT_EQ(text->getTitle().substr(0, 1), L"t");
        EXPECT_TRUE(text->hasMemo());
    }
    EXPECT_TRUE(messages.shown.empty());
    // A text of n lines has n paragraphs, the middle one empty here.
    EXPECT_EQ(texts()[4]->getParagraphStarts(), (std::vector<int>{0, 2, 3}));
}

// A file read in the single-byte fallback is imported as before, and the
// user is told so, with the first byte that is no UTF-8.
TEST_F(ImporterTest, AFileReadAsLatin1IsReported)
{
    const std::string notice = "The file 't.txt' is not valid UTF-8 (the first invalid byte is byte %d) and was "
                               "read as Latin-1 (ISO 8859-1). Special characters may show wrongly.";
    struct Case {
        const char* name;
        std::string bytes;
        const char* content;
        int firstInvalidByte; // counted from 1; 0: nothing to tell
    };
    const Case cases[] = {
        {"UTF-8 but for one byte", "Gr\xC3\xBC\xDF" "e\nund mehr", "Gr\u00C3\u00BC\u00DFe¶und mehr", 5},
        {"Latin-1 from the first special character", "caf\xE9 cr\xE8me", "café crème", 4},
        {"a sequence cut short at the end", "ab\xC3", "ab\u00C3", 3},
        // Overlong forms and encoded surrogates are no UTF-8 either.
        {"an overlong slash in three bytes", "a\xE0\x80\xAF" "b", "a\u00E0\u0080\u00AFb", 2},
        {"an encoded surrogate", "x\xED\xA0\x80", "x\u00ED\u00A0\u0080", 2},
        {"valid UTF-8", "Grüße", "Grüße", 0},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFGrüße", "Grüße", 0},
        {"UTF-16 with a byte-order mark", std::string("\xFF\xFEh\0\xE9\0", 6), "hé", 0},
        {"ASCII", "plain", "plain", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.notices.clear();
        TextImporter importer(project, nullptr);
        ASSERT_TRUE(importer.importFile(file("t.txt", c.bytes)));
        EXPECT_EQ(shown(*importer.getLastDocument()), c.content);
        if (c.firstInvalidByte == 0) {
            EXPECT_TRUE(messages.notices.empty());
        } else {
            std::string expected = notice;
            expected.replace(expected.find("%d"), 2, std::to_string(c.firstInvalidByte));
            EXPECT_EQ(messages.notices, std::vector<std::string>{expected});
        }
    }
    EXPECT_TRUE(messages.shown.empty());
    // The bytes alone tell the same.
    std::wstring text;
    std::size_t firstInvalid = 0;
    ASSERT_TRUE(decodePlainText("ok\xFFok", text, 100, &firstInvalid));
    EXPECT_EQ(firstInvalid, 2u);
    ASSERT_TRUE(decodePlainText("ok", text, 100, &firstInvalid));
    EXPECT_EQ(firstInvalid, std::string::npos);
}

TEST_F(ImporterTest, EveryFailingFileIsReportedAndTheBatchGoesOn)
{
    const std::string goodDocx = qvtest::makeZip(
        {{"word/document.xml", qvtest::documentXml("<w:p><w:r><w:t>word</w:t></w:r></w:p>")}});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case failing[] = {
        {"notes.rtf", "{\\rtf1 unclosed"},
        {"empty.rtf", ""},
        {"plain.rtf", "no rtf at all"},
        {"broken.docx", "PK no zip"},
        {"badxml.docx", qvtest::makeZip({{"word/document.xml", "<w:document xmlns:w=\"x\"><w:body>"}})},
        {"entity.docx",
         qvtest::makeZip({{"word/document.xml", "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                                "<d>&e;</d>"}})},
        {"nodocument.docx", qvtest::makeZip({{"word/other.xml", "<x/>"}})},
        {"utf16.txt", std::string("\xFF\xFE\x00\xD8", 4)}, // a lone surrogate
    };
    wxArrayString batch;
    batch.Add(wxString::FromUTF8(file("first.txt", "one").string()));
    for (const Case& c : failing)
        batch.Add(wxString::FromUTF8(file(c.name, c.bytes).string()));
    batch.Add(wxString::FromUTF8(file("last.docx", goodDocx).string()));
    batch.Add(wxString::FromUTF8(dir.path().string() + "/missing.rtf"));

    TextImporter importer(project, nullptr);
    EXPECT_TRUE(importer.importFiles(batch));

    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(shown(*texts()[0]), "one");
    EXPECT_EQ(shown(*texts()[1]), "word");
    EXPECT_EQ(importer.getLastDocument(), texts()[0]);
    std::vector<std::string> expected;
    for (const Case& c : failing)
        expected.push_back(fileError(c.name));
    expected.push_back(fileError("missing.rtf"));
    EXPECT_EQ(messages.shown, expected);
    // Only the two texts and their memos are in the project.
    EXPECT_EQ(DocumentRegistry::getAllDocuments(project).size(), 4u);
}

// A file that would build more than a bound allows is refused before the
// memory is spent; the message names the file and, on a line of its own, the
// bound. The project stays as it was.
TEST_F(ImporterTest, FilesBeyondTheBoundsAreRefusedNamingTheBound)
{
    using namespace qv::import;
    std::string deep;
    for (int i = 0; i < kMaxXmlDepth; ++i)
        deep = "<w:tbl>" + deep + "</w:tbl>";
    struct Case {
        const char* name;
        std::string bytes;
        std::string mentions;
    };
    const Case cases[] = {
        {"long.txt", "abcde", "longer than 4 characters"},
        {"long.rtf", "{\\rtf1 abcde}", "longer than 4 characters"},
        {"long.docx",
         qvtest::makeZip({{"word/document.xml", qvtest::documentXml("<w:p><w:r><w:t>abcde</w:t></w:r></w:p>")}}),
         "longer than 4 characters"},
        {"runs.rtf", "{\\rtf1 a{\\b b}c{\\i d}}", "more than 3 times"},
        {"deep.docx", qvtest::makeZip({{"word/document.xml", qvtest::documentXml(deep)}}),
         "deeper than " + std::to_string(kMaxXmlDepth) + " levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextImporter importer(project, nullptr);
        importer.setLimits({4, 3});
        EXPECT_FALSE(importer.importFile(file(c.name, c.bytes)));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_TRUE(messages.shown.back().starts_with(fileError(c.name) + "\n")) << messages.shown.back();
        EXPECT_NE(messages.shown.back().find(c.mentions), std::string::npos) << messages.shown.back();
        EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    }
    {
        // Within the bounds the same texts import.
        TextImporter importer(project, nullptr);
        importer.setLimits({5, 5});
        EXPECT_TRUE(importer.importFile(file("five.txt", "abcde")));
        EXPECT_TRUE(importer.importFile(file("runs.rtf", "{\\rtf1 a{\\b b}c{\\i d}}")));
        EXPECT_EQ(texts().size(), 2u);
        CommandStack::undoProject(project);
        CommandStack::undoProject(project);
    }

    // A file larger than any text the import takes is not even read: a
    // sparse one of that size costs nothing to make.
    const auto huge = file("huge.txt", "");
    std::filesystem::resize_file(huge, kMaxTextFileBytes + 1);
    TextImporter importer(project, nullptr);
    EXPECT_FALSE(importer.importFile(huge));
    EXPECT_NE(messages.shown.back().find("larger than " + std::to_string(kMaxTextFileBytes >> 20) + " MB"),
              std::string::npos)
        << messages.shown.back();
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    // The bounds of an import unless others are set.
    EXPECT_EQ(TextLimits().maxCharacters, kMaxTextCharacters);
}

// The log's narrow strings are read in the C library's locale; UTF-8 text
// handed to it as such printed "(null)" outside a UTF-8 locale.
TEST_F(ImporterTest, WarningsShowTheirTextOutsideAUtf8Locale)
{
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    std::vector<wxString> lines;
    {
        qvtest::LogCapture log;
        TextImporter importer(project, nullptr);
        EXPECT_TRUE(importer.importFile(file("Gespräch.rtf", "{\\rtf1 a}Rest")));
        EXPECT_FALSE(importer.importFile(file("Interviewé.rtf", "no rtf")));
        EXPECT_FALSE(importer.importFile(file("Übung.docx", "PK no zip")));
        lines = log.lines;
    }
    std::setlocale(LC_ALL, locale.c_str());
    ASSERT_EQ(lines.size(), 3u);
    for (const wxString& line : lines)
        EXPECT_FALSE(line.Contains("(null)")) << line.utf8_string();
    EXPECT_TRUE(lines[0].Contains(wxString::FromUTF8("Gespräch.rtf: The document's closing brace")));
    EXPECT_TRUE(lines[0].Contains(wxString::FromUTF8("“Rest”")));
    EXPECT_TRUE(lines[1].Contains(wxString::FromUTF8("Interviewé.rtf is no readable rtf (byte 0): The file does not start with “{”")));
    EXPECT_TRUE(lines[2].Contains(wxString::FromUTF8("Übung.docx failed")));
}

TEST_F(ImporterTest, ABatchInWhichEveryFileFails)
{
    wxArrayString batch;
    batch.Add(wxString::FromUTF8(file("a.rtf", "x").string()));
    batch.Add(wxString::FromUTF8(file("b.docx", "y").string()));
    TextImporter importer(project, nullptr);
    EXPECT_FALSE(importer.importFiles(batch));
    EXPECT_FALSE(importer.getLastDocument());
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(CommandStack::canUndoProject(project));
}

TEST_F(ImporterTest, AFileThatFailsHalfWayLeavesNothingBehind)
{
    CommandStack::execute(Command::createNewTextCommand(L"before", project));
    const auto before = state();
    FailOnMemo failing;
    DocumentRegistry::addObserver(&failing, false);
    TextImporter importer(project, nullptr);
    const bool imported = importer.importFile(file("half.txt", "content"));
    const Text::Ptr made = DocumentRegistry::getLastCreatedText();
    DocumentRegistry::removeObserver(&failing);

    EXPECT_FALSE(imported);
    EXPECT_EQ(messages.shown, std::vector<std::string>{fileError("half.txt")});
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(importer.getLastDocument());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getTitle(), L"half");
    EXPECT_TRUE(made->isNotifyingObservers());
    // The failed file left no step to undo or redo: one undo takes back the
    // text made before it.
    EXPECT_FALSE(CommandStack::canRedoProject(project));
    CommandStack::undoProject(project);
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(CommandStack::canUndoProject(project));

    // The next file of the batch imports as usual.
    EXPECT_TRUE(importer.importFile(file("next.txt", "fine")));
    EXPECT_EQ(shown(*onlyText()), "fine");
}

TEST_F(ImporterTest, PlainTextOfAnExchangePackage)
{
    TextImporter importer(project, nullptr);
    importer.disableTimestampConversion();
    EXPECT_TRUE(importer.importPlainText("Interview", "line one\r\nline two"));
    EXPECT_FALSE(importer.importPlainText("Bad", "caf\xE9"));
    EXPECT_EQ(shown(*onlyText()), "line one¶line two");
    EXPECT_EQ(onlyText()->getTitle(), L"Interview");
    EXPECT_EQ(messages.shown, std::vector<std::string>{fileError("Bad")});
}

TEST_F(ImporterTest, OneUndoStepPerFile)
{
    TextImporter importer(project, nullptr);
    const auto empty = state();
    ASSERT_TRUE(importer.importFile(file(
        "i.rtf", "{\\rtf1\\ansi ###comment_start###{\\b Memo}###comment_end###\\par Inter{\\i view}\\par end}")));
    const auto imported = state();
    ASSERT_TRUE(importer.importFile(file("second.txt", "second")));
    const auto both = state();

    CommandStack::undoProject(project);
    EXPECT_EQ(state(), imported);
    CommandStack::undoProject(project);
    EXPECT_EQ(state(), empty);
    EXPECT_FALSE(CommandStack::canUndoProject(project));
    CommandStack::redoProject(project);
    EXPECT_EQ(state(), imported);
    CommandStack::redoProject(project);
    EXPECT_EQ(state(), both);

    const Text::Ptr text = texts().front();
    EXPECT_EQ(shown(*text), "Interview¶end");
    EXPECT_EQ(styles(*text), "5:2 9:0 ");
    EXPECT_EQ(shown(*text->getMemo()), "Memo");
    EXPECT_EQ(styles(*text->getMemo()), "0:1 4:0 ");
}
