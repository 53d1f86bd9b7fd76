// The dialogs behind the questions of the headless code: which texts and
// buttons each shows, and how the pressed button maps back to the answer.
#include "../commands/FusionFixture.h"
#include "AnsweredDialogs.h"
#include "commands/PromptContext.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/FusionProjectDifferenceDlg.h"
#include "dialogs/QuestionDialogs.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/GuiContext.h"
#include "gui/QvTextCtrl.h"

#include <wx/panel.h>

namespace {

using qvtest::AnsweredDialogs;

// Ids and captions are compared as whole lists, so a changed order of the buttons fails a test as
// well as a changed caption.
const std::vector<std::pair<int, wxString>> yesNo = {{ID_MSG_YES, "Yes"}, {ID_MSG_NO, "No"}};
const std::vector<std::pair<int, wxString>> okOnly = {{ID_MSG_OK, "OK"}};
const std::vector<std::pair<int, wxString>> okCancel = {{ID_MSG_OK, "OK"}, {ID_MSG_CANCEL, "Cancel"}};

// The English texts are set up before the frame and stay for the whole test, because the expected
// captions and messages below are written out in English.
class QuestionDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }
    void TearDown() override
    {
        qvtest::pumpEvents();
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    }

    qvtest::EnglishTexts english;
    qvtest::TestFrame frame;
};

TEST_F(QuestionDialogsTest, YesNoQuestionsMapTheButtonToTheAnswer)
{
    const std::vector<std::wstring> paths = {L"/home/ana/interviews/third.txt", L"/home/ana/b.docx"};
    struct Case {
        const char* what;
        // The question is kept as a function so that it runs only after the recorder that answers
        // it is in place.
        std::function<bool()> ask;
        AnsweredDialogs::Act act;
        bool answer;
        wxString text;
    };
    TimestampPromptDialog timestamps;
    RefiMessageDialogs refi(frame.frame());
    const wxString refiQuestion =
        "The project names files outside its package:\n/home/ana/interviews/third.txt\n/home/ana/b.docx\n"
        "Should these files be read?";
    // Each question is answered in three ways. Escape has to count as No, so closing the dialog
    // without choosing never gives consent.
    const Case cases[] = {
        {"time stamps: yes", [&] { return timestamps.confirm(L"[hh:mm:ss]", L"Use [hh:mm:ss]?"); },
         AnsweredDialogs::press(ID_MSG_YES), true, "Use [hh:mm:ss]?"},
        {"time stamps: no", [&] { return timestamps.confirm(L"[hh:mm:ss]", L"Use [hh:mm:ss]?"); },
         AnsweredDialogs::press(ID_MSG_NO), false, "Use [hh:mm:ss]?"},
        {"time stamps: Escape", [&] { return timestamps.confirm(L"[hh:mm:ss]", L"Use [hh:mm:ss]?"); },
         AnsweredDialogs::cancel(), false, "Use [hh:mm:ss]?"},
        {"outside file: yes", [&] { return refi.allowExternalFiles(paths); }, AnsweredDialogs::press(ID_MSG_YES), true,
         refiQuestion},
        {"outside file: no", [&] { return refi.allowExternalFiles(paths); }, AnsweredDialogs::press(ID_MSG_NO), false,
         refiQuestion},
        {"outside file: Escape", [&] { return refi.allowExternalFiles(paths); }, AnsweredDialogs::cancel(), false,
         refiQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredDialogs answers(c.act);
        EXPECT_EQ(c.ask(), c.answer);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].texts, std::vector<wxString>{c.text});
        EXPECT_EQ(answers.shown[0].buttons, yesNo);
        // The refusing button is the default, whatever the case then presses, so agreeing takes a
        // deliberate choice.
        EXPECT_EQ(answers.shown[0].defaultButton, ID_MSG_NO);
        qvtest::pumpEvents();
    }
}

TEST_F(QuestionDialogsTest, MessagesShowTheTextWithOneOkButton)
{
    // The report ends with a line break and is compared exactly, so the dialog must pass the text
    // on without trimming it.
    const wxString report = "Import finished with warnings:\nSelections left out: 2\n";
    const wxString fileError = "The file 'a.rtf' is either corrupted or does not match the supported format";
    RefiMessageDialogs refi(frame.frame());
    ImportMessageDialogs import;
    struct Case {
        const char* what;
        std::function<void()> show;
        wxString text;
        // The window the dialog is expected to have as its parent; null where the message is shown
        // without one.
        wxWindow* parent;
    };
    const Case cases[] = {
        {"exchange report, over its window", [&] { refi.showMessage(report); }, report, frame.frame()},
        // The import also reports before the main window exists.
        {"file error, without a parent", [&] { import.showFileError(fileError); }, fileError, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredDialogs answers(AnsweredDialogs::press(ID_MSG_OK));
        c.show();
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].texts, std::vector<wxString>{c.text});
        EXPECT_EQ(answers.shown[0].buttons, okOnly);
        EXPECT_EQ(answers.shown[0].parent, c.parent);
        qvtest::pumpEvents();
    }
}

