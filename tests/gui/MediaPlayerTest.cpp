// The media player over a scripted control (loading, pending positions,
// seeking, failures) and once over the real GStreamer back end with a WAV
// file the test writes itself.
#include "FakeMediaControl.h"
#include "GuiTest.h"
#include "LogCapture.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"
#include "base/Constants.h"
#include "gui/MediaPlayer.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvDialog.h"

#include <wx/app.h>

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

using qvtest::FakeMediaControl;

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(""));
        PreferenceManager::preferences().setInt(PLAYER_SEEK, 2000);
        PreferenceManager& texts = PreferenceManager::texts();
        texts.set("ERROR_CANT_LOAD_MEDIA_1", "%ls could not be loaded. This issue may be caused by:");
        texts.set("ERROR_CANT_LOAD_MEDIA_2", "wrong path to media file - Please check association to the transcript");
        texts.set("ERROR_CANT_LOAD_MEDIA_3", "a suitable codec is missing on your system");
        auto owned = std::make_unique<FakeMediaControl>();
        fake = owned.get();
        player = new MediaPlayer(frame.frame(), std::move(owned));
        wxLog::SetLogLevel(wxLOG_Message);
    }
    void TearDown() override
    {
        wxLog::SetLogLevel(wxLOG_Warning);
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    }
    // Runs `action`; a load error message shown meanwhile is read and closed
    // from inside its modal loop. Returns its texts, one per line.
    wxString runAnsweringLoadError(const std::function<void()>& action)
    {
        wxString shown;
        wxTheApp->CallAfter([&shown] {
            for (QvDialog* open : QvDialog::getOpenDialogs()) {
                if (auto* message = dynamic_cast<MessageDlg*>(open)) {
                    for (const QvLabel* text : message->getTexts())
                        shown += text->getFullText() + "\n";
                    message->close();
                }
            }
        });
        action();
        qvtest::pumpEvents();
        return shown;
    }

    qvtest::TestFrame frame;
    FakeMediaControl* fake = nullptr;
    MediaPlayer* player = nullptr;
};

TEST_F(MediaPlayerTest, OpeningTheLoadedFileAgainNeitherStopsNorReloads)
{
    EXPECT_TRUE(player->open("/media/a.wav"));
    fake->completeLoad();
    fake->calls.clear();
    EXPECT_TRUE(player->open("/media/a.wav"));
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(player->isLoaded("/media/a.wav"));
    EXPECT_FALSE(player->isLoaded("/media/A.wav")) << "paths compare case-sensitively";
}

TEST_F(MediaPlayerTest, EveryCompletedLoadPlaysFromThePendingPositionOnce)
{
    player->playAt("/media/a.wav", 3000);
    EXPECT_EQ(fake->position, 0) << "a seek before the load completes has no effect";
    EXPECT_EQ(player->getPendingPosition(), 3000);
    fake->completeLoad();
    EXPECT_EQ(player->getPosition(), 3000);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->getPendingPosition(), -1);

    // A plain open of another file starts at its beginning and plays too.
    EXPECT_TRUE(player->open("/media/b.wav"));
    fake->completeLoad();
    EXPECT_EQ(player->getPosition(), 0);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(MediaPlayerTest, PositionAskedOfALoadedFileNeverCarriesOverToTheNextLoad)
{
    player->openAndPlay("/media/a.wav");
    fake->completeLoad();
    player->playAt("/media/a.wav", 5000);
    EXPECT_EQ(player->getPosition(), 5000) << "a loaded file seeks at once";
    EXPECT_EQ(player->getPendingPosition(), -1);

    player->openAndPlay("/media/b.wav");
    fake->completeLoad();
    EXPECT_EQ(player->getPosition(), 0);

    // A position still pending when another file opens is dropped as well.
    player->playAt("/media/c.wav", 7000);
    EXPECT_TRUE(player->open("/media/d.wav"));
    fake->completeLoad();
    EXPECT_EQ(player->getPosition(), 0);
}

