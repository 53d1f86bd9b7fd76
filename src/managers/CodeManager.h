// The code system panel: a title, the new-code button, a scrolled tree with
// one CodeLabel row per code (indented by depth, with expand and collapse
// arrows) and below it the row of the project's all-memo code. A click marks
// a code, or while an editor has a selection selects the code for
// assignment; a double click opens it. The panel follows every change of the
// model and updates counts once per command bundle.
#pragma once

#include "commands/CommandEvent.h"
#include "components/ActionObserveables.h"
#include "components/Component.h"
#include "data/CodeRegistry.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "gui/BreakpointAwareness.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"
#include "PreferenceManager.h"

#include <wx/panel.h>

#include <list>
#include <memory>
#include <set>

class CodeLabel;
class CodeLabelReceiver;
class Project;
class Dragable;
class QvButton;
class QvLabel;
class QvScrollPanel;
class wxBoxSizer;
class wxSizer;
class wxSizerItem;

// The deepest code level that drops, merges and new subcodes may reach: 8,
// raised to the height of a loaded tree, back to 8 when a project goes.
inline constexpr int DEFAULT_MAX_CODE_DEPTH = 8;
int getMaxCodeDepth();
void setMaxCodeDepth(int depth);
// After a project was loaded or imported: the larger of 8 and the height of
// its code tree.
void raiseMaxCodeDepthToTree(const std::shared_ptr<Project>& project);

struct CodeManagerData {
    // In the order they were marked; each has its label highlighted.
    std::list<std::weak_ptr<Code>> markedCodes;
};

struct CodeManagerState {
    // Click behaviour bits (CodeManager::clickSelects...).
    int flags = 26;
    // Codes whose children are hidden; none twice.
    std::list<std::weak_ptr<Code>> collapsedCodes;
};

// What the manager needs of the code tool popup that opens over a hovered
// label. The default does nothing; the popup itself comes with the editor
// panels.
class CodeToolPopupLink {
public:
    virtual ~CodeToolPopupLink() = default;
    virtual void attach(CodeLabel*, const std::shared_ptr<Code>&) {}
    virtual void hide() {}
    virtual bool isMenuShown() const { return false; }
    virtual bool isAttachedTo(const Code*) const { return false; }
    virtual void updateButtons() {}
    virtual void adaptToLabelColour() {}
    // Whether the popup is shown over that screen point.
    virtual bool containsScreenPoint(wxPoint) const { return false; }
};

