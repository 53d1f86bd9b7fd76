#include "app/MainFrameCommands.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "app/MainFrame.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "gui/StatusCtrl.h"
#include "utils/LastFilesList.h"
#include "utils/StartupTimes.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/tokenzr.h>
#include <wx/weakref.h>

#include <cstdio>
#include <memory>
#include <utility>

static_assert(command_ids::toolkitExit == 5006 && command_ids::toolkitPreferences == 5022,
              "the toolkit's exit and preferences ids are the ones the menus send");

MainFrameCommandHooks& mainFrameCommandHooks()
{
    static MainFrameCommandHooks hooks;
    return hooks;
}

namespace {

// Runs the hook with the arguments, or reports the command as not available.
template <typename Hook, typename... Arguments>
void runOrReport(MainFrame& frame, const Hook& hook, const wchar_t* labelKey, Arguments&&... arguments)
{
    if (hook)
        hook(frame, std::forward<Arguments>(arguments)...);
    else
        frame.reportNotAvailable(labelKey);
}

// Save asks for a path only for a project that has none yet.
void saveProject(MainFrame& frame, bool alwaysAsk)
{
    runOrReport(frame, mainFrameCommandHooks().saveProjectAs, alwaysAsk ? L"SAVE_PROJECT_AS" : L"HOTKEYLABEL_SAVE",
                alwaysAsk || frame.getProjectPath().empty());
}

void newProjectCommand(MainFrame& frame)
{
    const MainFrameCommandHooks& hooks = mainFrameCommandHooks();
    if (!hooks.askSaveChanges || !hooks.startNewProject) {
        frame.reportNotAvailable(L"NEW_PROJECT");
        return;
    }
    if (!hooks.askSaveChanges(frame))
        return;
    hooks.startNewProject(frame);
    ProjectRegistry::notifyProjectLoaded(ProjectRegistry::getCurrentProject());
}

void undo(MainFrame&)
{
    if (CommandStack::canUndoCurrent())
        CommandStack::undoCurrent();
}

void redo(MainFrame&)
{
    if (CommandStack::canRedoCurrent())
        CommandStack::redoCurrent();
}

struct HotkeyRoute {
    const wxString* key;
    void (*run)(MainFrame&);
};

// Tested in this order: with two hotkeys on one combination the earlier one
// wins (an undo binding hides a save binding on the same keys).
const std::array<HotkeyRoute, 9>& hotkeyRoutes()
{
    static const std::array<HotkeyRoute, 9> routes = {{
        {&UNDO_KEY, undo},
        {&KEY_UNDO2, undo},
        {&REDO_KEY, redo},
        {&REDO_KEY2, redo},
        {&REDO_KEY3, redo},
        {&SAVE_KEY, [](MainFrame& frame) { saveProject(frame, false); }},
        {&SAVEAS_KEY, [](MainFrame& frame) { saveProject(frame, true); }},
        {&LOAD_KEY,
         [](MainFrame& frame) { runOrReport(frame, mainFrameCommandHooks().showOpenDialog, L"HOTKEYLABEL_LOAD"); }},
        {&KEY_NEW_TEXT,
         [](MainFrame& frame) { runOrReport(frame, mainFrameCommandHooks().addNewText, L"NEW_TEXT"); }},
    }};
    return routes;
}

// The key press of a binding text ("CTRL+SHIFT+83"); false for no binding.
bool keyEventForBinding(const wxString& binding, wxWindow* target, wxKeyEvent& key)
{
    long code = 0;
    if (binding.empty() || !binding.AfterLast('+').ToLong(&code))
        return false;
    key = wxKeyEvent(wxEVT_KEY_DOWN);
    key.SetEventObject(target);
    key.m_keyCode = static_cast<int>(code);
    const wxString modifiers = binding.Contains(L"+") ? binding.BeforeLast('+') + L"+" : wxString();
    key.SetControlDown(modifiers.Contains(L"CTRL+"));
    key.SetShiftDown(modifiers.Contains(L"SHIFT+"));
    key.SetAltDown(modifiers.Contains(L"ALT+"));
    return true;
}

// "NEW_CODE:<name>": a new top-level code, one undo step as from the code
// manager; "263:<n>": entry n (from 1) of the recent-projects list, chosen as
// its menu sends it. False for any other step.
bool runNamedTestStep(MainFrame& frame, const wxString& step)
{
    wxString rest;
    if (step.StartsWith(L"NEW_CODE:", &rest)) {
        const auto project = ProjectRegistry::getCurrentProject();
        CommandStack::execute(Command::createNewCodeCommand(rest.ToStdWstring(), project->getRootCode(), -1));
        return true;
    }
    long entry = 0;
    if (!step.StartsWith(wxString::Format("%d:", MainFrame::lastFileCommandId), &rest) || !rest.ToLong(&entry))
        return false;
    LastFilesList recent(LAST_PROJECT_0);
    recent.load(PreferenceManager::preferences());
    if (entry < 1 || size_t(entry) > recent.getPaths().size()) {
        wxLogMessage("TEST-COMMAND %s has no entry", step);
        return true;
    }
    wxCommandEvent chosen(wxEVT_BUTTON, MainFrame::lastFileCommandId);
    chosen.SetString(recent.getPaths()[size_t(entry - 1)]);
    chosen.SetEventObject(&frame);
    frame.ProcessWindowEvent(chosen);
    return true;
}

void runTestStep(MainFrame& frame, const wxString& step)
{
    wxLogMessage("TEST-COMMAND %s", step);
    if (runNamedTestStep(frame, step))
        return;
    long id = 0;
    if (step.ToLong(&id)) {
        wxCommandEvent command(wxEVT_MENU, static_cast<int>(id));
        command.SetEventObject(&frame);
        if (!frame.ProcessWindowEvent(command))
            wxLogMessage("TEST-COMMAND %s not routed", step);
        return;
    }
    wxKeyEvent key;
    if (!keyEventForBinding(HotkeyManager::getInstance()->getBinding(step), frame.getMainPanel(), key)) {
        wxLogMessage("TEST-COMMAND %s has no binding", step);
        return;
    }
    // The whole way a key press takes, modal scopes included.
    if (!wxTheApp || wxTheApp->FilterEvent(key) != 1)
        wxLogMessage("TEST-COMMAND %s not consumed", step);
}

void runTestSteps(wxWeakRef<MainFrame> frame, wxArrayString steps, size_t next)
{
    // A closed window lives on until the loop is idle: it takes no more steps.
    if (!frame || next >= steps.size() || frame->IsBeingDeleted() ||
        (wxTheApp && wxTheApp->IsScheduledForDestruction(frame.get())))
        return;
    runTestStep(*frame, steps[next]);
    if (wxTheApp)
        wxTheApp->CallAfter([frame, steps, next] { runTestSteps(frame, steps, next + 1); });
}

} // namespace

