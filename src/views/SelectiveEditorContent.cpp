#include "views/SelectiveEditorContent.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/CodeEditDlg.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterData.h"
#include "filters/data/SelectivePassages.h"
#include "gui/CursorManager.h"
#include "gui/DrawingUtils.h"
#include "gui/ModalScope.h"
#include "gui/QvDialog.h"
#include "gui/RgbColours.h"

#include <wx/utils.h>

#include <algorithm>
#include <unordered_map>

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
    builtFor = selection;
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
    const bool wasAvailable = filter->isResultAvailable();
    filter->setResultAvailable(!passages.pieces.empty());
    for (const PassagePiece& piece : passages.pieces)
        editor->addDocumentRange(piece.passage->getDocument(), piece.range.getStart(), piece.range.getLength(),
                                 incremental);
    const std::wstring status = PreferenceManager::texts().getString("LOADING_SELECTIVE_VIEW").ToStdWstring();
    if (incremental) {
        // Comments keep their memos open or closed as they were shown.
        editor->reshowMemos();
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
    // The filter's height is the splitter's, its rows lay themselves out:
    // only its passages-as-codings button coming or going moves its parents,
    // whose repaint would otherwise redraw the whole view for nothing.
    if (filter->isResultAvailable() != wasAvailable)
        relayoutParents(filter, 3);
    CursorManager::getInstance().resetCursor(this);
}

void SelectiveEditorContent::refreshDocuments(const std::vector<std::shared_ptr<Document>>& documents)
{
    const FilterData selection = filter->getFilterData();
    const auto project = ProjectRegistry::getCurrentProject();
    if (!project || selection.isEmpty() || !builtFor || !(*builtFor == selection)) {
        refresh(true);
        return;
    }
    bool wholeProject = false;
    const auto texts = selectiveTexts(selection, project, wholeProject);
    // The blocks stand in the order of each text's last entry in the list
    // (the fill goes from the last entry to the first, each new text in
    // front).
    std::unordered_map<const Document*, std::size_t> place;
    place.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        place[texts[i].get()] = i;
    // The texts shown, a run of blocks each, in that order; a memo, a text
    // out of the list or out of order leaves the placing to a whole rebuild.
    std::vector<const Document*> runs = editor->getDocumentRuns();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto found = place.find(runs[i]);
        if (found == place.end() || (i > 0 && place[runs[i - 1]] >= found->second)) {
            refresh(true);
            return;
        }
    }
    std::vector<std::shared_ptr<Text>> changed;
    for (const auto& document : documents) {
        auto text = std::dynamic_pointer_cast<Text>(document);
        if (!text) {
            refresh(true);
            return;
        }
        changed.push_back(std::move(text));
    }

    ++refreshCount;
    ++documentRefreshCount;
    ModalScope scope(nullptr);
    CursorManager::getInstance().setBusy(this);
    const ViewAnchor anchor = editor->getVisibleAnchor();
    for (const auto& text : changed) {
        std::vector<Range> ranges;
        for (const PassagePiece& piece : collectTextPieces(selection, project, text, texts))
            ranges.push_back(piece.range);
        const auto found = place.find(text.get());
        // The first text shown behind it in the list's order.
        const Document* before = nullptr;
        if (found != place.end())
            for (const Document* run : runs)
                if (run != text.get() && place[run] > found->second) {
                    before = run;
                    break;
                }
        editor->replaceDocumentRanges(text, ranges, before);
        std::erase(runs, text.get());
        if (!ranges.empty()) {
            const auto at = std::find(runs.begin(), runs.end(), before);
            runs.insert(at, text.get());
        }
    }
    const bool available = editor->getFirstBlock() != nullptr;
    // The filter's rows stay as they are: its parents need a new layout only
    // when its passages-as-codings button comes or goes.
    const bool wasAvailable = filter->isResultAvailable();
    filter->setResultAvailable(available);
    if (anchor.document)
        editor->scrollToPosition(anchor.document, anchor.position, anchor.offset, SCROLL_BACK_FLAGS);
    editor->Refresh();
    if (available != wasAvailable)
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
