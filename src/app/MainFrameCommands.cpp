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

namespace {

// Runs the operation with the arguments, or reports the command as not available.
template <typename Operation, typename... Arguments>
void runOrReport(MainFrame& frame, const Operation& operation, const wxString& labelKey, Arguments&&... arguments)
{
    if (operation)
        operation(frame, std::forward<Arguments>(arguments)...);
    else
        frame.reportNotAvailable(labelKey);
}

void newProjectCommand(MainFrame& frame, const wxString& labelKey)
{
    const MainFrameOperations& operations = frame.getOperations();
    if (!operations.askSaveChanges || !operations.startNewProject) {
        frame.reportNotAvailable(labelKey);
        return;
    }
    if (!operations.askSaveChanges(frame))
        return;
    operations.startNewProject(frame);
    ProjectRegistry::notifyProjectLoaded(ProjectRegistry::getCurrentProject());
}

using Handler = void (*)(MainFrame& frame, const wxString& labelKey);

// What the window does for each row it routes. labelKey names the action in
// a "not available" message: the row's label, or the hotkey's own label when
// a key press asked.
Handler handlerFor(int id)
{
    namespace ids = command_ids;
    switch (id) {
    case ids::undo:
        return [](MainFrame&, const wxString&) {
            if (CommandStack::canUndoCurrent())
                CommandStack::undoCurrent();
        };
    case ids::redo:
        return [](MainFrame&, const wxString&) {
            if (CommandStack::canRedoCurrent())
                CommandStack::redoCurrent();
        };
    // Save asks for a path only for a project that has none yet.
    case ids::save:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().saveProjectAs, label, frame.getProjectPath().empty());
        };
    case ids::saveAs:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().saveProjectAs, label, true);
        };
    case ids::openProject:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().showOpenDialog, label);
        };
    case ids::newText:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().addNewText, label);
        };
    case ids::newProject: return newProjectCommand;
    case ids::fusionProject:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().fusionProject, label);
        };
    // The close handler decides; it may veto.
    case ids::exit: return [](MainFrame& frame, const wxString&) { frame.Close(false); };
    case ids::preferences: return [](MainFrame& frame, const wxString&) { frame.showPreferences(); };
    case ids::exportMemos:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().exportMemos, label, ProjectRegistry::getCurrentProject());
        };
    case ids::exportCodeSystem:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().exportCodeSystem, label, ProjectRegistry::getCurrentProject());
        };
    case ids::exportDistribution:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().exportExcel, label, 0);
        };
    case ids::exportAllTexts:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().exportAllTexts, label);
        };
    case ids::exportRefi:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().exportRefi, label);
        };
    case ids::exportCurrentView:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().exportCurrentView, label);
        };
    case ids::exportXhtml:
        return [](MainFrame& frame, const wxString& label) {
            runOrReport(frame, frame.getOperations().exportXhtml, label);
        };
    default: return nullptr;
    }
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
    for (const ActionRow& row : actionTable()) {
        if (!row.routedByWindow)
            continue;
        for (const wxString* key : row.hotkeys) {
            // Each binding sees the event as it came.
            const wxKeyEvent copy(event);
            if (key != nullptr && hotkeys.matches(copy, *key)) {
                if (const Handler handler = handlerFor(row.id))
                    handler(*this, hotkeys.getLabelKey(*key));
                return;
            }
        }
    }
}

bool MainFrame::handleMenuCommand(int id)
{
    const ActionRow* row = findAction(id);
    const Handler handler = row != nullptr && row->routedByWindow ? handlerFor(row->id) : nullptr;
    if (handler == nullptr)
        return false;
    handler(*this, row->labelKey);
    return true;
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
    for (const ActionRow& row : actionTable()) {
        // The text menu's new text is the window's own handler
        // (connectHandlers); its hotkey goes through the row.
        if (!row.routedByWindow || row.id == command_ids::newText)
            continue;
        for (const int id : {row.id, row.alias}) {
            if (id == 0)
                continue;
            Bind(wxEVT_MENU, &MainFrame::onMenuCommand, this, id);
            Bind(wxEVT_BUTTON, &MainFrame::onMenuCommand, this, id);
        }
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
