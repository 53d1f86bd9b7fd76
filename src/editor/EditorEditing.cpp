// The editor's changes to a project: typing, deleting, pasting, styling,
// time stamps, and assigning and removing codings. Each runs as commands on
// the project's stack; the commands of one user action are grouped so that
// one undo takes them all, and caret markers around them put the caret back.
#include "editor/Editor.h"

#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "commands/DocumentCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Document.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "data/TextHelpers.h"
#include "data/WordSearch.h"
#include "editor/EditorEditServices.h"
#include "editor/text/InsertionText.h"
#include "gui/MediaPlayer.h"
#include "gui/ScrollBar.h"
#include "base/Constants.h"
#include "base/PreferenceManager.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <algorithm>


namespace {

// One code is remembered for the whole program, not one per editor. It is answered by reference,
// so the setter and forgetLastAssignedCode() change the stored pointer itself.
std::shared_ptr<Code>& lastAssignedCode()
{
    static std::shared_ptr<Code> code;
    return code;
}

// The text of the document's line from its start up to position.
std::wstring lineBefore(const Document& document, int position)
{
    const std::wstring& content = document.getContent();
    // At 0 or below, position - 1 would wrap to a huge size_t and the search below would run over
    // the whole text.
    if (position <= 0)
        return std::wstring();
    // The search includes the character right before position. In "ab\ncd", position 5 finds the
    // break at 2 and gives "cd"; position 3 finds the same break and gives an empty line.
    const size_t brk = content.find_last_of(L"\n\u2029", static_cast<size_t>(position - 1));
    const size_t start = brk == std::wstring::npos ? 0 : brk + 1;
    return content.substr(start, static_cast<size_t>(position) - start);
}

// Takes a copy, as the callers' own list keeps its order: pasteText() reads the newest selection
// from its back. Ranges are compared without their documents, so those of several documents may
// mix; what the callers rely on is the order within one document.
std::vector<std::shared_ptr<Passage>> sortedByRange(std::vector<std::shared_ptr<Passage>> passages)
{
    std::stable_sort(passages.begin(), passages.end(),
                     [](const auto& a, const auto& b) { return a->getRange() < b->getRange(); });
    return passages;
}

} // namespace

std::shared_ptr<Code> Editor::getLastAssignedCode()
{
    // A code deleted since stays alive in its undo command: never code with it.
    auto& code = lastAssignedCode();
    // The stored pointer is not reset here, so the code is answered again as soon as the registry
    // knows it again, for example after an undo.
    if (code && !CodeRegistry::getSharedCode(code.get()))
        return nullptr;
    return code;
}

void Editor::setLastAssignedCode(std::shared_ptr<Code> code)
{
    lastAssignedCode() = std::move(code);
}

// Forgets only when this very code is the remembered one; the removal of another code leaves the
// memory as it is.
void Editor::forgetLastAssignedCode(const Code* code)
{
    if (lastAssignedCode().get() == code)
        lastAssignedCode().reset();
}

// ---- Typing

void Editor::commitTyping()
{
    // Typing is collected in the input and reaches the document only here. Paste, time stamps and
    // a search hit call this first, so that they work on a document that has the typed text in it.
    if (input.getTyping().empty())
        return;
    const std::wstring text = input.takeTyping();
    CaretPlace caret = caretPlace();
    if (!caret.block || caret.position < 0)
        return;
    // The typed text replaces the selections in one undo step.
    CommandBundle step(caret.block->getDocument()->getProject());
    if (!selections.empty()) {
        // The removal joins this step instead of opening its own, so one undo brings back the
        // replaced text and takes away the typed one.
        deleteSelections(step);
        // The removal has moved the caret and may have changed the blocks, so the place read
        // before it no longer holds.
        caret = caretPlace();
        if (!caret.block)
            return;
    }
    const auto document = caret.block->getDocument();
    const int position = caret.position;
    if (!step.run(Command::createInsertTextCommand(document, position, text, findParagraphSeparators(text))))
        return;
    // The caret goes behind the inserted text: three characters typed at 10 leave it at 13. After
    // a failed insertion it is not moved.
    setCaret(position + static_cast<int>(text.size()), document.get());
    Refresh();
}

