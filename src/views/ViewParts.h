// Small pieces the view areas build their windows from.
#pragma once

#include "base/Constants.h"
#include "controllers/PreferenceEditorController.h"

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

// The preferences every view's editor follows: monospace text, the fixed
// line width and the number of codings shown.
inline void followEditorPreferences(PreferenceEditor* editor)
{
    for (const wxString& key : {TEXT_AS_MONO, FIXED_WIDTH_MODE, VISIBLE_CODINGS_IN_EDITOR})
        PreferenceEditorController::getInstance().addEditor(editor, key);
}

inline void leaveEditorPreferences(PreferenceEditor* editor)
{
    for (const wxString& key : {TEXT_AS_MONO, FIXED_WIDTH_MODE, VISIBLE_CODINGS_IN_EDITOR})
        PreferenceEditorController::getInstance().removeEditor(editor, key);
}

} // namespace view_parts
