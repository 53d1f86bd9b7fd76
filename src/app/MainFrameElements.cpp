// What the main window holds and how it is laid out: the panels, the arrow
// buttons that collapse and expand the side panels, the splitter between the
// text and group managers, and the minimum widths that follow the window's
// width breakpoint.
#include "app/MainFrame.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "pinboard/PinBoard.h"
#include "textmanager/TextManager.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "toolbars/ToolBarSync.h"
#include "base/PreferenceManager.h"
#include "controllers/ElementStyleAwarenessController.h"
#include "controllers/MainFrameBreakpointController.h"
#include "controllers/QvButtonVisibilityController.h"
#include "controllers/StatusController.h"
#include "controllers/ToolBarEditorController.h"
#include "controllers/ToolBarStateControllers.h"
#include "editor/Editor.h"
#include "gui/FileDropPanel.h"
#include "gui/QvButton.h"
#include "gui/QvInvisibleSplitter.h"
#include "gui/StatusCtrl.h"
#include "managers/CodeManager.h"
#include "managers/GroupManager.h"
#include "panels/SearchBar.h"

#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cmath>

namespace {

const wxColour sidePanelColour(71, 71, 71);
const wxColour stripColour(36, 36, 36);
const wxColour hideButtonHoverColour(179, 178, 178);
const wxColour showButtonHoverColour(55, 62, 68);
const wxColour statusTextColour(200, 200, 200);
const wxColour separatorColour(131, 136, 139);
const wxColour viewColour(255, 255, 255);

// The arrows of the panel toggles: a white triangle turned to the side the
// panel goes or comes from.
std::string arrowIcon(int degrees)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\">"
           "<polygon points=\"9,4.5 14.5,14.5 3.5,14.5\" fill=\"#FFFFFF\" transform=\"rotate(" +
           std::to_string(degrees) + " 9 9.5)\"/></svg>";
}
const std::string leftArrow = arrowIcon(-90);
const std::string rightArrow = arrowIcon(90);

BaseSize<int> managerRowMargin() { return BaseSize<int>(30).setStyle0(16); }
BaseSize<int> pinBoardButtonHeight() { return BaseSize<int>(44).setStyle0(32); }

// The share of the nominal breakpoint width that each side panel keeps at
// least: 284 pixels at 1280, 426 at 1920.
constexpr double sidePanelShare = 0.2221110555277639;

wxPanel* makePanel(wxWindow* parent, wxWindowID id, const wxColour* background)
{
    auto* panel = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
    if (background)
        panel->SetBackgroundColour(*background);
    return panel;
}

} // namespace

void MainFrame::initControllers()
{
    // One pair per side panel: the first of each pair collapses the panel,
    // the second expands it, and the hotkey reaches whichever can switch.
    hideTextManagerController = std::make_unique<QvButtonVisibilityController>();
    hideTextManagerController->setHotkey(hotkeyOf(command_ids::showHideTextManager));
    showTextManagerController = std::make_unique<QvButtonVisibilityController>();
    showTextManagerController->setHotkey(hotkeyOf(command_ids::showHideTextManager));
    hideCodeManagerController = std::make_unique<QvButtonVisibilityController>();
    hideCodeManagerController->setHotkey(hotkeyOf(command_ids::showHideCodeManager));
    showCodeManagerController = std::make_unique<QvButtonVisibilityController>();
    showCodeManagerController->setHotkey(hotkeyOf(command_ids::showHideCodeManager));
}

