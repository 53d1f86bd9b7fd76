/*
 * Each call tests live() before it touches the raw manager pointer. A selection set here goes
 * through setData, and a mask sets or clears flags through setStateFlag with true or false.
 */
#include "textmanager/TextManagerLinkAdapter.h"

#include "textmanager/TextManager.h"

TextManagerLinkAdapter::TextManagerLinkAdapter(TextManager* manager) : manager(manager), panel(manager) {}

std::list<std::weak_ptr<Text>> TextManagerLinkAdapter::getSelectedTexts() const
{
    return live() ? manager->getSelectedTexts() : std::list<std::weak_ptr<Text>>{};
}

void TextManagerLinkAdapter::setSelectedTexts(const std::list<std::weak_ptr<Text>>& texts)
{
    if (live())
        manager->setData(TextManagerData{texts});
}

void TextManagerLinkAdapter::setStateFlags(int mask)
{
    if (live())
        manager->setStateFlag(mask, true);
}

void TextManagerLinkAdapter::clearStateFlags(int mask)
{
    if (live())
        manager->setStateFlag(mask, false);
}

TextManagerActionObserveable& TextManagerLinkAdapter::getTextManagerActions()
{
    if (live())
        return *manager;
    // A reference must bind to something, so this member stands in; it lives as long as the
    // adapter.
    return silent;
}
