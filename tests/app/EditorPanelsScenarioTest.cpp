// The editor panels of the main window under the real pointer and keyboard,
// over a Word file with comments imported as a user imports it and two
// codings on one passage: a code's tool popup, its menu and the code's edit
// dialog; the coding popup of a click on the coding bar, a coding deleted
// from it and brought back by Ctrl+Z; the same popup under openbox, which
// leaves the X focus and the keys with the text; a memo typed into the
// comment area; and keys that go on in a comment's memo after another text
// was shown.
#include "app/MainFrame.h"
#include "app/TextTool.h"

#include "GuiTest.h"
#include "Openbox.h"
#include "ProgramRun.h"
#include "ShellTestSupport.h"
#include "TempDir.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "dialogs/CodeEditDlg.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "gui/ScrollBar.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/TextLabel.h"
#include "panels/CodeAssignmentDlg.h"
#include "panels/CommentArea.h"
#include "panels/EntityToolPopups.h"
#include "textmanager/TextManager.h"
#include "views/TextViewArea.h"

#include <wx/toplevel.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class EditorPanelsScenarioTest : public qvtest::ShownMainFrameTest {
protected:
    void SetUp() override
    {
        ShownMainFrameTest::SetUp();
        if (!qvtest::haveExternal())
            return;
        keys = std::make_unique<qvtest::MainWindowKeys>(frame);
        const auto docx = qvtest::externalDir() / "docs" / "docx" / "pandoc_comments.docx";
        ASSERT_TRUE(frame->getTextTool().importFiles(wxArrayString(1, wxString::FromUTF8(docx.string()))));
        qvtest::pumpEvents();
        ASSERT_FALSE(DocumentRegistry::getDocuments(project).empty());
        text = DocumentRegistry::getDocuments(project).back();
        ASSERT_EQ(text->getRangeText(Range(0, 6)), L"I want");
        work = newCode(L"Work");
        family = newCode(L"Family");
        // "some text" carries both codes.
        for (const auto& code : {work, family})
            CommandStack::execute(Command::createNewPassageCommand(text, passage, code));
        frame->showText(text);
        frame->Raise();
        qvtest::pumpEvents();
        editor = frame->getTextViewEditor();
    }
    void TearDown() override
    {
        keys.reset();
        ShownMainFrameTest::TearDown();
    }

    Code::Ptr newCode(const std::wstring& name)
    {
        CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), -1));
        return CodeRegistry::getLastCode();
    }
    size_t codingCount() const { return PassageRegistry::getCodings(text).size(); }
    // A point on the coding bar under the passage's second character.
    wxPoint onCodingBar() const { return qvtest::onCodingBar(editor, text.get(), passage.getStart() + 1); }
    // The editor's coding popup, a window of its own with the editor as parent.
    CodeAssignmentDlg* codingPopup() const
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CodeAssignmentDlg*>(window); dialog && dialog->GetParent() == editor)
                return dialog;
        return nullptr;
    }
    // A real click on the coding bar, then until the popup shows its rows
    // (a single click is told from a double click only after the
    // double-click time).
    CodeAssignmentDlg* openCodingPopup()
    {
        qvtest::realMoveTo(editor, onCodingBar());
        EXPECT_TRUE(qvtest::pumpUntil([this] { return editor->getHitPassages().size() == 2; }))
            << "the pointer rests on the bar of both codings";
        qvtest::realClick(editor, onCodingBar());
        // The editor makes its popup when it first shows it.
        CodeAssignmentDlg* popup = nullptr;
        EXPECT_TRUE(qvtest::pumpUntil(
            [&] { return (popup = codingPopup()) && popup->IsShownOnScreen() && popup->getRows().size() == 2; },
            5000));
        return popup;
    }
    static QvButton* childButton(wxWindow* parent, int id) { return qvtest::childButton(parent, id); }
    static wxPoint middle(wxWindow* window) { return wxPoint(window->GetSize().x / 2, window->GetSize().y / 2); }

    std::unique_ptr<qvtest::MainWindowKeys> keys;
    Text::Ptr text;
    const Range passage{7, 9};
    Code::Ptr work;
    Code::Ptr family;
    Editor* editor = nullptr;
};

} // namespace

