#include "app/AppEventFilter.h"
#include "managers/DragState.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

struct RecordingDrag : Dragable {
    explicit RecordingDrag(int type) : type(type) {}
    int getDragType() override { return type; }
    void dragFinished() override { ++finished; }
    int type;
    int finished = 0;
};

class DragStateTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Leaves the process-wide state empty for the next test.
        if (getCurrentDrag())
            clearCurrentDrag();
    }
};

} // namespace

// Each row runs operations on two drags of type 0 ("set A", "set B",
// "finish", "clear") and checks what the state answers afterwards.
TEST_F(DragStateTest, OperationSequences)
{
    struct Row {
        const char* ops;
        char current; // 'A', 'B' or '-'
        bool active;
        bool activeOfType0;
        bool currentOfType0;
        int finishedA;
        int finishedB;
    };
    const Row rows[] = {
        // A release nobody took: the object stays for the window handlers.
        {"set A;finish", 'A', false, false, true, 1, 0},
        // The next press forgets it and tells it a second time.
        {"set A;finish;clear", '-', false, false, false, 2, 0},
        // A drop target took it while dragging.
        {"set A;clear", '-', false, false, false, 1, 0},
        // Replacing a drag does not tell the first object.
        {"set A;set B", 'B', true, true, true, 0, 0},
        {"set A", 'A', true, true, true, 0, 0},
        // An empty state calls nothing.
        {"clear;finish", '-', false, false, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ops);
        RecordingDrag a(codeDragType), b(codeDragType);
        std::stringstream ops(row.ops);
        for (std::string op; std::getline(ops, op, ';');) {
            if (op == "set A")
                setCurrentDrag(&a);
            else if (op == "set B")
                setCurrentDrag(&b);
            else if (op == "finish")
                finishCurrentDrag();
            else if (op == "clear")
                clearCurrentDrag();
        }
        Dragable* expected = row.current == 'A' ? &a : row.current == 'B' ? static_cast<Dragable*>(&b) : nullptr;
        EXPECT_EQ(getCurrentDrag(), expected);
        EXPECT_EQ(isDragActive(), row.active);
        EXPECT_EQ(isActiveDragOfType(codeDragType), row.activeOfType0);
        EXPECT_EQ(isCurrentDragOfType(codeDragType), row.currentOfType0);
        // Type 1 is never used.
        EXPECT_FALSE(isActiveDragOfType(1));
        EXPECT_FALSE(isCurrentDragOfType(1));
        EXPECT_EQ(a.finished, row.finishedA);
        EXPECT_EQ(b.finished, row.finishedB);
        if (getCurrentDrag())
            clearCurrentDrag();
    }
}

TEST_F(DragStateTest, ClearOnEmptyStateLeavesTheActiveFlag)
{
    RecordingDrag a(groupDragType);
    setCurrentDrag(&a);
    clearCurrentDrag();
    clearCurrentDrag();
    EXPECT_EQ(a.finished, 1);
    EXPECT_FALSE(isDragActive());
    EXPECT_FALSE(isCurrentDragOfType(groupDragType));
}

// A dragged object destroyed by a rebuild after its release (or during the
// drag) must not stay in the state: the next press would call it.
TEST_F(DragStateTest, DestroyedDragLeavesTheState)
{
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "released" : "dragging");
        auto gone = std::make_unique<RecordingDrag>(textDragType);
        setCurrentDrag(gone.get());
        if (released)
            finishCurrentDrag();
        gone.reset();
        EXPECT_EQ(getCurrentDrag(), nullptr);
        EXPECT_FALSE(isDragActive());
        clearCurrentDrag(); // the next press: nothing to call
        EXPECT_EQ(getCurrentDrag(), nullptr);
    }
    // Destroying another object leaves the current drag alone.
    RecordingDrag kept(memberDragType);
    setCurrentDrag(&kept);
    { RecordingDrag other(memberDragType); }
    EXPECT_EQ(getCurrentDrag(), &kept);
    EXPECT_TRUE(isActiveDragOfType(memberDragType));
}

// The event filter's view: it finishes a drag on the release and forgets it
// on the next press.
TEST_F(DragStateTest, FilterHookDrivesTheState)
{
    RecordingDrag a(codeDragType);
    DragState& hook = getLabelDragState();
    EXPECT_FALSE(hook.hasCurrentDrag());
    setCurrentDrag(&a);
    hook.finishCurrentDrag();
    EXPECT_TRUE(hook.hasCurrentDrag());
    EXPECT_FALSE(isDragActive());
    hook.clearCurrentDrag();
    EXPECT_FALSE(hook.hasCurrentDrag());
    EXPECT_EQ(a.finished, 2);
}
