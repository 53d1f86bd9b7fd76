// The media control the player drives: load a local file, play, pause, stop,
// seek in milliseconds, report position and state, and announce a completed
// load asynchronously. The real one is the toolkit's wxMediaCtrl on its
// GStreamer back end, in a module of its own (gui/MediaModule.h); tests put
// a scripted control in its place.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxWindow;

class MediaControl {
public:
    virtual ~MediaControl() = default;

    // Starts loading; false when the file cannot be opened at all. A true
    // answer is followed by the loaded handler once the media is ready.
    virtual bool load(const wxString& path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Milliseconds from the start (wxFromStart) or the current position
    // (wxFromCurrent).
    virtual void seek(long long milliseconds, wxSeekMode mode) = 0;
    virtual long long tell() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void setLoadedHandler(std::function<void()> handler) = 0;
    // Called when a file that loaded turns out to hold nothing playable
    // (not media, or no decoder for it).
    virtual void setFailedHandler(std::function<void()> /*handler*/) {}
    // The window that shows video, when the control has one.
    virtual wxWindow* getWindow() const = 0;
    // Why no file can play at all (the media back end is missing); empty
    // while there is a back end.
    virtual wxString getUnavailableReason() const { return {}; }
};

// The toolkit's media control as a child of `parent` with window id `id`
// and the name "mediaCtrl", on the GStreamer back end, from the media module
// beside the program; without the module, a control that refuses every file
// and names the reason.
std::unique_ptr<MediaControl> createToolkitMediaControl(wxWindow* parent, int id);
