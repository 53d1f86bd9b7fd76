// Every action signal class of the system, checked against its catalogue row:
// its slot data type and its action names and numbers. Every class dispatches
// through the same template, so firing (each action reaches exactly its own
// handlers, in connection order, with slot data that leads back to the firing
// owner) is checked on a few classes of different sizes: instantiating the
// signals of all of them made this file the slowest of the build.
#include "components/ActionObserveables.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Declared ahead because the two definitions refer to each other: RowCheck takes a row as its
// parameter, and a row stores a RowCheck.
struct CatalogueRow;
using RowCheck = void (*)(const CatalogueRow&);

// One row hides the signal class behind a plain function pointer, so classes with unrelated types
// can sit in one array and be checked by one loop. The check gets its own row back as its
// argument.
struct CatalogueRow {
    const char* className;
    // A view does not own its characters, so the text must outlive the row. String literals and
    // the class's static name text both do.
    std::string_view actionNames;
    int actions;
    RowCheck check;
};

// Who ran: (listener's action, listener number, owner found in the slot data).
struct Call {
    int action;
    int listener;
    bool reachedOwner;
    bool operator==(const Call&) const = default;
};

// The slot data type is compared at compile time, so a row with the wrong pairing stops the build.
// Names and numbers are compared when the row's check runs.
template <class Observeable, class SlotData>
void checkRow(const CatalogueRow& row)
{
    static_assert(std::is_same_v<SlotData, ActionSlotData<Observeable>>);
    // Getting from the signal base down to the owner with a checked cast needs a virtual function
    // in the base; dynamic_cast refuses to compile on a non-polymorphic source.
    static_assert(std::is_polymorphic_v<Observeable>);

    EXPECT_EQ(Observeable::actionNames, row.actionNames);
    // A wrong count leaves the function here, so the loop below does not cast numbers to actions
    // on the strength of a row that disagrees with the class. The calling loop still goes on to
    // the next row.
    ASSERT_EQ(Observeable::actionCount, row.actions);
    // Both lookups must agree at each position. For "CLOSE, OPEN", action 1 has to give "OPEN"
    // from the enum value and from the row's text.
    for (int action = 0; action < row.actions; ++action)
        EXPECT_EQ(enumName(static_cast<typename Observeable::Action>(action)),
                  enumNameAt(row.actionNames, action));
}

// Connects two listeners to each action, then fires the actions one by one. As each listener
// records its own action number, a handler that runs for a foreign action shows up in the list.
template <class Observeable, class SlotData>
void checkFiring(const CatalogueRow& row)
{
    // The owner derives from the class beside another base, as widgets do.
    struct Window {
        virtual ~Window() = default;
        int id = 100;
    };
    struct Owner : Window, Observeable {};

    std::vector<Call> calls;
    struct Listener : ActionListener {
        SlotResult onAction(SlotData data)
        {
            // Inside this local struct, calls, action and number are the members, not the
            // variables of the enclosing function. The word template is required because the type
            // of data depends on a template parameter.
            calls->push_back({action, number, data.template as<Owner>() == owner});
            return SlotResult::NEXT_SLOT;
        }
        std::vector<Call>* calls;
        int action;
        int number;
        Owner* owner;
    };

    Owner owner;
    std::vector<Listener> listeners;
    // Two listeners per action: the class with 10 actions gets 20.
    listeners.reserve(2 * static_cast<std::size_t>(row.actions));
    for (int action = 0; action < row.actions; ++action)
        for (int number : {1, 2})
            listeners.push_back({{}, &calls, action, number, &owner});
    // Connecting waits until the vector is complete. The connections hold element addresses, and
    // an element moved by a growing vector would no longer be at the connected address.
    for (Listener& listener : listeners)
        owner.connect(listener.action, &Listener::onAction, &listener);

    // Firing through the base reference gives notify no static knowledge of Owner, so the
    // handlers' cast has to find it at run time.
    Observeable& signals = owner;
    for (int action = 0; action < row.actions; ++action) {
        SCOPED_TRACE(enumNameAt(row.actionNames, action));
        calls.clear();
        // This call takes the action as a number, the one further down takes the enum value; both
        // forms must reach the same two handlers. Since neither listener stops the handling, the
        // result is NEXT_SLOT.
        EXPECT_EQ(signals.notify(action), SlotResult::NEXT_SLOT);
        EXPECT_EQ(calls, (std::vector<Call>{{action, 1, true}, {action, 2, true}}));

        calls.clear();
        signals.notify(static_cast<typename Observeable::Action>(action));
        EXPECT_EQ(calls.size(), 2u);
    }
}

