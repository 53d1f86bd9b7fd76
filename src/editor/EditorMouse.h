// The editor's share of the click and drag detection: a separate observer
// object, so the editor's own action signals stay the only ones it has. It
// hands clicks, drags and hovering to the editor and, while a drag runs,
// catches the application's left releases so a release anywhere ends it.
#pragma once

#include "gui/ExtendedMouseEvents.h"
#include "gui/GlobalEventCatcher.h"

class Editor;

class EditorMouse : public ExtendedMouseEventObserver, public GlobalEventCatcher {
public:
    explicit EditorMouse(Editor* editor);
    ~EditorMouse() override;

    void onClick(int clickCount, wxMouseEvent& firstRelease) override;
    void onDragStart(wxMouseEvent& event) override;
    void onDragging(wxMouseEvent& event) override;
    void onDragEnd(wxMouseEvent& event) override;
    void onMouseEvent(wxMouseEvent& event) override;
    bool catchGlobalEvent(wxEvent& event) override;

private:
    Editor* editor;
};
