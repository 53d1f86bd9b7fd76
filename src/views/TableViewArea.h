// The table view: the two cross tables of the analysis, texts and groups by
// codes ("Frequencies") and codes by codes ("Intersections"), chosen with a
// row of tabs, each with a comment area offering the memos of what its table
// selects, and one search bar for the comment editors. The only view without
// an RTF export: the Excel export takes its current table.
#pragma once

#include "filters/Selector.h"
#include "gui/PPISupport.h"
#include "pinboard/core/Pinable.h"
#include "views/ViewArea.h"

#include <memory>

class CodeManager;
class CommentArea;
class FilterCommentSelectorController;
class QvInvisibleSplitter;
class SearchBar;
class SearchBarEditorController;
class SelectorVisibilityController;
class Table;
class TableViewSelectorController;
class wxBoxSizer;

class TableViewArea : public ViewArea, public PPISupport {
public:
    // The view, built, with "Frequencies" chosen.
    static ViewArea* create(wxWindow* parent);
    explicit TableViewArea(wxWindow* parent);
    ~TableViewArea() override;

    void setActive(bool active) override;
    // Both tables get an empty selection; the comment areas are cleared.
    void reset() override;

    // The table of the chosen tab; none when no tab is chosen.
    Table* getCurrentTable() const;

    Table* getTextsTable() const { return textsTable; }
    Table* getCodesTable() const { return codesTable; }
    CommentArea* getTextsCommentArea() const { return textsCommentArea; }
    CommentArea* getCodesCommentArea() const { return codesCommentArea; }
    SearchBar* getSearchBar() const { return searchBar; }
    Selector* getSubViewSelector() const { return subViewSelector; }
    wxWindow* getLowerPanel() const { return lowerPanel; }
    TableViewSelectorController* getSelectorController() const { return tableViewSelectorController.get(); }

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void postInit() override;
    void afterRescale() override;

private:
    // The main window's code manager, found by its window id in this view's
    // top-level window.
    CodeManager* findCodeManager() const;

    // Hands a clicked cell to the main window's pin board, looked up at the
    // click: the window makes its board after its views.
    class BoardSink : public PinableSink {
    public:
        explicit BoardSink(wxWindow* owner) : owner(owner) {}
        void addPinable(const Pinable& pinable) override;

    private:
        wxWindow* owner;
    };

    BoardSink boardSink{this};
    wxSize* bottomPanelSize = nullptr;
    CommentArea* textsCommentArea = nullptr;
    CommentArea* codesCommentArea = nullptr;
    Table* textsTable = nullptr;
    Table* codesTable = nullptr;
    SearchBar* searchBar = nullptr;
    std::unique_ptr<QvInvisibleSplitter> splitter;
    wxWindow* upperPanel = nullptr;
    wxWindow* lowerPanel = nullptr;
    Selector* subViewSelector = nullptr;
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<FilterCommentSelectorController> textsCommentSelectorController;
    std::unique_ptr<FilterCommentSelectorController> codesCommentSelectorController;
    std::unique_ptr<SelectorVisibilityController> visibilityController;
    std::unique_ptr<TableViewSelectorController> tableViewSelectorController;
    wxWindow* tablesPanel = nullptr;
    wxBoxSizer* upperSizer = nullptr;
    SelectorElement textsElement;
    SelectorElement codesElement;
};
