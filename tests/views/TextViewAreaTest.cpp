// The text view: its panels and sizes, its activation, what its filter makes
// the editor show with each text's reading position, its export record, one
// active editor, and the texts with a value filled in.
#include "views/EditorSyncController.h"
#include "EnglishTexts.h"
#include "views/SingleFilterEditorController.h"
#include "views/TextViewArea.h"
#include "views/ViewTexts.h"

#include "DrawnThumb.h"
#include "GuiTest.h"
#include "ProjectBuilder.h"
#include "base/PreferenceManager.h"
#include "data/ProjectRegistry.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "export/RtfViews.h"
#include "filters/data/SingleFilter.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/ScrollBar.h"
#include "localisation/TextTables.h"
#include "panels/CommentArea.h"
#include "panels/SearchBar.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <string>

namespace {

// Three hundred short paragraphs: enough to scroll.
std::shared_ptr<Text> longText(qvtest::ProjectBuilder& builder, const std::wstring& title)
{
    // Paragraphs read "First 0" to "First 299". Without paragraph breaks that is 300 times 6
    // characters plus 790 digits, 2590 in all, so the positions used below, up to 1503, lie inside
    // the text.
    std::vector<std::wstring> paragraphs;
    for (int line = 0; line < 300; ++line)
        paragraphs.push_back(title + L" " + std::to_wstring(line));
    auto text = DocumentRegistry::createText(title, paragraphs, builder.project);
    DocumentRegistry::addDocument(text, -1, builder.project, false);
    return text;
}

// The fixture is itself the listener, so its two counters see what the filter of each built view
// announces.
class TextViewTest : public ::testing::Test, public ActionListener {
protected:
    void SetUp() override
    {
        qvtest::useEnglishTexts();
        builder.project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(builder.project);
        first = longText(builder, L"First");
        second = longText(builder, L"Second");
    }
    void TearDown() override
    {
        // The view goes before its project, and the project stops being the current one before it
        // is closed.
        frame.reset();
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(builder.project);
    }
    // Makes the view under a given style and shows it. A test may call it again: the new frame is
    // constructed first, then the assignment deletes the old one with its view, and the view
    // pointer is set anew.
    void build(int style = 2)
    {
        // Sent before the view exists, so the view starts in this style.
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
        frame = std::make_unique<qvtest::TestFrame>(wxSize(800, 700));
        view = static_cast<TextViewArea*>(TextViewArea::create(frame->frame()));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->frame()->SetSizer(sizer);
        view->getSingleFilter()->FilterActionObserveable::connect(FilterAction::ACTIVATE, &TextViewTest::onActivate,
                                                                  this);
        view->getSingleFilter()->FilterActionObserveable::connect(FilterAction::DEACTIVATE,
                                                                  &TextViewTest::onDeactivate, this);
        frame->show();
        frame->frame()->Layout();
        qvtest::pumpEvents();
    }
    // The style lives in a process-wide registry and outlasts the fixture. Tests that build with
    // another style call this at the end to return to 2, the default of build.
    static void restoreStyle()
    {
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(2, ElementStyleChange::WIDTH_BREAKPOINT));
    }
    SlotResult onActivate(FilterActionSlotData)
    {
        ++activations;
        return SlotResult::NEXT_SLOT;
    }
    SlotResult onDeactivate(FilterActionSlotData)
    {
        ++deactivations;
        return SlotResult::NEXT_SLOT;
    }
    // Replaces the filter's selection as a whole. An empty list leaves just the reset, which
    // clears the editor; with several texts the first one is shown.
    void choose(const std::vector<std::shared_ptr<Text>>& texts)
    {
        FilterData selection;
        std::vector<std::weak_ptr<Text>> list(texts.begin(), texts.end());
        selection.setTexts(list);
        // The filter takes one text at a time: a new list replaces it.
        view->getSingleFilter()->reset();
        view->getSingleFilter()->setData(selection);
        qvtest::pumpEvents();
    }
    // Reads the document of the first block and gives null for an empty editor. A comment's memo
    // that opens further down in the text does not change the answer.
    std::shared_ptr<Document> shown() const
    {
        Block* block = view->getEditor()->getFirstBlock();
        return block ? block->getDocument() : nullptr;
    }
    // Where the reader is: the first position in view and the caret.
    std::pair<int, int> place() const
    {
        const auto caret = view->getEditor()->getCaret();
        // -1 stands for no caret, which keeps it apart from a caret at position 0.
        return {view->getEditor()->getScrollPosition(), caret ? caret->position : -1};
    }
    // Puts the caret three positions past the scroll target, so view and caret differ and mixing
    // them up would show. A text must be shown, since its document is passed on.
    void moveTo(int position)
    {
        view->getEditor()->scrollToPosition(shown().get(), position, 0, ScrollBar::SCROLL_PLAIN);
        view->getEditor()->setCaret(position + 3, shown().get());
    }

