// Translated texts with a value in them. The placeholder is replaced as plain
// text, never by a printf format: a translation with a wrong or missing
// placeholder then shows its text as it is instead of reading an argument
// that is not there.
#pragma once

#include <wx/string.h>

// The text with every occurrence of the placeholder replaced by the value.
wxString fillPlaceholder(const wxString& text, const wxString& placeholder, const wxString& value);
// The text store's text under the key with "%ls" replaced by the value.
wxString textWithName(const wxString& key, const wxString& value);
// The text store's text under the key with "%d" replaced by the number.
wxString textWithNumber(const wxString& key, int number);
