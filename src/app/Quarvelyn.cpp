#include "app/Quarvelyn.h"

#include "base/Constants.h"
#include "base/DataFolder.h"
#include "base/HotkeyManager.h"
#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "base/ProcessLocale.h"
#include "app/RefiExport.h"
#include "app/ShellContext.h"
#include "app/ProjectHandlers.h"
#include "app/StatusLoadProgress.h"
#include "app/core/OpenSelection.h"
#include "app/core/RunningInstances.h"
#include "app/core/StartupLog.h"
#include "app/TerminationSignal.h"
#include "app/TestHooks.h"
#include "app/core/WindowSizing.h"
#include "app/core/AppContext.h"
#include "base/UpdateCheck.h"
#include "commands/PromptContext.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/PreferenceButtonController.h"
#include "controllers/PreferenceEditorController.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/ColourDlg.h"
#include "dialogs/DialogContext.h"
#include "filters/data/FilterContext.h"
#include "dialogs/ItemEditDlg.h"
#include "dialogs/TextEditDlg.h"
#include "editor/Editor.h"
#include "dialogs/LanguageDlg.h"
#include "dialogs/QuestionDialogs.h"
#include "dialogs/UpdateDlg.h"
#include "gui/QvDialog.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/GuiContext.h"
#include "gui/MessageHints.h"
#include "localisation/Language.h"
#include "managers/DragState.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"
#include "utils/StartupTimes.h"

#ifdef __WXGTK__
#include <pango/pango.h>
#endif

#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <wx/cmdline.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <future>
#include <iostream>

namespace {

// The edit dialogs reach the colour palette, the comment fields' preferences
// and the media chooser through the context, as they sit below those parts.
void connectEditDialogs(DialogContext& context)
{
    context.colourChooser = [](wxWindow* parent, wxPoint anchor, const wxColour& current) {
        auto* dialog = new ColourDlg(parent, anchor);
        dialog->setColour(current);
        const int answer = dialog->showModal();
        const wxColour chosen = dialog->getColour();
        dialog->Destroy();
        return answer == wxID_CANCEL ? wxNullColour : chosen;
    };
    context.commentFieldRegistrar = [](Editor* field, const wxString& key, bool add) {
        if (add)
            PreferenceEditorController::getInstance().addEditor(field, key);
        else
            PreferenceEditorController::getInstance().removeEditor(field, key);
    };
    PlaybackEditorController::getInstance()->setMediaFileChooser(&TextEditDlg::chooseMediaFileFor);
}

// The folder of the executable, ending with a separator.
wxString programFolder()
{
    wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    return executable.GetPathWithSep();
}

int runningMajorVersion()
{
    long major = 0;
    PROGRAM_VERSION.BeforeFirst('.').ToLong(&major);
    return static_cast<int>(major);
}

wxString applicationTitle()
{
    return "Quarvelyn " + PROGRAM_VERSION;
}

// The file a command line of nothing but file names and switches without a
// value names: before the command line is parsed, only such a line can be
// read with certainty. Empty for any other line; the reading of the whole
// command line finds the file later then.
wxString fileOfPlainCommandLine(int argc, wxChar** argv)
{
    static const wxString plainSwitches[] = {"-t", "--test",
#ifdef QV_TEST_HOOKS
                                             "--exit-after-first-paint", "--exit-when-settled",
                                             "--test-log-all-memo-row", "--test-log-keyboard-state", "--test-log-fonts"
#endif
    };
    wxString file;
    for (int i = 1; i < argc; ++i) {
        const wxString argument(argv[i]);
        if (argument.StartsWith("-")) {
            if (std::find(std::begin(plainSwitches), std::end(plainSwitches), argument) == std::end(plainSwitches))
                return wxString();
        } else if (file.empty()) {
            file = argument;
        }
    }
    return file;
}

std::future<std::shared_ptr<PreparedProjectFile>> readInBackground(const wxString& path,
                                                                   std::shared_ptr<std::atomic<int>>& progress)
{
    progress = std::make_shared<std::atomic<int>>(0);
    // Marked where the reading is started: when the worker is first scheduled
    // is up to the system.
    markStartupStep("project file: reading begins");
    return std::async(std::launch::async, [path = path.ToStdWstring(), progress] {
        return QvProjectLoader::prepare(wxString(path), progress.get());
    });
}

} // namespace

