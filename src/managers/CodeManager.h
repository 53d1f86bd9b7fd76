// The code system panel: a title, the new-code button, a scrolled tree with
// one row per code (indented by depth, with expand and collapse arrows) and
// below it the row of the project's all-memo code. The tree keeps every row
// (order, depth, shown, height) but only the rows on screen and a few around
// them have windows: a small pool of CodeLabels and arrow buttons that move
// to other rows as the tree scrolls, so a tree of thousands of codes costs
// no more windows than one screen of them. A click marks
// a code, or while an editor has a selection selects the code for
// assignment; a double click opens it. The panel follows every change of the
// model and updates counts once per command bundle.
#pragma once

#include "commands/CommandEvent.h"
#include "components/ControlSignals.h"
#include "components/ManagerSignals.h"
#include "components/Component.h"
#include "data/CodeRegistry.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "gui/BreakpointAwareness.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"
#include "base/PreferenceManager.h"

#include <wx/panel.h>

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CodeEditDlg;
class CodeLabel;
class CodeLabelReceiver;
class Project;
class Dragable;
class QvButton;
class QvLabel;
class QvScrollPanel;
class ScrollPanelWindow;
class wxBoxSizer;
class wxSizer;
class wxSizerItem;

// The deepest code level that drops, merges and new subcodes may reach: 8,
// raised to the height of a loaded tree, back to 8 when a project goes.
inline constexpr int DEFAULT_MAX_CODE_DEPTH = 8;
int getMaxCodeDepth();
void setMaxCodeDepth(int depth);
// The one rule of every drop, merge and new subcode: the deepest code it
// makes (a code's depth; its subtree's height below it) stays within the
// deepest level.
bool fitsMaxCodeDepth(int deepestLevel);
// After a project was loaded or imported: the larger of 8 and the height of
// its code tree.
void raiseMaxCodeDepthToTree(const std::shared_ptr<Project>& project);

struct CodeManagerData {
    // In the order they were marked; each has its label highlighted.
    std::list<std::weak_ptr<Code>> markedCodes;
};

// The click behaviour bits of CodeManagerState::flags, also reached as
// CodeManager::clickSelects and so on.
struct CodeClick {
    enum Flag : int {
        // A single click selects the code for the editor instead of marking it.
        clickSelects = 0x01,
        // A click on a marked code unmarks it.
        clickToggles = 0x02,
        // A click adds to the marked codes.
        multiMark = 0x04,
        // A single click marks.
        clickMarks = 0x08,
        // Set at creation; nothing depends on it.
        createdFlag = 0x10,
        // A single click on the all-memo row does nothing.
        memoUnmarkable = 0x20,
        // 26.
        initialFlags = clickToggles | clickMarks | createdFlag,
    };
};

struct CodeManagerState {
    // Click behaviour bits (CodeClick).
    int flags = CodeClick::initialFlags;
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
    // The code of the label it is attached to; none when it is gone.
    virtual std::shared_ptr<Code> getCode() const { return nullptr; }
};

// What the code actions reach outside the manager: the pin board and the
// text selected in the editor.
class CodeManagerServices {
public:
    virtual ~CodeManagerServices() = default;
    virtual void pinCode(const std::shared_ptr<Code>& code) = 0;
    virtual std::wstring getSelectedText() const = 0;
};

