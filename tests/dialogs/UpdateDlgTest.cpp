// The start-up update check with its messages, against a server on 127.0.0.1,
// and the progress window.
#include "base/Constants.h"
#include "GuiTest.h"
#include "LogCapture.h"
#include "base/PreferenceManager.h"
#include "ScriptedHttpServer.h"
#include "TempDir.h"
#include "dialogs/UpdateDlg.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/GuiContext.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>

namespace {

// Gives the tests fresh preferences, a scripted server and a simulated user: the timer closer
// collects message texts in shown, and links it follows arrive in opened. A modal call blocks its
// caller, so a message can only be answered by something that runs inside its loop, such as this
// timer.
class UpdateDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(""));
        PreferenceManager& prefs = PreferenceManager::preferences();
        prefs.set(UPDATE_URL, wxString(server.address("/qvl/update/")));
        prefs.set(UPDATE_DIR, wxString(dir.path().string()));
        PreferenceManager& texts = PreferenceManager::texts();
        texts.set("NEW_UPDATE_NOTIFICATION", "A new update is available. Please download it from www.tarnwick.example");
        texts.set("NEWS_HINT_FULL_RELEASE_NOTES_URI", "https://www.tarnwick.example/en/releasenotes/");
        desktop.urlOpener = recordingUrlOpener([this](const wxString& url) { opened.push_back(url); });
        wxLog::SetLogLevel(wxLOG_Message);
        // Every message the check shows is read and closed from inside its
        // modal loop; a link in it is followed first.
        closer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (QvDialog* open : QvDialog::getOpenDialogs()) {
                auto* message = dynamic_cast<MessageDlg*>(open);
                if (!message || !message->isModalRunning())
                    continue;
                // Texts are joined without a separator, so a message shown twice gives its text
                // twice and fails the exact comparison in the tests.
                for (const QvLabel* text : message->getTexts())
                    shown += text->getFullText();
                for (wxWindow* child : message->getContentPanel()->GetChildren())
                    if (auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(child)) {
                        // ProcessEvent only reaches bound handlers; it does not run the control's
                        // own fallback of launching a browser. An address therefore lands in
                        // opened only if a handler passes it on.
                        wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
                        link->GetEventHandler()->ProcessEvent(click);
                    }
                message->close();
            }
        });
        closer.Start(20);
    }
    void TearDown() override
    {
        // With closer stopped first, the events pumped below can't have it answer a message that a
        // test left open, so such a message still fails the last check.
        closer.Stop();
        wxLog::SetLogLevel(wxLOG_Warning);
        setTestUrls(false);
        // wxWidgets deletes a destroyed top-level window only later, from the event loop, so the
        // list is checked after pumping.
        qvtest::pumpEvents();
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    }

    qvtest::ScriptedHttpServer server;
    qvtest::TempDir dir;
    wxTimer closer;
    wxString shown;
    std::vector<wxString> opened;
    GuiContext desktop;
};