// Builds the type names by pasting: HideAction yields HideActionObserveable and
// HideActionSlotData, and the text "HideAction" for traces. Commas inside the quoted names do not
// split the macro's arguments.
#define CATALOGUE_ROW(Class, names, actions)                                                       \
    CatalogueRow { #Class, names, actions, &checkRow<Class##Observeable, Class##SlotData> }

// The names are compared as whole text, so the separators count too: some classes list them with
// ", " and others with ",". Their order is the numbering, the first name being action 0.
const CatalogueRow catalogue[] = {
    // Toolkit, controls, dialogs and popups.
    CATALOGUE_ROW(HideAction, "HIDE", 1),
    CATALOGUE_ROW(QvButtonAction, "PRESSED", 1),
    CATALOGUE_ROW(QvCanvasAction,
                  "MOUSE_LEFT_CANVAS, LEFT_CLICK, LEFT_DOWN, LEFT_UP, MOUSE_MOVED_ON_CANVAS, "
                  "MOTION_ON_PAINTED, PAINTED_ENTERED, PAINTED_LEFT",
                  8),
    CATALOGUE_ROW(QvDialogAction, "CLOSE, OPEN", 2),
    CATALOGUE_ROW(PinPopupAction, "ON_ITEM_SELECT, LAST_REMOVED", 2),
    CATALOGUE_ROW(SelectorAction, "SELECTED", 1),
    CATALOGUE_ROW(DropDownPopupAction, "HARD_SELECT, SOFT_SELECT", 2),
    CATALOGUE_ROW(ExtendedMouseAction, "BEGIN_DRAG, ON_DRAG, END_DRAG", 3),
    CATALOGUE_ROW(FileDropPanelAction, "FILES_DROPPED", 1),
    CATALOGUE_ROW(PreferencePanelAction, "BUTTON_CLICKED", 1),
    CATALOGUE_ROW(ScrollPanelWindowAction, "SCROLLED", 1),
    CATALOGUE_ROW(QvButtonVisibilityControllerAction, "VISIBILITY_SWITCHED", 1),
    // Filters.
    CATALOGUE_ROW(FilterAction, "FILTER_CHANGED, ACTIVATE, DEACTIVATE", 3),
    CATALOGUE_ROW(CodeFilterAction, "CODE_SELECTION_CHANGED", 1),
    CATALOGUE_ROW(TextFilterAction, "TEXT_SELECTION_CHANGED", 1),
    CATALOGUE_ROW(GroupFilterAction, "GROUP_SELECTION_CHANGED", 1),
    CATALOGUE_ROW(SearchFilterAction,
                  "START_SEARCH, ABORT_SEARCH, RESET_SEARCH, DATA_CHANGED, AUTOCODE, SEARCH_FINISHED",
                  6),
    CATALOGUE_ROW(SelectiveFilterAction, "PASSAGES_AS_CODING", 1),
    // Editor, search bar, comment selector, main window and tables.
    CATALOGUE_ROW(EditorAction,
                  "ACTIVE_SELECTION_SWITCHED, CODING_SELECTED, SELECTIONS_CREATED, SELECTIONS_CLEARED, "
                  "ACTIVE, FOCUS_SET, FOCUS_KILL, TIMESTAMP_CLICKED, ALL_MEMOS_HIDDEN, ALL_MEMOS_SHOWN",
                  10),
    CATALOGUE_ROW(SearchAction, "VALUE_CHANGED,CANCEL,NEXT,PREV,SHOWN,HIDDEN,ACTIVATE,DEACTIVATE", 8),
    CATALOGUE_ROW(CommentSelectorAction, "COMMENT_SELECTED,CLICK,CLEARED", 3),
    CATALOGUE_ROW(MainFrameAction,
                  "PROJECT_PATH_CHANGED, PROJECT_PATH_CHANGED_AFTER_RECOVER, SIZE_CHANGED, PPI_CHANGED",
                  4),
    CATALOGUE_ROW(TableAction, "CLICKED_ON_CELL", 1),
    CATALOGUE_ROW(RelationalDataAction, "ADDED, CHANGED, REMOVED", 3),
    // Managers and views.
    CATALOGUE_ROW(CodeManagerAction, "SELECT_CODE, CLICK_CODE, OPEN_CODE, NEW_CODE", 4),
    CATALOGUE_ROW(GroupManagerAction, "SELECT_GROUP, CLICK_GROUP, OPEN_GROUP, NEW_GROUP", 4),
    CATALOGUE_ROW(GroupMemberManagerAction,
                  "CHANGE_MEMBER, CHANGE_GROUP, ACTIVATE_MANAGER, DEACTIVATE_MANAGER", 4),
    CATALOGUE_ROW(TextManagerAction, "SELECT_TEXT, OPEN_TEXT, RESET", 3),
    CATALOGUE_ROW(ViewSelectorAction, "VIEW_SELECTED", 1),
    CATALOGUE_ROW(ToolBarAction, "ON_SEARCH_BUT, ON_MEMO_BUT, ICON_WIDTH_CHANGED", 3),
    CATALOGUE_ROW(GroupEditDlgAction, "JUMP_TO_GROUP", 1),
};

} // namespace

