// The message and question box: wrapped texts (optionally bulleted), further
// content windows and a row of buttons whose window ids are the answers.
// showModal returns the id of the button that ended it, or the default
// button's id on Escape or a close request.
#pragma once

#include "gui/QvDialog.h"

#include <wx/sizer.h>

#include <vector>

// The answers the factories use.
inline constexpr int ID_MSG_OK = 229;
inline constexpr int ID_MSG_CANCEL = 230;
inline constexpr int ID_MSG_YES = 231;
inline constexpr int ID_MSG_NO = 232;
inline constexpr int ID_MSG_CONTINUE = 233;
inline constexpr int ID_MSG_TEXT = 190;

// The width the texts wrap to: a long one-line width t of a font h pixels high
// becomes a block about as wide as sqrt(h * t / divisor) * factor, never wider
// than the text itself and never narrower than minWidth (the button row).
int messageWidth(int fontHeight, int textWidth, int divisor, int factor, int minWidth);

class QvButton;
class QvLabel;

class MessageDlg : public QvDialog {
public:
    MessageDlg(wxWindow* parent, const wxString& message);

    // A text label wrapped to the dialog's width, below what was added so far.
    QvLabel* addText(const wxString& text, const BaseSize<int>& gap, bool bullet = false);
    // addText in the font of the kind (a headline: DIALOG_HEADLINE_FONT).
    QvLabel* addStyledText(const wxString& text, const BaseSize<int>& fontKind, const BaseSize<int>& gap,
                           bool bullet = false);
    void addContent(wxWindow* window, const BaseSize<int>& gap, const wxSizerFlags& flags);
    QvButton* addButton(const wxString& label, int id);
    void addStretch();
    void focusButton(int id);
    void setDefaultButton(int id);
    int getDefaultButton() const { return defaultButtonId; }
    // The answer of Enter in a content window (a text field): the default
    // button's unless set. A dialog that asks for a text sets its OK here, so
    // Enter after typing keeps what was typed.
    void setEnterButton(int id) { enterButtonId = id; }
    void setStretchButtons(bool on) { stretchButtons = on; }
    // The least size of the dialog, kept scaled; -1 leaves a side free.
    // relayout applies it.
    void setMinimumSize(const BaseSize<wxSize>& size);
    wxSize getMinimumSize() const { return *minimumSize; }
    const std::vector<QvButton*>& getButtons() const { return buttons; }
    QvButton* findButton(int id) const;
    const std::vector<QvLabel*>& getTexts() const { return texts; }
    int getContentInsertIndex() const;

    virtual void relayout();
    int showModal() override;
    void cancel() override;
    bool catchGlobalEvent(wxEvent& event) override;

    static MessageDlg* createOk(wxWindow* parent, const wxString& message);
    static MessageDlg* createOkCancel(wxWindow* parent, const wxString& message);
    static MessageDlg* createYesNo(wxWindow* parent, const wxString& message);
    static MessageDlg* createYesNoForMainFrame(const wxString& message);
    static MessageDlg* createYesNoCancel(wxWindow* parent, const wxString& message);
    static MessageDlg* createContinueCancel(wxWindow* parent, const wxString& message);

protected:
    void afterRescale() override { relayout(); }
    void onShownChanged(bool shown) override;

private:
    void onButton(wxCommandEvent& event);
    bool onKey(wxKeyEvent& event);
    bool onCharHook(wxKeyEvent& event);
    void insertItem(const BaseSize<int>& gap);
    bool isButton(const wxObject* object) const;

    wxPanel* buttonPanel;
    wxBoxSizer* contentSizer;
    wxBoxSizer* buttonSizer;
    wxString bulletText = wxString::FromUTF8("\u2022");
    bool stretchButtons = false;
    int* widthDivisor;
    int* widthFactor;
    wxSize* minimumSize;
    QvLabel* firstText = nullptr;
    wxObject* keyDownTarget = nullptr;
    int defaultButtonId = ID_MSG_OK;
    int enterButtonId = -1;
    std::vector<QvLabel*> texts;
    std::vector<QvButton*> buttons;
};