    qvtest::ProjectBuilder builder;
    std::shared_ptr<Text> first;
    std::shared_ptr<Text> second;
    std::unique_ptr<qvtest::TestFrame> frame;
    TextViewArea* view = nullptr;
    int activations = 0;
    int deactivations = 0;
};

TEST_F(TextViewTest, StartsEmptyWithTheCommentPanelAtItsStyleHeight)
{
    for (const auto& [style, height] : {std::pair{2, 212}, std::pair{0, 156}}) {
        build(style);
        EXPECT_EQ(view->GetId(), 283);
        EXPECT_EQ(view->getData().label, L"Text");
        EXPECT_EQ(view->getEditor()->GetId(), TextViewArea::editorId);
        EXPECT_EQ(view->getDefaultFocusWindow(), view->getEditor());
        EXPECT_EQ(view->getCommentPanel()->GetSize().y, height) << style;
        EXPECT_FALSE(view->getSearchBar()->IsShown());
        EXPECT_EQ(shown(), nullptr);
    }
    restoreStyle();
}

TEST_F(TextViewTest, ScrollBarTrackStartsBelowItsTopInset)
{
    for (const auto& [style, inset] : {std::pair{2, 11}, std::pair{0, 6}}) {
        SCOPED_TRACE(style);
        build(style);
        choose({first});
        ScrollBar* bar = view->getEditor()->getScrollBar();
        // With content that fits the view there would be no scrolling to measure, so the test
        // stops here in that case.
        ASSERT_TRUE(bar->contentExceedsView());
        bar->scrollTo(0, ScrollBar::SCROLL_PLAIN);
        EXPECT_EQ(qvtest::drawnThumb(bar).GetTop(), inset);
        // The track runs to the bar's bottom.
        bar->scrollTo(bar->getContentLength(), ScrollBar::SCROLL_PLAIN);
        // A wxRect's bottom is its last row, not the one after: in a bar 400 pixels high a thumb
        // touching the end has bottom 399.
        EXPECT_EQ(qvtest::drawnThumb(bar).GetBottom(), bar->GetSize().y - 1);
    }
    restoreStyle();
}

TEST_F(TextViewTest, ActivationIsAnnouncedOnceForEachChange)
{
    build();
    view->setActive(true);
    view->setActive(true);
    view->setActive(false);
    view->setActive(false);
    view->setActive(true);
    // Five calls but three changes, on, off and on again, so two activations and one deactivation.
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(deactivations, 1);
}

