// The group view beside the group manager: empty, and with a group of
// QualCoder's demo texts (grouped and given memos here: the demo has neither)
// in both element styles.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "controllers/TextManagerLink.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/ElementStyleAwareness.h"
#include "EnglishTexts.h"
#include "managers/GroupManager.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"
#include "views/GroupViewArea.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The text manager is not in the picture: its selection goes nowhere.
class NoTextManager : public TextManagerLink {
public:
    std::list<std::weak_ptr<Text>> getSelectedTexts() const override { return selected; }
    // The selection is only stored, so getSelectedTexts gives back exactly what was set last, and
    // no observer is told.
    void setSelectedTexts(const std::list<std::weak_ptr<Text>>& texts) override { selected = texts; }
    void setStateFlags(int) override {}
    void clearStateFlags(int) override {}
    TextManagerActionObserveable& getTextManagerActions() override { return actions; }

private:
    std::list<std::weak_ptr<Text>> selected;
    TextManagerActionObserveable actions;
};

// The registry is shared by the whole process, so a change made here outlasts the page unless it
// is undone. Style 0 gives the compact picture, style 1 the other two.
void switchStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

// Falls back to a project of two texts when the demo file is missing or does not load, so the page
// still gives its pictures, though with other content.
Project::Ptr demoProject()
{
    const char* external = std::getenv("QV_EXTERNAL");
    // With QV_EXTERNAL=/data the file is looked for under /data/refi-qda/samples. Without the
    // variable the path starts from the working directory. A variable that is set but empty is not
    // null, so the default folder is not used then either.
    const auto path =
        std::filesystem::path(external ? external : "../shared/external") / "refi-qda/samples/qc-1.3.2_demo.qdpx";
    // Declared before the loader so that it is destroyed after it: the XML library stays available
    // for the loader's whole life.
    const XmlLibraryScope xmlLibrary;
    RefiProjectLoader loader;
    if (std::filesystem::exists(path) && loader.load(wxString(path.string())))
        return loader.getProject();
    // Without the demo, two texts of our own.
    const Project::Ptr project = ProjectRegistry::createProject();
    for (const wchar_t* title : {L"board_2017.txt", L"admin-1.txt"})
        DocumentRegistry::addDocument(DocumentRegistry::createText(title, {L"words"}, project), -1, project, false);
    return project;
}

gallery::Pictures groupView()
{
    qvtest::useEnglishTexts();
    // Read before the first switch, as it is the value put back at the end.
    const int originalStyle = ElementStyleRegistry::getInstance().getStyle();
    switchStyle(1);
    const Project::Ptr project = demoProject();
    ProjectRegistry::setCurrentProject(project);
    // The commands below run on the project's stack, so one is made if the project came without
    // it.
    if (!CommandStack::getStack(project))
        CommandStack::create(project);

    gallery::Pictures pictures;
    {
        wxFrame frame(nullptr, wxID_ANY, "group view", wxPoint(40, 40), wxSize(1000, 640));
        NoTextManager texts;
        GroupManager* groups = GroupManager::create(&frame);
        groups->setFlags(GroupManager::singleSelection, true);
        auto* view = static_cast<GroupViewArea*>(GroupViewArea::create(&frame));
        view->setManagers(groups, &texts);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        groups->SetMinSize(wxSize(230, -1));
        sizer->Add(groups, 0, wxEXPAND);
        sizer->Add(view, 1, wxEXPAND);
        frame.SetSizer(sizer);
        frame.Show();
        frame.Layout();
        view->setActive(true);
        qvtest::pumpEvents();
        pictures.emplace_back("group-view-empty", gallery::captureWindow(&frame));

        CommandStack::execute(Command::createNewGroupCommand(L"Board and administration", project, -1));
        // Must be read before the second group is created, or it would return "Pilot interviews".
        const auto group = GroupRegistry::getLastGroup(project);
        CommandStack::execute(Command::createNewGroupCommand(L"Pilot interviews", project, -1));
        const wchar_t* memos[] = {
            L"The board's minutes of 2017: read for how decisions about the school budget were explained to the "
            L"parents, and where the explanation changed between meetings.",
            L"The administrator's interview: compare with the minutes; the staffing question comes up three times "
            L"and is answered differently each time."};
        int index = 0;
        for (const auto& text : DocumentRegistry::getDocuments(project)) {
            CommandStack::execute(Command::createAddGroupMemberCommand(group, text));
            // Every text joins the group, but only the first two get a memo: index goes from 0 to
            // 2 and then stops, which also keeps it inside the array of two memos.
            if (index < 2)
                CommandStack::execute(Command::createNewDocumentCommand(text, memos[index++], {0}));
        }
        GroupManagerData chosen;
        chosen.selectedGroups.emplace_back(group);
        groups->setData(chosen);
        frame.Layout();
        qvtest::pumpEvents();
        pictures.emplace_back("group-view", gallery::captureWindow(&frame));

        switchStyle(0);
        frame.Layout();
        qvtest::pumpEvents();
        pictures.emplace_back("group-view-compact", gallery::captureWindow(&frame));
        view->setActive(false);
        // The view holds a pointer to texts, which is declared after the frame and so destroyed
        // before it. Destroying the children here lets the view go while texts still exists.
        frame.DestroyChildren();
    }
    switchStyle(originalStyle);
    // The stack goes first, as its commands refer to the project, then the project stops being
    // current, and only then is it closed.
    CommandStack::remove(project);
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("group-view", groupView);
