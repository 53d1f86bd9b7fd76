#include "base/FillFileName.h"

wxString fillFileName(const wxString& text, const wxString& fileName)
{
    // The first "%ls" or "%s" is the file name's place; nothing else is read.
    for (size_t at = text.find('%'); at != wxString::npos; at = text.find('%', at + 1)) {
        for (const wxString placeholder : {"%ls", "%s"}) {
            if (text.compare(at, placeholder.length(), placeholder) == 0)
                return text.Left(at) + fileName + text.Mid(at + placeholder.length());
        }
    }
    return text;
}
