// Small pieces the view areas build their windows from.
#pragma once

#include "base/Constants.h"
#include "controllers/PreferenceEditorController.h"
#include "gui/BaseSize.h"
#include "gui/QvInvisibleSplitter.h"
#include "views/ViewArea.h"

#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>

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

// Stacks the view's content over its comment panel and makes the splitter
// between them: the comment panel's upper 8 units are the grip, it keeps at
// least 10 and starts at its initial height. Inactive until the view is.
inline std::unique_ptr<QvInvisibleSplitter> stackOverComments(wxWindow* view, wxWindow* content, wxWindow* comments,
                                                              BaseSize<int> initialHeight)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxEXPAND, 0);
    sizer->Add(comments, 0, wxEXPAND, 0);
    view->SetSizer(sizer);
    auto splitter = std::make_unique<QvInvisibleSplitter>(wxHORIZONTAL, true);
    splitter->setActive(false);
    splitter->addFirstWindow(content);
    splitter->addSecondWindow(comments);
    splitter->addLayoutSizer(sizer);
    splitter->setFirstGrip(0);
    splitter->setSecondGrip(8);
    splitter->setSecondMinimum(10, false);
    splitter->setFreezeWindowId(view_id::VIEW_PANEL_AREA);
    splitter->setSecondInitialSize(initialHeight);
    return splitter;
}

} // namespace view_parts
