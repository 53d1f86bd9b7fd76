// The one place that wires every editor of the program while it is built:
// the editor joins the coding controller, the controller that keeps one
// editor active and the drops of code labels on its marked text, and gets
// its coding popup, whose comment buttons and whose location labels pin to
// the pin board, the status line for the progress of its long layouts, the
// main window's player for its time stamps, and the sizes of the words any
// of them measured, so a new editor (a pin, a view's first show) lays out
// without measuring them again. The main window makes it before its first
// editor; every editor made while it lives is wired, whoever holds it.
#pragma once

#include "editor/EditorContext.h"

class ProgramEditorContext : public EditorContext {
public:
    ProgramEditorContext();
};
