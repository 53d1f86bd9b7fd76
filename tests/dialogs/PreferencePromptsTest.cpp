// The default prompts are the system's message dialogs: a yes/no question
// answers with the button clicked, a message lists its further lines.
#include "GuiTest.h"
#include "dialogs/PreferencePrompts.h"
#include "gui/MessageDlg.h"
#include "gui/ModalScope.h"

#include <wx/app.h>

namespace {

using qvtest::pumpEvents;

class PreferencePromptsTest : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }
    void TearDown() override
    {
        pumpEvents();
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
        EXPECT_EQ(ModalScope::getCurrentWindow(), nullptr);
    }
    // Queues what the user does once the dialog is up: records its texts and
    // clicks the button with the id.
    void answerWith(int buttonId)
    {
        wxTheApp->CallAfter([this, buttonId] {
            ASSERT_EQ(QvDialog::getOpenDialogs().size(), 1u);
            auto* dialog = dynamic_cast<MessageDlg*>(QvDialog::getOpenDialogs()[0]);
            ASSERT_NE(dialog, nullptr);
            for (MessageText* text : dialog->getTexts())
                texts.push_back(text->getFullText());
            for (MessageButton* button : dialog->getButtons())
                if (button->GetId() == buttonId)
                    button->click();
        });
    }

    qvtest::TestFrame frame;
    std::vector<wxString> texts;
};

TEST_F(PreferencePromptsTest, QuestionAnswersWithTheButtonClicked)
{
    for (int answer : {ID_MSG_YES, ID_MSG_NO}) {
        SCOPED_TRACE(answer);
        texts.clear();
        answerWith(answer);
        EXPECT_EQ(PreferencePrompts::get().askYesNo(frame.frame(), "Move hotkey?"), answer);
        EXPECT_EQ(texts, std::vector<wxString>{"Move hotkey?"});
    }
}

TEST_F(PreferencePromptsTest, MessageShowsItsLinesBelowIt)
{
    answerWith(ID_MSG_OK);
    PreferencePrompts::get().showMessage(frame.frame(), "Reset, except:", {"Monospace texts", "Backup path"});
    EXPECT_EQ(texts, (std::vector<wxString>{"Reset, except:", "Monospace texts", "Backup path"}));

    texts.clear();
    answerWith(ID_MSG_OK);
    PreferencePrompts::get().showMessage(frame.frame(), "Restart to apply.");
    EXPECT_EQ(texts, std::vector<wxString>{"Restart to apply."});
}

} // namespace
