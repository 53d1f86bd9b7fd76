// One side of the selective view as its filter controller sees it: the
// pieces its filter's selection yields, laid into the side's editor so that
// the view keeps its place, and the dialog of the code its passages became.
#pragma once

#include "filters/SelectiveFilterEditorController.h"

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
    std::vector<ShownRange> getShownRanges() const override;
    void repaint() override;
    void openCodeDialog(const std::shared_ptr<Code>& code) override;

    int getRefreshCount() const { return refreshCount; }

private:
    SelectiveFilter* filter;
    Editor* editor;
    CodeEditDlg* codeEditDlg = nullptr;
    int refreshCount = 0;
};
