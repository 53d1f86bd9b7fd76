/*
 * Lets the user drag the boundary between two groups of windows without a splitter window of its
 * own: it watches the program's mouse events and compares the pointer with the windows' screen
 * rectangles. Motion decides whether the pointer is over the grip, a press there starts a drag and
 * records the start sizes, and later events compute new sizes from those. computeSplitSizes does
 * the arithmetic without touching a window, and applySizes carries the result out. Windows are
 * held by weak references, so dropDestroyed has to run before the lists are dereferenced. Until
 * the first applied drag, a rescale gives the initial size again.
 */
#include "gui/QvInvisibleSplitter.h"

#include "gui/CursorManager.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

// Registering and unregistering both walk this list, so a type added here is also removed again in
// setActive.
const int mouseEventTypes[] = {wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEFT_DCLICK, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP};

wxPoint screenPosition(const wxMouseEvent& event)
{
    // Mouse positions are relative to the window that received the event; only screen coordinates
    // can be compared across windows.
    if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
        return window->ClientToScreen(event.GetPosition());
    return wxGetMousePosition();
}

// Dialogs float above the windows the splitter divides: a point inside a
// shown top-level window other than the sides' own is never over the grip.
bool isInsideOtherTopLevel(const wxPoint& screen, const wxWindow* side)
{
    const wxWindow* own = side ? wxGetTopLevelParent(const_cast<wxWindow*>(side)) : nullptr;
    for (const wxWindow* top : wxTopLevelWindows) {
        if (top != own && top->IsShown() && top->GetScreenRect().Contains(screen))
            return true;
    }
    return false;
}

} // namespace

// A positive distance shrinks the first side and grows the second. When applying, a clamped size
// also corrects the offset, which then holds for the windows after it and for the second side.
// With sizes 200 and 300, minimums of 50, no collapsing and a distance of 180, the first side
// stops at 50, the offset becomes 150 and the second side gets 450, so the total stays 500.
SplitSizes computeSplitSizes(int distance, const std::vector<int>& firstStart, const std::vector<int>& secondStart,
                             int total, const SplitLimits& limits, bool apply)
{
    SplitSizes result;
    const bool towardFirst = distance > 0;
    int offset = distance;
    const int maxFirst = total - limits.secondMinimum;
    const int maxSecond = total - limits.firstMinimum;
    for (const int start : firstStart) {
        const int wanted = start - offset;
        int size = wanted;
        if (wanted < limits.firstMinimum) {
            // Collapsing needs a movement toward this side. From 200 with a minimum of 50, a
            // distance of 180 gives 0 and an offset of 200, so the second side takes over the full
            // 200.
            if (limits.firstCollapsible && towardFirst) {
                size = 0;
                offset = start;
            } else {
                size = limits.firstMinimum;
                if (apply)
                    offset = start - limits.firstMinimum;
            }
        } else if (!limits.secondCollapsible) {
            if (wanted > maxFirst) {
                size = maxFirst;
                if (apply)
                    offset = start - maxFirst;
            }
        } else if (wanted > total) {
            // The offset stays as it is here: with a total of 500, starts of 200 and 300 and a
            // distance of -350, the first side gets 500 and the second, wanting -50, collapses to
            // 0 below.
            size = total;
        } else if (wanted > maxFirst && towardFirst) {
            // This reopens a collapsed second side. From 500 and 0 with a second minimum of 50, a
            // distance of 20 gives 450 here, and the second side is raised to its minimum of 50.
            size = maxFirst;
        }
        result.first.push_back(size);
    }
    for (const int start : secondStart) {
        const int wanted = start + offset;
        int size = wanted;
        if (wanted < limits.secondMinimum) {
            if (limits.secondCollapsible && !towardFirst) {
                size = 0;
                offset = -start;
            } else {
                size = limits.secondMinimum;
                if (apply)
                    offset = limits.secondMinimum - start;
            }
        } else if (!limits.firstCollapsible && wanted > maxSecond) {
            size = maxSecond;
            if (apply)
                offset = maxSecond - start;
        }
        result.second.push_back(size);
    }
    return result;
}

