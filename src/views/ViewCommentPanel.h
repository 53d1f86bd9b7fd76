// The comment panel under the content of the text and summary views: on the
// dark panel the comment area (the memos of what the view shows) over the
// search bar, the splitter whose border the user drags, and the controllers
// that hand the search to the view's editor and the comment area's, and the
// view filter's selection to the comment selector.
#pragma once

#include "gui/BaseSize.h"

#include <wx/panel.h>

#include <memory>

class CommentArea;
class Editor;
class FilterActionObserveable;
class FilterCommentSelectorController;
class FilterDataInterface;
class PPISupport;
class QvInvisibleSplitter;
class SearchBar;
class SearchBarEditorController;

class ViewCommentPanel {
public:
    ViewCommentPanel();
    ~ViewCommentPanel();
    ViewCommentPanel(const ViewCommentPanel&) = delete;
    ViewCommentPanel& operator=(const ViewCommentPanel&) = delete;

    // The controllers, from the view's initControllers.
    void makeControllers();
    // The panel in the view, with the view's content stacked over it and the
    // splitter between them; the panel starts at initialHeight. The view
    // scales the spacer above the comment area.
    void build(wxWindow* view, PPISupport& scaling, wxWindow* content, BaseSize<int> initialHeight);
    // The search bar steps through the view's editor and the comment area's.
    void connectSearch(Editor* editor);
    // The comment selector shows the comments of the filter's selection.
    void connectComments(FilterActionObserveable* signals, FilterDataInterface* filter);
    template <class Filter>
    void connectComments(Filter* filter)
    {
        connectComments(static_cast<FilterActionObserveable*>(filter), static_cast<FilterDataInterface*>(filter));
    }

    wxPanel* getPanel() const { return panel; }
    CommentArea* getCommentArea() const { return commentArea; }
    SearchBar* getSearchBar() const { return searchBar; }
    QvInvisibleSplitter* getSplitter() const { return splitter.get(); }

private:
    wxPanel* panel = nullptr;
    CommentArea* commentArea = nullptr;
    SearchBar* searchBar = nullptr;
    std::unique_ptr<QvInvisibleSplitter> splitter;
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<FilterCommentSelectorController> filterCommentSelectorController;
};
