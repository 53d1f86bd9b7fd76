// The media player over a scripted control (loading, pending positions,
// seeking, failures) and once over the real GStreamer back end with a WAV
// file the test writes itself.
#include "FakeMediaControl.h"
#include "GuiTest.h"
#include "LogCapture.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"
#include "ToneWav.h"
#include "base/Constants.h"
#include "gui/MediaModule.h"
#include "gui/MediaPlayer.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvDialog.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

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
        texts.set("NO_MEDIA_PLAYBACK", "There is currently no media-playback on this platform available");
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

    // The two ways the player is asked to play a file, by name.
    std::vector<std::pair<const char*, std::function<void()>>> playsOf(const wxString& path)
    {
        return {{"openAndPlay", [this, path] { player->openAndPlay(path); }},
                {"playAt", [this, path] { player->playAt(path, 4000); }}};
    }

    // A player over the real back end, playing a six-second tone written to
    // `path` from `from` ms on; nullptr, with the reason in `skipped`, where
    // this machine cannot play it.
    MediaPlayer* playRealTone(const std::string& path, int from, std::string& skipped)
    {
        qvtest::writeFileBytes(path, qvtest::toneWav(6, 8000));
        auto* real = new MediaPlayer(frame.frame());
        if (!real->getControl().getWindow()) {
            skipped = "the toolkit's GStreamer media back end cannot be created here";
            return nullptr;
        }
        real->playAt(path, from);
        if (!real->isLoaded(path)) {
            skipped = "GStreamer cannot load a WAV file here (no wavparse plugin?)";
            return nullptr;
        }
        // Loading completes asynchronously; the pending position is applied then.
        if (!qvtest::pumpUntil([&] { return real->isPlaying() && real->getPosition() >= from; }, 8000)) {
            skipped = "GStreamer does not play here (no usable audio sink?); position " +
                      std::to_string(real->getPosition());
            return nullptr;
        }
        return real;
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
    for (const auto& [name, play] : playsOf("/media/missing.wav")) {
        SCOPED_TRACE(name);
        const wxString shown = runAnsweringLoadError(play);
        EXPECT_EQ(shown, "/media/missing.wav could not be loaded. This issue may be caused by:\n"
                         "wrong path to media file - Please check association to the transcript\n"
                         "a suitable codec is missing on your system\n");
        EXPECT_EQ(player->getPosition(), -1);
        EXPECT_EQ(player->getPendingPosition(), -1);
    }
}

// Without its back end the player names the missing module in the log and
// says that nothing plays, never that the path or a codec is wrong.
TEST_F(MediaPlayerTest, WithoutTheBackEndPlayingSaysThatNothingPlays)
{
    fake->unavailable = "/opt/qv/libqv_media.so: cannot open shared object file";
    for (const auto& [name, play] : playsOf("/media/a.wav")) {
        SCOPED_TRACE(name);
        qvtest::LogCapture log;
        EXPECT_EQ(runAnsweringLoadError(play), "There is currently no media-playback on this platform available\n");
        EXPECT_TRUE(log.contains("NO MEDIA PLAYBACK:\t/opt/qv/libqv_media.so: cannot open shared object file"));
        EXPECT_FALSE(player->isLoaded("/media/a.wav"));
        EXPECT_EQ(player->getPosition(), -1);
        EXPECT_EQ(player->getPendingPosition(), -1);
    }
    // Whoever holds the player may say it elsewhere (the main window: in its
    // status line).
    std::vector<wxString> told;
    player->setUnavailablePresenter([&told](const wxString& reason) { told.push_back(reason); });
    player->playAt("/media/a.wav", 4000);
    EXPECT_EQ(told, std::vector<wxString>{fake->unavailable});
    EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
}

// The module is looked for in one folder under one name; whatever stands
// there in its place is refused with the loader's reason, never run.
TEST(MediaModuleTest, OnlyTheModuleWithItsEntryIsTaken)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> place;
        const char* reason;
    };
    const Case cases[] = {
        {"no module", [](const std::filesystem::path&) {}, "No such file"},
        {"not a library", [](const std::filesystem::path& file) { qvtest::writeFileBytes(file, std::string(256, 'x')); },
         "invalid ELF header"},
        // A real library, already loaded by the tests: it opens, but has no entry.
        {"another library",
         [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/lib/x86_64-linux-gnu/libc.so.6", file);
         },
         "no qvCreateMediaControl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::TempDir dir;
        const std::filesystem::path file = dir.file(MediaModule::fileName);
        c.place(file);
        const MediaModule module = openMediaModule(wxString::FromUTF8(dir.path().string()));
        EXPECT_EQ(module.create, nullptr);
        const wxString named = wxString::FromUTF8(file.string());
        EXPECT_TRUE(module.problem.StartsWith(named + ": ")) << module.problem;
        EXPECT_FALSE(module.problem.StartsWith(named + ": " + named)) << "named once: " << module.problem;
        EXPECT_TRUE(module.problem.Contains(c.reason)) << module.problem;
    }
}

