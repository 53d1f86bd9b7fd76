// One memo visibility for the whole window: the memo switch of either tool bar
// and the memo hotkey flip it, and every registered editor and both tool bars'
// switches follow it. An editor that becomes the active one shows its own
// visibility on the switches.
//
// Editors and tool bars are registered with a subscription that ends itself:
// whoever registers keeps it as long as the widget lives. Editors are also
// held weakly, so one destroyed without ending its subscription is skipped.
#pragma once

#include "base/Subscription.h"
#include "components/EditorSignals.h"
#include "components/ToolBarSignals.h"
#include "gui/GlobalEventCatcher.h"

#include <wx/weakref.h>

#include <memory>
#include <vector>

class ControlledToolBar;
class Editor;

class ToolBarEditorController : public GlobalEventCatcher, public ActionListener {
public:
    // The window's controller, made on first use.
    static ToolBarEditorController* getInstance();

    // Registers for the memo hotkey; tests make their own.
    ToolBarEditorController();
    ~ToolBarEditorController() override;

    // The editor shows memos as the window does from now on; the
    // subscription takes it out again (views and pins keep it as a member).
    [[nodiscard]] Subscription registerEditor(Editor* editor);
    // The tool bar's memo switch shows and sets the window's visibility.
    [[nodiscard]] Subscription registerToolBar(ControlledToolBar* toolBar);

    void addEditor(Editor* editor);
    // Every entry of the editor goes, with its activation handler.
    void removeEditor(Editor* editor);
    void addToolBar(ControlledToolBar* toolBar);
    void removeToolBar(ControlledToolBar* toolBar);

    bool isMemosShown() const { return memosShown; }
    void setMemosShown(bool shown);

    // The memo hotkey: one toggle per key press, consumed.
    bool catchGlobalEvent(wxEvent& event) override;

    SlotResult onToolBarAction(ToolBarActionSlotData data);
    SlotResult onEditorAction(EditorActionSlotData data);

    size_t getEditorCount() const { return editors.size(); }

private:
    void propagate(bool shown);

    bool memosShown = true;
    std::vector<ControlledToolBar*> toolBars;
    std::vector<wxWeakRef<Editor>> editors;
    // The press that toggled last, while its dispatch runs: the toolkit may
    // hand the same press to the window's parents as new events with the
    // same time stamp. Cleared once the event loop turns, so a new press
    // toggles again even when it carries the same (or no) time stamp.
    long lastKeyTimestamp = -1;
    bool pressInDispatch = false;
    std::shared_ptr<char> alive = std::make_shared<char>();
};
