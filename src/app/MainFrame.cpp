#include "app/MainFrame.h"
#include "app/MainFrameViewControllers.h"

#include "app/ProjectHandlers.h"
#include "app/ShellContext.h"
#include "app/TextTool.h"
#include "app/WindowTool.h"
#include "controllers/FilterManagerLinks.h"
#include "controllers/GroupCreatorController.h"
#include "controllers/StatusController.h"

#include "dialogs/UpdateDlg.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "commands/GroupRegistryUpdater.h"
#include "data/ProjectUpdater.h"
#include "controllers/QvButtonVisibilityController.h"
#include "gui/DrawingUtils.h"
#include "gui/FileDropPanel.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/QvInvisibleSplitter.h"
#include "gui/SvgIcon.h"
#include "managers/CodeManager.h"
#include "pinboard/MainFramePinBoardController.h"
#include "panels/SearchBar.h"
#include "toolbars/ToolBarSync.h"
#include "utils/StartupTimes.h"
#include "views/GroupViewArea.h"
#include "views/ProgramEditorContext.h"
#include "views/ViewPanelArea.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <filesystem>

wxWindow* MainFrame::textManagerWindow = nullptr;
CodeManager* MainFrame::codeManagerWindow = nullptr;
wxWindow* MainFrame::groupManagerWindow = nullptr;
MediaTransport* MainFrame::mediaPlayer = nullptr;

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_CLOSE(MainFrame::onClose)
    EVT_ACTIVATE(MainFrame::onActivate)
    EVT_IDLE(MainFrame::onIdleKeepKeyboard)
    EVT_TIMER(MainFrame::autosaveTimerId, MainFrame::onAutosaveTimer)
    EVT_SIZE(MainFrame::onSize)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(const wxPoint& position, const wxSize& size, const wxString& applicationTitle)
    : wxFrame(nullptr, mainWindowId, applicationTitle, position, size, wxDEFAULT_FRAME_STYLE, "frame"),
      PPISupport(this), applicationTitle(applicationTitle), autosaveTimer(this, autosaveTimerId),
      wideLayoutWidth(createScaledInt(1200)), groupManagerMinSize(createScaledSize(BaseSize<wxSize>(150, -1))),
      minimumWidth(createScaledInt(960))
{
    projectTool = std::make_unique<ProjectTool>(toolContext(), applicationTitle);
    textTool = std::make_unique<TextTool>(toolContext());
    windowTool = std::make_unique<WindowTool>(toolContext());
    editorContext = std::make_unique<ProgramEditorContext>();
    ProjectUpdater::getInstance();
    GroupRegistryUpdater::getInstance();
    ProjectRegistry::setCurrentProject(ProjectRegistry::createProject());
    CodeRegistry::getNullCode();
    SetIcons(getApplicationIcons());
    markStartupStep("window icons");
    // After an update: the new version told once, before the panels are built.
    showUpdateNews();

    init();
    markStartupStep("window elements");
    bindCommands();

    MainFrameActionObserveable::notify(MainFrameAction::PROJECT_PATH_CHANGED);
    Centre(wxBOTH);
    // The code tree is rebuilt and the text view selected here once the code
    // manager and the view selector exist.
    autosaveTimer.Start(autosaveIntervalMs(PreferenceManager::preferences().getString(AUTOSAVE_TIME)));
    projectTool->updateProjectTitle();
    SetFocus();
    observePreferences();
    relayoutParents(viewSelector, 3);
}

MainFrame::~MainFrame()
{
    // Its parts may store preferences as they go.
    endSubscriptions(*this);
    // The managers go with this window: the filter controllers let go of them first.
    codeFilterLink.reset();
    groupFilterLink.reset();
    // The catchers go before the windows they switch.
    hideTextManagerController.reset();
    showTextManagerController.reset();
    hideCodeManagerController.reset();
    showCodeManagerController.reset();
    splitter.reset();
    // The view switch's key catcher and the text list's filter link end
    // before the views and the list; the group view lets go of the list's
    // link it is handed.
    if (auto* groupView = viewPanelArea ? dynamic_cast<GroupViewArea*>(viewPanelArea->getViewArea(view_id::GROUP)) : nullptr)
        groupView->setManagers(nullptr, nullptr);
    viewControllers.reset();
    if (textManagerWindow && isWindowWithin(this, textManagerWindow))
        textManagerWindow = groupManagerWindow = nullptr;
    if (codeManagerWindow && isWindowWithin(this, codeManagerWindow))
        codeManagerWindow = nullptr;
}

