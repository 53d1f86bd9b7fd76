// The toolkit's media control (wxMediaCtrl on its GStreamer back end), built
// as a module of its own that the program opens at its first media use:
// linked into the program, the toolkit's media library would load GStreamer
// and its companions at every start, and most sessions play nothing.
#include "gui/MediaModule.h"

#include <wx/filename.h>
#include <wx/mediactrl.h>
#include <wx/weakref.h>

#include <utility>

namespace {

class ToolkitMediaControl : public MediaControl {
public:
    ToolkitMediaControl(wxWindow* parent, int id) : ctrl(new wxMediaCtrl())
    {
        // Without the toolkit's back end (no GStreamer) the control stays
        // uncreated; every load then fails with the usual message.
        if (!ctrl->Create(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                          wxMEDIABACKEND_GSTREAMER, wxDefaultValidator, "mediaCtrl")) {
            delete ctrl.get();
            return;
        }
        ctrl->Bind(wxEVT_MEDIA_LOADED, [this](wxMediaEvent& event) {
            event.Skip();
            reportedLoaded = true;
            if (loaded)
                loaded();
        }, id);
        // A file GStreamer cannot decode is reported loaded all the same and
        // stops at once, with no length: that stop is the failure. A stop
        // asked for is none, though the stopped pipeline has no length either.
        ctrl->Bind(wxEVT_MEDIA_STOP, [this](wxMediaEvent& event) {
            event.Skip();
            if (std::exchange(stopAsked, false) || !reportedLoaded || !ctrl || ctrl->Length() > 0)
                return;
            reportedLoaded = false;
            if (failed)
                failed();
        }, id);
    }

    bool load(const wxString& path) override
    {
        // The GStreamer back end loads asynchronously and accepts any path at
        // first; a file that is not there or cannot be read only fails later,
        // silently. Such a file is refused here.
        reportedLoaded = false;
        stopAsked = false;
        if (!ctrl || !wxFileName::FileExists(path) || !wxFileName::IsFileReadable(path))
            return false;
        return ctrl->Load(path);
    }
    void play() override
    {
        if (ctrl)
            ctrl->Play();
    }
    void pause() override
    {
        if (ctrl)
            ctrl->Pause();
    }
    void stop() override
    {
        if (!ctrl)
            return;
        stopAsked = true;
        ctrl->Stop();
    }
    void seek(long long milliseconds, wxSeekMode mode) override
    {
        if (ctrl)
            ctrl->Seek(milliseconds, mode);
    }
    long long tell() const override { return ctrl ? static_cast<long long>(ctrl->Tell()) : 0; }
    bool isPlaying() const override { return ctrl && ctrl->GetState() == wxMEDIASTATE_PLAYING; }
    void setLoadedHandler(std::function<void()> handler) override { loaded = std::move(handler); }
    void setFailedHandler(std::function<void()> handler) override { failed = std::move(handler); }
    wxWindow* getWindow() const override { return ctrl.get(); }

private:
    // The parent owns the window; the weak reference notices when it goes.
    wxWeakRef<wxMediaCtrl> ctrl;
    std::function<void()> loaded;
    std::function<void()> failed;
    // The current load was reported complete.
    bool reportedLoaded = false;
    // The next stop event answers stop().
    bool stopAsked = false;
};

} // namespace

extern "C" MediaControl* qvCreateMediaControl(wxWindow* parent, int id)
{
    return new ToolkitMediaControl(parent, id);
}