// ---- Deleting

void Editor::deleteSelections()
{
    CommandBundle step;
    deleteSelections(step);
}

// Runs its commands in the caller's group, in a fixed order: caret marker, context on, removals,
// context off, caret marker. The caret's new position is worked out along the way in p, since the
// second marker needs it.
void Editor::deleteSelections(CommandBundle& group)
{
    std::vector<std::shared_ptr<Passage>> sorted;
    for (const auto& selection : sortedByRange(selections))
        if (!selection->isEmpty())
            sorted.push_back(selection);
    const CaretPlace caret = caretPlace();
    std::shared_ptr<Document> caretDocument = caret.block ? caret.block->getDocument() : nullptr;
    int p = caret.position;
    // The selections may lie in another document than the caret, or there may be no caret at all;
    // then the first selection names the project. With neither, the project is null.
    std::shared_ptr<Project> project = caretDocument ? caretDocument->getProject()
                                       : !sorted.empty() ? sorted.front()->getDocument()->getProject()
                                                         : nullptr;
    if (caretDocument)
        group.run(Command::createEditorCaretCommand(caretDocument, p));
    group.run(Command::createSetContextCommand(CommandContext::EDITOR_DELETE, project));
    // From the last range to the first: a removal shifts only the text behind it, so the ranges
    // still to come in the same document stay right.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const auto& selection = *it;
        group.run(Command::createRemoveTextCommand(selection->getDocument(), selection->getRange()));
        // A caret inside the removed range drops to its start, one behind it moves back by its
        // length. With the caret at 20 and the ranges 2-4 and 10-25, p becomes 10 first and then
        // 8.
        if (selection->getDocument() == caretDocument && selection->getStart() < p)
            p = p < selection->getEnd() ? selection->getStart() : p - selection->getLength();
    }
    // Always cleared, also when nothing was removed: observers wait for it.
    group.run(Command::createClearContextCommand(CommandContext::EDITOR_DELETE, project));
    if (caretDocument) {
        group.run(Command::createEditorCaretCommand(caretDocument, p));
        setCaret(p, caretDocument.get());
    }
    clearSelections();
    Refresh();
    updateCommentButton();
}

void Editor::deleteCharacter(bool forward)
{
    // Selected text is the business of deleteSelections(); a single character is taken only when
    // nothing is selected.
    if (!selections.empty())
        return;
    const CaretPlace caret = caretPlace();
    if (!caret.block)
        return;
    const auto document = caret.block->getDocument();
    const int p = caret.position;
    CommandBundle group(document->getProject());
    if (forward) {
        if (p >= document->getLength())
            return;
        // The document may go on behind the last block that the group shows of it. Without this
        // stop, a delete at the end of that block would take text from beyond the group.
        if (caret.block->isLastOfDocumentInGroup() && p == caret.block->getEnd())
            return;
        group.run(Command::createEditorCaretCommand(document, p));
        group.run(Command::createRemoveTextCommand(document, Range(p, 1)));
        setCaret(p, document.get());
    } else {
        if (p <= 0)
            return;
        // The same limit at the other side: at the start of the group's leading block, the
        // character before the caret lies outside the group.
        if (caret.block->getGroupLeader() == caret.block && p == caret.block->getStart())
            return;
        group.run(Command::createEditorCaretCommand(document, p));
        group.run(Command::createRemoveTextCommand(document, Range(p - 1, 1)));
        // Only the backward case needs a second marker, as only there the caret moves: from 5 it
        // takes the character at 4 and ends at 4. A forward delete leaves the caret where it was.
        group.run(Command::createEditorCaretCommand(document, p - 1));
        setCaret(p - 1, document.get());
    }
    Refresh();
}

