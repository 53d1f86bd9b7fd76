/*
 * Keeps each registered element's copy of the style in step with the registry's. A change passes
 * through distribute in two passes, storing the style everywhere before the first callback runs,
 * while unregistered elements read the registry directly.
 */
#include "gui/ElementStyleAwareness.h"

ElementStyleAwareness::ElementStyleAwareness()
    : previousStyle(ElementStyleRegistry::getInstance().getStyle()),
      currentStyle(previousStyle)
{
}

ElementStyleAwareness::~ElementStyleAwareness()
{
    unregisterElement();
}

void ElementStyleAwareness::registerElement(bool priority)
{
    if (registered)
        return;
    ElementStyleRegistry& registry = ElementStyleRegistry::getInstance();
    // The style may have changed since construction, unheard.
    currentStyle = registry.getStyle();
    if (priority)
        registry.addPriorityElement(this);
    else
        registry.addElement(this);
    registered = true;
}

void ElementStyleAwareness::unregisterElement()
{
    if (!registered)
        return;
    ElementStyleRegistry::getInstance().removeElement(this);
    registered = false;
}

int ElementStyleAwareness::getElementStyle() const
{
    return registered ? currentStyle : ElementStyleRegistry::getInstance().getStyle();
}

void ElementStyleAwareness::storeElementStyle(int style)
{
    // Shifts even when the style repeats: from 2, storing 1 gives previous 2 and current 1, and
    // storing 1 again makes both 1.
    previousStyle = currentStyle;
    currentStyle = style;
}

ElementStyleRegistry& ElementStyleRegistry::getInstance()
{
    // Built on first use. Each element's constructor calls this, so the registry outlives even
    // elements with static lifetime, whose destructors may still unregister.
    static ElementStyleRegistry registry;
    return registry;
}

void ElementStyleRegistry::addPriorityElement(ElementStyleAwareness* element)
{
    if (!contains(element))
        priorityElements.append(element);
}

void ElementStyleRegistry::addElement(ElementStyleAwareness* element)
{
    if (!contains(element))
        ordinaryElements.append(element);
}

void ElementStyleRegistry::removeElement(ElementStyleAwareness* element)
{
    // An element does not record which group it joined, so both lists are asked.
    priorityElements.remove(element);
    ordinaryElements.remove(element);
}

void ElementStyleRegistry::distribute(const ElementStyleChange& change,
                                      const std::function<void(ElementStyleAwareness&)>& afterEach)
{
    // Set before any callback, so an element registering during the walk copies the new style.
    style = change.getStyle();
    const auto store = [&](ElementStyleAwareness& element) { element.storeElementStyle(style); };
    priorityElements.forEach(store);
    ordinaryElements.forEach(store);
    const auto tell = [&](ElementStyleAwareness& element) {
        element.onElementStyleChanged(change);
        // The callback may have unregistered or destroyed the element; contains takes only its
        // address, so afterEach is skipped for one that left.
        if (afterEach && contains(&element))
            afterEach(element);
    };
    priorityElements.forEach(tell);
    ordinaryElements.forEach(tell);
}
