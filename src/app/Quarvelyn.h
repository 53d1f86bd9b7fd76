// The application object: start-up (locale, XML library, data folder, log,
// command line, preferences, hotkeys, texts, main window), shut-down, the
// application-wide event filter and the report of an exception that escaped
// an event handler.
#pragma once

#include <wx/app.h>

#include <atomic>
#include <future>
#include <memory>

class AppContext;
class DialogContext;
class FilterContext;
class GuiContext;
class ShellContext;
class MainFrame;
class PromptContext;
class XmlLibraryScope;
struct PreparedProjectFile;
struct ProcessLocaleResult;
class wxCmdLineParser;

class Quarvelyn : public wxApp {
public:
    Quarvelyn();
    ~Quarvelyn() override;

    // Once the toolkit has started: the XML library, and the reading of a
    // project named on the command line.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;
    bool OnExceptionInMainLoop() override;

    MainFrame* getMainFrame() const { return mainFrame; }
    // The context start-up builds and hands to the parts it starts.
    AppContext& getContext() const { return *context; }
    // What the windows reach the desktop through, for the whole run.
    GuiContext& getGuiContext() const { return *guiContext; }
    // What the dialogs reach the parts above them through.
    DialogContext& getDialogContext() const { return *dialogContext; }
    // What the main window and the event filter reach through.
    ShellContext& getShellContext() const { return *shellContext; }
    // What the headless code asks and tells the user through.
    PromptContext& getPromptContext() const { return *promptContext; }
    // The owner of the filter-manager controllers, for the whole run.
    FilterContext& getFilterContext() const { return *filterContext; }
    // A termination request (SIGTERM): the main window is asked to close as
    // if the user closed it; during start-up its dialogs close and the window
    // closes once it is shown.
    void requestClose();

private:
    // The steps of OnInit, in their order.
    void startLog(const wxString& dataFolder, const ProcessLocaleResult& locale);
    void loadPreferences(const wxString& dataFolder);
    // The language (asked on the first start), the real dialogs behind the
    // headless code's questions, the update check's and the project
    // handlers' hooks.
    void settleLanguageAndHooks();
    // True when an updater was started: the program then ends.
    bool runUpdateCheck(int& availableMajorVersion);
    void showMainWindow(const wxCmdLineParser& parser);
    // The file of the command line, else the offer to recover an autosaved
    // project, with the crash guard started first.
    void openStartingProject(std::future<std::shared_ptr<PreparedProjectFile>>& preparedFile);
    // The hints of a small display and of a newer version, the keyboard
    // focus, and a termination request that came while starting.
    void greetUser(int availableMajorVersion);
    void onMainFrameDestroyed(wxWindowDestroyEvent& event);

    std::unique_ptr<AppContext> context;
    std::unique_ptr<GuiContext> guiContext;
    std::unique_ptr<DialogContext> dialogContext;
    std::unique_ptr<ShellContext> shellContext;
    std::unique_ptr<PromptContext> promptContext;
    std::unique_ptr<FilterContext> filterContext;
    MainFrame* mainFrame = nullptr;
    wxString fileToOpen;
    bool terminationRequested = false;
    // The toolkit's OpenGL probe was switched off for its start.
    bool glSwitchedOff = false;
    std::unique_ptr<XmlLibraryScope> xmlLibrary;
    // The project file read from the toolkit's start on, and its path as
    // the command line named it; joined before the XML library ends.
    std::future<std::shared_ptr<PreparedProjectFile>> earlyFile;
    wxString earlyPath;
    // How far the reading of the file has come, in per cent.
    std::shared_ptr<std::atomic<int>> readProgress;
};

// Makes sure the folder that the folder preference names exists, creating
// its last level; when that fails the preference becomes the fallback (a
// warning is logged; the fallback is not created here).
void findOrCreateDirectory(const wxString& key, const wxString& fallback);

// The main window's starting size on the display under the pointer, from
// the stored size, and its placement there.
void placeMainWindow(MainFrame& frame);
