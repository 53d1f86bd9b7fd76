// The per-user data folder: prefs.pref, hotkeys.pref, log.txt, autosave/ and
// update/ live there.
#pragma once

#include <wx/string.h>

// $XDG_CONFIG_HOME/Quarvelyn/ (~/.config/Quarvelyn/ when the variable is unset
// or not an absolute path), made private to the user when it does not exist
// yet. Ends with a separator. When no such folder can be made an "ERROR: " line
// is logged and the process's private temporary folder stands in, so the
// program still runs (its settings then last one run).
wxString getUserDataFolder();
