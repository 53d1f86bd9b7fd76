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

// Works on a copy, so the template keeps its placeholder for the next call. The 2 is the length of
// "%s"; a template without it would make replace throw std::out_of_range.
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
        // Other documents pass, so the text itself is registered first and the exception arrives
        // only with its memo.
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
    // An extension that is not known gives false without any message, unlike a file that is chosen
    // and then cannot be read; the check on messages.shown below holds this difference.
    EXPECT_FALSE(importer.importFile(file("a.text", "other")));
    EXPECT_FALSE(importer.importFile(file("noextension", "none")));
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0]->getTitle(), L"NOTES");
    EXPECT_EQ(texts()[1]->getTitle(), L"a");
    EXPECT_TRUE(messages.shown.empty());
    // The importer made NOTES first and a second, and getLastDocument() gives NOTES: it is the
    // first text of this importer, not the newest.
    EXPECT_EQ(importer.getLastDocument(), texts()[0]);
}

TEST_F(ImporterTest, PlainTextEncodingsAndLineEnds)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* content;
    };
    // In the expected contents ¶ marks a paragraph break. A line end closes its line and opens no
    // further one at the end of the file: "a\r\n\r\nb\r\n" gives a, an empty paragraph and b.
    // Bytes that contain NUL are passed with their length, as a std::string made from the bare
    // literal would stop at the first zero.
    const Case cases[] = {
        {"utf8", "Grüße\nb", "Grüße¶b"},
        {"utf8 with a byte-order mark", "\xEF\xBB\xBFGrüße", "Grüße"},
        {"not UTF-8: the single-byte fallback", "caf\xE9 cr\xE8me", "café crème"},
        {"CR LF, CR and LF", "a\r\nb\rc\nd", "a¶b¶c¶d"},
        {"an empty line, no line end at the end", "a\n\nb", "a¶¶b"},
        {"an empty line and a line end at the end", "a\r\n\r\nb\r\n", "a¶¶b"},
        {"UTF-16 with a byte-order mark", std::string("\xFF\xFEh\0i\0\n\0", 8), "hi"},
        {"the same with a byte too many", std::string("\xFF\xFEh\0i\0\n\0!", 9), "hi"},
        {"empty", "", ""},
        // Without a byte-order mark, told by the zero bytes of the units.
        {"UTF-16 LE without a byte-order mark", std::string("I\0n\0t\0\xFC\0\n\0b\0", 12), "Intü¶b"},
        {"UTF-16 BE without a byte-order mark", std::string("\0I\0n\0\xFC\x4E\x2D", 8), "Inü中"},
        {"only a UTF-8 byte-order mark", "\xEF\xBB\xBF", ""},
        {"only a UTF-16 byte-order mark", "\xFF\xFE", ""},
        // A NUL cut the line when the text was shown.
        {"NUL bytes", std::string("ab\0cd\nef", 8), "ab\uFFFDcd¶ef"},
        {"a NUL at the end", std::string("abc\0", 4), "abc\uFFFD"},
        {"a NUL at the end of an odd count", std::string("ab\0", 3), "ab\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new importer for each case, so that getLastDocument() is the text of this case and not
        // that of the first one.
        TextImporter importer(project, nullptr);
        ASSERT_TRUE(importer.importFile(file("t.txt", c.bytes)));
        const Text::Ptr text = importer.getLastDocument();
        ASSERT_TRUE(text);
        EXPECT_EQ(shown(*text), c.content);
        // All cases import a t.txt into the same project, so only the first letter of the title is
        // compared.
        EXPECT_EQ(text->getTitle().substr(0, 1), L"t");
        EXPECT_TRUE(text->hasMemo());
    }
    // The index 4 below is the fifth case, "a\n\nb", so a case inserted before it shifts the
    // index. Its content a¶¶b has the breaks at 1 and 2, hence paragraphs starting at 0, 2 and 3.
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
    // One invalid byte turns the whole file to Latin-1, valid sequences included. In the first
    // case G, r, C3 and BC are bytes 1 to 4 and DF is byte 5, and the ü written as C3 BC comes out
    // as two characters. The literals are split after \xDF and \xAF because the hex escape would
    // otherwise take in the following e or b.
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
        // The messages object is shared by the cases, and the check below compares the complete
        // list, so what an earlier case told has to go first.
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
    // The decoder counts from 0 and the notice from 1: the FF in "ok\xFFok" is offset 2 here and
    // would be told as byte 3. Valid input overwrites the earlier value with npos.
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
        // What the reader could tell of why; empty: the file is broken.
        std::string reason = {};
    };
    const std::string notRtf = "it does not start with “{”, so it is no rtf document.";
    // Positions in these messages count from 1. In symbol.rtf the backslash of \% has eight bytes
    // before it and is byte 9; in number.rtf \fs follows the seven bytes of "{\rtf1 " and is byte
    // 8. Cases without a reason expect the general message from fileError.
    const Case failing[] = {
        {"notes.rtf", "{\\rtf1 unclosed", "it ends before all its groups are closed; it may have been cut short."},
        {"empty.rtf", "", notRtf},
        {"plain.rtf", "no rtf at all", notRtf},
        {"symbol.rtf", "{\\rtf1 a\\%b}", "at byte 9 it holds something that is no rtf."},
        {"number.rtf", "{\\rtf1 \\fs123456789012 a}", "the number of a control word at byte 8 is too long."},
        {"nothing.rtf", "{}", "it holds no document between its outer braces."},
        {"broken.docx", "PK no zip"},
        {"badxml.docx", qvtest::makeZip({{"word/document.xml", "<w:document xmlns:w=\"x\"><w:body>"}})},
        {"entity.docx",
         qvtest::makeZip({{"word/document.xml", "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                                "<d>&e;</d>"}})},
        {"nodocument.docx", qvtest::makeZip({{"word/other.xml", "<x/>"}})},
        {"utf16.txt", std::string("\xFF\xFE\x00\xD8", 4)}, // a lone surrogate
    };
    // A good file stands before the failing ones and another after them, so the second text proves
    // that the batch went on past each failure. The last path is never created, to cover a file
    // that cannot be opened.
    wxArrayString batch;
    batch.Add(wxString::FromUTF8(file("first.txt", "one").string()));
    for (const Case& c : failing)
        batch.Add(wxString::FromUTF8(file(c.name, c.bytes).string()));
    batch.Add(wxString::FromUTF8(file("last.docx", goodDocx).string()));
    batch.Add(wxString::FromUTF8(dir.path().string() + "/missing.rtf"));

    TextImporter importer(project, nullptr);
    // True although most files fail: one imported file is enough. ABatchInWhichEveryFileFails
    // holds the other side, where the result is false.
    EXPECT_TRUE(importer.importFiles(batch));

    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(shown(*texts()[0]), "one");
    EXPECT_EQ(shown(*texts()[1]), "word");
    EXPECT_EQ(importer.getLastDocument(), texts()[0]);
    // Built in the order of the batch, with one message per failing file, so the comparison also
    // catches a message that is missing, doubled or out of order.
    std::vector<std::string> expected;
    for (const Case& c : failing)
        expected.push_back(c.reason.empty() ? fileError(c.name)
                                            : "The file '" + std::string(c.name) + "' was not imported: " + c.reason);
    expected.push_back(fileError("missing.rtf"));
    EXPECT_EQ(messages.shown, expected);
    // Only the two texts and their memos are in the project.
    EXPECT_EQ(DocumentRegistry::getAllDocuments(project).size(), 4u);
}

// A file that would build more than a bound allows is refused before the
// memory is spent; the message names the file and the bound, and never calls
// the file corrupted. The project stays as it was.
TEST_F(ImporterTest, FilesBeyondTheBoundsAreRefusedNamingTheBound)
{
    using namespace qv::import;
    // The tables alone nest exactly kMaxXmlDepth levels; the elements that documentXml puts around
    // them take the part over the bound.
    std::string deep;
    for (int i = 0; i < kMaxXmlDepth; ++i)
        deep = "<w:tbl>" + deep + "</w:tbl>";
    struct Case {
        const char* name;
        std::string bytes;
        std::string mentions;
    };
    const Case cases[] = {
        {"long.txt", "abcde", "its text is longer than 4 characters, the most one text may hold."},
        {"long.rtf", "{\\rtf1 abcde}", "its text is longer than 4 characters, the most one text may hold."},
        {"long.docx",
         qvtest::makeZip({{"word/document.xml", qvtest::documentXml("<w:p><w:r><w:t>abcde</w:t></w:r></w:p>")}}),
         "its text is longer than 4 characters, the most one text may hold."},
        {"runs.rtf", "{\\rtf1 a{\\b b}c{\\i d}}",
         "its text changes its format more than 3 times, the most one text may."},
        {"deep.docx", qvtest::makeZip({{"word/document.xml", qvtest::documentXml(deep)}}),
         "its part word/document.xml nests elements deeper than " + std::to_string(kMaxXmlDepth)
             + " levels, the most a part may."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextImporter importer(project, nullptr);
        // The first number bounds the characters, the second the changes of format. "abcde" has
        // five characters against 4, and runs.rtf has the four stretches a, b, c and d against 3.
        importer.setLimits({4, 3});
        EXPECT_FALSE(importer.importFile(file(c.name, c.bytes)));
        // Has to be an ASSERT, as back() on an empty vector is undefined. The messages of the
        // cases pile up here, so the newest one is compared.
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back(), "The file '" + std::string(c.name) + "' was not imported: " + c.mentions);
        EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    }
    {
        // Within the bounds the same texts import.
        TextImporter importer(project, nullptr);
        // "abcde" has exactly five characters and is taken, so the bound itself is still allowed
        // and only what exceeds it is refused.
        importer.setLimits({5, 5});
        EXPECT_TRUE(importer.importFile(file("five.txt", "abcde")));
        EXPECT_TRUE(importer.importFile(file("runs.rtf", "{\\rtf1 a{\\b b}c{\\i d}}")));
        EXPECT_EQ(texts().size(), 2u);
        // One undo for each of the two imports. The project has to be empty again for the check
        // after the huge file.
        CommandStack::undoProject(project);
        CommandStack::undoProject(project);
    }

    // A file larger than any text the import takes is not even read: a
    // sparse one of that size costs nothing to make.
    const auto huge = file("huge.txt", "");
    // One byte over the bound is enough to be refused. The message gives the bound in MB, hence
    // the shift by 20 bits in the expected text.
    std::filesystem::resize_file(huge, kMaxTextFileBytes + 1);
    TextImporter importer(project, nullptr);
    EXPECT_FALSE(importer.importFile(huge));
    EXPECT_EQ(messages.shown.back(), "The file 'huge.txt' was not imported: it is larger than "
                                         + std::to_string(kMaxTextFileBytes >> 20)
                                         + " MB, the most a file read whole may be.");
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    // The bounds of an import unless others are set.
    EXPECT_EQ(TextLimits().maxCharacters, kMaxTextCharacters);
}

// The log's narrow strings are read in the C library's locale; UTF-8 text
// handed to it as such printed "(null)" outside a UTF-8 locale.
TEST_F(ImporterTest, WarningsShowTheirTextOutsideAUtf8Locale)
{
    // Copied into a string because the next setlocale call may overwrite the buffer this pointer
    // refers to.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    // Declared outside the block so that the captured lines outlive the LogCapture, which is gone
    // before anything is checked.
    std::vector<wxString> lines;
    {
        qvtest::LogCapture log;
        TextImporter importer(project, nullptr);
        // Text after the closing brace only warns, so this file imports; the other two fail. Each
        // of the three logs one line, in this order, which the indexes below rely on.
        EXPECT_TRUE(importer.importFile(file("Gespräch.rtf", "{\\rtf1 a}Rest")));
        EXPECT_FALSE(importer.importFile(file("Interviewé.rtf", "no rtf")));
        EXPECT_FALSE(importer.importFile(file("Übung.docx", "PK no zip")));
        lines = log.lines;
    }
    // Restored before the first ASSERT: a failing one leaves the function at once, and the tests
    // after this would run in the "C" locale.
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
    // Failed files must not leave an empty step behind that the user could undo.
    EXPECT_FALSE(CommandStack::canUndoProject(project));
}

TEST_F(ImporterTest, AFileThatFailsHalfWayLeavesNothingBehind)
{
    // Made through a command, so the project has one text and one undo step before the failing
    // import. The checks below can then tell a clean rollback from one that takes back too much.
    CommandStack::execute(Command::createNewTextCommand(L"before", project));
    const auto before = state();
    FailOnMemo failing;
    // The registry is given the address of a local object, so it has to be removed before the
    // function ends. That is why nothing is asserted until removeObserver has run: the results are
    // only stored, and checked afterwards.
    DocumentRegistry::addObserver(&failing, false);
    TextImporter importer(project, nullptr);
    const bool imported = importer.importFile(file("half.txt", "content"));
    const Text::Ptr made = DocumentRegistry::getLastCreatedText();
    DocumentRegistry::removeObserver(&failing);

    EXPECT_FALSE(imported);
    EXPECT_EQ(messages.shown, std::vector<std::string>{fileError("half.txt")});
    // The whole state is compared, so neither the half-made text nor its memo may remain, and the
    // text made before must be unchanged.
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(importer.getLastDocument());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getTitle(), L"half");
    // The exception cut the import short, yet the text must be left with its notifications on.
    EXPECT_TRUE(made->isNotifyingObservers());
    // The failed file left no step to undo or redo: one undo takes back the
    // text made before it.
    EXPECT_FALSE(CommandStack::canRedoProject(project));
    // This undo has to remove "before". If the failed import had left a step, that step would be
    // undone instead and the text would still be there.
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
    // Stricter than importFile, which reads the same kind of bytes as Latin-1 with a notice: here
    // text that is not UTF-8 is refused. The message carries the title in place of a file name.
    EXPECT_FALSE(importer.importPlainText("Bad", "caf\xE9"));
    EXPECT_EQ(shown(*onlyText()), "line one¶line two");
    EXPECT_EQ(onlyText()->getTitle(), L"Interview");
    EXPECT_EQ(messages.shown, std::vector<std::string>{fileError("Bad")});
}

TEST_F(ImporterTest, OneUndoStepPerFile)
{
    TextImporter importer(project, nullptr);
    // Each snapshot is taken between two steps, so an import that made two undo steps, or shared
    // one with its neighbour, would miss one of the comparisons below.
    const auto empty = state();
    // The part between the two ### markers becomes the memo and leaves the text, together with the
    // paragraph end behind it: the text starts with "Interview", not with an empty paragraph.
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

    // Read after undo and redo, so this also proves that redo brings back formats and memo.
    // Positions count within each document: "Inter" is five characters, so italic (2) runs from 5
    // to 9, and in the memo bold (1) runs from 0 to 4.
    const Text::Ptr text = texts().front();
    EXPECT_EQ(shown(*text), "Interview¶end");
    EXPECT_EQ(styles(*text), "5:2 9:0 ");
    EXPECT_EQ(shown(*text->getMemo()), "Memo");
    EXPECT_EQ(styles(*text->getMemo()), "0:1 4:0 ");
}

namespace {

// The text tables of one language over English, English again at the end.
class Language {
public:
    // A null table leaves the English texts as they are, which relies on the destructor of the
    // previous Language having put them back.
    explicit Language(TextTable (*table)())
    {
        if (table)
            PreferenceManager::texts().overlayValues(table());
    }
    // Being a destructor, it also runs when an ASSERT or an exception leaves the scope, so no
    // other test meets a foreign language.
    ~Language() { PreferenceManager::texts().overlayValues(initEnglishTexts()); }
};

} // namespace

// What the user reads of a file refused, or read otherwise than it stands:
// the cause, in the interface's language, naming the file.
TEST_F(ImporterTest, MessagesNameTheCauseInTheUsersLanguage)
{
    struct Case {
        const char* language;
        TextTable (*table)();
        const char* name;
        std::string bytes;
        std::string message;
        bool notice; // read, with a notice; else refused
    };
    // The numbers follow from the bytes. The first escape in u.rtf comes after the seven bytes of
    // "{\rtf1 ", at byte 8. In deep.rtf the outermost group and 600 more make 601 levels, 89 past
    // the 512. odd.txt gives two findings but one notice, its sentences joined by a line break.
    const Case cases[] = {
        {"en", nullptr, "long.txt", "abcde",
         "The file 'long.txt' was not imported: its text is longer than 4 characters, the most one text may hold.",
         false},
        {"de", initGermanTexts, "lang.txt", "abcde",
         "Die Datei 'lang.txt' wurde nicht importiert: ihr Text ist länger als 4 Zeichen, mehr als ein Text "
         "fassen darf.",
         false},
        {"fr", initFrenchTexts, "long.rtf", "{\\rtf1 abcde}",
         "Le fichier 'long.rtf' n'a pas été importé\u00A0: son texte dépasse 4 caractères, le maximum qu'un texte "
         "peut contenir.",
         false},
        {"pt", initPortugueseTexts, "runs.rtf", "{\\rtf1 a{\\b b}c{\\i d}}",
         "O ficheiro 'runs.rtf' não foi importado: o seu texto muda de formatação mais de 3 vezes, o máximo para um "
         "texto.",
         false},
        {"tr", initTurkishTexts, "uzun.txt", "abcde",
         "'uzun.txt' dosyası içe aktarılmadı: bir metin en fazla 4 karakter içerebilir; bu dosyanın metni daha "
         "uzun.",
         false},
        // A broken file is still told as one, by what its reader found.
        {"en", nullptr, "broken.rtf", "no rtf",
         "The file 'broken.rtf' was not imported: it does not start with “{”, so it is no rtf document.", false},
        {"de", initGermanTexts, "kaputt.rtf", "no rtf",
         "Die Datei 'kaputt.rtf' wurde nicht importiert: sie beginnt nicht mit „{“ und ist daher kein RTF-Dokument.",
         false},
        {"fr", initFrenchTexts, "ouvert.rtf", "{\\rtf1 {a",
         "Le fichier 'ouvert.rtf' n'a pas été importé\u00A0: il se termine avant que tous ses groupes soient "
         "fermés\u00A0; il a peut-être été tronqué.",
         false},
        {"de", initGermanTexts, "broken.docx", "PK no zip",
         "Die Datei 'broken.docx' ist entweder beschädigt oder entspricht nicht dem unterstützten Format", false},
        // Read, but not quite as it stands.
        {"en", nullptr, "u.rtf", "{\\rtf1 \\u-1?\\u65535?}",
         "The file 'u.rtf' holds 2 Unicode escapes that stand for no character (the first at byte 8); each was read "
         "as the replacement character U+FFFD.",
         true},
        {"de", initGermanTexts, "u.rtf", "{\\rtf1 \\u-1?}",
         "Die Datei 'u.rtf' enthält 1 Unicode-Escapes, die für kein Zeichen stehen (das erste bei Byte 8); jedes "
         "wurde als Ersatzzeichen U+FFFD gelesen.",
         true},
        {"en", nullptr, "le.txt", std::string("h\0i\0", 4),
         "The file 'le.txt' has no byte-order mark; by its bytes it was read as UTF-16LE.", true},
        {"de", initGermanTexts, "odd.txt", std::string("h\0i\0!", 5),
         "Die Datei 'odd.txt' hat keine Byte-Order-Mark; nach ihren Bytes wurde sie als UTF-16LE gelesen.\nDie "
         "Datei 'odd.txt' endet mit einem einzelnen Byte nach ihrem letzten UTF-16-Zeichen (Byte 5); es wurde "
         "weggelassen.",
         true},
        {"en", nullptr, "marked.txt", std::string("\xFE\xFF\0h\0i!", 7),
         "The file 'marked.txt' ends in a single byte after its last UTF-16 character (byte 7); it was left out.",
         true},
        {"en", nullptr, "deep.rtf", "{\\rtf1 " + std::string(600, '{') + "a" + std::string(600, '}') + "}",
         "The file 'deep.rtf' nests groups deeper than 512 levels; the text of its 89 deeper groups was read "
         "without their formatting.",
         true},
        {"de", initGermanTexts, "nul.txt", std::string("a\0\0b", 4),
         "Die Datei 'nul.txt' enthält 2 NUL-Zeichen, die ein Text nicht fassen kann; jedes wurde als Ersatzzeichen "
         "U+FFFD gelesen.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.name);
        // Needs a name: an unnamed temporary would be destroyed at the end of this statement, and
        // the import would run in English again.
        const Language language(c.table);
        messages.shown.clear();
        messages.notices.clear();
        TextImporter importer(project, nullptr);
        // The same small limits hold for the files that are read, so their texts must fit as well:
        // nul.txt becomes a, two replacement characters and b, exactly four.
        importer.setLimits({4, 3});
        // The flag serves as the expected result too: a file with a notice is imported, one with
        // an error message is not.
        EXPECT_EQ(importer.importFile(file(c.name, c.bytes)), c.notice);
        EXPECT_EQ(c.notice ? messages.notices : messages.shown, std::vector<std::string>{c.message});
        EXPECT_TRUE(c.notice ? messages.shown.empty() : messages.notices.empty());
        // Takes the imported text out again, so each case starts from an empty project and the
        // check after the loop holds.
        if (c.notice)
            CommandStack::undoProject(project);
    }
    EXPECT_TRUE(DocumentRegistry::getDocuments(project).empty());

    // The bounds that take large files to meet, as the message ends.
    using namespace qv::import;
    // These errors are built by hand and given to limitText directly, without any import. Byte
    // bounds are told in MB, so 128 << 20 reads as 128; styles and entries are told as plain
    // counts. An error made from a finished sentence comes back as that sentence.
    const struct {
        TextTable (*table)();
        LimitError error;
        const char* text;
    } bounds[] = {
        {nullptr, LimitError(Bound::EntryBytes, std::size_t{128} << 20, "", "word/document.xml"),
         "its part word/document.xml unpacks to more than 128 MB, the most one part may."},
        {initGermanTexts, LimitError(Bound::UnpackedBytes, std::size_t{160} << 20, ""),
         "ihre Teile entpacken sich zusammen zu mehr als 160 MB, mehr als ein Paket darf."},
        {initFrenchTexts, LimitError(Bound::Styles, 10000, ""),
         "il définit plus de 10000 styles, le maximum pour un document."},
        {initPortugueseTexts, LimitError(Bound::Entries, 10000, ""),
         "contém mais de 10000 entradas, o máximo para um pacote."},
        {initTurkishTexts, LimitError(Bound::FileBytes, std::size_t{256} << 20, ""),
         "bütün olarak okunan bir dosya en fazla 256 MB olabilir; bu dosya daha büyük."},
        {initGermanTexts, LimitError("Mit diesem Text wäre das Projekt zu groß."),
         "Mit diesem Text wäre das Projekt zu groß."},
    };
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.text);
        const Language language(b.table);
        EXPECT_EQ(utf8FromWString(limitText(b.error)), b.text);
    }
}

// Word keeps the text of comments, footnotes and endnotes in parts the import
// does not read: the import tells how many of each it leaves out, once the
// text is in, and stays silent for a document without any.
// Word keeps comments and notes in parts of their own, rtf in destinations
// whose text is no body text: either way their text is left out and told.
TEST_F(ImporterTest, ADocumentTellsTheCommentsAndNotesItLeavesOut)
{
    const std::string reference = "<w:r><w:%s w:id=\"1\"/></w:r>";
    // Fills a copy, since replace works in place and the template is used again. The lambda's
    // return type is deduced as std::string, so the caller gets a value and no reference to the
    // local.
    const auto run = [&](const char* element) {
        std::string out = reference;
        return out.replace(out.find("%s"), 2, element);
    };
    const auto docx = [](const std::string& body) { return qvtest::docxPackage(qvtest::documentXml(body)); };
    const auto rtf = [](const std::string& body) { return "{\\rtf1\\ansi " + body + "}"; };
    // References are counted, not ids: the two in comments.docx share id 1 and still make 2
    // comments. In notes.rtf three \footnote groups give 2 footnotes and 1 endnote, because
    // \ftnalt turns its group into an endnote even with another word before it.
    const struct {
        const char* name;
        std::string content;
        const char* notice; // empty: none
    } cases[] = {
        {"comments.docx",
         docx("<w:p><w:r><w:t>We met.</w:t></w:r>" + run("commentReference") + "<w:r><w:t> Then</w:t></w:r>"
              + run("commentReference") + "</w:p>"),
         "The file 'comments.docx' holds 2 comments, 0 footnotes and 0 endnotes; the import leaves their text out."},
        {"notes.docx",
         docx("<w:p><w:r><w:t>We met.</w:t></w:r>" + run("footnoteReference") + run("endnoteReference") + "</w:p>"),
         "The file 'notes.docx' holds 0 comments, 1 footnotes and 1 endnotes; the import leaves their text out."},
        {"plain.docx", docx("<w:p><w:r><w:t>We met.</w:t></w:r></w:p>"), ""},
        // As Word writes them: an annotation behind its author, footnotes
        // and an endnote (\ftnalt) behind their reference mark.
        {"comments.rtf",
         rtf("We met.{\\*\\atnid A}{\\*\\atnauthor Ann}\\chatn{\\*\\annotation{\\*\\atndate 1}\\pard "
             "Ask again.} Then\\par"),
         "The file 'comments.rtf' holds 1 comments, 0 footnotes and 0 endnotes; the import leaves their text out."},
        {"notes.rtf",
         rtf("We met.{\\super\\chftn}{\\footnote \\pard\\plain {\\super\\chftn} A note.}"
             "{\\footnote\\ltrpar \\ftnalt \\pard An endnote.}{\\footnote{\\b Bold} note.}\\par"),
         "The file 'notes.rtf' holds 0 comments, 2 footnotes and 1 endnotes; the import leaves their text out."},
        {"plain.rtf", rtf("We met.{\\*\\generator Writer}\\par"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.notices.clear();
        TextImporter importer(project, nullptr);
        ASSERT_TRUE(importer.importFile(file(c.name, c.content)));
        // The texts of earlier cases stay in the project, so the newest is at the back. Only its
        // first seven characters, "We met.", are common to all cases.
        EXPECT_EQ(shown(*texts().back()).substr(0, 7), "We met.");
        // *c.notice is the first character of the literal, zero for "", so a case without a notice
        // expects an empty list and not a list holding an empty string.
        EXPECT_EQ(messages.notices, *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_TRUE(messages.shown.empty());
    }
}
