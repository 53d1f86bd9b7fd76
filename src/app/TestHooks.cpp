#include "app/TestHooks.h"

#ifdef QV_TEST_HOOKS

#include "app/MainFrame.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/DrawingUtils.h"
#include "gui/DropDownCtrl.h"
#include "gui/Fonts.h"
#include "gui/MediaPlayer.h"
#include "gui/QvButton.h"
#include "gui/QvDialog.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "toolbars/ToolBar.h"
#include "base/LastFilesList.h"
#include "utils/StartupTimes.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/fontutil.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <functional>
#include <memory>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// The key press of a binding text ("CTRL+SHIFT+83"); false for no binding.
bool keyEventForBinding(const wxString& binding, wxWindow* target, wxKeyEvent& key)
{
    long code = 0;
    if (binding.empty() || !binding.AfterLast('+').ToLong(&code))
        return false;
    key = madeKeyEvent(wxEVT_KEY_DOWN);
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

// "PLAY:<ms>": the first text's media file played from that time by the
// window's player, as a click on a time stamp plays it.
bool runMediaTestStep(MainFrame& frame, const wxString& step)
{
    wxString rest;
    long milliseconds = 0;
    if (!step.StartsWith(L"PLAY:", &rest) || !rest.ToLong(&milliseconds))
        return false;
    const auto texts = DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject());
    if (texts.empty() || !frame.getPlayer())
        wxLogMessage("TEST-COMMAND %s has no text to play", step);
    else
        frame.getPlayer()->playAt(texts.front()->getMediaPath(), static_cast<int>(milliseconds));
    return true;
}

// "MEDIA:beyond:<ms>" or "MEDIA:stopped": waits, at most 160 turns of 50 ms,
// until the window's player plays at that time or later, or does not play,
// then logs "TEST media playing at <ms>" or "TEST media stopped at <ms>" with
// its position, or "TEST media not <what was waited for>: at <ms>". The next
// step runs after.
bool isMediaWait(const wxString& step)
{
    return step.StartsWith(L"MEDIA:beyond:") || step == L"MEDIA:stopped";
}

// False while the wait goes on.
bool mediaWaitDone(MainFrame& frame, const wxString& step, int turn)
{
    const MediaPlayer* player = frame.getPlayer();
    const bool playing = player && player->isPlaying();
    const int position = player ? player->getPosition() : -1;
    long beyond = 0;
    const bool waitsForPlay = step.AfterLast(':').ToLong(&beyond) && step != L"MEDIA:stopped";
    if (waitsForPlay ? playing && position >= beyond : !playing) {
        wxLogMessage("TEST media %s at %d", playing ? "playing" : "stopped", position);
        return true;
    }
    if (turn < 160)
        return false;
    wxLogMessage("TEST media not %s: at %d, %s", step.AfterFirst(':'), position, playing ? "playing" : "not playing");
    return true;
}

void runTestStep(MainFrame& frame, const wxString& step)
{
    wxLogMessage("TEST-COMMAND %s", step);
    if (runNamedTestStep(frame, step) || runMediaTestStep(frame, step))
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

// Runs `then` once, `milliseconds` later, from the event loop.
void runLater(int milliseconds, std::function<void()> then)
{
    auto* timer = new wxTimer();
    timer->Bind(wxEVT_TIMER, [timer, then](wxTimerEvent&) {
        then();
        if (wxTheApp)
            wxTheApp->CallAfter([timer] { delete timer; });
    });
    timer->StartOnce(milliseconds);
}

void runTestSteps(wxWeakRef<MainFrame> frame, wxArrayString steps, size_t next, int turn = 0)
{
    // A closed window lives on until the loop is idle: it takes no more steps.
    if (!frame || next >= steps.size() || frame->IsBeingDeleted() ||
        (wxTheApp && wxTheApp->IsScheduledForDestruction(frame.get())))
        return;
    if (isMediaWait(steps[next])) {
        if (turn == 0)
            wxLogMessage("TEST-COMMAND %s", steps[next]);
        if (!mediaWaitDone(*frame, steps[next], turn)) {
            runLater(50, [frame, steps, next, turn] { runTestSteps(frame, steps, next, turn + 1); });
            return;
        }
    } else {
        runTestStep(*frame, steps[next]);
    }
    if (wxTheApp)
        wxTheApp->CallAfter([frame, steps, next] { runTestSteps(frame, steps, next + 1); });
}

} // namespace

