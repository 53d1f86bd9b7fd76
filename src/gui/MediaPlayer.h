// The player of a transcript's media file: one per process, created by the
// main window. Positions are milliseconds from the start of the media. Every
// operation that moves or starts playback does nothing while no file is
// loaded.
#pragma once

#include "gui/MediaControl.h"

#include <wx/panel.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MediaPlayer : public wxPanel {
public:
    static constexpr int mediaControlId = 260;

    enum class BackEnd {
        Now,
        // The toolkit's control is made by the first load: starting GStreamer
        // (on a first run with a scan of every plug-in) would cost the
        // program's start a second or more, and most sessions play nothing.
        OnFirstLoad,
    };

    // With the toolkit's media control as its child.
    explicit MediaPlayer(wxWindow* parent, BackEnd backEnd = BackEnd::Now);
    MediaPlayer(wxWindow* parent, std::unique_ptr<MediaControl> control);
    ~MediaPlayer() override;

    // Loads the file unless it is loaded already; false when it cannot be
    // loaded, and then nothing is loaded any more (the file playing before
    // was stopped) and "CANT LOAD MEDIA FILE:" is logged.
    bool open(const wxString& path);
    // Opens and plays; a file that cannot be loaded shows the load error.
    void openAndPlay(const wxString& path);
    // Opens and plays from `milliseconds`: at once when the file was loaded
    // already, else as soon as the control reports the load complete.
    void playAt(const wxString& path, int milliseconds);
    bool isLoaded(const wxString& path) const;
    bool isPlaying() const;
    void pause();
    void stop();
    // Move by the preference PLAYER_SEEK, read at every call.
    void seekForward();
    void seekBackward();
    // -1 when nothing is loaded. Right after a seek, the seek's target and
    // what has played since, while the control still reports the place
    // before it.
    int getPosition() const;
    // Pauses a playing file and forgets it.
    void unload();

    const wxString& getMediaPath() const { return mediaPath; }
    int getPendingPosition() const { return pendingPosition; }
    MediaControl& getControl() const { return *control; }
    // Who tells the user that a file cannot be played once its load failed
    // late (the file is no media GStreamer can decode); the three-line load
    // error message when none is given. Tests answer it here.
    void setLoadErrorPresenter(std::function<void(const wxString& path)> presenter);
    // Who tells the user that nothing can be played at all (the media back
    // end is missing; "NO MEDIA PLAYBACK:" and the reason are logged); the
    // message NO_MEDIA_PLAYBACK in a dialog when none is given.
    void setUnavailablePresenter(std::function<void(const wxString& reason)> presenter);
    // What tells how long ago a seek was asked; tests give their own.
    void setClock(std::function<std::chrono::steady_clock::time_point()> now) { clock = std::move(now); }
    // How long a seek's target stands in for a control that does not report
    // it: the toolkit's control reports it within milliseconds, on a busy
    // machine later.
    static constexpr std::chrono::milliseconds SEEK_LANDING{1000};

private:
    void attachControl();
    void onMediaLoaded();
    void onMediaFailed();
    void seekBy(int milliseconds);
    // Seeks from the start and remembers the seek until the control reports it.
    void seekTo(long long milliseconds);
    void showLoadError(const wxString& path);
    // A file that cannot be opened: nothing stays loaded, and the user hears
    // why.
    void reportOpenFailure(const wxString& path);

    std::unique_ptr<MediaControl> control;
    wxString mediaPath;
    int pendingPosition = -1;
    // A seek whose target the control may not report yet: GStreamer answers
    // the place from before it for a moment, so rewinds pressed in a quick
    // row would all go back from one place, and a time stamp taken right
    // after them would name where playback no longer is.
    struct SeekInFlight {
        // What the control may still report: the place it was asked from,
        // and the targets of earlier seeks of the same row not reported yet.
        std::vector<long long> before;
        long long target = 0;
        std::chrono::steady_clock::time_point at;
    };
    mutable std::optional<SeekInFlight> seekInFlight;
    std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };
    std::function<void(const wxString&)> loadErrorPresenter;
    std::function<void(const wxString&)> unavailablePresenter;
};
