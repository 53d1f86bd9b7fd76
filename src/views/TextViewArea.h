// The text view: one project text in the full editor, and below it the comment
// panel with the memos of what the view shows and the search bar; the border
// between them can be dragged. The view's single filter follows the text
// chosen in the text list; its controllers fill the editor and the comment
// selector from it.
#pragma once

#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewCommentPanel.h"

#include <memory>

class Editor;
class SingleFilter;
class SingleFilterEditorController;

class TextViewArea : public ViewArea, public ViewRTFExportable, public PPISupport {
public:
    static constexpr int editorId = 284;
    // The comment panel's first height: 4 × 2 (1) + 3 × 44 (32) + 2 × 32 (24) + 8.
    static constexpr int commentPanelHeight = 212;
    static constexpr int commentPanelHeightStyle0 = 156;

    static ViewArea* create(wxWindow* parent);
    ~TextViewArea() override;

    void setActive(bool active) override;
    void reset() override;
    std::unique_ptr<RTFExportData> getRTFExportData() override;

    Editor* getEditor() const { return editor; }
    CommentArea* getCommentArea() const { return comments.getCommentArea(); }
    SearchBar* getSearchBar() const { return comments.getSearchBar(); }
    SingleFilter* getSingleFilter() const { return singleFilter.get(); }
    QvInvisibleSplitter* getSplitter() const { return comments.getSplitter(); }
    wxWindow* getCommentPanel() const { return comments.getPanel(); }
    SingleFilterEditorController* getEditorController() const { return singleFilterEditorController.get(); }

protected:
    explicit TextViewArea(wxWindow* parent);
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void postInit() override;

private:
    Editor* editor = nullptr;
    std::unique_ptr<SingleFilter> singleFilter;
    ViewCommentPanel comments;
    std::unique_ptr<SingleFilterEditorController> singleFilterEditorController;
};
