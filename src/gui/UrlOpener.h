// Opens web addresses in the default browser. Tests put a recorder in place
// of the browser.
#pragma once

#include <wx/string.h>

#include <functional>

using UrlOpenerFunction = std::function<void(const wxString& url)>;

void openUrl(const wxString& url);
// Replaces the opener; an empty function restores the default browser.
void setUrlOpener(UrlOpenerFunction opener);
