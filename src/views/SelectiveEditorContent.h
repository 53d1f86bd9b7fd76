// One side of the selective view as its filter controller sees it: the
// pieces its filter's selection yields, laid into the side's editor so that
// the view keeps its place, and the dialog of the code its passages became.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "filters/SelectiveFilterEditorController.h"
#include "filters/data/FilterData.h"

class CodeEditDlg;
class Editor;
class SelectiveFilter;

class SelectiveEditorContent : public SelectiveViewContent {
public:
    SelectiveEditorContent(SelectiveFilter* filter, Editor* editor);
    ~SelectiveEditorContent() override;
    SelectiveEditorContent(const SelectiveEditorContent&) = delete;
    SelectiveEditorContent& operator=(const SelectiveEditorContent&) = delete;

    // An empty selection empties the editor and tells the filter there is
    // nothing to code, so no empty code can be made of it.
    void refresh(bool incremental) override;
    // Rebuilds only the blocks of these texts when the editor shows what the
    // last refresh built for the same selection, texts alone in the order
    // of the text list; anything else rebuilds the whole side.
    void refreshDocuments(const std::vector<std::shared_ptr<Document>>& documents) override;
    std::vector<ShownRange> getShownRanges() const override;
    void repaint() override;
    void openCodeDialog(const std::shared_ptr<Code>& code) override;

    int getRefreshCount() const { return refreshCount; }
    // How many of the refreshes rebuilt some texts alone.
    int getDocumentRefreshCount() const { return documentRefreshCount; }

private:
    SelectiveFilter* filter;
    Editor* editor;
    CodeEditDlg* codeEditDlg = nullptr;
    int refreshCount = 0;
    int documentRefreshCount = 0;
    // The selection the shown content was built for; none before the first
    // refresh.
    std::optional<FilterData> builtFor;
};
