// The rest of a tab switch inside the selective view (selections A and B and
// their comparison) and the table view (its two tables), beside what the
// selector visibility controller shows: which filters or tables run, which
// editor is activated, and in the table view the code manager's click mode.
// Both follow the editor that last gained or lost the focus.
#pragma once

#include "components/ControlSignals.h"
#include "components/EditorSignals.h"

#include <functional>
#include <map>
#include <vector>

class CodeManager;
class Editor;
class Selector;
class SelectiveFilter;
class Table;

// The tab ids of the selective view.
namespace selective_tab {
inline constexpr int SIDE_A = 278;
inline constexpr int SIDE_B = 279;
inline constexpr int COMPARISON = 280;
} // namespace selective_tab

// The code manager's mode bit that keeps a clicked selected code selected:
// set while the codes-by-codes table is shown.
inline constexpr int CODE_CLICK_KEEPS_SELECTION = 0x20;

// The window id of a search bar's text field: typing there survives a tab
// switch.
inline constexpr int SEARCH_FIELD_ID = 253;

class EditorFocusFollower : public ActionListener {
public:
    Editor* getCurrentEditor() const { return currentEditor; }

    SlotResult onEditorFocusSet(EditorActionSlotData data);
    SlotResult onEditorFocusKill(EditorActionSlotData data);

protected:
    void follow(Editor* editor);
    // Editor::setActive and the keyboard focus.
    void activateCurrentEditor();

    Editor* currentEditor = nullptr;
};

class SelectiveViewSelectorController : public EditorFocusFollower {
public:
    void setSelector(Selector* selector);
    // Editor A is the current one until another editor reports focus.
    void setEditorA(Editor* editor);
    void setEditorB(Editor* editor);
    void setCommentEditorA(Editor* editor);
    void setCommentEditorB(Editor* editor);
    void setFilterA(SelectiveFilter* filter) { filterA = filter; }
    void setFilterB(SelectiveFilter* filter) { filterB = filter; }

    // On: applies the chosen tab. Off: the running filters stop (they stay
    // shown) and the current editor is forgotten.
    void setActive(bool active);
    void showTab(int id);

    SlotResult onSelectorAction(SelectorActionSlotData data);

private:
    void showSide(SelectiveFilter* shown, SelectiveFilter* other, Editor* editor, Editor* commentEditor);
    void showComparison();

    Editor* editorA = nullptr;
    Editor* editorB = nullptr;
    Editor* commentEditorA = nullptr;
    Editor* commentEditorB = nullptr;
    SelectiveFilter* filterA = nullptr;
    SelectiveFilter* filterB = nullptr;
    Selector* selector = nullptr;
};

class TableViewSelectorController : public EditorFocusFollower {
public:
    void setSelector(Selector* selector);
    // Null ones are ignored; the first editor filed becomes the current one.
    void addEditor(int elementId, Editor* editor);
    void addTable(int elementId, Table* table);
    // How the controller reaches the code manager; none: the mode is left alone.
    void setCodeManagerLookup(std::function<CodeManager*()> lookup) { codeManagerLookup = std::move(lookup); }

    // On: applies the chosen tab. Off: the shown tables stop, the current
    // editor is forgotten and the code manager's keep-selection bit cleared,
    // so codes can be deselected by a click in the other views again.
    void setActive(bool active);
    void showTab(int id);
    const std::vector<Table*>& getShownTables() const { return shownTables; }

    SlotResult onSelectorAction(SelectorActionSlotData data);

private:
    void showTables(int id);
    void setCodeManagerBit(bool on);

    std::multimap<int, Editor*> editors;
    std::multimap<int, Table*> tables;
    std::vector<Table*> shownTables;
    Selector* selector = nullptr;
    std::function<CodeManager*()> codeManagerLookup;
};
