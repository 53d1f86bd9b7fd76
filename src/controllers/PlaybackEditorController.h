// Plays a transcript's recording from where the user reads: a click on a time
// stamp plays from that time; PLAY_HOTKEY plays from the caret, estimated
// between the time stamps around it; PLAYPAUSE_HOTKEY pauses, or rewinds by
// PLAYER_SEEK and plays from the caret. Before playing it makes sure the text
// has a readable media file and offers to assign one.
#pragma once

#include "components/ActionObserveable.h"
#include "editor/PlaybackEditor.h"
#include "gui/GlobalEventCatcher.h"

#include <wx/weakref.h>

#include <functional>
#include <memory>

class MediaPlayer;
class Text;

// Lets the user pick a media file for the text and stores it (a command);
// true when the user picked one. The text edit dialog provides it.
using MediaFileChooser = std::function<bool(wxWindow* parent, const std::shared_ptr<Text>& text)>;

class PlaybackEditorController : public GlobalEventCatcher, public ActionListener {
public:
    static PlaybackEditorController* getInstance();

    void setMediaPlayer(MediaPlayer* player) { mediaPlayer = player; }
    MediaPlayer* getMediaPlayer() const { return mediaPlayer; }
    void setMediaFileChooser(MediaFileChooser chooser) { chooseMediaFile = std::move(chooser); }
    virtual void addEditor(PlaybackEditor* editor);

    // Key-down events: the two playback hotkeys are consumed (false).
    bool catchGlobalEvent(wxEvent& event) override;

    // Whether the text's media file can be played; asks over the editor to
    // assign another one when it cannot.
    bool ensureMediaAvailable(PlaybackEditor* editor, const std::shared_ptr<Text>& text);
    void playFromCaret();
    // Where playback from `position` starts: four words before it, at the
    // speaking rate between the time stamps around it, never before the
    // earlier one; -1 when no time stamp follows (play from where it stands).
    static int estimatePlaybackStart(const Text& text, int position);

    PlaybackEditor* getCurrentEditor() const;

protected:
    PlaybackEditorController();

    virtual SlotResult onEditorActive(EditorActionSlotData data);
    virtual SlotResult onTimestampClicked(EditorActionSlotData data);

private:
    PlaybackEditor* currentEditor = nullptr;
    // The editor's window: when it is destroyed the current editor is none.
    wxWeakRef<wxWindow> currentWindow;
    MediaPlayer* mediaPlayer = nullptr;
    MediaFileChooser chooseMediaFile;
};
