// Opens web addresses and mailto links with the user's programs. Tests put a
// recorder in place of the browser.
#pragma once

#include <wx/string.h>

#include <functional>
#include <type_traits>

// True when the address could be handed to a program.
using UrlOpenerFunction = std::function<bool(const wxString& url)>;

bool openUrl(const wxString& url);
// Replaces the opener; an empty function restores the default browser.
void setUrlOpener(UrlOpenerFunction opener);

// A recorder that returns nothing counts every address as handed over.
template <typename F>
    requires std::is_invocable_v<F, const wxString&>
             && std::is_void_v<std::invoke_result_t<F, const wxString&>>
void setUrlOpener(F recorder)
{
    setUrlOpener(UrlOpenerFunction([recorder = std::move(recorder)](const wxString& url) mutable {
        recorder(url);
        return true;
    }));
}
