/*
 * Turns a click on a button item of a preferences page into its action. install() leaves a factory
 * in the dialog context, setPreferencePanel() connects a controller to its page, and
 * onButtonClicked() picks the action by the id of the clicked item. The resets work on the shared
 * preference and hotkey managers and confirm on the status line; the support mail uses the page as
 * its parent window.
 */
#include "controllers/PreferenceButtonController.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceManager.h"
#include "controllers/StatusController.h"
#include "dialogs/DialogContext.h"
#include "dialogs/PrefDataFactory.h"
#include "dialogs/PrefTexts.h"
#include "dialogs/PreferencePrompts.h"
#include "controllers/SupportMail.h"

#include <memory>

namespace {

constexpr int statusDurationMs = 1000;

void showStatus(const wxString& textKey)
{
    StatusController::getInstance().setStatus(prefText(textKey).ToStdWstring(), statusDurationMs, -1, wxNullColour);
}

} // namespace

void PreferenceButtonController::install(DialogContext& context)
{
    // The lambda captures nothing, so it depends on no object's lifetime. A controller it makes
    // has no panel until setPreferencePanel() runs.
    context.preferenceControllers = [] { return std::make_unique<PreferenceButtonController>(); };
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
    // A sender that is not a PreferencePanel comes out as null; -1 then stands in for the id, so
    // null is never dereferenced.
    switch (source ? source->getClickedId() : -1) {
    case ID_PREF_RESET_HINTS:
        PreferenceManager::preferences().removeListedKeys();
        showStatus("HINTS_TO_DEFAULT_STATUS");
        break;
    case ID_PREF_RESET_PREFERENCES:
        resetPreferences();
        break;
    case ID_PREF_SUPPORT_MAIL:
        sendSupportMail(panel);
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