QvInvisibleSplitter::QvInvisibleSplitter(int orientation, bool liveResize)
    : orientation(orientation), liveResize(liveResize)
{
    registerCatchers();
    firstGrip = createScaledInt(BaseSize<int>(10));
    secondGrip = createScaledInt(BaseSize<int>(10));
    firstMinimum = createScaledInt(BaseSize<int>(0));
    secondMinimum = createScaledInt(BaseSize<int>(10));
    // -1 stands for no initial size, as applyInitialSize accepts values from 0 up.
    secondInitialSize = createScaledInt(BaseSize<int>(-1));
    firstInitialSize = createScaledInt(BaseSize<int>(-1));
    rescale();
}

QvInvisibleSplitter::~QvInvisibleSplitter()
{
    // Takes the catchers out of the global list before the object goes, and ends a running drag so
    // that the windows get their buffering back.
    setActive(false);
}

void QvInvisibleSplitter::registerCatchers()
{
    // Registered at the front one after the other, as the newest catcher goes first.
    for (const int type : mouseEventTypes)
        registerCatcher(this, type, true);
}

void QvInvisibleSplitter::setActive(bool value)
{
    if (value == active)
        return;
    active = value;
    if (active) {
        registerCatchers();
        return;
    }
    for (const int type : mouseEventTypes)
        unregisterCatcher(this, type);
    if (dragging)
        setDragging(false, wxPoint(-1, -1));
}

void QvInvisibleSplitter::addFirstWindow(wxWindow* window)
{
    addSideWindow(firstWindows, window);
}

void QvInvisibleSplitter::addSecondWindow(wxWindow* window)
{
    addSideWindow(secondWindows, window);
}

void QvInvisibleSplitter::addSideWindow(std::vector<wxWeakRef<wxWindow>>& side, wxWindow* window)
{
    side.emplace_back(window);
    if (window->IsDoubleBuffered())
        return;
    // Only windows that were not double buffered are listed, because the end of a drag switches
    // buffering off for the whole list. A parent shared by several windows may be listed
    // repeatedly, which merely sets the same value again.
    bufferedWindows.emplace_back(window);
    if (window->GetParent())
        addBufferedWindow(window->GetParent());
}

void QvInvisibleSplitter::addBufferedWindow(wxWindow* window)
{
    if (!window->IsDoubleBuffered())
        bufferedWindows.emplace_back(window);
}

void QvInvisibleSplitter::addLayoutSizer(wxSizer* sizer)
{
    const auto same = [sizer](const LayoutSizer& entry) { return entry.sizer == sizer; };
    // A sizer cannot be weakly referenced, so its containing window is kept as the sign that it
    // still exists. The sizer must therefore already belong to a window when added, or
    // dropDestroyed removes the entry.
    if (std::none_of(layoutSizers.begin(), layoutSizers.end(), same))
        layoutSizers.push_back({sizer, sizer->GetContainingWindow()});
}

void QvInvisibleSplitter::setFirstMinimum(const BaseSize<int>& value, bool collapsible)
{
    bindInt(firstMinimum, value);
    firstCollapsible = collapsible;
}

void QvInvisibleSplitter::setSecondMinimum(const BaseSize<int>& value, bool collapsible)
{
    bindInt(secondMinimum, value);
    secondCollapsible = collapsible;
}

double QvInvisibleSplitter::getScale()
{
    if (auto* scaled = dynamic_cast<PPISupport*>(wxWindow::FindWindowById(mainWindowId)))
        return scaled->getScale();
    return 1.0;
}

void QvInvisibleSplitter::dropDestroyed()
{
    const auto gone = [](const wxWeakRef<wxWindow>& window) { return !window; };
    std::erase_if(firstWindows, gone);
    std::erase_if(secondWindows, gone);
    std::erase_if(bufferedWindows, gone);
    std::erase_if(layoutSizers, [](const LayoutSizer& entry) { return !entry.owner; });
}