TEST(ActionCatalogueTest, EveryClassHasItsSlotDataAndActionNames)
{
    // Guards against a row being dropped unnoticed. Adding or removing a row means changing this
    // number as well.
    EXPECT_EQ(std::size(catalogue), 31u);
    for (const CatalogueRow& row : catalogue) {
        SCOPED_TRACE(row.className);
        row.check(row);
    }
}

TEST(ActionCatalogueTest, EachActionReachesItsOwnHandlersInOrder)
{
    // One action, several, and the most.
    const CatalogueRow rows[] = {
        {"QvButtonAction", "PRESSED", 1, &checkFiring<QvButtonActionObserveable, QvButtonActionSlotData>},
        {"CommentSelectorAction", "COMMENT_SELECTED,CLICK,CLEARED", 3,
         &checkFiring<CommentSelectorActionObserveable, CommentSelectorActionSlotData>},
        {"EditorAction", EditorActionObserveable::actionNames, 10,
         &checkFiring<EditorActionObserveable, EditorActionSlotData>},
    };
    // The row's names serve only as trace text in checkFiring, while its count drives the loops.
    for (const CatalogueRow& row : rows) {
        SCOPED_TRACE(row.className);
        row.check(row);
    }
}

TEST(ActionCatalogueTest, AnOwnerOfSeveralClassesFiresEachOnItsOwn)
{
    // As the search filter: one object, several signal classes.
    struct Owner : FilterActionObserveable, TextFilterActionObserveable, SearchFilterActionObserveable {};
    struct Listener : ActionListener {
        SlotResult onFilter(FilterActionSlotData data)
        {
            seen.push_back("filter");
            // Joined with the earlier value, so one wrong owner keeps the flag false whatever
            // later calls find.
            fromOwner = fromOwner && data.as<Owner>() == owner;
            return SlotResult::NEXT_SLOT;
        }
        SlotResult onSearch(SearchFilterActionSlotData data)
        {
            seen.push_back("search");
            fromOwner = fromOwner && data.as<Owner>() == owner;
            return SlotResult::BREAK_HANDLING;
        }
        std::vector<std::string> seen;
        Owner* owner = nullptr;
        bool fromOwner = true;
    };
    Owner owner;
    // The first braces initialise the ActionListener base, the second the empty list; fromOwner
    // keeps its default of true.
    Listener listener{{}, {}, &owner};
    // The base has to be named in each call, because connect and notify exist in all three bases
    // and an unqualified call would be ambiguous.
    owner.FilterActionObserveable::connect(FilterAction::ACTIVATE, &Listener::onFilter, &listener);
    owner.SearchFilterActionObserveable::connect(SearchFilterAction::START_SEARCH, &Listener::onSearch,
                                                 &listener);

    // The search handler's BREAK_HANDLING is returned for this firing only; the filter action
    // fired next still runs its handler and returns NEXT_SLOT.
    EXPECT_EQ(owner.SearchFilterActionObserveable::notify(SearchFilterAction::START_SEARCH),
              SlotResult::BREAK_HANDLING);
    EXPECT_EQ(owner.FilterActionObserveable::notify(FilterAction::ACTIVATE), SlotResult::NEXT_SLOT);
    // Nothing is connected to the text filter's action 0 or to FILTER_CHANGED, so both firings
    // return NEXT_SLOT and add nothing to the list checked below.
    EXPECT_EQ(owner.TextFilterActionObserveable::notify(0), SlotResult::NEXT_SLOT);
    EXPECT_EQ(owner.FilterActionObserveable::notify(static_cast<int>(FilterAction::FILTER_CHANGED)),
              SlotResult::NEXT_SLOT);
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"search", "filter"}));
    EXPECT_TRUE(listener.fromOwner);
}
