// Every editor of the main window under the real pointer and keyboard, on
// QualCoder's demo project: a passage marked in the text, summary, search,
// selective or group view, in a memo or in a pin takes the code clicked in
// the code manager, and the marks of the editor marked before are gone; a
// click on the new coding's bar opens that editor's coding popup, whose
// delete button removes the coding, Ctrl+Z brings it back and a second
// Ctrl+Z undoes the coding. A location label pins its passage, and "Show
// more" keeps the pin's marks. A word marked in the selective view stays on
// the display when the view is laid out again in place.
#include "app/MainFrame.h"

#include "CharacterPlaces.h"
#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "TempDir.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "filters/SearchFilter.h"
#include "filters/SelectiveFilter.h"
#include "filters/SummaryFilter.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/GroupManager.h"
#include "managers/TextLabel.h"
#include "textmanager/TextManager.h"
#include "panels/CodeAssignmentDlg.h"
#include "panels/CommentArea.h"
#include "panels/EntityToolPopups.h"
#include "pinboard/PinBoard.h"
#include "pinboard/Pins.h"
#include "views/GroupViewArea.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveEditorContent.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class EditorsScenarioTest : public qvtest::ShownMainFrameTest {
protected:
    void SetUp() override
    {
        ShownMainFrameTest::SetUp();
        if (!qvtest::haveExternal())
            return;
        keys = std::make_unique<qvtest::MainWindowKeys>(frame);
        importDemo();
        texts = DocumentRegistry::getDocuments(project);
        ASSERT_GE(texts.size(), 2u);
        std::size_t most = 0;
        for (const auto& code : project->getCodes())
            if (const std::size_t count = PassageRegistry::getCodingsWithCode(code).size(); count > most) {
                most = count;
                mostCoded = code;
            }
        ASSERT_NE(mostCoded, nullptr);
        frame->Raise();
        qvtest::pumpEvents();
    }
    void TearDown() override
    {
        keys.reset();
        ShownMainFrameTest::TearDown();
    }

    void importDemo()
    {
        ASSERT_TRUE(qvtest::loadQualCoderDemo(frame));
        project = ProjectRegistry::getCurrentProject();
    }
    // A new code at the top of the code manager, where its label shows.
    Code::Ptr newCode(const std::wstring& name)
    {
        CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), 0));
        qvtest::pumpEvents();
        return CodeRegistry::getLastCode();
    }
    void giveMemo(const Text::Ptr& text, const std::wstring& content)
    {
        if (!text->hasMemo())
            CommandStack::execute(Command::createNewDocumentCommand(text, content, {0}));
    }
    template <typename View>
    View* showView(int id)
    {
        frame->getViewSelector()->selectView(id);
        qvtest::pumpEvents();
        return dynamic_cast<View*>(frame->getViewPanelArea()->getViewArea(id));
    }
    Pin* pinPassage(const Text::Ptr& text, const Range& range)
    {
        PinBoard* board = PinBoard::getInstance();
        EXPECT_NE(board, nullptr);
        if (!board)
            return nullptr;
        board->addPinable(Pinable(DocRange(text, range)));
        // Beside the main window, so it covers none of its code labels.
        board->SetPosition(wxPoint(1420, 80));
        qvtest::pumpUntil([board] { return board->IsShownOnScreen(); });
        qvtest::pumpEvents();
        return board->getPins().empty() ? nullptr : board->getPins().back();
    }

    // The window point of a character: on its line, or on the coding bar
    // below it.
    static wxPoint pointOf(Editor* editor, Block* block, int position, bool onBar)
    {
        wxPoint origin;
        editor->getBlockAt(0, editor->getBlockTop(block) + 1, &origin);
        const wxRect rect = block->rectOfPosition(position);
        const int top = origin.y - editor->getScrollPosition();
        // The bar's second pixel row: a memo editor's bar is one coding high.
        return wxPoint(origin.x + rect.x + 2, top + (onBar ? rect.GetBottom() + 2 : rect.y + rect.height / 2));
    }
    // The first block with a line of words in view.
    static Block* markableBlock(Editor* editor)
    {
        for (Block* block = editor->getFirstBlock(); block; block = block->getNext()) {
            if (block->getLength() < 12 || block->getDocument()->isWhitespaceRange(block->getRange()))
                continue;
            const wxPoint at = pointOf(editor, block, block->getStart() + 8, true);
            if (at.y > 0 && at.y < editor->GetClientSize().y - 10)
                return block;
        }
        return nullptr;
    }
    // A drag over the characters from..to of the block's first line.
    static void realDrag(Editor* editor, Block* block, int from, int to)
    {
        const wxPoint start = pointOf(editor, block, from, false);
        const wxPoint end = pointOf(editor, block, to, false);
        qvtest::realMoveTo(editor, start);
        wxUIActionSimulator mouse;
        mouse.MouseDown();
        qvtest::pumpEvents();
        qvtest::realMoveTo(editor, wxPoint((start.x + end.x) / 2, start.y));
        qvtest::realMoveTo(editor, end);
        mouse.MouseUp();
        // The release ends the drag and lets go of the pointer.
        qvtest::pumpUntil([editor] { return !editor->HasCapture() && !editor->getSelections().empty(); }, 3000);
    }
    static void clickCode(const Code::Ptr& code)
    {
        CodeLabel* label = MainFrame::getCodeManager()->findLabel(code.get());
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->IsShownOnScreen());
        qvtest::realClick(label, wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
    }
    static std::size_t codings(const Code::Ptr& code) { return PassageRegistry::getCodingsWithCode(code).size(); }
    static CodeAssignmentDlg* codingPopupOf(Editor* editor)
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CodeAssignmentDlg*>(window); dialog && dialog->GetParent() == editor)
                return dialog;
        return nullptr;
    }
    static wxPoint middle(wxWindow* window) { return wxPoint(window->GetSize().x / 2, window->GetSize().y / 2); }

    // Marks a passage of the editor with the pointer and codes it with a
    // click on the code; the editor marked before loses its marks. Then the
    // coding popup of the coding's bar deletes it, Ctrl+Z brings it back
    // and a second Ctrl+Z undoes the coding.
    void codeThroughTheWindow(Editor* editor, Editor* markedBefore, const Code::Ptr& code,
                              const std::function<FilterData()>& filterOfView)
    {
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(qvtest::pumpUntil([editor] { return editor->IsShownOnScreen() && editor->getFirstBlock(); }, 5000))
            << "the editor shows something";
        Block* block = markableBlock(editor);
        ASSERT_NE(block, nullptr);
        const auto document = block->getDocument();
        const int from = block->getStart() + 1;
        const int to = block->getStart() + 8;
        // Marks of another editor, made through its own calls.
        markedBefore->setActive(true);
        const auto otherDocument = markedBefore->getFirstBlock() ? markedBefore->getFirstBlock()->getDocument() : nullptr;
        ASSERT_NE(otherDocument, nullptr);
        markedBefore->addSelection(otherDocument, markedBefore->getFirstBlock()->getStart(),
                                   markedBefore->getFirstBlock()->getStart() + 3);
        markedBefore->activateNewestSelection();
        ASSERT_FALSE(markedBefore->getSelections().empty());

        realDrag(editor, block, from, to);
        ASSERT_FALSE(editor->getSelections().empty()) << "the drag marked the passage";
        EXPECT_TRUE(markedBefore->getSelections().empty()) << "one editor is active, its marks alone stand";
        ASSERT_EQ(MainFrame::getCodeManager()->getState(), 1) << "the code manager assigns";

        const FilterData filterBefore = filterOfView ? filterOfView() : FilterData();
        clickCode(code);
        ASSERT_TRUE(qvtest::pumpUntil([&] { return codings(code) == 1; }, 5000)) << "the click coded the marks";
        qvtest::pumpEvents();
        if (filterOfView) {
            EXPECT_TRUE(filterOfView() == filterBefore) << "the click that coded left the view's filter alone";
        }
        const auto coding = PassageRegistry::getCodingsWithCode(code).front();
        EXPECT_EQ(coding->getDocument(), document);
        EXPECT_LE(coding->getStart(), to);
        EXPECT_GE(coding->getEnd(), from);

        // The coding's bar, under the passage.
        Block* shown = Block::blockAtPosition(editor->getFirstBlock(), document.get(), from + 2);
        ASSERT_NE(shown, nullptr);
        const wxPoint bar = pointOf(editor, shown, from + 2, true);
        qvtest::realMoveTo(editor, bar);
        ASSERT_TRUE(qvtest::pumpUntil(
            [&] {
                const auto& hits = editor->getHitPassages();
                return std::find(hits.begin(), hits.end(), coding) != hits.end();
            },
            5000))
            << "the coding bar shows the coding";
        qvtest::realClick(editor, bar);
        CodeAssignmentDlg* popup = nullptr;
        CodeAssignmentDlg::Row row{};
        ASSERT_TRUE(qvtest::pumpUntil(
            [&] {
                popup = codingPopupOf(editor);
                if (!popup || !popup->IsShownOnScreen())
                    return false;
                for (const CodeAssignmentDlg::Row& candidate : popup->getRows())
                    if (candidate.label->getCode().lock() == code)
                        row = candidate;
                return row.popup != nullptr;
            },
            5000))
            << "the editor's coding popup lists the coding";
        QvButton* remove = qvtest::childButton(row.popup, CodingToolPopup::deleteId);
        ASSERT_NE(remove, nullptr);
        qvtest::realMoveTo(row.label, middle(row.label));
        qvtest::realClick(remove, middle(remove));
        ASSERT_TRUE(qvtest::pumpUntil([&] { return codings(code) == 0; }, 5000)) << "deleted from the popup";

        editor->SetFocus();
        qvtest::pumpEvents();
        qvtest::realKey('z', wxMOD_CONTROL);
        ASSERT_TRUE(qvtest::pumpUntil([&] { return codings(code) == 1; }, 5000)) << "Ctrl+Z brings it back";
        qvtest::realKey('z', wxMOD_CONTROL);
        EXPECT_TRUE(qvtest::pumpUntil([&] { return codings(code) == 0; }, 5000)) << "undo removes the coding";
    }

    std::unique_ptr<qvtest::MainWindowKeys> keys;
    std::vector<Text::Ptr> texts;
    Code::Ptr mostCoded;
};

} // namespace