void MainFrame::initElements()
{
    mainPanel = makePanel(this, mainPanelId, nullptr);
    mainPanel->SetWindowStyleFlag(wxCLIP_CHILDREN | wxWANTS_CHARS);
    textManagerPanel = makePanel(mainPanel, textManagerPanelId, &sidePanelColour);
    viewPanel = makePanel(mainPanel, wxID_ANY, nullptr);
    codeManagerPanel = makePanel(mainPanel, wxID_ANY, &sidePanelColour);

    createMediaPlayer();
    toolBar = new ToolBar(textManagerPanel, ToolBar::windowId);
    verticalToolBar = new VerticalToolBar(mainPanel, ToolBar::windowId);
    verticalToolBar->Hide();
    toolBarSync = std::make_unique<ToolBarSync>(toolBar, verticalToolBar);
    textManager = TextManager::create(textManagerPanel, TextManager::windowId);
    // A click shows one text until the first view tells the list its mode.
    textManager->setSingleSelection();
    textManagerWindow = textManager;
    groupManagerWindow = GroupManager::create(textManagerPanel, GroupManager::windowId);
    createViews();

    statusCtrl = new StatusCtrl(codeManagerPanel, wxID_ANY, -1);
    statusCtrl->SetBackgroundColour(stripColour);
    statusCtrl->SetForegroundColour(statusTextColour);
    createCodeManager();

    pinBoardButton = new QvButton(codeManagerPanel, pinBoardButtonId, PreferenceManager::texts().getString(L"PINBOARD"),
                                  wxALIGN_CENTER);
    pinBoardButton->applyAccentColours();
    pinBoardButton->setToggleable(true);

    createToggleButtons();

    codeManagerStrip = makePanel(mainPanel, wxID_ANY, &stripColour);
    // Fixed pixels, like the strip of the text side's vertical tool bar edge.
    codeManagerStrip->SetSize(7, -1);
    codeManagerStrip->SetMinSize(wxSize(7, -1));
    codeManagerStrip->Hide();

    groupHeader = makePanel(textManagerPanel, wxID_ANY, &sidePanelColour);
    auto* separator = new QvButton(groupHeader, wxID_ANY, wxString(), wxALIGN_CENTER);
    separator->setMinHeight(1);
    separator->setPaddingVertical(0);
    separator->setNormalBackground(separatorColour);
    separator->setHoverBackground(separatorColour);
    separator->setNormalBorderColour(separatorColour);
    separator->setFocusBorderColour(separatorColour);
    separator->setHoverBorderColour(separatorColour);

    layoutSizers();
    auto* groupRow = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(groupRow, BaseSize<int>(21).setStyle0(16));
    groupRow->Add(separator, 1, 0, 0);
    addSpacer(groupRow, 30);
    groupHeader->SetSizer(groupRow, true);

    createSplitter();
    pinBoard = PinBoard::getInstance(mainPanel);

    fileDropPanel = new FileDropPanel(this, fileDropPanelId);
    SetDropTarget(fileDropPanel);
    fileDropPanel->connect(FileDropPanelAction::FILES_DROPPED, &MainFrame::onFilesDropped, this);
}

void MainFrame::createToggleButtons()
{
    const BaseSize<wxSize> toggleSize(9, 9);
    const BaseSize<wxSize> showContentOffset = BaseSize<wxSize>(0, 44).setStyle0(0, 32);
    auto makeToggle = [&](wxWindow* parent, const std::string& arrow, bool hides) {
        auto* button = new QvButton(parent, wxID_ANY, toggleSize, arrow, wxALIGN_CENTER);
        const wxColour& normal = hides ? sidePanelColour : stripColour;
        const wxColour& hover = hides ? hideButtonHoverColour : showButtonHoverColour;
        button->setNormalBackground(normal);
        button->setNormalBorderColour(normal);
        button->setHoverBackground(hover);
        button->setHoverBorderColour(hover);
        button->setIconFocusFrame(false);
        button->setMinWidth(9);
        if (!hides) {
            button->setContentOffset(showContentOffset);
            button->Hide();
        }
        return button;
    };
    hideTextManagerButton = makeToggle(textManagerPanel, leftArrow, true);
    showTextManagerButton = makeToggle(mainPanel, rightArrow, false);
    hideCodeManagerButton = makeToggle(codeManagerPanel, rightArrow, true);
    hideCodeManagerButton->setBorderSides(wxLEFT);
    showCodeManagerButton = makeToggle(mainPanel, leftArrow, false);
}

