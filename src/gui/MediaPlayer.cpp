#include "gui/MediaPlayer.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/MediaModule.h"
#include "gui/MessageDlg.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>

namespace {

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
    wxString getUnavailableReason() const override { return real ? real->getUnavailableReason() : wxString(); }

private:
    wxWindow* parent;
    int id;
    std::unique_ptr<MediaControl> real;
    std::function<void()> loaded;
    std::function<void()> failed;
};

// What plays media when the media module cannot be opened: nothing, and it
// says why.
class UnavailableMediaControl : public MediaControl {
public:
    explicit UnavailableMediaControl(wxString reason) : reason(std::move(reason)) {}

    bool load(const wxString&) override { return false; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void seek(long long, wxSeekMode) override {}
    long long tell() const override { return 0; }
    bool isPlaying() const override { return false; }
    void setLoadedHandler(std::function<void()>) override {}
    wxWindow* getWindow() const override { return nullptr; }
    wxString getUnavailableReason() const override { return reason; }

private:
    wxString reason;
};

} // namespace

std::unique_ptr<MediaControl> createToolkitMediaControl(wxWindow* parent, int id)
{
    const MediaModule& module = programMediaModule();
    if (!module.create)
        return std::make_unique<UnavailableMediaControl>(module.problem);
    return std::unique_ptr<MediaControl>(module.create(parent, id));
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
    setUnavailablePresenter(nullptr);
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
    seekInFlight.reset();
    if (!control->load(path)) {
        // The previous file was stopped: nothing is loaded any more, so
        // position and seeks never act on a control in an unknown state.
        mediaPath.clear();
        wxLogMessage("CANT LOAD MEDIA FILE:\t%s", path);
        const wxString unavailable = control->getUnavailableReason();
        if (!unavailable.empty())
            wxLogMessage("NO MEDIA PLAYBACK:\t%s", unavailable);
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
    reportOpenFailure(path);
}

void MediaPlayer::playAt(const wxString& path, int milliseconds)
{
    const bool alreadyLoaded = isLoaded(path);
    if (!open(path)) {
        reportOpenFailure(path);
        return;
    }
    // A loaded file takes the seek at once; a file still loading gets it
    // again when the control reports the load complete.
    pendingPosition = alreadyLoaded ? -1 : milliseconds;
    if (alreadyLoaded)
        seekTo(milliseconds);
    else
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
    if (mediaPath.empty())
        return;
    seekInFlight.reset();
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
    if (mediaPath.empty())
        return;
    // The toolkit's control takes a target before the start as one past the
    // end: rewinding near the start would jump to the end of the recording.
    seekTo(std::max(0LL, getPosition() + static_cast<long long>(milliseconds)));
}

void MediaPlayer::seekTo(long long milliseconds)
{
    SeekInFlight seek{{control->tell()}, milliseconds, clock()};
    // getPosition forgets a seek the control has reported.
    if (getPosition() >= 0 && seekInFlight) {
        seek.before.insert(seek.before.end(), seekInFlight->before.begin(), seekInFlight->before.end());
        seek.before.push_back(seekInFlight->target);
    }
    seekInFlight = std::move(seek);
    control->seek(milliseconds, wxFromStart);
}

int MediaPlayer::getPosition() const
{
    if (mediaPath.empty())
        return -1;
    const long long told = control->tell();
    if (!seekInFlight)
        return static_cast<int>(told);
    const SeekInFlight& seek = *seekInFlight;
    const auto since = clock() - seek.at;
    // Where the control would stand now had it not moved yet, and where it
    // stands once it has: the nearer one tells which it reports.
    const long long played =
        control->isPlaying() ? std::chrono::duration_cast<std::chrono::milliseconds>(since).count() : 0;
    long long nearest = seek.before.front();
    for (long long place : seek.before)
        if (std::llabs(told - place - played) < std::llabs(told - nearest - played))
            nearest = place;
    if (since >= SEEK_LANDING || std::llabs(told - seek.target - played) <= std::llabs(told - nearest - played)) {
        seekInFlight.reset();
        return static_cast<int>(told);
    }
    return static_cast<int>(seek.target + std::max(0LL, told - nearest));
}

void MediaPlayer::unload()
{
    if (!mediaPath.empty() && control->isPlaying())
        control->pause();
    mediaPath.clear();
    pendingPosition = -1;
    seekInFlight.reset();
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

void MediaPlayer::setUnavailablePresenter(std::function<void(const wxString&)> presenter)
{
    unavailablePresenter = presenter ? std::move(presenter) : [](const wxString&) {
        MessageDlg* dialog = MessageDlg::createOk(nullptr, PreferenceManager::texts().getString("NO_MEDIA_PLAYBACK"));
        dialog->centreOn(nullptr);
        dialog->showModal();
        dialog->Destroy();
    };
}

void MediaPlayer::reportOpenFailure(const wxString& path)
{
    unload();
    // Without a back end no path would do: saying the path or a codec may be
    // wrong would send the user looking in the wrong place.
    const wxString unavailable = control->getUnavailableReason();
    if (!unavailable.empty())
        unavailablePresenter(unavailable);
    else
        showLoadError(path);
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
