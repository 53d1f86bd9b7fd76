// The search view as the view panel area makes it: the panel above the hits,
// the field that always takes the focus, the hits kept across a switch, and
// the export titled with the term whose hits are listed.
#include "views/SearchViewArea.h"
#include "EnglishTexts.h"

#include "../data/ModelFixture.h"
#include "GuiTest.h"
#include "ProjectBuilder.h"
#include "editor/Editor.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "editor/text/Block.h"
#include "export/RtfViews.h"
#include "filters/SearchFilter.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "gui/ScrollBar.h"
#include "localisation/TextTables.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// Follows the editor's linked blocks and takes the text under each block's range. An editor
// without blocks gives an empty list, and a passage over two paragraphs gives two entries.
std::vector<std::wstring> listedHits(Editor* editor)
{
    std::vector<std::wstring> hits;
    for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
        hits.push_back(block->getDocument()->getRangeText(block->getRange()));
    return hits;
}

} // namespace

class SearchViewAreaTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        qvtest::useEnglishTexts();
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
        build.project = project;
        // Both texts contain bank and river once, so either term lists two hits, while holiday
        // stands in T2 alone.
        build.addText(L"T1", L"the river bank");
        build.addText(L"T2", L"a bank holiday by the river");
        frame = std::make_unique<qvtest::TestFrame>(wxSize(900, 700));
    }
    void TearDown() override
    {
        // The frame and its views go before the project they show; the pump then runs what their
        // removal left pending.
        frame.reset();
        qvtest::pumpEvents();
        ModelTest::TearDown();
    }

    SearchViewArea* makeView()
    {
        auto* view = static_cast<SearchViewArea*>(SearchViewArea::create(frame->frame()));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        // SetSizer deletes the sizer installed before, and Layout gives the view its size at once,
        // without waiting for the frame to be shown.
        frame->frame()->SetSizer(sizer);
        frame->frame()->Layout();
        return view;
    }
    // Types the term into the field as the user does; with Return it searches.
    static void type(SearchViewArea* view, const wxString& term, bool enter)
    {
        wxTextCtrl* field = view->getSearchFilter()->getSearchField()->getTextCtrl();
        // ChangeValue sets the text without sending wxEVT_TEXT, so that event is sent by hand,
        // once, as typing would raise it. For a search the enter event follows.
        field->ChangeValue(term);
        wxCommandEvent changed(wxEVT_TEXT, field->GetId());
        field->GetEventHandler()->ProcessEvent(changed);
        if (enter) {
            wxCommandEvent entered(wxEVT_TEXT_ENTER, field->GetId());
            field->GetEventHandler()->ProcessEvent(entered);
        }
        qvtest::pumpEvents();
    }

    qvtest::ProjectBuilder build;
    std::unique_ptr<qvtest::TestFrame> frame;
};

TEST_F(SearchViewAreaTest, ThePanelStandsAboveTheHitsAtItsFirstHeightAndItsFieldTakesTheFocus)
{
    ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
    // The registry outlives this test, so the style found here is put back at the end.
    const int original = registry.getStyle();
    for (const auto& [style, height] : {std::pair{1, 291}, std::pair{0, 251}}) {
        SCOPED_TRACE(style);
        // The style is distributed before makeView, so the view is built with the sizes of this
        // style.
        registry.distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
        SearchViewArea* view = makeView();
        EXPECT_EQ(view->GetId(), view_id::SEARCH);
        EXPECT_EQ(view->getData().label, L"Search");
        EXPECT_EQ(view->getEditor()->GetId(), 274);
        EXPECT_EQ(view->getForcedFocusWindow(), view->getSearchFilter()->getSearchField());
        EXPECT_EQ(view->getSearchFilter()->GetSize().y, height);
        // GetBottom is the panel's last row, so one more is the first row below it. A panel from y
        // 0 with height 251 ends at 250, and with the gap of 12 the editor starts at 263.
        EXPECT_EQ(view->getEditor()->GetPosition().y, view->getSearchFilter()->GetRect().GetBottom() + 1
                                                          + (style == 1 ? 16 : 12));
        EXPECT_EQ(view->getEditor()->getFirstBlock(), nullptr);
        // The frame drops its sizer before the view is destroyed, so the next round lays out its
        // own view alone.
        frame->frame()->SetSizer(nullptr);
        view->Destroy();
    }
    registry.distribute(ElementStyleChange(original, ElementStyleChange::WIDTH_BREAKPOINT));
}

