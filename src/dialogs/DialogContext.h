// What the dialogs reach the parts above them through: the colour chooser of
// the code dialog, the registration of the edit dialogs' comment fields with
// the preferences they follow, the controller of each preference page and the
// prompts of the preference controls. Start-up fills one for the run; a test
// makes its own.
#pragma once

#include "base/StackedContext.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class Editor;
class PreferencePanelController;
class PreferencePrompts;
class wxWindow;

class DialogContext : public StackedContext<DialogContext> {
public:
    // Asks the user for a code colour below the anchor (a screen point),
    // starting from the current one; answers wxNullColour when the user
    // picked none. Without one the code dialog offers no colour.
    std::function<wxColour(wxWindow* parent, wxPoint anchor, const wxColour& current)> colourChooser;
    // Called with true for each preference key of a comment field when an
    // edit dialog is built, with false when it is destroyed.
    std::function<void(Editor* field, const wxString& key, bool add)> commentFieldRegistrar;
    // Makes the controller of each preference page built while it is there;
    // without one a page has none.
    std::function<std::unique_ptr<PreferencePanelController>()> preferenceControllers;
    // The questions, messages and folder chooser of the preference controls;
    // without them the program's own dialogs.
    std::shared_ptr<PreferencePrompts> preferencePrompts;
};
