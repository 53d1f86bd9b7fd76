// A view that shows only its label: it stands in the view panel area for a
// view whose own area is not built into this program yet, so the selector,
// the hotkeys and the view switch already treat all six alike.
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
