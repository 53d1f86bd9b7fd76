// The window beside the main window in which pinned items stay open side by
// side: one pin per item, left to right in pinning order, as many as the
// board's width holds at 300 px each; further items wait in the popup under
// a pin's more button. Pinning an item that is already there only shows the
// board and flashes it for 250 ms. Pins close on their own request (their
// close icon, or their item leaving the project); the board clears itself
// when the current project is removed. A search bar under the pins steps
// through the hits of all their editors.
#pragma once

#include "components/ControlSignals.h"
#include "data/ProjectRegistry.h"
#include "gui/QvDialog.h"
#include "pinboard/core/Pinable.h"

#include <wx/timer.h>

#include <memory>
#include <vector>

class Highlightable;
class Pin;
class PinPopup;
class QvButton;
class QvExtendedLabel;
class SearchBar;
class SearchBarEditorController;
class wxBoxSizer;

class PinBoard : public QvDialog, public ProjectRegistryObserver, public PinableSink, public ActionListener {
public:
    static constexpr int BOARD_ID = 130;
    static constexpr int CLOSE_ID = 131;
    static constexpr int HIGHLIGHT_TIMER_ID = 132;
    static constexpr int CLEAR_ID = 133;
    static constexpr int HIGHLIGHT_MS = 250;

    // The main window's board, created hidden with the first non-null parent.
    // Null until then: the pin actions of a program without a main window
    // (or before it exists) have nowhere to go.
    static PinBoard* getInstance(wxWindow* parent = nullptr);

    explicit PinBoard(wxWindow* parent);
    ~PinBoard() override;

    void addPinable(const Pinable& item) override;
    bool Show(bool show = true) override;
    void clear();

    // ---- Reading (the pins in board order).
    std::vector<Pin*> getPins() const;
    PinPopup* getPopup() const { return popup; }
    Highlightable* getHighlighted() const { return highlighted; }
    wxTimer& getHighlightTimer() { return highlightTimer; }
    QvButton* getClearButton() const { return clearButton; }
    QvButton* getCloseButton() const { return closeButton; }
    wxWindow* getEmptyPanel() const { return emptyPanel; }
    wxWindow* getPinsPanel() const { return pinsPanel; }
    int getPinWidth() const { return *pinWidth; }
    wxWindow* getPopupAnchor() const { return popupAnchor; }
    // Under the pins: searches the editors of every pin on the board.
    SearchBar* getSearchBar() const { return searchBar; }
    SearchBarEditorController* getSearchController() const { return searchController.get(); }

    void projectWillBeRemoved(Project* project) override;
    bool catchGlobalEvent(wxEvent& event) override;
    void endHighlight();
    // The overflow rules at the width.
    void applyWidth(int width);

protected:
    void afterRescale() override;

private:
    void initElements();
    void initLayout();
    void initConnections();
    Pin* createPin(const Pinable& item);
    void addPin(Pin* pin);
    void removePin(Pin* pin);
    void refillFromPopup();
    void updateEmptyState();
    void updateMoreButtons();
    void highlight(const Pinable& item, bool on);
    bool isOnBoard(const Pinable& item) const;
    Pin* findPin(int pinId) const;
    bool holds(const wxWindow* window) const;
    void showPopupAt(wxWindow* button, bool toggle);
    void showPopupAtLastPin();
    Pin* swap(Pin* old, const Pinable& item);

    void onPinClose(wxCommandEvent& event);
    void onMoreButton(wxCommandEvent& event);
    void onClearButton(wxCommandEvent& event);
    void onCloseButton(wxCommandEvent& event);
    void onSize(wxSizeEvent& event);
    void onHighlightTimer(wxTimerEvent& event);
    SlotResult onPopupEntryChosen(PinPopupActionSlotData data);
    SlotResult onPopupEmptied(PinPopupActionSlotData data);

    bool busy = false;
    int lastWidth = 0;
    int lastHeight = 0;
    int* pinWidth = nullptr;
    int* minHeight = nullptr;
    wxTimer highlightTimer;
    Highlightable* highlighted = nullptr;
    PinPopup* popup = nullptr;
    wxWindow* popupAnchor = nullptr;
    wxBoxSizer* pinsSizer = nullptr;
    wxPanel* emptyPanel = nullptr;
    QvExtendedLabel* emptyLabel = nullptr;
    wxPanel* buttonPanel = nullptr;
    QvButton* closeButton = nullptr;
    QvButton* clearButton = nullptr;
    wxPanel* pinsPanel = nullptr;
    SearchBar* searchBar = nullptr;
    wxSize* searchBarMaxSize = nullptr;
    std::unique_ptr<SearchBarEditorController> searchController;
};
