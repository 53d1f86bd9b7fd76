// The editor's input state on its own: a drag from its press to its end,
// what hovering changes in the picture, the anchor of selection steps, the
// typing run, the Alt digits and the column of Up and Down.
#include "editor/EditorInput.h"

#include "data/Text.h"
#include "text/FakeMeasurer.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

TEST(EditorInputTest, ADragForgetsItsPlaceAndItsAutoscrollWhenItEnds)
{
    // Declared before the input, so it is destroyed after it: the timer inside the input does not
    // outlive the handler it reports to.
    wxEvtHandler owner;
    EditorInput input;
    input.autoscrollTimer.SetOwner(&owner);
    EXPECT_FALSE(input.followsPointer());
    // Ending a drag when none is under way is allowed and reports false; a drag that was really
    // going on reports true further down.
    EXPECT_FALSE(input.endDrag());

    input.press(wxPoint(10, 10));
    input.startDrag(wxPoint(30, 10));
    EXPECT_TRUE(input.isDragging());
    EXPECT_TRUE(input.followsPointer());
    // Answers whether the drag has come to a new place. 5 is new, 5 again is not, 6 is, so a
    // pointer trembling over one character gives no further steps.
    EXPECT_TRUE(input.dragReaches(5));
    EXPECT_FALSE(input.dragReaches(5));
    EXPECT_TRUE(input.dragReaches(6));
    // No event loop runs here, so the timer does not tick. It is started just to give endDrag()
    // something to stop.
    input.autoscrollTimer.Start(1000);
    EXPECT_TRUE(input.endDrag());
    EXPECT_FALSE(input.isDragging());
    EXPECT_FALSE(input.followsPointer());
    EXPECT_FALSE(input.autoscrollTimer.IsRunning());

    // The next drag reaches the place the last one ended at anew.
    input.startDrag(wxPoint(30, 10));
    EXPECT_TRUE(input.followsPointer());
    // 6 was the last place of the drag before. Had endDrag() kept it, this call would return false
    // and the new drag would miss its first step.
    EXPECT_TRUE(input.dragReaches(6));
    // A click between press and drag leaves no press behind: the drag
    // starts where it is asked to.
    input.endDrag();
    input.press(wxPoint(1, 1));
    input.endPress();
    EXPECT_FALSE(input.followsPointer());
    input.startDrag(wxPoint(2, 2));
    EXPECT_TRUE(input.followsPointer());
}

// Each step of a pointer's way over the editor, and whether it changed what
// is drawn (a coding shaded, a marker, a handle or a label lit).
TEST(EditorInputTest, HoveringTellsWhatChangedThePicture)
{
    const auto text = std::make_shared<Text>(L"Interview", std::vector<std::wstring>{L"Yes, I stayed."}, nullptr,
                                             nullptr);
    // Range takes a start and a length, so this selection covers "Yes".
    const std::vector<std::shared_ptr<Passage>> hit{std::make_shared<Selection>(text, Range(0, 3))};
    const std::vector<std::shared_ptr<Passage>> none;
    using Stamp = EditorInput::StampPlace;
    const Stamp noStamp;
    // The two marks differ in their position alone, 4 and 9 in one document. Moving from one to
    // the other therefore shows that the position counts in the comparison.
    const Stamp first{text.get(), 4};
    const Stamp second{text.get(), 9};
    struct Step {
        const char* what;
        const std::vector<std::shared_ptr<Passage>>* hits; // null: the pointer leaves
        bool onMarker;
        bool onLabel;
        bool onHandle;
        const Stamp* stamp;
        bool changed;
    };
    // One sequence, not independent cases: each expected value is the difference to the row
    // before. "out again" is false because the pointer had already left, and "back onto the mark"
    // is true because leaving forgot the mark. A row put in or moved changes what the rows after
    // it must expect.
    const Step steps[] = {
        {"over plain text", &none, false, false, false, &noStamp, false},
        {"onto a marker", &none, true, false, false, &noStamp, true},
        {"still on it", &none, true, false, false, &noStamp, false},
        {"out of the window from the marker", nullptr, false, false, false, &noStamp, true},
        {"back over plain text", &none, false, false, false, &noStamp, false},
        {"onto a handle", &none, false, false, true, &noStamp, true},
        {"off it", &none, false, false, false, &noStamp, true},
        {"onto a label", &none, false, true, false, &noStamp, true},
        {"off it", &none, false, false, false, &noStamp, true},
        {"onto a label again", &none, false, true, false, &noStamp, true},
        {"out of the window from the label", nullptr, false, false, false, &noStamp, true},
        {"onto a coding bar", &hit, false, false, false, &noStamp, true},
        {"along the same bar", &hit, false, false, false, &noStamp, false},
        {"out of the window from the bar", nullptr, false, false, false, &noStamp, true},
        {"out again", nullptr, false, false, false, &noStamp, false},
        {"onto a time mark", &none, false, false, false, &first, true},
        {"still on it", &none, false, false, false, &first, false},
        {"onto the next mark, of the same time", &none, false, false, false, &second, true},
        {"off it", &none, false, false, false, &noStamp, true},
        {"onto a mark again", &none, false, false, false, &second, true},
        {"out of the window from the mark", nullptr, false, false, false, &noStamp, true},
        {"back onto the mark", &none, false, false, false, &second, true},
    };
    EditorInput input;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.hits) {
            input.setPointer(wxPoint(5, 5));
            EXPECT_EQ(input.hover(*step.hits, step.onMarker, step.onLabel, step.onHandle, *step.stamp),
                      step.changed);
            // Compares the addresses of the lists: the passage counts as hit exactly in the rows
            // that hand over the list containing it.
            EXPECT_EQ(input.isHit(hit.front()), step.hits == &hit);
        } else {
            EXPECT_EQ(input.leave(), step.changed);
            EXPECT_TRUE(input.getHitPassages().empty());
            // Painting takes a pointer that has gone for one far outside.
            EXPECT_LT(input.getPointer().x, -10000);
        }
    }
}