void MainFrame::layoutSizers()
{
    // Left column: tool bar over the row of the collapse button and the
    // managers.
    auto* textColumn = new wxBoxSizer(wxVERTICAL);
    textColumn->Add(toolBar, 0, wxEXPAND, 0);
    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    textRow->Add(hideTextManagerButton, 0, wxEXPAND, 0);
    managersColumn = new wxBoxSizer(wxVERTICAL);
    managersColumn->Add(textManagerWindow, 1, wxEXPAND, 0);
    managersColumn->Add(groupHeader, 0, wxEXPAND, 0);
    managersColumn->Add(groupManagerWindow, 0, wxEXPAND, 0);
    textRow->Add(managersColumn, 1, wxEXPAND, 0);
    textColumn->Add(textRow, 1, wxEXPAND, 0);
    textManagerPanel->SetSizer(textColumn, true);

    viewColumn = new wxBoxSizer(wxVERTICAL);
    viewColumn->Add(viewSelector, 0, wxEXPAND, 0);
    viewColumn->Add(viewPanelArea, 1, wxEXPAND, 0);
    viewPanel->SetSizer(viewColumn, true);

    // Right column: status line over the row of the code list and the
    // collapse button.
    auto* codeColumn = new wxBoxSizer(wxVERTICAL);
    codeColumn->Add(statusCtrl, 0, wxEXPAND, 0);
    auto* codeRow = new wxBoxSizer(wxHORIZONTAL);
    auto* codeListColumn = new wxBoxSizer(wxVERTICAL);
    codeListColumn->Add(codeManagerWindow, 1, wxEXPAND, 0);
    auto* pinBoardRow = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(pinBoardRow, managerRowMargin());
    addSpacer(pinBoardRow, 20);
    pinBoardRow->Add(pinBoardButton, 1, wxEXPAND, 0);
    pinBoardButton->setMinHeight(pinBoardButtonHeight());
    addSpacer(pinBoardRow, 25);
    codeListColumn->Add(pinBoardRow, 0, wxEXPAND, 0);
    addSpacer(codeListColumn, BaseSize<int>(32).setStyle0(24));
    codeRow->Add(codeListColumn, 1, wxEXPAND, 0);
    codeRow->Add(hideCodeManagerButton, 0, wxEXPAND, 0);
    codeColumn->Add(codeRow, 1, wxEXPAND, 0);
    codeManagerPanel->SetSizer(codeColumn, true);

    mainSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(showTextManagerButton, 0, wxEXPAND, 0);
    mainSizer->Add(verticalToolBar, 0, wxEXPAND, 0);
    mainSizer->Add(textManagerPanel, 0, wxEXPAND, 0);
    mainSizer->Add(viewPanel, 1, wxEXPAND, 0);
    mainSizer->Add(codeManagerPanel, 0, wxEXPAND, 0);
    mainSizer->Add(codeManagerStrip, 0, wxEXPAND, 0);
    mainSizer->Add(showCodeManagerButton, 0, wxEXPAND, 0);
    mainSizer->SetSizeHints(mainPanel);
    mainPanel->SetSizer(mainSizer, true);
    mainPanel->Fit();
}

void MainFrame::createSplitter()
{
    splitter = std::make_unique<QvInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->setActive(true);
    splitter->addFirstWindow(textManagerWindow);
    splitter->addSecondWindow(groupManagerWindow);
    splitter->addLayoutSizer(managersColumn);
    splitter->setFirstGrip(5);
    splitter->setSecondGrip(5);
    splitter->setFirstMinimum(100, false);
    splitter->setSecondMinimum(BaseSize<int>(150).setStyle0(100), false);
    splitter->setFreezeWindowId(textManagerPanelId);
    // Four borders, three button rows and two margins of the group manager.
    splitter->setSecondInitialSize(BaseSize<int>(212).setStyle0(156));
}

void MainFrame::initConnections()
{
    wireVisibilityControllers();
    connectHandlers();
    connectManagers();
    connectViews();
    StatusController::getInstance().addStatusCtrl(statusCtrl);
    MainFrameBreakpointController::getInstance().setMainFrame(this);
    ElementStyleAwarenessController::getInstance().setMainFrame(this);
    ElementStyleAwarenessController::getInstance().setToolBar(toolBar);
    // Either bar's memo switch (and the memo hotkey) shows and hides the
    // memos of every editor; its search switch opens and closes the active
    // search bar and shows whether it is open. The frequency table's entry
    // follows the project's codes and texts, the current view's entry the
    // view in front (once the view selector registers).
    for (ToolBar* bar : {toolBar, static_cast<ToolBar*>(verticalToolBar)}) {
        toolBarLinks.push_back(ToolBarEditorController::getInstance()->registerToolBar(bar));
        toolBarLinks.push_back(ToolBarRegistriesController::getInstance()->addToolBar(bar));
        toolBarLinks.push_back(ToolBarExportViewController::getInstance()->addToolBar(bar));
        toolBarLinks.push_back(SearchBarToolBarController::getInstance()->addToolBar(bar));
    }
}