void runTestCommands(MainFrame& frame, const wxString& steps)
{
    // The commands act as the user would: on the finished window.
    frame.finishStartupWork();
    wxArrayString list = wxStringTokenize(steps, ",", wxTOKEN_STRTOK);
    for (wxString& step : list)
        step.Trim().Trim(false);
    runTestSteps(wxWeakRef<MainFrame>(&frame), list, 0);
}

void logAllMemoRowPaints()
{
    CodeManager* manager = MainFrame::getCodeManager();
    CodeLabel* row = manager ? manager->getAllMemoLabel() : nullptr;
    if (!row)
        return;
    // Bound to the row itself, so it goes with it.
    auto shown = std::make_shared<wxString>();
    row->Bind(wxEVT_PAINT, [row, shown](wxPaintEvent& event) {
        event.Skip();
        const wxString count = row->getCountText();
        if (count == *shown)
            return;
        *shown = count;
        wxLogMessage("TEST all-memo row painted %s", count);
    });
}

namespace {

// The first drop-down shown on screen below the window, not looking into
// other top-level windows (its own popup is one).
const DropDownCtrl* firstShownDropDown(const wxWindow* parent)
{
    for (const wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (const auto* dropDown = dynamic_cast<const DropDownCtrl*>(child))
            return dropDown;
        if (const DropDownCtrl* inner = firstShownDropDown(child))
            return inner;
    }
    return nullptr;
}

// Once per show of a dialog that takes the keyboard: where its first
// drop-down's arrow button is, in the dialog's client area.
void logDialogDropDowns(std::vector<wxWeakRef<QvDialog>>& logged)
{
    std::erase_if(logged, [](const wxWeakRef<QvDialog>& dialog) { return !dialog || !dialog->IsShown(); });
    for (QvDialog* dialog : QvDialog::getOpenDialogs()) {
        if (!dialog->IsShown() || !dialog->isTakingFocus() ||
            std::find(logged.begin(), logged.end(), dialog) != logged.end())
            continue;
        const DropDownCtrl* dropDown = firstShownDropDown(dialog);
        if (!dropDown)
            continue;
        const wxWindow* arrow = dropDown->getArrowButton();
        // Summed from the parents' own places, not from screen positions: a
        // window manager may still be moving the dialog while it shows.
        wxPoint middle = wxPoint(0, 0) + arrow->GetSize() / 2;
        for (const wxWindow* window = arrow; window && window != dialog; window = window->GetParent())
            middle += window->GetPosition();
        wxLogMessage("TEST drop-down at %d %d", middle.x, middle.y);
        logged.emplace_back(dialog);
    }
}

} // namespace

void logKeyboardState(MainFrame& frame)
{
    auto logged = std::make_shared<wxString>();
    auto buttonPlaces = std::make_shared<std::map<std::string, wxString>>();
    auto dialogs = std::make_shared<std::vector<wxWeakRef<QvDialog>>>();
    frame.Bind(wxEVT_IDLE, [&frame, logged, buttonPlaces, dialogs](wxIdleEvent& event) {
        event.Skip();
        logDialogDropDowns(*dialogs);
        const ViewSelector* selector = frame.getViewSelector();
        const wxWindow* focus = wxWindow::FindFocus();
        const char* where = "lost";
        if (focus && focus->IsShownOnScreen() && focus->IsEnabled())
            where = wxGetTopLevelParent(const_cast<wxWindow*>(focus)) != &frame ? "outside"
                    : dynamic_cast<const wxPanel*>(focus)                       ? "lost"
                                                                                : "shown";
        else if (!focus && !frame.IsActive())
            where = "outside";
        const wxString state = wxString::Format(
            "TEST state view %d texts %zu focus %s", selector ? selector->getCurrentViewId() : -1,
            DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject()).size(), where);
        // Where a test clicks: the middle of the buttons of the pin board and
        // of the export menu, in the window's client area; again whenever a
        // relayout moved one (a window manager may resize the window after
        // the first idle time, and the buttons stand at its right edge).
        for (const auto& [name, id] : {std::pair<const char*, int>{"pin board", MainFrame::pinBoardButtonId},
                                       {"export", ToolBar::exportButtonId}}) {
            const wxWindow* button = frame.FindWindow(id);
            if (!button)
                continue;
            wxPoint middle = wxPoint(0, 0) + button->GetSize() / 2;
            for (const wxWindow* window = button; window && window != &frame; window = window->GetParent())
                middle += window->GetPosition();
            const wxString place = wxString::Format("TEST button %s at %d %d", name, middle.x, middle.y);
            if ((*buttonPlaces)[name] != place) {
                (*buttonPlaces)[name] = place;
                wxLogMessage("%s", place);
            }
        }
        if (state == *logged)
            return;
        *logged = state;
        wxLogMessage("%s", state);
        if (focus)
            wxLogMessage("TEST focus on %s %d %s", focus->GetClassInfo()->GetClassName(), focus->GetId(),
                         focus->GetParent() ? focus->GetParent()->GetClassInfo()->GetClassName() : L"");
    });
}

