// Switches between alternative contents of one place in a window layout:
// members (windows, spacer items, whole sizers) are registered under a group
// id; showing a group shows its members and hides every other group's. The
// switcher owns nothing and does not relayout: the owner calls Layout after.
#pragma once

#include <map>
#include <vector>

class wxSizer;
class wxSizerItem;
class wxWindow;

class VisibilitySwitcher {
public:
    // The next group id of the one counter shared by every switcher, so ids
    // of two switchers never collide; the first is 1.
    static int newGroupId();

    void addWindow(int id, wxWindow* window) { windows[id].push_back(window); }
    void addSizerItem(int id, wxSizerItem* item) { sizerItems[id].push_back(item); }
    void addSizer(int id, wxSizer* sizer) { sizers[id].push_back(sizer); }

    // Windows, then sizer items, then sizers; each by ascending group id, so
    // a member listed in two groups ends as its later group says.
    void showGroup(int id);
    void showAll(bool show);
    void hideAll() { showAll(false); }

private:
    template <class Apply>
    void walk(const Apply& visible);

    std::map<int, std::vector<wxWindow*>> windows;
    std::map<int, std::vector<wxSizerItem*>> sizerItems;
    std::map<int, std::vector<wxSizer*>> sizers;
};
