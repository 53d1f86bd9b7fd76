// The editor's input state on its own: a drag from its press to its end,
// what hovering changes in the picture, and the anchor of selection steps.
#include "editor/EditorInput.h"

#include "data/Text.h"
#include "text/FakeMeasurer.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <memory>
#include <vector>

namespace {

TEST(EditorInputTest, ADragForgetsItsPlaceAndItsAutoscrollWhenItEnds)
{
    wxEvtHandler owner;
    EditorInput input;
    input.autoscrollTimer.SetOwner(&owner);
    EXPECT_FALSE(input.followsPointer());
    EXPECT_FALSE(input.endDrag());

    input.press(wxPoint(10, 10));
    input.startDrag(wxPoint(30, 10));
    EXPECT_TRUE(input.isDragging());
    EXPECT_TRUE(input.followsPointer());
    EXPECT_TRUE(input.dragReaches(5));
    EXPECT_FALSE(input.dragReaches(5));
    EXPECT_TRUE(input.dragReaches(6));
    input.autoscrollTimer.Start(1000);
    EXPECT_TRUE(input.endDrag());
    EXPECT_FALSE(input.isDragging());
    EXPECT_FALSE(input.followsPointer());
    EXPECT_FALSE(input.autoscrollTimer.IsRunning());

    // The next drag reaches the place the last one ended at anew.
    input.startDrag(wxPoint(30, 10));
    EXPECT_TRUE(input.followsPointer());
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
    const std::vector<std::shared_ptr<Passage>> hit{std::make_shared<Selection>(text, Range(0, 3))};
    const std::vector<std::shared_ptr<Passage>> none;
    struct Step {
        const char* what;
        const std::vector<std::shared_ptr<Passage>>* hits; // null: the pointer leaves
        bool onMarker;
        bool onLabel;
        bool onHandle;
        bool changed;
    };
    const Step steps[] = {
        {"over plain text", &none, false, false, false, false},
        {"onto a marker", &none, true, false, false, true},
        {"still on it", &none, true, false, false, false},
        {"out of the window from the marker", nullptr, false, false, false, true},
        {"back over plain text", &none, false, false, false, false},
        {"onto a handle", &none, false, false, true, true},
        {"off it", &none, false, false, false, true},
        {"onto a label", &none, false, true, false, true},
        {"off it", &none, false, false, false, true},
        {"onto a coding bar", &hit, false, false, false, true},
        {"along the same bar", &hit, false, false, false, false},
        {"out of the window from the bar", nullptr, false, false, false, true},
        {"out again", nullptr, false, false, false, false},
    };
    EditorInput input;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.hits) {
            input.setPointer(wxPoint(5, 5));
            EXPECT_EQ(input.hover(*step.hits, step.onMarker, step.onLabel, step.onHandle), step.changed);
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
    FakeMeasurer measurer;
    const auto text = std::make_shared<Text>(L"Interview", std::vector<std::wstring>{L"One.", L"Two."}, nullptr,
                                             nullptr);
    Block* chain = new Block(text, 0, text->getLength(), 0, &measurer, testFont(), false, -1, 4, 5);
    chain->splitIntoParagraphs();
    while (chain->getPrev())
        chain = chain->getPrev();

    EditorInput input;
    EXPECT_TRUE(input.takeSelectionsCreated());
    EXPECT_FALSE(input.takeSelectionsCreated());
    EXPECT_EQ(input.anchorBlock(chain), nullptr);

    const SelectionList selections{std::make_shared<Selection>(text, Range(0, 2))};
    input.setAnchor(text.get(), text->getLength(), selections);
    EXPECT_FALSE(input.newAnchor);
    EXPECT_EQ(input.savedSelections, selections);
    EXPECT_EQ(input.anchorBlock(chain), Block::blockAtPosition(chain, text.get(), text->getLength()));
    EXPECT_EQ(input.getAnchorPosition(), text->getLength());
    EXPECT_FALSE(input.takeSelectionsCreated());

    input.resetSelectionStep();
    EXPECT_TRUE(input.newAnchor);
    EXPECT_TRUE(input.savedSelections.empty());
    EXPECT_EQ(input.anchorBlock(chain), nullptr);
    EXPECT_EQ(input.getAnchorPosition(), -1);
    EXPECT_TRUE(input.takeSelectionsCreated());
    EXPECT_FALSE(input.takeSelectionsCreated());
    Block::deleteChain(chain);
}

} // namespace
