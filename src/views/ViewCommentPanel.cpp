/*
 * Assembles the comment panel in steps that the owning view calls from its own init methods.
 * makeControllers() and build() may run in either order, but both must come before the two connect
 * methods, which dereference the controllers and the windows. The windows belong to their
 * wxWidgets parents, while the splitter and controllers belong to this object.
 */
#include "views/ViewCommentPanel.h"

#include "gui/PPISupport.h"
#include "gui/QvInvisibleSplitter.h"
#include "panels/CommentArea.h"
#include "panels/FilterCommentSelectorController.h"
#include "panels/SearchBar.h"
#include "views/ViewParts.h"

#include <wx/panel.h>
#include <wx/sizer.h>

// Constructor and destructor are defined here because the unique_ptr members need complete types,
// which the header only declares.
ViewCommentPanel::ViewCommentPanel() = default;

// The splitter lets go of its windows before they are destroyed with the view.
ViewCommentPanel::~ViewCommentPanel() = default;

void ViewCommentPanel::makeControllers()
{
    searchBarEditorController = std::make_unique<SearchBarEditorController>();
    filterCommentSelectorController = std::make_unique<FilterCommentSelectorController>();
}

// The comment area takes the spare height and the search bar keeps its own, so dragging the border
// resizes the comments.
void ViewCommentPanel::build(wxWindow* view, PPISupport& scaling, wxWindow* content, BaseSize<int> initialHeight)
{
    panel = view_parts::plainPanel(view, wxID_ANY, view_parts::background);
    commentArea = new CommentArea(panel, wxID_ANY);
    searchBar = new SearchBar(panel);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    scaling.addSpacer(sizer, 10);
    sizer->Add(commentArea, 1, wxEXPAND, 0);
    sizer->Add(searchBar, 0, wxEXPAND, 0);
    panel->SetSizer(sizer);

    splitter = view_parts::stackOverComments(view, content, panel, initialHeight);
}

void ViewCommentPanel::connectSearch(Editor* editor)
{
    searchBarEditorController->addEditor(editor);
    searchBarEditorController->setSearchBar(searchBar);
    searchBarEditorController->addEditor(commentArea->getEditor());
}

void ViewCommentPanel::connectComments(FilterActionObserveable* signals, FilterDataInterface* filter)
{
    filterCommentSelectorController->setCommentSelector(commentArea->getCommentSelector());
    filterCommentSelectorController->setFilter(signals, filter);
}