void MainFrame::handleHotkey(wxKeyEvent& event)
{
    HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    for (const HotkeyRoute& route : hotkeyRoutes()) {
        // Each binding sees the event as it came.
        const wxKeyEvent copy(event);
        if (hotkeys.matches(copy, *route.key)) {
            route.run(*this);
            return;
        }
    }
}

bool MainFrame::handleMenuCommand(int id)
{
    MainFrameCommandHooks& hooks = mainFrameCommandHooks();
    switch (id) {
    case command_ids::exit:
    case command_ids::toolkitExit:
        // The close handler decides; it may veto.
        Close(false);
        return true;
    case command_ids::newProject: newProjectCommand(*this); return true;
    case command_ids::openProject: runOrReport(*this, hooks.showOpenDialog, L"OPEN_PROJECT"); return true;
    case command_ids::fusionProject: runOrReport(*this, hooks.fusionProject, L"FUSION_PROJECT"); return true;
    case command_ids::save: saveProject(*this, false); return true;
    case command_ids::saveAs: saveProject(*this, true); return true;
    case command_ids::exportAllTexts: runOrReport(*this, hooks.exportAllTexts, L"EXPORT_ALL_TEXTS"); return true;
    case command_ids::exportXhtml: runOrReport(*this, hooks.exportXhtml, L"XHTML_EXPORT"); return true;
    case command_ids::exportCurrentView:
        runOrReport(*this, hooks.exportCurrentView, L"EXPORT_CURRENT_VIEW");
        return true;
    case command_ids::exportCodeSystem:
        runOrReport(*this, hooks.exportCodeSystem, L"EXPORT_RESULTS", ProjectRegistry::getCurrentProject());
        return true;
    case command_ids::exportMemos:
        runOrReport(*this, hooks.exportMemos, L"EXPORT_MEMOS_AND_COMMENTS", ProjectRegistry::getCurrentProject());
        return true;
    case command_ids::exportDistribution: runOrReport(*this, hooks.exportExcel, L"EXPORT_DISTRIBUTION", 0); return true;
    case command_ids::preferences:
    case command_ids::toolkitPreferences: showPreferences(); return true;
    default: return false;
    }
}

