/*
 * Carries out what a tab switch means for the filters, tables and editors of the selective view
 * and the table view. A selector signal reads the chosen tab's id and hands it to showTab, wrapped
 * so that a focused search field keeps the focus; setActive(true) takes the same path without the
 * wrapper. Both controllers build on currentEditor, which focus signals move and setActive(false)
 * empties. Its value decides whether a switch activates an editor, and which one.
 */
#include "views/TabSelectorControllers.h"

#include "controllers/CodeManagerEditorController.h"
#include "editor/Editor.h"
#include "filters/Selector.h"
#include "filters/SelectiveFilter.h"
#include "gui/DrawingUtils.h"
#include "managers/CodeManager.h"
#include "tableview/Table.h"
#include "views/ViewArea.h"

#include <wx/window.h>

namespace {

// The chosen tab's id; none before anything was chosen.
int selectedId(const Selector* selector)
{
    const SelectorElement* element = selector ? selector->getSelectedElement() : nullptr;
    return element ? element->getId() : -1;
}

// Runs a tab switch; the search field that had the focus gets it back.
template <class Switch>
void switchKeepingSearchFocus(Switch&& run)
{
    // Read before the switch, because activateCurrentEditor may move the focus to an editor while
    // run is working.
    wxWindow* focused = wxWindow::FindFocus();
    run();
    if (focused && focused->GetId() == SEARCH_FIELD_ID)
        focused->SetFocus();
}

} // namespace

// ---- EditorFocusFollower

SlotResult EditorFocusFollower::onEditorFocusSet(EditorActionSlotData data)
{
    if (auto* editor = data.as<Editor>())
        currentEditor = editor;
    return SlotResult::NEXT_SLOT;
}

// A lost focus counts like a gained one, so the editor the user just left for another control,
// such as the search field, stays current.
SlotResult EditorFocusFollower::onEditorFocusKill(EditorActionSlotData data)
{
    return onEditorFocusSet(data);
}

// The editor must not be null. This holds for the four editor setters of the selective view as
// well, while addEditor tests for null before it calls this.
void EditorFocusFollower::follow(Editor* editor)
{
    editor->EditorActionObserveable::connect(EditorAction::FOCUS_SET, &EditorFocusFollower::onEditorFocusSet, this);
    editor->EditorActionObserveable::connect(EditorAction::FOCUS_KILL, &EditorFocusFollower::onEditorFocusKill,
                                             this);
}

void EditorFocusFollower::activateCurrentEditor()
{
    if (!currentEditor)
        return;
    currentEditor->setActive(true);
    currentEditor->SetFocus();
}

// ---- SelectiveViewSelectorController

void SelectiveViewSelectorController::setSelector(Selector* value)
{
    value->SelectorActionObserveable::connect(SelectorAction::SELECTED,
                                              &SelectiveViewSelectorController::onSelectorAction, this);
    selector = value;
}

void SelectiveViewSelectorController::setEditorA(Editor* editor)
{
    editorA = editor;
    currentEditor = editor;
    follow(editor);
}

void SelectiveViewSelectorController::setEditorB(Editor* editor)
{
    editorB = editor;
    follow(editor);
}

void SelectiveViewSelectorController::setCommentEditorA(Editor* editor)
{
    commentEditorA = editor;
    follow(editor);
}

void SelectiveViewSelectorController::setCommentEditorB(Editor* editor)
{
    commentEditorB = editor;
    follow(editor);
}

// Activates an editor only if the current one belongs to the side shown. With editorB current, a
// switch to side A leaves the keyboard focus alone, and a switch back to B activates editorB
// again. With none current, the side's main editor is taken.
void SelectiveViewSelectorController::showSide(SelectiveFilter* shown, SelectiveFilter* other, Editor* editor,
                                               Editor* commentEditor)
{
    if (other && other->isActive()) {
        other->setActive(false);
        other->Show(false);
    }
    if (shown) {
        shown->setActive(true);
        shown->setPassagesAsCodingsAllowed(true);
        shown->Show(true);
    }
    if (!currentEditor)
        currentEditor = editor;
    // An editor of the other side stays current but is not activated.
    if (!currentEditor || (currentEditor != editor && currentEditor != commentEditor))
        return;
    activateCurrentEditor();
}

void SelectiveViewSelectorController::showComparison()
{
    // Both filters get the setting before either is activated, so whatever the first activation
    // sets off finds them alike.
    for (SelectiveFilter* filter : {filterA, filterB})
        if (filter)
            filter->setPassagesAsCodingsAllowed(false);
    for (SelectiveFilter* filter : {filterA, filterB})
        if (filter) {
            filter->setActive(true);
            filter->Show(true);
        }
    if (!currentEditor)
        currentEditor = editorA;
    // Both sides are on show here, so whichever editor is current is activated, without the side
    // test of showSide.
    activateCurrentEditor();
}

