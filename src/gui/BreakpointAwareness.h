// Width and height breakpoints of the main window: the main window's outer
// size falls into fixed classes, and objects that lay themselves out by those
// classes derive from BreakpointAwareness. They are registered for their whole
// lifetime in the process-wide BreakpointRegistry, which the breakpoint
// controller walks when a class changes.
#pragma once

#include "gui/RegisteredList.h"

#include <functional>

class BreakpointChange {
public:
    BreakpointChange(bool widthChanged, int widthBreakpoint, double widthValue, bool heightChanged,
                     int heightBreakpoint, double heightValue, bool forced)
        : widthChanged(widthChanged), widthBreakpoint(widthBreakpoint), widthValue(widthValue),
          heightChanged(heightChanged), heightBreakpoint(heightBreakpoint), heightValue(heightValue),
          forced(forced)
    {
    }

    // The width breakpoint differs from the previous one, or the change is forced.
    bool isChanged() const { return widthChanged; }
    int getBreakpoint() const { return widthBreakpoint; }
    // The nominal screen width of the width breakpoint.
    double getValue() const { return widthValue; }
    bool isHeightChanged() const { return heightChanged; }
    int getHeightBreakpoint() const { return heightBreakpoint; }
    double getHeightValue() const { return heightValue; }
    // Sent after a change of the screen resolution, whether or not a class changed.
    bool isForced() const { return forced; }

private:
    bool widthChanged;
    int widthBreakpoint;
    double widthValue;
    bool heightChanged;
    int heightBreakpoint;
    double heightValue;
    bool forced;
};

class BreakpointAwareness {
public:
    // Registers with the registry, appended behind the objects already there.
    BreakpointAwareness();
    BreakpointAwareness(const BreakpointAwareness&) = delete;
    BreakpointAwareness& operator=(const BreakpointAwareness&) = delete;
    virtual ~BreakpointAwareness();

    // The width breakpoint and its nominal width last delivered (0 before).
    int getBreakpoint() const { return breakpoint; }
    void setBreakpoint(int value) { breakpoint = value; }
    double getValue() const { return value; }
    void setValue(double nominalWidth) { value = nominalWidth; }

    // Told of every change; during the call getValue is already the new
    // nominal width while getBreakpoint is still the previous breakpoint.
    virtual void onBreakpointChanged(const BreakpointChange& change);

private:
    int breakpoint = 0;
    double value = 0.0;
};

// The breakpoint-aware objects in registration order. GUI thread only.
class BreakpointRegistry {
public:
    static BreakpointRegistry& getInstance();

    void addAwareness(BreakpointAwareness* awareness) { objects.append(awareness); }
    void removeAwareness(BreakpointAwareness* awareness) { objects.remove(awareness); }
    bool contains(const BreakpointAwareness* awareness) const { return objects.contains(awareness); }

    // Calls visit with every registered object in order; an object removed
    // meanwhile is skipped, one added meanwhile waits for the next walk.
    void forEach(const std::function<void(BreakpointAwareness&)>& visit) const { objects.forEach(visit); }

private:
    RegisteredList<BreakpointAwareness> objects;
};
