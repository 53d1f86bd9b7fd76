// The search view: the search panel (term, where to search, options) above
// the editor that lists the hits, the border between them draggable. The
// panel's search controller runs the search and fills the editor; the search
// field takes the focus whenever the view is shown.
#pragma once

#include "gui/PPISupport.h"
#include "views/ViewArea.h"
#include "views/ViewSelectorControllers.h"

#include <memory>

class Editor;
class QvInvisibleSplitter;
class SearchFilter;
class SearchFilterEditorController;
class SearchProgress;

class SearchViewArea : public ViewArea, public ViewRTFExportable, public PPISupport, public SearchFilterProvider {
public:
    static constexpr int editorId = 274;

    // The view, built and wired, as the view panel area makes it.
    static ViewArea* create(wxWindow* parent);
    explicit SearchViewArea(wxWindow* parent);
    ~SearchViewArea() override;

    void setActive(bool active) override;
    void reset() override;
    // Titled with the term whose hits are listed, not whatever the field
    // holds now; empty while no search result is shown.
    std::unique_ptr<RTFExportData> getRTFExportData() override;

    SearchFilter* getSearchFilter() const override { return searchFilter; }
    Editor* getEditor() const { return editor; }
    SearchFilterEditorController* getFilterController() const { return filterController.get(); }
    QvInvisibleSplitter* getSplitter() const { return splitter.get(); }
    // Where the search reports its progress (the status line).
    void setSearchProgress(SearchProgress* progress);
    // The term of the hits shown.
    std::wstring getShownTerm() const;

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void postInit() override;
    void afterRescale() override;

private:
    class Results;

    Editor* editor = nullptr;
    SearchFilter* searchFilter = nullptr;
    std::unique_ptr<SearchFilterEditorController> filterController;
    std::unique_ptr<Results> results;
    std::unique_ptr<QvInvisibleSplitter> splitter;
};
