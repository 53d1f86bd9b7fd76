// The code labels in their looks (plain, marked, disabled, collapsed with the
// subcodes' codings, colour bar under the mouse), the colour dialog with a
// preselected swatch, and the code manager over a small project with the
// question it asks before a code's work is deleted.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/ColourDlg.h"
#include "gui/GuiContext.h"
#include "gui/QvButton.h"
#include "gui/RgbColours.h"
#include "EnglishTexts.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <memory>

namespace {

const wxColour page(71, 71, 71);

// A current project with a small code system and codings to count.
struct SampleProject {
    Project::Ptr project;
    Text::Ptr text;

    SampleProject()
    {
        // Before the project, which names its all-memo code from the texts.
        qvtest::useEnglishTexts();
        project = ProjectRegistry::createProject();
        PreferenceManager::ValueMap values;
        values["LINES_CODES"] = "2";
        PreferenceManager::preferences().overlayValues(values);
        ProjectRegistry::setCurrentProject(project);
        // The 400 characters leave room for the codings, which add places one after another. The
        // fullest page makes 49 of them, the last covering positions 192 to 194.
        text = DocumentRegistry::createText(L"Interview with Ana", {std::wstring(400, L'x')}, project);
        DocumentRegistry::addDocument(text, -1, project, false);
    }
    ~SampleProject()
    {
        // The project stops being the current one before it is closed, so a closed project is
        // never left as the current one.
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }
    // Makes a code under the parent, or under the project's root code when the parent is null, and
    // lays the given number of codings for it in the text.
    Code::Ptr add(const std::wstring& name, const Code::Ptr& parent, const wxColour& colour, int codings)
    {
        CodeRegistry::createCode(parent ? parent : project->getRootCode(), name, -1, false);
        // The new code is fetched as the last one made, so no other code may be created between
        // these two lines.
        Code::Ptr code = CodeRegistry::getLastCode();
        code->setColour(toRgbColour(colour));
        // Each coding is 3 characters long and starts 4 after the one before, which leaves a gap
        // of one. With 12 codings from 0, the starts run from 0 to 44 and next ends at 48, where
        // the following code begins. A count of 0 leaves next as it was.
        for (int i = 0; i < codings; ++i) {
            auto coding = PassageRegistry::createCoding(text, next, 3, code);
            PassageRegistry::addCoding(coding, false);
            next += 4;
        }
        return code;
    }
    // Shared by the calls of add, so that codings of different codes don't overlap either.
    int next = 0;
};

gallery::Pictures codeLabels()
{
    // Declared before the frame and so destroyed after it: the labels are gone before the project
    // they show is closed.
    SampleProject sample;
    const Code::Ptr emotions = sample.add(L"Emotions", nullptr, wxColour(186, 79, 147), 12);
    sample.add(L"Joy", emotions, wxColour(242, 201, 53), 20);
    sample.add(L"Anger", emotions, wxColour(224, 0, 43), 10);
    const Code::Ptr place = sample.add(L"Places of work and the long way there every morning", nullptr,
                                       wxColour(73, 147, 199), 7);

    wxFrame frame(nullptr, wxID_ANY, "code labels", wxPoint(40, 40), wxSize(360, 330));
    frame.SetBackgroundColour(page);
    auto* column = new wxBoxSizer(wxVERTICAL);
    const int flags = 0x9f;
    auto addLabel = [&](const Code::Ptr& code, int lines, int extraFlags) {
        auto* label = new CodeLabel(code, &frame, lines, flags | extraFlags);
        label->createMeasureDC();
        column->Add(label, 0, wxEXPAND | wxALL, 4);
        return label;
    };
    addLabel(emotions, 1, 0);
    addLabel(emotions, 1, 0)->setHighlighted(true, false);
    // Emotions has 12 codings of its own and 30 in its subcodes, 20 in Joy and 10 in Anger.
    addLabel(emotions, 1, EntityLabel::collapsed);
    // The same long name gets two lines here and one in the next label.
    addLabel(place, 2, 0);
    addLabel(place, 1, 0)->Enable(false);
    CodeLabel* hovered = addLabel(emotions, 1, 0);
    frame.SetSizer(column);
    frame.Show();
    frame.Layout();
    qvtest::pumpEvents();
    // The event is handed straight to the label, so the picture doesn't depend on where the real
    // pointer is. The position counts from the label's own corner; x = 4 is on the colour bar at
    // its left edge.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(4, 20));
    hovered->onMouseEvent(motion);
    qvtest::pumpEvents();
    return {{"code-labels", gallery::captureWindow(&frame)}};
}

gallery::Pictures colourDialog()
{
    wxFrame frame(nullptr, wxID_ANY, "colour dialog", wxPoint(40, 40), wxSize(400, 200));
    frame.Show();
    qvtest::pumpEvents();
    auto* dialog = new ColourDlg(&frame, wxPoint(240, 80));
    dialog->setColour(wxColour(4, 75, 155));
    wxBitmap bitmap;
    GuiContext desktop;
    // The picture has to be taken while the dialog is up, hence inside the answerer, which then
    // cancels it so that showModal can return. If it were not called, the bitmap would stay
    // invalid and main would count the picture as failed.
    desktop.modalAnswerer = [&bitmap](QvDialog& shown) {
        bitmap = gallery::captureWindow(&shown);
        shown.cancel();
    };
    dialog->showModal();
    desktop.modalAnswerer = nullptr;
    dialog->Destroy();
    // Gives the destroyed dialog its chance to go while its parent frame still exists.
    qvtest::pumpEvents();
    return {{"colour-dialog", bitmap}};
}

// The three pictures come from one manager in turn, so the collapsed and marked codes of the first
// still show in the later ones.
gallery::Pictures codeManager()
{
    SampleProject sample;
    const Code::Ptr emotions = sample.add(L"Emotions", nullptr, wxColour(186, 79, 147), 3);
    sample.add(L"Joy", emotions, wxColour(242, 201, 53), 5);
    const Code::Ptr anger = sample.add(L"Anger", emotions, wxColour(224, 0, 43), 2);
    sample.add(L"At work", anger, wxColour(128, 7, 18), 4);
    sample.add(L"At home", anger, wxColour(128, 7, 18), 1);
    const Code::Ptr places = sample.add(L"Places", nullptr, wxColour(73, 147, 199), 0);
    sample.add(L"Office", places, wxColour(4, 75, 155), 6);
    sample.add(L"Commute between the suburbs and the city centre", places, wxColour(152, 187, 223), 2);
    const Code::Ptr people = sample.add(L"People", nullptr, wxColour(7, 146, 112), 1);
    sample.add(L"Colleagues", people, wxColour(7, 192, 178), 3);
    // Starts at 300, well past the codings: the 27 made above end before position 107.
    auto comment = PassageRegistry::createComment(sample.text, 300, 5, nullptr);
    PassageRegistry::addComment(comment, false);

    wxFrame frame(nullptr, wxID_ANY, "code manager", wxPoint(40, 40), wxSize(420, 720));
    auto* manager = new CodeManager(&frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(manager, 1, wxEXPAND);
    frame.SetSizer(sizer);
    frame.Show();
    frame.Layout();
    // People collapsed (its subcode's codings in brackets), Joy marked.
    manager->findArrowButton(people.get())->click();
    qvtest::pumpEvents();
    CodeManagerData marked;
    marked.markedCodes = {emotions->getChild(0)};
    manager->setData(marked);
    manager->relayout();
    qvtest::pumpEvents();
    gallery::Pictures pictures{{"code-manager", gallery::captureWindow(manager)}};
    // The drop marker while Office is dragged below At work, into Anger.
    CodeLabel* dragged = manager->findLabel(places->getChild(0).get());
    wxMouseEvent motion(wxEVT_MOTION);
    // One event with the left button held serves both the start of the drag and the marker's
    // update. It carries no position; the place comes from pointerPosition below.
    motion.SetLeftDown(true);
    dragged->onDragStart(motion);
    CodeLabel* over = manager->findLabel(anger->getChild(0).get());
    // In screen coordinates, halfway down the label of At work. It needs the finished layout, so
    // it is worked out only after the events above were handled.
    const wxPoint pointer = over->GetScreenPosition() + wxPoint(20, over->GetSize().y / 2);
    GuiContext desktop;
    desktop.pointerPosition = [pointer] { return pointer; };
    manager->updateDropMarker(motion);
    qvtest::pumpEvents();
    pictures.emplace_back("code-manager-drop-marker", gallery::captureWindow(manager));
    // Marker, drag and pointer are all put back, or the next picture would be taken in the middle
    // of a drag.
    manager->hideDropMarker();
    clearCurrentDrag();
    desktop.pointerPosition = nullptr;
    // The question before a code with codings and subcodes is deleted.
    pictures.emplace_back("code-manager-delete-question",
                          gallery::captureModalDialog([&] { manager->deleteCode(anger); }));
    // The manager goes while desktop still exists. Left to the frame's destructor it would outlive
    // desktop, which is declared later and so destroyed earlier.
    frame.DestroyChildren();
    return pictures;
}

} // namespace

// The pages are kept in a map sorted by name, so the order of these lines doesn't matter, but a
// name used twice would replace the earlier page.
QV_GALLERY_PAGE("code-labels", codeLabels);
QV_GALLERY_PAGE("colour-dialog", colourDialog);
QV_GALLERY_PAGE("code-manager", codeManager);
