// The language question of the first start: the five interface languages as
// buttons under a prompt in English and German. It looks up no text, since the
// text store is still empty when it is shown, and it cannot be dismissed
// without a choice: Escape, a close request and clicks outside are ignored.
#pragma once

#include "gui/QvDialog.h"

#include <map>

class QvButton;
class wxBoxSizer;
class wxCommandEvent;
class wxEraseEvent;

class LanguageDlg : public QvDialog {
public:
    // Window ids of the language buttons, in the order offered.
    static constexpr int firstLanguageId = 224;

    // Builds the dialog hidden and centred on the display.
    LanguageDlg();
    ~LanguageDlg() override;

    // The whole question for start-up: shows the dialog modally, destroys it
    // and returns the chosen code ("de", "en", "tr", "fr" or "pt"), or "NONE"
    // when the run ended without a choice, which asks again at the next start.
    static wxString chooseLanguage();

    // The code of the pressed button; "NONE" while none was pressed.
    wxString getLanguage() const;
    // Every cancel request leaves the dialog open.
    void cancel() override {}

protected:
    // A new resolution resizes the dialog to its grown or shrunk content.
    void afterRescale() override;

private:
    void initLayout();
    void addLanguageButtons();
    QvButton* addLanguageButton(int id, const wxString& code, const wxString& label);
    void onLanguageButton(wxCommandEvent& event);
    void onEraseBackground(wxEraseEvent& event);

    int selectedId = -1;
    std::map<int, wxString> languageCodes;
    wxBoxSizer* buttonSizer = nullptr;
};