bool QvInvisibleSplitter::isOverGrip(const wxPoint& screen) const
{
    if (!isSplitting())
        return false;
    const bool vertical = orientation == wxVERTICAL;
    // The cross axis runs along the boundary: for wxVERTICAL it is y, and the boundary moves in x.
    // The first window of each side that spans the pointer there is the one measured.
    const int cross = vertical ? screen.y : screen.x;
    const auto spans = [&](const wxWeakRef<wxWindow>& window) {
        if (!window)
            return false;
        const wxRect rect = window->GetScreenRect();
        const int from = vertical ? rect.y : rect.x;
        return from <= cross && cross <= from + (vertical ? rect.height : rect.width);
    };
    const auto first = std::find_if(firstWindows.begin(), firstWindows.end(), spans);
    const auto second = std::find_if(secondWindows.begin(), secondWindows.end(), spans);
    if (first == firstWindows.end() || second == secondWindows.end())
        return false;
    if (isInsideOtherTopLevel(screen, first->get()))
        return false;
    const wxRect a = (*first)->GetScreenRect();
    const wxRect b = (*second)->GetScreenRect();
    const int farEdge = along(a.GetPosition()) + along(a.GetSize());
    const int main = along(screen);
    // Both ends count. If the first window ends at 200, the second begins at 204 and both grips
    // are 10, positions 189 to 214 are over the grip.
    return farEdge - 1 - *firstGrip <= main && main <= along(b.GetPosition()) + *secondGrip;
}

void QvInvisibleSplitter::updateCursor()
{
    CursorManager& cursors = CursorManager::getInstance();
    // During a drag the cursor stays wherever the pointer goes. A mere hover must not take it from
    // another owner, nor while the left button is held for something else.
    const bool wanted = dragging || (!cursorShown && !cursors.hasOwner() && overGrip && !wxGetMouseState().LeftIsDown());
    if (wanted) {
        if (orientation == wxVERTICAL)
            cursors.setSizeWECursor(nullptr, this);
        else
            cursors.setSizeNSCursor(nullptr, this);
        cursorShown = true;
    } else if (cursorShown) {
        cursors.resetCursor(this);
        cursorShown = false;
    }
}

// Returns true for events it leaves alone and false for those it uses up, such as the press that
// starts a drag and the motion during it.
bool QvInvisibleSplitter::catchGlobalEvent(wxEvent& event)
{
    auto* mouse = dynamic_cast<wxMouseEvent*>(&event);
    if (mouse == nullptr || !isSplitting())
        return true;
    dropDestroyed();
    const wxEventType type = event.GetEventType();
    const wxPoint screen = screenPosition(*mouse);
    if (type == wxEVT_ENTER_WINDOW)
        return !dragging;
    if (type == wxEVT_MOTION) {
        overGrip = isOverGrip(screen);
        updateCursor();
        if (!dragging) {
            updateCursor();
            return true;
        }
        if (!mouse->LeftIsDown()) {
            // The release happened where no event reached the program.
            setDragging(false, screen);
            return true;
        }
        // The boundary follows the pointer in steps of two pixels.
        if ((along(dragStart) - along(screen)) % 2 == 0)
            dragTo(screen, liveResize);
        // Motion at an odd distance is used up as well: from a start at 300, a pointer at 293
        // changes nothing and one at 292 moves the boundary by 8.
        return false;
    }
    if (type == wxEVT_LEFT_DOWN) {
        // overGrip comes from the last motion event; the press itself does not test the position
        // again.
        if (!overGrip)
            return true;
        setDragging(true, screen);
        return false;
    }
    if (type == wxEVT_LEFT_UP && dragging) {
        // Without live resizing the motions have changed no window, so the release applies the
        // whole distance at once.
        if (!liveResize)
            dragTo(screen, true);
        setDragging(false, screen);
        return false;
    }
    return true;
}

void QvInvisibleSplitter::setDragging(bool value, const wxPoint& screen)
{
    dropDestroyed();
    if (value) {
        dragStart = screen;
        // Sizes are recorded once per drag and each step is computed from them, not from the
        // previous step. A boundary held at a minimum therefore meets the pointer again when it
        // comes back.
        startSizes.clear();
        for (const auto* side : {&firstWindows, &secondWindows})
            for (const wxWeakRef<wxWindow>& window : *side)
                startSizes.emplace(window.get(), along(window->GetSize()));
        for (const wxWeakRef<wxWindow>& window : bufferedWindows)
            window->SetDoubleBuffered(true);
        dragging = true;
        updateCursor();
        return;
    }
    dragStart = wxPoint(-1, -1);
    startSizes.clear();
    for (const wxWeakRef<wxWindow>& window : bufferedWindows)
        window->SetDoubleBuffered(false);
    // The order matters: with dragging still true this call leaves cursorShown set, so the call
    // after dragging is cleared finds it set and resets the cursor.
    updateCursor();
    dragging = false;
    updateCursor();
}

