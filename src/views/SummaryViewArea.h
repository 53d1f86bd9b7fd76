// The summary view: the summary filter (one text, group or code and which of
// its material to show) above the editor with the gathered material, and the
// comment panel with the comment area and the search bar below, the border
// between the two draggable.
#pragma once

#include "gui/PPISupport.h"
#include "views/ViewArea.h"

#include <memory>

class CommentArea;
class Editor;
class FilterCommentSelectorController;
class QvInvisibleSplitter;
class SearchBar;
class SearchBarEditorController;
class SummaryFilter;
class SummaryFilterEditorController;
class wxPanel;

class SummaryViewArea : public ViewArea, public ViewRTFExportable, public PPISupport {
public:
    static constexpr int editorId = 282;

    // The view, built and wired, as the view panel area makes it.
    static ViewArea* create(wxWindow* parent);
    explicit SummaryViewArea(wxWindow* parent);
    ~SummaryViewArea() override;

    void setActive(bool active) override;
    void reset() override;
    std::unique_ptr<RTFExportData> getRTFExportData() override;

    Editor* getEditor() const { return editor; }
    SummaryFilter* getSummaryFilter() const { return summaryFilter; }
    CommentArea* getCommentArea() const { return commentArea; }
    SearchBar* getSearchBar() const { return searchBar; }
    wxPanel* getCommentPanel() const { return commentPanel; }
    SummaryFilterEditorController* getEditorController() const { return summaryFilterEditorController.get(); }

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void postInit() override;

private:
    CommentArea* commentArea = nullptr;
    Editor* editor = nullptr;
    SearchBar* searchBar = nullptr;
    SummaryFilter* summaryFilter = nullptr;
    wxPanel* commentPanel = nullptr;
    std::unique_ptr<QvInvisibleSplitter> splitter;
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<SummaryFilterEditorController> summaryFilterEditorController;
    std::unique_ptr<FilterCommentSelectorController> filterCommentSelectorController;
};