void Editor::deleteWord(bool forward)
{
    const CaretPlace caret = caretPlace();
    if (!caret.block)
        return;
    const auto document = caret.block->getDocument();
    const int caretPosition = caret.position;
    int p = caretPosition;
    if (!forward) {
        // Backward, the word is looked up from the character before the caret, so a caret right
        // behind a word finds that word.
        --p;
        // At position 1 or 0 there is no word before the caret to take.
        if (p <= 0)
            return;
    }
    if (p >= document->getLength() && forward)
        return;
    Range word;
    // On a blank, the nearest word in the direction of the deletion is taken instead.
    if (!document->isWhitespace(p))
        word = document->getWordRange(p);
    else
        word = forward ? document->getWordAfter(p) : document->getWordBefore(p);
    if (word.getLength() <= 0)
        return;
    // Removes from the caret to the far edge of the word, so blanks between go too and a word
    // around the caret loses only one side. In "one two", forward from 3 removes " two"; backward
    // from 5 removes just the "t".
    const Range removed = forward ? Range(caretPosition, word.getEnd() - caretPosition)
                                  : Range(word.getStart(), caretPosition - word.getStart());
    if (removed.getLength() <= 0)
        return;
    CommandBundle bundle(document->getProject());
    bundle.add(Command::createEditorCaretCommand(document, p));
    bundle.add(Command::createRemoveTextCommand(document, removed));
    bundle.execute();
    setCaret(removed.getStart(), document.get());
    Refresh();
}

// ---- Paste

void Editor::paste()
{
    // Another program may hold the clipboard; the paste is then dropped without a message.
    if (!wxTheClipboard->Open())
        return;
    wxTextDataObject data;
    const bool hasText = (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) &&
                         wxTheClipboard->GetData(data);
    // Closed before the text is inserted, since the paste may stop to ask the user and would block
    // the clipboard for other programs meanwhile. The data object keeps its own copy of the text.
    wxTheClipboard->Close();
    if (hasText)
        pasteText(data.GetText().ToStdWstring());
}

