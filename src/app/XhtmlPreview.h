// The XHTML preview of a text: the page is put into a file of the process's
// private temporary folder and opened with the user's browser.
#pragma once

#include <wx/string.h>

#include <string>

// Writes the page with CR LF line ends, like every text file the system
// writes (readable by the user only; interview texts stay private on a shared
// machine), and opens it. When the page cannot be written or no
// program opens it, the status line says "XHTML_EXPORT_FAILED" in red and the
// result is empty; otherwise it is the page's path. The folder, and the page
// with it, goes when the program ends.
wxString previewXhtmlPage(const std::string& page);