TEST(EditorInputTest, TheFirstMarksAfterAResetAreAnnouncedOnce)
{
    // The blocks keep a pointer to the measurer, so it has to live until the chain is deleted at
    // the end.
    FakeMeasurer measurer;
    const auto text = std::make_shared<Text>(L"Interview", std::vector<std::wstring>{L"One.", L"Two."}, nullptr,
                                             nullptr);
    Block* chain = new Block(text, 0, text->getLength(), 0, &measurer, testFont(), false, -1, 4, 5);
    chain->splitIntoParagraphs();
    // After the split the pointer may stand on a later block. The lookups and the deletion below
    // are given the head of the chain, so walk back to it.
    while (chain->getPrev())
        chain = chain->getPrev();

    EditorInput input;
    // A new input is in the same state as one just reset: the first call answers true and uses the
    // answer up, the second gets false.
    EXPECT_TRUE(input.takeSelectionsCreated());
    EXPECT_FALSE(input.takeSelectionsCreated());
    EXPECT_EQ(input.anchorBlock(chain), nullptr);

    const SelectionList selections{std::make_shared<Selection>(text, Range(0, 2))};
    // The anchor is put behind the last character, a position that belongs to no character but
    // must still be found in a block.
    input.setAnchor(text.get(), text->getLength(), selections);
    EXPECT_FALSE(input.needsNewAnchor());
    EXPECT_EQ(input.savedSelections, selections);
    EXPECT_EQ(input.anchorBlock(chain), Block::blockAtPosition(chain, text.get(), text->getLength()));
    EXPECT_EQ(input.getAnchorPosition(), text->getLength());
    // Setting an anchor does not bring the announcement back. It takes resetSelectionStep() to do
    // so, as the calls after the reset show.
    EXPECT_FALSE(input.takeSelectionsCreated());

    input.resetSelectionStep();
    EXPECT_TRUE(input.needsNewAnchor());
    EXPECT_TRUE(input.savedSelections.empty());
    EXPECT_EQ(input.anchorBlock(chain), nullptr);
    // -1 stands for no anchor, since 0 is a real position at the start of a text.
    EXPECT_EQ(input.getAnchorPosition(), -1);
    EXPECT_TRUE(input.takeSelectionsCreated());
    EXPECT_FALSE(input.takeSelectionsCreated());
    // The chain has no owner but this test. The checks above are all EXPECT, which go on after a
    // failure; an ASSERT would return early and skip the deletion.
    Block::deleteChain(chain);
}

TEST(EditorInputTest, TheTypingRunHoldsWhatTheFilterLetsThroughUntilTaken)
{
    EditorInput input;
    // Both calls add to one run. Each is filtered as it comes in, so the buffer already holds the
    // text as it will be committed.
    input.type(L"a\u0001b");
    input.type(L"\u2028c");
    EXPECT_EQ(input.getTyping(), L"ab\nc") << "a control character dropped, a line separator made a line feed";
    // Reading with getTyping() left the run in place; taking it hands it over and empties it.
    EXPECT_EQ(input.takeTyping(), L"ab\nc");
    EXPECT_TRUE(input.getTyping().empty());
    EXPECT_TRUE(input.takeTyping().empty()) << "a run commits once";
}