TEST_F(EditorPanelsScenarioTest, TheCodesMenuOpensItsEditDialog)
{
    QV_REQUIRE_EXTERNAL();
    CodeManager* manager = MainFrame::getCodeManager();
    CodeLabel* label = manager->findLabel(work.get());
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->IsShownOnScreen());
    qvtest::realMoveTo(label, wxPoint(20, label->GetSize().y / 2));
    CodeToolPopup* popup = nullptr;
    ASSERT_TRUE(qvtest::pumpUntil([&] {
        for (wxWindow* child : label->GetChildren())
            if ((popup = dynamic_cast<CodeToolPopup*>(child)) && popup->IsShownOnScreen())
                return true;
        return false;
    })) << "the tool popup stands on the hovered label";
    EXPECT_EQ(popup->getCode().lock(), work);

    QvButton* kebab = childButton(popup, CodeToolPopup::menuButtonId);
    ASSERT_NE(kebab, nullptr);
    qvtest::realClick(kebab, middle(kebab));
    QvMenuPopup* menu = popup->getMenu();
    ASSERT_TRUE(qvtest::pumpUntil([menu] { return menu->IsShownOnScreen(); }));
    wxWindow* edit = nullptr;
    for (wxWindow* entry : menu->getEntries())
        if (entry->GetId() == CodeToolPopup::editId)
            edit = entry;
    ASSERT_NE(edit, nullptr);
    qvtest::realClick(edit, middle(edit));
    CodeEditDlg* dialog = manager->getCodeEditDlg();
    ASSERT_TRUE(qvtest::pumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
    EXPECT_EQ(dialog->getCode(), work);
    EXPECT_FALSE(menu->IsShown());
    dialog->close();
    EXPECT_TRUE(qvtest::pumpUntil([dialog] { return !dialog->IsShown(); }));
}

TEST_F(EditorPanelsScenarioTest, ACodingDeletedFromTheCodingPopupComesBackWithCtrlZ)
{
    QV_REQUIRE_EXTERNAL();
    ASSERT_EQ(codingCount(), 2u);
    CodeAssignmentDlg* popup = openCodingPopup();
    ASSERT_NE(popup, nullptr);
    const CodeAssignmentDlg::Row row = popup->getRows()[0];
    const auto code = row.label->getCode().lock();
    ASSERT_TRUE(code == work || code == family);
    qvtest::realMoveTo(row.label, middle(row.label));
    ASSERT_TRUE(qvtest::pumpUntil([&] {
        const auto coding = std::dynamic_pointer_cast<Coding>(popup->getPointedPassage());
        return coding && coding->getCode() == code;
    })) << "the row's coding is pointed at";

    QvButton* remove = childButton(row.popup, CodingToolPopup::deleteId);
    ASSERT_NE(remove, nullptr);
    qvtest::realClick(remove, middle(remove));
    ASSERT_TRUE(qvtest::pumpUntil([this] { return codingCount() == 1; }));
    EXPECT_NE(PassageRegistry::getCodings(text).front()->getCode(), code);
    EXPECT_TRUE(qvtest::pumpUntil([popup] { return !popup->IsShown(); }));

    qvtest::realKey('Z', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::pumpUntil([this] { return codingCount() == 2; }));
    bool back = false;
    for (const auto& coding : PassageRegistry::getCodings(text))
        back = back || (coding->getCode() == code && coding->getRange() == passage);
    EXPECT_TRUE(back);
}

TEST_F(EditorPanelsScenarioTest, UnderOpenboxTheCodingPopupLeavesTheFocusAndTheKeysWithTheText)
{
    QV_REQUIRE_EXTERNAL();
    qvtest::Openbox openbox;
    ASSERT_TRUE(openbox.running) << "openbox did not start";
    const std::string title = frame->GetTitle().utf8_string();
    const auto focusedName = [] { return qvtest::xdotool("", "getwindowfocus getwindowname"); };
    frame->Raise();
    ASSERT_TRUE(qvtest::pumpUntil(
        [&] {
            qvtest::xdotool("", "search --name '^" + title + "$' windowactivate");
            return focusedName() == title;
        },
        5000))
        << "the main window holds the X focus, not " << focusedName();
    ASSERT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() != nullptr; }));

    CodeAssignmentDlg* popup = openCodingPopup();
    ASSERT_NE(popup, nullptr);
    // Long enough for a window manager to have given the new window the
    // focus, had it been going to.
    qvtest::pumpUntil([] { return false; }, 300);
    EXPECT_EQ(focusedName(), title) << "the popup took the X focus";
    EXPECT_TRUE(popup->IsShownOnScreen());

    editor->SetFocus();
    ASSERT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() == editor; }));
    const int length = text->getLength();
    qvtest::realKey('Q');
    EXPECT_TRUE(qvtest::pumpUntil([&] { return text->getLength() == length + 1; })) << "the key reaches the text";
    EXPECT_NE(text->getRangeText(Range(0, text->getLength())).find(L'q'), std::wstring::npos);
    EXPECT_EQ(focusedName(), title);
}

