#include "gui/UrlOpener.h"

#include "gui/GuiContext.h"

#include <wx/utils.h>

bool openUrl(const wxString& url)
{
    const auto& opener = GuiContext::provided(&GuiContext::urlOpener);
    return opener ? opener(url) : wxLaunchDefaultBrowser(url);
}
