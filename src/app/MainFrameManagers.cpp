// The main window's code manager: built in the right column, coupled with
// the text view so that a marked passage takes the clicked code, and rebuilt
// with the group manager after every load or import. Also the recent-projects list, which follows
// the window's project path.
#include "app/MainFrame.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "controllers/CodeManagerEditorController.h"
#include "controllers/GroupCreatorController.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "managers/CodeManager.h"
#include "controllers/FilterManagerLinks.h"
#include "gui/FileDropPanel.h"
#include "managers/GroupManager.h"
#include "editor/Editor.h"
#include "panels/EntityToolPopups.h"
#include "pinboard/MainFramePinBoardController.h"
#include "pinboard/PinBoard.h"
#include "textmanager/TextManager.h"
#include "base/LastFilesList.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <functional>
#include <utility>

void MainFrame::createCodeManager()
{
    codeManager = new CodeManager(codeManagerPanel, CodeManager::windowId);
    codeManagerWindow = codeManager;
}

namespace {

void pinToTheBoard(const Pinable& item)
{
    if (PinBoard* board = PinBoard::getInstance())
        board->addPinable(item);
}

// The code manager proposes the text marked in the coding editor as the name
// of a new subcode; its pin actions, those of the group manager and the text
// list reach the pin board.
class SelectedTextOfTheCodingEditor : public CodeManagerServices,
                                      public GroupPinBoardLink,
                                      public TextPinBoardLink {
public:
    std::wstring getSelectedText() const override
    {
        return CodeManagerEditorController::getInstance().getSelectedText().ToStdWstring();
    }
    void pinCode(const std::shared_ptr<Code>& code) override { pinToTheBoard(Pinable(code)); }
    void pinGroup(const std::shared_ptr<Group>& group) override { pinToTheBoard(Pinable(group)); }
    void pinText(const std::shared_ptr<Text>& text) override { pinToTheBoard(Pinable(text)); }
};

} // namespace

void MainFrame::connectManagers()
{
    static SelectedTextOfTheCodingEditor selectedText;
    codeManager->setServices(&selectedText);
    installCodeToolPopup(codeManager);
    pinBoardController = std::make_unique<MainFramePinBoardController>();
    pinBoardController->setPinBoardButton(pinBoardButton);
    pinBoardController->setPinBoard(PinBoard::getInstance());
    CodeManagerEditorController& coding = CodeManagerEditorController::getInstance();
    // The editors joined it when they were built (ProgramEditorContext).
    coding.setCodeManager(codeManager);
    // The controller outlives this window: it opens the dialog of the
    // window's manager while that lives.
    coding.setNewCodeOpener([manager = wxWeakRef<CodeManager>(codeManager)](const std::shared_ptr<Code>& parent,
                                                                            const wxString& name, wxPoint at) {
        if (manager)
            manager->openNewCodeDialog(parent, name.ToStdWstring(), at);
    });
    codeFilterLink = std::make_unique<CodeManagerFilterLink>(codeManager, CodeFilterManagerController::getInstance());
    if (auto* groups = dynamic_cast<GroupManager*>(getGroupManager())) {
        groupFilterLink = std::make_unique<GroupManagerFilterLink>(groups, GroupFilterManagerController::getInstance());
        installGroupToolPopup(groups);
        groups->setPinBoard(&selectedText);
        groupCreator = std::make_unique<GroupCreatorController>();
        groupCreator->setGroupManager(groups);
    }
    MainFrameActionObserveable::connect(MainFrameAction::PROJECT_PATH_CHANGED, &MainFrame::onProjectPathChanged, this);
    textManager->setPinBoard(&selectedText);
    MainFrameActionObserveable::connect(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER,
                                        &MainFrame::onProjectPathRecovered, this);
}

void MainFrame::rebuildAfterLoad()
{
    resetViews();
    const auto project = ProjectRegistry::getCurrentProject();
    // A loader fills the project without notices, and an import makes
    // another project current: the trees are built anew from the model.
    if (holdingManagerTrees)
        managerTreesWaiting = true;
    else
        rebuildManagerTrees();
    updateCodeTreeDepth(project);
    ProjectRegistry::notifyProjectLoaded(project);
}

void MainFrame::rebuildManagerTrees()
{
    codeManager->rebuildLabels();
    textManager->reloadTexts();
    // The loaders fill a project without group notices either.
    if (auto* groups = dynamic_cast<GroupManager*>(getGroupManager()))
        groups->rebuildLabels();
}

void MainFrame::holdManagerTreesUntilPainted()
{
    holdingManagerTrees = true;
    mainPanel->Bind(wxEVT_PAINT, &MainFrame::onFirstPaint, this);
}

void MainFrame::onFirstPaint(wxPaintEvent& event)
{
    event.Skip();
    mainPanel->Unbind(wxEVT_PAINT, &MainFrame::onFirstPaint, this);
    // Idle time comes after what the paint queued, the report of the first
    // paint included.
    Bind(wxEVT_IDLE, &MainFrame::onIdleAfterFirstPaint, this);
    wxWakeUpIdle();
}

void MainFrame::onIdleAfterFirstPaint(wxIdleEvent& event)
{
    event.Skip();
    Unbind(wxEVT_IDLE, &MainFrame::onIdleAfterFirstPaint, this);
    finishStartupWork();
}

void MainFrame::finishStartupWork()
{
    holdingManagerTrees = false;
    // A window on its way out builds nothing more.
    if (!std::exchange(managerTreesWaiting, false) || IsBeingDeleted())
        return;
    rebuildManagerTrees();
}

SlotResult MainFrame::onProjectPathChanged(MainFrameActionSlotData)
{
    recordRecentProject(false);
    return SlotResult::NEXT_SLOT;
}

SlotResult MainFrame::onFilesDropped(FileDropPanelActionSlotData)
{
    const wxArrayString files = fileDropPanel->getFiles();
    fileDropPanel->clearFiles();
    // A drop that carried no file (a dragged web link, say) changes nothing.
    if (files.empty())
        return SlotResult::NEXT_SLOT;
    const std::vector<wxString> paths(files.begin(), files.end());
    const auto before = ProjectRegistry::getCurrentProject();
    const size_t texts = DocumentRegistry::getDocuments(before).size();
    projectTool->openFiles(paths);
    // Only a drop that opened or imported something tells the source it was taken.
    const auto after = ProjectRegistry::getCurrentProject();
    if (after != before || DocumentRegistry::getDocuments(after).size() != texts)
        fileDropPanel->markTaken(paths.size());
    return SlotResult::NEXT_SLOT;
}

SlotResult MainFrame::onProjectPathRecovered(MainFrameActionSlotData)
{
    recordRecentProject(true);
    return SlotResult::NEXT_SLOT;
}

void MainFrame::recordRecentProject(bool replacingNewest)
{
    if (getProjectPath().empty())
        return;
    // The tool bars' recent-projects menus keep the list; the horizontal one
    // writes it first. A recovery loaded the autosaved copy first, which went
    // to the top of the list: the project file takes its place.
    for (ToolBar* bar : {toolBar, static_cast<ToolBar*>(verticalToolBar)}) {
        if (bar)
            bar->updateLastFiles(getProjectPath(), replacingNewest);
    }
}