wxWindow* MainFrame::getTextManager()
{
    return textManagerWindow;
}

CodeManager* MainFrame::getCodeManager()
{
    return codeManagerWindow;
}

wxWindow* MainFrame::getGroupManager()
{
    return groupManagerWindow;
}

MediaTransport* MainFrame::getMediaPlayer()
{
    return mediaPlayer;
}

ProjectSession& MainFrame::getSession() const
{
    return projectTool->getSession();
}

const std::wstring& MainFrame::getProjectPath() const
{
    return projectTool->getProjectPath();
}

bool MainFrame::isTextManagerShown() const
{
    return textManagerPanel && textManagerPanel->IsShown();
}

bool MainFrame::isCodeManagerShown() const
{
    return codeManagerPanel && codeManagerPanel->IsShown();
}

int MainFrame::autosaveIntervalMs(const wxString& minutes)
{
    if (const int period = ShellContext::provided(&ShellContext::autosaveIntervalOverride); period > 0)
        return period;
    long value = 0;
    wxString text = minutes;
    if (!text.Trim().Trim(false).ToLong(&value))
        value = 0;
    value = std::clamp<long>(value, minimumAutosaveMinutes, maximumAutosaveMinutes);
    return static_cast<int>(value * 60000);
}

void MainFrame::observePreferences()
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    preferences.addObserver(this, AUTOSAVE_TIME);
    preferences.addObserver(this, FIXED_WIDTH_MODE);
}

void MainFrame::preferenceChanged(const wxString& key, PreferenceChange kind)
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    if (key == AUTOSAVE_TIME && kind == PreferenceChange::Set)
        autosaveTimer.Start(autosaveIntervalMs(preferences.getString(AUTOSAVE_TIME)));
    // Declined, the mode stays off: fixed-width lines cannot hold TABs.
    if (key == FIXED_WIDTH_MODE && kind == PreferenceChange::Set && preferences.getBool(FIXED_WIDTH_MODE) &&
        !textTool->replaceTabsForFixedWidth())
        preferences.setBool(FIXED_WIDTH_MODE, false);
    Layout();
}

void MainFrame::afterRescale()
{
    SetMinSize(wxSize(*minimumWidth, 650));
    if (groupManagerWindow && isWindowWithin(this, groupManagerWindow)) {
        // The width is the frame's; the height belongs to the splitter above it.
        const int height = groupManagerMinSize->y >= 0 ? groupManagerMinSize->y : groupManagerWindow->GetMinSize().y;
        groupManagerWindow->SetMinSize(wxSize(groupManagerMinSize->x, height));
    }
    if (verticalToolBar && verticalToolBar->IsShown())
        verticalToolBar->Refresh();
}

void MainFrame::onDPIChanged(wxDPIChangedEvent& event)
{
    PPISupport::onDPIChanged(event);
    MainFrameActionObserveable::notify(MainFrameAction::PPI_CHANGED);
}

void MainFrame::relayout()
{
    if (!mainPanel)
        return;
    // Thawed also when laying out throws.
    wxWindowUpdateLocker frozen(mainPanel);
    mainPanel->Layout();
    mainPanel->Refresh(true);
}

void MainFrame::onSize(wxSizeEvent& event)
{
    event.Skip();
    if (!IsFullScreen() && !IsMaximized()) {
        data.normalWidth = event.GetSize().x;
        data.normalHeight = event.GetSize().y;
    }
    if (!isInitialised())
        return;
    MainFrameActionObserveable::notify(MainFrameAction::SIZE_CHANGED);
    adaptPanelsToWidth(event.GetSize().x);
    for (QvButton* button : {hideTextManagerButton, showTextManagerButton, hideCodeManagerButton, showCodeManagerButton})
        button->Refresh(true);
}

void MainFrame::onClose(wxCloseEvent& event)
{
    // The project goes first: a cancelled save question keeps the window.
    if (!projectTool->closeProject(event.CanVeto())) {
        event.Veto();
        return;
    }
    PreferenceManager& preferences = PreferenceManager::preferences();
    preferences.setBool(WINDOW_MAXIMIZED, IsMaximized());
    if (!IsMaximized() && data.normalWidth > 0 && data.normalHeight > 0) {
        preferences.setInt(WINDOW_WIDTH, data.normalWidth);
        preferences.setInt(WINDOW_HEIGHT, data.normalHeight);
    }
    autosaveTimer.Stop();
    Destroy();
}