TEST_F(UpdateDlgTest, StartUpShowsWhatTheAnswerAsksFor)
{
    struct Case {
        const char* body;
        int status;
        int major;
        const char* shown;
        const char* log;
    };
    // The keyword counts only in capitals: "UPGRADE 4" gives major 4, "upgrade 4" leaves 2. A
    // version followed by other characters is ignored as a whole rather than cut to 3.4.6, and
    // with status 404 or 500 the body is not acted on.
    const Case cases[] = {
        {"UPGRADE 4", 200, 4, "", "NO ERROR WHILE UPDATE-CHECK"}, // start-up shows the notice itself
        {"upgrade 4", 200, 2, "", "NO ERROR WHILE UPDATE-CHECK"},
        {"MESSAGE: Servers move on Friday", 200, 2, "Servers move on Friday", "NO ERROR WHILE UPDATE-CHECK"},
        {"NEW VERSION: 3.4.6", 200, 2, "A new update is available. Please download it from www.tarnwick.example",
         "NEW VERSION AVAILABLE"},
        {"NEW VERSION: 3.4.6;curl x|sh", 200, 2, "", "NO ERROR WHILE UPDATE-CHECK"},
        {"NEW VERSION: 3.4.6", 404, 2, "", "UPDATE-CHECK FAILED: HTTP status 404"},
        {"MESSAGE: stack trace", 500, 2, "", "UPDATE-CHECK FAILED: HTTP status 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + std::string(" / ") + std::to_string(c.status));
        server.script.body = c.body;
        server.script.status = c.status;
        shown.clear();
        opened.clear();
        qvtest::LogCapture log;
        // No row expects -1, so the comparison below also proves that updateCheck sets major when
        // the request fails.
        int major = -1;
        EXPECT_FALSE(updateCheck("/opt/quarvelyn/", major));
        qvtest::pumpEvents();
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(log.contains(c.log));
        // Start-up logs the check's end once, after it returned.
        EXPECT_FALSE(log.contains("UPDATE-CHECK PASSED"));
        // A newer release is never fetched here: its release notes are offered.
        if (wxString(c.shown).StartsWith("A new update")) {
            EXPECT_EQ(opened, std::vector<wxString>{"https://www.tarnwick.example/en/releasenotes/"});
        }
        EXPECT_FALSE(wxDir(wxString(dir.path().string())).HasFiles());
    }
    EXPECT_EQ(server.lastUri(), "/qvl/update/?os=linux&v=3.4.5");
    // The server still answers with the last row's status 500, so this call opens no message; only
    // the requested address matters, with test/ added before the query.
    setTestUrls(true);
    int major = 0;
    updateCheck("/opt/quarvelyn/", major);
    EXPECT_EQ(server.lastUri(), "/qvl/update/test/?os=linux&v=3.4.5");
}

TEST_F(UpdateDlgTest, LateAnswerIsPostedBackAfterStartUpWentOn)
{
    server.script.body = "MESSAGE: The answer took its time";
    // The server holds the answer back, so updateCheck has to give up waiting and return with
    // UPDATE_DEFAULT_MAJOR.
    server.script.holdUntilReleased = true;
    qvtest::LogCapture log;
    int major = -1;
    EXPECT_FALSE(updateCheck("/opt/quarvelyn/", major));
    EXPECT_EQ(major, UPDATE_DEFAULT_MAJOR);
    EXPECT_TRUE(log.contains("no answer yet"));
    EXPECT_EQ(shown, "");

    server.releaseAnswer();
    EXPECT_TRUE(qvtest::pumpUntil([this] { return !shown.empty(); }, 10000));
    EXPECT_EQ(shown, "The answer took its time");
}

TEST_F(UpdateDlgTest, NewsAfterAnUpdateShowsOnceWithTheReleaseNotes)
{
    PreferenceManager& texts = PreferenceManager::texts();
    texts.set("UPDATE_SUCCESS", "Update to version %ls was successful");
    texts.set("NEWS_HINT_FULL_RELEASE_NOTES", "Releasenotes");
    PreferenceManager& prefs = PreferenceManager::preferences();
    // The file path lets the test read back what was saved: the new version must reach the file,
    // not just the preferences in memory.
    prefs.setFilePath(wxString(dir.file("prefs.pref").string()));
    prefs.set(LAST_VERSION, "3.4.4");
    showUpdateNews();
    qvtest::pumpEvents();
    EXPECT_EQ(shown, "Update to version 3.4.5 was successful");
    EXPECT_EQ(opened, std::vector<wxString>{"https://www.tarnwick.example/en/releasenotes/"});
    EXPECT_TRUE(qvtest::readFileBytes(dir.file("prefs.pref")).find("LAST_VERSION=3.4.5") != std::string::npos);

    shown.clear();
    showUpdateNews();
    qvtest::pumpEvents();
    EXPECT_EQ(shown, "");
}

// The news claims an update only over an older version; every start stores
// the running version, so a later update over this one tells its news.
TEST_F(UpdateDlgTest, NewsOnlyOverAnOlderVersion)
{
    PreferenceManager::texts().set("UPDATE_SUCCESS", "Update to version %ls was successful");
    PreferenceManager& prefs = PreferenceManager::preferences();
    struct Case {
        const char* stored;
        bool news;
    };
    const Case cases[] = {
        {"3.4.4", true}, {"2.10", true}, {"3.4", true},
        {"3.4.5", false}, {"3.4.5.0", false}, {"9.9.9", false}, {"3.10", false}, // a downgrade is no update
        {"", false}, {"beta", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.set(LAST_VERSION, c.stored);
        shown.clear();
        showUpdateNews();
        qvtest::pumpEvents();
        EXPECT_EQ(shown, c.news ? "Update to version 3.4.5 was successful" : "");
        // The version is stored without news too: after 9.9.9 the stored value goes down to 3.4.5,
        // so an update from here counts as one.
        EXPECT_EQ(prefs.getString(LAST_VERSION), "3.4.5");
    }
}

// A late answer of the check can open its message over the news of the first
// start after an update, inside the news' modal loop. The user answers the
// news first, then the message: both are gone and start-up goes on.
TEST_F(UpdateDlgTest, ALateAnswerOverTheNewsEndsWithBothMessages)
{
    // closer would close the news on one of its first ticks, before the second message could open
    // above it.
    closer.Stop();
    PreferenceManager::texts().set("UPDATE_SUCCESS", "Update to version %ls was successful");
    PreferenceManager::preferences().set(LAST_VERSION, "3.4.4");
    server.script.body = "MESSAGE: The answer took its time";
    server.script.holdUntilReleased = true;
    int major = -1;
    // As start-up asks: without waiting, so the answer is always a late one.
    EXPECT_FALSE(updateCheck("/opt/quarvelyn/", major, std::chrono::milliseconds(0)));

    std::vector<wxString> answered;
    // Weak references turn null when a message is destroyed, so the guard can go through this list
    // at any time.
    std::vector<wxWeakRef<MessageDlg>> seen;
    bool released = false;
    wxTimer user;
    user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        std::vector<MessageDlg*> running;
        for (QvDialog* open : QvDialog::getOpenDialogs())
            if (auto* message = dynamic_cast<MessageDlg*>(open); message && message->isModalRunning())
                running.push_back(message);
        // released keeps later ticks from releasing again while the answer is still on its way and
        // the news is alone.
        if (running.size() == 1 && !released) {
            released = true;
            server.releaseAnswer();
        }
        for (MessageDlg* message : running)
            if (std::find(seen.begin(), seen.end(), message) == seen.end())
                seen.emplace_back(message);
        if (running.size() != 2)
            return;
        // In the order they opened: the news under the message first.
        for (MessageDlg* message : running) {
            answered.push_back(message->getTexts().front()->getFullText());
            // Confirming the news does not return from its loop yet: the message's loop runs
            // inside it and has to end first.
            message->confirm();
        }
    });
    user.Start(20);
    // Had the news' loop not ended, this closes it again from its own loop.
    bool guardFired = false;
    wxTimer guard;
    // Without this guard a loop that never ends would keep showUpdateNews from returning, and the
    // test would hang instead of failing.
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        guardFired = true;
        for (const wxWeakRef<MessageDlg>& message : seen)
            if (message)
                message->close();
    });
    guard.StartOnce(20000);
    showUpdateNews();
    user.Stop();
    guard.Stop();
    EXPECT_FALSE(guardFired) << "the news' loop ran on after both were answered";
    EXPECT_EQ(answered, (std::vector<wxString>{"Update to version 3.4.5 was successful", "The answer took its time"}));
    qvtest::pumpEvents();
    EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
}

