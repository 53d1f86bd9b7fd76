// A view that shows only its label: the view tests fill a selector or a
// panel area with it, so the selector, the hotkeys and the view switch are
// tested apart from the real views.
#pragma once

#include "views/ViewArea.h"

class PlaceholderViewArea : public ViewArea {
public:
    PlaceholderViewArea(wxWindow* parent, int viewId, const wxString& labelKey);

    void setActive(bool active) override { activeFlag = active; }
    void reset() override {}
    bool isActive() const { return activeFlag; }

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override {}

private:
    void onPaint(wxPaintEvent& event);

    wxString labelKey;
    bool activeFlag = false;
};