void SelectiveViewSelectorController::showTab(int id)
{
    switch (id) {
    case selective_tab::SIDE_A:
        showSide(filterA, filterB, editorA, commentEditorA);
        break;
    case selective_tab::SIDE_B:
        showSide(filterB, filterA, editorB, commentEditorB);
        break;
    case selective_tab::COMPARISON:
        showComparison();
        break;
    // An unknown id, the -1 of an empty selection included, changes nothing and skips the
    // relayout.
    default:
        return;
    }
    if (filterA)
        relayoutParents(filterA, 1);
}

void SelectiveViewSelectorController::setActive(bool active)
{
    if (active) {
        // The id needs no test for -1 here, since showTab ignores it.
        showTab(selectedId(selector));
        return;
    }
    for (SelectiveFilter* filter : {filterA, filterB})
        if (filter && filter->isActive())
            filter->setActive(false);
    // With no editor remembered, the next showTab starts from the main editor of its side, or from
    // editorA in the comparison.
    currentEditor = nullptr;
}

SlotResult SelectiveViewSelectorController::onSelectorAction(SelectorActionSlotData)
{
    const int id = selectedId(selector);
    if (id != -1)
        switchKeepingSearchFocus([&] { showTab(id); });
    return SlotResult::NEXT_SLOT;
}

// ---- TableViewSelectorController

void TableViewSelectorController::setSelector(Selector* value)
{
    value->SelectorActionObserveable::connect(SelectorAction::SELECTED, &TableViewSelectorController::onSelectorAction,
                                              this);
    selector = value;
}

void TableViewSelectorController::addEditor(int elementId, Editor* editor)
{
    if (!editor)
        return;
    // Several editors may be filed under one tab id; showTables looks through all of them for the
    // current one.
    editors.emplace(elementId, editor);
    if (!currentEditor)
        currentEditor = editor;
    follow(editor);
}

void TableViewSelectorController::addTable(int elementId, Table* table)
{
    if (table)
        tables.emplace(elementId, table);
}

void TableViewSelectorController::setCodeManagerBit(bool on)
{
    CodeManager* manager = codeManagerLookup ? codeManagerLookup() : nullptr;
    if (!manager)
        return;
    CodeManagerEditorController& coding = CodeManagerEditorController::getInstance();
    const int mode = coding.getManagerFlags(*manager);
    // Only this one bit changes. A mode of 0x05 becomes 0x25 when switched on and 0x05 again when
    // switched off.
    coding.setManagerFlags(*manager, on ? mode | CODE_CLICK_KEEPS_SELECTION : mode & ~CODE_CLICK_KEEPS_SELECTION);
}

void TableViewSelectorController::showTables(int id)
{
    for (const auto& [tableId, table] : tables) {
        const bool on = tableId == id;
        table->setActive(on);
        table->Show(on);
        if (on)
            shownTables.push_back(table);
    }
    // Without a current editor, the first one filed under the id is activated. A current editor
    // filed under another tab stays current, but nothing is activated.
    const auto [first, last] = editors.equal_range(id);
    if (first != last) {
        if (!currentEditor) {
            currentEditor = first->second;
            activateCurrentEditor();
        } else {
            for (auto it = first; it != last; ++it)
                if (it->second == currentEditor) {
                    activateCurrentEditor();
                    break;
                }
        }
    }
    setCodeManagerBit(id == view_id::TABLE_CODES);
}

void TableViewSelectorController::showTab(int id)
{
    // showTables only appends to the list, so it has to be emptied first. With one table per tab,
    // switching to the second tab and back would otherwise leave three entries, the first table
    // twice.
    shownTables.clear();
    showTables(id);
    if (const auto found = tables.find(id); found != tables.end())
        relayoutParents(found->second, 1);
}

void TableViewSelectorController::setActive(bool active)
{
    if (active) {
        const int id = selectedId(selector);
        // This showTab has no default case to stop an empty selection: -1 would match no table's
        // id, and showTables would hide them all.
        if (id != -1)
            showTab(id);
        return;
    }
    // shownTables holds just the tables of the last tab applied, so the others, already stopped by
    // showTables, are not touched again.
    for (Table* table : shownTables)
        table->setActive(false);
    shownTables.clear();
    currentEditor = nullptr;
    setCodeManagerBit(false);
}

SlotResult TableViewSelectorController::onSelectorAction(SelectorActionSlotData)
{
    const int id = selectedId(selector);
    if (id != -1)
        switchKeepingSearchFocus([&] { showTab(id); });
    return SlotResult::NEXT_SLOT;
}
