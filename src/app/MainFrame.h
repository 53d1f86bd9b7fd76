// The one top-level window of the program: three columns inside one main
// panel (text manager panel on the left, the views in the middle, the code
// manager panel on the right); each side panel collapses into a narrow strip
// by its arrow button or hotkey, and on a narrow window only one stays open.
// The window has no menu bar: commands come from the tool bars, the
// managers' menus and the hotkeys.
#pragma once

#include "app/AppEventFilter.h"
#include "app/ExportTool.h"
#include "app/MainFrameCommands.h"
#include "app/core/ExportLauncher.h"
#include "base/PreferenceManager.h"
#include "base/Subscription.h"
#include "components/ControlSignals.h"
#include "components/MainFrameSignals.h"
#include "components/Component.h"
#include "controllers/AdaptiveWindows.h"
#include "gui/BreakpointAwareness.h"
#include "gui/PPISupport.h"
#include "toolbars/ToolBar.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CodeManager;
class CommentArea;
class Editor;
class FileDropPanel;
class FileTypeInfo;
class MediaControl;
class MediaPlayer;
class Text;
class Project;
class QvButton;
class QvButtonVisibilityController;
class QvInvisibleSplitter;
class SearchBar;
class SearchBarEditorController;
class StatusCtrl;
class wxBoxSizer;
class wxPanel;

// Removes the file at the path; nothing when nothing is there. Removing an
// existing file that fails throws the file system's error (the exports report it).
void deleteFileIfExists(const std::string& path);

struct MainFrameData {
    // The user's last choice for each side panel (automatic collapsing on a
    // narrow window does not change it).
    bool textManagerOpen = true;
    bool codeManagerOpen = true;
    // The last size while neither maximised nor full screen; stored as the
    // window size when the window closes.
    int normalWidth = -1;
    int normalHeight = -1;
};

struct MainFrameState {};

