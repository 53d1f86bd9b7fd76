#include "gui/UrlOpener.h"

#include <wx/utils.h>

namespace {

UrlOpenerFunction& opener()
{
    static UrlOpenerFunction function;
    return function;
}

} // namespace

bool openUrl(const wxString& url)
{
    return opener() ? opener()(url) : wxLaunchDefaultBrowser(url);
}

void setUrlOpener(UrlOpenerFunction function)
{
    opener() = std::move(function);
}
