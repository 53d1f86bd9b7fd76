// The selective view: two independent selections, A and B, each with its
// filter, an editor of the passages it yields and a comment area of the
// memos of what it selects, and a row of pill tabs to show A, B or both side
// by side. One search bar serves its four editors.
#pragma once

#include "export/DocxViewExporters.h"
#include "filters/Selector.h"
#include "gui/PPISupport.h"
#include "views/ManagerViewSelectorControllers.h"
#include "views/ViewArea.h"

#include <memory>
#include <vector>

class CommentArea;
class Editor;
class FilterCommentSelectorController;
class QvInvisibleSplitter;
class SearchBar;
class SearchBarEditorController;
class SelectiveEditorContent;
class SelectiveFilter;
class SelectiveFilterEditorController;
class SelectiveViewSelectorController;
class SelectorVisibilityController;
class wxBoxSizer;
class wxSizerItem;

// What the Word export of the selection view reads: both sides, whichever
// tab is shown.
using SelectionViewData = SelectionExportData;

class SelectiveViewArea : public ViewArea, public ViewRTFExportable, public PPISupport, public ViewTabSelecting {
public:
    static constexpr int EDITOR_A_ID = 276;
    static constexpr int EDITOR_B_ID = 277;
    static constexpr int UPPER_PANEL_ID = 265;

    // The view, built, showing selection A.
    static ViewArea* create(wxWindow* parent);
    explicit SelectiveViewArea(wxWindow* parent);
    ~SelectiveViewArea() override;

    void setActive(bool active) override;
    // Both sides cleared and their filters emptied; the tab stays.
    void reset() override;
    std::unique_ptr<RTFExportData> getRTFExportData() override;
    SelectionViewData getSelectionViewData() const;
    // Chooses the tab as a click would; an unknown or the chosen id: nothing.
    void selectTab(int id) override;

    SelectiveFilter* getFilterA() const { return sideA.filter; }
    SelectiveFilter* getFilterB() const { return sideB.filter; }
    Editor* getEditorA() const { return sideA.editor; }
    Editor* getEditorB() const { return sideB.editor; }
    CommentArea* getCommentAreaA() const { return sideA.commentArea; }
    CommentArea* getCommentAreaB() const { return sideB.commentArea; }
    wxWindow* getFilterGap() const { return filterGap; }
    wxWindow* getEditorGap() const { return editorGap; }
    wxSizerItem* getCommentGapItem() const { return commentGapItem; }
    SearchBar* getSearchBar() const { return searchBar; }
    Selector* getSelector() const { return selector; }
    SelectiveViewSelectorController* getSelectorController() const { return selectorController.get(); }
    SelectiveFilterEditorController* getFilterControllerA() const { return filterControllerA.get(); }
    SelectiveEditorContent* getContentA() const { return contentA.get(); }

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void postInit() override;
    void afterRescale() override;

private:
    void buildUpperPart();
    void buildLowerPart();
    void buildSplitters(wxBoxSizer* viewSizer);

    // One of the two selections: its filter, the editor of what it yields,
    // the comment area of its memos, its tab and the spacers shown with it.
    struct Side {
        SelectiveFilter* filter = nullptr;
        Editor* editor = nullptr;
        CommentArea* commentArea = nullptr;
        std::vector<wxSizerItem*> spacers;
        SelectorElement element;
    };
    // The tab of the side alone and the comparison tab show these.
    void showSideWith(const Side& side, int tab);

    SearchBar* searchBar = nullptr;
    wxWindow* filterGap = nullptr;
    wxWindow* editorGap = nullptr;
    wxSizerItem* commentGapItem = nullptr;
    std::unique_ptr<QvInvisibleSplitter> commentSplitter;
    std::unique_ptr<QvInvisibleSplitter> filterSplitter;
    Selector* selector = nullptr;
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<SelectiveFilterEditorController> filterControllerA;
    std::unique_ptr<SelectiveFilterEditorController> filterControllerB;
    std::unique_ptr<SelectiveViewSelectorController> selectorController;
    std::unique_ptr<FilterCommentSelectorController> commentControllerA;
    std::unique_ptr<FilterCommentSelectorController> commentControllerB;
    std::unique_ptr<SelectorVisibilityController> visibilityController;
    std::unique_ptr<SelectiveEditorContent> contentA;
    std::unique_ptr<SelectiveEditorContent> contentB;
    wxWindow* filterRow = nullptr;
    wxWindow* editorRow = nullptr;
    wxBoxSizer* commentRowSizer = nullptr;
    wxWindow* upperPanel = nullptr;
    wxWindow* lowerPanel = nullptr;
    wxBoxSizer* upperSizer = nullptr;
    Side sideA;
    Side sideB;
    SelectorElement comparisonElement;
};
