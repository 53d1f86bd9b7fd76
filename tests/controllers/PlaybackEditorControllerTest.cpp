// Playback from the transcript: time stamp clicks, the two playback hotkeys,
// the start estimated between time stamps, and the question when a text has no
// playable media file. The editor is a stand-in with the same interface.
#include "base/Constants.h"
#include "FakeMediaControl.h"
#include "GuiTest.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"
#include "controllers/PlaybackEditorController.h"
#include "data/Text.h"
#include "gui/DrawingUtils.h"
#include "gui/MediaPlayer.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvDialog.h"

#include <wx/app.h>

namespace {

using qvtest::FakeMediaControl;

class FakeEditor : public wxWindow, public EditorActionObserveable, public PlaybackEditor {
public:
    explicit FakeEditor(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}

    std::shared_ptr<Text> getPlaybackText() const override { return text; }
    Timestamp getClickedTimestamp() const override { return clicked; }
    std::shared_ptr<Document> getCaretDocument() const override { return caret >= 0 ? text : nullptr; }
    int getCaretPosition() const override { return caret; }
    wxWindow* getEditorWindow() override { return this; }
    EditorActionObserveable& getEditorActions() override { return *this; }

    std::shared_ptr<Text> text;
    Timestamp clicked;
    int caret = -1;
};

// "a b c ...": one-letter words, a word start at every even position.
std::shared_ptr<Text> wordsText(int words)
{
    std::wstring content;
    for (int i = 0; i < words; ++i)
        content += std::wstring(1, wchar_t(L'a' + i % 26)) + L" ";
    return std::make_shared<Text>(L"Interview", std::vector<std::wstring>{content}, nullptr, nullptr);
}

class PlaybackEditorControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(""));
        PreferenceManager::preferences().setInt(PLAYER_SEEK, 2000);
        PreferenceManager& texts = PreferenceManager::texts();
        texts.set("ERROR_NO_MEDIA_ASSOCIATON",
                  "No media file associated. Do you want to associate a media file to the transcript?");
        texts.set("ERROR_MEDIA_NOT_EXISTS_AND_ASK_FOR_OTHER",
                  "File %ls does not exist at specified location. Would you like to assign an other media file to your text?");
        HotkeyManager::getInstance()->init(wxString(dir.path().string()) + "/");
        auto owned = std::make_unique<FakeMediaControl>();
        fake = owned.get();
        player = new MediaPlayer(frame.frame(), std::move(owned));
        controller->setMediaPlayer(player);
        qvtest::writeFileBytes(dir.file("interview.wav"), "RIFF");
        media = dir.file("interview.wav").string();
        editor = new FakeEditor(frame.frame());
        editor->text = wordsText(40);
        editor->text->setMediaPath(media.ToStdWstring());
        controller->addEditor(editor);
    }
    void TearDown() override
    {
        controller->setMediaPlayer(nullptr);
        controller->setMediaFileChooser({});
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    }
    // Sends a key press through the application's event catchers; true when
    // it went on to its window.
    bool press(int keyCode)
    {
        wxKeyEvent event = madeKeyEvent(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetEventObject(editor);
        return GlobalEventCatcher::dispatchEvent(event, nullptr);
    }
    // Answers the next yes/no question with `answer`; `asked` receives its text.
    void answerNextQuestion(int answer, wxString* asked)
    {
        wxTheApp->CallAfter([answer, asked] {
            for (QvDialog* open : QvDialog::getOpenDialogs())
                if (auto* question = dynamic_cast<MessageDlg*>(open)) {
                    *asked = question->getTexts().front()->getFullText();
                    for (QvButton* button : question->getButtons())
                        if (button->GetId() == answer)
                            button->click();
                }
        });
    }

    qvtest::TestFrame frame;
    qvtest::TempDir dir;
    PlaybackEditorController* controller = PlaybackEditorController::getInstance();
    FakeMediaControl* fake = nullptr;
    MediaPlayer* player = nullptr;
    FakeEditor* editor = nullptr;
    wxString media;
};

