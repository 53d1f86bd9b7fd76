// What the text import tells the user. The user interface puts a handler that
// shows a message dialog in the prompt context; without one the messages go
// to the log, so an import never waits on a window that does not exist
// (tests, the loader of exchange projects before the window is up).
#pragma once

#include <wx/string.h>

class ImportMessages {
public:
    virtual ~ImportMessages() = default;
    // A file could not be imported; `message` is the localised text that
    // names it. The handler shows it and returns when the user has read it.
    virtual void showFileError(const wxString& message) = 0;
    // A file was imported, but not quite as it stands (its encoding was
    // guessed, say); `message` is the localised text that names it and says
    // how. Shown like an error, with nothing to decide.
    virtual void showNotice(const wxString& message) = 0;
};

// The prompt context's handler, or the logging one.
ImportMessages& importMessages();
