// The exports of the views, fed with chains of blocks built in code as the
// views' editors would show them: the Word documents as outlines, the RTF
// sections as text, both read back through LibreOffice where it is installed.
#include <gtest/gtest.h>

#include "../editor/text/FakeMeasurer.h"
#include "DocxTestSupport.h"
#include "LogCapture.h"
#include "ExportFixture.h"
#include "OfficeReadBack.h"
#include "TempDir.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "editor/text/Block.h"
#include "export/DocxViewExporters.h"
#include "export/RtfViews.h"
#include "export/RtfWriter.h"
#include "import/TextImporter.h"
#include "utils/StringConversion.h"
#include "EnglishTexts.h"

#include <wx/log.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>

namespace {

// A chain of blocks as an editor builds it: each document added is split
// into its paragraphs.
class BlockChain {
public:
    BlockChain() = default;
    // The destructor deletes the blocks, so a copy would delete the same chain a second time.
    BlockChain(const BlockChain&) = delete;
    BlockChain& operator=(const BlockChain&) = delete;
    ~BlockChain() { Block::deleteChain(head); }

    Block* add(const std::shared_ptr<Document>& document, int start, int length)
    {
        Block* made = new Block(document, start, length, 0, &measurer, testFont(), false, -1, 4, 5);
        // The block is linked before it is split, so the blocks made by splitting become part of
        // the chain. Its place is found by addToChain: a comment's memo added after the text still
        // ends up behind the commented passage.
        head = Block::addToChain(head, made);
        made->splitIntoParagraphs();
        // Linking and splitting may leave head somewhere inside the chain. Walking back restores
        // what first() and the destructor rely on, that head is the first block.
        while (head->getPrev())
            head = head->getPrev();
        return made;
    }
    Block* add(const std::shared_ptr<Document>& document) { return add(document, 0, document->getLength()); }
    // Null until something has been added. The chain keeps ownership, so it must outlive the
    // exporters and the export data that take this pointer.
    Block* first() const { return head; }

private:
    // The blocks are given its address. The destructor's body deletes them before the members are
    // destroyed, so it outlives them.
    FakeMeasurer measurer;
    Block* head = nullptr;
};

// What the text view hands over when it shows the text in the chain.
RTFExportData textViewData(const std::shared_ptr<Text>& text, Block* first)
{
    RTFExportData data;
    // The view type decides which section is written; the text supplies the title and the blocks
    // supply the passages.
    data.viewType = rtf_view::TEXT;
    data.editor.firstBlock = first;
    data.texts = {text};
    return data;
}

class ViewExport : public ExportProjectTest {
protected:
    void SetUp() override
    {
        ExportProjectTest::SetUp();
        // The expected outlines and RTF contain translated words such as "Comment", "Paragraph"
        // and "Codes", so the language has to be fixed.
        qvtest::useEnglishTexts();
    }

    qvtest::TempDir folder;
};

} // namespace

TEST_F(ViewExport, TextViewFollowsTheEditorsBlocks)
{
    const auto text = basicFixture();
    // Covers "Second" at 13 to 18, a passage inside a paragraph, so the memo has to split that
    // paragraph in two.
    const auto note = comment(text, 13, 6, {L"first", L"", L"last"});
    BlockChain chain;
    chain.add(text);
    // The memo of the fixture's other comment, on "Hello", is not added. Its passage is therefore
    // highlighted in the outline while its text "Say hi" does not appear.
    chain.add(note->getMemo());
    DocxTextViewExporter exporter(text, chain.first());
    // The comment's memo stands where the editor shows it, behind its
    // passage, and the text goes on in a paragraph of its own. Blank text
    // paragraphs go, the memo's empty one stays; commented text is
    // highlighted, in the text and in its memo.
    EXPECT_EQ(qvtest::outline(exporter.build().paragraphs()), "qvberschrift1:Interview A\n"
                                                               "qvStandard:{h:Hello} {b:world}.\n"
                                                               "qvStandard:{h:Second}\n"
                                                               "qvMemo:first\nqvMemo:\nqvMemo:last\n"
                                                               "qvStandard: paragraph|with a break #00:01:02-3#\n"
                                                               "qvStandard:Café {x} \\ €\n"
                                                               "qvberschrift2:Comment\n"
                                                               "qvKommentar:Memo of {i:T1}\n");
    EXPECT_FALSE(exporter.hasWarning());
    // An editor that shows nothing: the title and the memo.
    EXPECT_EQ(qvtest::outline(DocxTextViewExporter(text, nullptr).build().paragraphs()),
              "qvberschrift1:Interview A\nqvberschrift2:Comment\nqvKommentar:Memo of {i:T1}\n");
}