TEST_F(EditorsScenarioTest, EveryEditorCodesAndShowsItsCodingPopup)
{
    QV_REQUIRE_EXTERNAL();
    giveMemo(texts[0], L"Board meeting notes: read these together with the minutes of the first interview.");
    giveMemo(texts[1], L"Second interview, recorded at the office, transcribed the same week.");
    CommandStack::execute(Command::createNewGroupCommand(L"Interviews", project, -1));
    const Group::Ptr group = GroupRegistry::getLastGroup(project);
    for (const auto& text : texts)
        CommandStack::execute(Command::createAddGroupMemberCommand(group, text));
    qvtest::pumpEvents();
    Editor* textEditor = frame->getTextViewEditor();
    Editor* textMemo = frame->getTextView()->getCommentArea()->getEditor();

    struct Case {
        const char* editor;
        std::function<Editor*()> show;
        // The editor whose marks the case's marking clears.
        Editor* markedBefore;
        // The filter of a filtered view, which a code click that codes
        // leaves alone.
        std::function<FilterData()> filter = {};
    };
    const auto viewOf = [this](int id) { return frame->getViewPanelArea()->getViewArea(id); };
    const Case cases[] = {
        {"text view", [&] {
             showView<ViewArea>(view_id::TEXT);
             frame->showText(texts[0]);
             return textEditor;
         }, textMemo},
        {"memo of the text", [&] {
             showView<ViewArea>(view_id::TEXT);
             frame->showText(texts[0]);
             return textMemo;
         }, textEditor},
        {"summary view", [&] {
             auto* view = showView<SummaryViewArea>(view_id::SUMMARY);
             SummaryFilterData data;
             data.setCodes(std::vector<std::shared_ptr<Code>>{mostCoded});
             view->getSummaryFilter()->setData(data);
             return view->getEditor();
         }, textEditor, [&] {
             return dynamic_cast<SummaryViewArea*>(viewOf(view_id::SUMMARY))->getSummaryFilter()->getFilterData();
         }},
        {"search view", [&] {
             auto* view = showView<SearchViewArea>(view_id::SEARCH);
             view->getSearchFilter()->getSearchField()->getTextCtrl()->SetValue("consent");
             view->getSearchFilter()->runSearch();
             // The run goes on from the event loop; its hits replace the
             // editor's blocks until it ends.
             qvtest::pumpUntil([view] { return !view->getSearchFilter()->isSearching(); }, 10000);
             return view->getEditor();
         }, textEditor, [&] {
             return dynamic_cast<SearchViewArea*>(viewOf(view_id::SEARCH))->getSearchFilter()->getFilterData();
         }},
        {"selective view", [&] {
             auto* view = showView<SelectiveViewArea>(view_id::SELECTIVE);
             FilterData selection;
             selection.setTexts(std::vector<std::shared_ptr<Text>>{texts[0]});
             selection.setCodes(std::vector<std::shared_ptr<Code>>{mostCoded});
             view->getFilterA()->setFilterData(selection);
             return view->getEditorA();
         }, textEditor, [&] {
             return dynamic_cast<SelectiveViewArea*>(viewOf(view_id::SELECTIVE))->getFilterA()->getFilterData();
         }},
        {"group view", [&] {
             auto* view = showView<GroupViewArea>(view_id::GROUP);
             GroupManagerData chosen;
             chosen.selectedGroups.emplace_back(group);
             if (auto* groups = dynamic_cast<GroupManager*>(MainFrame::getGroupManager()))
                 groups->setData(chosen);
             return view->getEditor();
         }, textEditor},
        // Marked in the text view, then in a pin: the pin's passage is coded.
        {"pin", [&] {
             showView<ViewArea>(view_id::TEXT);
             frame->showText(texts[0]);
             Pin* pin = pinPassage(texts[1], Range(0, std::min(400, texts[1]->getLength())));
             return pin ? pin->getEditor() : nullptr;
         }, textEditor},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        const Code::Ptr code = newCode(L"Case " + std::to_wstring(++number));
        Editor* editor = c.show();
        qvtest::pumpEvents();
        codeThroughTheWindow(editor, c.markedBefore, code, c.filter);
        if (HasFatalFailure())
            return;
    }
}

