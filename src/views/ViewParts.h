// Small pieces the view areas build their windows from.
#pragma once

#include <wx/colour.h>
#include <wx/panel.h>

namespace view_parts {

// Behind the views and their lower panels.
inline const wxColour background(71, 71, 71);

// A borderless panel in one colour.
inline wxPanel* plainPanel(wxWindow* parent, int id, const wxColour& colour)
{
    auto* panel = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    panel->SetBackgroundColour(colour);
    return panel;
}

} // namespace view_parts