TEST_F(ViewExport, RtfSectionsOfTheViews)
{
    const auto text = basicFixture();
    const auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    BlockChain chain;
    // Characters 0 to 11 are the first paragraph, so one passage and one source line are expected.
    chain.add(text, 0, 12);
    // The flag says whether a passage is followed by the line naming its source. Both values share
    // one chain, so the expected strings differ by that line alone.
    RtfEditorContent shown{chain.first(), false};
    RtfEditorContent sourced{chain.first(), true};
    const std::string passage = "\\pard\\b0\\i0\\f0\\fs24\\sa200{Hello \\b1 world\\b0 .\\par}\n";
    const std::string source = "\\pard\\b0\\i0\\f0\\fs24\\qr\\sa430{Interview A, Paragraph 1\\par}\n";
    const std::string title = "\\pard\\b\\i0\\f0\\fs56\\sa200 ";
    const std::string heading = "\\pard\\b\\i0\\f0\\fs28\\sb483\\sa150";

    // The data objects are held by pointer because two views use derived types. The table below
    // points to them as their base, which keeps the derived parts intact.
    auto textView = std::make_unique<RTFExportData>();
    textView->viewType = rtf_view::TEXT;
    textView->editor = shown;
    textView->texts = {text};
    textView->commentItems = {text};
    // Has blocks but no text: the passages are expected to be left out as well, not just the name.
    auto noText = std::make_unique<RTFExportData>();
    noText->viewType = rtf_view::TEXT;
    noText->editor = shown;
    auto summary = std::make_unique<SummaryRTFExportData>();
    summary->viewType = rtf_view::SUMMARY;
    summary->editor = sourced;
    // For the all-memo code the options are not listed. The text's memo is written plain here, as
    // "Memo of T1", whereas the text view keeps its italics.
    summary->codes = {project->getAllMemoCode()};
    summary->commentItems = {text};
    // One option is on and no blocks are given, so the section ends after the list with "Coded
    // passages". The title shows the code's path, A and B joined by an em dash.
    auto summaryOff = std::make_unique<SummaryRTFExportData>();
    summaryOff->viewType = rtf_view::SUMMARY;
    summaryOff->codes = {b};
    summaryOff->codingsShown = true;
    auto search = std::make_unique<RTFExportData>();
    search->viewType = rtf_view::SEARCH;
    // The brace must come out escaped, or it would open a group and unbalance the file.
    search->searchTerm = L"wor{";
    search->editor = sourced;
    search->codes = {a};
    auto selective = std::make_unique<SelectiveRTFExportData>();
    selective->viewType = rtf_view::SELECTIVE;
    selective->editorB = sourced;
    // Nothing else holds the code in the middle, so it is gone after this statement. It must be
    // skipped together with its operator: A, one AND, then D.
    selective->codesB = {a, std::make_shared<Code>(L"gone"), d};
    selective->operatorB = 1;
    selective->commentItemsB = {project->getAllMemoCode()};
    // The comment items name the owner and not the memo, so a memo set after the list was filled
    // is still found. The summary above is not changed by it, because its comment items name the
    // text.
    project->getAllMemoCode()->setMemo(DocumentRegistry::createMemoFromParagraphs(project->getAllMemoCode(), {L"all"}));
    auto groupView = std::make_unique<RTFExportData>();
    groupView->viewType = rtf_view::GROUP;
    // The group has neither memo nor members. The heading of its comment is still written, with an
    // empty paragraph under it.
    groupView->group = group;
    auto unknown = std::make_unique<RTFExportData>();
    // Belongs to no view, so the frame and the header remain with nothing between them.
    unknown->viewType = 284;

    // The pointers do not own the data; the objects above must live until the loop is done.
    const struct {
        const char* what;
        const RTFExportData* data;
        std::string expected;
    } cases[] = {
        {"text view: title, passages without source, memo formatted", textView.get(),
         title + "Text\\par\n\\pard\\b\\i0\\f0\\fs36\\sb150\\sa150 Interview A\\par" + passage + heading +
             "{Comment\\par}\n\\pard\\b0\\i0\\f0\\fs24\\sa200 {Memo of \\i1 T1\\i0 \\par}\n"},
        {"text view without a text: the title line only", noText.get(), title + "Text\\par\n"},
        {"summary of the all-memo code: no options, memo plain", summary.get(),
         title + "Summary\\par\n\\pard\\b\\i0\\f0\\fs36\\sb150\\sa150 " + "All memos\\par" + passage + source +
             heading + "{Comment\\par}\n\\pard\\b0\\i0\\f0\\fs24\\sa200 {Memo of T1\\par}\n"},
        {"summary with one option", summaryOff.get(),
         title + "Summary\\par\n\\pard\\b\\i0\\f0\\fs36\\sb150\\sa150 A \\u8212\\'3f B\\par\\fs24 {- " +
             "Coded passages\\line \\par}\n\n"},
        {"search: term, codes, passages with their sources", search.get(),
         title + "Search\\par\n" + heading + "{Search term: wor\\{\\par}\n" + heading +
             " Codes\\sb50\\par\\fs24 {- A\\par}\n\n" + passage + source},
        {"selective: no part for A, B's live codes with the operator", selective.get(),
         title + "Selection\\par\n\\pard\\b\\i0\\f0\\fs36\\sb483\\sa150 Selection B\\par\n" + heading +
             " Codes\\sb50\\par\\fs24 {- A\\line AND\\line - D\\par}\n\n" + heading + " All texts\\par\\par" +
             passage + source + heading + "{Comments\\par}\n" + "\\pard\\b\\i0\\f0\\fs24\\sb200\\sa100{" +
             "Comment on all memos\\par}\n\\pard\\b0\\i0\\f0\\fs24\\sa200{all\\par}\n"},
        {"group without members: its memo and the members' heading", groupView.get(),
         "\\pard\\b\\i0\\f0\\fs56\\sa200{G\\par}\n\\pard\\b\\i0\\f0\\fs36\\sb150\\sa150 {Group comment\\par}\n"
         "\\pard\\b0\\i0\\f0\\fs24\\sa200{\\par}\n\\pard\\b\\i0\\f0\\fs36\\sb150\\sa150 {Text comments\\par}\n"},
        {"an unknown view: nothing", unknown.get(), ""},
    };
    const std::string header = writeRtfHeader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rtfViewDocument(*c.data), "{\\rtf1" + header + c.expected + "}\n");
    }
}