class CodeManager : public wxPanel,
                    public ActionListener,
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
    // The buttons of the code tool popup that the manager carries out.
    static constexpr int pinButtonId = 167;
    static constexpr int newSubcodeButtonId = 172;
    static constexpr int clearCodeButtonId = 173;
    static constexpr int editCodeButtonId = 175;
    static constexpr int deleteCodeButtonId = 176;
    static constexpr int commentOfCodeButtonId = 177;
    static constexpr int fusionButtonId = 178;
    // Placement of the edit dialog against its anchor point: centred on it,
    // or its right edge at it; with neither its left edge is there.
    static constexpr int centreOnAnchor = 0x100;
    static constexpr int rightEdgeAtAnchor = 0x200;

    // Click behaviour bits of the state's flags.
    using enum CodeClick::Flag;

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
    // Lays out at once, or inside freezeLayout at its outermost end.
    void setExpanded(const std::shared_ptr<Code>& code, bool expanded);
    // The codes of the rows, top to bottom (hidden rows included).
    std::vector<std::shared_ptr<Code>> getRowCodes() const;
    // The labels of the rows that have a window (those on screen and a few
    // around them), top to bottom. findLabel answers null for the others.
    std::vector<CodeLabel*> getRowLabels() const;
    CodeLabel* getAllMemoLabel() const { return allMemoLabel; }
    // The row's arrow button, or null when the row has none or no window.
    QvButton* findArrowButton(const Code* code) const;
    QvScrollPanel* getScrollPanel() const { return scrollPanel; }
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
    // Rows measured for names of several lines so far: only those that came
    // into view, whatever the size of the tree.
    std::uint64_t getWrappedMeasureCount() const { return wrappedMeasures; }
    std::uint64_t getRowVisitCount() const { return rowVisits; }

    // The popup that opens over hovered labels; not owned, null for none.
    void setToolPopup(CodeToolPopupLink* popup);
    // Not owned; the pin and new-subcode actions need them.
    void setServices(CodeManagerServices* services);

    // ---- Code actions; each change is one undo step.
    // A new code under parent (first or last child as the preference says),
    // named name made unique, or the unnamed-code text; with its memo.
    std::shared_ptr<Code> createNewCode(const std::shared_ptr<Code>& parent, const std::wstring& name);
    // Creates the code, opens the edit dialog for it centred on the point or,
    // without one (a coordinate -1), left of the new-code button, and
    // selects it.
    void openNewCodeDialog(const std::shared_ptr<Code>& parent, const std::wstring& name,
                           wxPoint point = wxPoint(-1, -1));
    // Creates the code and opens the edit dialog left of its new row; nothing
    // when the parent is at the depth limit.
    void openNewSubcodeDialog(const std::shared_ptr<Code>& parent, const std::wstring& name);
    // Places the edit dialog with its name field level with the label (or
    // the new-code button, or at the point) and shows it for the code.
    void showCodeEditDlg(const std::shared_ptr<Code>& code, CodeLabel* label, wxPoint point, int flags);
    // Made when first needed: building it is a noticeable part of the start.
    CodeEditDlg* getCodeEditDlg();
    // Deletes the code with its subcodes, codings and memo; when some of
    // those would be lost the user is asked first, with their counts. True
    // when it was deleted.
    bool deleteCode(const std::shared_ptr<Code>& code);
    // Removes the codings of the code (not of its subcodes) after asking,
    // with their count. True when some were removed.
    bool clearCodings(const std::shared_ptr<Code>& code);
    // The dragged code label's code merged into the target under the name
    // "target/dragged"; then the edit dialog opens for the merged code.
    void mergeDraggedCode(const std::shared_ptr<Code>& target);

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
    // One code of the tree, depth first; rows below a collapsed code stay in
    // the list, hidden.
    struct Row {
        std::weak_ptr<Code> code;
        int depth = 0;
        bool shown = true;
        bool collapsed = false;
        // Of the label; 0 until measured.
        int height = 0;
        // The height is guessed from the name's length; the row is measured
        // once it comes into view.
        bool estimated = false;
        // Of the row with its gaps in the content window, below the marker
        // when the marker stands above it.
        int top = 0;
        // One past the last row of the code's subtree.
        size_t end = 0;
    };
    // A label and its arrow button that show one row at a time.
    struct Slot {
        CodeLabel* label = nullptr;
        QvButton* arrow = nullptr;
        // The index in rows; -1 when free, or for a dragged label whose row
        // is not on screen (it keeps its code, or the drag would change).
        int row = -1;
        bool bound = false;
    };

    void initLayout();
    void onSize(wxSizeEvent& event);
    void onContentSize(wxSizeEvent& event);
    SlotResult onScrolled(ScrollPanelWindowActionSlotData);
    void onLabelEvent(wxCommandEvent& event);
    void onNewCodeButton(wxCommandEvent& event);
    void onToolPopupAction(wxCommandEvent& event);
    // YES to the question, asked over the manager.
    bool confirm(const wxString& question);
    void onArrowToggled(wxCommandEvent& event);
    void onPaintContent(wxPaintEvent& event);
    void clearMarks();
    void updateNewCodeToolTip();
    void applyLineCount();
    int lineCount() const;

    // Whether the code belongs to the current project, whose tree is shown.
    bool isInShownTree(const Code* code) const;
    // Held back while the layout is frozen or a command group runs.
    bool isLayoutHeldBack() const { return freezeCount > 0 || inCommandGroup; }
    // The rows again from the model.
    void collectRows();
    // Heights of the shown rows: measured where known for their width,
    // estimated otherwise. A tree of thousands of codes with names of
    // several lines measures only the rows on screen.
    void measureRows();
    // contentWidth 0: labels of one line.
    void measureRow(Row& row, int contentWidth);
    int measureRowHeight(const Row& row, int width);
    int measureLabelHeight(const std::shared_ptr<Code>& code, bool collapsed, int width);
    int estimateRowHeight(const Code& code, int width);
    // Measures the estimated rows in and beside the view and stacks the rows
    // again while that changes a height; true when it did.
    bool measureRowsInView();
    // Tops of the rows from the one at `from` on, with the marker's gap; the
    // content's height.
    void stackRows(size_t from = 0);
    // The collapsed flag of a row on screen and the rows of its subtree
    // shown or hidden where they are; false where the rows must be
    // collected anew.
    bool toggleRowInPlace(const Code* code, bool collapsed);
    // Rows from the model where stale, measured, stacked, the content's
    // virtual height set and the windows placed.
    void layoutRows();
    // Gives the rows on screen windows and places them with the marker.
    void placeSlots();
    void bindSlot(Slot& slot, int rowIndex, const std::shared_ptr<Code>& code);
    void placeSlot(Slot& slot, int rowIndex);
    Slot& newSlot();
    void destroySlots();
    const Slot* findSlot(const Code* code) const;
    // Where the label of a row at the depth starts: indentation and arrow.
    int labelLeft(int depth);
    // The marker at the row index (rows.size(): after the last), or none (-1).
    void setMarkerRow(int index);
    QvButton* createArrowButton();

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
    std::vector<Row> rows;
    std::vector<Slot> slots;
    bool rowsStale = true;
    // The measured label height of each code at a width, for multi-line
    // labels; one-line labels all take oneLineHeight. The entry keeps its
    // code, so a new code at a removed one's address is measured anew.
    struct MeasuredHeight {
        std::weak_ptr<Code> code;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<const Code*, MeasuredHeight> heightAtWidth;
    int oneLineHeight = 0;
    // What the estimates go by, taken from the measuring label's font: a
    // character's mean width and the height each further line adds.
    double estimateCharWidth = 0;
    int estimateOneLine = 0;
    int estimateLineStep = 0;
    // Rows measured for their wrapped height so far; what a test counts.
    std::uint64_t wrappedMeasures = 0;
    // Rows taken from the tree or sized; what a test of a click's cost counts.
    std::uint64_t rowVisits = 0;
    int markerRow = -1;
    int markerTop = 0;
    int contentHeight = 0;
    int lastContentWidth = -1;
    // Measures row heights without a window per row; never shown.
    CodeLabel* measureLabel = nullptr;
    CodeLabel* allMemoLabel = nullptr;
    QvScrollPanel* scrollPanel = nullptr;
    ScrollPanelWindow* contentPanel = nullptr;
    QvButton* newCodeButton = nullptr;
    // Holds one spacer of the content's height: the scroll range.
    wxBoxSizer* rowSizer = nullptr;
    wxSizerItem* heightSpacer = nullptr;
    QvLabel* titleLabel = nullptr;
    int* arrowColumnWidth;
    int* indentStep;
    int* markerHeight;
    int* rowGapHeight;
    CodeToolPopupLink noPopup;
    CodeToolPopupLink* toolPopup = &noPopup;
    CodeManagerServices* services = nullptr;
    CodeEditDlg* codeEditDlg = nullptr;
    int freezeCount = 0;
    bool inCommandGroup = false;
    // Freeze calls made for command groups, so removal can undo exactly them.
    int groupFreezes = 0;
    std::set<std::shared_ptr<Code>> pendingRefresh;
    bool needsRelayout = false;
};

// Layout of the manager held back for the scope, also when a command throws.
class CodeLayoutFreeze {
public:
    explicit CodeLayoutFreeze(CodeManager& manager) : manager(manager) { manager.freezeLayout(true); }
    ~CodeLayoutFreeze() { manager.freezeLayout(false); }
    CodeLayoutFreeze(const CodeLayoutFreeze&) = delete;
    CodeLayoutFreeze& operator=(const CodeLayoutFreeze&) = delete;

private:
    CodeManager& manager;
};
