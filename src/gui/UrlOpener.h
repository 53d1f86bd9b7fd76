// Opens web addresses and mailto links with the user's programs, or with the
// context's URL opener where one provides it (tests record the addresses).
#pragma once

#include <wx/string.h>

#include <functional>

// True when the address could be handed to a program.
bool openUrl(const wxString& url);

// Opens the address as openUrl does, and calls failed, once and on the GUI
// thread, when no program took it: at once, or when the desktop's opener
// (xdg-open, which tries one program after another) ends unsuccessfully. A
// program that starts but shows nothing cannot be told from one that shows
// the page.
void openUrlWatched(const wxString& url, std::function<void()> failed);
