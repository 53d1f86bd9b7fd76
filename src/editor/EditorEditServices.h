// What the editor's keyboard and editing commands reach outside the editor:
// the live modifier keys, the hints the user may silence, and the media
// player that time stamps are read from. The defaults are the program's own;
// tests put fakes in, so no test waits on a hint's dialog.
#pragma once

#include <wx/string.h>

class MediaPlayer;
class wxWindow;

class EditorEditServices {
public:
    virtual ~EditorEditServices() = default;
    // Ctrl or Shift held right now (the keyboard's state, not an event's).
    virtual bool isCtrlOrShiftDown();
    // A hint with its never-show-again choice stored under key.
    virtual void showHint(wxWindow* parent, const wxString& key, const wxString& text);
    // The player of the main window; none: no time stamps can be taken.
    virtual MediaPlayer* getMediaPlayer() { return nullptr; }
};
