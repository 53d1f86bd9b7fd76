// The preferences tests: stores on a private folder with the real defaults
// and English texts, the hotkey table, and stand-ins that record what the
// preferences dialog shows and opens and answer at once.
#pragma once

#include "../base/PreferenceTestSupport.h"
#include "GuiTest.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"
#include "dialogs/DialogContext.h"
#include "dialogs/PreferencePrompts.h"
#include "gui/MessageDlg.h"
#include "gui/GuiContext.h"
#include "gui/UrlOpener.h"
#include "EnglishTexts.h"

#include <wx/log.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace qvtest {

// Records every message, question and folder choice; answers questions from
// a queue (NO when it is empty) and the folder chooser with `folder`.
class RecordingPrompts : public PreferencePrompts {
public:
    int askYesNo(wxWindow* parent, const wxString& question) override
    {
        questions.push_back(question);
        parents.push_back(parent);
        if (answers.empty())
            return ID_MSG_NO;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(wxWindow* parent, const wxString& message, const std::vector<wxString>& lines) override
    {
        messages.push_back(message);
        messageLines.push_back(lines);
        parents.push_back(parent);
        if (whileShown)
            whileShown();
    }
    wxString chooseFolder(wxWindow*, const wxString& message, const wxString& start) override
    {
        folderRequests.push_back({message, start});
        return folder;
    }

    std::vector<wxString> questions;
    std::vector<wxString> messages;
    std::vector<std::vector<wxString>> messageLines;
    std::vector<wxWindow*> parents;
    std::vector<std::pair<wxString, wxString>> folderRequests;
    std::deque<int> answers;
    wxString folder;
    // Runs inside each message, as code would while a modal message is up.
    std::function<void()> whileShown;
};

// Fresh stores for each test; the windows under test must be gone before
// TearDown replaces the stores.
class PreferenceStores {
public:
    PreferenceStores()
    {
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
        qvtest::useEnglishTexts();
        const wxString folder = wxString(dir.path().string()) + "/";
        // The folder starts empty: no warnings about the missing files.
        wxLogNull quiet;
        initPreferences(folder);
        HotkeyManager::getInstance()->init(folder);
        dialogContext.preferencePrompts = prompts;
        desktop.urlOpener = recordingUrlOpener([this](const wxString& url) { openedUrls.push_back(url); });
    }
    ~PreferenceStores()
    {
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
    }
    PreferenceStores(const PreferenceStores&) = delete;
    PreferenceStores& operator=(const PreferenceStores&) = delete;

    static PreferenceManager& preferences() { return PreferenceManager::preferences(); }
    static HotkeyManager& hotkeys() { return *HotkeyManager::getInstance(); }
    // What prefs.pref holds on disk.
    std::string prefsFile() const { return readFileBytes(dir.file("prefs.pref")); }

    TempDir dir;
    std::shared_ptr<RecordingPrompts> prompts = std::make_shared<RecordingPrompts>();
    std::vector<wxString> openedUrls;
    GuiContext desktop;
    DialogContext dialogContext;
};

// Rows under test on a shown white frame; destroyed before the stores go.
class RowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.show();
        frame->SetBackgroundColour(*wxWHITE);
    }
    void TearDown() override
    {
        frame->DestroyChildren();
        pumpEvents();
    }

    PreferenceStores stores;
    TestFrame frame{wxSize(600, 200)};
};

} // namespace qvtest
