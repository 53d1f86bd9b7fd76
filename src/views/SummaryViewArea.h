// The summary view: the summary filter (one text, group or code and which of
// its material to show) above the editor with the gathered material, and the
// comment panel with the comment area and the search bar below, the border
// between the two draggable.
#pragma once

#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewCommentPanel.h"

#include <memory>

class Editor;
class SummaryFilter;
class SummaryFilterEditorController;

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
    CommentArea* getCommentArea() const { return comments.getCommentArea(); }
    SearchBar* getSearchBar() const { return comments.getSearchBar(); }
    wxPanel* getCommentPanel() const { return comments.getPanel(); }
    SummaryFilterEditorController* getEditorController() const { return summaryFilterEditorController.get(); }

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void postInit() override;

private:
    Editor* editor = nullptr;
    SummaryFilter* summaryFilter = nullptr;
    ViewCommentPanel comments;
    std::unique_ptr<SummaryFilterEditorController> summaryFilterEditorController;
};
