// The comment selector over a strip too narrow for its tabs (a code tab with
// its colour bar selected, the menu button at the right end) with its
// overflow popup open, and the code assignment dialog with two codings and a
// comment; in the element styles 0 and 1.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/RgbColours.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvButton.h"
#include "EnglishTexts.h"
#include "panels/CodeAssignmentDlg.h"
#include "panels/CommentPopup.h"
#include "panels/CommentSelector.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace commentselector_page {

// The style belongs to a registry shared by the whole program, not to this page's windows, so it
// stays in force until it is set again.
void setStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

// Makes one project and draws it in two rounds, one for each style, with three pictures a round:
// the selector, its popup and the dialog.
gallery::Pictures draw()
{
    qvtest::useEnglishTexts();
    const Project::Ptr project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    auto code = [&](const wchar_t* name, const wxColour& colour) {
        CodeRegistry::createCode(project->getRootCode(), name, -1, false);
        Code::Ptr made = CodeRegistry::getLastCode();
        made->setColour(toRgbColour(colour));
        return made;
    };
    const Code::Ptr emotions = code(L"Emotions", wxColour(186, 79, 147));
    const Code::Ptr places = code(L"Places of work", wxColour(73, 147, 199));
    const Text::Ptr ana = DocumentRegistry::createText(L"Interview with Ana", {L"I went to the office early."}, project);
    DocumentRegistry::addDocument(ana, -1, project, false);
    const Text::Ptr ben = DocumentRegistry::createText(L"Interview with Ben", {L"Some words."}, project);
    DocumentRegistry::addDocument(ben, -1, project, false);
    const Group::Ptr group = GroupRegistry::createGroup(std::wstring(L"Second round"), project, -1, false);
    // The two codings and the comment overlap: they cover positions 0 to 8, 2 to 10 and 4 to 9, so
    // the characters 4 to 8 belong to all three.
    auto first = PassageRegistry::createCoding(ana, 0, 9, emotions);
    PassageRegistry::addCoding(first, false);
    auto second = PassageRegistry::createCoding(ana, 2, 9, places);
    PassageRegistry::addCoding(second, false);
    auto comment = PassageRegistry::createComment(ana, 4, 6, nullptr);
    PassageRegistry::addComment(comment, false);

    gallery::Pictures pictures;
    for (int style : {1, 0}) {
        // Set before the widgets are made, so they are built in this style. Those of the round
        // before are gone by then, as the frame lives only inside the loop's body.
        setStyle(style);
        // Keeps the rounds apart: style 1 writes comment-selector, style 0
        // comment-selector-style0. Without it the second round would overwrite the first one's
        // files.
        const wxString suffix = style == 0 ? "-style0" : "";
        wxFrame frame(nullptr, wxID_ANY, "comment selector", wxPoint(40, 300), wxSize(520, 60));
        auto* selector = new CommentSelector(&frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(selector, 1, wxEXPAND);
        frame.SetSizer(sizer);
        frame.Show();
        frame.Layout();
        CommentSelectorData data;
        data.entities = {ana, group, ben, places, emotions};
        selector->setData(data);
        qvtest::pumpEvents();
        selector->Refresh();
        qvtest::pumpEvents();
        pictures.emplace_back("comment-selector" + suffix, gallery::captureWindow(selector));
        // The popup is opened as a user would do it, and getPopup is asked for only once the click
        // has been handled.
        selector->getMenuButton()->click();
        qvtest::pumpEvents();
        pictures.emplace_back("comment-selector-popup" + suffix, gallery::captureWindow(selector->getPopup()));
        selector->getPopup()->close();

        auto* dialog = new CodeAssignmentDlg(&frame);
        dialog->setPassages({first, second, comment});
        dialog->moveInsideDisplay(wxPoint(600, 300));
        // Shown without being modal, so the code runs on and takes the picture itself; no
        // modalAnswerer is needed as for the colour dialog.
        dialog->Show();
        qvtest::pumpEvents();
        pictures.emplace_back("code-assignment-dialog" + suffix, gallery::captureWindow(dialog));
        dialog->Destroy();
        frame.DestroyChildren();
        qvtest::pumpEvents();
    }
    // Pages drawn later in the same run would otherwise keep style 0, the last one set in the
    // loop.
    setStyle(ElementStyleRegistry::initialStyle);
    ProjectRegistry::setCurrentProject(nullptr);
    // Comes after the loop, when the windows showing the project's codes and texts no longer
    // exist.
    ProjectRegistry::closeProject(project);
    return pictures;
}

} // namespace commentselector_page

QV_GALLERY_PAGE("comment-selector", commentselector_page::draw);
