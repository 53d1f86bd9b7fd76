// The code, group and text edit dialogs, each on an item with a memo; the
// text dialog once with and once without a media file.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/TextEditDlg.h"
#include "EnglishTexts.h"

namespace {

// Shows a dialog, lets it paint, captures it and closes it again. Closing leaves the dialog
// usable: the text dialog goes through here twice, and the page destroys all three at its end. The
// caller fills the dialog before the call.
wxBitmap picture(ItemEditDlg* dialog)
{
    dialog->showBeside(wxPoint(100, 200));
    qvtest::pumpEvents();
    const wxBitmap shown = gallery::captureWindow(dialog);
    // Alone on the screen: the next dialog stands at the same place, and a
    // picture of it would show this one wherever the stacking left it.
    dialog->close();
    // Lets the closing take effect before the caller shows the next dialog.
    qvtest::pumpEvents();
    return shown;
}

// Attaches the memo through the command stack, as the page does with its other items, so the owner
// must already exist in the current project.
void giveMemo(const std::shared_ptr<Memoable>& owner, const std::wstring& content)
{
    CommandStack::execute(Command::createNewDocumentCommand(owner, content, {0}));
}

gallery::Pictures editDialogs()
{
    qvtest::useEnglishTexts();
    const auto project = ProjectRegistry::createProject();
    // Made current before the first command runs, as the items below are all created for this
    // project.
    ProjectRegistry::setCurrentProject(project);
    CommandStack::execute(Command::createNewCodeCommand(L"Coping strategies", project->getRootCode(), -1));
    // The command does not hand back the code it made, so it is fetched as the newest one. Another
    // code created in between would be returned instead; the text and the group below are fetched
    // in the same way.
    const Code::Ptr code = CodeRegistry::getLastCode();
    code->setColour(RgbColour(4, 75, 155));
    giveMemo(code, L"Everything the interviewees say they do to get through a hard week.");
    CommandStack::execute(Command::createNewTextCommand(L"Interview 3", project));
    const Text::Ptr text = DocumentRegistry::getLastCreatedText();
    giveMemo(text, L"Recorded at the library, second visit.");
    CommandStack::execute(Command::createNewGroupCommand(L"Night shift", project, -1));
    const Group::Ptr group = GroupRegistry::getLastGroup(project);
    giveMemo(group, L"Nurses working nights.");

    qvtest::TestFrame frame;
    frame.show();
    gallery::Pictures pictures;
    auto* codeDialog = new CodeEditDlg(wxColour(4, 75, 155), frame.frame());
    codeDialog->setCode(code);
    pictures.emplace_back("edit-dialog-code", picture(codeDialog));
    auto* groupDialog = GroupEditDlg::create(frame.frame());
    groupDialog->setGroup({group});
    pictures.emplace_back("edit-dialog-group", picture(groupDialog));
    auto* textDialog = new TextEditDlg(frame.frame());
    textDialog->setText(text);
    pictures.emplace_back("edit-dialog-text", picture(textDialog));
    // The path is set after the first picture, and the dialog is not given the text again. The
    // second picture therefore shows what the dialog itself makes of the changed text when it is
    // shown anew.
    CommandStack::execute(Command::createSetMediaPathCommand(text, L"/home/ana/recordings/interview-3.wav"));
    pictures.emplace_back("edit-dialog-text-media", picture(textDialog));
    // The three pointers have different types, so the list has to name their common base; the
    // compiler could not deduce it.
    for (QvDialog* dialog : std::initializer_list<QvDialog*>{codeDialog, groupDialog, textDialog})
        dialog->Destroy();
    // Destroying a top-level window is deferred in wxWidgets, so events are pumped before the
    // project behind the dialogs is closed.
    qvtest::pumpEvents();
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("edit-dialogs", editDialogs);
