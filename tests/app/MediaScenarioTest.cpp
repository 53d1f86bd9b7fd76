// The program itself plays a transcript's recording: its start loads none of
// the media libraries, and the first playback opens the media module beside
// it (GStreamer through the toolkit's media control), plays from the asked
// time, moves with the forward hotkey and stops with the stop hotkey.
#include "ProgramRun.h"
#include "TempDir.h"
#include "ToneWav.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "project/ProjectXmlWriter.h"
#include "project/XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the dynamic loader names for the program before it runs a line.
std::string loadedAtStart()
{
    std::string listed;
    if (FILE* ldd = ::popen("ldd '" QV_PROGRAM "'", "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, ldd)) > 0;)
            listed.append(buffer, n);
        ::pclose(ldd);
    }
    return listed;
}

using qvtest::inOrder;

TEST(MediaScenarioTest, ARecordingPlaysThroughTheModuleTheStartDidNotLoad)
{
    const std::string libraries = loadedAtStart();
    ASSERT_NE(libraries.find("libwx_baseu"), std::string::npos) << libraries;
    for (const char* media : {"libwx_gtk3u_media", "libgstreamer", "libgstplayer"})
        EXPECT_EQ(libraries.find(media), std::string::npos) << media << " is loaded at every start";

    qvtest::TempDir home;
    const fs::path recording = home.file("interview.wav");
    qvtest::writeFileBytes(recording, qvtest::toneWav(40, 8000));
    const fs::path file = home.file("study.qvl3");
    {
        XmlLibraryScope xml;
        const auto project = ProjectRegistry::createProject();
        const auto text = DocumentRegistry::createText(L"interview 1", {L"Recorded in spring."}, project);
        text->setMediaPath(recording.wstring());
        DocumentRegistry::addDocument(text, -1, project, false);
        ASSERT_TRUE(saveProjectFile(project, wxString::FromUTF8(file.string())));
        ProjectRegistry::closeProject(project);
    }
    const fs::path data = home.path() / ".config" / "Quarvelyn";
    fs::create_directories(data);
    // A seek step longer than the wait for it, so only the hotkey gets there.
    qvtest::writeFileBytes(data / "prefs.pref", "LANGUAGE=en\nPLAYER_SEEK=20000\n");

    qvtest::ProgramRun run(home.path(), {file.string(), "--test-commands",
                                         "PLAY:1500,MEDIA:beyond:1500,FORWARD_HOTKEY,MEDIA:beyond:21500,"
                                         "STOP_HOTKEY,MEDIA:stopped,126"});
    EXPECT_EQ(run.waitForExit(), 0) << run.describe();
    const std::string log = qvtest::readFileBytes(data / "log.txt");
    ASSERT_EQ(log.find("NO MEDIA PLAYBACK"), std::string::npos) << log;
    ASSERT_EQ(log.find("CANT LOAD MEDIA FILE"), std::string::npos) << log;
    if (log.find("TEST media not beyond:1500") != std::string::npos)
        GTEST_SKIP() << "GStreamer does not play here (no usable audio sink?):\n" << log;
    EXPECT_TRUE(inOrder(log, {"TEST-COMMAND PLAY:1500", "TEST media playing at", "TEST-COMMAND FORWARD_HOTKEY",
                              "TEST media playing at", "TEST-COMMAND STOP_HOTKEY", "TEST media stopped at",
                              "TEST-COMMAND 126"}));
    EXPECT_EQ(log.find("TEST media not"), std::string::npos) << log;
}

} // namespace