void MainFrame::reportNotAvailable(const wxString& labelKey)
{
    PreferenceManager& texts = PreferenceManager::texts();
    wxString label = texts.getString(labelKey);
    // The menus' labels end in an ellipsis that has no place in a sentence.
    label.Trim();
    if (label.EndsWith(L"\u2026"))
        label.RemoveLast();
    if (label.empty())
        label = labelKey;
    wxString message = COMMAND_NOT_AVAILABLE;
    message.Replace(L"%command%", label);
    wxLogMessage("Command not available: %s", labelKey);
    if (statusCtrl)
        statusCtrl->showMessage(message, 5000, StatusCtrl::noProgress, wxNullColour);
}

void MainFrame::bindCommands()
{
    for (const int id : command_ids::bound) {
        Bind(wxEVT_MENU, &MainFrame::onMenuCommand, this, id);
        Bind(wxEVT_BUTTON, &MainFrame::onMenuCommand, this, id);
    }
    Bind(wxEVT_SIZE, &MainFrame::placeFullScreen, this);
}

void MainFrame::toggleFullScreen()
{
    const bool entering = !IsFullScreen();
    if (entering) {
        const int display = wxDisplay::GetFromWindow(this);
        fullScreenTarget = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
    }
    ShowFullScreen(entering, wxFULLSCREEN_ALL);
}

void MainFrame::placeFullScreen(wxSizeEvent& event)
{
    event.Skip();
    if (fullScreenTarget.IsEmpty())
        return;
    // Once only: a manager that insists on its own placement is not fought.
    const wxRect target = std::exchange(fullScreenTarget, wxRect());
    if (IsFullScreen() && GetScreenRect() != target)
        SetSize(target);
}

void MainFrame::onMenuCommand(wxCommandEvent& event)
{
    if (event.GetId() == command_ids::exportRefi) {
        runOrReport(*this, mainFrameCommandHooks().exportRefi, L"QDPX_EXPORT");
        return;
    }
    if (!handleMenuCommand(event.GetId()))
        event.Skip();
}

void runTestCommands(MainFrame& frame, const wxString& steps)
{
    // The commands act as the user would: on the finished window.
    frame.finishStartupWork();
    wxArrayString list = wxStringTokenize(steps, ",", wxTOKEN_STRTOK);
    for (wxString& step : list)
        step.Trim().Trim(false);
    runTestSteps(wxWeakRef<MainFrame>(&frame), list, 0);
}

void closeAfterFirstPaint(MainFrame& frame)
{
    wxWeakRef<MainFrame> weak(&frame);
    auto painted = std::make_shared<bool>(false);
    frame.getMainPanel()->Bind(wxEVT_PAINT, [weak, painted](wxPaintEvent& event) {
        event.Skip();
        if (*painted || !wxTheApp)
            return;
        *painted = true;
        markStartupStep("first paint");
        // After this paint and whatever start-up still had queued.
        wxTheApp->CallAfter([weak] {
            if (!weak)
                return;
            markStartupStep("first paint reported");
            // The title names the project that start-up opened, if any.
            std::printf("FIRST PAINT %s\n", weak->GetTitle().utf8_str().data());
            std::fflush(stdout);
            weak->Close(false);
        });
    });
}