Quarvelyn::Quarvelyn()
    : context(std::make_unique<AppContext>())
    , guiContext(std::make_unique<GuiContext>())
    , dialogContext(std::make_unique<DialogContext>())
    , shellContext(std::make_unique<ShellContext>())
    , promptContext(std::make_unique<PromptContext>())
    , filterContext(std::make_unique<FilterContext>())
{
    markStartupStep("application object");
    // Before the toolkit starts (the application object is made first): the
    // global pointer position, key state and event catchers need X11, also
    // on Wayland desktops.
    setenv("GDK_BACKEND", "x11", 1);
    // Nothing here draws through OpenGL, yet GTK probes for it when it opens
    // the display, loading the GL drivers (without a GPU a software renderer
    // and its compiler): about a third of a second of every start. A user's
    // own setting stands.
    if (!std::getenv("GDK_GL")) {
        setenv("GDK_GL", "disable", 1);
        glSwitchedOff = true;
    }
}
Quarvelyn::~Quarvelyn() = default;

bool Quarvelyn::Initialize(int& argc, wxChar** argv)
{
    // The toolkit's start switches the process locale back and forth (to
    // learn the system's encoding); no reading may convert text beside it.
    if (!wxApp::Initialize(argc, argv))
        return false;
    markStartupStep("toolkit");
    // The toolkit has read it; the programs this one starts (the browser,
    // the mail program) get the environment as the user set it. Changed
    // before the reading starts, which looks into the environment too.
    if (glSwitchedOff)
        unsetenv("GDK_GL");
    try {
        xmlLibrary = std::make_unique<XmlLibraryScope>();
    } catch (const xercesc::XMLException& error) {
        char* message = xercesc::XMLString::transcode(error.getMessage());
        std::wcout << L"[XMLException] Could not initialize Xerces-C" << std::endl << message << std::endl;
        xercesc::XMLString::release(&message);
    }
    // The file is read beside setting up the log, the settings and the
    // window. Its lines reach the log when the project is built from it.
    earlyPath = fileOfPlainCommandLine(argc, argv);
    if (!earlyPath.empty() && xmlLibrary && readsAsProjectFile(earlyPath))
        earlyFile = readInBackground(earlyPath, readProgress);
    return true;
}

void findOrCreateDirectory(const wxString& key, const wxString& fallback)
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    const wxString path = preferences.getString(key);
    if (!path.empty() && wxFileName::DirExists(path)) {
        wxLogMessage("%s found: %s", key, path);
        return;
    }
    if (!path.empty() && wxFileName::Mkdir(path, wxS_DIR_DEFAULT)) {
        wxLogMessage("%s created: %s", key, path);
        return;
    }
    preferences.set(key, fallback);
    wxLogWarning("Creating %s failed: %s, set to %s", key, path, fallback);
}

void placeMainWindow(MainFrame& frame)
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    int display = wxDisplay::GetFromPoint(wxGetMousePosition());
    if (display == wxNOT_FOUND)
        display = 0;
    MainWindowSizing sizing;
    sizing.storedWidth = preferences.getInt(WINDOW_WIDTH);
    sizing.storedHeight = preferences.getInt(WINDOW_HEIGHT);
    sizing.display = wxDisplay(static_cast<unsigned>(display)).GetGeometry().GetSize();
    sizing.wideLayoutWidth = *frame.getWideLayoutWidth();
    sizing.minimumWidth = *frame.getMinimumWidth();
    const wxSize size = computeMainWindowSize(sizing);
    frame.SetSize(size);
    const wxSize actual = frame.GetSize();
    frame.placeAt(centreOnDisplay(actual.x, actual.y, false));
    if (preferences.getBool(WINDOW_MAXIMIZED))
        frame.Maximize(true);
}

