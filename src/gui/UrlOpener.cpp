#include "gui/UrlOpener.h"

#include <wx/utils.h>

namespace {

UrlOpenerFunction& opener()
{
    static UrlOpenerFunction function;
    return function;
}

} // namespace

void openUrl(const wxString& url)
{
    if (opener())
        opener()(url);
    else
        wxLaunchDefaultBrowser(url);
}

void setUrlOpener(UrlOpenerFunction function)
{
    opener() = std::move(function);
}
