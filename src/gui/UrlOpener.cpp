#include "gui/UrlOpener.h"

#include "gui/GuiContext.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <cstdlib>

namespace {

// Deletes itself when the opener ends, as the toolkit expects of a process
// object that nobody waits for.
class WatchedOpener : public wxProcess {
public:
    explicit WatchedOpener(std::function<void()> failed) : failed(std::move(failed)) {}

    // The report runs after this notice, in a plain pass of the event
    // loop: it may open a modal message.
    void OnTerminate(int, int status) override
    {
        if (status != 0 && failed && wxTheApp)
            wxTheApp->CallAfter(failed);
        delete this;
    }

private:
    std::function<void()> failed;
};

} // namespace

bool openUrl(const wxString& url)
{
    const auto& opener = GuiContext::provided(&GuiContext::urlOpener);
    return opener ? opener(url) : wxLaunchDefaultBrowser(url);
}

void openUrlWatched(const wxString& url, std::function<void()> failed)
{
    if (GuiContext::provided(&GuiContext::urlOpener)) {
        if (!openUrl(url) && failed)
            failed();
        return;
    }
    // The toolkit's own launch hands the address to xdg-open without
    // waiting for its verdict, so a desktop without a browser said nothing.
    const char* path = std::getenv("PATH");
    wxString opener;
    if (!path || !wxFindFileInPath(&opener, wxString::FromUTF8(path), "xdg-open")) {
        if (!wxLaunchDefaultBrowser(url) && failed)
            failed();
        return;
    }
    const wxScopedCharBuffer program = opener.utf8_str();
    const wxScopedCharBuffer address = url.utf8_str();
    const char* argv[] = {program.data(), address.data(), nullptr};
    auto* process = new WatchedOpener(failed);
    if (wxExecute(argv, wxEXEC_ASYNC, process) == 0) {
        // Not started: the toolkit does not keep the object.
        delete process;
        if (failed)
            failed();
    }
}
