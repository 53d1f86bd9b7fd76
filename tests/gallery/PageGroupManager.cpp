// The group and text labels in their looks (plain, selected, dragged,
// disabled, wrapped), and the group manager over a small project, with a
// selected group and with the drop marker of a reorder drag.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/GuiContext.h"
#include "EnglishTexts.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"
#include "managers/TextLabel.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

// Builds a small project of texts and groups, shows label widgets or a whole group manager on a
// real frame, and captures them as pictures. Both page functions declare their SampleGroups first,
// so it is destroyed last and the project stays open and current for as long as the widgets exist.
// Drags are not played with a real pointer: onDragStart is called directly with a made-up event.
// The drag is state outside the functions, so each of them ends it after its last capture.
const wxColour page(71, 71, 71);

// A current project with texts and groups of them.
struct SampleGroups {
    Project::Ptr project;
    // Group members are named by their place in this vector, 0 to 3 in the order of the titles in
    // the constructor.
    std::vector<Text::Ptr> texts;

    SampleGroups()
    {
        qvtest::useEnglishTexts();
        project = ProjectRegistry::createProject();
        PreferenceManager::ValueMap values;
        values["LINES_GROUPS"] = "2";
        PreferenceManager::preferences().overlayValues(values);
        ProjectRegistry::setCurrentProject(project);
        for (const wchar_t* title : {L"Interview Ana", L"Interview Ben", L"Interview Cleo", L"Field notes"}) {
            texts.push_back(DocumentRegistry::createText(title, {L"words"}, project));
            DocumentRegistry::addDocument(texts.back(), -1, project, false);
        }
    }
    // The project stops being the current one before it is closed, so nothing can meet a closed
    // project as the current one in between.
    ~SampleGroups()
    {
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }
    // The members are indices into texts and are used unchecked, so only 0 to 3 are valid. {2, 3}
    // puts "Interview Cleo" and "Field notes" into the group; an empty list leaves the group
    // without members.
    Group::Ptr add(const std::wstring& name, std::vector<int> members)
    {
        const Group::Ptr group = GroupRegistry::createGroup(name, project, -1, false);
        for (int member : members)
            group->addMember(texts[size_t(member)]);
        return group;
    }
};

gallery::Pictures itemLabels()
{
    SampleGroups sample;
    const Group::Ptr staff = sample.add(L"Staff", {0, 1, 2});
    const Group::Ptr long_ = sample.add(L"Everyone who was interviewed at the second site in spring", {3});
    wxFrame frame(nullptr, wxID_ANY, "labels", wxPoint(40, 40), wxSize(360, 420));
    frame.SetBackgroundColour(page);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Hands the label back so that the caller can set its state in the same statement. The frame
    // is the parent and deletes the labels.
    auto add = [&](EntityLabel* label) {
        // As the lists hand their labels one to measure in.
        label->createMeasureDC();
        column->Add(label, 0, wxEXPAND | wxALL, 4);
        return label;
    };
    const int groupFlags = 31;
    add(new GroupLabel(staff, &frame, 1, wxDefaultPosition, wxDefaultSize, groupFlags));
    add(new GroupLabel(staff, &frame, 1, wxDefaultPosition, wxDefaultSize, groupFlags))->setHighlighted(true, false);
    add(new GroupLabel(staff, &frame, 1, wxDefaultPosition, wxDefaultSize, groupFlags))->Enable(false);
    add(new GroupLabel(long_, &frame, 2, wxDefaultPosition, wxDefaultSize, groupFlags));
    EntityLabel* dragged = add(new TextLabel(sample.texts[0], &frame, 1, EntityLabel::draggable));
    add(new TextLabel(sample.texts[1], &frame, 1, EntityLabel::draggable))->setHighlighted(true, false);
    add(new TextLabel(sample.texts[2], &frame, 1, EntityLabel::draggable))->Enable(false);
    frame.SetSizer(column);
    frame.Show();
    frame.Layout();
    // A label knows its column width only after the first Layout, so it is fitted here, and the
    // second Layout then places the labels with the sizes that fitting left. The cast passes over
    // children of the frame that are not labels.
    for (wxWindow* child : frame.GetChildren())
        if (auto* label = dynamic_cast<EntityLabel*>(child))
            label->fitToWidth(label->GetSize());
    frame.Layout();
    wxMouseEvent motion(wxEVT_MOTION);
    dragged->onDragStart(motion);
    qvtest::pumpEvents();
    gallery::Pictures pictures{{"item-labels", gallery::captureWindow(&frame)}};
    // Ended only after the capture, which needs the dragged look, and before the labels go with
    // the frame.
    clearCurrentDrag();
    return pictures;
}

gallery::Pictures groupManager()
{
    SampleGroups sample;
    const Group::Ptr staff = sample.add(L"Staff", {0, 1, 2});
    sample.add(L"Managers", {1});
    sample.add(L"Site two, spring interviews with the evening shift", {2, 3});
    sample.add(L"Empty", {});

    wxFrame frame(nullptr, wxID_ANY, "group manager", wxPoint(40, 40), wxSize(360, 480));
    GroupManager* manager = GroupManager::create(&frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(manager, 1, wxEXPAND);
    frame.SetSizer(sizer);
    frame.Show();
    frame.Layout();
    // Follows the frame's Layout, so the manager already has its width when the labels are built.
    manager->rebuildLabels();
    manager->setFlags(GroupManager::singleSelection, true);
    manager->selectGroup(staff, false, false);
    manager->Layout();
    qvtest::pumpEvents();
    gallery::Pictures pictures{{"group-manager", gallery::captureWindow(manager)}};

    // Staff dragged below Managers: the marker between Managers and the next.
    GroupLabel* dragged = manager->findLabel(staff);
    wxMouseEvent motion(wxEVT_MOTION);
    // wxWidgets counts a motion event as dragging only while a button is held.
    motion.SetLeftDown(true);
    dragged->onDragStart(motion);
    GroupLabel* over = manager->getLabels()[1];
    // Three pixels above the lower edge lies in the lower half of the label: at a height of 30
    // that is y = 27, past the middle at 15, so the drop falls after this label and not before it.
    const wxPoint pointer = over->GetScreenPosition() + wxPoint(20, over->GetSize().y - 3);
    GuiContext desktop;
    // The motion event carries no position, so the pointer's place is given through this hook. It
    // holds a copy and stays fixed.
    desktop.pointerPosition = [pointer] { return pointer; };
    manager->updateDropMarker(motion);
    qvtest::pumpEvents();
    pictures.emplace_back("group-manager-drop-marker", gallery::captureWindow(manager));
    manager->hideDropMarker();
    clearCurrentDrag();
    desktop.pointerPosition = nullptr;
    // The manager is destroyed here, while desktop still exists. Left to the frame's destructor it
    // would go later than desktop, as locals are destroyed in reverse order.
    frame.DestroyChildren();
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("item-labels", itemLabels);
QV_GALLERY_PAGE("group-manager", groupManager);
