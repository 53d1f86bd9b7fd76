// Keyboard navigation through an ordered list of windows: Tab and Shift+Tab
// always, the arrow keys while the focus is on a button or a check box.
// Hidden or disabled windows (or windows inside a hidden or disabled parent)
// are skipped, and the stepping wraps around at both ends.
#pragma once

#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

class wxKeyEvent;
class wxNavigationKeyEvent;

// A window whose keyboard focus sits on one of its children (a text field
// around its native text control) names that child for the navigation list.
class FocusDelegating {
public:
    virtual ~FocusDelegating() = default;
    virtual wxWindow* getFocusWindow() const = 0;
};

// Marks windows on which the arrow keys move the focus like Tab does (the
// system's buttons); toolkit check boxes count without the mark.
class ArrowNavigable {
public:
    virtual ~ArrowNavigable() = default;
};

class KeyNavable {
public:
    using NavigationList = std::vector<wxWeakRef<wxWindow>>;

    KeyNavable() = default;
    virtual ~KeyNavable() = default;
    KeyNavable(const KeyNavable&) = delete;
    KeyNavable& operator=(const KeyNavable&) = delete;

    // The entries are weak: a destroyed window drops out of the stepping.
    const NavigationList& getNavigationList() const { return navigationList; }

    // Appends the window (or the child it delegates its focus to); no
    // duplicate check.
    void addWindow(wxWindow* window);

    // Whether the key was used for navigation. Tab counts as used even when
    // the focus is outside the list and nothing moved.
    virtual bool handleKey(const wxKeyEvent& event);
    virtual bool handleNavigationKey(const wxNavigationKeyEvent& event);

    // The window holding the focus afterwards, or none when nothing was done.
    wxWindow* moveFocus(bool forward);

private:
    NavigationList navigationList;
};