TEST_F(ViewExport, SelectionViewSidesSummariesPassagesAndComments)
{
    const auto text = basicFixture();
    const auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    giveMemo(group, {L"group memo"});
    BlockChain chain;
    chain.add(text, 0, 12);
    // The last paragraph starts at 46: the second ends at 43, and two separators with the empty
    // paragraph between them take 44 and 45. Leaving out the middle gives two separate runs, so
    // two source lines are expected. The second says Paragraph 3, though it is the fourth, because
    // the empty one is not counted.
    chain.add(text, 46, text->getLength() - 46);
    SelectionExportData data;
    data.b.codes = {a, b, d};
    data.b.codeOperator = 1;
    data.b.texts = {text};
    data.b.firstBlock = chain.first();
    // Keeps the memo alive after its owner has died at the end of the scope below.
    std::shared_ptr<Memo> orphan;
    {
        auto gone = std::make_shared<Code>(L"gone");
        orphan = DocumentRegistry::createMemoFromParagraphs(gone, {L"lost"});
    }
    // Code B's memo exists and is empty: it stands with its heading.
    giveMemo(b, {L""});
    // The order is mixed on purpose for the check: the outline must sort by kind of owner, groups
    // first, then texts, then codes, with A before B as given here.
    data.b.memos = {a->getMemo(), text->getMemo(), orphan, group->getMemo(), b->getMemo()};
    DocxSelectionViewExporter exporter(data);
    // Set up before build(), where the message about the memo without an owner is written.
    qvtest::LogCapture log;
    // Side A shows nothing and is left out; the operator stands once; every
    // run of passages is followed by its place; comments by owner kind.
    EXPECT_EQ(qvtest::outline(exporter.build().paragraphs()),
              "qvberschrift1:Selection B\n"
              "qvberschrift4:Codes\nqvAuswahl:A\nqvStandard:AND\nqvAuswahl:B\nqvAuswahl:D\n"
              "qvberschrift4:Texts\nqvAuswahl:Interview A\n"
              "qvberschrift4:Groups\n"
              "qvStandard:\n"
              "qvStandard:{h:Hello} {b:world}.\nqvStandard:Interview A, Paragraph 1\n"
              "qvStandard:Café {x} \\ €\nqvStandard:Interview A, Paragraph 3\n"
              "qvberschrift2:Comments\n"
              "qvberschrift3:Group comments\nqvberschrift4:G\nqvKommentar:group memo\n"
              "qvberschrift3:Text comments\nqvberschrift4:Interview A\nqvKommentar:Memo of {i:T1}\n"
              "qvberschrift3:Code comments\nqvberschrift4:A\nqvKommentar:Code A memo\n"
              "qvberschrift4:B\nqvKommentar:\n");
    // The memo whose owner is gone is left out, logged and warned of.
    EXPECT_TRUE(exporter.hasWarning());
    EXPECT_TRUE(log.contains("no owner"));
    const auto paragraphs = exporter.build().paragraphs();
    // Index 11, counted from 0, is the first source line, "Interview A, Paragraph 1". A line added
    // to or taken from the outline above it moves this index.
    EXPECT_EQ(paragraphs[11].properties(), "<w:jc w:val=\"right\"/>");
    EXPECT_EQ(codeFilterOperatorName(2), "NAND");
    // A number without an operator gives an empty name instead of failing.
    EXPECT_EQ(codeFilterOperatorName(3), "");
}