TEST_F(SearchViewAreaTest, ListsTheHitsKeepsThemAcrossASwitchAndResetEmptiesAll)
{
    SearchViewArea* view = makeView();
    view->setActive(true);
    type(view, "bank", true);
    const std::vector<std::wstring> hits = listedHits(view->getEditor());
    ASSERT_EQ(hits.size(), 2u);
    for (const std::wstring& hit : hits)
        EXPECT_NE(hit.find(L"bank"), std::wstring::npos) << hit;
    view->setActive(false);
    view->setActive(true);
    EXPECT_EQ(listedHits(view->getEditor()), hits);
    EXPECT_EQ(view->getSearchFilter()->getSearchTerm(), "bank");

    view->reset();
    EXPECT_EQ(view->getEditor()->getFirstBlock(), nullptr);
    EXPECT_TRUE(view->getSearchFilter()->getSearchTerm().empty());
    EXPECT_TRUE(view->getSearchFilter()->isSelectionEmpty());
    EXPECT_TRUE(view->getRTFExportData()->searchTerm.empty());
}

// Two hits whose word ranges reach over a paragraph break make one passage,
// laid out as one block per paragraph; a hit of its own in a second text
// makes another. The count and the autocode take the passages, not the
// blocks.
TEST_F(SearchViewAreaTest, AutocodeCodesEachPassageShownOnce)
{
    const auto twoParagraphs = DocumentRegistry::createText(
        L"T3", std::vector<std::wstring>{L"care at home", L"more care later"}, project);
    DocumentRegistry::addDocument(twoParagraphs, -1, project, false);
    const auto oneHit = build.addText(L"T4", L"good care");
    SearchViewArea* view = makeView();
    view->setActive(true);
    type(view, "care", true);
    SearchFilter* panel = view->getSearchFilter();
    // T3 has care in both paragraphs and T4 has it once, which makes three hits in two passages.
    ASSERT_EQ(panel->getHitCount(), 3);
    ASSERT_EQ(listedHits(view->getEditor()).size(), 3u) << "two paragraph blocks and one";
    EXPECT_EQ(panel->getPassageCount(), 2);

    // The event carries the button's id to the panel, which handles it as if the button had been
    // pressed.
    wxCommandEvent autocode(wxEVT_BUTTON, SearchFilter::autocodeButtonId);
    panel->GetEventHandler()->ProcessEvent(autocode);
    const auto code = CodeRegistry::getLastCode();
    ASSERT_EQ(code->getName(), L"care");
    // Raw pointers serve for the comparison alone; twoParagraphs and oneHit keep the texts alive.
    std::vector<std::pair<Document*, Range>> coded;
    for (const auto& coding : PassageRegistry::getCodingsWithCode(code))
        coded.emplace_back(coding->getDocument().get(), coding->getRange());
    // Codings of T3 come first, whatever order the registry returns. The second condition keeps
    // the comparison strict: two entries of T3 count as equal, as std::sort requires.
    std::sort(coded.begin(), coded.end(), [&](const auto& a, const auto& b) {
        return a.first == twoParagraphs.get() && b.first != twoParagraphs.get();
    });
    // One coding over the whole of each text is expected; for "good care" that is Range(0, 9).
    // Coding by block would have given T3 two.
    const std::vector<std::pair<Document*, Range>> expected{
        {twoParagraphs.get(), Range(0, twoParagraphs->getLength())}, {oneHit.get(), Range(0, oneHit->getLength())}};
    EXPECT_EQ(coded, expected);
}

TEST_F(SearchViewAreaTest, TheExportIsTitledWithTheTermWhoseHitsAreListed)
{
    SearchViewArea* view = makeView();
    view->setActive(true);
    EXPECT_TRUE(view->getRTFExportData()->searchTerm.empty());
    type(view, "river", true);
    auto record = view->getRTFExportData();
    EXPECT_EQ(record->viewType, view_id::SEARCH);
    EXPECT_EQ(record->searchTerm, L"river");
    EXPECT_EQ(record->editor.firstBlock, view->getEditor()->getFirstBlock());
    EXPECT_NE(record->editor.firstBlock, nullptr);
    // A term typed but not searched lists nothing and titles nothing.
    type(view, "holiday", false);
    // Typing without Return must not change the title to the new term; the search that follows
    // does.
    EXPECT_NE(view->getRTFExportData()->searchTerm, L"holiday");
    type(view, "holiday", true);
    EXPECT_EQ(view->getRTFExportData()->searchTerm, L"holiday");
}

