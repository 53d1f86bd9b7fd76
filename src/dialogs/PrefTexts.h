// Texts of the preferences dialog: lookups in the text store and filling
// values into a translated text.
#pragma once

#include <wx/string.h>

#include <initializer_list>

// The text store's text for the key (empty when it has none).
wxString prefText(const wxString& key);

// The text with its string conversions ("%s" or "%ls") replaced by the values,
// in order, as plain text. Conversions beyond the values and every other "%"
// stay as they are, so a translation with a wrong or missing conversion can
// only show a stray sign, never read an argument that is not there.
wxString fillTexts(const wxString& text, std::initializer_list<wxString> values);
