// What the editor reaches outside itself: the coding popup, the status line
// and the clipboard, each with a default that works without them.
#pragma once

#include <wx/gdicmn.h>

#include <memory>
#include <string>
#include <vector>

class Document;
class Passage;

// The parts of later subsystems the editor reaches: the coding popup and the
// status line. The defaults do nothing, so an editor works on its own.
class EditorServices {
public:
    virtual ~EditorServices() = default;
    virtual bool isCodingPopupShown() { return false; }
    virtual void closeCodingPopup() {}
    // Progress of a long layout or commit, in percent.
    virtual void showStatus(const std::wstring& /*text*/, int /*percent*/) {}
    // Lists the codings and comments of a clicked coding bar; `caret` is the
    // caret's rectangle on the screen (Editor::placeCodingPopup places the
    // popup from it).
    virtual void showCodingPopup(const std::vector<std::shared_ptr<Passage>>& /*passages*/,
                                 const wxRect& /*caret*/)
    {
    }
    // What the user chose in the coding popup, which tells the editor with a
    // wxEVT_BUTTON of id 162: the passage clicked, the one under the pointer
    // (drawn emphasised), and the one removed (once).
    virtual std::shared_ptr<Passage> getSelectedPassage() { return nullptr; }
    virtual std::shared_ptr<Passage> getPointedPassage() { return nullptr; }
    virtual std::shared_ptr<Passage> takeRemovedPassage() { return nullptr; }
    // Pins a passage: the range a clicked location label stands for.
    virtual void pinPassage(const std::shared_ptr<Document>& /*document*/, int /*start*/, int /*length*/) {}
};

// Where copies go: the X11 CLIPBOARD through wxTheClipboard, or a test's fake.
class EditorClipboard {
public:
    virtual ~EditorClipboard() = default;
    virtual bool open();
    virtual void clear();
    virtual bool setText(const std::wstring& text);
    virtual void close();
};