bool Quarvelyn::OnInit()
{
    mainFrame = nullptr;
    fileToOpen.clear();

    // Numbers without thousands separators; a locale that is not installed
    // falls back to the classic one (reported once the log exists).
    const ProcessLocaleResult locale = installProcessLocale();

    markStartupStep("locale");

    const wxString dataFolder = getUserDataFolder();
    startLog(dataFolder, locale);

    static const wxCmdLineEntryDesc commandLine[] = {
        {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
         wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
        {wxCMD_LINE_SWITCH, "t", "test", "use testUrls", wxCMD_LINE_VAL_NONE, 0},
#ifdef QV_TEST_HOOKS
        {wxCMD_LINE_OPTION, nullptr, "test-commands", "run these commands once started (tests)", wxCMD_LINE_VAL_STRING,
         0},
        {wxCMD_LINE_SWITCH, nullptr, "exit-after-first-paint", "end once the window has painted (benchmarks)",
         wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, nullptr, "exit-when-settled",
         "report the first paint, end once every panel has painted and nothing waits (benchmarks)",
         wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, nullptr, "test-log-all-memo-row", "log each count the all-memo row paints (tests)",
         wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, nullptr, "test-log-keyboard-state", "log the shown view, texts and focus (tests)",
         wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, nullptr, "test-log-fonts", "log the font table's faces and extents (tests)",
         wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_OPTION, nullptr, "test-answers", "answer dialogs from the file", wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, nullptr, "test-autosave-ms", "autosave period", wxCMD_LINE_VAL_NUMBER, 0},
#endif
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    wxCmdLineParser parser(commandLine, argc, argv);
    if (parser.Parse(false) != 0)
        wxMessageOutputStderr().Output(parser.GetUsageString());
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        wxLogMessage("%s", parser.GetParam(i));
    setTestUrls(parser.Found("t"));
    // The file named on the command line is read, parsed and checked while
    // the window is built; only making the project from it waits until the
    // window is shown. Joined when start-up leaves by any way.
    std::future<std::shared_ptr<PreparedProjectFile>> preparedFile;
    // Only a project file is read ahead: the others open as the open dialog
    // opens them.
    if (parser.GetParamCount() > 0 && xmlLibrary && readsAsProjectFile(parser.GetParam(0))) {
        if (earlyFile.valid() && parser.GetParam(0) == earlyPath)
            preparedFile = std::move(earlyFile);
        else
            preparedFile = readInBackground(parser.GetParam(0), readProgress);
    }
    // A read started early and not taken ends here.
    earlyFile = {};
#ifdef QV_TEST_HOOKS
    wxString testAnswers;
    if (parser.Found("test-answers", &testAnswers))
        useTestAnswers(*shellContext, testAnswers);
    long testAutosaveMs = 0;
    if (parser.Found("test-autosave-ms", &testAutosaveMs))
        useTestAutosavePeriod(*shellContext, testAutosaveMs);
#endif

    loadPreferences(dataFolder);
    settleLanguageAndHooks();

    markStartupStep("language and hooks");
    int availableMajorVersion = runningMajorVersion();
    if (runUpdateCheck(availableMajorVersion))
        return false;

    showMainWindow(parser);
    if (parser.GetParamCount() > 0)
        fileToOpen = parser.GetParam(0);
    openStartingProject(preparedFile);
    markStartupStep("project opened");

    greetUser(availableMajorVersion);
#ifdef QV_TEST_HOOKS
    if (wxString steps; parser.Found("test-commands", &steps))
        CallAfter([this, steps] {
            if (mainFrame)
                runTestCommands(*mainFrame, steps);
        });
#endif
    markStartupStep("start-up done");
    return true;
}

void Quarvelyn::startLog(const wxString& dataFolder, const ProcessLocaleResult& locale)
{
    // Another instance on the same data folder writes log.txt too: only the
    // first one empties it. Copies on other data folders have logs of their own.
    const bool alone = isAloneOnDataFolder(std::string(dataFolder.utf8_str()));
    auto* log = new Utf8FileLog(openLogFile(dataFolder + "log.txt", alone));
    delete wxLog::SetActiveTarget(log);
    wxLogMessage("------------App started-----------------");
    markStartupStep("log");
    // A termination request closes the window like the user would, so the
    // settings are saved on the way out; one that comes during start-up is
    // served once the main loop runs.
    if (!watchTerminationSignal([this] { requestClose(); }))
        wxLogWarning("A termination request will end the program without saving its settings");
    SetAppName("Quarvelyn");
    SetVendorName("Tarnwick");
    if (locale.fellBack)
        wxLogWarning("Locale %s is not installed, using the C locale", wxString::FromUTF8(locale.refusedName));
    wxLogMessage("LOCALE IS %s", wxString::FromUTF8(std::setlocale(LC_ALL, nullptr)));
#ifdef __WXGTK__
    // Pango fixes the default language of every text layout from the C
    // library's character locale the first time it is asked. Asked here,
    // before anything draws: otherwise the first start's language dialog
    // would fix it before the interface language switches the locale, and a
    // later start's main window after.
    wxLogMessage("LAYOUT LANGUAGE IS %s", pango_language_to_string(pango_language_get_default()));
#endif
}

void Quarvelyn::loadPreferences(const wxString& dataFolder)
{
    initPreferences(dataFolder);
    findOrCreateDirectory(AUTOSAVE_DIR, dataFolder + "autosave");
    findOrCreateDirectory(UPDATE_DIR, dataFolder + "update");
    HotkeyManager::getInstance()->init(dataFolder);
    PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
    markStartupStep("preferences and hotkeys");
}

void Quarvelyn::settleLanguageAndHooks()
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    if (!context->startup().chooseLanguage) {
        context->startup().chooseLanguage = []() -> std::optional<wxString> {
            const wxString code = LanguageDlg::chooseLanguage();
            return code == LANGUAGE_NONE ? std::nullopt : std::optional<wxString>(code);
        };
    }
    bool asked = false;
    if (preferences.getString(LANGUAGE) == LANGUAGE_NONE) {
        wxLogMessage("Locale not set, open dialog for user");
        if (context->startup().chooseLanguage) {
            asked = true;
            if (const auto chosen = context->startup().chooseLanguage()) {
                preferences.set(LANGUAGE, *chosen);
                wxLogMessage("Locale set by user to %s", *chosen);
            }
        }
    }
    setLanguage();
    // The language dialog built the font table before the language and its
    // locale were set; a later start builds it only now. Built again, so the
    // first session draws as every later one does.
    if (asked) {
        Fonts::getInstance().load(fontConfigPath());
        wxLogMessage("Font table built again after the language choice");
    }
    // From here on the headless code's questions and the preference pages'
    // buttons reach real dialogs and controllers.
    installQuestionDialogs(*promptContext, *guiContext);
    PreferenceButtonController::install(*dialogContext);
    if (!context->startup().updateCheck) {
        context->startup().updateCheck = [](const wxString& folder, int& newestMajorVersion) {
            return updateCheck(folder, newestMajorVersion, std::chrono::milliseconds(0));
        };
    }
    installProjectHandlerHooks(*context);
}

bool Quarvelyn::runUpdateCheck(int& availableMajorVersion)
{
    bool updaterStarted = false;
    if (context->startup().updateCheck)
        updaterStarted = context->startup().updateCheck(programFolder(), availableMajorVersion);
    wxLogMessage("UPDATE-CHECK PASSED");
    markStartupStep("update check");
    return updaterStarted;
}

void Quarvelyn::showMainWindow([[maybe_unused]] const wxCmdLineParser& parser)
{
    // The filter finishes and forgets the managers' label drags.
    shellContext->dragState = &getLabelDragState();
    connectEditDialogs(*dialogContext);
    mainFrame = new MainFrame(wxDefaultPosition, wxDefaultSize, applicationTitle());
    markStartupStep("main window built");
    mainFrame->Bind(wxEVT_DESTROY, &Quarvelyn::onMainFrameDestroyed, this);
    // A large code tree would keep the window from showing for seconds.
    mainFrame->holdManagerTreesUntilPainted();
#ifdef QV_TEST_HOOKS
    if (parser.Found("exit-after-first-paint") || parser.Found("exit-when-settled"))
        closeAfterFirstPaint(*mainFrame, parser.Found("exit-when-settled"));
    if (parser.Found("test-log-all-memo-row"))
        logAllMemoRowPaints();
    if (parser.Found("test-log-keyboard-state"))
        logKeyboardState(*mainFrame);
    if (parser.Found("test-log-fonts"))
        logFonts(*mainFrame);
#endif
    placeMainWindow(*mainFrame);
    SetTopWindow(mainFrame);
    mainFrame->relayout();
    mainFrame->Show();
    mainFrame->Refresh(true);
    mainFrame->Update();
    markStartupStep("main window shown");
}

void Quarvelyn::openStartingProject(std::future<std::shared_ptr<PreparedProjectFile>>& preparedFile)
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    wxLogMessage("INIT CRASHGUARD");
    if (context->startup().startCrashGuard)
        context->startup().startCrashGuard(std::string(preferences.getString(AUTOSAVE_DIR).utf8_str()));
    if (terminationRequested) {
        // Asked to end while starting: open nothing and ask nothing more.
    } else if (!fileToOpen.empty()) {
        std::shared_ptr<PreparedProjectFile> prepared;
        if (preparedFile.valid()) {
            // The window shows the reading's progress and keeps painting.
            StatusLoadProgress shown(*mainFrame);
            shown.waitShowing(PreferenceManager::texts().getString("PROJECT_LOAD") + ": "
                                  + wxFileName(fileToOpen).GetFullName(),
                              *readProgress, [&preparedFile](std::chrono::milliseconds wait) {
                                  return preparedFile.wait_for(wait) == std::future_status::ready;
                              });
            prepared = preparedFile.get();
            // Whatever the toolkit's log took from the reading's thread past
            // its hold goes in here, in its place.
            wxLog::FlushActive();
        }
        if (context->startup().openFile)
            context->startup().openFile(*mainFrame, fileToOpen, std::move(prepared));
        // The window showed while the file was read: the trees come now, so
        // the next paint shows the project whole instead of painting the
        // window twice.
        mainFrame->finishStartupWork();
    } else if (context->startup().offerRecovery) {
        context->startup().offerRecovery(*mainFrame, listRunningInstances());
    }
}

