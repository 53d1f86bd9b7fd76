// The tool bar and its vertical twin in the wide and the compact element
// style, sized for the smallest width class, with an undo step to undo and a
// project with content; and each of its four menus open.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvButton.h"
#include "gui/QvMenuPopup.h"
#include "EnglishTexts.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolBarSync.h"

#include <wx/sizer.h>

namespace {

// Puts a ToolBar and a VerticalToolBar, tied together by a ToolBarSync, into one frame and
// captures them in the styles 1 and 0. Before the capture the bar is told that there is content,
// that the exports are enabled and that changes are unsaved, and a command is executed. The menus
// are captured in style 1 alone. Both rounds share one project and its command stack, and the
// style is distributed before the bars of a round are built.
void setStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

gallery::Pictures drawToolBars()
{
    qvtest::useEnglishTexts();
    const auto project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    // The stack is set up once here, before the loop executes commands on this project.
    CommandStack::create(project);
    gallery::Pictures pictures;
    for (const int style : {1, 0}) {
        setStyle(style);
        qvtest::TestFrame frame(wxSize(420, 420), "tool bars");
        frame->SetBackgroundColour(wxColour(71, 71, 71));
        auto* bar = new ToolBar(frame.frame(), ToolBar::windowId);
        auto* vertical = new VerticalToolBar(frame.frame(), ToolBar::windowId);
        ToolBarSync sync(bar, vertical);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(bar, 0, wxEXPAND);
        column->Add(vertical, 1, wxALIGN_LEFT);
        frame->SetSizer(column);
        frame.show();
        bar->setHasContent(true);
        bar->setExportEnabled(true);
        bar->setExportResultsEnabled(true);
        bar->setExportMemosEnabled(true);
        bar->setDirty(true);
        CommandStack::execute(Command::createNewCodeCommand(L"Topic", project->getRootCode(), -1));
        bar->setValue(1280);
        // Comes after the value and before the layout, so that the sizer places the buttons in
        // their new sizes.
        bar->updateButtonSizes();
        frame->Layout();
        qvtest::pumpEvents();
        const wxString suffix = style == 0 ? "-compact" : "";
        pictures.emplace_back("toolbars" + suffix, gallery::captureWindow(frame.frame()));
        if (style == 1) {
            // Names and menus are paired by position: the first menu becomes toolbar-menu-main. A
            // menu added to the bar needs its name at the same place in this list.
            const char* names[] = {"toolbar-menu-main", "toolbar-menu-open", "toolbar-menu-save",
                                   "toolbar-menu-export"};
            size_t index = 0;
            for (QvMenuPopup* menu : bar->getMenus()) {
                menu->popup();
                qvtest::pumpEvents();
                pictures.emplace_back(names[index++], gallery::captureWindow(menu));
                // Closed before the next one opens, so two menus are never open together.
                menu->close();
                qvtest::pumpEvents();
            }
        }
        // Replacing the sizer deletes the old one, so it is gone before the bars it arranged are
        // destroyed.
        frame->SetSizer(nullptr);
        bar->Destroy();
        vertical->Destroy();
        qvtest::pumpEvents();
    }
    setStyle(ElementStyleRegistry::initialStyle);
    ProjectRegistry::setCurrentProject(nullptr);
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("toolbars", drawToolBars);