// Through the headless entry points, once the program installed the dialogs.
TEST_F(QuestionDialogsTest, InstalledDialogsAnswerTheHeadlessCode)
{
    // Both contexts live until the end of the test, so the installed dialogs are in place for
    // every call below.
    GuiContext program;
    PromptContext prompts;
    installQuestionDialogs(prompts, program);
    AnsweredDialogs answers(AnsweredDialogs::press(ID_MSG_YES));
    EXPECT_TRUE(confirmTimestampPattern(L"#hh:mm:ss#"));
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].texts,
              std::vector<wxString>{"The timestamp format #hh:mm:ss# was recognized. Should this be used?"});
    // The import's file error waits for its OK instead of going to the log.
    AnsweredDialogs ok(AnsweredDialogs::press(ID_MSG_OK));
    importMessages().showFileError("The file 'b.docx' is either corrupted or does not match the supported format");
    ASSERT_EQ(ok.shown.size(), 1u);
    EXPECT_EQ(ok.shown[0].buttons, okOnly);
    // A file that is missing: the program's own message, never the toolkit's.
    AnsweredDialogs missing(AnsweredDialogs::press(ID_MSG_OK));
    // The answer has to be false although the dialog was closed with OK: the button only confirms
    // the message and does not make the file readable.
    EXPECT_FALSE(checkFileReadable(nullptr, "/nonexistent/qv-missing.txt"));
    ASSERT_EQ(missing.shown.size(), 1u);
    EXPECT_EQ(missing.shown[0].buttons, okOnly);
}

// Looks only at the direct children of the content panel and returns the first text field, or null
// if there is none. A field nested in a further panel would not be found.
QvTextCtrl* findField(QvDialog& dialog)
{
    for (wxWindow* child : dialog.getContentPanel()->GetChildren())
        if (auto* field = dynamic_cast<QvTextCtrl*>(child))
            return field;
    return nullptr;
}

// Feeds the key in through GlobalEventCatcher instead of calling the control directly. The event
// object names the control the key comes from, so it has to be set before the dispatch.
void sendKey(wxWindow* source, wxEventType type, int key)
{
    wxKeyEvent event = madeKeyEvent(type);
    event.m_keyCode = key;
    event.SetEventObject(source);
    GlobalEventCatcher::dispatchEvent(event, nullptr);
}

TEST_F(QuestionDialogsTest, OriginLabelIsTakenOnlyOnOk)
{
    // Each case types "Second wave" into the field and then answers.
    struct Case {
        const char* what;
        std::function<void(QvDialog&, QvTextCtrl*)> answer;
        bool result;
        // The label expected after the call. It is passed in as "interviews" and may change only
        // when the dialog is confirmed.
        std::wstring label;
    };
    const Case cases[] = {
        {"OK", [](QvDialog& d, QvTextCtrl*) { AnsweredDialogs::press(ID_MSG_OK)(d); }, true, L"Second wave"},
        {"Enter in the field keeps the typed label",
         [](QvDialog&, QvTextCtrl* field) {
             // Both the press and the release are sent, as a real keystroke would bring them, and
             // the label typed before has to survive both.
             sendKey(field->getTextCtrl(), wxEVT_KEY_DOWN, WXK_RETURN);
             sendKey(field->getTextCtrl(), wxEVT_KEY_UP, WXK_RETURN);
         },
         true, L"Second wave"},
        {"CANCEL", [](QvDialog& d, QvTextCtrl*) { AnsweredDialogs::press(ID_MSG_CANCEL)(d); }, false, L"interviews"},
        {"Escape", [](QvDialog& d, QvTextCtrl*) { d.cancel(); }, false, L"interviews"},
    };
    FusionQuestionDialogs questions(frame.frame());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxString before;
        AnsweredDialogs answers([&](QvDialog& dialog) {
            QvTextCtrl* field = findField(dialog);
            // A failed ASSERT leaves only this callback and not the whole test; it guards the uses
            // of the field that follow.
            ASSERT_NE(field, nullptr);
            // Read before the field is overwritten, to show that the dialog opens with the label
            // it was given.
            before = field->getValue();
            field->setValue("Second wave");
            c.answer(dialog, field);
        });
        // Both input and output of the question, so every case starts again from the same label.
        std::wstring label = L"interviews";
        EXPECT_EQ(questions.askOriginLabel(label), c.result);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(before, "interviews");
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].texts,
                  (std::vector<wxString>{"Fusion identifier",
                                         "Quarvelyn identifies added comments and memos with the file name. You "
                                         "can enter an alternative name here."}));
        EXPECT_EQ(answers.shown[0].buttons, okCancel);
        qvtest::pumpEvents();
    }
}

