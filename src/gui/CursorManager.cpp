/*
 * Lets one owner at a time hold the mouse cursor. The first request that names an owner claims it,
 * and requests from others are ignored until that owner resets it or forceReset is called.
 * Meanwhile caught set-cursor events are answered with the held cursor. Owners are compared by
 * address only.
 */
#include "gui/CursorManager.h"

#include <wx/utils.h>

CursorManager& CursorManager::getInstance()
{
    // Never destroyed: catchers and windows may ask for it until the end.
    static CursorManager* const instance = new CursorManager;
    return *instance;
}

CursorManager::CursorManager()
{
    registerCatcher(this, wxEVT_SET_CURSOR, true);
}

CursorManager::~CursorManager()
{
    unregisterCatcher(this, wxEVT_SET_CURSOR);
}

void CursorManager::applyCursor(const wxCursor& cursor, wxWindow* window, const void* owner)
{
    if (window) {
        m_controlled = window;
        window->SetCursor(cursor);
    } else {
        m_controlled = nullptr;
        wxSetCursor(cursor);
    }
    m_held = cursor;
    if (owner)
        m_owner = owner;
}

void CursorManager::setCursor(const wxCursor& cursor, wxWindow* window, const void* owner)
{
    // A request without an owner gets through only while nobody holds the cursor, and it claims
    // nothing, so later set-cursor events are not overridden.
    if (!m_owner || m_owner == owner)
        applyCursor(cursor, window, owner);
}

void CursorManager::setSizeWECursor(wxWindow* window, const void* owner)
{
    setCursor(wxCursor(wxCURSOR_SIZEWE), window, owner);
}

void CursorManager::setSizeNSCursor(wxWindow* window, const void* owner)
{
    setCursor(wxCursor(wxCURSOR_SIZENS), window, owner);
}

void CursorManager::setHandCursor(wxWindow* window, const void* owner)
{
    setCursor(wxCursor(wxCURSOR_HAND), window, owner);
}

void CursorManager::setIBeamCursor(wxWindow* window, const void* owner)
{
    setCursor(wxCursor(wxCURSOR_IBEAM), window, owner);
}

void CursorManager::setArrowCursor(wxWindow* window, const void* owner)
{
    setCursor(wxCursor(wxCURSOR_ARROW), window, owner);
}

void CursorManager::setBusy(const void* owner)
{
    if (m_owner && m_owner != owner)
        return;
    m_owner = owner;
    m_held = *wxHOURGLASS_CURSOR;
    wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    // Busy cursors nest in wxWidgets, so repeated calls by one owner are counted: after three
    // calls, release has to end three.
    ++m_busyCount;
}

void CursorManager::resetCursor(const void* owner)
{
    if (m_owner && m_owner != owner)
        return;
    release();
}

void CursorManager::forceReset()
{
    release();
}

void CursorManager::release()
{
    m_owner = nullptr;
    if (m_busyCount > 0) {
        for (; m_busyCount > 0; --m_busyCount)
            wxEndBusyCursor();
        // Ending the last busy cursor lets wxWidgets restore the earlier one, so the window's
        // cursor is not cleared on this path.
        return;
    }
    m_held = wxNullCursor;
    if (m_controlled)
        m_controlled->SetCursor(wxNullCursor);
    else
        wxSetCursor(wxNullCursor);
}

bool CursorManager::catchGlobalEvent(wxEvent& event)
{
    if (!m_owner)
        return true;
    // Events of another type fail the cast and stay unchanged, but false is returned for them too
    // while an owner is set.
    if (auto* setCursor = dynamic_cast<wxSetCursorEvent*>(&event))
        setCursor->SetCursor(m_held);
    return false;
}
