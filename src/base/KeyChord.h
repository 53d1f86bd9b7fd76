// A key with the modifier states that choose a hotkey: the toolkit key code and
// whether Control, Shift and Alt were down. Headless code reads key presses as
// this value; the windows make it from their key events (chordOf).
#pragma once

struct KeyChord {
    int keyCode = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;

    bool operator==(const KeyChord&) const = default;
};

// The chord of a toolkit key event (anything with GetKeyCode, ControlDown,
// ShiftDown and AltDown), without this header needing the toolkit's windows.
template <class KeyEvent>
KeyChord chordOf(const KeyEvent& event)
{
    return KeyChord{event.GetKeyCode(), event.ControlDown(), event.ShiftDown(), event.AltDown()};
}
