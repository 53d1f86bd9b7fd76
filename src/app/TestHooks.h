// Hidden switches that let tests and benchmarks drive the running program.
// They exist only in builds with QV_TEST_HOOKS (test and benchmark trees); the
// program scripts/run.sh builds has none of them.
#pragma once

#include <wx/string.h>

class MainFrame;

// Drives the running program from a test: a comma-separated list of steps,
// each a command id (sent as a menu command to the main window) or a hotkey
// key such as KEY_NEW_TEXT (its binding pressed through the application's
// event filter), "NEW_CODE:<name>" (a new top-level code) or "263:<n>" (entry
// n of the recent-projects list opened), "PLAY:<ms>" (the first text's media
// played from that time) or "MEDIA:beyond:<ms>" / "MEDIA:stopped" (a bounded
// wait for the player, logged as "TEST media ..."). One step runs per turn of the event
// loop, in order, each logged as "TEST-COMMAND <step>"; steps after the window
// closed are dropped. What a step asks is answered from --test-answers, as the
// user would answer it: the exit (126) whose question about unsaved changes
// gets Cancel (230, also the answer when the file has no line for it) leaves
// the window open, so a run that must end answers SAVE_DIRTY_PROJECT with 231
// (save) or 232 (discard).
void runTestCommands(MainFrame& frame, const wxString& steps);

// For the keyboard scenario, which sees the program only from outside: each
// time a paint of the code manager's all-memo row shows another count, logs
// "TEST all-memo row painted <count>".
void logAllMemoRowPaints();

// For the keyboard scenario: after each turn of the event loop that changed
// one of them, logs "TEST state view <id> texts <count> focus <where>" with
// the shown view, the current project's texts and where the keyboard is:
// "shown" (a shown, enabled window of the main window), "outside" (one of
// another window of the program, or none while the main window is not
// active) or "lost" (none, or one hidden, disabled or a panel, which GTK
// never gives the keys). And "TEST button <name> at <x> <y>" for the pin
// board's and the export menu's buttons, in the window's client area, at
// first and whenever a relayout moved one.
// And once per show of a dialog that takes the keyboard and holds a
// drop-down, "TEST drop-down at <x> <y>" for its first drop-down's arrow
// button, in the dialog's client area.
void logKeyboardState(MainFrame& frame);

// For the keyboard scenario's comparison of the first and a later session:
// once the main window has painted, logs "TEST views at <x> <y> size <width>
// <height>", the views' place in the window's client area, "TEST font
// language <language>", the
// default language of the text layout, and per font kind "TEST font <kind>
// <description> drawn <face> extent <width>x<height>": the face the layout
// draws the kind's font with and the extent of a sample text in it.
void logFonts(MainFrame& frame);

// For the start-up benchmark: once the main window has painted for the first
// time (and start-up, with the file named on the command line, is over),
// writes "FIRST PAINT " and the window's title on the standard output and
// closes the window. With `settle`, the window closes only once it has
// settled: the trees that waited for the first paint built, everything
// painted and the event queue empty; "SETTLED " and the title are written
// then.
void closeAfterFirstPaint(MainFrame& frame, bool settle = false);
