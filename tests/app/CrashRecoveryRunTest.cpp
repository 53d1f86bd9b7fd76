// The crash guard and the saving of the program itself: instances started,
// answered through --test-answers and ended by SIGTERM or SIGKILL, with a
// data folder of the test's own.
#include "app/core/CrashGuard.h"
#include "ProgramRun.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

#include <poll.h>
#include <sys/inotify.h>

namespace {

namespace fs = std::filesystem;
using qvtest::ProgramRun;
using qvtest::readFileBytes;
using qvtest::waitForText;
using qvtest::writeFileBytes;

// The id of a process that has ended.
int endedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

bool loads(const fs::path& file)
{
    QvProjectLoader loader;
    const bool loaded = loader.load(wxString::FromUTF8(file.string()));
    ProjectRegistry::closeProject(loader.getProject());
    return loaded;
}

// A project of some size: codes and long texts, so that a save takes a
// while and a kill can land inside it.
void writeLargeProject(const fs::path& file, int codes, int texts)
{
    const auto project = ProjectRegistry::createProject();
    const auto previous = ProjectRegistry::getCurrentProject();
    ProjectRegistry::setCurrentProject(project);
    for (int i = 0; i < codes; ++i)
        CommandStack::execute(Command::createNewCodeCommand(L"code " + std::to_wstring(i), project->getRootCode(), -1));
    const std::wstring paragraph(400, L'x');
    for (int t = 0; t < texts; ++t) {
        std::vector<std::wstring> paragraphs(300, L"Interview " + std::to_wstring(t) + L": " + paragraph);
        DocumentRegistry::addDocument(DocumentRegistry::createText(L"text " + std::to_wstring(t), paragraphs, project),
                                      -1, project, false);
    }
    ASSERT_TRUE(saveProjectFile(project, wxString::FromUTF8(file.string())));
    ProjectRegistry::setCurrentProject(previous);
    ProjectRegistry::closeProject(project);
}

// Watches a folder for the temporary file of a project file's save.
class TemporaryWatch {
public:
    explicit TemporaryWatch(const fs::path& folder) : fd(::inotify_init1(IN_CLOEXEC))
    {
        ::inotify_add_watch(fd, folder.c_str(), IN_CREATE);
    }
    ~TemporaryWatch() { ::close(fd); }
    TemporaryWatch(const TemporaryWatch&) = delete;
    TemporaryWatch& operator=(const TemporaryWatch&) = delete;

    // Returns as soon as one was created: the save is then about to write
    // its bytes, or writing them.
    bool wait()
    {
        alignas(inotify_event) char buffer[4096];
        pollfd ready{fd, POLLIN, 0};
        while (::poll(&ready, 1, 30000) == 1) {
            const ssize_t length = ::read(fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::string(event->name).find(".qvl3.tmp-qv") != std::string::npos)
                    return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

private:
    int fd;
};

class CrashRecoveryRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(autosave());
        writeFileBytes(data() / "prefs.pref", "LANGUAGE=en\n");
    }

    fs::path data() const { return home.path() / ".config" / "Quarvelyn"; }
    fs::path autosave() const { return data() / "autosave"; }
    fs::path log() const { return data() / "log.txt"; }
    fs::path lockOf(int pid) const { return autosave() / (std::to_string(pid) + ".lock"); }
    std::string answersFile(const std::string& lines) const
    {
        writeFileBytes(home.file("answers.txt"), lines);
        return home.file("answers.txt").string();
    }
    // Starts an instance and waits until its start-up has dealt with the
    // lock files; each start gets a log of its own.
    std::unique_ptr<ProgramRun> start(const std::vector<std::string>& arguments)
    {
        fs::remove(log());
        auto run = std::make_unique<ProgramRun>(home.path(), arguments);
        EXPECT_TRUE(waitForText(log(), "CRASHGUARD:")) << readFileBytes(home.file("output.txt"));
        return run;
    }
    std::vector<fs::path> lockFiles() const
    {
        std::vector<fs::path> result;
        for (const auto& entry : fs::directory_iterator(autosave()))
            if (entry.path().extension() == ".lock")
                result.push_back(entry.path());
        return result;
    }