TEST_F(QuestionDialogsTest, DifferencesGoOnOnlyWithOk)
{
    auto text = std::make_shared<Text>(L"Interview 4", std::vector<std::wstring>{L"first"}, nullptr, nullptr);
    const std::vector<TextDifference> differences = {{text, 3}};
    FusionQuestionDialogs questions(frame.frame());
    // Cancel and Escape have to give the same answer; only OK lets the fusion go on.
    const std::pair<AnsweredDialogs::Act, bool> cases[] = {
        {AnsweredDialogs::press(ID_MSG_OK), true},
        {AnsweredDialogs::press(ID_MSG_CANCEL), false},
        {AnsweredDialogs::cancel(), false},
    };
    for (const auto& [act, result] : cases) {
        AnsweredDialogs answers(act);
        EXPECT_EQ(questions.confirmDifferences(differences), result);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].buttons, okCancel);
        // Cancel is the default here, although the label question offers the same two buttons.
        EXPECT_EQ(answers.shown[0].defaultButton, ID_MSG_CANCEL);
        qvtest::pumpEvents();
    }
}

} // namespace

namespace {

// The whole fusion, asked through the dialogs: the answer of each decides
// whether anything of the other project arrives.
TEST_F(QuestionDialogsTest, FusionAskedThroughTheDialogs)
{
    struct Case {
        const char* what;
        // The button pressed in each of the two dialogs, the label first. The second value has no
        // effect if the label is cancelled, because the differences are then not asked about.
        int labelAnswer, differencesAnswer;
        bool fused;
        std::vector<std::wstring> titles;
        size_t questions;
    };
    const Case cases[] = {
        {"both answered OK", ID_MSG_OK, ID_MSG_OK, true, {L"Interview 4", L"Interview 4 [second wave]"}, 2},
        {"the differences cancelled", ID_MSG_OK, ID_MSG_CANCEL, false, {L"Interview 4"}, 2},
        {"the label cancelled", ID_MSG_CANCEL, ID_MSG_OK, false, {L"Interview 4"}, 1},
    };
    FusionQuestionDialogs questions(frame.frame());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both projects are made anew for each case, because a successful fusion adds a text to
        // the target and would spoil the next comparison.
        Project::Ptr target = ProjectRegistry::createProject();
        Project::Ptr source = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(target);
        fusiontest::text(target, L"Interview 4", {L"one", L"two", L"three"});
        // The same title with a different third paragraph: that is what brings up the question
        // about differences.
        fusiontest::text(source, L"Interview 4", {L"one", L"two", L"other"});
        std::vector<wxString> paragraphTexts;
        AnsweredDialogs answers([&](QvDialog& dialog) {
            // One callback answers both dialogs and tells them apart by type. Any other dialog is
            // taken for the label question and has to contain a text field.
            if (auto* list = dynamic_cast<FusionProjectDifferenceDlg*>(&dialog)) {
                for (QvLabel* label : list->getParagraphLabels())
                    paragraphTexts.push_back(label->getFullText());
                AnsweredDialogs::press(c.differencesAnswer)(dialog);
                return;
            }
            findField(dialog)->setValue("second wave");
            AnsweredDialogs::press(c.labelAnswer)(dialog);
        });
        // The typed label wins over the name passed in: the added text is called "Interview 4
        // [second wave]", with no trace of "wave-2".
        EXPECT_EQ(fuseProject(target, source, L"wave-2", questions), c.fused);
        EXPECT_EQ(fusiontest::titles(target), c.titles);
        EXPECT_EQ(answers.shown.size(), c.questions);
        if (c.questions == 2) {
            // Paragraphs are counted from 1: "one" and "two" agree, and "three" against "other" is
            // the first difference, hence paragraph 3. The check is made only where the second
            // dialog was shown, as the list is otherwise empty.
            EXPECT_EQ(paragraphTexts, std::vector<wxString>{"From paragraph 3"});
        }
        ProjectRegistry::closeProject(target);
        // Lets pending window deletions run before the next case opens its dialogs.
        qvtest::pumpEvents();
    }
}

} // namespace
