#include "app/XhtmlPreview.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "controllers/StatusController.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"
#include "gui/UrlOpener.h"
#include "project/FileStreams.h"

#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// A fresh file of mode 0600 (mkstemps' own) in the private folder.
bool writePage(const std::string& page, std::string& path)
{
    const std::string folder = getTemporaryFolder();
    if (folder.empty())
        return false;
    std::string pattern = folder + "/qvxhtml-XXXXXX.html";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), 5);
    if (fd < 0) {
        wxLogWarning("The preview page could not be created in %s: %s", folder, std::strerror(errno));
        return false;
    }
    path = name.data();
    size_t done = 0;
    while (done < page.size()) {
        const ssize_t n = ::write(fd, page.data() + done, page.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    if (done == page.size() && closed)
        return true;
    wxLogWarning("The preview page %s could not be written", path);
    ::unlink(path.c_str());
    return false;
}

// The failure in red on the status line, and in a message naming the page
// where there is one, in a field the user can copy the path from to open it
// by hand (a label would cut a long path short).
void reportFailure(const wxWeakRef<wxWindow>& parent, const wxString& page)
{
    const wxString failed = PreferenceManager::texts().getString("XHTML_EXPORT_FAILED");
    StatusController::getInstance().setStatus(failed.ToStdWstring(), StatusController::errorDurationMs, -1,
                                              StatusController::errorColour());
    MessageDlg* dialog = MessageDlg::createOk(parent.get(), failed);
    if (!page.empty()) {
        auto* path = new wxTextCtrl(dialog->getContentPanel(), xhtmlPagePathId, page, wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY);
        path->SetMinSize(wxSize(path->GetTextExtent(page).x + path->GetTextExtent("MM").x, -1));
        dialog->addContent(path, BaseSize<int>(10), wxSizerFlags(0).Expand());
    }
    if (parent)
        dialog->centreOnShow = true;
    showWithNeverShowAgain(dialog, wxString());
}

} // namespace

wxString previewXhtmlPage(const std::string& page, wxWindow* parent)
{
    const wxWeakRef<wxWindow> owner(parent);
    std::string path;
    if (!writePage(toCrLf(page), path)) {
        reportFailure(owner, wxString());
        return {};
    }
    // The page stays when no program opens it: the message names it.
    const wxString file = wxString::FromUTF8(path);
    openUrlWatched(wxFileSystem::FileNameToURL(wxFileName(file)), [owner, file] { reportFailure(owner, file); });
    return file;
}