// Replaces every selection with the text, or inserts it at the caret when there is none. Pending
// typing goes in first, as an undo step of its own.
void Editor::pasteText(const std::wstring& raw)
{
    commitTyping();
    const InsertionText insertion = makeInsertionText(raw);
    if (insertion.text.empty())
        return;
    // Where each pasted piece now stands, for the time stamp conversion at the end. Only pieces in
    // text documents are noted.
    std::vector<std::pair<std::shared_ptr<Document>, Range>> conversions;
    CommandBundle group;
    // Inserts at position and answers the length inserted. In fixed-width
    // mode the TABs of the pasted text become spaces before it goes in, in
    // the same undo step; the document's own TABs stay.
    auto insertAt = [&](const std::shared_ptr<Document>& document, int position) {
        // Each place gets its own copy: how many spaces a TAB becomes depends on the column it
        // lands in, so the pieces may differ in length.
        InsertionText piece = insertion;
        if (fixedWidthChars > 0)
            replaceInsertedTabs(piece, lineBefore(*document, position), PASTE_LINE_WIDTH, PASTE_TAB_WIDTH);
        if (!group.run(Command::createInsertTextCommand(document, position, piece.text, piece.paragraphStarts)))
            return 0;
        const int length = static_cast<int>(piece.text.size());
        if (document->isText())
            conversions.emplace_back(document, Range(position, length));
        return length;
    };
    std::shared_ptr<Document> caretDocument;
    int caretPosition = -1;
    if (!selections.empty()) {
        // The caret ends up behind the piece that replaces the newest selection, whatever the
        // order in which the selections are worked off.
        const auto& newest = selections.back();
        caretDocument = newest->getDocument();
        caretPosition = newest->getEnd();
        group.run(Command::createEditorCaretCommand(caretDocument, caretPosition));
        const auto sorted = sortedByRange(selections);
        // Backward through the ranges, so those not yet replaced keep their positions in the
        // document.
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
            const auto& selection = *it;
            const auto& document = selection->getDocument();
            group.run(Command::createRemoveTextCommand(document, selection->getRange()));
            // Counted before the insertion adds its own entry, so the shift below touches only the
            // earlier pieces and not the new one.
            const size_t later = conversions.size();
            const int length = insertAt(document, selection->getStart());
            // The pieces pasted further on in this document moved with this
            // one: their conversion must look where they now are.
            for (size_t i = 0; i < later; ++i)
                if (conversions[i].first == document)
                    conversions[i].second.shift(length - selection->getLength());
            // Only the removed part before the caret counts. With six characters pasted over 10-14
            // and 2-5 and the caret at 14, the first replacement gives 14 + 6 - 4 = 16, the second
            // 16 + 6 - 3 = 19: the end of the later piece.
            if (document == caretDocument && selection->getStart() < caretPosition)
                caretPosition += length - std::min(selection->getLength(), caretPosition - selection->getStart());
        }
        clearSelections();
    } else {
        const CaretPlace caret = caretPlace();
        if (!caret.block)
            return;
        caretDocument = caret.block->getDocument();
        group.run(Command::createEditorCaretCommand(caretDocument, caret.position));
        caretPosition = caret.position + insertAt(caretDocument, caret.position);
    }
    // Written time stamps in the pasted text become time marks, last, in the
    // same undo step. Each stamp shrinks to its mark: the caret behind the
    // pasted text comes back by as much as went before it. Every piece is the
    // same text: the user is asked about its form once for the paste.
    const auto answers = std::make_shared<DocumentCommand::PatternAnswers>();
    // Within one document the pieces were noted from the last to the first. Converting in that
    // order keeps the ranges still to come valid although each conversion may shorten the text.
    for (const auto& [document, range] : conversions) {
        // The change in length is the only measure of what was converted: a stamp of ten
        // characters that becomes one mark brings the caret back by nine.
        const int before = document->getLength();
        Command::Ptr convert = Command::createConvertTimestampsCommand(document, range.getStart(), range.getLength());
        // The answers must be set before the command runs, as running it is what may ask the user.
        if (auto* conversion = dynamic_cast<DocumentCommand*>(convert.get()))
            conversion->setPatternAnswers(answers);
        group.run(std::move(convert));
        if (document == caretDocument && range.getStart() < caretPosition)
            caretPosition += document->getLength() - before;
    }
    group.run(Command::createEditorCaretCommand(caretDocument, caretPosition));
    setCaret(caretPosition, caretDocument.get());
    Refresh();
}

// ---- Styles and time stamps

void Editor::applyStyle(int style)
{
    if (selections.empty())
        return;
    CommandBundle bundle(selections.front()->getDocument()->getProject());
    for (const auto& selection : selections) {
        const auto& document = selection->getDocument();
        const Range range = selection->getRange();
        // Style 0 means plain text: each flag is taken off with a command of its own, all in one
        // undo step.
        if (style == 0) {
            for (int flag : {1, 2, 4, 8})
                bundle.add(Command::createRemoveStyleCommand(document, range, flag));
            continue;
        }
        // The command would take the style off a range that has it all over:
        // the hotkeys only ever add.
        bool styled = false;
        // Counts only a run that covers the whole range: for 5-10, a run 0-20 does and a run 0-7
        // does not, so the style is then added.
        for (const Range& run : document->getStyleMap().getOverlapping(range, style))
            styled = styled || (run.getStart() <= range.getStart() && range.getEnd() <= run.getEnd());
        if (!styled)
            bundle.add(Command::createAddStyleCommand(document, range, style));
    }
    // Stays empty when each selection already has the style; then nothing goes on the undo stack.
    if (!bundle.isEmpty())
        bundle.execute();
    Refresh();
}

