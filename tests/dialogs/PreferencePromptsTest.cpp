// The default prompts are the system's message dialogs: a yes/no question
// answers with the button clicked, a message lists its further lines.
#include "AnsweredDialogs.h"
#include "GuiTest.h"
#include "dialogs/PreferencePrompts.h"
#include "gui/MessageDlg.h"
#include "gui/ModalScope.h"

namespace {

using qvtest::AnsweredDialogs;

// Every test has to leave neither an open dialog nor a current modal window behind, since either
// would carry over into the next test.
class PreferencePromptsTest : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }
    void TearDown() override
    {
        qvtest::pumpEvents();
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
        EXPECT_EQ(ModalScope::getCurrentWindow(), nullptr);
    }

    qvtest::TestFrame frame;
};

TEST_F(PreferencePromptsTest, QuestionAnswersWithTheButtonClicked)
{
    // Both answers are tried, so a prompt that returned a fixed value would fail one round.
    for (int answer : {ID_MSG_YES, ID_MSG_NO}) {
        SCOPED_TRACE(answer);
        // Set up before the question is asked, because the call returns only after a button was
        // pressed. A new recorder each round keeps the count at one.
        AnsweredDialogs dialogs(AnsweredDialogs::press(answer));
        EXPECT_EQ(PreferencePrompts::get().askYesNo(frame.frame(), "Move hotkey?"), answer);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].texts, std::vector<wxString>{"Move hotkey?"});
        EXPECT_EQ(dialogs.shown[0].parent, frame.frame());
    }
}

TEST_F(PreferencePromptsTest, MessageShowsItsLinesBelowIt)
{
    // One recorder serves both calls and keeps the dialogs in the order shown. The second call
    // passes no further lines, so its text stands alone.
    AnsweredDialogs dialogs(AnsweredDialogs::press(ID_MSG_OK));
    PreferencePrompts::get().showMessage(frame.frame(), "Reset, except:", {"Monospace texts", "Backup path"});
    PreferencePrompts::get().showMessage(frame.frame(), "Restart to apply.");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].texts, (std::vector<wxString>{"Reset, except:", "Monospace texts", "Backup path"}));
    EXPECT_EQ(dialogs.shown[1].texts, std::vector<wxString>{"Restart to apply."});
}

} // namespace
