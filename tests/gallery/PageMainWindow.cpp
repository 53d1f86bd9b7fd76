// The main window as the program shows it at start: both side panels open at
// full HD width, then with texts in the text list and the selected one in the
// text view, with codes in the code
// manager, a passage coded and another marked for coding, with the text
// manager collapsed into the vertical tool bar, and a narrow window (1100
// pixels) on which only the code manager stays open.
#include "Gallery.h"

#include "GuiTest.h"
#include "app/MainFrame.h"
#include "app/ProjectHandlers.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/QvButton.h"
#include "gui/StatusCtrl.h"
#include "localisation/Language.h"
#include "managers/TextLabel.h"
#include "textmanager/TextManager.h"

#include <wx/log.h>

namespace {

wxBitmap shoot(MainFrame* frame, wxSize size)
{
    frame->SetSize(size);
    qvtest::pumpUntil([&] { return frame->GetSize() == size; });
    qvtest::pumpEvents();
    // A status message that clears itself after a second (a text's loading)
    // would show or not by how long the run took to get here, which a busy
    // machine stretches: every shot shows the status line settled.
    wxTimer& clear = frame->getStatusCtrl()->getClearTimer();
    if (clear.IsRunning()) {
        clear.Stop();
        clear.Notify();
    }
    return gallery::captureWindow(frame);
}

gallery::Pictures mainWindowPage()
{
    // Records go to the standard error stream, not into message boxes.
    wxLogStderr log;
    wxLog* previous = wxLog::SetActiveTarget(&log);
    // English texts; no preference file is read or written.
    setLanguage();
    auto* frame = new MainFrame(wxPoint(0, 0), wxSize(1600, 1000), "Quarvelyn 3.4.5");
    frame->Move(0, 0);
    frame->Show();
    qvtest::pumpEvents();

    gallery::Pictures pictures;
    pictures.emplace_back("main-window-1600x1000", shoot(frame, wxSize(1600, 1000)));
    // Texts added as the import adds them (the list hears of each), the
    // last one selected in the list and shown in the text view.
    const auto project = ProjectRegistry::getCurrentProject();
    for (const wchar_t* title : {L"Interview 2", L"Field notes, harbour"})
        CommandStack::execute(Command::createAddDocumentCommand(
            DocumentRegistry::createText(title, {L"A few words."}, project), project));
    const auto text = DocumentRegistry::createText(
        L"Interview 1",
        {L"Interviewer: How did you come to this work?",
         L"Anna: I was looking for something with people. At first it was only a summer job, then I stayed for "
         L"eleven years.",
         L"Interviewer: What changed over those years?", L"Anna: The rules, mostly."},
        project);
    CommandStack::execute(Command::createAddDocumentCommand(text, project));
    frame->getTextList()->selectText(text);
    pictures.emplace_back("main-window-text-view", shoot(frame, wxSize(1600, 1000)));
    // The hover popup (pin, edit, delete) on the first label, as the pointer
    // resting there asks for it.
    wxCommandEvent enter(wxEVT_BUTTON, TextLabel::windowId);
    enter.SetEventObject(frame->getTextList()->getLabels().front());
    enter.SetInt(LABEL_ENTER);
    frame->getTextList()->GetEventHandler()->ProcessEvent(enter);
    pictures.emplace_back("main-window-text-popup", shoot(frame, wxSize(1600, 1000)));
    frame->getTextList()->getToolPopup()->dismiss();
    // Codes in the code manager, one passage coded and another marked for
    // coding: the manager is then in its assignment state.
    for (const wchar_t* name : {L"Work", L"Family"})
        CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), -1));
    const auto family = CodeRegistry::getLastCode();
    CommandStack::execute(Command::createNewCodeCommand(L"Children", family, -1));
    CommandStack::execute(Command::createNewPassageCommand(text, Range(21, 21), family));
    Editor* editor = frame->getTextViewEditor();
    editor->setActive(true);
    editor->addSelection(text, 56, 89);
    editor->activateNewestSelection();
    pictures.emplace_back("main-window-coding", shoot(frame, wxSize(1600, 1000)));
    frame->getProjectTool().startNewProject();
    frame->getHideTextManagerButton()->click();
    qvtest::pumpEvents();
    pictures.emplace_back("main-window-text-manager-collapsed", shoot(frame, wxSize(1600, 1000)));
    frame->getShowTextManagerButton()->click();
    qvtest::pumpEvents();
    pictures.emplace_back("main-window-narrow-1100", shoot(frame, wxSize(1100, 800)));
    frame->Destroy();
    qvtest::pumpEvents();
    wxLog::SetActiveTarget(previous);
    return pictures;
}

QV_GALLERY_PAGE("main-window", mainWindowPage);

} // namespace
