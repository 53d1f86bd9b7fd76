// The tool popups over their labels: the code popup (compact, and expanded
// with FUSION while another code is dragged over), its open menu, the group
// popup offering ADD while a text is dragged over, and the coding popup of
// the code assignment dialog's rows; in the element styles 0 and 1.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvMenuPopup.h"
#include "EnglishTexts.h"
#include "managers/CodeLabel.h"
#include "managers/DragState.h"
#include "managers/GroupLabel.h"
#include "managers/TextLabel.h"
#include "panels/EntityToolPopups.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace toolpopups_page {

// Builds a small project with two codes, a text and a group, shows their labels in a frame and
// attaches the tool popups to them. Each style gives three pictures: the code popup alone, its
// open menu, and the code and group popups together as drop targets. The drag is only simulated by
// setting the shared drag state, with no mouse involved. The style is distributed before the
// labels are built, and the frame's children are destroyed at the end of each round.
void setStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

gallery::Pictures draw()
{
    qvtest::useEnglishTexts();
    const Project::Ptr project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    CodeRegistry::createCode(project->getRootCode(), L"Emotions", -1, false);
    // The new code is fetched as the last one created, so this must come before the next
    // createCode.
    const Code::Ptr emotions = CodeRegistry::getLastCode();
    emotions->setColour(RgbColour(186, 79, 147));
    CodeRegistry::createCode(project->getRootCode(), L"Places", -1, false);
    const Code::Ptr places = CodeRegistry::getLastCode();
    places->setColour(RgbColour(73, 147, 199));
    const Text::Ptr text = DocumentRegistry::createText(L"Interview with Ana", {L"Some words."}, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    const Group::Ptr group = GroupRegistry::createGroup(std::wstring(L"Second round"), project, -1, false);

    gallery::Pictures pictures;
    for (int style : {1, 0}) {
        setStyle(style);
        const wxString suffix = style == 0 ? "-style0" : "";
        wxFrame frame(nullptr, wxID_ANY, "tool popups", wxPoint(40, 40), wxSize(360, 200));
        frame.SetBackgroundColour(wxColour(71, 71, 71));
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* codeLabel = new CodeLabel(emotions, &frame, 1, 0x9f);
        auto* otherCode = new CodeLabel(places, &frame, 1, 0x9f);
        auto* groupLabel = new GroupLabel(group, &frame, 1, wxDefaultPosition, wxDefaultSize, 0x1f);
        auto* textLabel = new TextLabel(text, &frame, 1, 0x1f);
        // The list type is spelled out because labels of different classes have no common type the
        // compiler could deduce.
        for (EntityLabel* label : std::initializer_list<EntityLabel*>{codeLabel, otherCode, groupLabel, textLabel}) {
            label->createMeasureDC();
            column->Add(label, 0, wxEXPAND | wxALL, 4);
        }
        // This one goes into the sizer like the labels, while the code and group popups are
        // attached to a label.
        auto* coding = new CodingToolPopup(&frame);
        coding->SetBackgroundColour(wxColour(71, 71, 71));
        column->Add(coding, 0, wxALL, 4);
        frame.SetSizer(column);
        frame.Show();
        frame.Layout();
        qvtest::pumpEvents();

        // Created after layout and events have run, when the labels already have their places in
        // the frame.
        auto* codePopup = new CodeToolPopup(&frame);
        codePopup->Hide();
        // The code is set before the popup is attached and shown.
        codePopup->setCode(emotions);
        codePopup->attach(codeLabel);
        qvtest::pumpEvents();
        pictures.emplace_back("tool-popup-code" + suffix, gallery::captureWindow(&frame));

        codePopup->getMenu()->moveInsideDisplay(wxPoint(100, 100));
        codePopup->getMenu()->popup();
        qvtest::pumpEvents();
        pictures.emplace_back("tool-popup-code-menu" + suffix, gallery::captureWindow(codePopup->getMenu()));
        codePopup->getMenu()->close();
        // Detached so that the attach below starts afresh with the drag in place.
        codePopup->detach();

        // The code being dragged is "Places" and the popup's own code is "Emotions", so two
        // different codes are there to be merged.
        setCurrentDrag(otherCode);
        codePopup->attach(codeLabel);
        auto* groupPopup = new GroupToolPopup(&frame);
        groupPopup->addPinboardButton();
        groupPopup->addEditButton();
        groupPopup->addDeleteButton();
        // Both drop buttons are added whatever is dragged; the drag state set below, a text, is
        // what makes ADD the fitting one.
        groupPopup->addTextButton(PreferenceManager::texts().getString("FUSION"), GroupToolPopup::fusionId, "", true);
        groupPopup->addTextButton(PreferenceManager::texts().getString("ADD"), GroupToolPopup::addId, "", true);
        groupPopup->Hide();
        // There is one current drag at a time. The code popup was attached under the dragged code,
        // so the text can now take its place for the group popup, and one picture shows both.
        setCurrentDrag(textLabel);
        groupPopup->setGroup(group);
        groupPopup->attach(groupLabel);
        // Cleared well before the labels are destroyed, so the drag state does not outlive the
        // label it was given.
        clearCurrentDrag();
        qvtest::pumpEvents();
        pictures.emplace_back("tool-popup-drop-targets" + suffix, gallery::captureWindow(&frame));
        codePopup->detach();
        groupPopup->detach();
        // Labels and popups go here, while the frame still exists; the pointers of this round must
        // not be used afterwards.
        frame.DestroyChildren();
        qvtest::pumpEvents();
    }
    setStyle(ElementStyleRegistry::initialStyle);
    // The project stops being the current one before it is closed.
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
    return pictures;
}

} // namespace toolpopups_page

QV_GALLERY_PAGE("tool-popups", toolpopups_page::draw);
