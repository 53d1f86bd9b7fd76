#include "views/SelectiveEditorContent.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "dialogs/CodeEditDlg.h"
#include "editor/Editor.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterData.h"
#include "filters/data/SelectivePassages.h"
#include "gui/CursorManager.h"
#include "gui/DrawingUtils.h"
#include "gui/ModalScope.h"
#include "gui/QvDialog.h"
#include "gui/RgbColours.h"

#include <wx/utils.h>

namespace {
// Paragraph numbers hidden, location labels shown, no paragraph spacing.
constexpr unsigned SELECTIVE_EDITOR_FLAGS = 44;
// Back to the remembered place; the block shown whole when it fits.
constexpr int SCROLL_BACK_FLAGS = 9;
} // namespace

SelectiveEditorContent::SelectiveEditorContent(SelectiveFilter* filter, Editor* editor)
    : filter(filter), editor(editor)
{
}

SelectiveEditorContent::~SelectiveEditorContent()
{
    if (codeEditDlg)
        codeEditDlg->Destroy();
}

void SelectiveEditorContent::refresh(bool incremental)
{
    ++refreshCount;
    const FilterData selection = filter->getFilterData();
    if (selection.isEmpty()) {
        editor->clear();
        filter->setResultAvailable(false);
        return;
    }
    ModalScope scope(nullptr);
    CursorManager::getInstance().setBusy(this);
    const ViewAnchor place = editor->getVisibleAnchor();

    const SelectivePassages passages = collectSelectivePassages(selection, ProjectRegistry::getCurrentProject());
    if (!incremental)
        editor->clear();
    editor->setFlags(SELECTIVE_EDITOR_FLAGS);
    filter->setResultAvailable(!passages.pieces.empty());
    for (const PassagePiece& piece : passages.pieces)
        editor->addDocumentRange(piece.passage->getDocument(), piece.range.getStart(), piece.range.getLength(),
                                 incremental);
    const std::wstring status = PreferenceManager::texts().getString("LOADING_SELECTIVE_VIEW").ToStdWstring();
    if (incremental) {
        editor->commitPendingChain(status);
    } else {
        editor->relayout(false, status);
        editor->applyMemosShown();
    }
    std::vector<std::weak_ptr<Code>> codes;
    for (const auto& code : selection.codesRef())
        codes.push_back(code);
    editor->setFilterCodes(codes);
    if (place.document)
        editor->scrollToPosition(place.document, place.position, place.offset, SCROLL_BACK_FLAGS);
    editor->Refresh();
    relayoutParents(filter, 3);
    CursorManager::getInstance().resetCursor(this);
}

std::vector<ShownRange> SelectiveEditorContent::getShownRanges() const
{
    std::vector<ShownRange> ranges;
    for (const DocRange& shown : editor->getData().ranges)
        ranges.push_back({shown.getDocument(), Range(shown.getStart(), shown.getLength())});
    return ranges;
}

void SelectiveEditorContent::repaint()
{
    editor->Refresh(true, nullptr);
}

void SelectiveEditorContent::openCodeDialog(const std::shared_ptr<Code>& code)
{
    if (!codeEditDlg)
        codeEditDlg = new CodeEditDlg(code ? toWxColour(code->getColour()) : *wxBLACK, filter);
    codeEditDlg->moveInsideDisplay(wxGetMousePosition());
    codeEditDlg->setCode(code);
    codeEditDlg->Show(true);
}