void Editor::insertTimestamp()
{
    // Puts pending typing into the text first, so the caret position read next already counts it.
    commitTyping();
    const CaretPlace caret = caretPlace();
    if (!caret.block)
        return;
    const auto text = std::dynamic_pointer_cast<Text>(caret.block->getDocument());
    if (!text || caret.position > text->getLength() || text->getMediaPath().empty())
        return;
    MediaPlayer* player = input.editServices->getMediaPlayer();
    if (!player)
        return;
    const wxString path(text->getMediaPath());
    // Opens the document's own media when the player has something else loaded; a time read from
    // another recording would be wrong here.
    if (!player->isLoaded(path) && !player->open(path))
        return;
    const int milliseconds = player->getPosition();
    if (milliseconds < 0)
        return;
    CommandStack::execute(Command::createNewTimestampCommand(text, caret.position, Timestamp(milliseconds)));
    // The mark takes one position in the text, and the caret goes behind it.
    setCaret(caret.position + 1, text.get());
    Refresh();
}

// ---- Codings

bool Editor::removeHandledPassage()
{
    // The handle does not keep its passage alive: when the passage is gone, there is nothing to
    // remove and the answer is false.
    const auto passage = handled.lock();
    if (!passage)
        return false;
    const int type = passage->getPassageType();
    if (type != Passage::CODING && type != Passage::COMMENT)
        return false;
    CommandStack::execute(Command::createRemovePassageCommand(passage));
    return true;
}

// Turns a finished drag of the handles into a change of range. Selections are left out: only
// passages stored in the project need a command for it.
void Editor::resizeHandledPassage()
{
    const auto passage = handled.lock();
    const Range dragged = handled.getDragRange();
    if (!passage || dragged == Range::NONE || passage->getPassageType() == Passage::SELECTION)
        return;
    DocRange trimmed(passage->getDocument(), dragged);
    trimmed.trim();
    // When trimming leaves nothing, no command runs and the passage keeps its range; setting it
    // again puts the handles back on it.
    if (trimmed.getLength() <= 0) {
        handled.setPassage(passage);
        return;
    }
    const auto project = passage->getDocument()->getProject();
    CommandBundle group(project);
    // The handler commands at both ends of the group keep the handles on the passage whichever way
    // the group is run, by undo or by redo.
    group.run(Command::createPassageHandlerCommand(&handled, passage));
    group.run(Command::createSetContextCommand(CommandContext::EDITOR_HANDLE_DRAG, project));
    group.run(Command::createSetPassageRangeCommand(passage, trimmed.getRange()));
    group.run(Command::createClearContextCommand(CommandContext::EDITOR_HANDLE_DRAG, project));
    // The passage, or the one it merged into at its new start.
    group.run(Command::createPassageHandlerCommand(&handled, passage));
    Refresh();
}

// Selections come first, then the passage with the handles. The answer is false when there was
// nothing to code or the code may not be assigned, true otherwise, even if the passage had this
// code already.
bool Editor::assignCode(std::shared_ptr<Code> code)
{
    if (!code)
        return false;
    const auto project = code->getProject();
    if (project && code == project->getAllMemoCode())
        return false;
    // Remembered even when nothing is there to be coded, so the next quick assignment uses this
    // code.
    setLastAssignedCode(code);
    if (!selections.empty()) {
        codeSelections(code);
        SetFocus();
        return true;
    }
    const auto passage = handled.lock();
    if (!passage)
        return false;
    std::vector<std::shared_ptr<Passage>> hinted;
    if (passage->getPassageType() == Passage::CODING) {
        const auto coding = std::static_pointer_cast<Coding>(passage);
        if (coding->getCode() != code) {
            // With the key held, the passage gets a second coding over the same range; without it,
            // the existing coding changes its code.
            if (input.editServices->isCtrlOrShiftDown()) {
                CommandBundle group(project);
                group.run(Command::createPassageHandlerCommand(&handled, passage));
                group.run(Command::createNewPassageCommand(passage->getDocument(), passage->getRange(), code));
                // Asks for the newest coding, so the command before it must already have run:
                // collecting the commands and executing them later would put the handles on an
                // older coding.
                group.run(Command::createPassageHandlerCommand(&handled, PassageRegistry::getLastCoding()));
                hinted.push_back(passage);
            } else {
                CommandStack::execute(Command::createSetCodeCommand(passage, code));
            }
        }
    } else if (passage->getPassageType() == Passage::COMMENT) {
        // A comment keeps its range and stays; the coding is laid over it as a new passage.
        CommandStack::execute(Command::createNewPassageCommand(passage->getDocument(), passage->getRange(), code));
        hinted.push_back(passage);
    }
    if (!hinted.empty())
        hintHiddenCodings(hinted);
    closeCodingPopup();
    Refresh();
    return true;
}

