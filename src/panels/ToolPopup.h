// A small bar of buttons that an owner (the text list, the code manager, the
// group manager) lays over the right end of the entity label the pointer
// rests on. The owner makes one popup and moves it from label to label: it is
// reparented into the hovered label and goes home when the pointer leaves the
// label's rectangle. Button clicks are ordinary wxEVT_BUTTON events with the
// button's id, travelling up through the popup and the label to the owner.
//
// Two layouts: the compact one (the first row, while the pointer simply rests
// on a label) and the expanded one (the second row, while another label is
// dragged over this one, offering what a drop would do).
#pragma once

#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

#include <string>
#include <vector>

class EntityLabel;
class QvButton;
class wxBoxSizer;
class wxMouseEvent;
class wxSizerItem;

class ToolPopup : public wxPanel, public PPISupport, public GlobalEventCatcher {
public:
    static constexpr int windowId = 164;
    static constexpr int editButtonId = 165;
    static constexpr int deleteButtonId = 166;
    static constexpr int pinboardButtonId = 167;

    ToolPopup(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
    ~ToolPopup() override;

    // Appends an icon button to the first row or to the second row; a gap of
    // 8 pixels goes before every button but the first of its row.
    void addButton(const std::string& svg, int id, const wxString& toolTip, bool secondRow);
    // A text button: a left release over it clicks it even when the press was
    // elsewhere, so a label dropped on it triggers it.
    QvButton* addTextButton(const wxString& label, int id, const wxString& toolTip, bool secondRow);
    void addEditButton();
    void addDeleteButton();
    void addPinboardButton();

    void setExpanded(bool expanded);
    bool isExpanded() const;
    void adaptToLabelColour();
    bool SetBackgroundColour(const wxColour& colour) override;

    // Each does nothing when no button has the id.
    void enableButton(int id, bool enable);
    void showButton(int id, bool show);
    void setButtonToolTip(int id, const wxString& text);

    virtual void attach(EntityLabel* label);
    virtual void detach();
    bool catchGlobalEvent(wxEvent& event) override;

    EntityLabel* getLabel() const;
    wxWindow* getHomeParent() const { return homeParent; }
    const std::vector<QvButton*>& getTextButtons() const { return textButtons; }
    wxBoxSizer* getFirstRow() const { return firstRow; }
    wxBoxSizer* getExpandedLayout() const { return expandedLayout; }
    wxBoxSizer* getCompactLayout() const { return compactLayout; }

protected:
    // The end spacer and the first row's border, for popups that want none.
    void setCompactMargins(const BaseSize<int>& rowBorder, const BaseSize<int>& endSpace);

private:
    void appendToRow(wxWindow* button, bool secondRow);
    void onLabelLeave(wxMouseEvent& event);
    bool pointerOutsideLabel() const;

    wxSizerItem* rowItem = nullptr;
    wxSizerItem* endSpacer = nullptr;
    wxBoxSizer* compactLayout = nullptr;
    wxBoxSizer* firstRow = nullptr;
    wxBoxSizer* expandedLayout = nullptr;
    wxSizerItem* attachmentItem = nullptr;
    wxWindow* homeParent;
    int buttonGap = 0;
    std::vector<QvButton*> textButtons;
};