namespace {

// The face the window's text layout loads for the font; its description
// where the platform has no such layout.
wxString drawnFace(wxWindow& window, const wxFont& font)
{
#ifdef __WXGTK__
    PangoContext* context = gtk_widget_get_pango_context(static_cast<GtkWidget*>(window.GetHandle()));
    PangoFont* loaded = context ? pango_context_load_font(context, font.GetNativeFontInfo()->description) : nullptr;
    if (!loaded)
        return "?";
    PangoFontDescription* description = pango_font_describe(loaded);
    const wxString face = wxString::FromUTF8(pango_font_description_get_family(description));
    pango_font_description_free(description);
    g_object_unref(loaded);
    return face;
#else
    (void)window;
    return font.GetNativeFontInfoDesc();
#endif
}

} // namespace

void logFonts(MainFrame& frame)
{
    auto logged = std::make_shared<bool>(false);
    wxWindow* panel = frame.getMainPanel();
    panel->Bind(wxEVT_PAINT, [&frame, panel, logged](wxPaintEvent& event) {
        event.Skip();
        if (*logged)
            return;
        *logged = true;
        if (const wxWindow* views = frame.getViewPanelArea()) {
            const wxPoint at = views->GetScreenPosition() - frame.ClientToScreen(wxPoint(0, 0));
            wxLogMessage("TEST views at %d %d size %d %d", at.x, at.y, views->GetSize().x, views->GetSize().y);
        }
#ifdef __WXGTK__
        wxLogMessage("TEST font language %s", pango_language_to_string(pango_language_get_default()));
#endif
        wxClientDC dc(panel);
        const wxString sample = wxString::FromUTF8("Ordner der automatischen Sicherung Ã¶" "ffnen Ä±Å");
        for (int kind = firstFontKind; kind <= lastFontKind; ++kind) {
            const wxFont& font = Fonts::getFont(kind);
            dc.SetFont(font);
            const wxSize extent = dc.GetTextExtent(sample);
            wxLogMessage("TEST font %d %s drawn %s extent %dx%d", kind, font.GetNativeFontInfoDesc(),
                         drawnFace(*panel, font), extent.x, extent.y);
        }
    });
}

namespace {

// On idle: once nothing waits for the first paint any more, paints what is
// still invalid, and on the next idle (nothing queued) reports and closes.
void closeWhenSettled(const wxWeakRef<MainFrame>& weak)
{
    enum Stage { WAITING, PAINTED, REPORTED };
    auto stage = std::make_shared<Stage>(WAITING);
    weak->Bind(wxEVT_IDLE, [weak, stage](wxIdleEvent& event) {
        event.Skip();
        if (!weak || !wxTheApp || *stage == REPORTED)
            return;
        // Only the main loop's idle time counts: a load's own turns of the
        // loop (painting its progress) must not spin on more idle events.
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (!loop || loop != wxTheApp->GetMainLoop() || loop->IsYielding())
            return;
        if (weak->hasStartupWork()) {
            event.RequestMore();
            return;
        }
        weak->Update();
        if (*stage == WAITING) {
            *stage = PAINTED;
            event.RequestMore();
            return;
        }
        *stage = REPORTED;
        markStartupStep("settled");
        std::printf("SETTLED %s\n", weak->GetTitle().utf8_str().data());
        std::fflush(stdout);
        wxTheApp->CallAfter([weak] {
            if (weak)
                weak->Close(false);
        });
    });
}

} // namespace

void closeAfterFirstPaint(MainFrame& frame, bool settle)
{
    wxWeakRef<MainFrame> weak(&frame);
    auto painted = std::make_shared<bool>(false);
    frame.getMainPanel()->Bind(wxEVT_PAINT, [weak, painted, settle](wxPaintEvent& event) {
        event.Skip();
        if (*painted || !wxTheApp)
            return;
        *painted = true;
        markStartupStep("first paint");
        // After this paint and whatever start-up still had queued.
        wxTheApp->CallAfter([weak, settle] {
            if (!weak)
                return;
            markStartupStep("first paint reported");
            // The title names the project that start-up opened, if any.
            std::printf("FIRST PAINT %s\n", weak->GetTitle().utf8_str().data());
            std::fflush(stdout);
            if (settle)
                closeWhenSettled(weak);
            else
                weak->Close(false);
        });
    });
}

#endif // QV_TEST_HOOKS