    XmlLibraryScope xml;
    qvtest::ShellStores stores;
    qvtest::TempDir home;
};

TEST_F(CrashRecoveryRunTest, OnlyRecordsOfEndedRunsAreOffered)
{
    writeLargeProject(home.file("fixture.qvl3"), 1, 1);
    const std::string answers = answersFile("LOAD_LAST_PROJECT=232\n");
    auto first = start({"--test-answers", answers});
    writeFileBytes(lockOf(first->pid), "DIRTY_STATE=DIRTY\nLAST_SAVE=" + home.file("fixture.qvl3").string() + "\n");

    // A running instance's record is neither offered nor removed.
    auto second = start({"--test-answers", answers});
    EXPECT_EQ(readFileBytes(log()).find("TEST-DIALOG LOAD_LAST_PROJECT"), std::string::npos) << readFileBytes(log());
    EXPECT_TRUE(fs::exists(lockOf(first->pid)));
    EXPECT_EQ(second->terminate(), 0);

    // Once it ended, its record is offered, and so is that of an ended run
    // whose id another program has taken since (the guard goes by the
    // program, not the id alone).
    first->kill();
    const pid_t sleeper = ::fork();
    if (sleeper == 0) {
        ::execl("/bin/sleep", "sleep", "60", nullptr);
        ::_exit(127);
    }
    writeFileBytes(lockOf(sleeper), "LAST_SAVE=" + home.file("fixture.qvl3").string() + "\n");
    auto third = start({"--test-answers", answers});
    const std::string text = readFileBytes(log());
    std::size_t questions = 0;
    for (auto at = text.find("TEST-DIALOG LOAD_LAST_PROJECT -> 232"); at != std::string::npos;
         at = text.find("TEST-DIALOG LOAD_LAST_PROJECT -> 232", at + 1))
        ++questions;
    EXPECT_EQ(questions, 2u) << text;
    EXPECT_FALSE(fs::exists(lockOf(first->pid)));
    EXPECT_FALSE(fs::exists(lockOf(sleeper)));
    EXPECT_EQ(third->terminate(), 0);
    EXPECT_TRUE(lockFiles().empty()) << "a clean end removes the own lock file";
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);
}

TEST_F(CrashRecoveryRunTest, ARecordOfAnotherStartUnderALivePidIsOffered)
{
    writeLargeProject(home.file("fixture.qvl3"), 1, 1);
    const std::string answers = answersFile("LOAD_LAST_PROJECT=232\n");
    auto first = start({"--test-answers", answers});
    // A run that ended before had the pid the running instance got since:
    // its record names another start time than the instance's.
    writeFileBytes(lockOf(first->pid), "LAST_SAVE=" + home.file("fixture.qvl3").string() + "\nSTART_TIME=1\n");
    auto second = start({"--test-answers", answers});
    EXPECT_NE(readFileBytes(log()).find("TEST-DIALOG LOAD_LAST_PROJECT -> 232"), std::string::npos)
        << readFileBytes(log());
    EXPECT_FALSE(fs::exists(lockOf(first->pid)));
    EXPECT_EQ(second->terminate(), 0);
    EXPECT_EQ(first->terminate(), 0);
}