TEST_F(MediaPlayerTest, FailedOpenLeavesNothingLoaded)
{
    player->openAndPlay("/media/a.wav");
    fake->completeLoad();
    fake->refused.insert("/media/missing.wav");
    qvtest::LogCapture log;
    EXPECT_FALSE(player->open("/media/missing.wav"));
    EXPECT_TRUE(log.contains("CANT LOAD MEDIA FILE:\t/media/missing.wav"));
    EXPECT_FALSE(player->isLoaded("/media/a.wav")) << "the previous file was stopped";
    EXPECT_EQ(player->getMediaPath(), "");
    EXPECT_EQ(player->getPosition(), -1);
    fake->calls.clear();
    player->seekForward();
    player->pause();
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(MediaPlayerTest, PlayingAFileThatCannotLoadShowsTheThreeLineMessage)
{
    fake->refused.insert("/media/missing.wav");
    using Play = std::function<void()>;
    const std::vector<std::pair<const char*, Play>> plays = {
        {"openAndPlay", [this] { player->openAndPlay("/media/missing.wav"); }},
        {"playAt", [this] { player->playAt("/media/missing.wav", 4000); }},
    };
    for (const auto& [name, play] : plays) {
        SCOPED_TRACE(name);
        const wxString shown = runAnsweringLoadError(play);
        EXPECT_EQ(shown, "/media/missing.wav could not be loaded. This issue may be caused by:\n"
                         "wrong path to media file - Please check association to the transcript\n"
                         "a suitable codec is missing on your system\n");
        EXPECT_EQ(player->getPosition(), -1);
        EXPECT_EQ(player->getPendingPosition(), -1);
    }
}

TEST_F(MediaPlayerTest, ForwardAndRewindUseTheCurrentSeekPreference)
{
    player->playAt("/media/a.wav", 10000);
    fake->completeLoad();
    PreferenceManager& prefs = PreferenceManager::preferences();
    struct Step {
        int seekPreference;
        bool forward;
        int expected;
    };
    const Step steps[] = {
        {2000, true, 12000},
        {2000, false, 10000},
        {500, false, 9500}, // a changed preference holds from the next key press
        {1000, true, 10500},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        prefs.setInt(PLAYER_SEEK, step.seekPreference);
        step.forward ? player->seekForward() : player->seekBackward();
        EXPECT_EQ(player->getPosition(), step.expected);
    }
}

TEST_F(MediaPlayerTest, UnloadPausesAndForgets)
{
    player->openAndPlay("/media/a.wav");
    fake->completeLoad();
    ASSERT_TRUE(player->isPlaying());
    player->unload();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getMediaPath(), "");
    EXPECT_EQ(player->getPosition(), -1);
}

TEST_F(MediaPlayerTest, WithoutALoadedFileNothingReachesTheControl)
{
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"pause", [this] { player->pause(); }},
        {"stop", [this] { player->stop(); }},
        {"seekForward", [this] { player->seekForward(); }},
        {"seekBackward", [this] { player->seekBackward(); }},
        {"unload", [this] { player->unload(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        operation();
        EXPECT_TRUE(fake->calls.empty());
        EXPECT_EQ(player->getPosition(), -1);
    }
}

// A file that loads but holds nothing playable is forgotten, logged and
// reported once, also when it was asked to play from a position.
TEST_F(MediaPlayerTest, AFileThatLoadsButCannotPlayIsForgottenAndReported)
{
    std::vector<wxString> reported;
    player->setLoadErrorPresenter([&reported](const wxString& path) { reported.push_back(path); });
    qvtest::LogCapture log;
    player->playAt("/media/noise.mp3", 3000);
    fake->failLoad();
    EXPECT_EQ(reported, std::vector<wxString>{"/media/noise.mp3"});
    EXPECT_TRUE(log.contains("CANT LOAD MEDIA FILE:\t/media/noise.mp3"));
    EXPECT_FALSE(player->isLoaded("/media/noise.mp3"));
    EXPECT_EQ(player->getPendingPosition(), -1);
    EXPECT_EQ(player->getPosition(), -1);

    // A failure reported after the player moved on concerns nothing loaded.
    fake->failLoad();
    EXPECT_EQ(reported.size(), 1u);
    // The next file loads and plays from its start, not the dropped position.
    player->openAndPlay("/media/a.wav");
    fake->completeLoad();
    EXPECT_TRUE(player->isLoaded("/media/a.wav"));
    EXPECT_EQ(player->getPosition(), 0);
}

// A mono 16-bit PCM WAV file of a 440 Hz tone.
std::string toneWav(int seconds, int rate)
{
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string bytes;
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes += "RIFF";
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))), 2);
    return bytes;
}