TEST_F(ViewExport, GroupViewMembersMemos)
{
    const auto text = basicFixture();
    const auto group = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
    giveMemo(group, {L"group memo"});
    group->addMember(std::weak_ptr<Groupable>(text));
    // Has no memo in this test, since basicFixture gives memos to the codes A and D.
    group->addMember(std::weak_ptr<Groupable>(b));
    group->addMember(std::weak_ptr<Groupable>(a));
    group->addMember(std::weak_ptr<Groupable>(text->getMemo()));
    // A comment on a memo: the Word export highlights "Code" in it, but the comment's own text "on
    // A" is not part of the view.
    comment(a->getMemo(), 0, 4, {L"on A"});
    DocxGroupViewExporter exporter(group);
    // Members in order; one without a memo and a memo as member give nothing.
    EXPECT_EQ(qvtest::outline(exporter.build().paragraphs()), "qvberschrift1:G\n"
                                                               "qvberschrift2:Group comment\nqvKommentar:group memo\n"
                                                               "qvberschrift2:Text comments\n"
                                                               "qvberschrift3:Interview A\nqvKommentar:Memo of {i:T1}\n"
                                                               "qvberschrift3:A\nqvKommentar:{h:Code} A memo\n");
    RTFExportData data;
    data.viewType = rtf_view::GROUP;
    data.group = group;
    const std::string rtf = rtfViewDocument(data);
    // The RTF keeps the order of the members but writes their memos plain, without the italics and
    // the highlight of the Word outline. The empty member B leaves no gap between the two.
    EXPECT_NE(rtf.find("{Text comments\\par}\n\\pard\\b\\i0\\f0\\fs28\\sb483\\sa150{Interview A\\par}"
                       "\\pard\\b0\\i0\\f0\\fs24\\sa200{Memo of T1\\par}\n\\pard\\b\\i0\\f0\\fs28\\sb483\\sa150{A\\par}"),
              std::string::npos)
        << rtf;
}

TEST_F(ViewExport, RealDocumentsReadBackThroughLibreOffice)
{
    if (!qvtest::haveExternal())
        GTEST_SKIP() << "no folder of outside files at " << qvtest::externalDir();
    if (!qvtest::officeInstalled())
        GTEST_SKIP() << "soffice is not installed";
    // Runs of white space as one space, so that line ends and tabs of the
    // reader's text do not count.
    const auto collapsed = [](const std::string& text) {
        std::istringstream words(text);
        std::string out;
        for (std::string word; words >> word;)
            out += (out.empty() ? "" : " ") + word;
        return out;
    };
    const char* const files[] = {"docx/pandoc_inline_formatting.docx", "docx/pandoc_comments.docx",
                                 "rtf/striprtf_unicode.rtf"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        TextImporter importer(project, nullptr);
        importer.disableTimestampConversion();
        // A failed import ends the whole test here, because the later steps need the imported
        // text.
        ASSERT_TRUE(importer.importFile(qvtest::externalDir() / "docs" / file));
        const Text::Ptr text = importer.getLastDocument();
        ASSERT_TRUE(text);
        // One chain per file, made inside the loop so that its blocks are deleted before the next
        // file is imported.
        BlockChain chain;
        chain.add(text);
        // The names are the same for every file, so each round writes over the results of the
        // last.
        const auto docx = folder.file("view.docx");
        const auto rtfFile = folder.file("view.rtf");
        DocxTextViewExporter(text, chain.first()).run(docx);
        writeCrLfFile(rtfFile, rtfViewDocument(textViewData(text, chain.first())));
        for (const auto& written : {docx, rtfFile}) {
            SCOPED_TRACE(written.filename().string());
            const std::string read =
                collapsed(qvtest::convertWithOffice(folder, written, "txt:Text (encoded):UTF8", ".txt"));
            ASSERT_FALSE(read.empty()) << "soffice could not convert it";
            std::wistringstream content(text->getContent());
            // The content separates its paragraphs with U+2029, so this goes through it paragraph
            // by paragraph.
            for (std::wstring paragraph; std::getline(content, paragraph, L'\u2029');) {
                const std::string expected = collapsed(utf8FromWString(paragraph));
                // Each paragraph is looked for on its own, so titles and headings added by the
                // view do no harm. An empty paragraph is found trivially, at position 0.
                EXPECT_NE(read.find(expected), std::string::npos) << expected << "\n---\n" << read;
            }
            // The file of inline formatting is the one expected to bring bold and italic text, so
            // the tags are looked for there alone.
            if (std::string(file).find("inline_formatting") != std::string::npos) {
                const std::string html = qvtest::convertWithOffice(folder, written, "html", ".html");
                EXPECT_NE(html.find("<b>"), std::string::npos);
                EXPECT_NE(html.find("<i>"), std::string::npos);
            }
        }
    }
}