void MainFrame::onActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        return;
    // At once, before a key that follows the activation arrives, and again
    // after the toolkit has put back the focus it remembers.
    keepKeyboardFocus();
    CallAfter([this] { keepKeyboardFocus(); });
}

void MainFrame::onIdleKeepKeyboard(wxIdleEvent& event)
{
    event.Skip();
    // An undo that empties the shown view, an export, a panel switched off:
    // whatever disabled or hid the window with the keys, the keys find a
    // home before the next one is pressed. Only while this window has the
    // keyboard and no modal work runs.
    if (IsActive() && ModalScope::countScopes() == 0 && !hasKeyboardHome())
        keepKeyboardFocus();
}

bool MainFrame::hasKeyboardHome() const
{
    wxWindow* focus = FindFocus();
    // The text view's editor is disabled while it shows no text, and a
    // disabled window gets no keys, even holding the focus; nor does one in
    // a menu closed since.
    if (!focus || !focus->IsShownOnScreen() || !focus->IsEnabled())
        return false;
    // A window of the program's own that holds the keyboard keeps it; here a
    // panel gets no keys, as GTK lets it take the focus only through its
    // controls.
    return wxGetTopLevelParent(focus) != this || !dynamic_cast<wxPanel*>(focus);
}

void MainFrame::keepKeyboardFocus()
{
    if (hasKeyboardHome())
        return;
    // The shown view's window first, as a switch to it would give it; the
    // window's own rule when the view has none.
    if (viewControllers && viewControllers->viewSwitch.focusCurrentView() && hasKeyboardHome())
        return;
    SetFocus();
}

void MainFrame::SetFocus()
{
    // Shown as far as this window goes: it is not on screen yet while it is
    // being built. The tool bar in the text manager's column hides with it.
    const auto shownHere = [this](wxWindow* window) {
        for (; window && window != this; window = window->GetParent())
            if (!window->IsShown())
                return false;
        return window == this;
    };
    if (initialFocusWindow && initialFocusWindow->IsShownOnScreen() && initialFocusWindow->IsEnabled())
        initialFocusWindow->SetFocus();
    // The main panel takes no focus of its own; asked, the toolkit searches
    // from the window it focused last, which may lie in a hidden panel.
    else if (wxWindow* bar = shownHere(toolBar) ? static_cast<wxWindow*>(toolBar)
                             : shownHere(verticalToolBar) ? static_cast<wxWindow*>(verticalToolBar) : nullptr)
        bar->SetFocus();
    else if (mainPanel)
        mainPanel->SetFocusIgnoringChildren();
    else
        wxFrame::SetFocus();
}

void MainFrame::placeAt(wxPoint position)
{
    placement = position;
    Move(position);
    if (mainPanel)
        mainPanel->Bind(wxEVT_PAINT, &MainFrame::onPaintAfterPlacing, this);
}

void MainFrame::onPaintAfterPlacing(wxPaintEvent& event)
{
    event.Skip();
    mainPanel->Unbind(wxEVT_PAINT, &MainFrame::onPaintAfterPlacing, this);
    // A window manager may ignore the position a program gives a new window
    // (openbox puts it top left), but follows a move of the shown one.
    CallAfter([this] {
        if (placement != wxDefaultPosition && !IsMaximized() && !IsFullScreen() && GetPosition() != placement)
            Move(placement);
    });
}

void MainFrame::onAutosaveTimer(wxTimerEvent&)
{
    projectTool->autosaveProject(false);
}

void MainFrame::updateCodeTreeDepth(const std::shared_ptr<Project>& project)
{
    raiseMaxCodeDepthToTree(project);
}

int MainFrame::getCodeTreeDepth()
{
    return getMaxCodeDepth();
}

void deleteFileIfExists(const std::string& path)
{
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return;
    std::filesystem::remove(path);
}

PreferenceDlg* MainFrame::getPreferenceDlg() const
{
    return windowTool->getPreferenceDlg();
}

void MainFrame::notifyProjectPathChanged()
{
    MainFrameActionObserveable::notify(MainFrameAction::PROJECT_PATH_CHANGED);
}

SearchProgress& MainFrame::getSearchProgress()
{
    return StatusController::getInstance();
}
