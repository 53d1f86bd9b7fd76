// The action signals of the editor, the search bar and the comment selector.
#pragma once

#include "components/ActionObserveable.h"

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
