// What every editor joins while it is built: the program's coding, its one
// active editor, the services of the coding popup and the pins, and the
// sizes of the texts measured by any editor before. The
// program fills in one context for all its editors; an editor made while
// none lives (a test's) works on its own with the default services.
#pragma once

#include "base/StackedContext.h"

#include <functional>
#include <memory>

class Editor;
class MeasuredTexts;

class EditorContext : public StackedContext<EditorContext> {
public:
    // Wires the editor and gives it its services, from the editor's
    // connection step; the answer ends that wiring and runs from the
    // editor's destructor.
    using Leave = std::function<void()>;
    std::function<Leave(Editor&)> joining;
    // Taken by every editor built while this lives, for all its measuring.
    std::shared_ptr<MeasuredTexts> measuredTexts;
};
