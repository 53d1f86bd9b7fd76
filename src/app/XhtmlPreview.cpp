#include "app/XhtmlPreview.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "controllers/StatusController.h"
#include "gui/UrlOpener.h"
#include "project/FileStreams.h"

#include <wx/filesys.h>
#include <wx/log.h>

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

} // namespace

wxString previewXhtmlPage(const std::string& page)
{
    std::string path;
    if (writePage(toCrLf(page), path)) {
        const wxString file = wxString::FromUTF8(path);
        if (openUrl(wxFileSystem::FileNameToURL(wxFileName(file))))
            return file;
        ::unlink(path.c_str());
    }
    StatusController::getInstance().setStatus(PreferenceManager::texts().getString("XHTML_EXPORT_FAILED").ToStdWstring(),
                                              StatusController::errorDurationMs, -1, StatusController::errorColour());
    return {};
}