void MainFrame::wireVisibilityControllers()
{
    struct Wiring {
        QvButtonVisibilityController* controller;
        QvButton* firstButton;
        wxWindow* firstWindow;
        QvButton* secondButton;
        wxWindow* secondWindow;
    };
    const Wiring wirings[] = {
        {hideTextManagerController.get(), hideTextManagerButton, textManagerPanel, showTextManagerButton,
         verticalToolBar},
        {showTextManagerController.get(), showTextManagerButton, verticalToolBar, hideTextManagerButton,
         textManagerPanel},
        {hideCodeManagerController.get(), hideCodeManagerButton, codeManagerPanel, showCodeManagerButton,
         codeManagerStrip},
        {showCodeManagerController.get(), showCodeManagerButton, codeManagerStrip, hideCodeManagerButton,
         codeManagerPanel},
    };
    for (const Wiring& wiring : wirings) {
        wiring.controller->setFirstButton(wiring.firstButton);
        wiring.controller->addFirstWindow(wiring.firstWindow);
        wiring.controller->setSecondButton(wiring.secondButton);
        wiring.controller->addSecondWindow(wiring.secondWindow);
        wiring.controller->addSizer(mainSizer);
        wiring.controller->connect(QvButtonVisibilityControllerAction::VISIBILITY_SWITCHED,
                                   &MainFrame::onPanelToggled, this);
    }
    // The code side also moves the view selector's entries.
    hideCodeManagerController->addSizer(viewColumn);
    showCodeManagerController->addSizer(viewColumn);
}

void MainFrame::postInit()
{
    // The view selector gets its six views (text, selective, group, summary,
    // table, search), in one row, once they exist; the text view's editor has
    // the first focus.
    initialFocusWindow = getTextViewEditor();
    rescale();
    // The splitter has its own sizes: the group manager gets its first height.
    splitter->rescale();
    managersColumn->Layout();
    ViewSelectorData lists;
    for (const int id :
         {view_id::TEXT, view_id::SELECTIVE, view_id::GROUP, view_id::SUMMARY, view_id::TABLE, view_id::SEARCH})
        lists.leftViews.push_back(viewPanelArea->getViewArea(id));
    viewSelector->setData(lists);
}

SlotResult MainFrame::onPanelToggled(QvButtonVisibilityControllerActionSlotData slotData)
{
    data.textManagerOpen = hideTextManagerController->isFirstButtonShown();
    data.codeManagerOpen = hideCodeManagerController->isFirstButtonShown();
    if (GetSize().x < *wideLayoutWidth && isTextManagerShown() && isCodeManagerShown()) {
        // Room for one side panel only: the one just opened wins.
        const auto* source = slotData.as<QvButtonVisibilityController>();
        if (source == showTextManagerController.get())
            hideCodeManagerController->switchVisibility();
        else if (source == showCodeManagerController.get())
            hideTextManagerController->switchVisibility();
    }
    wxLogMessage("Side panels: text manager %s, code manager %s", isTextManagerShown() ? "shown" : "hidden",
                 isCodeManagerShown() ? "shown" : "hidden");
    // The focus may have been in the panel that went.
    keepKeyboardFocus();
    return SlotResult::NEXT_SLOT;
}

void MainFrame::adaptPanelsToWidth(int width)
{
    if (width < *wideLayoutWidth) {
        if (data.textManagerOpen && data.codeManagerOpen && isTextManagerShown() && isCodeManagerShown())
            hideTextManagerController->switchVisibility();
    } else if (data.textManagerOpen && !isTextManagerShown()) {
        showTextManagerController->switchVisibility();
    }
    if (FindFocus() && !FindFocus()->IsShownOnScreen())
        keepKeyboardFocus();
}

void MainFrame::onBreakpointChanged(const BreakpointChange& change)
{
    // Other main windows (tests build several) walk all registered objects,
    // also one whose panels do not exist yet.
    if (!change.isChanged() || !textManagerPanel || !codeManagerPanel)
        return;
    const int width = static_cast<int>(std::lround(change.getValue() * sidePanelShare));
    textManagerPanel->SetMinSize(wxSize(width, -1));
    codeManagerPanel->SetMinSize(wxSize(width, -1));
}
