// Raising top-level windows as a window manager would keep them: a window
// that floats on its owner stays above it. Without a window manager nothing
// else does, and a raised owner would bury its shown pin board or popups.
#pragma once

class wxWindow;

// Raises the window (which may activate it) and then, without activating
// them, the shown windows that float on it.
void raiseOwnerWindow(wxWindow* topLevel);

// Puts the shown top-level window on top without asking for the keyboard.
void raiseWithoutActivating(wxWindow* topLevel);
