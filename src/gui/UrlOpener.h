// Opens web addresses and mailto links with the user's programs, or with the
// context's URL opener where one provides it (tests record the addresses).
#pragma once

#include <wx/string.h>

// True when the address could be handed to a program.
bool openUrl(const wxString& url);
