#include "tableview/VisibilitySwitcher.h"

#include <wx/sizer.h>
#include <wx/window.h>

int VisibilitySwitcher::newGroupId()
{
    static int last = 0;
    return ++last;
}

template <class Apply>
void VisibilitySwitcher::walk(const Apply& visible)
{
    // Copies of each list: a member added or removed while it is shown does
    // not disturb the walk.
    for (const auto& [group, members] : windows)
        for (wxWindow* window : std::vector<wxWindow*>(members))
            window->Show(visible(group));
    for (const auto& [group, members] : sizerItems)
        for (wxSizerItem* item : std::vector<wxSizerItem*>(members))
            item->Show(visible(group));
    for (const auto& [group, members] : sizers)
        for (wxSizer* sizer : std::vector<wxSizer*>(members))
            sizer->ShowItems(visible(group));
}

void VisibilitySwitcher::showGroup(int id)
{
    walk([id](int group) { return group == id; });
}

void VisibilitySwitcher::showAll(bool show)
{
    walk([show](int) { return show; });
}
