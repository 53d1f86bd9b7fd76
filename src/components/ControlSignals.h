// The action signals of the toolkit's controls, dialogs and popups. No owner reads the result of
// these notifications; every handler returns NEXT_SLOT.
#pragma once

#include "components/ActionObserveable.h"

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

// ScrollPanelWindow: after each scroll.
QV_ACTION_SIGNAL_CLASS(ScrollPanelWindowActionObserveable, ScrollPanelWindowActionSlotData,
    ScrollPanelWindowAction, SCROLLED);

// QvButtonVisibilityController: its panels switched by button or hotkey.
QV_ACTION_SIGNAL_CLASS(QvButtonVisibilityControllerActionObserveable,
    QvButtonVisibilityControllerActionSlotData, QvButtonVisibilityControllerAction,
    VISIBILITY_SWITCHED);
