// The system's own single-choice selector: a text field showing the chosen
// option, a square arrow button, and a popup list of all options under (or
// above) the control. The user chooses with the mouse, with Up, Down and
// Enter, or by typing the beginning of an option's text. A choice is
// announced as a queued wxEVT_TEXT with the control's window id on the
// parent; Escape posts EVT_DROPDOWN_ESCAPE the same way.
//
// A null selected option is a valid state, "no selection": the field is
// empty, the popup marks no row and nothing is announced until the user
// chooses.
//
// Options are held by plain pointer and never deleted here: the owner keeps
// them alive as long as the control exists.
#pragma once

#include "components/ControlSignals.h"
#include "gui/BaseSize.h"
#include "gui/PPISupport.h"

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <utility>
#include <vector>

class DropDownPopup;
class QvButton;
class QvTextCtrl;

wxDECLARE_EVENT(EVT_DROPDOWN_ESCAPE, wxCommandEvent);

// One choice: a text, an optional details text shown under it in the popup,
// and a process-wide running id (the first option ever made gets 1). Two
// options are the same choice when their ids are equal.
class DropDownOption {
public:
    DropDownOption();
    explicit DropDownOption(const wxString& text);
    DropDownOption(const wxString& text, const wxString& details);
    virtual ~DropDownOption() = default;

    int getId() const { return id; }
    const wxString& getText() const { return text; }
    const wxString& getDetails() const { return details; }

private:
    int id;
    wxString text;
    wxString details;
};

// An option that stands for a value, read back by the owner with a checked
// down-cast of the selected option.
template <class T>
class TypedDropDownOption : public DropDownOption {
public:
    TypedDropDownOption(const wxString& text, const wxString& details, T value)
        : DropDownOption(text, details), value(std::move(value))
    {
    }
    const T& getValue() const { return value; }

    // The value of the option when it is one of this type, else null.
    static const T* valueOf(const DropDownOption* option)
    {
        const auto* typed = dynamic_cast<const TypedDropDownOption<T>*>(option);
        return typed ? &typed->value : nullptr;
    }

private:
    T value;
};

// A plain container that Tab navigation never stops on (its children still
// take part).
class NoKeyPanel : public wxPanel {
public:
    NoKeyPanel(wxWindow* parent, int id, wxPoint position = wxDefaultPosition, wxSize size = wxDefaultSize);
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

class DropDownCtrl : public wxPanel, public PPISupport, public ActionListener {
public:
    static constexpr int textCtrlId = 179;
    static constexpr int arrowButtonId = 163;
    // Characters typed at most this far apart extend one search.
    static constexpr int typeAheadMs = 500;

    // Then, in this order: initElements, initConnections, postInit.
    DropDownCtrl(wxWindow* parent, int id, const std::vector<DropDownOption*>& options, DropDownOption* selected,
                 BaseSize<int> height);
    ~DropDownCtrl() override;

    void initElements();
    void initConnections();
    void postInit();

    // Closes the popup, stores and shows the option (null: no selection, an
    // empty field) and, with notify, posts the change event.
    void selectOption(DropDownOption* option, bool notify);
    DropDownOption* getSelectedOption() const { return selected; }
    // The option previewed in the field while the user moves through the
    // popup; null when none.
    DropDownOption* getHighlightedOption() const { return highlighted; }
    std::vector<DropDownOption*>& getOptions() { return options; }

    void setFontKind(int kind);
    void setTextBorder(bool border);
    void setButtonIconSize(const BaseSize<wxSize>& size);
    void setMaxVisibleRows(int rows) { maxVisibleRows = rows; }
    int getMaxVisibleRows() const { return maxVisibleRows; }

    QvTextCtrl* getTextCtrl() const { return textCtrl; }
    QvButton* getArrowButton() const { return arrowButton; }
    wxString getText() const;
    DropDownPopup* getPopup() const { return popup; }
    const wxString& getSearchBuffer() const { return searchBuffer; }
    // Runs while a type-ahead burst may still be extended.
    wxTimer& getSearchTimer() { return searchTimer; }

    bool Enable(bool enable = true) override;

    // The arrow icon: a white triangle pointing down, 18 x 18.
    static const char* arrowIconSvg();

protected:
    wxSize DoGetBestSize() const override;
    void afterRescale() override;

    void onCharHook(wxKeyEvent& event);
    void onButton(wxCommandEvent& event);
    void onSearchTimer(wxTimerEvent& event);
    void onFieldFocus(wxFocusEvent& event);
    SlotResult onPopupHardSelect(DropDownPopupActionSlotData data);
    SlotResult onPopupSoftSelect(DropDownPopupActionSlotData data);

private:
    void restoreSelectedText();
    void showText(const wxString& text);
    void notifyEscape();
    void postToParent(wxEventType type);
    void typeAhead(wxChar character);
    void searchTyped();

    BaseSize<int> height;
    wxString searchBuffer;
    wxTimer searchTimer;
    std::vector<DropDownOption*> options;
    DropDownOption* selected;
    DropDownOption* highlighted = nullptr;
    QvTextCtrl* textCtrl = nullptr;
    QvButton* arrowButton = nullptr;
    BaseSize<wxSize> buttonIconSize{18, 18};
    DropDownPopup* popup = nullptr;
    int maxVisibleRows = 10;
    int* buttonWidth;
    int* bestHeight;

    wxDECLARE_EVENT_TABLE();
};