class CodeManager : public wxPanel,
                    public CommandObserver,
                    public CodeManagerActionObserveable,
                    public DataTransceiver<CodeManagerData, CodeManagerState>,
                    public CodeRegistryObserver,
                    public PassageRegistryObserver,
                    public GlobalEventCatcher,
                    public PreferenceObserver,
                    public ProjectRegistryObserver,
                    public BreakpointAwareness,
                    public PPISupport {
public:
    static constexpr int windowId = 147;
    static constexpr int newCodeButtonId = 154;
    static constexpr int arrowButtonId = 148;
    static constexpr int scrollBarId = 242;

    // Click behaviour bits of the state's flags.
    static constexpr int clickSelects = 0x01;
    static constexpr int clickToggles = 0x02;
    static constexpr int multiMark = 0x04;
    static constexpr int clickMarks = 0x08;
    static constexpr int memoUnmarkable = 0x20;

    CodeManager(wxWindow* parent, wxWindowID id = windowId, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    ~CodeManager() override;

    // ---- Component.
    void setData(const CodeManagerData& newData) override;
    int getState() const { return state.flags; }
    void setState(int flags) { state.flags = flags; }
    std::shared_ptr<Code> getSelectedCode() const { return selectedCode; }
    // Stores the code and fires CLICK_CODE; true unless a handler stopped
    // the chain. An expired code changes nothing and answers true.
    bool selectCode(const std::weak_ptr<Code>& code);
    void markLabel(CodeLabel* label, bool exclusive, bool force);

    // ---- The tree.
    void rebuildLabels();
    void relayout();
    // Nested; the outermost off lays out once.
    void freezeLayout(bool on);
    CodeLabel* findLabel(const Code* code) const;
    bool isVisible(const Code* code) const;
    bool isCollapsed(const Code* code) const;
    bool isMarked(const Code* code) const;
    void setExpanded(const std::shared_ptr<Code>& code, bool expanded);
    // The labels of the rows, top to bottom (hidden rows included).
    std::vector<CodeLabel*> getRowLabels() const;
    CodeLabel* getAllMemoLabel() const { return allMemoLabel; }
    // The row's arrow button, or null when the row has a spacer.
    QvButton* findArrowButton(const Code* code) const;
    bool isInCommandGroup() const { return inCommandGroup; }
    bool isFrozenForUpdates() const { return IsFrozen(); }

    // ---- The drop marker (shown by the drag handling).
    void showDropMarker(int rowIndex, const std::shared_ptr<Code>& target, int childIndex, Dragable* drag);
    void hideDropMarker();
    // While a code label is dragged over the tree: the marker between the
    // rows where the code would land, lifted left of a row's indentation and
    // by the depth limit.
    void updateDropMarker(wxMouseEvent& event);
    // Moves the dragged code to the marker's place in one undoable step;
    // false when it took the release.
    bool dropDraggedCode();
    CodeLabelReceiver* getDropMarker() const { return dropMarker; }
    bool isDropMarkerShown() const;

    // The popup that opens over hovered labels; not owned, null for none.
    void setToolPopup(CodeToolPopupLink* popup);

    // ---- Model and preference notices.
    void codeAdded(Code* code) override;
    void codeChanged(Code* code, int kind) override;
    void codeRemoving(Code* code) override;
    void passageAdded(Passage* passage) override;
    void passageChanging(PassageChange change) override;
    void passageChanged(PassageChange change) override;
    void passageRemoving(Passage* passage) override;
    void passageRemoved(Passage* passage) override;
    void commandEvent(CommandEvent* event) override;
    void projectWillBeRemoved(Project* project) override;
    void projectRemoved(Project* project) override;
    using ProjectRegistryObserver::projectRemoved;
    void preferenceChanged(const wxString& key, PreferenceChange kind) override;
    bool catchGlobalEvent(wxEvent& event) override;
    void onBreakpointChanged(const BreakpointChange& change) override;

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    void beforeRescale() override;
    void afterRescale() override;

private:
    struct Row;
    void initLayout();
    void onSize(wxSizeEvent& event);
    void onLabelEvent(wxCommandEvent& event);
    void onNewCodeButton(wxCommandEvent& event);
    void onArrowToggled(wxCommandEvent& event);
    void onPaintContent(wxPaintEvent& event);
    void clearMarks();
    void updateNewCodeToolTip();
    void applyLineCount();
    int lineCount() const;

    void addCodeLabels(const std::shared_ptr<Code>& code, int depth);
    CodeLabel* createRow(const std::shared_ptr<Code>& code, int depth, int index);
    CodeLabel* obtainLabel(const std::shared_ptr<Code>& code);
    QvButton* createArrowButton(const Code* code);
    void insertRowForNewCode(const std::shared_ptr<Code>& code);
    void removeRow(const Code* code);
    void addArrowButton(const Code* code);
    void removeArrowButton(const Code* code);
    // The index in rowSizer of the row whose label shows the code; -1 when none.
    int findRowIndex(const Code* code) const;
    wxSizerItem* setSubtreeShown(size_t start, const Code* parent, bool show, size_t& last);
    static CodeLabel* rowLabel(wxSizerItem* item);

    void notePassage(const Passage* passage);
    void noteCode(const std::shared_ptr<Code>& code);
    void flushPendingRefresh();
    void refreshVisibleLabel(const std::shared_ptr<Code>& code);
    void thawForUpdates();

    bool layoutPending = true;
    wxSize lastSize{-1, -1};
    Dragable* trackedDrag = nullptr;
    std::shared_ptr<Code> selectedCode;
    CodeLabelReceiver* dropMarker = nullptr;
    std::list<CodeLabel*> recycledLabels;
    CodeLabel* allMemoLabel = nullptr;
    QvScrollPanel* scrollPanel = nullptr;
    wxWindow* contentPanel = nullptr;
    QvButton* newCodeButton = nullptr;
    wxBoxSizer* rowSizer = nullptr;
    QvLabel* titleLabel = nullptr;
    int* arrowColumnWidth;
    int* indentStep;
    int* markerHeight;
    CodeToolPopupLink noPopup;
    CodeToolPopupLink* toolPopup = &noPopup;
    int freezeCount = 0;
    bool inCommandGroup = false;
    // Freeze calls made for command groups, so removal can undo exactly them.
    int groupFreezes = 0;
    std::set<std::shared_ptr<Code>> pendingRefresh;
    bool needsFullLayout = false;
    bool needsRelayout = false;
};
