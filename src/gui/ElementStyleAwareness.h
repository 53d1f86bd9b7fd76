// Element styles: the size class 0 (compact), 1 or 2 (wide) in which the whole
// interface is laid out. Everything whose look depends on it derives from
// ElementStyleAwareness and registers in the process-wide ElementStyleRegistry;
// the element style controller computes the style from the main window's
// width and hands every change to the registry, which tells the elements.
#pragma once

#include "gui/RegisteredList.h"

#include <functional>

class ElementStyleChange {
public:
    // Why the style was recomputed.
    enum Cause { WIDTH_BREAKPOINT = 0, SPACE_SAVING_MODE_SET = 1 };

    ElementStyleChange(int style, int cause) : style(style), cause(cause) {}
    int getStyle() const { return style; }
    int getCause() const { return cause; }

private:
    int style;
    int cause;
};

class ElementStyleAwareness {
public:
    // The current style is the registry's; not registered yet.
    ElementStyleAwareness();
    ElementStyleAwareness(const ElementStyleAwareness&) = delete;
    ElementStyleAwareness& operator=(const ElementStyleAwareness&) = delete;
    // Leaves the registry, so it never calls a destroyed element.
    virtual ~ElementStyleAwareness();

    // Joins the registry once: the priority group (told first; only the font
    // table uses it, so fonts have their new sizes before any widget measures
    // text) or the ordinary group. Later calls do nothing.
    void registerElement(bool priority = false);
    void unregisterElement();
    bool isRegistered() const { return registered; }

    // The style the element lays itself out in. An element that has not
    // registered hears of no change, so it reads the registry's current style
    // instead of the one it was built in.
    int getElementStyle() const;
    int getPreviousElementStyle() const { return previousStyle; }

protected:
    virtual void onElementStyleChanged(const ElementStyleChange& change) = 0;

private:
    friend class ElementStyleRegistry;
    // The registry stores the new style in every element before it tells any.
    void storeElementStyle(int style);

    int previousStyle;
    int currentStyle;
    bool registered = false;
};

// The registered elements and the current style. GUI thread only.
class ElementStyleRegistry {
public:
    // The style every element starts in until the first computed one.
    static constexpr int initialStyle = 2;

    static ElementStyleRegistry& getInstance();

    int getStyle() const { return style; }
    // Appends to the priority or the ordinary group, so each group is told in
    // the order its elements registered. Nothing when already present.
    void addPriorityElement(ElementStyleAwareness* element);
    void addElement(ElementStyleAwareness* element);
    void removeElement(ElementStyleAwareness* element);
    bool contains(const ElementStyleAwareness* element) const
    {
        return priorityElements.contains(element) || ordinaryElements.contains(element);
    }

    // Makes the change's style current, stores it in every element, then tells
    // each element, the priority group first, and calls afterEach with each
    // element told. So whatever the order, an element that measures another
    // while it is told (a list measuring its rows by a label of its own) finds
    // the new style there. An element removed (or destroyed) while the change
    // goes round is not told any more; one added to a group already being
    // walked starts in the new style and hears of the next change.
    void distribute(const ElementStyleChange& change,
                    const std::function<void(ElementStyleAwareness&)>& afterEach = {});

private:
    RegisteredList<ElementStyleAwareness> priorityElements;
    RegisteredList<ElementStyleAwareness> ordinaryElements;
    int style = initialStyle;
};
