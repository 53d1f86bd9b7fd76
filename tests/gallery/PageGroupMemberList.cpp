// The group member list: without a group, with an empty group, with the
// texts of a group (a code among its members gets no row), and while a row
// is dragged with the indicator where it would land.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/GuiContext.h"
#include "EnglishTexts.h"
#include "managers/DragState.h"
#include "managers/GroupMemberItem.h"
#include "managers/GroupMemberManager.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

// Takes one member list through four states and captures each: no group, an empty group, a filled
// group, and a row held in a drag. The groups are filled before the list is created, and the list
// moves from one to the next only through setData. The drag runs through the global event
// dispatch, with the pointer's place read from a local variable. The inner block destroys the
// frame and the list before the project is closed.
gallery::Pictures memberList()
{
    qvtest::useEnglishTexts();
    const Project::Ptr project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    const Group::Ptr group = GroupRegistry::createGroup(L"Interviews in the north, first and second round of the field work", project, -1, false);
    const Group::Ptr empty = GroupRegistry::createGroup(L"Pilot study", project, -1, false);
    const wchar_t* titles[] = {L"Interview with Ana", L"Interview with Bruno",
                               L"Field notes from the second visit to the cooperative and its members",
                               L"Interview with Chen"};
    for (const wchar_t* title : titles) {
        const Text::Ptr text = DocumentRegistry::createText(title, {L"words"}, project);
        DocumentRegistry::addDocument(text, -1, project, false);
        group->addMember(text);
    }
    CodeRegistry::createCode(project->getRootCode(), L"Joy", -1, false);
    // The new code is fetched as the last one created, so this has to come before any other code
    // is made.
    group->addMember(CodeRegistry::getLastCode());

    gallery::Pictures pictures;
    {
        wxFrame frame(nullptr, wxID_ANY, "member list", wxPoint(40, 40), wxSize(360, 420));
        GroupMemberManager* list = GroupMemberManager::create(&frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND);
        frame.SetSizer(sizer);
        frame.Show();
        frame.Layout();
        qvtest::pumpEvents();
        pictures.emplace_back("member-list-no-group", gallery::captureWindow(list));
        GroupMemberManagerData data;
        data.group = empty;
        list->setData(data);
        qvtest::pumpEvents();
        pictures.emplace_back("member-list-empty-group", gallery::captureWindow(list));
        data.group = group;
        list->setData(data);
        frame.Layout();
        qvtest::pumpEvents();
        pictures.emplace_back("member-list", gallery::captureWindow(list));

        // The first row dragged below the third one's middle.
        const std::vector<GroupMemberItem*> rows = list->getItems();
        wxPoint pointer = rows[0]->GetScreenPosition() + wxPoint(20, 5);
        GuiContext desktop;
        // Captured by reference: assigning to pointer further down moves the simulated pointer
        // without a new hook. The variable must therefore live as long as the hook is set.
        desktop.pointerPosition = [&pointer] { return pointer; };
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetLeftDown(true);
        // The press goes out before the drag starts, so the catcher's listeners get the events in
        // the order of a real drag: press, then motion with the button held.
        GlobalEventCatcher::dispatchEvent(press, nullptr);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetLeftDown(true);
        rows[0]->onDragStart(motion);
        // Four pixels above the lower edge of the third row: at a height of 30 that is y = 26,
        // below the middle at 15, so the row would land after the third one.
        pointer = rows[2]->GetScreenPosition() + wxPoint(20, rows[2]->GetSize().y - 4);
        GlobalEventCatcher::dispatchEvent(motion, nullptr);
        qvtest::pumpEvents();
        pictures.emplace_back("member-list-drag", gallery::captureWindow(list));
        list->removeDropIndicator();
        clearCurrentDrag();
        // The list is taken off the catcher while it still exists; DestroyChildren deletes it two
        // lines on, and no event may be sent to it after that.
        GlobalEventCatcher::unregisterFromAll(list);
        desktop.pointerPosition = nullptr;
        frame.DestroyChildren();
    }
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("member-list", memberList);
