// The XHTML preview of a text: the page is put into a file of the process's
// private temporary folder and opened with the user's browser.
#pragma once

#include <wx/string.h>

#include <string>

class wxWindow;

// The window id of the failure message's field that holds the page's path.
inline constexpr int xhtmlPagePathId = 1213;

// Writes the page with CR LF line ends, like every text file the system
// writes (readable by the user only; interview texts stay private on a shared
// machine), and opens it. When the page cannot be written, or no program
// opens it (told at once or when the desktop's opener gives up), the status
// line says "XHTML_EXPORT_FAILED" in red and a message over the parent, while
// it lives, says so too, with the page's path when it was written (in a
// field, to be copied): a click
// that shows nothing would otherwise leave the user without a word. The
// result is the page's path, empty when it could not be written. The folder,
// and the page with it, goes when the program ends.
wxString previewXhtmlPage(const std::string& page, wxWindow* parent);