TEST_F(PlaybackEditorControllerTest, ClickedTimeStampPlaysFromItsTime)
{
    // The editor was never activated: the click names its editor itself.
    editor->clicked = Timestamp(61500);
    editor->notify(EditorAction::TIMESTAMP_CLICKED);
    EXPECT_TRUE(player->isLoaded(media));
    fake->completeLoad();
    EXPECT_EQ(player->getPosition(), 61500);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(PlaybackEditorControllerTest, StartIsEstimatedByWordsBetweenTheStamps)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stamps; // position, milliseconds
        int caret;
        int expected;
    };
    const Case cases[] = {
        // 30 words between the stamps, 10 up to the caret: 4 words earlier at 1 s a word.
        {"speaking rate", {{0, 60000}, {60, 90000}}, 20, 66000},
        {"caret within four words", {{0, 60000}, {60, 90000}}, 6, 60000},
        {"before the first stamp: the start at 0 ms", {{20, 10000}, {60, 50000}}, 10, 1000},
        {"no stamp after the caret", {{0, 60000}}, 20, -1},
        {"stamps out of order", {{0, 60000}, {60, 30000}}, 30, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Text> text = wordsText(40);
        for (const auto& [position, ms] : c.stamps)
            text->addTimestamp(position, ms);
        EXPECT_EQ(PlaybackEditorController::estimatePlaybackStart(*text, c.caret), c.expected);
    }
}

TEST_F(PlaybackEditorControllerTest, PlayHotkeyPlaysFromTheCaretOfTheActiveEditor)
{
    editor->text->addTimestamp(0, 60000);
    editor->text->addTimestamp(60, 90000);
    editor->caret = 20;
    editor->notify(EditorAction::ACTIVE);
    EXPECT_FALSE(press(WXK_F9)) << "the hotkey is consumed";
    fake->completeLoad();
    EXPECT_EQ(player->getPosition(), 66000);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(PlaybackEditorControllerTest, PlayPauseToggles)
{
    editor->caret = 20; // no stamp after it: resume where the player stands
    editor->notify(EditorAction::ACTIVE);
    player->playAt(media, 10000);
    fake->completeLoad();

    EXPECT_FALSE(press(WXK_F4));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getPosition(), 10000) << "pausing moves nothing";

    EXPECT_FALSE(press(WXK_F4));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->getPosition(), 8000) << "resumes PLAYER_SEEK before the pause";
}

TEST_F(PlaybackEditorControllerTest, OnlyThePlaybackHotkeysAreConsumed)
{
    EXPECT_TRUE(press('A'));
    EXPECT_TRUE(press(WXK_F5));
    // Without an active editor nothing can play; the keys are still consumed.
    EXPECT_FALSE(press(WXK_F9));
    EXPECT_FALSE(press(WXK_F4));
    EXPECT_FALSE(player->isLoaded(media));

    // A destroyed editor is no longer the current one.
    editor->caret = 0;
    editor->notify(EditorAction::ACTIVE);
    ASSERT_EQ(controller->getCurrentEditor(), editor);
    editor->Destroy();
    qvtest::pumpEvents();
    EXPECT_EQ(controller->getCurrentEditor(), nullptr);
    EXPECT_FALSE(press(WXK_F9));
}

TEST_F(PlaybackEditorControllerTest, UnplayableMediaAsksForAnotherFile)
{
    const std::string replacement = dir.file("moved.wav").string();
    qvtest::writeFileBytes(replacement, "RIFF");
    int choices = 0;
    controller->setMediaFileChooser([&](wxWindow* parent, const std::shared_ptr<Text>& text) {
        ++choices;
        EXPECT_EQ(parent, editor);
        text->setMediaPath(wxString(replacement).ToStdWstring());
        return true;
    });
    struct Case {
        const char* what;
        std::wstring path;
        int answer;
        wxString question;
        bool plays;
    };
    const Case cases[] = {
        {"no media path, answered no", L"", ID_MSG_NO,
         "No media file associated. Do you want to associate a media file to the transcript?", false},
        {"moved file, answered yes", wxString(dir.file("gone/old.mp3").string()).ToStdWstring(), ID_MSG_YES,
         "File old.mp3 does not exist at specified location. Would you like to assign an other media file to your text?",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->openAndPlay(media); // whatever played before is closed first
        editor->text->setMediaPath(c.path);
        editor->clicked = Timestamp(3000);
        wxString asked;
        answerNextQuestion(c.answer, &asked);
        editor->notify(EditorAction::TIMESTAMP_CLICKED);
        qvtest::pumpEvents();
        EXPECT_EQ(asked, c.question);
        EXPECT_EQ(player->isLoaded(replacement), c.plays);
        EXPECT_FALSE(player->isLoaded(media));
    }
    EXPECT_EQ(choices, 1);
}

} // namespace
