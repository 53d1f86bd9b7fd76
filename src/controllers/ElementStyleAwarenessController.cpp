/*
 * Holds the width breakpoint last reported and turns it into the element style, which itself lives
 * in ElementStyleRegistry. Breakpoint changes and changes of the preference meet in
 * applyElementStyle, which works out the style and has the registry distribute it. Only the
 * preference path goes on to lay out the main frame and resize the tool bar's icons. Frame and
 * tool bar are plain pointers paired with weak window references, which are tested before a call.
 */
#include "controllers/ElementStyleAwarenessController.h"

#include "base/Constants.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/PPISupport.h"

#include <wx/event.h>
#include <wx/window.h>

#include <vector>

ElementStyleAwarenessController& ElementStyleAwarenessController::getInstance()
{
    static ElementStyleAwarenessController controller;
    return controller;
}

ElementStyleAwarenessController::ElementStyleAwarenessController()
{
    listenToPreferences();
}

void ElementStyleAwarenessController::listenToPreferences()
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    // Removed before it is added, so that calling this from the constructor and again from
    // setMainFrame leaves one registration.
    preferences.removeObserver(this, SPACE_SAVING_MODE);
    preferences.addObserver(this, SPACE_SAVING_MODE);
}

int ElementStyleAwarenessController::getElementStyle() const
{
    return ElementStyleRegistry::getInstance().getStyle();
}

void ElementStyleAwarenessController::setMainFrame(AdaptiveMainFrame* mainFrame)
{
    frame = mainFrame;
    frameWindow = mainFrame ? mainFrame->getFrameWindow() : nullptr;
    listenToPreferences();
}

void ElementStyleAwarenessController::setToolBar(AdaptiveToolBar* bar)
{
    toolBar = bar;
    toolBarWindow = dynamic_cast<wxWindow*>(bar);
    // An empty toolBarWindow alone could mean a destroyed window or a tool bar that never was one;
    // this flag tells the two apart.
    toolBarIsWindow = toolBarWindow.get() != nullptr;
}

int ElementStyleAwarenessController::computeElementStyle(int breakpoint) const
{
    AdaptiveMainFrame* mainFrame = liveFrame();
    // With a scale of 1.5 the limits are 1800 and 2250: breakpoint 1800 gives 0, 2100 gives 1 and
    // 2400 gives 2. Without a live frame the main scale stands in.
    const double scale = mainFrame ? mainFrame->getFrameScale() : PPISupport::getMainScale();
    if (breakpoint <= static_cast<int>(1200 * scale))
        return 0;
    return breakpoint > static_cast<int>(1500 * scale) ? 2 : 1;
}

void ElementStyleAwarenessController::applyElementStyle(int cause, bool force)
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    const bool spaceSaving = preferences.getBool(SPACE_SAVING_MODE);
    // Taken from the width alone at first, so the notices below also tell the dialog the option
    // matters while it is switched on and the final style is 0.
    int style = computeElementStyle(widthBreakpoint);
    // The preferences dialog shows the option enabled only where it can matter.
    if (style > 0)
        preferences.notifyKind2(SPACE_SAVING_MODE);
    else
        preferences.notifyKind1(SPACE_SAVING_MODE);
    if (spaceSaving)
        style = 0;
    ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
    // Setting the preference in a narrow window ends here, since the style is 0 either way;
    // preferenceChanged still lays out the frame afterwards.
    if (style == registry.getStyle() && !force)
        return;
    // Weak, because an element's reaction to the new style may destroy a parent collected earlier.
    std::vector<wxWeakRef<wxWindow>> parents;
    registry.distribute(ElementStyleChange(style, cause), [&](ElementStyleAwareness& element) {
        if (cause != ElementStyleChange::SPACE_SAVING_MODE_SET)
            return;
        const auto* window = dynamic_cast<wxWindow*>(&element);
        wxWindow* parent = window ? window->GetParent() : nullptr;
        if (parent && std::none_of(parents.begin(), parents.end(), [parent](const auto& p) { return p.get() == parent; }))
            parents.emplace_back(parent);
    });
    // Queued, so each parent lays out once after all its children changed.
    for (const auto& parent : parents) {
        if (!parent)
            continue;
        // Carries the parent's present size: nothing is resized, the event only makes its size
        // handler run again.
        wxSizeEvent event(parent->GetSize(), parent->GetId());
        event.SetEventObject(parent.get());
        wxPostEvent(parent->GetEventHandler(), event);
    }
}

void ElementStyleAwarenessController::onBreakpointChanged(const BreakpointChange& change)
{
    if (!change.isChanged())
        return;
    // Stored before the call, which reads it; a later change of the preference works from the same
    // value.
    widthBreakpoint = change.getBreakpoint();
    applyElementStyle(ElementStyleChange::WIDTH_BREAKPOINT, change.isForced());
}

// applyElementStyle sends its notices for the very key observed here, so acting on them would make
// it call itself again and again.
void ElementStyleAwarenessController::preferenceChanged(const wxString&, PreferenceChange kind)
{
    // Kinds 1 and 2 are this controller's own notices.
    if (kind != PreferenceChange::Set)
        return;
    applyElementStyle(ElementStyleChange::SPACE_SAVING_MODE_SET, false);
    AdaptiveMainFrame* mainFrame = liveFrame();
    if (!mainFrame)
        return;
    wxWindow* window = mainFrame->getFrameWindow();
    // Frozen across both steps, so the window repaints once with the new layout and icon width.
    window->Freeze();
    mainFrame->relayout();
    if (toolBar && (toolBarWindow || !toolBarIsWindow))
        toolBar->updateIconWidth();
    window->Thaw();
}
