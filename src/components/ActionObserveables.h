// Every action signal class of the system: its action enumeration (numbered
// from 0, with its name text), the class the owner derives from, and its slot
// data type, which carries only the firing object. Owners fire through the
// class they mean, e.g. CodeManagerActionObserveable::notify(CodeManagerAction::CLICK_CODE),
// since an owner may derive from several of these classes.
#pragma once

#include "components/ActionObserveable.h"

// Declares one action signal class: its action enumeration with the name text,
// the class owners derive from, and its slot data type.
#define QV_ACTION_SIGNAL_CLASS(ClassName, SlotDataName, ActionEnum, ...)                           \
    QV_NAMED_ENUM(ActionEnum, __VA_ARGS__);                                                        \
    class ClassName : public ActionObserveable<ClassName, ActionEnum> {};                          \
    using SlotDataName = ClassName::SlotData

// Signals of the toolkit, controls, dialogs and popups. No owner reads the result of these
// notifications; every handler returns NEXT_SLOT.

// HideContentProvider (code filter, search filter): built in, never fired.
QV_ACTION_SIGNAL_CLASS(HideActionObserveable, HideActionSlotData, HideAction, HIDE);

// QvButton and the grouped and tab buttons: a click.
QV_ACTION_SIGNAL_CLASS(QvButtonActionObserveable, QvButtonActionSlotData, QvButtonAction, PRESSED);

// QvCanvas: its mouse handling.
QV_ACTION_SIGNAL_CLASS(QvCanvasActionObserveable, QvCanvasActionSlotData, QvCanvasAction,
    MOUSE_LEFT_CANVAS, LEFT_CLICK, LEFT_DOWN, LEFT_UP, MOUSE_MOVED_ON_CANVAS, MOTION_ON_PAINTED,
    PAINTED_ENTERED, PAINTED_LEFT);

// QvDialog and every dialog and popup: every Show.
QV_ACTION_SIGNAL_CLASS(QvDialogActionObserveable, QvDialogActionSlotData, QvDialogAction,
    CLOSE, OPEN);

// PinPopup: a click on an entry or on its remove control.
QV_ACTION_SIGNAL_CLASS(PinPopupActionObserveable, PinPopupActionSlotData, PinPopupAction,
    ON_ITEM_SELECT, LAST_REMOVED);

// Selector: another element selected.
QV_ACTION_SIGNAL_CLASS(SelectorActionObserveable, SelectorActionSlotData, SelectorAction, SELECTED);

// DropDownPopup: an option picked by click or moved to by key.
QV_ACTION_SIGNAL_CLASS(DropDownPopupActionObserveable, DropDownPopupActionSlotData,
    DropDownPopupAction, HARD_SELECT, SOFT_SELECT);

// ExtendedMouseEventObserver (labels, member items, editor): fired by ExtendedMouseEvents
// around a drag.
QV_ACTION_SIGNAL_CLASS(ExtendedMouseActionObserveable, ExtendedMouseActionSlotData,
    ExtendedMouseAction, BEGIN_DRAG, ON_DRAG, END_DRAG);

// FileDropPanel: files dropped.
QV_ACTION_SIGNAL_CLASS(FileDropPanelActionObserveable, FileDropPanelActionSlotData,
    FileDropPanelAction, FILES_DROPPED);

// PreferencePanel: a button element clicked.
QV_ACTION_SIGNAL_CLASS(PreferencePanelActionObserveable, PreferencePanelActionSlotData,
    PreferencePanelAction, BUTTON_CLICKED);

// ScrollPanelWindow: after each scroll.
QV_ACTION_SIGNAL_CLASS(ScrollPanelWindowActionObserveable, ScrollPanelWindowActionSlotData,
    ScrollPanelWindowAction, SCROLLED);

// QvButtonVisibilityController: its panels switched by button or hotkey.
QV_ACTION_SIGNAL_CLASS(QvButtonVisibilityControllerActionObserveable,
    QvButtonVisibilityControllerActionSlotData, QvButtonVisibilityControllerAction,
    VISIBILITY_SWITCHED);

// Signals of the filters.

// Every filter panel: its selection as a whole changed, it was activated or deactivated.
QV_ACTION_SIGNAL_CLASS(FilterActionObserveable, FilterActionSlotData, FilterAction,
    FILTER_CHANGED, ACTIVATE, DEACTIVATE);

// CodeFilter, TableFilter, SearchFilter, SummaryFilter, SelectiveFilter: their code list changed.
QV_ACTION_SIGNAL_CLASS(CodeFilterActionObserveable, CodeFilterActionSlotData, CodeFilterAction,
    CODE_SELECTION_CHANGED);

