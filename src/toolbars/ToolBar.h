// The strip of icon buttons at the top of the main window: main menu, open
// (with the recent projects and merge), save, export, undo, redo and the memo
// and search switches. Menu entries, their enable rules, the switches' hotkeys
// and the undo and redo buttons come from the action table; the entries' ids
// go on to the main window, which runs them. The bar itself runs only undo and
// redo and flips its two switches.
#pragma once

#include "base/ActionTable.h"
#include "base/PreferenceManager.h"
#include "commands/CommandEvent.h"
#include "components/Component.h"
#include "components/ToolBarSignals.h"
#include "controllers/AdaptiveWindows.h"
#include "controllers/ControlledToolBar.h"
#include "data/ProjectRegistry.h"
#include "gui/BreakpointAwareness.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

#include <string>
#include <vector>

class QvButton;
class QvLastFilesMenuPopup;
class QvMenuPopup;
class wxCommandEvent;
class wxSizerItem;

// Button and gap sizes for a width class, unscaled pixels.
struct ToolBarSizes {
    double square = 0;
    double wide = 0;
    double smallGap = 0;
    double largeGap = 0;
};

// The sizes for the nominal width of the main window's width class, the
// element style, the bar's height in pixels and the scale factor. The edge
// margin counts twice against the width the buttons may take.
ToolBarSizes computeToolBarSizes(double widthValue, int elementStyle, int height, double scale);

struct ToolBarData {};

// The enable states of the menu entries the bar shows, then its own view
// state.
struct ToolBarState : ActionStates {
    bool searchActive = false;
    bool memosShown = true;
    // The shown view's window id, as last reported; stored only.
    int currentViewId = -1;
    // The last computed sizes, unscaled pixels.
    double buttonSize = 0;
    double wideButtonSize = 0;
};

class ToolBar : public wxPanel,
                public Component<ToolBarData, ToolBarState>,
                public ToolBarActionObserveable,
                public PreferenceObserver,
                public CommandStackObserver,
                public ProjectRegistryObserver,
                public PPISupport,
                public BreakpointAwareness,
                public AdaptiveToolBar,
                public ControlledToolBar {
public:
    static constexpr int windowId = 268;
    static constexpr int mainButtonId = 208;
    static constexpr int openButtonId = 209;
    static constexpr int exportButtonId = 210;
    static constexpr int saveButtonId = 211;
    static constexpr int lastFilesMenuId = 263;
    static constexpr int saveMenuId = 214;
    // Commands from outside the bar that flip its switches.
    static constexpr int externalMemoToggleId = 129;
    static constexpr int externalSearchToggleId = 252;

    // build false: a derived bar runs init itself.
    ToolBar(wxWindow* parent, wxWindowID id, bool build = true);
    ~ToolBar() override;

    // ---- State; each enable setter applies the menus' states at once.
    const ActionStates& getStates() const { return state; }
    void setHasContent(bool value);
    void setDirty(bool value);
    void setExportEnabled(bool value);
    void setExportResultsEnabled(bool value);
    void setExportMemosEnabled(bool value);
    void setExportAllTextsEnabled(bool value);
    void setExportDistributionEnabled(bool value) override;
    void setExportCurrentViewEnabled(bool value) override;
    void setXhtmlExportEnabled(bool value);
    void setSearchButtonActive(bool value) override;
    void setMemoButtonActive(bool value) override;
    void setCurrentViewId(int id);
    int getCurrentViewId() const { return state.currentViewId; }
    bool isSearchButtonActive() const override;
    bool isMemoButtonActive() const override;
    void enableSearchButton(bool enable);
    void enableMemoButton(bool enable);
    double getButtonSize() const { return state.buttonSize; }
    double getIconWidth() const override { return state.buttonSize; }
    ToolBarActionObserveable& getToolBarActions() override { return *this; }
    double getWideButtonSize() const { return state.wideButtonSize; }

    void updateMenuStates();
    virtual void resizeButtons(double square, double wide);
    virtual void updateButtonSizes();
    virtual void applyToolBarSize();
    // Hands the path to the recent-projects menu, closing it first when open.
    void updateLastFiles(const wxString& path, bool replaceNewest);

    // ---- Parts, for the window and the tests.
    QvButton* getButton(int id) const;
    QvMenuPopup* getMainMenu() const { return mainMenu; }
    QvLastFilesMenuPopup* getLastFilesMenu() const { return lastFilesMenu; }
    QvMenuPopup* getSaveMenu() const { return saveMenu; }
    QvMenuPopup* getExportMenu() const { return exportMenu; }
    // Every menu, main, recent projects, save and export.
    std::vector<QvMenuPopup*> getMenus() const;
    const std::vector<wxSizerItem*>& getSmallGaps() const { return smallGaps; }
    const std::vector<wxSizerItem*>& getLargeGaps() const { return largeGaps; }
    const std::vector<wxSizerItem*>& getEdgeSpacers() const { return edgeSpacers; }

    // ---- Observers.
    void preferenceChanged(const wxString& key, PreferenceChange kind) override;
    void commandStackChanged(CommandStackEvent* event) override;
    void projectChanged(std::shared_ptr<ProjectEvent> event) override;
    void onBreakpointChanged(const BreakpointChange& change) override;
    void updateIconWidth() override { updateButtonSizes(); }

    // The icons, SVG text.
    static std::string iconSvg(const std::string& name);

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    virtual void layoutButtons();
    void afterRescale() override;

    QvButton* mainButton = nullptr;
    QvButton* openButton = nullptr;
    QvButton* saveButton = nullptr;
    QvButton* exportButton = nullptr;
    QvButton* undoButton = nullptr;
    QvButton* redoButton = nullptr;
    QvButton* memoButton = nullptr;
    QvButton* searchButton = nullptr;
    std::vector<QvButton*> squareButtons;
    std::vector<QvButton*> wideButtons;
    std::vector<wxSizerItem*> edgeSpacers;
    std::vector<wxSizerItem*> smallGaps;
    std::vector<wxSizerItem*> largeGaps;
    wxSize* toolBarSize = nullptr;

    static void sizeButtons(const std::vector<QvButton*>& buttons, int minHeight, wxSize icon);

private:
    void setState(bool ActionStates::*flag, bool value);
    void createButtons();
    void createMenus();
    void addEntries(QvMenuPopup* menu, std::initializer_list<int> ids);
    void updateToolTips();
    void onButton(wxCommandEvent& event);
    void onExternalToggle(wxCommandEvent& event);

    QvMenuPopup* mainMenu = nullptr;
    QvLastFilesMenuPopup* lastFilesMenu = nullptr;
    QvMenuPopup* saveMenu = nullptr;
    QvMenuPopup* exportMenu = nullptr;
};

// The same buttons, menus and rules stacked in a narrow column. It takes its
// button sizes from the horizontal bar (resizeButtons) and ignores width class
// and element style changes.
class VerticalToolBar : public ToolBar {
public:
    VerticalToolBar(wxWindow* parent, wxWindowID id);

    void resizeButtons(double square, double wide) override;
    void updateButtonSizes() override {}
    void applyToolBarSize() override {}
    void onBreakpointChanged(const BreakpointChange&) override {}
    wxSizerItem* getTopSpacer() const { return topSpacer; }

protected:
    void layoutButtons() override;
    void afterRescale() override {}

private:
    wxSizerItem* topSpacer = nullptr;
};
