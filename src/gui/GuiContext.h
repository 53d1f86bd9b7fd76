// What the windows reach the desktop through: the file dialogs, the browser,
// the message box of the basic helpers, the answer to a modal run and the
// pointer's position. An empty service in every living context means the
// desktop's own.
#pragma once

#include "base/StackedContext.h"

#include <wx/string.h>

#include <functional>

class QvDialog;
class wxPoint;
class wxWindow;
struct FileDialogChoice;
struct FileDialogRequest;

class GuiContext : public StackedContext<GuiContext> {
public:
    // Answers every file dialog in place of the toolkit's.
    std::function<FileDialogChoice(const FileDialogRequest&)> fileDialogs;
    // Opens a web address or mailto link; true when it could be handed over.
    std::function<bool(const wxString& url)> urlOpener;
    // Shows the message of checkFileReadable and its kind.
    std::function<void(wxWindow* parent, const wxString& message)> utilityMessages;
    // Gets every modal run's dialog once, from inside the running loop, and
    // ends it as a user would (a button's click, a key, cancel()), so tests
    // answer the dialogs the code under test opens.
    std::function<void(QvDialog&)> modalAnswerer;
    // The pointer's screen position, as drags and drop targets read it.
    std::function<wxPoint()> pointerPosition;
};

// A URL opener from a recorder that returns nothing: every address counts
// as handed over.
template <typename F>
std::function<bool(const wxString&)> recordingUrlOpener(F recorder)
{
    return [recorder = std::move(recorder)](const wxString& url) mutable {
        recorder(url);
        return true;
    };
}
