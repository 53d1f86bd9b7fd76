#include "dialogs/LanguageDlg.h"

#include "base/Constants.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"

#include <wx/sizer.h>

namespace {

const wxColour white(255, 255, 255);

} // namespace

LanguageDlg::LanguageDlg() : QvDialog(nullptr, wxID_ANY, wxDefaultSize, false, 0)
{
    disableCancelOnClickOutside();
    disableCancelOnMouseLeave();
    // The dialog paints its whole area itself.
    Bind(wxEVT_ERASE_BACKGROUND, &LanguageDlg::onEraseBackground, this);
    initLayout();
    close();
}

LanguageDlg::~LanguageDlg() = default;

wxString LanguageDlg::chooseLanguage()
{
    auto* dialog = new LanguageDlg();
    dialog->showModal();
    const wxString code = dialog->getLanguage();
    dialog->Destroy();
    return code;
}

void LanguageDlg::initLayout()
{
    selectedId = -1;
    wxPanel* content = getContentPanel();
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    content->SetSizer(outer);
    buttonSizer = new wxBoxSizer(wxVERTICAL);
    // The prompt in the two languages most users read; each button names its
    // language in that language.
    for (const wxString& prompt : {wxString("Please choose your language:"),
                                   wxString::FromUTF8("Bitte w\xC3\xA4hlen sie ihre Sprache:")}) {
        auto* label = new QvLabel(content, prompt, true);
        label->SetForegroundColour(white);
        buttonSizer->Add(label, 0, wxEXPAND, 0);
    }
    // The buttons' own gap of 9 follows, so 20 in all below the prompt.
    addSpacer(buttonSizer, BaseSize<int>(20 - 9));
    addLanguageButtons();
    setContentBorder(BaseSize<int>(20));
    outer->Add(buttonSizer, 1, wxEXPAND, 0);
    rescale();
    setDialogSize(GetBestSize());
    centreOn(nullptr);
}

void LanguageDlg::addLanguageButtons()
{
    QvButton* first = nullptr;
    for (size_t i = 0; i < LANGUAGE_CODES.size(); ++i) {
        QvButton* button = addLanguageButton(firstLanguageId + int(i), LANGUAGE_CODES[i], LANGUAGE_NAMES[i]);
        if (!first)
            first = button;
    }
    first->SetFocus();
    // Focused again when shown: a hidden window keeps no focus.
    setInitialFocus(first);
}

QvButton* LanguageDlg::addLanguageButton(int id, const wxString& code, const wxString& label)
{
    languageCodes[id] = code;
    addSpacer(buttonSizer, BaseSize<int>(9));
    auto* button = new QvButton(getContentPanel(), id, wxString(), wxALIGN_CENTER);
    button->setLabel(label, BUTTON_FONT, wxNullColour);
    button->applyAccentColours();
    buttonSizer->Add(button, 0, wxEXPAND, 0);
    Bind(wxEVT_BUTTON, &LanguageDlg::onLanguageButton, this, id);
    return button;
}

void LanguageDlg::afterRescale()
{
    // Not while the constructor builds it: initLayout sizes it at its end.
    if (!languageCodes.empty()) {
        Layout();
        setDialogSize(GetBestSize());
    }
}

void LanguageDlg::onLanguageButton(wxCommandEvent& event)
{
    selectedId = event.GetId();
    close();
}

wxString LanguageDlg::getLanguage() const
{
    const auto found = languageCodes.find(selectedId);
    return found != languageCodes.end() ? found->second : LANGUAGE_NONE;
}

void LanguageDlg::onEraseBackground(wxEraseEvent&)
{
}
