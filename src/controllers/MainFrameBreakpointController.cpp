/*
 * Receives the main frame's size and resolution signals and passes both to update, which compares
 * the classes of the new size with those of the last one. A difference, or force, sends one shared
 * change object through the breakpoint registry. The last size is the only state kept between
 * updates.
 */
#include "controllers/MainFrameBreakpointController.h"

#include "base/Constants.h"
#include "gui/BreakpointAwareness.h"

#include <wx/window.h>

#include <algorithm>
#include <map>

MainFrameBreakpointController& MainFrameBreakpointController::getInstance()
{
    static MainFrameBreakpointController controller;
    return controller;
}

void MainFrameBreakpointController::setMainFrame(AdaptiveMainFrame* mainFrame)
{
    // The old frame is disconnected only while its window lives, since its signals must not be
    // reached through a dangling pointer.
    if (AdaptiveMainFrame* previous = liveFrame()) {
        previous->getFrameActions().disconnect(MainFrameAction::SIZE_CHANGED, &MainFrameBreakpointController::onSizeChanged, this);
        previous->getFrameActions().disconnect(MainFrameAction::PPI_CHANGED, &MainFrameBreakpointController::onPpiChanged, this);
    }
    frame = mainFrame;
    frameWindow = mainFrame ? mainFrame->getFrameWindow() : nullptr;
    // findBreakpoint puts -1 into the lowest class, so a first unforced update reports a change
    // only for a size above that class.
    lastWidth = -1;
    lastHeight = -1;
    if (mainFrame) {
        mainFrame->getFrameActions().connect(MainFrameAction::SIZE_CHANGED, &MainFrameBreakpointController::onSizeChanged, this);
        mainFrame->getFrameActions().connect(MainFrameAction::PPI_CHANGED, &MainFrameBreakpointController::onPpiChanged, this);
    }
}

SlotResult MainFrameBreakpointController::onSizeChanged(MainFrameActionSlotData)
{
    update(false);
    return SlotResult::NEXT_SLOT;
}

SlotResult MainFrameBreakpointController::onPpiChanged(MainFrameActionSlotData)
{
    update(true);
    return SlotResult::NEXT_SLOT;
}

void MainFrameBreakpointController::update(bool force)
{
    AdaptiveMainFrame* mainFrame = liveFrame();
    if (!mainFrame)
        return;
    const wxSize size = mainFrame->getOuterSize();
    const int widthBreakpoint = findBreakpoint(BREAKPOINT_WIDTHS, size.x);
    const int heightBreakpoint = findBreakpoint(BREAKPOINT_HEIGHTS, size.y);
    const bool widthChanged = force || widthBreakpoint != findBreakpoint(BREAKPOINT_WIDTHS, lastWidth);
    const bool heightChanged = force || heightBreakpoint != findBreakpoint(BREAKPOINT_HEIGHTS, lastHeight);
    // Kept before anyone is told, so an update started from within a callback compares with this
    // size and does not report the same change again.
    lastWidth = size.x;
    lastHeight = size.y;
    if (!widthChanged && !heightChanged)
        return;
    const BreakpointChange change(widthChanged, widthBreakpoint, getWidthValue(widthBreakpoint), heightChanged,
                                  heightBreakpoint, getHeightValue(heightBreakpoint), force);
    BreakpointRegistry& registry = BreakpointRegistry::getInstance();
    registry.forEach([&](BreakpointAwareness& awareness) {
        awareness.setValue(change.getValue());
        awareness.onBreakpointChanged(change);
        // The callback may have taken the object out of the registry or even destroyed it, so it
        // is touched again only if it is still registered.
        if (registry.contains(&awareness))
            awareness.setBreakpoint(change.getBreakpoint());
        if (frameWindow)
            frameWindow->Refresh();
    });
}

int MainFrameBreakpointController::findBreakpoint(std::span<const int> breakpoints, int value)
{
    if (breakpoints.empty())
        return 0;
    // upper_bound finds the first entry greater than value, and the one before it is the class.
    // With entries 0, 960 and 1200, a value of 1199 gives 960 and 1200 gives 1200 itself.
    const auto above = std::upper_bound(breakpoints.begin(), breakpoints.end(), value);
    return above == breakpoints.begin() ? breakpoints.front() : *(above - 1);
}

double MainFrameBreakpointController::getWidthValue(int breakpoint)
{
    // Several narrow classes share a width: 0, 960 and 1200 all give 1280. A breakpoint missing
    // from the table stands for itself.
    static const std::map<int, double> values = {
        {0, 1280},    {960, 1280},  {1200, 1280}, {1500, 1680}, {1800, 1920}, {2100, 2240}, {2400, 2560},
        {2700, 2905}, {3000, 3250}, {3600, 3840}, {4200, 5120}, {6000, 6400}, {7200, 7680}};
    const auto found = values.find(breakpoint);
    return found != values.end() ? found->second : breakpoint;
}

double MainFrameBreakpointController::getHeightValue(int breakpoint)
{
    return breakpoint == 0 ? 1080.0 : breakpoint;
}
