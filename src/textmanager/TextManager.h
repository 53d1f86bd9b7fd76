// The panel that lists the texts of the open project: a title, the plus
// button with its menu (import texts, new text) and a scrolled column with one
// row per text, in the project's order. Only the rows on screen and one
// beside them have windows: a small pool of labels that move to other rows
// as the list scrolls, so a project of thousands of texts costs no more
// windows than one screen of them. Clicks select texts as the mode
// flags allow (the views set them); the selection is the component's data and
// is announced with SELECT_TEXT. The list follows the document registry.
#pragma once

#include "base/PreferenceManager.h"
#include "components/ControlSignals.h"
#include "components/ManagerSignals.h"
#include "components/Component.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class Dragable;
class QvButton;
class QvLabel;
class QvMenuPopup;
class QvScrollPanel;
class Text;
class TextEditDlg;
class TextLabel;
class wxBoxSizer;
class wxMouseEvent;
class wxSizeEvent;
class wxSizerItem;

struct TextManagerData {
    // In the order they were selected.
    std::list<std::weak_ptr<Text>> selectedTexts;
};

struct TextManagerState {
    int stateFlags = 24;
};

// What the manager needs of the hover popup of its labels (edit, delete,
// pin). The defaults do nothing: until a popup is connected no button
// reaches the manager.
class TextToolPopupLink {
public:
    virtual ~TextToolPopupLink() = default;
    virtual void showOn(TextLabel*, const std::shared_ptr<Text>&) {}
    // The text the popup was last shown for.
    virtual std::shared_ptr<Text> getText() const { return nullptr; }
    virtual void dismiss() {}
    virtual void adaptToLabelColour() {}
    // Whether the screen point lies on the popup: no drop lands there.
    virtual bool containsScreenPoint(wxPoint) const { return false; }
    // Offers its drop row while another text's label is dragged.
    virtual void setExpanded(bool) {}
};

// Where PINBOARD puts a text. The default keeps nothing.
class TextPinBoardLink {
public:
    virtual ~TextPinBoardLink() = default;
    virtual void pinText(const std::shared_ptr<Text>&) {}
};

