// Hints with "never show again": what the stored preference shows, what the
// check box stores, and the answer a silenced question gives.
#include "GuiTest.h"
#include "ModalRun.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"
#include "gui/GuiContext.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"
#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"
#include "gui/UrlOpener.h"

#include <wx/app.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>

namespace {

// Gives each test its own preference file. SetUp installs preferences backed by a file in `dir`
// and TearDown replaces them, both through the process-wide PreferenceManager, so an answer stored
// by one test does not reach the next. The members are destroyed after TearDown, so the directory
// still exists when the file-backed preferences are replaced.
class MessageHintsTest : public qvtest::DialogFixture<MessageDlg> {
protected:
    GuiContext desktop;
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
    static QvCheckBox* findBox(MessageDlg* d)
    {
        for (wxWindow* child : d->getContentPanel()->GetChildren())
            if (auto* box = dynamic_cast<QvCheckBox*>(child))
                return box;
        return nullptr;
    }
    // Shows a yes/no question under the key; inside its loop the box is
    // ticked or not and the button `answer` clicked.
    int ask(bool tick, int answer, bool* hadBox = nullptr)
    {
        MessageDlg* d = MessageDlg::createYesNo(frame.frame(), "Merge the codes?");
        dialog = d;
        // Queued before the loop starts, because showWithNeverShowAgain blocks until the dialog
        // ends. The call is queued on the dialog itself, so it is dropped together with a dialog
        // that is destroyed unshown, and `*hadBox` then keeps its old value.
        d->CallAfter([d, tick, answer, hadBox] {
            QvCheckBox* box = findBox(d);
            if (hadBox)
                *hadBox = box != nullptr;
            if (box)
                box->setChecked(tick);
            for (QvButton* b : d->getButtons())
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
    // With nothing stored the box is offered. Left unticked it stores "0", which lets the question
    // appear again.
    EXPECT_EQ(ask(false, ID_MSG_NO, &hadBox), ID_MSG_NO);
    EXPECT_TRUE(hadBox);
    EXPECT_EQ(prefs.getString("TEST_HINT"), "0");

    // With "2" stored the question still appears but has no check box, so the requested tick has
    // nothing to act on and the value stays "2".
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
    // Turns null once the dialog is destroyed. The caller hands the dialog over and does not
    // delete it; events are pumped before the check because wxWidgets may put off the deletion of
    // a top-level window.
    wxWeakRef<MessageDlg> gone(d);
    EXPECT_EQ(showWithNeverShowAgain(d, "TEST_HINT"), ID_MSG_YES);
    qvtest::pumpEvents();
    EXPECT_FALSE(gone);

    // Silenced without a stored answer (an older preference file): cancel.
    PreferenceManager::preferences().set("OLD_HINT", "1");
    EXPECT_EQ(showWithNeverShowAgain(MessageDlg::createOk(frame.frame(), "Hint"), "OLD_HINT"), ID_MSG_CANCEL);
}

TEST_F(MessageHintsTest, UpgradeNoticeOpensThePageOfTheLanguage)
{
    std::vector<wxString> opened;
    desktop.urlOpener = recordingUrlOpener([&](const wxString& url) { opened.push_back(url); });
    struct Case {
        const char* language;
        const char* silenced;
        int answer;
        const char* urlEnd; // empty: nothing opened
    };
    // "de" and "en" lead to different pages, "fr" is answered with OK and opens nothing, and the
    // last row is silenced: no notice appears, so its ID_DOWNLOAD is not clicked.
    const Case cases[] = {
        {"de", "0", ID_DOWNLOAD, "/downloads"},
        {"en", "0", ID_DOWNLOAD, "/english/downloads-en"},
        {"fr", "0", ID_MSG_OK, ""},
        {"de", "1", ID_DOWNLOAD, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.silenced);
        opened.clear();
        PreferenceManager& prefs = PreferenceManager::preferences();
        prefs.set("LANGUAGE", c.language);
        prefs.set("SHOW_UPGRADE_NOTIFICATION", c.silenced);
        // An answer is stored in each round, so the silenced row also shows that a remembered
        // answer opens no page.
        prefs.set(wxString("SHOW_UPGRADE_NOTIFICATION") + hintAnswerSuffix, "122");
        bool shown = false;
        // The notice is the dialog that opens next; answer it from its loop.
        wxTheApp->CallAfter([&] {
            for (QvDialog* open : QvDialog::getOpenDialogs())
                if (auto* d = dynamic_cast<MessageDlg*>(open)) {
                    shown = true;
                    for (QvButton* b : d->getButtons())
                        if (b->GetId() == c.answer)
                            b->click();
                }
        });
        showUpgradeNotice(frame.frame(), 7);
        // In the silenced round no loop runs the queued call, so it runs here, finds no MessageDlg
        // and leaves `shown` false. It must run before the round ends, since it refers to `shown`
        // and `c`.
        qvtest::pumpEvents();
        EXPECT_EQ(shown, std::string(c.silenced) == "0");
        if (*c.urlEnd) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_TRUE(opened[0].EndsWith(c.urlEnd)) << opened[0];
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
    desktop.urlOpener = nullptr;
}

TEST_F(MessageHintsTest, HyperlinkOpensItsAddress)
{
    std::vector<wxString> opened;
    desktop.urlOpener = recordingUrlOpener([&](const wxString& url) { opened.push_back(url); });
    const wxString url = "https://example.org/manual";
    bool found = false;
    // showHyperlinkMessage builds its dialog itself, so the test finds it through the list of open
    // dialogs once the loop runs.
    wxTheApp->CallAfter([&] {
        for (QvDialog* open : QvDialog::getOpenDialogs())
            if (auto* d = dynamic_cast<MessageDlg*>(open)) {
                for (wxWindow* child : d->getContentPanel()->GetChildren())
                    if (auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(child)) {
                        found = true;
                        EXPECT_EQ(link->GetURL(), url);
                        EXPECT_EQ(link->GetNormalColour(), wxColour(150, 192, 232));
                        wxHyperlinkEvent event(link, link->GetId(), link->GetURL());
                        link->GetEventHandler()->ProcessEvent(event);
                    }
                // Ends the modal loop; without a click showHyperlinkMessage would not return.
                d->getButtons().front()->click();
            }
    });
    showHyperlinkMessage(frame.frame(), "See the manual.", url, "LINK_HINT");
    qvtest::pumpEvents();
    EXPECT_TRUE(found);
    EXPECT_EQ(opened, std::vector<wxString>{url});
    desktop.urlOpener = nullptr;
}

TEST(FillNumber, ReplacesOnlyTheFirstNumberPlaceholder)
{
    // The later %s and %d stay as text, whereas a printf call would look for arguments for them.
    EXPECT_EQ(fillNumber("Version %d is out (%s, %d)", 7), "Version 7 is out (%s, %d)");
    EXPECT_EQ(fillNumber("No number", 7), "No number");
}

} // namespace