TEST_F(ViewExport, FormatsReachLibreOffice)
{
    if (!qvtest::officeInstalled())
        GTEST_SKIP() << "soffice is not installed";
    const auto text = addText(L"Formats", {L"bold italic under struck noted"});
    // The four runs lie exactly on the words: bold 0 to 3, italic 5 to 10, under 12 to 16, struck
    // 18 to 23. The spaces stay plain, so the tags in the HTML enclose nothing but the word.
    text->addStyle(Range(0, 4), 1);
    text->addStyle(Range(5, 6), 2);
    text->addStyle(Range(12, 5), 4);
    text->addStyle(Range(18, 6), 8);
    comment(text, 25, 5, {L"a note"});
    BlockChain chain;
    chain.add(text);
    const auto view = folder.file("view.docx");
    DocxTextViewExporter(text, chain.first()).run(view);
    const auto rtfFile = folder.file("view.rtf");
    writeCrLfFile(rtfFile, rtfViewDocument(textViewData(text, chain.first())));
    SelectionExportData selection;
    // Side A is filled and B is left empty, the reverse of the outline test for this view.
    selection.a.codes = {addCode(L"One", "#FF0000"), addCode(L"Two", "#00FF00")};
    // The chain built for the text view is used again, so it must still be alive when this
    // exporter runs.
    selection.a.firstBlock = chain.first();
    const auto selected = folder.file("selection.docx");
    DocxSelectionViewExporter(selection).run(selected);

    // Lower case, without the font and span tags the reader wraps runs in.
    const auto lower = [](std::string html) {
        // The character is taken as unsigned because tolower is undefined for negative values,
        // which the bytes of UTF-8 text would give where char is signed.
        std::transform(html.begin(), html.end(), html.begin(), [](unsigned char c) { return std::tolower(c); });
        // Static, so the pattern is compiled once for all calls. Without these tags "<B><FONT
        // SIZE=3>bold</FONT></B>" becomes "<b>bold</b>", which can be searched for directly.
        static const std::regex wrappers("</?(font|span)[^>]*>");
        return std::regex_replace(html, wrappers, "");
    };
    for (const auto& file : {view, rtfFile}) {
        SCOPED_TRACE(file.filename().string());
        const std::string html = lower(qvtest::convertWithOffice(folder, file, "html", ".html"));
        ASSERT_FALSE(html.empty()) << "soffice could not convert it";
        for (const char* expected : {"<b>bold</b>", "<i>italic</i>", "<u>under</u>", "<strike>struck</strike>"})
            EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;
        // The highlight is checked for the Word file alone; the RTF goes through the tag checks
        // above.
        if (file == view) {
            // Commented text on its grey highlight (which the reader's HTML
            // leaves out; its own format keeps it).
            const std::string flat = lower(qvtest::convertWithOffice(folder, file, "fodt", ".fodt"));
            EXPECT_NE(flat.find("fo:background-color=\"#c0c0c0\""), std::string::npos) << flat;
        }
    }
    const std::string html = lower(qvtest::convertWithOffice(folder, selected, "html", ".html"));
    // The codes as bullets, the passage's place right-aligned.
    EXPECT_NE(html.find("<li"), std::string::npos) << html;
    // Left-aligned text has no such attribute, so one hit is enough to show that the alignment
    // arrived.
    EXPECT_NE(html.find("align=\"right\""), std::string::npos) << html;
}
