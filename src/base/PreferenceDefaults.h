// The preference store of the whole program: its defaults, the keys a reset
// restores, and the hints a user can silence.
#pragma once

#include <wx/string.h>

// Creates the preference store on prefs.pref in the data folder (which ends
// with a separator), publishes it as PreferenceManager::preferences(), sets
// every default, loads the user's values over them and registers the hint
// keys. Writes no file, except when an older prefs.pref held the proxy's
// password: that moves to its own private file (ProxyCredentials.h) at once.
// Start-up calls it once before anything reads a preference.
void initPreferences(const wxString& dataFolder);
