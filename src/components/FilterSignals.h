// The action signals of the filters.
#pragma once

#include "components/ActionObserveable.h"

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
