// What the playback controller needs of an editor: the text it shows, the
// time stamp clicked last, where the caret stands, a window to ask questions
// over, and its action signals (ACTIVE, TIMESTAMP_CLICKED). The editor
// implements it.
#pragma once

#include "components/EditorSignals.h"
#include "data/Timestamp.h"

#include <memory>

class Document;
class Text;
class wxWindow;

class PlaybackEditor {
public:
    virtual ~PlaybackEditor() = default;

    // The text shown; null when none is.
    virtual std::shared_ptr<Text> getPlaybackText() const = 0;
    // The time stamp clicked last (set before TIMESTAMP_CLICKED fires).
    virtual Timestamp getClickedTimestamp() const = 0;
    // The document of the first block holding the caret and the caret's
    // position in it; a null document when no block holds the caret.
    virtual std::shared_ptr<Document> getCaretDocument() const = 0;
    virtual int getCaretPosition() const = 0;
    virtual wxWindow* getEditorWindow() = 0;
    virtual EditorActionObserveable& getEditorActions() = 0;
};