// A location label of the search view pins the passage it heads; "Show
// more" widens the pin and leaves its marks where they were.
TEST_F(EditorsScenarioTest, ALocationLabelPinsItsPassageAndShowMoreKeepsTheMarks)
{
    QV_REQUIRE_EXTERNAL();
    auto* view = showView<SearchViewArea>(view_id::SEARCH);
    view->getSearchFilter()->getSearchField()->getTextCtrl()->SetValue("consent");
    view->getSearchFilter()->runSearch();
    qvtest::pumpUntil([view] { return !view->getSearchFilter()->isSearching(); }, 10000);
    Editor* editor = view->getEditor();
    // Laid out, each passage with its location label under its last block.
    Block* block = nullptr;
    ASSERT_TRUE(qvtest::pumpUntil(
        [&] {
            for (block = editor->getFirstBlock(); block && block->getLabelRect().IsEmpty(); block = block->getNext()) {
            }
            return block != nullptr;
        },
        5000));
    const wxRect label = block->getLabelRect();
    wxPoint origin;
    editor->getBlockAt(0, editor->getBlockTop(block) + 1, &origin);
    PinBoard* board = PinBoard::getInstance();
    ASSERT_NE(board, nullptr);
    const std::size_t pinsBefore = board->getPins().size();
    const wxPoint onLabel(origin.x + label.x + label.width / 2,
                          origin.y - editor->getScrollPosition() + label.y + label.height / 2);
    qvtest::realMoveTo(editor, onLabel);
    qvtest::realClick(editor, onLabel);
    ASSERT_TRUE(qvtest::pumpUntil([&] { return board->getPins().size() == pinsBefore + 1; }, 5000))
        << "the click pinned the passage";
    auto* pin = dynamic_cast<DocRangePin*>(board->getPins().back());
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->getShownRange().getDocument(), block->getDocument());
    EXPECT_LE(pin->getShownRange().getStart(), block->getStart());
    EXPECT_GE(pin->getShownRange().getEnd(), block->getEnd());

    board->SetPosition(wxPoint(1420, 80));
    ASSERT_TRUE(qvtest::pumpUntil([board] { return board->IsShownOnScreen(); }, 5000));
    qvtest::pumpEvents();
    Editor* pinEditor = pin->getEditor();
    Block* pinned = markableBlock(pinEditor);
    ASSERT_NE(pinned, nullptr);
    realDrag(pinEditor, pinned, pinned->getStart() + 1, pinned->getStart() + 6);
    const SelectionList marks = pinEditor->getSelections();
    ASSERT_FALSE(marks.empty());
    const Range before = pin->getShownRange().getRange();
    QvButton* more = pin->getShowMoreButton();
    ASSERT_TRUE(more->IsEnabled());
    qvtest::realClick(more, middle(more));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return pin->getShownRange().getRange() != before; }, 5000));
    EXPECT_LE(pin->getShownRange().getStart(), before.getStart());
    EXPECT_GE(pin->getShownRange().getEnd(), before.getEnd());
    ASSERT_EQ(pinEditor->getSelections().size(), marks.size()) << "the marks stay";
    for (std::size_t index = 0; index < marks.size(); ++index)
        EXPECT_EQ(pinEditor->getSelections()[index]->getRange(), marks[index]->getRange());
}