void QvInvisibleSplitter::dragTo(const wxPoint& screen, bool apply)
{
    dropDestroyed();
    if (firstWindows.empty() || secondWindows.empty())
        return;
    // Windows added during the drag have no start size and wait for the next one.
    const auto started = [this](const std::vector<wxWeakRef<wxWindow>>& side, std::vector<wxWindow*>& windows,
                                std::vector<int>& sizes) {
        for (const wxWeakRef<wxWindow>& window : side) {
            if (const auto found = startSizes.find(window.get()); found != startSizes.end()) {
                windows.push_back(window.get());
                sizes.push_back(found->second);
            }
        }
    };
    std::vector<wxWindow*> firsts, seconds;
    std::vector<int> firstStart, secondStart;
    started(firstWindows, firsts, firstStart);
    started(secondWindows, seconds, secondStart);
    // Only the front window of each side enters the total, so the windows of one side are expected
    // to share the same extent rather than to follow one another along the moving axis.
    const int total = along(firstWindows.front()->GetSize()) + along(secondWindows.front()->GetSize());
    const SplitLimits limits{*firstMinimum, firstCollapsible, *secondMinimum, secondCollapsible};
    // A pointer moved from 300 to 280 gives a distance of 20: the first side loses 20 and the
    // second gains 20.
    const SplitSizes sizes =
        computeSplitSizes(along(dragStart) - along(screen), firstStart, secondStart, total, limits, apply);
    std::vector<Target> targets;
    for (size_t i = 0; i < firsts.size(); ++i)
        targets.push_back({firsts[i], sizes.first[i]});
    for (size_t i = 0; i < seconds.size(); ++i)
        targets.push_back({seconds[i], sizes.second[i]});
    if (!targets.empty() && apply)
        applySizes(targets);
}

void QvInvisibleSplitter::applySizes(const std::vector<Target>& targets)
{
    wxWindow* frozen = freezeWindowId != -1 ? wxWindow::FindWindowById(freezeWindowId) : nullptr;
    if (frozen)
        frozen->Freeze();
    // With wxSIZE_USE_EXISTING a coordinate of -1 means unchanged, so the windows keep their
    // positions here.
    for (const Target& target : targets)
        target.window->SetSize(wxRect(wxPoint(-1, -1), sizeAlong(target.size)), wxSIZE_USE_EXISTING);
    // Sizers lay out by minimum size, so this must come before the Layout calls below, which could
    // otherwise undo the new sizes.
    for (const Target& target : targets)
        target.window->SetMinSize(sizeAlong(target.size));
    for (const LayoutSizer& entry : layoutSizers)
        entry.sizer->Layout();
    std::vector<wxWindow*> refreshed;
    for (const Target& target : targets) {
        if (std::find(refreshed.begin(), refreshed.end(), target.window.get()) == refreshed.end()) {
            refreshed.push_back(target.window.get());
            target.window->Refresh();
        }
    }
    if (frozen)
        frozen->Thaw();
    // From now on afterRescale leaves the sizes alone instead of returning to the initial ones.
    resizedByUser = true;
}

void QvInvisibleSplitter::afterRescale()
{
    if (!resizedByUser)
        applyInitialSize();
}

void QvInvisibleSplitter::applyInitialSize()
{
    dropDestroyed();
    const auto give = [this](const std::vector<wxWeakRef<wxWindow>>& side, int size) {
        for (const wxWeakRef<wxWindow>& window : side) {
            window->SetSize(wxRect(wxPoint(-1, -1), sizeAlong(size)), wxSIZE_USE_EXISTING);
            window->SetMinSize(sizeAlong(size));
        }
    };
    // The second side's initial size takes precedence, and only one side is sized. The minimum
    // still holds: an initial size of 5 with a minimum of 10 gives 10. If both values are
    // negative, nothing changes.
    if (*secondInitialSize >= 0)
        give(secondWindows, std::max(*secondMinimum, *secondInitialSize));
    else if (*firstInitialSize >= 0)
        give(firstWindows, std::max(*firstMinimum, *firstInitialSize));
}
