// Hints with "never show again": what the stored preference shows, what the
// check box stores, and the answer a silenced question gives.
#include "GuiTest.h"
#include "ModalRun.h"
#include "PreferenceManager.h"
#include "TempDir.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"

#include <wx/checkbox.h>

namespace {

class MessageHintsTest : public qvtest::DialogFixture<MessageDlg> {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        PreferenceManager::setPreferences(
            std::make_unique<PreferenceManager>(wxString(dir.file("prefs.pref").string())));
    }
    void TearDown() override
    {
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(""));
        DialogFixture::TearDown();
    }
    static wxCheckBox* findBox(MessageDlg* d)
    {
        for (wxWindow* child : d->getContentPanel()->GetChildren())
            if (auto* box = dynamic_cast<wxCheckBox*>(child))
                return box;
        return nullptr;
    }
    // Shows a yes/no question under the key; inside its loop the box is
    // ticked or not and the button `answer` clicked.
    int ask(bool tick, int answer, bool* hadBox = nullptr)
    {
        MessageDlg* d = MessageDlg::createYesNo(frame.frame(), "Merge the codes?");
        dialog = d;
        d->CallAfter([d, tick, answer, hadBox] {
            wxCheckBox* box = findBox(d);
            if (hadBox)
                *hadBox = box != nullptr;
            if (box)
                box->SetValue(tick);
            for (MessageButton* b : d->getButtons())
                if (b->GetId() == answer)
                    b->click();
        });
        const int result = showWithNeverShowAgain(d, "TEST_HINT");
        qvtest::pumpEvents();
        return result;
    }

    qvtest::TempDir dir;
};

TEST_F(MessageHintsTest, StoredValueDecidesTheCheckBox)
{
    PreferenceManager& prefs = PreferenceManager::preferences();
    bool hadBox = false;
    EXPECT_EQ(ask(false, ID_MSG_NO, &hadBox), ID_MSG_NO);
    EXPECT_TRUE(hadBox);
    EXPECT_EQ(prefs.getString("TEST_HINT"), "0");

    prefs.set("TEST_HINT", "2");
    EXPECT_EQ(ask(true, ID_MSG_YES, &hadBox), ID_MSG_YES);
    EXPECT_FALSE(hadBox);
    EXPECT_EQ(prefs.getString("TEST_HINT"), "2");
    EXPECT_FALSE(isMessageSuppressed(""));
}

TEST_F(MessageHintsTest, SilencedQuestionGivesTheAnswerChosenWhenSilencing)
{
    EXPECT_EQ(ask(true, ID_MSG_YES), ID_MSG_YES);
    EXPECT_TRUE(isMessageSuppressed("TEST_HINT"));
    // Saved at once, to the file.
    EXPECT_NE(qvtest::readFileBytes(dir.file("prefs.pref")).find("TEST_HINT=1"), std::string::npos);
    // Not shown again (the queued action never runs), and still "Yes".
    MessageDlg* d = MessageDlg::createYesNo(frame.frame(), "Merge the codes?");
    wxWeakRef<MessageDlg> gone(d);
    EXPECT_EQ(showWithNeverShowAgain(d, "TEST_HINT"), ID_MSG_YES);
    qvtest::pumpEvents();
    EXPECT_FALSE(gone);

    // Silenced without a stored answer (an older preference file): cancel.
    PreferenceManager::preferences().set("OLD_HINT", "1");
    EXPECT_EQ(showWithNeverShowAgain(MessageDlg::createOk(frame.frame(), "Hint"), "OLD_HINT"), ID_MSG_CANCEL);
}

} // namespace