class TextManager : public wxPanel,
                    public ActionListener,
                    public PPISupport,
                    public TextManagerActionObserveable,
                    public DataTransceiver<TextManagerData, TextManagerState>,
                    public DocumentRegistryObserver,
                    public PreferenceObserver,
                    public ProjectRegistryObserver,
                    public GlobalEventCatcher {
public:
    static constexpr int windowId = 105;
    static constexpr int addButtonId = 191;
    static constexpr int dropMarkerId = 111;
    static constexpr int toolPopupId = 164;
    static constexpr int scrollBarId = 118;
    static constexpr int editButtonId = 165;
    static constexpr int deleteButtonId = 166;
    static constexpr int pinBoardButtonId = 167;
    // The plus menu's entries; the main window handles them.
    static constexpr int newTextId = 192;
    static constexpr int importTextsId = 193;

    // Selection mode bits.
    static constexpr int noSelection = 1;
    static constexpr int singleSelection = 2;
    static constexpr int multipleSelection = 4;
    static constexpr int clickSelects = 8;
    static constexpr int doubleClickOpens = 16;

    static TextManager* create(wxWindow* parent, wxWindowID id = windowId);
    ~TextManager() override;

    // ---- The list.
    // Lists every text of the current project.
    void reloadTexts();
    // A new empty text with its memo, in one undo step, selected and opened
    // for editing.
    void addNewText();
    // The labels of the rows that have a window (those on screen and one
    // beside them), top to bottom; findLabel answers null for the others.
    std::vector<TextLabel*> getLabels() const;
    TextLabel* findLabel(const std::shared_ptr<Text>& text) const;
    // The texts of every row, top to bottom.
    std::vector<std::shared_ptr<Text>> getRowTexts() const;
    // Label windows made so far: one screen of them, whatever the list's length.
    size_t getLabelWindowCount() const { return slots.size(); }

    // ---- Selection.
    std::list<std::weak_ptr<Text>> getSelectedTexts() const { return data.selectedTexts; }
    void setData(const TextManagerData& newData) override;
    // Makes the text the selection and opens it (OPEN_TEXT first).
    void selectText(const std::shared_ptr<Text>& text);
    void setSingleSelection();
    void setMultipleSelection();
    void setStateFlag(int mask, bool on);
    void clearStateFlag(int mask) { setStateFlag(mask, false); }
    bool hasStateFlags(int mask) const { return (state.stateFlags & mask) == mask; }
    void clearSelection();
    bool isSelected(const std::shared_ptr<Text>& text) const;
    bool deselectText(const std::shared_ptr<Text>& text);
    // A click (exclusive off) or a double click (exclusive on) on the label.
    void selectLabel(TextLabel* label, bool exclusive);

    // ---- Actions.
    // Shows the edit dialog level with the label (or the plus button).
    void openTextEditDlg(const std::shared_ptr<Text>& text, TextLabel* label);
    TextEditDlg* getTextEditDlg();
    // Removes the text in one undo step, after the user agreed.
    void deleteText(const std::shared_ptr<Text>& text);
    QvButton* getAddButton() const { return addButton; }
    QvMenuPopup* getAddMenu() const { return addMenu; }
    // Not owned; null puts back the manager's own popup.
    void setToolPopup(TextToolPopupLink* popup);
    TextToolPopupLink* getToolPopup() const { return toolPopup; }
    void setPinBoard(TextPinBoardLink* board);

    // ---- Reordering: a text label dragged within the list lands before the
    // label the drop marker stands above, as one undoable move.
    bool catchGlobalEvent(wxEvent& event) override;
    void hideDropMarker();
    bool isDropMarkerShown() const;
    wxWindow* getDropMarker() const { return dropMarker; }
    // The label the marker stands before; null at the end of the list.
    TextLabel* getDropTarget() const { return findLabel(dropTarget.lock()); }
    void updatePopupDragState();

    // ---- Notices.
    void documentAdded(Document* document) override;
    void documentChanged(DocumentChange change) override;
    void documentRemoving(Document* document) override;
    void documentMoved(Document* document) override;
    void preferenceChanged(const wxString& key, PreferenceChange kind) override;
    void projectWillBeRemoved(Project* project) override;

protected:
    TextManager(wxWindow* parent, wxWindowID id);

    void initControllers() override {}
    void initElements() override;
    void initConnections() override;
    void postInit() override;
    void afterRescale() override;

private:
    // One text of the list; its label's height (measured for names of
    // several lines) and its top in the content window with the gaps.
    struct Row {
        std::weak_ptr<Text> text;
        int height = 0;
        int top = 0;
    };
    // A label window that shows one row at a time.
    struct Slot {
        TextLabel* label = nullptr;
        // The index in rows; -1 when free, or for a dragged label whose row
        // is not on screen (it keeps its text, or the drag would change).
        int row = -1;
        bool bound = false;
    };

    void layoutElements();
    // The rows again from the project's texts, without the one going.
    void collectRows(const Text* leaving = nullptr);
    int rowHeight(const std::shared_ptr<Text>& text, int width);
    // Heights and tops of the rows with the marker's gap; the content's height.
    void stackRows();
    // Rows measured and stacked, the content's virtual height set and the
    // windows placed.
    void relayout();
    // Gives the rows on screen windows and places them with the marker.
    void placeSlots();
    void bindSlot(Slot& slot, int rowIndex, const std::shared_ptr<Text>& text);
    Slot& newSlot();
    // The marker before the row index (rows.size(): after the last), or none (-1).
    void setMarkerRow(int index);
    SlotResult onScrolled(ScrollPanelWindowActionSlotData);
    void onContentSize(wxSizeEvent& event);
    void reset();
    void updateAddButtonToolTip();
    void refitLabels();
    int lineCount() const;
    bool isSelectionEnabled() const { return (state.stateFlags & (singleSelection | multipleSelection)) != 0; }
    void onLabelEvent(wxCommandEvent& event);
    void onToolPopupButton(wxCommandEvent& event);
    void updateDropMarker(wxMouseEvent& event);
    bool dropDraggedText();

    QvLabel* titleLabel = nullptr;
    QvButton* addButton = nullptr;
    QvMenuPopup* addMenu = nullptr;
    TextEditDlg* textEditDlg = nullptr;
    QvScrollPanel* scrollPanel = nullptr;
    wxWindow* listPanel = nullptr;
    // Holds one spacer of the content's height: the scroll range.
    wxBoxSizer* listSizer = nullptr;
    wxSizerItem* heightSpacer = nullptr;
    std::vector<Row> rows;
    std::vector<Slot> slots;
    // Measures names of several lines without a window per row; never shown.
    TextLabel* measureLabel = nullptr;
    // The measured height of each text at a width, for names of several lines.
    struct MeasuredHeight {
        std::weak_ptr<Text> text;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<const Text*, MeasuredHeight> heightAtWidth;
    int lastContentWidth = -1;
    int markerRow = -1;
    int markerTop = 0;
    wxWindow* dropMarker = nullptr;
    Dragable* trackedDrag = nullptr;
    std::weak_ptr<Text> dropTarget;
    // The project whose texts are listed: only its removal empties the list.
    std::weak_ptr<Project> listedProject;
    // Selected texts that left the project (an undone import or creation),
    // until the user chooses texts again: coming back (the redo) they are
    // selected again, so the text view shows them as before.
    std::vector<std::weak_ptr<Text>> leftSelected;
    TextToolPopupLink noPopup;
    // The hover popup the manager makes for its labels (edit, pin, delete).
    std::unique_ptr<TextToolPopupLink> ownPopup;
    TextToolPopupLink* toolPopup = &noPopup;
    TextPinBoardLink noPinBoard;
    TextPinBoardLink* pinBoard = &noPinBoard;
};