void Editor::codeSelections(std::shared_ptr<Code> code)
{
    if (!code)
        return;
    // The list may be cleared below, while the hint at the end still needs the ranges.
    const auto copy = selections;
    CommandBundle bundle(copy.size() > 1 ? CommandContext::EDITOR_MULTI_CODING : CommandContext::NONE,
                         code->getProject());
    for (const auto& selection : copy) {
        // Trims the selection itself, not a copy: ranges kept for further codes stay trimmed. One
        // that becomes empty gets no coding.
        selection->trim();
        if (selection->getLength() > 0)
            bundle.add(Command::createNewPassageCommand(selection->getDocument(), selection->getRange(), code));
    }
    if (!bundle.isEmpty())
        bundle.execute();
    // Held Ctrl or Shift keeps the ranges for further codes.
    if (!input.editServices->isCtrlOrShiftDown())
        clearSelections();
    // Runs after the commands, so the new codings are among those counted.
    hintHiddenCodings(copy);
    Refresh();
}

void Editor::hintHiddenCodings(const std::vector<std::shared_ptr<Passage>>& passages)
{
    for (const auto& passage : passages) {
        const auto overlapping = PassageRegistry::getCodingsOverlapping(passage->getDocument(), passage->getRange());
        // Counts the codings that touch any part of the range, also those side by side. With four
        // visible, a fifth brings up the hint, once per call however many passages are affected.
        if (static_cast<int>(overlapping.size()) > getVisibleCodingCount()) {
            input.editServices->showHint(this, CODING_NOT_VISIBLE_HINT,
                                   PreferenceManager::texts().getString(CODING_NOT_VISIBLE_HINT));
            return;
        }
    }
}

// ---- Search

bool Editor::findNext(bool wrap)
{
    return find(true, wrap);
}

bool Editor::findPrevious(bool wrap)
{
    return find(false, wrap);
}

bool Editor::find(bool forward, bool wrap)
{
    // The whole search in one go: without a keepGoing function the run never pauses, so it has
    // ended when continueFind() comes back.
    const std::unique_ptr<FindRun> run = beginFind(forward, wrap);
    continueFind(*run, {});
    return run->result;
}

// With 40 blocks, 10 visited give 25; 50 visits after wrapping would give 125 and are capped at
// 100. An empty chain counts as done.
int Editor::FindRun::percent() const
{
    // A wrapping find may visit the blocks before the caret a second time.
    return blocks == 0 ? 100 : static_cast<int>(std::min<std::size_t>(100, visited * 100 / blocks));
}

// Prepares a search without moving the caret or the selections. The run holds an index and a range
// instead of the current block's pointer, as the blocks may change between two steps.
std::unique_ptr<Editor::FindRun> Editor::beginFind(bool forward, bool wrap)
{
    auto run = std::make_unique<FindRun>();
    run->forward = forward;
    run->wrap = wrap;
    Block* first = head();
    run->chain = first;
    if (searchTerm.empty() || !first) {
        run->ended = true;
        return run;
    }
    const CaretPlace caret = caretPlace();
    // Without a caret the search starts at the top; backward, that first range is empty, so hits
    // come only from wrapping.
    Block* block = caret.block ? caret.block : first;
    const int at = caret.block ? caret.position : block->getStart();
    // Forward from the caret, past the hit selected last time; backward from
    // the block start up to the caret.
    const int from = std::min(at + (forward && !selections.empty() ? 1 : 0), block->getEnd());
    // In a block 100-150 with the caret at 120 on a selected hit, forward searches 121-150 and
    // backward 100-120.
    run->range = forward ? Range(from, block->getEnd() - from) : Range(block->getStart(), at - block->getStart());
    for (const Block* each = first; each; each = each->getNext()) {
        if (each == block)
            run->blockIndex = run->blocks;
        ++run->blocks;
    }
    // Compiled once for the thousands of blocks a long text has.
    run->search = std::make_shared<WordSearch>(searchTerm, searchFlags);
    return run;
}