TEST_F(MediaPlayerTest, RealBackEndPlaysAWavFromTheAskedPosition)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("tone.wav").string();
    qvtest::writeFileBytes(path, toneWav(6, 8000));
    auto* real = new MediaPlayer(frame.frame());
    if (!real->getControl().getWindow())
        GTEST_SKIP() << "the toolkit's GStreamer media back end cannot be created here";
    real->playAt(path, 1500);
    if (!real->isLoaded(path))
        GTEST_SKIP() << "GStreamer cannot load a WAV file here (no wavparse plugin?)";
    // Loading completes asynchronously; the pending position is applied then.
    if (!qvtest::pumpUntil([&] { return real->isPlaying() && real->getPosition() >= 1500; }, 8000))
        GTEST_SKIP() << "GStreamer does not play here (no usable audio sink?); position "
                     << real->getPosition();
    EXPECT_EQ(real->getPendingPosition(), -1);
    const int started = real->getPosition();
    EXPECT_TRUE(qvtest::pumpUntil([&] { return real->getPosition() >= started + 300; }, 8000))
        << "the position stayed at " << real->getPosition();
    real->unload();
    // The pipeline changes state asynchronously.
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !real->isPlaying(); }, 8000));
    EXPECT_EQ(real->getPosition(), -1);

    // A file that is not there fails on the real back end too, and leaves
    // nothing loaded.
    const wxString missing = dir.file("moved-away.wav").string();
    EXPECT_EQ(runAnsweringLoadError([&] { real->openAndPlay(missing); }).BeforeFirst('\n'),
              missing + " could not be loaded. This issue may be caused by:");
    EXPECT_FALSE(real->isLoaded(missing));
    EXPECT_EQ(real->getPosition(), -1);
    real->Destroy();
    qvtest::pumpEvents();
}

// The main window's player: GStreamer starts with the first file, not with
// the window, and the load completes through the handlers the player gave
// before the control existed.
TEST_F(MediaPlayerTest, DeferredBackEndIsMadeByTheFirstLoad)
{
    auto* deferred = new MediaPlayer(frame.frame(), MediaPlayer::BackEnd::OnFirstLoad);
    EXPECT_EQ(deferred->getControl().getWindow(), nullptr);
    EXPECT_EQ(wxWindow::FindWindowByName("mediaCtrl", deferred), nullptr);
    // With nothing loaded the playback keys change nothing.
    deferred->seekForward();
    deferred->stop();
    EXPECT_FALSE(deferred->isPlaying());
    EXPECT_EQ(deferred->getPosition(), -1);

    qvtest::TempDir dir;
    const std::string path = dir.file("tone.wav").string();
    qvtest::writeFileBytes(path, toneWav(6, 8000));
    deferred->playAt(path, 1500);
    const wxWindow* control = deferred->getControl().getWindow();
    if (!control)
        GTEST_SKIP() << "the toolkit's GStreamer media back end cannot be created here";
    EXPECT_EQ(control->GetParent(), deferred);
    EXPECT_EQ(control->GetId(), MediaPlayer::mediaControlId);
    if (!deferred->isLoaded(path))
        GTEST_SKIP() << "GStreamer cannot load a WAV file here (no wavparse plugin?)";
    if (!qvtest::pumpUntil([&] { return deferred->isPlaying() && deferred->getPosition() >= 1500; }, 8000))
        GTEST_SKIP() << "GStreamer does not play here (no usable audio sink?); position "
                     << deferred->getPosition();
    EXPECT_EQ(deferred->getPendingPosition(), -1);
    deferred->unload();
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !deferred->isPlaying(); }, 8000));
    deferred->Destroy();
    qvtest::pumpEvents();
}

// Bytes that are no media, named as an MP3 file: GStreamer reports the load
// complete and then stops; the player forgets the file and says so.
TEST_F(MediaPlayerTest, RealBackEndReportsAnUndecodableFile)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("noise.mp3").string();
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>((i * 7919) % 251);
    qvtest::writeFileBytes(path, bytes);
    auto* real = new MediaPlayer(frame.frame());
    if (!real->getControl().getWindow())
        GTEST_SKIP() << "the toolkit's GStreamer media back end cannot be created here";
    std::vector<wxString> reported;
    real->setLoadErrorPresenter([&reported](const wxString& failed) { reported.push_back(failed); });
    real->openAndPlay(path);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !reported.empty(); }, 8000));
    EXPECT_EQ(reported, std::vector<wxString>{wxString(path)});
    EXPECT_FALSE(real->isLoaded(path));
    EXPECT_EQ(real->getPosition(), -1);
    real->Destroy();
    qvtest::pumpEvents();
}

} // namespace

