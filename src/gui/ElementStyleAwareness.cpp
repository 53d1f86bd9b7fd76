#include "gui/ElementStyleAwareness.h"

#include <algorithm>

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

void ElementStyleAwareness::setElementStyle(const ElementStyleChange& change)
{
    previousStyle = currentStyle;
    currentStyle = change.getStyle();
    onElementStyleChanged(change);
}

ElementStyleRegistry& ElementStyleRegistry::getInstance()
{
    static ElementStyleRegistry registry;
    return registry;
}

void ElementStyleRegistry::addPriorityElement(ElementStyleAwareness* element)
{
    if (members.insert(element).second)
        priorityElements.push_back(element);
}

void ElementStyleRegistry::addElement(ElementStyleAwareness* element)
{
    if (members.insert(element).second)
        ordinaryElements.insert(ordinaryElements.begin(), element);
}

void ElementStyleRegistry::removeElement(ElementStyleAwareness* element)
{
    members.erase(element);
    std::erase(priorityElements, element);
    std::erase(ordinaryElements, element);
}

void ElementStyleRegistry::distribute(const ElementStyleChange& change,
                                      const std::function<void(ElementStyleAwareness&)>& afterEach)
{
    // Work on a snapshot: a rescale may create or destroy elements.
    std::vector<ElementStyleAwareness*> snapshot = priorityElements;
    snapshot.insert(snapshot.end(), ordinaryElements.begin(), ordinaryElements.end());
    for (ElementStyleAwareness* element : snapshot) {
        if (!contains(element))
            continue;
        element->setElementStyle(change);
        if (afterEach && contains(element))
            afterEach(*element);
    }
    style = change.getStyle();
}