// TableFilter, SearchFilter, SingleFilter, SummaryFilter, SelectiveFilter: their text list
// changed.
QV_ACTION_SIGNAL_CLASS(TextFilterActionObserveable, TextFilterActionSlotData, TextFilterAction,
    TEXT_SELECTION_CHANGED);

// The owners of TextFilterActionObserveable: their group list changed.
QV_ACTION_SIGNAL_CLASS(GroupFilterActionObserveable, GroupFilterActionSlotData, GroupFilterAction,
    GROUP_SELECTION_CHANGED);

// SearchFilter: the course of a search; START_SEARCH breaks when the search was aborted.
QV_ACTION_SIGNAL_CLASS(SearchFilterActionObserveable, SearchFilterActionSlotData,
    SearchFilterAction, START_SEARCH, ABORT_SEARCH, RESET_SEARCH, DATA_CHANGED, AUTOCODE,
    SEARCH_FINISHED);

// SelectiveFilter: its passages are to become codings.
QV_ACTION_SIGNAL_CLASS(SelectiveFilterActionObserveable, SelectiveFilterActionSlotData,
    SelectiveFilterAction, PASSAGES_AS_CODING);

// Signals of the editor, search bar, comment selector, main window and tables.

// Editor.
QV_ACTION_SIGNAL_CLASS(EditorActionObserveable, EditorActionSlotData, EditorAction,
    ACTIVE_SELECTION_SWITCHED, CODING_SELECTED, SELECTIONS_CREATED, SELECTIONS_CLEARED, ACTIVE,
    FOCUS_SET, FOCUS_KILL, TIMESTAMP_CLICKED, ALL_MEMOS_HIDDEN, ALL_MEMOS_SHOWN);

// SearchBar.
QV_ACTION_SIGNAL_CLASS(SearchActionObserveable, SearchActionSlotData, SearchAction,
    VALUE_CHANGED,CANCEL,NEXT,PREV,SHOWN,HIDDEN,ACTIVATE,DEACTIVATE);

// CommentSelector.
QV_ACTION_SIGNAL_CLASS(CommentSelectorActionObserveable, CommentSelectorActionSlotData,
    CommentSelectorAction, COMMENT_SELECTED,CLICK,CLEARED);

// MainFrame.
QV_ACTION_SIGNAL_CLASS(MainFrameActionObserveable, MainFrameActionSlotData, MainFrameAction,
    PROJECT_PATH_CHANGED, PROJECT_PATH_CHANGED_AFTER_RECOVER, SIZE_CHANGED, PPI_CHANGED);

// Table: a cell pinned by a click.
QV_ACTION_SIGNAL_CLASS(TableActionObserveable, TableActionSlotData, TableAction, CLICKED_ON_CELL);

// RelationalData, so every table data object: its cells brought up to date.
QV_ACTION_SIGNAL_CLASS(RelationalDataActionObserveable, RelationalDataActionSlotData,
    RelationalDataAction, ADDED, CHANGED, REMOVED);

// Signals of the managers and views.

// CodeManager; CLICK_CODE breaks when the click assigned the code.
QV_ACTION_SIGNAL_CLASS(CodeManagerActionObserveable, CodeManagerActionSlotData, CodeManagerAction,
    SELECT_CODE, CLICK_CODE, OPEN_CODE, NEW_CODE);

// GroupManager.
QV_ACTION_SIGNAL_CLASS(GroupManagerActionObserveable, GroupManagerActionSlotData,
    GroupManagerAction, SELECT_GROUP, CLICK_GROUP, OPEN_GROUP, NEW_GROUP);

// GroupMemberManager.
QV_ACTION_SIGNAL_CLASS(GroupMemberManagerActionObserveable, GroupMemberManagerActionSlotData,
    GroupMemberManagerAction, CHANGE_MEMBER, CHANGE_GROUP, ACTIVATE_MANAGER, DEACTIVATE_MANAGER);

// TextManager.
QV_ACTION_SIGNAL_CLASS(TextManagerActionObserveable, TextManagerActionSlotData, TextManagerAction,
    SELECT_TEXT, OPEN_TEXT, RESET);

// ViewSelector: another view chosen.
QV_ACTION_SIGNAL_CLASS(ViewSelectorActionObserveable, ViewSelectorActionSlotData,
    ViewSelectorAction, VIEW_SELECTED);

// ToolBar.
QV_ACTION_SIGNAL_CLASS(ToolBarActionObserveable, ToolBarActionSlotData, ToolBarAction,
    ON_SEARCH_BUT, ON_MEMO_BUT, ICON_WIDTH_CHANGED);

// GroupEditDlg: confirmed with its jump flag set.
QV_ACTION_SIGNAL_CLASS(GroupEditDlgActionObserveable, GroupEditDlgActionSlotData,
    GroupEditDlgAction, JUMP_TO_GROUP);