class PreferenceDlg;
class ProjectSession;
class ProjectTool;
class TextTool;
class WindowTool;
class MainFrame : public wxFrame,
                  public Component<MainFrameData, MainFrameState>,
                  public PreferenceObserver,
                  public MainFrameActionObserveable,
                  public BreakpointAwareness,
                  public PPISupport,
                  public AdaptiveMainFrame,
                  public FilteredMainWindow,
                  public ActionListener {
public:
    static constexpr int autosaveTimerId = 221;
    static constexpr int mainPanelId = 101;
    static constexpr int textManagerPanelId = 261;
    static constexpr int fileDropPanelId = 127;
    static constexpr int pinBoardButtonId = 134;
    // The main menu's "PREFERENCES" and exit entries.
    static constexpr int preferencesCommandId = 257;
    static constexpr int exitCommandId = 126;
    // The autosave interval is never shorter than a minute, whatever the
    // preference holds: a zero interval would autosave without pause.
    static constexpr int minimumAutosaveMinutes = 1;
    static constexpr int maximumAutosaveMinutes = 24 * 60;

    MainFrame(const wxPoint& position, const wxSize& size, const wxString& applicationTitle);
    ~MainFrame() override;

    // ---- Process-wide parts, null until a main window built them.
    static wxWindow* getTextManager();
    static CodeManager* getCodeManager();
    static wxWindow* getGroupManager();
    static MediaTransport* getMediaPlayer();
    static int getCodeTreeDepth();

    // ---- Reading.
    const std::wstring& getProjectPath() const;
    // The open project's session: saving, loading, autosave and recovery.
    ProjectSession& getSession() const;
    int* getWideLayoutWidth() const { return wideLayoutWidth; }
    int* getMinimumWidth() const { return minimumWidth; }
    wxWindow* getInitialFocusWindow() const { return initialFocusWindow; }
    void setInitialFocusWindow(wxWindow* window) { initialFocusWindow = window; }
    // Keys reach the application's filter only from a window that holds the
    // focus: when the focus lies nowhere in the window, or in a hidden or
    // disabled one, the shown view takes it as a view switch gives it, else
    // the window's own rule (SetFocus) answers.
    void keepKeyboardFocus();
    // The keyboard goes to the text view's editor when it takes keys, else to
    // the shown tool bar, whose keys reach the hotkeys; never to a window the
    // toolkit remembers in a panel hidden since.
    void SetFocus() override;
    // Moves the window there, and once more after its first paint when a
    // window manager placed it elsewhere by its own rules.
    void placeAt(wxPoint position);
    const MainFrameData& getFrameData() const { return data; }
    wxTimer& getAutosaveTimer() { return autosaveTimer; }
    bool isTextManagerShown() const;
    bool isCodeManagerShown() const;

    // The panels, for the window's own tests and the gallery.
    wxPanel* getMainPanel() const { return mainPanel; }
    wxPanel* getTextManagerPanel() const { return textManagerPanel; }
    wxPanel* getCodeManagerPanel() const { return codeManagerPanel; }
    wxPanel* getCodeManagerStrip() const { return codeManagerStrip; }
    VerticalToolBar* getVerticalToolBar() const { return verticalToolBar; }
    ToolBar* getToolBar() const { return toolBar; }
    class TextManager* getTextList() const { return textManager; }
    // Makes the group manager's new groups; the selective view hands it its
    // filters' texts, the view switch tells it.
    class GroupCreatorController* getGroupCreator() const { return groupCreator.get(); }
    QvButton* getHideTextManagerButton() const { return hideTextManagerButton; }
    QvButton* getShowTextManagerButton() const { return showTextManagerButton; }
    QvButton* getHideCodeManagerButton() const { return hideCodeManagerButton; }
    QvButton* getShowCodeManagerButton() const { return showCodeManagerButton; }
    QvButton* getPinBoardButton() const { return pinBoardButton; }
    StatusCtrl* getStatusCtrl() const { return statusCtrl; }
    // Where a search view's controller shows how far its run has come: the
    // status line.
    static class SearchProgress& getSearchProgress();

    // ---- Layout.
    // Freezes the main panel, lays it out and repaints it.
    void relayout() override;
    // On a narrow window the text manager gives way to the code manager; on
    // a wide one it comes back when the user had it open. Announces nothing.
    void adaptPanelsToWidth(int width);
    SlotResult onPanelToggled(QvButtonVisibilityControllerActionSlotData data);
    void onBreakpointChanged(const BreakpointChange& change) override;

    // ---- Preferences.
    // The window tool's preferences dialog; null until it was first shown.
    PreferenceDlg* getPreferenceDlg() const;
    void observePreferences();
    void preferenceChanged(const wxString& key, PreferenceChange kind) override;
    // The autosave interval in milliseconds for the preference's text.
    static int autosaveIntervalMs(const wxString& minutes);

    // ---- The application filter's view of the window.
    wxWindow* getFilterWindow() override { return this; }
    void handleHotkey(wxKeyEvent& event) override;
    void toggleFullScreen() override;
    MediaTransport* getMediaTransport() override { return getMediaPlayer(); }

    // ---- The tools the window composes (MainFrameCommands.cpp routes the
    // action table's rows to them).
    // Undo, redo, the preferences dialog and the exit.
    WindowTool& getWindowTool() const { return *windowTool; }
    // A new text, the import of text files, the TABs of fixed-width lines.
    TextTool& getTextTool() const { return *textTool; }
    // The exports.
    ExportTool& getExportTool() const { return *exportTool; }

    // ---- The text view with the media player (MainFrameViews.cpp).
    // The views, their selector and the text view with its editor.
    class ViewSelector* getViewSelector() const { return viewSelector; }
    class ViewPanelArea* getViewPanelArea() const { return viewPanelArea; }
    class TextViewArea* getTextView() const;
    // The id of the view shown, -1 before the first.
    int getCurrentViewId() const;
    Editor* getTextViewEditor() const;
    SearchBar* getTextViewSearchBar() const;
    // Every view back to an empty project, then the text view shown.
    void resetViews();
    MediaPlayer* getPlayer() const { return player; }
    // Shows the text in the text view (through the view's filter); a null
    // text empties it.
    void showText(const std::shared_ptr<Text>& text);
    std::shared_ptr<Text> getShownText() const;

    // ---- The breakpoint and element style controllers' view of the window.
    wxWindow* getFrameWindow() override { return this; }
    MainFrameActionObserveable& getFrameActions() override { return *this; }
    wxSize getOuterSize() override { return GetSize(); }
    double getFrameScale() override { return getScale(); }

    // ---- Shared by the project handlers.
    // Tells the window's observers that the project's path changed.
    void notifyProjectPathChanged();
    static void updateCodeTreeDepth(const std::shared_ptr<Project>& project);
    // After a project was loaded or imported (whether it loaded or not): the
    // managers show the current project's codes, texts and groups, and the
    // project's observers hear that it was loaded.
    void rebuildAfterLoad();

    // ---- Start-up: the window shows before the managers' trees are built.
    // From here until the window's first paint, a loaded project's code and
    // group trees wait; they are built on the first idle time after that
    // paint, and at the latest before a user input or a test command goes on
    // (finishStartupWork).
    void holdManagerTreesUntilPainted();
    // Builds the trees that wait, if any.
    void finishStartupWork() override;
    bool hasStartupWork() const { return managerTreesWaiting; }

    // ---- Commands of the menus, tool bars and hotkeys (MainFrameCommands.cpp).
    // Runs the command of a menu or tool bar id; false for an id it does not
    // route (201 included: it is bound to the REFI-QDA export on its own).
    bool handleMenuCommand(int id);
    // Makes the tools, and binds the menu and button command events of the
    // action table's rows.
    void bindCommands();
    // What the tools are given: this window and the parts of the program
    // they reach.
    ToolContext toolContext();
    void onMenuCommand(wxCommandEvent& event);
    // The first size event after entering full screen: without a window
    // manager that places full screen windows the toolkit leaves the window
    // shifted off the display, and it is put over the display here.
    void placeFullScreen(wxSizeEvent& event);
    wxRect fullScreenTarget;

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void postInit() override;
    void afterRescale() override;
    void onDPIChanged(wxDPIChangedEvent& event) override;

private:
    void onSize(wxSizeEvent& event);
    void onClose(wxCloseEvent& event);
    void onActivate(wxActivateEvent& event);
    void onIdleKeepKeyboard(wxIdleEvent& event);
    // A shown, enabled window of this one, or a window of the program's
    // own outside it, holds the keyboard.
    bool hasKeyboardHome() const;
    void onPaintAfterPlacing(wxPaintEvent& event);
    wxPoint placement = wxDefaultPosition;
    void onAutosaveTimer(wxTimerEvent& event);
    void createToggleButtons();
    void createSplitter();
    void layoutSizers();
    void wireVisibilityControllers();
    void rebuildManagerTrees();
    void onFirstPaint(wxPaintEvent& event);
    void onIdleAfterFirstPaint(wxIdleEvent& event);

    wxString applicationTitle;
    wxTimer autosaveTimer;
    int* wideLayoutWidth;
    wxSize* groupManagerMinSize;
    int* minimumWidth;
    wxWindow* initialFocusWindow = nullptr;
    bool holdingManagerTrees = false;
    bool managerTreesWaiting = false;

    wxPanel* mainPanel = nullptr;
    wxPanel* textManagerPanel = nullptr;
    wxPanel* viewPanel = nullptr;
    wxPanel* codeManagerPanel = nullptr;
    ToolBar* toolBar = nullptr;
    VerticalToolBar* verticalToolBar = nullptr;
    std::unique_ptr<class ToolBarSync> toolBarSync;
    // The tool bars and editors registered with the window's tool bar controllers.
    std::vector<Subscription> toolBarLinks;
    class TextManager* textManager = nullptr;
    // Dropped files are opened or imported as if chosen in the open dialog.
    SlotResult onFilesDropped(FileDropPanelActionSlotData data);
    class ViewSelector* viewSelector = nullptr;
    class ViewPanelArea* viewPanelArea = nullptr;
    StatusCtrl* statusCtrl = nullptr;
    QvButton* pinBoardButton = nullptr;
    QvButton* hideTextManagerButton = nullptr;
    QvButton* showTextManagerButton = nullptr;
    QvButton* hideCodeManagerButton = nullptr;
    QvButton* showCodeManagerButton = nullptr;
    wxPanel* codeManagerStrip = nullptr;
    wxPanel* groupHeader = nullptr;
    wxWindow* pinBoard = nullptr;
    wxBoxSizer* mainSizer = nullptr;
    wxBoxSizer* managersColumn = nullptr;
    wxBoxSizer* viewColumn = nullptr;
    // The frame owns it once it is the drop target.
    FileDropPanel* fileDropPanel = nullptr;

    // Owned, so their key catchers and button connections end with the window.
    std::unique_ptr<QvButtonVisibilityController> hideTextManagerController;
    std::unique_ptr<QvButtonVisibilityController> showTextManagerController;
    std::unique_ptr<QvButtonVisibilityController> hideCodeManagerController;
    std::unique_ptr<QvButtonVisibilityController> showCodeManagerController;
    std::unique_ptr<QvInvisibleSplitter> splitter;

    // The code manager, coding from the text view, and the recent-projects
    // list (MainFrameManagers.cpp).
    void createCodeManager();
    void connectManagers();
    SlotResult onProjectPathChanged(MainFrameActionSlotData data);
    SlotResult onProjectPathRecovered(MainFrameActionSlotData data);
    void recordRecentProject(bool replacingNewest);
    CodeManager* codeManager = nullptr;
    // The code system and the group list follow the active filters, and feed them.
    std::unique_ptr<class CodeManagerFilterLink> codeFilterLink;
    std::unique_ptr<class GroupManagerFilterLink> groupFilterLink;
    std::unique_ptr<class MainFramePinBoardController> pinBoardController;
    std::unique_ptr<class GroupCreatorController> groupCreator;

    // The views with their controllers, and the media player (MainFrameViews.cpp).
    class PlayerTransport;
    void createViews();
    void connectViews();
    void connectViewsToToolBars();
    void createMediaPlayer();
    void connectHandlers();
    struct ViewControllers;
    std::unique_ptr<ViewControllers> viewControllers;
    MediaPlayer* player = nullptr;
    std::shared_ptr<MediaTransport> playerTransport;

    // Published by the main window's elements; null before the first one is built.
    static wxWindow* textManagerWindow;
    static CodeManager* codeManagerWindow;
    static wxWindow* groupManagerWindow;
    static MediaTransport* mediaPlayer;

    // ---- Saving, autosave, loading and recovery: the project tool
    // (ProjectHandlers.cpp) does them through the project session.
public:
    ProjectTool& getProjectTool() const { return *projectTool; }
    // The last-files menu's choice: a command of this id carrying the path.
    static constexpr int lastFileCommandId = 263;

private:
    std::unique_ptr<ProjectTool> projectTool;
    std::unique_ptr<ExportTool> exportTool;
    std::unique_ptr<TextTool> textTool;
    std::unique_ptr<WindowTool> windowTool;
    // Wires every editor made while the window lives.
    std::unique_ptr<class ProgramEditorContext> editorContext;

    wxDECLARE_EVENT_TABLE();
};