// The selective view shows a passage of QualCoder's demo with a word marked
// by the pointer; a click on another text in the text list widens the
// selection, and the view is laid out again in place: the marked word
// ("school,") stays on the display, every character where a rebuild from
// scratch puts it.
TEST_F(EditorsScenarioTest, AWordMarkedInTheSelectiveViewStaysWhenTheSelectionGrows)
{
    QV_REQUIRE_EXTERNAL();
    const auto titled = [this](const std::wstring& title) {
        for (const auto& text : texts)
            if (text->getTitle() == title)
                return text;
        return Text::Ptr();
    };
    const Text::Ptr board = titled(L"board_2017");
    const Text::Ptr admin = titled(L"admin-1");
    ASSERT_TRUE(board && admin);
    Code::Ptr programming;
    // The code of that name with codings (the demo has two).
    for (const auto& code : project->getCodes())
        if (code->getTitle() == L"programming" && codings(code) > 0)
            programming = code;
    ASSERT_NE(programming, nullptr);

    auto* view = showView<SelectiveViewArea>(view_id::SELECTIVE);
    FilterData selection;
    selection.setTexts(std::vector<std::shared_ptr<Text>>{board});
    selection.setCodes(std::vector<std::shared_ptr<Code>>{programming});
    view->getFilterA()->setFilterData(selection);
    Editor* editor = view->getEditorA();
    ASSERT_TRUE(qvtest::pumpUntil([editor] { return editor->IsShownOnScreen() && editor->getFirstBlock(); }, 5000))
        << "shown " << editor->IsShownOnScreen() << ", blocks " << (editor->getFirstBlock() != nullptr) << ", codings "
        << PassageRegistry::getCodingsWithCode(programming).size();
    qvtest::pumpEvents();
    // The first passage: "what I learned in high school, Basic, ...".
    Block* block = editor->getFirstBlock();
    const std::wstring shown = board->getText(block->getStart(), block->getLength());
    const auto word = shown.find(L"school,");
    ASSERT_NE(word, std::wstring::npos) << "the passage of the demo";
    const int school = block->getStart() + int(word);
    realDrag(editor, block, school, school + 6);
    ASSERT_FALSE(editor->getSelections().empty()) << "the drag marked the word";
    editor->Update();

    TextLabel* label = nullptr;
    for (TextLabel* candidate : frame->getTextList()->getLabels())
        if (candidate->showsText(admin))
            label = candidate;
    ASSERT_NE(label, nullptr);
    qvtest::realClick(label, wxPoint(20, label->GetSize().y / 2));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return view->getFilterA()->getFilterData().getAllTexts().size() == 2; }, 5000))
        << "the click added the text to the selection";
    qvtest::pumpEvents();
    editor->Update();
    const std::string refreshed = qvtest::characterPlaces(editor);
    Block* again = Block::blockAtPosition(editor->getFirstBlock(), board.get(), school);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->rectOfPosition(school + 7).x, again->rectOfPosition(school).x) << "\"school,\" takes its room";
    view->getContentA()->refresh(false);
    qvtest::pumpEvents();
    EXPECT_EQ(refreshed, qvtest::characterPlaces(editor));
}
