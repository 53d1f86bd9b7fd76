// The toolkit's media back end lives in a module beside the program
// (libqv_media.so), opened at the first media use and kept open to the end of
// the process: linked into the program, GStreamer and the toolkit's media
// library would be loaded and linked at every start.
#pragma once

#include "gui/MediaControl.h"

#include <wx/string.h>

class wxWindow;

// The module's one entry: a new control as a child of `parent` (never null;
// without GStreamer it has no window and refuses every file).
extern "C" MediaControl* qvCreateMediaControl(wxWindow* parent, int id);

struct MediaModule {
    static constexpr const char* fileName = "libqv_media.so";
    static constexpr const char* entryName = "qvCreateMediaControl";

    decltype(&qvCreateMediaControl) create = nullptr;
    // Why `create` is missing: the module's path and what the loader said.
    wxString problem;
};

// Opens the module in `folder`; a folder without it, or a file there that is
// no such module, gives the problem instead.
MediaModule openMediaModule(const wxString& folder);

// The module beside the running program (the folder of /proc/self/exe, never
// a path from outside), opened at the first call.
const MediaModule& programMediaModule();
