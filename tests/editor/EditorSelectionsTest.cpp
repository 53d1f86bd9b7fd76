/*
 * Drives the editor's selection calls directly and checks the resulting ranges, caret, announced
 * actions and copied text. A test fills the editor through show(), changes the selection list,
 * then often compares selectionsText(), which gives start+length pairs in list order with the
 * newest last. That order matters as much as the ranges, because joining and activating both work
 * on the last entry. Copies go to a fake clipboard, except in the last test, which reads the
 * system clipboard.
 */
#include "EditorInputFixture.h"

#include "LogCapture.h"
#include "base/PreferenceManager.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

using namespace qvtest;

// Takes a start and a length, unlike addSelection, which takes two positions: sel(doc, 8, 5) and
// addSelection(doc, 8, 13) name the same range. Returned as a Passage so that it fits straight
// into a selection list.
std::shared_ptr<Passage> sel(const std::shared_ptr<Document>& doc, int start, int length)
{
    return std::make_shared<Selection>(doc, Range(start, length));
}

// Records what a copy hands over; can refuse to open.
struct FakeClipboard : EditorClipboard {
    bool open() override { return opens; }
    // Emptying the text here makes a clear visible that happens although open() was refused: the
    // text the test had put there would be gone.
    void clear() override { text.clear(); }
    bool setText(const std::wstring& value) override
    {
        text = value;
        ++sets;
        return true;
    }
    void close() override {}
    bool opens = true;
    std::wstring text = L"before";
    int sets = 0;
};

class EditorSelectionsTest : public EditorInputTest {
protected:
    EditorSelectionsTest()
    {
        // The quotation test compares with these signs and the word Paragraph literally, so they
        // are fixed here. The signs carry a hair space (U+200A) on their inner side.
        PreferenceManager::ValueMap values;
        values["QUOTE_OPENSIGN"] = wxString(L"\u201C\u200A");
        values["QUOTE_CLOSESIGN"] = wxString(L"\u200A\u201D");
        values["MEMO"] = "Memo";
        values["PARAGRAPH"] = "Paragraph";
        PreferenceManager::texts().overlayValues(values);
    }
    // The clipboard is set for the Editor class, not for one editor, so a fake would outlive its
    // test. Resetting it keeps the fake away from CopyReachesTheSystemClipboard, which needs the
    // real one.
    ~EditorSelectionsTest() override { Editor::setClipboard(nullptr); }
};

