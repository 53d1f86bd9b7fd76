// Puts a file name into a looked-up message text.
#pragma once

#include <wx/string.h>

// Puts the file name in place of the one placeholder ("%ls" or "%s") of a
// looked-up text; other % signs stay as they are, so a translation can never
// make the text read an argument that is not there.
wxString fillFileName(const wxString& text, const wxString& fileName);