void Quarvelyn::greetUser(int availableMajorVersion)
{
    int display = wxDisplay::GetFromWindow(mainFrame);
    const int displayWidth = wxDisplay(static_cast<unsigned>(display == wxNOT_FOUND ? 0 : display)).GetGeometry().width;
    if (displayWidth < scaleInt(1200, mainFrame->getScale())) {
        wxLogMessage("Display %d pixels wide: resolution hint", displayWidth);
        showMessageUnlessSuppressed(mainFrame, PreferenceManager::texts().getString(RESOLUTION_HINT), RESOLUTION_HINT);
    }
    if (availableMajorVersion > runningMajorVersion())
        showUpgradeNotice(mainFrame, availableMajorVersion);

    // The window takes the keyboard from its first moment: without a window
    // manager nothing else would give it.
    mainFrame->Raise();
    if (wxWindow* focus = mainFrame->getInitialFocusWindow(); focus && focus->IsEnabled())
        focus->SetFocus();
    else
        mainFrame->keepKeyboardFocus();
    if (terminationRequested)
        CallAfter([this] { requestClose(); });
}

void Quarvelyn::onMainFrameDestroyed(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == mainFrame)
        mainFrame = nullptr;
    event.Skip();
}

void Quarvelyn::requestClose()
{
    terminationRequested = true;
    if (mainFrame) {
        mainFrame->Close(false);
        return;
    }
    // Still starting: a dialog of the start (the language question) gives
    // way, and the window closes as soon as it exists.
    const std::vector<QvDialog*> open = QvDialog::getOpenDialogs();
    for (QvDialog* dialog : open)
        dialog->close();
}

int Quarvelyn::OnExit()
{
    if (context->startup().stopCrashGuard)
        context->startup().stopCrashGuard();
    wxLogMessage("\tsave Hotkeys");
    HotkeyManager::getInstance()->save();
    wxLogMessage("\tsave Prefs");
    PreferenceManager::preferences().save();
    earlyFile = {};
    xmlLibrary.reset();
    return 0;
}

int Quarvelyn::FilterEvent(wxEvent& event)
{
    return filterApplicationEvent(event, mainFrame);
}

bool Quarvelyn::OnExceptionInMainLoop()
{
    return reportMainLoopException(context->failures());
}
