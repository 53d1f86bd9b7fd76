#pragma once

#include <wx/string.h>

#include "base/PreferenceManager.h"

namespace filter_texts {

// A text of the chosen language. One definition for the panels, so files
// compiled together never see two.
inline wxString textOf(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

} // namespace filter_texts