// The imported text holds the Word file's comments as its memo: the keys
// typed into the comment area edit it. A text without a memo gets one from
// the first key, and the keys after it go into that memo too (the editor,
// emptied for the new memo, keeps the keyboard).
TEST_F(EditorPanelsScenarioTest, TypingIntoTheCommentAreaEditsOrCreatesTheTextsMemo)
{
    QV_REQUIRE_EXTERNAL();
    CommentArea* area = frame->getTextView()->getCommentArea();
    Editor* memoEditor = area->getEditor();
    const auto memoText = [](const Text::Ptr& of) {
        return of->getMemo()->getRangeText(Range(0, of->getMemo()->getLength()));
    };
    // Each click at a point of its own: in these runs a second XTest press
    // at the very place of the last click never reached the window.
    const auto typeInto = [&](const std::string& letters, wxPoint at) {
        ASSERT_TRUE(memoEditor->IsShownOnScreen());
        qvtest::realClick(memoEditor, at);
        ASSERT_TRUE(qvtest::pumpUntil([memoEditor] { return wxWindow::FindFocus() == memoEditor; }));
        for (const char letter : letters)
            qvtest::realKey(letter);
    };

    ASSERT_TRUE(text->hasMemo());
    const std::wstring comments = memoText(text);
    typeInto("NB", wxPoint(10, 10));
    EXPECT_TRUE(qvtest::pumpUntil([&] { return memoText(text) == L"nb" + comments; })) << memoText(text);

    const auto plain = DocumentRegistry::createText(L"Plain", std::vector<std::wstring>{L"No memo yet."}, project);
    CommandStack::execute(Command::createAddDocumentCommand(plain, project));
    frame->showText(plain);
    ASSERT_TRUE(qvtest::pumpUntil([area] { return area->showsPlaceholder(); }));
    // A text chosen in the list hands the keyboard to the text view.
    EXPECT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() == editor; }));
    qvtest::pumpEvents();
    ASSERT_FALSE(plain->hasMemo());
    typeInto("NOTE", wxPoint(40, 30));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return plain->hasMemo(); }));
    EXPECT_TRUE(qvtest::pumpUntil([&] { return memoText(plain) == L"note"; })) << memoText(plain);
}

// A comment's memo, open inside the text, takes the caret by a real click;
// another text chosen in the text list and this one chosen again, the keys
// typed go on in the memo where they stopped, not into the text.
TEST_F(EditorPanelsScenarioTest, KeysGoOnInTheCommentsMemoAfterAnotherTextWasShown)
{
    QV_REQUIRE_EXTERNAL();
    CommandStack::execute(Command::createNewCommentCommand(text, Range(20, 4)));
    const auto comment = PassageRegistry::getLastComment();
    ASSERT_NE(comment, nullptr);
    CommandStack::execute(Command::createNewDocumentCommand(comment, L"A remark on the passage.", {0}));
    const auto memo = comment->getMemo();
    ASSERT_TRUE(memo);
    editor->setMemosShown(true);
    editor->applyMemosShown();
    qvtest::pumpEvents();
    Block* memoBlock = Block::firstOfDocument(editor->getFirstBlock(), memo.get());
    ASSERT_NE(memoBlock, nullptr) << "the memo is open in the text";
    editor->scrollToPosition(memo.get(), 0, 0, ScrollBar::SCROLL_PLAIN);
    qvtest::pumpEvents();
    const wxRect first = memoBlock->rectOfPosition(memoBlock->getStart());
    wxPoint origin;
    editor->getBlockAt(0, editor->getBlockTop(memoBlock) + 1, &origin);
    const wxPoint inMemo(origin.x + first.x + 1, origin.y - editor->getScrollPosition() + first.y + first.height / 2);
    qvtest::realClick(editor, inMemo);
    ASSERT_TRUE(qvtest::pumpUntil([&] {
        const auto caret = editor->getCaret();
        return caret && caret->document == memo && wxWindow::FindFocus() == editor;
    })) << "the click put the caret into the memo";
    const std::wstring memoBefore = memo->getRangeText(Range(0, memo->getLength()));
    const std::wstring textBefore = text->getRangeText(Range(0, text->getLength()));
    const int at = editor->getCaret()->position;

    const auto plain = DocumentRegistry::createText(L"Plain", std::vector<std::wstring>{L"Another text."}, project);
    CommandStack::execute(Command::createAddDocumentCommand(plain, project));
    qvtest::pumpEvents();
    const auto labelOf = [this](const Text::Ptr& shown) {
        for (TextLabel* label : frame->getTextList()->getLabels())
            if (label->showsText(shown))
                return label;
        return static_cast<TextLabel*>(nullptr);
    };
    for (const Text::Ptr& next : {plain, text}) {
        TextLabel* label = labelOf(next);
        ASSERT_NE(label, nullptr);
        qvtest::realClick(label, wxPoint(20, label->GetSize().y / 2));
        ASSERT_TRUE(qvtest::pumpUntil([&] { return frame->getShownText() == next; }, 5000));
    }
    ASSERT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() == editor; }));
    for (const char letter : std::string("OK"))
        qvtest::realKey(letter);
    const std::wstring typed = memoBefore.substr(0, std::size_t(at)) + L"ok" + memoBefore.substr(std::size_t(at));
    EXPECT_TRUE(qvtest::pumpUntil([&] { return memo->getRangeText(Range(0, memo->getLength())) == typed; }))
        << "the memo holds: " << wxString(memo->getRangeText(Range(0, memo->getLength()))).utf8_string();
    EXPECT_EQ(text->getRangeText(Range(0, text->getLength())), textBefore) << "the text is untouched";
}
