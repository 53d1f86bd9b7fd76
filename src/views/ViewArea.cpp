/*
 * Forms the common panel; wxWANTS_CHARS lets it receive Tab and Enter itself.
 */
#include "views/ViewArea.h"

ViewArea::ViewArea(wxWindow* parent, int viewId)
    : wxPanel(parent, viewId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel")
{
}

ViewArea::~ViewArea() = default;
