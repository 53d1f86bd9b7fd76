// The one place that sets the mouse cursor. A part that wants its cursor to
// stay (a splitter while resizing, a long operation with the busy cursor)
// passes itself as owner; while it holds the cursor, requests of other parts
// are ignored and windows under the pointer cannot put their own cursors.
#pragma once

#include "gui/GlobalEventCatcher.h"

#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

class CursorManager : public wxEvtHandler, public GlobalEventCatcher {
public:
    // The process-wide manager, made on first use and kept to the end.
    static CursorManager& getInstance();

    // Puts the cursor on the window (application-wide when null) and makes a
    // given owner the holder; a null owner leaves the holder as it is.
    void applyCursor(const wxCursor& cursor, wxWindow* window, const void* owner);
    // applyCursor when nobody holds the cursor or `owner` holds it.
    void setCursor(const wxCursor& cursor, wxWindow* window, const void* owner);
    void setSizeWECursor(wxWindow* window, const void* owner);
    void setSizeNSCursor(wxWindow* window, const void* owner);
    void setHandCursor(wxWindow* window, const void* owner);
    void setIBeamCursor(wxWindow* window, const void* owner);
    void setArrowCursor(wxWindow* window, const void* owner);

    // Begins the busy cursor for `owner` (which then holds the cursor) unless
    // another owner holds it. Every begin is counted and ended by the reset.
    void setBusy(const void* owner);
    // Releases the cursor when `owner` holds it, or nobody does: ends every
    // busy cursor begun, else restores the controlled window's own cursor. A
    // part that does not hold the cursor cannot release another's hold.
    void resetCursor(const void* owner);
    // The same whoever holds the cursor, for error paths that must leave no
    // hourglass behind.
    void forceReset();

    bool hasOwner() const { return m_owner != nullptr; }
    bool isBusy() const { return m_busyCount > 0; }
    int busyCount() const { return m_busyCount; }

    // Consumes set-cursor events while an owner holds the cursor, with the
    // held cursor in them: wxGTK applies the cursor of a consumed event, and
    // an empty one would reset the pointer.
    bool catchGlobalEvent(wxEvent& event) override;

private:
    CursorManager();
    ~CursorManager() override;

    void release();

    wxWeakRef<wxWindow> m_controlled;
    const void* m_owner = nullptr;
    wxCursor m_held;
    int m_busyCount = 0;
};