// Keys going down while Alt may be held, then Alt going up.
TEST(EditorInputTest, AltDigitsSpellACharacterOnlyAsAnUnbrokenRun)
{
    struct Key {
        int code;
        bool alt;
    };
    struct Case {
        const char* what;
        std::vector<Key> keys;
        // Empty when the run spells no character, which is different from the character with code
        // 0.
        std::optional<wchar_t> typed;
    };
    // The digits are read as a decimal number: 6 and 5 give 6 * 10 + 5 = 65, the letter A. Had the
    // 9 before the plain digit been kept, the fourth row would read 965. 1114112 is 0x110000, one
    // past the last code point. 4294967361 is 2^32 + 65, which would come out as A if the sum
    // wrapped around at 32 bits.
    const Case cases[] = {
        {"65 with NumLock on", {{WXK_NUMPAD6, true}, {WXK_NUMPAD5, true}}, L'A'},
        {"65 with NumLock off", {{WXK_NUMPAD_RIGHT, true}, {WXK_NUMPAD_BEGIN, true}}, L'A'},
        {"one digit is no code", {{WXK_NUMPAD7, true}}, std::nullopt},
        {"a digit without Alt drops the run before it",
         {{WXK_NUMPAD9, true}, {WXK_NUMPAD9, false}, {WXK_NUMPAD6, true}, {WXK_NUMPAD5, true}},
         L'A'},
        {"other keys with Alt are no digits", {{'6', true}, {WXK_NUMPAD6, true}, {'5', true}}, std::nullopt},
        {"0x110000 is beyond Unicode",
         {{WXK_NUMPAD1, true}, {WXK_NUMPAD1, true}, {WXK_NUMPAD1, true}, {WXK_NUMPAD4, true},
          {WXK_NUMPAD1, true}, {WXK_NUMPAD1, true}, {WXK_NUMPAD2, true}},
         std::nullopt},
        {"a long run does not wrap around to a small code",
         {{WXK_NUMPAD4, true}, {WXK_NUMPAD2, true}, {WXK_NUMPAD9, true}, {WXK_NUMPAD4, true},
          {WXK_NUMPAD9, true}, {WXK_NUMPAD6, true}, {WXK_NUMPAD7, true}, {WXK_NUMPAD3, true},
          {WXK_NUMPAD6, true}, {WXK_NUMPAD1, true}},
         std::nullopt},
    };
    // Shared by all rows, so digits left over from one row would spoil the next.
    EditorInput input;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        for (const Key& key : row.keys) {
            // Lists just the navigation keys the table uses. A row with another one, such as the
            // keypad's Home, needs it added here too.
            const bool digit = (key.code >= WXK_NUMPAD0 && key.code <= WXK_NUMPAD9) || key.code == WXK_NUMPAD_RIGHT ||
                               key.code == WXK_NUMPAD_BEGIN;
            EXPECT_EQ(input.altDigitKey(key.code, key.alt), digit && key.alt) << "kept keys go no further";
        }
        EXPECT_EQ(input.takeAltCharacter(), row.typed);
        EXPECT_EQ(input.takeAltCharacter(), std::nullopt) << "the next run starts without these digits";
    }
}

TEST(EditorInputTest, UpAndDownKeepTheirFirstColumnUntilAnotherKeyGoesDown)
{
    const int others[] = {WXK_LEFT, WXK_RIGHT, WXK_HOME, WXK_END, WXK_PAGEUP, WXK_NUMPAD_LEFT, 'a'};
    const int vertical[] = {WXK_UP, WXK_DOWN, WXK_NUMPAD_UP, WXK_NUMPAD_DOWN};
    EditorInput input;
    // The same input serves every round, so each round has to leave no column behind.
    for (const int other : others) {
        SCOPED_TRACE(other);
        // With nothing kept yet, the column handed in is stored and returned. Later calls return
        // the stored 40 whatever they are given.
        EXPECT_EQ(input.keepColumn(40), 40);
        for (const int key : vertical) {
            input.keyDown(key);
            EXPECT_EQ(input.keepColumn(12), 40) << "a short line moved the caret left, not the column";
        }
        input.keyDown(other);
        EXPECT_EQ(input.keepColumn(12), 12);
        // The call above stored 12 as the new column. Without forgetting it the next round would
        // get 12 instead of 40.
        input.forgetColumn();
    }
}

} // namespace
