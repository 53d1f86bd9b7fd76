// The system's popup menu: a borderless dialog listing entries one below the
// other (text buttons, buttons with an icon, check boxes, labels and separator
// lines) that opens below an anchor window, either while the pointer rests on
// the anchor (hover mode) or when the anchor button is clicked (click mode).
// Choosing an entry closes the menu; the entry's own wxEVT_BUTTON or
// wxEVT_CHECKBOX, with the entry's window id, then goes on to the menu's
// parent, where the owner binds it. At most one menu of the process is open.
#pragma once

#include "gui/QvDialog.h"

#include <wx/weakref.h>

#include <set>
#include <string>
#include <vector>

class QvButton;
class wxBoxSizer;
class wxCommandEvent;
class wxMouseEvent;

class QvMenuPopup : public QvDialog {
public:
    // Counts as a separator in every menu.
    static constexpr int separatorId = 189;
    static constexpr int labelInset = 9;

    explicit QvMenuPopup(wxWindow* parent);
    ~QvMenuPopup() override;

    // The dialog's best size for the current entries.
    virtual void fit();
    virtual void initElements();
    virtual void initConnections();
    virtual void postInit() {}

    virtual wxSizerItem* addButton(const wxString& text, int id, const wxString& toolTip);
    virtual wxSizerItem* addIconButton(const wxString& label, const std::string& svg, int id,
                                       const wxString& toolTip);
    virtual void insertButtonAtFront(const wxString& text, int id, const wxString& toolTip);
    virtual void setEntryToolTip(int id, const wxString& text);
    virtual void addCheckBox(const wxString& text, int id, bool state);
    virtual void addLabel(const wxString& text, int id, const wxFont& font);
    virtual void insertLabelAtFront(const wxString& text, int id, const wxFont& font);
    // Nothing on a menu without entries, so no menu starts with a line.
    virtual void addSeparator(int id);
    virtual void insertSeparatorAtFront(int id);
    // Every entry of the id leaves the menu; the ids stay separator ids.
    virtual void removeEntries(int id);
    // Check box entries of the id only; silent.
    virtual void setEntryChecked(int id, bool state);
    void enableEntry(int id, bool enabled);

    // Opens below the anchor while the pointer rests on it (hover mode), or on
    // a click of the anchor button, which closes the menu again when it is open.
    void attachTo(wxWindow* anchor, bool hoverMode);
    void popup();

    const std::vector<wxWindow*>& getEntries() const { return entries; }
    wxWindow* getAnchor() const { return anchor; }
    bool isSeparatorId(int id) const { return id == separatorId || separatorIds.count(id) != 0; }
    // Every menu of the process, in the order they were made.
    static const std::vector<QvMenuPopup*>& getMenus();

    const wxColour& getTextColour() const { return textColour; }
    const wxColour& getHoverColour() const { return hoverColour; }
    const wxColour& getSeparatorColour() const { return separatorColour; }

    // Escape in the window the anchor stands in closes the open menu as in
    // the menu itself: a window manager may leave the keyboard there.
    bool catchGlobalEvent(wxEvent& event) override;

protected:
    void afterRescale() override;

private:
    void styleButton(QvButton* button);
    void append(wxWindow* entry, int flags, int border);
    void insertAtFront(wxWindow* entry, int flags, int border);
    QvButton* createButton(const wxString& text, int id, const wxString& toolTip);
    wxWindow* createLabel(const wxString& text, int id, const wxFont& font);
    wxWindow* createSeparator(int id);
    void onEntryChosen(wxCommandEvent& event);
    void onAnchorEnter(wxMouseEvent& event);
    void onAnchorLeave(wxMouseEvent& event);
    void onAnchorClicked(wxCommandEvent& event);
    void detachFromAnchor();
    void placeBelowAnchor();
    void updateSeparators();
    void focusFirstEntry();

    wxColour textColour{32, 32, 32};
    wxColour backgroundColour{255, 255, 255};
    wxColour hoverColour{210, 210, 210};
    wxColour separatorColour{210, 210, 210};
    std::vector<wxWindow*> entries;
    std::set<int> separatorIds;
    wxWeakRef<wxWindow> anchor;
    bool hoverMode = false;
    wxBoxSizer* entrySizer = nullptr;
};