TEST_F(TextViewTest, ShowsTheFirstTextAndKeepsEachTextsReadingPosition)
{
    build();
    view->setActive(true);
    choose({second, first});
    // The order of the list decides, not that of the project, where the second text was added
    // last.
    EXPECT_EQ(shown(), second);
    EXPECT_EQ(place(), std::make_pair(0, 0));

    moveTo(1200);
    // The place is read back and not assumed to be 1200, as the editor may settle on a nearby
    // position when it scrolls.
    const auto secondPlace = place();
    // A view still at the top could not show whether a position was kept or lost.
    EXPECT_GT(secondPlace.first, 0);
    choose({first});
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(place(), std::make_pair(0, 0));
    moveTo(600);
    const auto firstPlace = place();

    // A cleared editor in between overwrites nobody's position.
    choose({});
    EXPECT_EQ(shown(), nullptr);
    choose({second});
    EXPECT_EQ(place(), secondPlace);
    choose({first});
    EXPECT_EQ(place(), firstPlace);

    // After the reset every text starts at its top again.
    view->reset();
    EXPECT_EQ(shown(), nullptr);
    // The positions are filed by document id. The reset must forget them all, including that of a
    // text not on display at the moment.
    EXPECT_FALSE(view->getEditorController()->hasPosition(first->getId()));
    choose({second});
    EXPECT_EQ(place(), std::make_pair(0, 0));
}

// A comment's memo opens inside the text, in the same editor: the caret and
// the view each come back in the document they were left in, the memo or
// the text, never with the one's position put into the other (typing after
// the return would land in the text at the memo's offset).
TEST_F(TextViewTest, ACaretOrViewLeftInACommentsMemoComesBackThere)
{
    build();
    view->setActive(true);
    std::wstring remark;
    // One sentence has 68 characters, so twelve make 816 and the offsets 25, 40 and 400 used below
    // lie inside the memo.
    for (int sentence = 0; sentence < 12; ++sentence)
        remark += L"A remark on this line that wraps over many lines of the memo's box. ";
    // The comment covers 1200 to 1206 of the text. Its end is where the caret is expected once the
    // memo is closed, at the end of this test.
    const auto comment = builder.addComment(first, 1200, 1206, remark);
    const std::shared_ptr<Document> memo = comment->getMemo();
    Editor* editor = view->getEditor();
    // Without this the memo has no block in the text's editor and nothing could be left in it.
    editor->setMemosShown(true);
    struct Case {
        const char* what;
        // Where the view's top and the caret are put.
        bool viewInMemo;
        int viewAt;
        bool caretInMemo;
        int caretAt;
    };
    // The view's top and the caret are placed independently. The first two cases put them in
    // different documents, where saving one document for both would go wrong; the third puts both
    // in the memo.
    const Case cases[] = {
        {"caret in the memo, view on the text", false, 900, true, 40},
        {"view on the memo, caret in the text", true, 400, false, 1500},
        {"both in the memo", true, 400, true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose({first});
        ASSERT_NE(Block::firstOfDocument(editor->getFirstBlock(), memo.get()), nullptr) << "the memo is open";
        editor->scrollToPosition(c.viewInMemo ? memo.get() : first.get(), c.viewAt, 0, ScrollBar::SCROLL_PLAIN);
        editor->setCaret(c.caretAt, c.caretInMemo ? memo.get() : first.get());
        qvtest::pumpEvents();
        const int scrolled = editor->getScrollPosition();
        ASSERT_GT(scrolled, 0);
        // Confirms that the scroll really put the intended document at the top. Otherwise the case
        // would pass without testing what its name says.
        ASSERT_EQ(readingAnchor(*editor).document, c.viewInMemo ? memo.get() : first.get()) << "the view's top";
        const auto caret = editor->getCaret();
        ASSERT_TRUE(caret);
        ASSERT_EQ(caret->document.get(), c.caretInMemo ? memo.get() : first.get());

        // Showing the other text is what makes the controller store the place, and coming back is
        // what makes it restore it.
        choose({second});
        choose({first});
        EXPECT_EQ(editor->getScrollPosition(), scrolled);
        const auto back = editor->getCaret();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->document.get(), caret->document.get()) << "the caret's document (the memo at " << memo.get()
                                                               << ")";
        EXPECT_EQ(back->position, caret->position);
    }

    // Memos closed while another text was shown: the caret left in one
    // comes back behind its comment, as closing it there would put it.
    choose({first});
    editor->setCaret(25, memo.get());
    choose({second});
    // The stored caret now names a document that has no block when the first text returns, so it
    // has to be translated into a position of the text.
    editor->setMemosShown(false);
    choose({first});
    ASSERT_EQ(Block::firstOfDocument(editor->getFirstBlock(), memo.get()), nullptr) << "the memo is closed";
    const auto behind = editor->getCaret();
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->document, first);
    // This is the end of the comment's range, not 25, the offset the caret had in the memo.
    EXPECT_EQ(behind->position, 1206);
}