// Through the X server: the keys typed after the view is shown land in its
// field, and Return lists the hits.
TEST_F(SearchViewAreaTest, RealKeysLandInTheSearchFieldAndReturnListsTheHits)
{
    SearchViewArea* view = makeView();
    frame->show();
    view->setActive(true);
    view->getForcedFocusWindow()->SetFocus();
    wxWindow* field = view->getSearchFilter()->getSearchField()->getTextCtrl();
    // The X server grants the focus some time after SetFocus, so the test waits until the inner
    // text control has it; keys sent sooner could be lost.
    ASSERT_TRUE(qvtest::pumpUntil([&] { return wxWindow::FindFocus() == field; }));
    // Letter keys are named by their capitals; pressed without Shift they type "river".
    for (const char letter : std::string("RIVER"))
        qvtest::realKey(letter);
    // The whole term has to arrive before Return, or the search could start with part of it.
    ASSERT_TRUE(qvtest::pumpUntil([&] { return view->getSearchFilter()->getSearchTerm() == "river"; }))
        << view->getSearchFilter()->getSearchTerm();
    qvtest::realKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::pumpUntil([&] { return listedHits(view->getEditor()).size() == 2; }));
    EXPECT_EQ(view->getRTFExportData()->searchTerm, L"river");
}

// Through the X server: Ctrl+End in a list of hits longer than the view
// brings the last hit's location label into the view, and the editor ends
// inside the view.
TEST_F(SearchViewAreaTest, CtrlEndShowsTheLastLocationLabel)
{
    for (int i = 0; i < 30; ++i)
        build.addText(L"Bank " + std::to_wstring(i), L"the bank of the river, number " + std::to_wstring(i));
    SearchViewArea* view = makeView();
    frame->show();
    view->setActive(true);
    type(view, "bank", true);
    Editor* editor = view->getEditor();
    // The thirty new texts and the two of SetUp contain bank once each, which makes 32 hits.
    ASSERT_GT(listedHits(editor).size(), 30u);
    ScrollBar* bar = editor->getScrollBar();
    // With content that fits the view, Ctrl+End would have nothing to scroll and the wait for a
    // position above 0 would fail.
    ASSERT_GT(bar->getContentLength(), bar->getViewLength());
    EXPECT_LE(editor->GetRect().GetBottom(), view->GetClientSize().y - 1);
    qvtest::realClick(editor, wxPoint(60, 12));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return editor->HasFocus(); }));
    qvtest::realKey(WXK_END, wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::pumpUntil([&] { return bar->getPosition() > 0; }));
    qvtest::pumpEvents();
    // The end is reached when position and view length add up to the content length, as 1500 plus
    // 500 do for a content of 2000.
    EXPECT_EQ(bar->getPosition() + bar->getViewLength(), bar->getContentLength());
    Block* last = editor->getFirstBlock();
    while (last->getNext())
        last = last->getNext();
    EXPECT_FALSE(last->getLabelRect().IsEmpty()) << "the last hit has its label";
}

// In the narrow style at the room the view gets in a window of the default
// size, the longer German and French option captions still show whole,
// inside the options panel.
TEST_F(SearchViewAreaTest, TranslatedOptionsFitTheirPanel)
{
    ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
    const int original = registry.getStyle();
    registry.distribute(ElementStyleChange(0, ElementStyleChange::WIDTH_BREAKPOINT));
    frame->frame()->SetClientSize(wxSize(760, 700));
    for (const auto& [language, table] : {std::pair{"de", initGermanTexts()}, std::pair{"fr", initFrenchTexts()}}) {
        SCOPED_TRACE(language);
        // The texts are exchanged before the view is made, so its captions come from this table.
        // SetUp of the next test turns back to English.
        PreferenceManager::texts().overlayValues(table);
        SearchViewArea* view = makeView();
        qvtest::pumpEvents();
        const SearchFilter* filter = view->getSearchFilter();
        for (QvButton* button : std::initializer_list<QvButton*>{
                 filter->getCaseButton(), filter->getWholeWordButton(),
                 filter->getContextButton(SearchResultContext::CONTEXT_WORD),
                 filter->getContextButton(SearchResultContext::CONTEXT_WORD_RANGE),
                 filter->getContextButton(SearchResultContext::CONTEXT_PARAGRAPH)}) {
            SCOPED_TRACE(button->getLabel());
            // A best width above the actual one would mean a cut caption. GetRight is the button's
            // last column, so it must stay below the parent's client width.
            EXPECT_LE(button->GetBestSize().x, button->GetSize().x);
            EXPECT_LT(button->GetRect().GetRight(), button->GetParent()->GetClientSize().x);
        }
        frame->frame()->SetSizer(nullptr);
        view->Destroy();
    }
    registry.distribute(ElementStyleChange(original, ElementStyleChange::WIDTH_BREAKPOINT));
}
