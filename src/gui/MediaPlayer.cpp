#include "gui/MediaPlayer.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/MessageDlg.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mediactrl.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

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
        // stops at once, with no length: that stop is the failure.
        ctrl->Bind(wxEVT_MEDIA_STOP, [this](wxMediaEvent& event) {
            event.Skip();
            if (!reportedLoaded || !ctrl || ctrl->Length() > 0)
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
        if (ctrl)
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
};

// The control's video window fills the player.
void fillWith(wxWindow* player, wxWindow* window)
{
    if (!window)
        return;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(window, 1, wxEXPAND);
    player->SetSizer(sizer);
}

// The toolkit's control, made when the first file is loaded. Before that
// nothing is loaded, so there is nothing to play, stop or seek.
class DeferredMediaControl : public MediaControl {
public:
    DeferredMediaControl(wxWindow* parent, int id) : parent(parent), id(id) {}

    bool load(const wxString& path) override
    {
        if (!real) {
            real = createToolkitMediaControl(parent, id);
            real->setLoadedHandler(loaded);
            real->setFailedHandler(failed);
            fillWith(parent, real->getWindow());
        }
        return real->load(path);
    }
    void play() override
    {
        if (real)
            real->play();
    }
    void pause() override
    {
        if (real)
            real->pause();
    }
    void stop() override
    {
        if (real)
            real->stop();
    }
    void seek(long long milliseconds, wxSeekMode mode) override
    {
        if (real)
            real->seek(milliseconds, mode);
    }
    long long tell() const override { return real ? real->tell() : 0; }
    bool isPlaying() const override { return real && real->isPlaying(); }
    void setLoadedHandler(std::function<void()> handler) override
    {
        loaded = std::move(handler);
        if (real)
            real->setLoadedHandler(loaded);
    }
    void setFailedHandler(std::function<void()> handler) override
    {
        failed = std::move(handler);
        if (real)
            real->setFailedHandler(failed);
    }
    wxWindow* getWindow() const override { return real ? real->getWindow() : nullptr; }

private:
    wxWindow* parent;
    int id;
    std::unique_ptr<MediaControl> real;
    std::function<void()> loaded;
    std::function<void()> failed;
};

} // namespace

std::unique_ptr<MediaControl> createToolkitMediaControl(wxWindow* parent, int id)
{
    return std::make_unique<ToolkitMediaControl>(parent, id);
}

MediaPlayer::MediaPlayer(wxWindow* parent, BackEnd backEnd) : wxPanel(parent, wxID_ANY)
{
    if (backEnd == BackEnd::OnFirstLoad)
        control = std::make_unique<DeferredMediaControl>(this, mediaControlId);
    else
        control = createToolkitMediaControl(this, mediaControlId);
    attachControl();
}

MediaPlayer::MediaPlayer(wxWindow* parent, std::unique_ptr<MediaControl> mediaControl)
    : wxPanel(parent, wxID_ANY), control(std::move(mediaControl))
{
    if (!control)
        control = createToolkitMediaControl(this, mediaControlId);
    attachControl();
}

void MediaPlayer::attachControl()
{
    fillWith(this, control->getWindow());
    control->setLoadedHandler([this] { onMediaLoaded(); });
    control->setFailedHandler([this] { onMediaFailed(); });
    loadErrorPresenter = [this](const wxString& path) { showLoadError(path); };
}

MediaPlayer::~MediaPlayer()
{
    // The control may outlive this object by a few events: it must not call
    // back into a player that is gone.
    control->setLoadedHandler(nullptr);
    control->setFailedHandler(nullptr);
}

bool MediaPlayer::open(const wxString& path)
{
    if (!mediaPath.empty() && path == mediaPath)
        return true;
    if (!mediaPath.empty())
        control->stop();
    // A position asked for the previous file never carries over to this one.
    pendingPosition = -1;
    if (!control->load(path)) {
        // The previous file was stopped: nothing is loaded any more, so
        // position and seeks never act on a control in an unknown state.
        mediaPath.clear();
        wxLogMessage("CANT LOAD MEDIA FILE:\t%s", path);
        return false;
    }
    mediaPath = path;
    return true;
}

void MediaPlayer::openAndPlay(const wxString& path)
{
    if (open(path)) {
        control->play();
        return;
    }
    unload();
    showLoadError(path);
}

void MediaPlayer::playAt(const wxString& path, int milliseconds)
{
    const bool alreadyLoaded = isLoaded(path);
    if (!open(path)) {
        unload();
        showLoadError(path);
        return;
    }
    // A loaded file takes the seek at once; a file still loading gets it
    // again when the control reports the load complete.
    pendingPosition = alreadyLoaded ? -1 : milliseconds;
    control->seek(milliseconds, wxFromStart);
    control->play();
}

bool MediaPlayer::isLoaded(const wxString& path) const
{
    return !mediaPath.empty() && path == mediaPath;
}

bool MediaPlayer::isPlaying() const
{
    return control->isPlaying();
}

void MediaPlayer::pause()
{
    if (!mediaPath.empty())
        control->pause();
}

void MediaPlayer::stop()
{
    if (!mediaPath.empty())
        control->stop();
}

void MediaPlayer::seekForward()
{
    seekBy(PreferenceManager::preferences().getInt(PLAYER_SEEK));
}

void MediaPlayer::seekBackward()
{
    seekBy(-PreferenceManager::preferences().getInt(PLAYER_SEEK));
}

void MediaPlayer::seekBy(int milliseconds)
{
    if (!mediaPath.empty())
        control->seek(milliseconds, wxFromCurrent);
}

int MediaPlayer::getPosition() const
{
    if (mediaPath.empty())
        return -1;
    return static_cast<int>(control->tell());
}

void MediaPlayer::unload()
{
    if (!mediaPath.empty() && control->isPlaying())
        control->pause();
    mediaPath.clear();
    pendingPosition = -1;
}

void MediaPlayer::onMediaLoaded()
{
    if (pendingPosition != -1) {
        control->seek(pendingPosition, wxFromStart);
        pendingPosition = -1;
    }
    control->play();
}

void MediaPlayer::onMediaFailed()
{
    if (mediaPath.empty())
        return;
    const wxString path = mediaPath;
    // Nothing playable is loaded: forget it, so position and seeks never act
    // on a failed pipeline, and say why nothing plays.
    unload();
    wxLogMessage("CANT LOAD MEDIA FILE:\t%s", path);
    if (loadErrorPresenter)
        loadErrorPresenter(path);
}

void MediaPlayer::setLoadErrorPresenter(std::function<void(const wxString&)> presenter)
{
    loadErrorPresenter = presenter ? std::move(presenter) : [this](const wxString& path) { showLoadError(path); };
}

void MediaPlayer::showLoadError(const wxString& path)
{
    PreferenceManager& texts = PreferenceManager::texts();
    MessageDlg* dialog = MessageDlg::createOk(nullptr, fillFileName(texts.getString("ERROR_CANT_LOAD_MEDIA_1"), path));
    const BaseSize<int> gap(0);
    dialog->addText(texts.getString("ERROR_CANT_LOAD_MEDIA_2"), gap);
    dialog->addText(texts.getString("ERROR_CANT_LOAD_MEDIA_3"), gap);
    dialog->centreOn(nullptr);
    dialog->showModal();
    dialog->Destroy();
}