TEST_F(EditorSelectionsTest, NormalisingJoinsTouchingSelectionsAndDropsAnEmptyNewest)
{
    // "alpha beta" 0-10, the separator at 10, "gamma" 11-16.
    const auto doc = show({L"alpha beta", L"gamma"});
    // A separator between two ranges lets them join, a space does not: 6+4 ends at 10 and 11+3
    // starts behind the separator, giving 6+8, while 0+5 and 6+4 stay apart. In the overlapping
    // case the newest, 2+4, takes in 0+4 and stays last, hence 11+2 before 0+6.
    const struct {
        const char* what;
        SelectionList list;
        std::string expected;
    } cases[] = {
        {"touching", {sel(doc, 0, 3), sel(doc, 3, 2)}, "0+5"},
        {"only a paragraph separator between", {sel(doc, 6, 4), sel(doc, 11, 3)}, "6+8"},
        {"a space between", {sel(doc, 0, 5), sel(doc, 6, 4)}, "0+5 6+4"},
        {"overlapping an older one, not the newest's neighbour", {sel(doc, 0, 4), sel(doc, 11, 2), sel(doc, 2, 4)},
         "11+2 0+6"},
        {"an empty newest goes", {sel(doc, 0, 3), sel(doc, 5, 0)}, "0+3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor->setSelections(c.list);
        editor->normaliseSelections();
        EXPECT_EQ(selectionsText(), c.expected);
    }
    // addSelection leaves out an empty range and anchors at its first point.
    editor->clearSelections();
    editor->addSelection(doc, 4, 4);
    // Given backwards, the positions 9 and 2 become the ordered range 2+7; the anchor alone still
    // tells that 9 came first.
    editor->addSelection(doc, 9, 2);
    EXPECT_EQ(selectionsText(), "2+7");
    EXPECT_EQ(std::static_pointer_cast<Selection>(editor->getSelections().back())->getAnchor(), 9);
}

// Over several blocks of one text a selection runs through the paragraph
// separators as one, forward and backward, and leaves an inline memo out.
TEST_F(EditorSelectionsTest, SelectingOverBlocksMakesOneSelectionPerJoinedRun)
{
    const auto doc = show({L"first paragraph", L"second paragraph", L"third"});
    const auto comment = PassageRegistry::createComment(doc, Range(6, 9), nullptr);
    comment->setMemo(std::make_shared<Memo>(Memoable::WeakPtr(comment), std::vector<std::wstring>{L"a memo"}));
    PassageRegistry::addComment(comment, false);
    editor->addDocumentRange(comment->getMemo(), 0, 0, false);
    relayout();
    Block* first = editor->getFirstBlock();
    ASSERT_EQ(first->getNext()->getDocument(), comment->getMemo()) << "the memo follows the commented words";
    const int third = doc->getParagraphStart(2);
    Block* last = first->lastOfChain();
    ASSERT_EQ(last->getStart(), third);

    // The paragraphs start at 0, 16 and 33, so selecting from 3 to 35 gives 3+32, which counts
    // both separators and nothing of the memo block in between.
    editor->selectFromTo(first, 3, last, third + 2);
    EXPECT_EQ(selectionsText(), std::to_string(3) + "+" + std::to_string(third + 2 - 3));
    ASSERT_TRUE(editor->getCaret());
    EXPECT_EQ(editor->getCaret()->position, third + 2);

    editor->clearSelections();
    // Selecting backwards gives the same range. The caret shows the direction, as it lands on the
    // second position passed in.
    editor->selectFromTo(last, third + 2, first, 3);
    EXPECT_EQ(selectionsText(), std::to_string(3) + "+" + std::to_string(third + 2 - 3));
    EXPECT_EQ(editor->getCaret()->position, 3);

    // Starting in the memo: only memo blocks are selected; the caret stays
    // in the memo.
    editor->clearSelections();
    // The memo text has six characters, so from 2 to its end is 2+4, although the target block
    // belongs to the document.
    editor->selectFromTo(first->getNext(), 2, last, third + 2);
    EXPECT_EQ(selectionsText(), "2+4");
    EXPECT_EQ(editor->getCaret()->document, comment->getMemo());

    // Missing blocks, negative positions and an empty span do nothing.
    editor->clearSelections();
    editor->selectFromTo(nullptr, 0, last, 1);
    editor->selectFromTo(first, -1, last, 1);
    editor->selectFromTo(first, 4, first, 4);
    EXPECT_EQ(selectionsText(), "");
}

// A Shift extension replaces the range it extended last: the anchor stays.
TEST_F(EditorSelectionsTest, SelectionStepsReplaceTheirOwnRangeAndKeepEarlierOnes)
{
    const auto doc = show({L"one two three four five"});
    Block* block = editor->getFirstBlock();
    editor->setCaret(4, doc.get());
    editor->clearSelections();
    // The caret at 4 serves as the anchor. Reaching 13 after 7 must give 4+9 from that same
    // anchor, not a range that starts at 7.
    editor->selectToPosition(block, 7);
    editor->selectToPosition(block, 13);
    EXPECT_EQ(selectionsText(), "4+9");
    editor->selectToPosition(block, 0);
    EXPECT_EQ(selectionsText(), "0+4") << "back over the anchor";

}

TEST_F(EditorSelectionsTest, AnnouncesClearingCreatingAndSwitchingOncePerBatch)
{
    const auto doc = show({L"one two three four"});
    editor->clearSelections();
    EXPECT_EQ(count(EditorAction::SELECTIONS_CLEARED), 0) << "nothing was selected";

    editor->addSelection(doc, 0, 3);
    editor->addSelection(doc, 8, 13);
    // Two ranges were added, yet one SELECTIONS_CREATED is expected for the batch. The repeated
    // call finds the newest selection already active and must not announce another switch.
    editor->activateNewestSelection();
    editor->activateNewestSelection();
    EXPECT_EQ(count(EditorAction::SELECTIONS_CREATED), 1);
    EXPECT_EQ(count(EditorAction::ACTIVE_SELECTION_SWITCHED), 1);
    EXPECT_EQ(editor->getActiveSelection(), editor->getSelections().back());
    EXPECT_EQ(editor->getHandledPassage().lock(), editor->getSelections().back());

    // Making an older one active moves it to the end.
    const auto older = editor->getSelections().front();
    // The list was 0+3, 8+5 and becomes 8+5, 0+3, so from here front() is the range that ends at
    // 13.
    editor->activateSelection(older);
    EXPECT_EQ(editor->getSelections().back(), older);
    EXPECT_EQ(count(EditorAction::ACTIVE_SELECTION_SWITCHED), 2);
    editor->activateSelection(sel(doc, 0, 3)); // not in the list
    EXPECT_EQ(count(EditorAction::ACTIVE_SELECTION_SWITCHED), 2);
    EXPECT_EQ(editor->findSelectionAt(doc.get(), 13), editor->getSelections().front()) << "its end counts";
    EXPECT_EQ(editor->findSelectionAt(doc.get(), 5), nullptr);

    editor->clearSelections();
    EXPECT_EQ(count(EditorAction::SELECTIONS_CLEARED), 1);
    EXPECT_EQ(editor->getActiveSelection(), nullptr);
    EXPECT_FALSE(editor->getHandledPassage().isSet());
    editor->setSelections({sel(doc, 4, 3)});
    EXPECT_EQ(count(EditorAction::SELECTIONS_CREATED), 2) << "set selections are announced at once";
}

// Copies come in the order of the text on screen, with comment memos inline;
// a clipboard that does not open changes nothing and is logged.
TEST_F(EditorSelectionsTest, CopiesInScreenOrderAndLogsAClipboardThatWillNotOpen)
{
    const auto doc = show({L"first words", L"second words"});
    const auto comment = PassageRegistry::createComment(doc, Range(0, 5), nullptr);
    comment->setMemo(std::make_shared<Memo>(Memoable::WeakPtr(comment), std::vector<std::wstring>{L"memo words"}));
    PassageRegistry::addComment(comment, false);
    editor->addDocumentRange(comment->getMemo(), 0, 0, false);
    relayout();
    const int second = doc->getParagraphStart(1);
    auto fake = std::make_shared<FakeClipboard>();
    Editor::setClipboard(fake);

    // The list runs against the screen order. The comment covers "first" (0 to 5), so its memo
    // stands behind that word and splits the copied 0+11 in two, with the memo's four selected
    // characters in between.
    editor->setSelections({sel(doc, second, 6), sel(comment->getMemo(), 0, 4), sel(doc, 0, 11)});
    editor->copySelectionsToClipboard(false);
    EXPECT_EQ(fake->text, L"first\r\n[MEMO: memo]\r\n words\r\nsecond");
    // With true, the joined run of document text gets one pair of signs and one source: the memo
    // stays inside the first quotation, and the second paragraph has its own.
    editor->copySelectionsToClipboard(true);
    EXPECT_EQ(fake->text, L"\u201C\u200Afirst\r\n[MEMO: memo]\r\n words\u200A\u201D (Interview, Paragraph 1)\r\n"
                          L"\u201C\u200Asecond\u200A\u201D (Interview, Paragraph 2)");
    EXPECT_EQ(editor->getSelections().back()->getRange(), Range(0, 11)) << "copying changes no selection";

    fake->opens = false;
    fake->text = L"kept";
    LogCapture log;
    // The log level holds for the whole program, so it is put back right after the copy, before
    // the expectations.
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Message);
    editor->copySelectionsToClipboard(false);
    wxLog::SetLogLevel(level);
    EXPECT_EQ(fake->text, L"kept");
    EXPECT_TRUE(log.contains("CANT OPEN CLIPBOARD"));
}

// The real X11 clipboard carries the text, CR LF line ends as they are,
// while this program runs (read raw: the toolkit's text reading converts
// line ends).
TEST_F(EditorSelectionsTest, CopyReachesTheSystemClipboard)
{
    const auto doc = show({L"first words", L"second \u00e9"});
    // 6+14 runs to the end of the text: five characters of "words", the separator and eight of the
    // second paragraph.
    editor->setSelections({sel(doc, 6, 14)});
    editor->copySelectionsToClipboard(false);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxCustomDataObject raw(wxDataFormat("UTF8_STRING"));
    const bool got = wxTheClipboard->GetData(raw);
    // Closed before the result is checked, because a failing ASSERT returns at once and would
    // leave the clipboard open.
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    const std::string bytes(static_cast<const char*>(raw.GetData()), raw.GetSize());
    // The data may end in a null character, so the comparison stops at the first one; without one,
    // find gives npos and the whole string is taken. The accented letter arrives as the two UTF-8
    // bytes C3 A9.
    EXPECT_EQ(bytes.substr(0, bytes.find('\0')), "words\r\nsecond \xc3\xa9");
}

} // namespace
