#include "textmanager/TextManagerLinkAdapter.h"

#include "textmanager/TextManager.h"

TextManagerLinkAdapter::TextManagerLinkAdapter(TextManager* manager) : manager(manager) {}

std::list<std::weak_ptr<Text>> TextManagerLinkAdapter::getSelectedTexts() const
{
    return manager ? manager->getSelectedTexts() : std::list<std::weak_ptr<Text>>{};
}

void TextManagerLinkAdapter::setSelectedTexts(const std::list<std::weak_ptr<Text>>& texts)
{
    if (manager)
        manager->setData(TextManagerData{texts});
}

void TextManagerLinkAdapter::setStateFlags(int mask)
{
    if (manager)
        manager->setStateFlag(mask, true);
}

void TextManagerLinkAdapter::clearStateFlags(int mask)
{
    if (manager)
        manager->setStateFlag(mask, false);
}

TextManagerActionObserveable& TextManagerLinkAdapter::getTextManagerActions()
{
    if (manager)
        return *manager;
    return silent;
}