TEST_F(CrashRecoveryRunTest, AFileOnTheCommandLineIsOpenedAndNothingOffered)
{
    writeLargeProject(home.file("named file.qvl3"), 2, 1);
    const int ended = endedProcessId();
    writeFileBytes(lockOf(ended), "LAST_SAVE=" + home.file("named file.qvl3").string() + "\n");
    ProgramRun run(home.path(), {"--test-answers", answersFile("LOAD_LAST_PROJECT=231\n"),
                                 home.file("named file.qvl3").string()});
    // The loaded file is the run's record; the ended run's stays for later.
    bool recorded = false;
    for (int i = 0; i < 1200 && !recorded; ++i) {
        recorded = CrashGuard::readLockFileValue(LOCK_LAST_PROJECT, lockOf(run.pid).string()) ==
                   home.file("named file.qvl3").string();
        if (!recorded)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(recorded) << readFileBytes(log());
    EXPECT_EQ(run.terminate(), 0);
    EXPECT_EQ(readFileBytes(log()).find("TEST-DIALOG LOAD_LAST_PROJECT"), std::string::npos);
    EXPECT_TRUE(fs::exists(lockOf(ended)));
    EXPECT_FALSE(fs::exists(lockOf(run.pid)));
}

// What the open dialog takes opens so when named on the command line too (a
// file manager's "Open with"): an exchange package is imported and saved as
// a project, a text goes into the new project. Neither is read as a project
// file and called corrupted.
TEST_F(CrashRecoveryRunTest, AnExchangePackageOrATextNamedOnTheCommandLineIsImported)
{
    QV_REQUIRE_EXTERNAL();
    const fs::path saved = home.file("imported.qvl3");
    const std::string saveAs = "filedlg:PROJECT_SAVE_DLG_TITLE=" + saved.string() + "\n";
    const struct {
        const char* what;
        fs::path file;
        std::string answers;
        // The package's transcripts bring the time stamp question, a
        // dialog of the window's own.
        bool asksForTimeStamps;
        std::size_t texts;
    } cases[] = {
        {"exchange package", qvtest::externalDir() / "refi-qda/samples/qc-1.3.2_demo.qdpx", saveAs, true, 2},
        // Saved on the way out: a text import leaves the project unsaved.
        {"rtf text", qvtest::externalDir() / "docs/rtf/striprtf_Example_text.rtf",
         "SAVE_DIRTY_PROJECT=231\n" + saveAs, false, 1},
    };
    for (const auto& named : cases) {
        SCOPED_TRACE(named.what);
        fs::remove(saved);
        fs::remove(log());
        ProgramRun run(home.path(),
                       {"--test-answers", answersFile(named.answers), "--test-commands", "126", named.file.string()});
        if (named.asksForTimeStamps) {
            // The question is the program's window that is not the main one
            // (titled with the project); Return takes its first answer.
            std::string question;
            const bool asked = qvtest::waitFor([&] {
                std::istringstream ids(qvtest::xdotool("", "search --onlyvisible --pid " + std::to_string(run.pid) +
                                                               " --name ."));
                for (std::string id; ids >> id;)
                    if (qvtest::xdotool("", "getwindowname " + id).find(" - Quarvelyn") == std::string::npos)
                        question = id;
                return !question.empty();
            });
            ASSERT_TRUE(asked) << run.describe();
            qvtest::xdotool("", "mousemove --window " + question + " 10 10");
            qvtest::xdotool("", "windowfocus --sync " + question);
            qvtest::xdotool("", "key --clearmodifiers Return");
        }
        EXPECT_EQ(run.waitForExit(), 0) << run.describe();
        const std::string text = readFileBytes(log());
        EXPECT_EQ(text.find("TEST-DIALOG FILE_ERROR"), std::string::npos) << text;
        EXPECT_EQ(text.find("XERCES FATAL ERROR"), std::string::npos) << text;
        QvProjectLoader loader;
        ASSERT_TRUE(loader.load(wxString::FromUTF8(saved.string()))) << text;
        EXPECT_EQ(DocumentRegistry::getDocuments(loader.getProject()).size(), named.texts) << text;
        ProjectRegistry::closeProject(loader.getProject());
    }
}

// A command line of only a file (and switches without a value) has the file
// read as soon as the toolkit has started, before the log and the settings
// are set up; any other line has it read once the line is parsed. Either way
// the project reaches the window, and what the reading logged reaches the
// log, after its start and before the failure's report.
TEST_F(CrashRecoveryRunTest, AFileNamedAloneIsReadOnceTheToolkitHasStarted)
{
    writeLargeProject(home.file("named file.qvl3"), 2, 1);
    // The start-up's steps go to the output with their times.
    const std::vector<std::string> timed = {"QV_STARTUP_TIMES=1"};
    const auto position = [](const std::string& output, const std::string& step) {
        return output.find(" ms " + step + "\n");
    };
    const struct {
        const char* what;
        std::vector<std::string> options;
        bool early;
    } lines[] = {
        {"the file alone", {"--exit-after-first-paint"}, true},
        {"an option with a value", {"--exit-after-first-paint", "--test-answers", answersFile("")}, false},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.what);
        fs::remove(home.file("output.txt"));
        std::vector<std::string> arguments = line.options;
        arguments.push_back(home.file("named file.qvl3").string());
        ProgramRun run(home.path(), arguments, "C.UTF-8", std::string(), timed);
        EXPECT_EQ(run.waitForExit(), 0) << run.describe();
        const std::string output = readFileBytes(home.file("output.txt"));
        EXPECT_NE(output.find("FIRST PAINT " + home.file("named file.qvl3").string()), std::string::npos) << output;
        const auto reading = position(output, "project file: reading begins");
        ASSERT_NE(reading, std::string::npos) << output;
        // Never beside the toolkit's start, which switches the locale.
        EXPECT_GT(reading, position(output, "toolkit")) << output;
        if (line.early)
            EXPECT_LT(reading, position(output, "locale")) << output;
        else
            EXPECT_GT(reading, position(output, "log")) << output;
        EXPECT_EQ(readFileBytes(log()).find("ERROR"), std::string::npos) << readFileBytes(log());
    }
    fs::remove(log());
    writeFileBytes(home.file("broken.qvl3"), "<?xml version=\"1.0\"?>\n<qv:project xmlns:qv=\"x\"><unclosed>");
    ProgramRun run(home.path(), {home.file("broken.qvl3").string()});
    ASSERT_TRUE(waitForText(log(), "ERROR: loading")) << readFileBytes(log()) << run.describe();
    // The failure's message waits for an answer; the log is complete.
    run.kill();
    const std::string text = readFileBytes(log());
    const auto started = text.find("------------App started-----------------");
    const auto parseError = text.find("[XERCES FATAL ERROR]");
    const auto failure = text.find("ERROR: loading " + home.file("broken.qvl3").string() + " failed");
    ASSERT_NE(parseError, std::string::npos) << text;
    EXPECT_LT(started, parseError) << text;
    EXPECT_LT(parseError, failure) << text;
}