// The module the build puts beside the program (and beside the tests) opens
// and gives the toolkit's control.
TEST(MediaModuleTest, TheModuleBesideTheProgramGivesTheToolkitsControl)
{
    const MediaModule& module = programMediaModule();
    ASSERT_NE(module.create, nullptr) << module.problem;
    EXPECT_EQ(&programMediaModule(), &module) << "opened once";
    const wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    EXPECT_EQ(openMediaModule(folder).create, module.create);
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

// The toolkit's control takes a target before the start as one past the end:
// the player asks for the start itself, whatever the control does with it.
TEST_F(MediaPlayerTest, RewindNearTheStartAsksForTheStart)
{
    player->playAt("/media/a.wav", 1500);
    fake->completeLoad();
    player->pause();
    struct Step {
        bool forward;
        const char* call;
        int expected;
    };
    const Step steps[] = {
        {false, "seek 0 from start", 0}, // 1500 less 2000
        {false, "seek 0 from start", 0}, // already at the start
        {true, "seek 2000 from start", 2000},
        {false, "seek 0 from start", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.call);
        step.forward ? player->seekForward() : player->seekBackward();
        EXPECT_EQ(fake->calls.back(), step.call);
        EXPECT_EQ(player->getPosition(), step.expected);
    }
}

// The toolkit's control reports a seek's target only a moment after it was
// asked: rewinds pressed in a quick row still go back one step each, and the
// position asked meanwhile (the time-stamp key's) is where they lead, until
// the control reports a place of its own again.
TEST_F(MediaPlayerTest, QuickSeeksCountFromWhereTheLastOneLeads)
{
    const auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    player->setClock([now] { return *now; });
    player->playAt("/media/a.wav", 20000);
    fake->completeLoad();
    fake->seeksLag = true;
    struct Step {
        const char* what;
        std::function<void()> act;
        int position;
    };
    const Step steps[] = {
        {"five rewinds, none reported",
         [this] {
             for (int i = 0; i < 5; ++i)
                 player->seekBackward();
             EXPECT_EQ(fake->unreported, (std::vector<long long>{18000, 16000, 14000, 12000, 10000}));
         },
         10000},
        {"the control reports them and plays on",
         [this] {
             fake->reportSeeks();
             fake->position += 400;
         },
         10400},
        {"two rewinds, the first reported",
         [this] {
             player->seekBackward();
             player->seekBackward();
             fake->reportSeeks(1);
         },
         6400},
        {"the second reported", [this] { fake->reportSeeks(); }, 6400},
        {"a click on a time stamp, not reported", [this] { player->playAt("/media/a.wav", 30000); }, 30000},
        {"the control never reports it, a while after", [now] { *now += MediaPlayer::SEEK_LANDING; }, 6400},
        {"a rewind, then stop",
         [this] {
             player->seekBackward();
             player->stop();
         },
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(player->getPosition(), step.position);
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

TEST_F(MediaPlayerTest, RealBackEndPlaysAWavFromTheAskedPosition)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("tone.wav").string();
    std::string skipped;
    MediaPlayer* real = playRealTone(path, 1500, skipped);
    if (!real)
        GTEST_SKIP() << skipped;
    EXPECT_EQ(real->getPendingPosition(), -1);
    const int started = real->getPosition();
    EXPECT_TRUE(qvtest::pumpUntil([&] { return real->getPosition() >= started + 300; }, 8000))
        << "the position stayed at " << real->getPosition();
    // The stop key stops, and the file stays loaded: the stopped pipeline's
    // missing length is no failure of the file.
    std::vector<wxString> reported;
    real->setLoadErrorPresenter([&reported](const wxString& failed) { reported.push_back(failed); });
    real->stop();
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !real->isPlaying(); }, 8000));
    real->playAt(path, 1000);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return real->isPlaying() && real->getPosition() >= 1000; }, 8000))
        << "played again at " << real->getPosition();
    EXPECT_TRUE(real->isLoaded(path));
    EXPECT_TRUE(reported.empty());
    real->setLoadErrorPresenter(nullptr);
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

// Rewinding past the start on the real back end lands at the start; it once
// jumped to the end of the file.
TEST_F(MediaPlayerTest, RealBackEndRewindPastTheStartLandsAtTheStart)
{
    qvtest::TempDir dir;
    std::string skipped;
    MediaPlayer* real = playRealTone(dir.file("tone.wav").string(), 1000, skipped);
    if (!real)
        GTEST_SKIP() << skipped;
    real->pause();
    ASSERT_TRUE(qvtest::pumpUntil([&] { return !real->isPlaying(); }, 8000));
    const int before = real->getPosition();
    ASSERT_LT(before, 2000);
    real->seekBackward();
    // The seek settles asynchronously; a position past the start but before
    // the pause point would do, the end of the file would not.
    qvtest::pumpUntil([&] { return real->getPosition() < before; }, 8000);
    EXPECT_LT(real->getPosition(), before) << "rewinding from " << before << " ms";
    real->unload();
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !real->isPlaying(); }, 8000));
    real->Destroy();
    qvtest::pumpEvents();
}

// Five rewinds in a row on the real back end: the position asked at once is
// where the last one leads, and playback goes on from there.
TEST_F(MediaPlayerTest, RealBackEndQuickRewindsLeadWhereThePositionSays)
{
    qvtest::TempDir dir;
    std::string skipped;
    MediaPlayer* real = playRealTone(dir.file("tone.wav").string(), 5000, skipped);
    if (!real)
        GTEST_SKIP() << skipped;
    PreferenceManager::preferences().setInt(PLAYER_SEEK, 800);
    const int before = real->getPosition();
    for (int i = 0; i < 5; ++i)
        real->seekBackward();
    const int asked = real->getPosition();
    EXPECT_GE(asked, before - 4000);
    EXPECT_LT(asked, before - 4000 + 300) << "from " << before;
    EXPECT_TRUE(qvtest::pumpUntil([&] { return real->getPosition() >= asked + 200; }, 8000));
    EXPECT_LT(real->getPosition(), before) << "playing on from the rewound place";
    real->unload();
    EXPECT_TRUE(qvtest::pumpUntil([&] { return !real->isPlaying(); }, 8000));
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
    qvtest::writeFileBytes(path, qvtest::toneWav(6, 8000));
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