// Answers true when the search is over, found or not, and false when keepGoing stopped it; the run
// can then be passed in again and goes on at the next block.
bool Editor::continueFind(FindRun& run, const std::function<bool()>& keepGoing)
{
    if (run.ended)
        return true;
    Block* first = head();
    Block* block = first;
    for (std::size_t index = 0; block && index < run.blockIndex; ++index)
        block = block->getNext();
    // Another text in the editor, or fewer blocks than before, ends the search without a result.
    if (first != run.chain || !block) {
        run.ended = true;
        return true;
    }
    // Text typed into the block since the last step may have shortened it.
    const Range within = block->getRange();
    const int start = std::clamp(run.range.getStart(), within.getStart(), within.getEnd());
    // If the range was 120-150 and the block now ends at 130, 120-130 is left; a start behind the
    // new end leaves an empty range.
    run.range = Range(start, std::clamp(run.range.getEnd(), start, within.getEnd()) - start);
    while (block) {
        const auto hits = run.search->findIn(block->getDocument()->getContent(), run.range);
        ++run.visited;
        if (!hits.empty()) {
            auto byStart = [](const Range& a, const Range& b) { return a.getStart() < b.getStart(); };
            const Range hit = run.forward ? *std::min_element(hits.begin(), hits.end(), byStart)
                                          : *std::max_element(hits.begin(), hits.end(), byStart);
            // Cleared before the typing is committed, since commitTyping() would replace selected
            // text with it.
            selections.clear();
            commitTyping();
            block->setCaret(hit.getStart(), true);
            selections.push_back(std::make_shared<Selection>(block->getDocument(), hit));
            input.anchorAtNextStep();
            scrollToPosition(block, hit.getStart(), block->getDocument().get(), 0,
                             ScrollBar::SCROLL_CENTRE | ScrollBar::SCROLL_IF_HIDDEN);
            Refresh();
            run.ended = true;
            // A hit of no length ends the search too, but counts as nothing found.
            run.result = hit.getLength() > 0;
            return true;
        }
        block = run.forward ? block->getNext() : block->getPrev();
        if (!block)
            break;
        // Index and range move on before keepGoing is asked, so a paused run does not search the
        // same block twice.
        run.blockIndex = run.forward ? run.blockIndex + 1 : run.blockIndex - 1;
        run.range = block->getRange();
        if (keepGoing && !keepGoing())
            return false;
    }
    if (!run.wrap) {
        run.ended = true;
        return true;
    }
    // Once more from the other end.
    Block* end = run.forward ? first : first->lastOfChain();
    // beginFind() starts from the caret, so it has to stand at the other end first. It stays there
    // when the second pass finds nothing either.
    setCaret(run.forward ? end->getStart() : end->getEnd(), end->getDocument().get());
    // With a selection left, beginFind() would start one position further on and miss a hit at the
    // very start of the text.
    clearSelections();
    const std::size_t visited = run.visited;
    // The second pass does not wrap, which ends the recursion below after one round. The visits
    // made so far are carried over, so the percentage does not fall back to zero.
    run = std::move(*beginFind(run.forward, false));
    run.visited = visited;
    if (keepGoing && !keepGoing())
        return false;
    return continueFind(run, keepGoing);
}