// Kills the program at random moments while it autosaves a large project
// and while it saves it on the way out, and in the midst of writing a file:
// the project file and every copy always load (old or new version), and
// the next start offers the copy that the killed run recorded last.
TEST_F(CrashRecoveryRunTest, KilledWhileSavingLosesNoFile)
{
    const fs::path project = home.file("study.qvl3");
    writeLargeProject(project, 300, 12);
    // Recover with YES, then save on the way out.
    const std::string answers = answersFile("LOAD_LAST_PROJECT=231\nSAVE_DIRTY_PROJECT=231\n");
    // QV_TEST_SEED=<seed> repeats a run whose seed a failure printed.
    const char* given = std::getenv("QV_TEST_SEED");
    const unsigned seed = given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::string expectedOffer;
    for (int iteration = 0; iteration < 5; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        const auto records = lockFiles();
        if (records.size() != 1 || expectedOffer.empty() ||
            CrashGuard::readLockFileValue(LOCK_DIRTY_STATE, records.front().string()) != LOCK_DIRTY) {
            // Each run starts from the record of an ended one with changes,
            // so that it autosaves and saves on the way out.
            for (const auto& lock : lockFiles())
                fs::remove(lock);
            writeFileBytes(lockOf(endedProcessId()), "DIRTY_STATE=DIRTY\nLAST_PROJECT=" + project.string() +
                                                         "\nLAST_SAVE=" + project.string() + "\n");
            expectedOffer = project.string();
        }
        // Watching starts before the program, so no file it makes is missed.
        TemporaryWatch copies(autosave());
        TemporaryWatch projects(home.path());
        auto run = start({"--test-answers", answers, "--test-autosave-ms", "150"});
        EXPECT_NE(readFileBytes(log()).find("RECOVER " + expectedOffer + "\n"), std::string::npos)
            << readFileBytes(log());
        switch (iteration % 3) {
        case 0: // at any moment of autosaving, or of the save on the way out
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<>(300, 2500)(random)));
            ::kill(run->pid, SIGTERM);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<>(0, 1500)(random)));
            break;
        case 1: // while a copy's bytes go to disk
            EXPECT_TRUE(copies.wait());
            break;
        case 2: // while the project file's bytes go to disk on the way out
            ::kill(run->pid, SIGTERM);
            EXPECT_TRUE(projects.wait());
            break;
        }
        run->kill();

        EXPECT_TRUE(loads(project));
        std::vector<fs::path> saved = {project};
        for (const auto& entry : fs::directory_iterator(autosave()))
            if (entry.path().extension() == ".qvl3") {
                EXPECT_TRUE(loads(entry.path())) << entry.path();
                saved.push_back(entry.path());
            }
        // The killed run's record names the newest complete file, or (when
        // the kill fell between a copy's rename and its record) the one
        // before it; either loads.
        expectedOffer = CrashGuard::readLockFileValue(LOCK_LAST_SAVE, lockOf(run->pid).string());
        if (expectedOffer.empty())
            continue; // it ended cleanly, or before its first record
        std::sort(saved.begin(), saved.end(),
                  [](const fs::path& a, const fs::path& b) { return fs::last_write_time(a) > fs::last_write_time(b); });
        const auto rank = std::find(saved.begin(), saved.end(), fs::path(expectedOffer)) - saved.begin();
        EXPECT_LE(rank, 1) << expectedOffer;
    }
}

} // namespace
