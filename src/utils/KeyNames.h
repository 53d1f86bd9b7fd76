// Short, language-neutral names of keys and key combinations, as bindings are
// shown ("F5", "NUM 3", "CTRL+SHIFT+C"). The hotkey manager replaces the
// English words in them by the user's language.
#pragma once

#include <wx/string.h>

// The name of a toolkit key code: the function, keypad, arrow and editing
// keys by name, any other code from 32 to 127 as its character, otherwise
// empty.
wxString getKeyName(int keyCode);

// "CTRL+", "SHIFT+", "ALT+" for the modifiers down, in that order, followed by
// getKeyName of the key code. modifiers receives the prefix alone.
wxString getKeyCombinationText(int keyCode, bool control, bool shift, bool alt, wxString& modifiers);
