// Carries out the button items of a preferences page: resetting the hints,
// resetting preferences and hotkeys to their defaults, and writing to
// support. Each page owns one, made through the factory that install() puts
// in place.
#pragma once

#include "components/DialogSignals.h"
#include "dialogs/PreferencePanel.h"

#include <wx/string.h>

class DialogContext;

class PreferenceButtonController : public PreferencePanelController, public ActionListener {
public:
    // Makes every page built while the context lives create its controller
    // here.
    static void install(DialogContext& context);

    PreferenceButtonController() = default;

    void setPreferencePanel(PreferencePanel* panel) override;
    SlotResult onButtonClicked(PreferencePanelActionSlotData data);
    void resetPreferences();

private:
    PreferencePanel* panel = nullptr;
};
