#include "controllers/PreferenceButtonController.h"

#include "Constants.h"
#include "HotkeyManager.h"
#include "PreferenceManager.h"
#include "controllers/StatusController.h"
#include "dialogs/PrefDataFactory.h"
#include "dialogs/PrefTexts.h"
#include "dialogs/PreferencePrompts.h"
#include "gui/UrlOpener.h"

#include <memory>

namespace {

constexpr int statusDurationMs = 1000;

void showStatus(const wxString& textKey)
{
    StatusController::getInstance().setStatus(prefText(textKey).ToStdWstring(), statusDurationMs, -1, wxNullColour);
}

// Percent-encodes everything but the unreserved characters, byte by byte of
// the UTF-8 form, as a mailto address needs.
wxString encodeForAddress(const wxString& text)
{
    wxString encoded;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.' || c == '~')
            encoded += wxUniChar(c);
        else
            encoded += wxString::Format("%%%02X", c);
    }
    return encoded;
}

} // namespace

wxString supportMailAddress()
{
    const wxString body = prefText("SUPPORT_MAIL_SALUTATION") + "\n\n" + prefText("SUPPORT_MAIL_REQUEST") + "\n\n\n"
                          + prefText("SUPPORT_MAIL_INFORMATION") + "\n" + PRODUCT_LABEL + "\n";
    return "mailto:support@tarnwick.example?subject=" + encodeForAddress(prefText("SUPPORT_MAIL_SUBJECT"))
           + "&body=" + encodeForAddress(body);
}

void PreferenceButtonController::install()
{
    PreferencePanel::setControllerFactory([] { return std::make_unique<PreferenceButtonController>(); });
}

void PreferenceButtonController::setPreferencePanel(PreferencePanel* value)
{
    panel = value;
    if (panel)
        panel->PreferencePanelActionObserveable::connect(PreferencePanelAction::BUTTON_CLICKED,
                                                         &PreferenceButtonController::onButtonClicked, this);
}

SlotResult PreferenceButtonController::onButtonClicked(PreferencePanelActionSlotData data)
{
    auto* source = data.as<PreferencePanel>();
    switch (source ? source->getClickedId() : -1) {
    case ID_PREF_RESET_HINTS:
        PreferenceManager::preferences().removeListedKeys();
        showStatus("HINTS_TO_DEFAULT_STATUS");
        break;
    case ID_PREF_RESET_PREFERENCES:
        resetPreferences();
        break;
    case ID_PREF_SUPPORT_MAIL:
        // The mail program opens with the letter begun; the system
        // information the shell collects is added once the shell exists.
        openUrl(supportMailAddress());
        break;
    default:
        break;
    }
    return SlotResult::NEXT_SLOT;
}

void PreferenceButtonController::resetPreferences()
{
    HotkeyManager::getInstance()->resetToDefaults();
    PreferenceManager::preferences().resetAllToDefaults();
    showStatus("PREFERENCES_TO_DEFAULT_STATUS");
    // The settings the reset leaves as they are.
    PreferencePrompts::get().showMessage(panel, prefText("RESET_SETTINGS"),
                                         {prefText("PREF_TEXT_AS_MONO"), prefText("PREF_COMMENT_AS_MONO"),
                                          prefText("PREF_TEXT_IN_FIXED_WIDTH"), prefText("AUTOSAVE_DIR")});
}