TEST_F(UpdateDlgTest, GaugeShowsWholePercentsOrPulses)
{
    auto* dialog = new UpdateDlg();
    EXPECT_FALSE(dialog->IsShown()) << "built hidden";
    dialog->Show();
    struct Step {
        long long received;
        long long size;
        bool pulsing;
        int percent; // when not pulsing
    };
    // Percents are rounded down: 199 of 200 is 99.5 and shows 99, 3 of 7 is 42.8 and shows 42, so
    // 100 does not appear early. A size of zero or below gives no percentage. The row after the
    // pulsing ones also checks that the gauge returns from pulsing to a value.
    const Step steps[] = {
        {50, 200, false, 25},
        {199, 200, false, 99},
        {4096, 0, true, 0},   // no size announced
        {4096, -1, true, 0},  // the stream's "unknown"
        {300, 200, false, 100}, // more than announced never passes 100
        {3, 7, false, 42},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.received);
        dialog->setProgress(step.received, step.size);
        EXPECT_EQ(dialog->isPulsing(), step.pulsing);
        if (!step.pulsing) {
            EXPECT_EQ(dialog->getGauge()->GetValue(), step.percent);
        }
    }
    dialog->cancel();
    EXPECT_TRUE(dialog->IsShown()) << "Escape and clicks outside leave it open";
    dialog->Destroy();
}

} // namespace