// The text's own memo, in the comment area under the text: its caret and
// view come back there, apart from the text's, whatever was shown in
// between (another text, or none).
TEST_F(TextViewTest, TheTextsMemoKeepsItsOwnPlace)
{
    build();
    view->setActive(true);
    std::wstring content;
    // Sixty lines of 38 or 39 characters, line breaks included, make 2330, so the scroll target
    // 1200 and the caret 1234 both lie inside.
    for (int line = 0; line < 60; ++line)
        content += L"Memo line " + std::to_wstring(line) + L" of the first text's memo.\n";
    const std::shared_ptr<Document> memo = builder.addMemo(first, content);
    // This is an editor of its own, apart from the one showing the text. It is fetched once and
    // used across all the switches below.
    Editor* memoEditor = view->getCommentArea()->getEditor();
    const struct {
        const char* what;
        std::vector<std::shared_ptr<Text>> between;
    } cases[] = {
        {"another text in between", {second}},
        {"no text in between", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        choose({first});
        ASSERT_EQ(memoEditor->getFirstBlock() ? memoEditor->getFirstBlock()->getDocument() : nullptr, memo);
        // The text is moved as well, to another place than the memo, so each editor must get back
        // its own position and not the other's.
        moveTo(900);
        memoEditor->scrollToPosition(memo.get(), 1200, 0, ScrollBar::SCROLL_PLAIN);
        memoEditor->setCaret(1234, memo.get());
        qvtest::pumpEvents();
        const auto textPlace = place();
        const int memoScrolled = memoEditor->getScrollPosition();
        ASSERT_GT(memoScrolled, 0);

        // An empty list shows no text in between, and the memo's place must survive that just as
        // well.
        choose(c.between);
        choose({first});
        EXPECT_EQ(place(), textPlace);
        EXPECT_EQ(memoEditor->getScrollPosition(), memoScrolled);
        ASSERT_TRUE(memoEditor->getCaret());
        EXPECT_EQ(memoEditor->getCaret()->document, memo);
        EXPECT_EQ(memoEditor->getCaret()->position, 1234);
    }
}

TEST_F(TextViewTest, ARemovedTextsPositionGoesWithIt)
{
    build();
    choose({second});
    moveTo(900);
    choose({first});
    // Switching away stored the place, so the check after the removal starts from an entry that
    // exists.
    ASSERT_TRUE(view->getEditorController()->hasPosition(second->getId()));
    // The id is copied first, because the pointer is given up before the last check needs it.
    const int removedId = second->getId();
    DocumentRegistry::removeDocument(second);
    // Drops the fixture's own reference too, so it does not keep the removed text alive.
    second.reset();
    EXPECT_FALSE(view->getEditorController()->hasPosition(removedId));
    // A new text never finds an old one's place.
    auto third = longText(builder, L"Third");
    choose({third});
    EXPECT_EQ(place(), std::make_pair(0, 0));
}

TEST_F(TextViewTest, ExportRecordNamesTheViewAndWhatItShows)
{
    build();
    // A view without a text still gives a record, with a null first block and empty lists, so
    // users of the record have to allow for both.
    auto empty = view->getRTFExportData();
    EXPECT_EQ(empty->viewType, 283);
    EXPECT_EQ(empty->editor.firstBlock, nullptr);
    EXPECT_TRUE(empty->codes.empty());
    EXPECT_TRUE(empty->texts.empty());
    EXPECT_TRUE(empty->group.expired());

    choose({first});
    auto record = view->getRTFExportData();
    ASSERT_EQ(record->texts.size(), 1u);
    EXPECT_EQ(record->texts.front().lock(), first);
    EXPECT_NE(record->editor.firstBlock, nullptr);
    // The cast tells the kinds of record apart, so a text view's record must not pass for a
    // summary's.
    EXPECT_EQ(dynamic_cast<SummaryRTFExportData*>(record.get()), nullptr);
}

TEST(EditorSyncTest, OneEditorIsActiveAtATime)
{
    qvtest::TestFrame frame;
    auto* one = new Editor(frame.frame(), wxID_ANY);
    auto* two = new Editor(frame.frame(), wxID_ANY);
    EditorSyncController& sync = EditorSyncController::getInstance();
    sync.addEditor(one);
    sync.addEditor(two);
    // Adding the same editor twice must not make it stop itself when it is activated, which the
    // running timer below confirms.
    sync.addEditor(two);
    one->setActive(true);
    // The caret timer serves as the visible sign that an editor is active.
    EXPECT_TRUE(one->isCaretTimerRunning());
    two->setActive(true);
    EXPECT_FALSE(one->isCaretTimerRunning());
    EXPECT_TRUE(two->isCaretTimerRunning());
    EXPECT_EQ(sync.getActiveEditor(), two);
    // Activating the active editor again must leave it running and not treat it as the one to be
    // stopped.
    two->setActive(true);
    EXPECT_TRUE(two->isCaretTimerRunning());

    two->Destroy();
    qvtest::pumpEvents();
    // The destroyed editor was the active one, so the controller must have let go of its pointer
    // and not keep one to a deleted window.
    EXPECT_EQ(sync.getActiveEditor(), nullptr);
    one->setActive(true);
    EXPECT_EQ(sync.getActiveEditor(), one);
    // Here the editor itself lives on; leaving the controller is enough to end its being the
    // active one.
    sync.removeEditor(one);
    EXPECT_EQ(sync.getActiveEditor(), nullptr);
}

// Every language's texts with a value: the value lands where the
// placeholder stands, and no placeholder or printf directive is left.
TEST(ViewTextsTest, PlaceholdersAreFilledLiterallyInEveryLanguage)
{
    // Pairs each language with the function that builds its table, so a failure can name the
    // language and a further one needs just a new entry.
    const std::pair<const char*, TextTable (*)()> languages[] = {
        {"en", initEnglishTexts}, {"de", initGermanTexts}, {"fr", initFrenchTexts},
        {"tr", initTurkishTexts}, {"pt", initPortugueseTexts}};
    for (const auto& [name, table] : languages) {
        const TextTable texts = table();
        struct Case {
            const char* key;
            const char* placeholder;
        };
        for (const Case& c : {Case{"LOADING_TEXT", "%ls"}, Case{"END_SEARCH", "%d"}, Case{"SEARCH_CANCELED", "%d"}}) {
            const auto found = texts.find(c.key);
            if (found == texts.end())
                continue; // the English text stands in
            EXPECT_NE(found->second.find(c.placeholder), wxString::npos) << name << " " << c.key;
            // The value itself looks like printf directives. Used as a format it would be expanded
            // or misread; put in literally it comes out unchanged.
            wxString filled = fillPlaceholder(found->second, c.placeholder, "V%s%d");
            // Replace returns the number of replacements, so this demands the value exactly once
            // and removes it. A percent sign found after that can only come from the text.
            EXPECT_EQ(filled.Replace("V%s%d", ""), 1) << name << " " << c.key;
            EXPECT_EQ(filled.find('%'), wxString::npos) << name << " " << c.key << ": " << filled;
        }
    }
    // Each occurrence is filled, not just the first, and a text without the placeholder comes back
    // as it was.
    EXPECT_EQ(fillPlaceholder("%d of %d", "%d", "7"), "7 of 7");
    EXPECT_EQ(fillPlaceholder("no value", "%d", "7"), "no value");
}

} // namespace
