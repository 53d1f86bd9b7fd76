// The system's text input field: a borderless panel around one native text
// control. It adds an undo history with one step per key press (undone and
// redone by the system's hotkeys), entry of any character by its decimal code
// with Alt and the numeric keypad, Ctrl+A, a delayed focus that selects the
// whole text, a tooltip showing a text that does not fit, an optional frame on
// chosen sides, and one wxEVT_TEXT_ENTER when the user leaves a changed field.
//
// The inner control carries the field's window id, so a parent handling that
// id sees its wxEVT_TEXT and wxEVT_TEXT_ENTER events as well as the queued
// wxEVT_TEXT_ENTER of `commit`.
#pragma once

#include "gui/BaseSize.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/KeyNavable.h"
#include "gui/PPISupport.h"

#include <wx/cmdproc.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

class QvTextCtrl;
class wxSysColourChangedEvent;

// One undo step: the text and insertion point before a key press and after
// the change it caused. Both directions set the text without a change event.
class QvTextCtrlCommand : public wxCommand {
public:
    QvTextCtrlCommand(QvTextCtrl* owner, const wxString& text, long insertionPoint);

    bool Do() override;
    bool Undo() override;

    void setNewText(const wxString& text) { newText = text; }
    void setNewInsertionPoint(long point) { newInsertionPoint = point; }
    const wxString& getOldText() const { return oldText; }
    const wxString& getNewText() const { return newText; }

private:
    void apply(const wxString& text, long point);

    long oldInsertionPoint;
    long newInsertionPoint;
    wxString oldText;
    wxString newText;
    QvTextCtrl* owner;
};

class QvTextCtrl : public wxPanel, public GlobalEventCatcher, public PPISupport, public FocusDelegating {
public:
    static constexpr int FOCUS_DELAY_MS = 100;

    QvTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text = wxString(), bool multiLine = false);
    ~QvTextCtrl() override;

    // Posts (queued) the text-enter event when the text changed since the last
    // one and commit on leave is on; ends the watch for a focus change.
    virtual void commit();

    wxString getValue() const { return textCtrl->GetValue(); }
    // Sets the text without a change event.
    void setValue(const wxString& text);
    // The empty text without a change event, and an empty history.
    void clear();
    // Clears through the toolkit, which reports the change.
    void clearText() { textCtrl->Clear(); }
    void clearHistory()
    {
        lastStep = nullptr;
        history.ClearCommands();
    }
    const wxCommandProcessor& getHistory() const { return history; }

    // A disabled field commits first, then turns read-only; the panel stays
    // enabled and keeps its colours.
    bool Enable(bool enable = true) override;
    virtual bool isEnabled() const { return enabled; }
    bool isChanged() const { return changed; }

    // The focus follows after a short delay, with the whole text selected.
    void SetFocus() override;
    void focusLater(bool selectAll);
    bool isFocusPending() const { return focusTimer.IsRunning(); }

    // A fixed tooltip; the automatic one is off from then on.
    virtual void setToolTip(const wxString& tip);
    void setAutoToolTip(bool automatic) { autoToolTip = automatic; }
    // While automatic: the whole text as tooltip when it does not fit.
    void updateToolTip();

    void setFontKind(int kind);
    void setMinHeight(const BaseSize<int>& height);
    void setPaddingLeft(const BaseSize<int>& padding);
    void setPaddingRight(const BaseSize<int>& padding);
    void setPaddingHorizontal(const BaseSize<int>& padding);
    // Frame lines on the wxLEFT/wxRIGHT/wxTOP/wxBOTTOM sides of the mask.
    void setBorderSides(int sides);
    int getBorderSides() const { return borderSides; }
    void setCommitOnLeave(bool commitOnLeave) { this->commitOnLeave = commitOnLeave; }

    bool applyDefaultColours();
    const wxColour& getFrameColour() const { return frameColour; }
    // Background and frame as the field paints them, into any DC.
    void drawBorder(wxDC& dc, const wxRect& rect);
    void drawBorderSmooth(wxDC& dc, const wxRect& rect);

    virtual void relayout();
    wxTextCtrl* getTextCtrl() const { return textCtrl; }
    wxWindow* getFocusWindow() const override { return textCtrl; }

    bool catchGlobalEvent(wxEvent& event) override;

protected:
    virtual void onText(wxCommandEvent& event);
    virtual void onKeyDown(wxKeyEvent& event);
    virtual void onKeyUp(wxKeyEvent& event);
    virtual void onSysColourChanged(wxSysColourChangedEvent& event);
    wxSize DoGetBestSize() const override;
    void afterRescale() override;

    // The undo step stored by the text change being handled, if any; a
    // derived field that corrects the text right away updates it.
    QvTextCtrlCommand* stepOfCurrentChange() const { return currentStep; }
    void updateStep(QvTextCtrlCommand* step) const;

private:
    void createTextCtrl(const wxString& text, bool multiLine);
    void initLayout();
    void bindEvents();
    void onTimer(wxTimerEvent& event);
    void onPaint(wxPaintEvent& event);
    void storePendingStep();
    // The toolkit moves the insertion point only after it reported the text
    // change, so the last step takes its final insertion point at the next key.
    void settleLastStep();

    int* minHeight = nullptr;
    wxSizerItem* leftSpacer = nullptr;
    wxSizerItem* rightSpacer = nullptr;
    wxCommandProcessor history;
    std::unique_ptr<QvTextCtrlCommand> pendingStep;
    QvTextCtrlCommand* currentStep = nullptr;
    QvTextCtrlCommand* lastStep = nullptr;
    int fontKind = 23;
    bool changed = false;
    bool enabled = true;
    bool autoToolTip = true;
    wxColour frameColour{207, 205, 210};
    std::vector<int> altDigits;
    int borderSides = 0;
    bool selectAllPending = false;
    // Where the focus stood when it was asked for: only compared, never used.
    const wxWindow* focusAtRequest = nullptr;
    wxTimer focusTimer;
    bool commitOnLeave = true;
    wxTextCtrl* textCtrl = nullptr;

    wxDECLARE_EVENT_TABLE();
};
