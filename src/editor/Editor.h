// The text editor control: shows a list of document ranges, each laid out as
// a chain of layout blocks one under the other, with the system's own
// vertical scroll bar at its right edge. The same class serves transcripts,
// passage lists, comment editors, memo fields and pins.
//
// Three coordinate systems: window coordinates (events, painting), content
// coordinates (window y plus the scroll position; blocks stacked from the top
// padding in chain order) and block coordinates (relative to a block's
// origin).
//
// The displayed chain and the pending chain are owned by the editor, each
// through an OwnedBlockChain that frees its blocks. The content tops of the
// displayed blocks are kept in an index rebuilt after a layout, so hit tests
// and painting find the blocks at a y without walking the chain.
#pragma once

#include "commands/EditorCommand.h"
#include "components/EditorSignals.h"
#include "components/Component.h"
#include "data/Passage.h"
#include "data/Timestamp.h"
#include "editor/BlockDrawing.h"
#include "editor/EditorInput.h"
#include "editor/EditorLayout.h"
#include "editor/EditorModelFollowing.h"
#include "editor/EditorServices.h"
#include "editor/HandledPassage.h"
#include "editor/PlaybackEditor.h"
#include "editor/PreferenceEditor.h"
#include "editor/ViewAnchor.h"
#include "editor/VisibleComments.h"
#include "editor/text/Block.h"
#include "editor/text/Selection.h"
#include "gui/DrawingSupport.h"
#include "gui/PPISupport.h"
#include "gui/Scrollable.h"

#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Code;
class CommandBundle;
class Comment;
class Document;
class EditorEditServices;
class EditorMouse;
class QvButton;
class ScrollBar;
class Text;
class WordSearch;

// What controllers exchange with an editor: the ranges shown, in order.
struct EditorData {
    std::vector<DocRange> ranges;
};

struct EditorState {
    bool memosShown = true;
    bool codingsShown = true;
    std::vector<std::weak_ptr<Code>> filterCodes;
    std::shared_ptr<Passage> activeSelection;
    Timestamp clickedTimestamp;
    std::shared_ptr<Text> clickedTimestampText;
};

class Editor : public wxWindow,
               public EditorActionObserveable,
               public DataTransceiver<EditorData, EditorState>,
               public Scrollable,
               public PPISupport,
               public DrawingSupport,
               public CaretEditor,
               public PreferenceEditor,
               public PlaybackEditor {
public:
    // Option flags.
    static constexpr unsigned HIDE_PARAGRAPH_NUMBERS = 0x04;
    static constexpr unsigned SHOW_LOCATION_LABELS = 0x08;
    static constexpr unsigned EDITS_MEMO = 0x10;
    static constexpr unsigned NO_PARAGRAPH_SPACING = 0x20;
    static constexpr unsigned MEMO_OPTION = 0x40;
    // The editor's own scroll flag: show the whole block when it fits.
    static constexpr int SCROLL_SHOW_BLOCK = 0x10;

    static constexpr int SCROLL_BAR_ID = 950;
    static constexpr int COMMENT_BUTTON_ID = 143;
    // The coding popup's notice of a choice.
    static constexpr int CODING_POPUP_ID = 162;
    static constexpr int CARET_TIMER_ID = 215;
    static constexpr int TYPING_TIMER_ID = 222;
    static constexpr int RELAYOUT_TIMER_ID = 223;
    static constexpr int RELAYOUT_WINDOW_MS = 200;
    static constexpr double MIN_ZOOM = 1.0;
    static constexpr double MAX_ZOOM = 2.5;

    Editor(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize);
    ~Editor() override;

    // ---- Data and life cycle.
    EditorData getData() const override;
    void setData(const EditorData& data) override;
    void clear();
    // A length of 0 or less stands for the whole document. Answers the block
    // the range went into (it may have merged with a neighbour; its
    // paragraphs follow it), or null when nothing was added.
    Block* addDocumentRange(std::shared_ptr<Document> document, int start, int length, bool pending,
                          Block* after = nullptr);
    // Installs the pending chain; displayed blocks that show the same range
    // with the same tokens move over and keep their layout.
    void commitPendingChain(const std::wstring& statusText);
    // The displayed blocks of one document, in one run, replaced by blocks of
    // the ranges (in document order, each placed as addDocumentRange places
    // it): where the run stood, or, when none did, in front of the first
    // block of `before` (none: at the end). Only the new blocks and their
    // neighbours are laid out again.
    void replaceDocumentRanges(const std::shared_ptr<Document>& document, const std::vector<Range>& ranges,
                               const Document* before);
    Block* getFirstBlock();
    // The documents of the displayed blocks in chain order, one entry for
    // each run of blocks of one document.
    std::vector<const Document*> getDocumentRuns();
    Block* getPendingChain() const { return layout.pendingBlocks.get(); }
    bool showsNullDocument();
    // Whether its coding popup stands open: the first key closes it.
    bool isCodingPopupShown() const;

    void setFlags(unsigned value) { flags = value; }
    unsigned getFlags() const { return flags; }
    void setServices(std::shared_ptr<EditorServices> value);

    // ---- Activation.
    void setActive(bool active);
    static Editor* getActiveEditor();
    bool isCaretTimerRunning() const { return caretTimer.IsRunning(); }
    // The blink phase: whether the next paint draws the caret.
    bool isCaretShown() const { return caretVisible; }
    // The blink, for tests that make it tick.
    wxTimer& getCaretTimer() { return caretTimer; }

    // ---- Memo display.
    bool isMemosShown() const { return state.memosShown; }
    void setMemosShown(bool shown);
    void applyMemosShown();

    // ---- State.
    void setFilterCodes(const std::vector<std::weak_ptr<Code>>& codes) { state.filterCodes = codes; }
    const std::vector<std::weak_ptr<Code>>& getFilterCodes() const { return state.filterCodes; }
    std::shared_ptr<Passage> getActiveSelection() const { return state.activeSelection; }
    Timestamp getClickedTimestamp() const override { return state.clickedTimestamp; }
    std::shared_ptr<Text> getClickedTimestampText() const { return state.clickedTimestampText; }
    wxRect getCaretRect() const { return caretRect; }
    HandledPassage& getHandledPassage() { return handled; }
    QvButton* getCommentButton() const { return commentButton; }

    // ---- CaretEditor.
    std::optional<Caret> getCaret() const override;
    void placeCaret(int position, Document* document, int scrollFlags) override;
    // The caret to position of document (none: the first block's document),
    // after the typing is committed: a position before a block goes to its
    // start, a negative one or one past the document's last block to that
    // block's end. Answers the position used, -1 when nothing shows it.
    int setCaret(int position, Document* document);

    // ---- Geometry.
    wxSize getViewSize() override;
    wxSize getContentSize() override;
    void setScrollPosition(int amount) override;
    int getScrollPosition() const;
    ScrollBar* getScrollBar() const { return scrollBar; }
    void setScrollBarColour(const wxColour& colour);
    int getBlockTop(const Block* block);
    // The block at content y (x does not count); none below the last block.
    // origin gets the block's x origin and content top.
    Block* getBlockAt(int x, int y, wxPoint* origin = nullptr);
    // The character offset in the block under a window point, -1 without blocks.
    int hitTest(int x, int y, Block*& block, wxRect& rect);
    wxRect getBlockRect(const Block* block);
    ViewAnchor getVisibleAnchor();
    // The anchor that keeps the view still while inline memos appear or go:
    // a memo about to be hidden hands over to its comment's end.
    ViewAnchor getMemoToggleAnchor(bool showing);
    int getVisibleCodingCount() const { return state.codingsShown ? visibleCodings : 0; }
    int getCodingAreaHeight() const { return state.codingsShown ? stripeHeight * visibleCodings : 0; }
    wxPoint clampY(int x, int y) const;
    bool needsLayout();
    int getTextWidth() const { return layout.textWidth; }
    double getZoom() const { return layout.zoom; }
    int getRelayoutCount() const { return layout.relayoutCount; }
    // The 200 ms relayout window, for tests that let it run out.
    wxTimer& getRelayoutTimer() { return layout.relayoutTimer; }
    // From this many characters on, a whole relayout measures only the
    // blocks in view and estimates the others until they are needed.
    static constexpr long LAZY_LAYOUT_CHARACTERS = EditorLayout::LAZY_LAYOUT_CHARACTERS;
    void setLazyLayoutCharacters(long value) { layout.lazyLayoutCharacters = value; }

    // ---- Layout and scrolling.
    void relayout(bool onlyDirty, const std::wstring& statusText);
    void requestRelayout(bool onlyDirty, const std::wstring& statusText);
    void updateGeometry();
    void updateContentHeight();
    void scrollTo(int position, int flags);
    void scrollToPosition(Block* from, int position, Document* document, int offset, int flags);
    void scrollToPosition(Document* document, int position, int offset, int flags);
    void ensureCaretVisible();
    void zoomBy(double delta);
    void setVisibleCodings(int count) override;
    void setCodingsShown(bool shown);
    void setFixedWidthChars(int count);
    void setFont(const wxFont& value) override;
    virtual void updateWheelStep();

    // ---- Metric setters.
    void setPaddingLeft(const BaseSize<int>& value) { bindInt(&leftPadding, value); }
    void setPaddingRight(const BaseSize<int>& value) { bindInt(&rightPadding, value); }
    void setPaddingTop(const BaseSize<int>& value) { bindInt(&topPadding, value); }
    void setPaddingBottom(const BaseSize<int>& value) { bindInt(&bottomPadding, value); }
    void setHandleSize(const BaseSize<int>& value) { bindInt(&handleSize, value); }
    void setMemoBoxMarginX(const BaseSize<int>& value) { bindInt(&memoBoxMarginX, value); }
    void setMemoBoxMarginY(const BaseSize<int>& value) { bindInt(&memoBoxMarginY, value); }

    // ---- Painting.
    static const wxColour MEMO_BACKGROUND;
    static const wxColour COMMENT_COLOUR;
    static const wxColour ACTIVE_COMMENT_COLOUR;
    static const wxColour SEARCH_HIT_COLOUR;
    static const wxColour PARAGRAPH_NUMBER_COLOUR;
    // The block's tokens with codings, comments, search hits, the handled
    // passage and the selections laid over them.
    StyledTokenList buildPaintTokens(Block* block, const std::vector<std::shared_ptr<Passage>>& passages,
                                     int width);
    void setSearch(const std::wstring& term, int searchFlags);
    void setCaretBlink(bool on);
    // Rebuilds the comment markers of the view when they are stale.
    void updateVisibleComments();
    // The marker under a window point, from markers of the current view (so
    // never one whose comment or block went since the last paint).
    CommentMarker markerAt(const wxPoint& point);
    const VisibleComments& getVisibleComments() const { return visibleComments; }
    // Selections of the editor (the selection commands fill them).
    void setSelections(const SelectionList& value);

    // ---- Toolkit.
    bool SetBackgroundColour(const wxColour& colour) override;
    void draw() override;

    // ==== Selections, clipboard text and mouse input ====
    // Selections: in creation order, the last one the newest.
    void addSelection(std::shared_ptr<Document> document, int from, int to);
    // Merges the newest selection with those it touches (also across line
    // and paragraph breaks); an empty newest selection goes.
    void normaliseSelections();
    // Selects between two block positions (document positions), one
    // selection per run of joinable blocks of the first block's kind.
    void selectFromTo(Block* from, int fromPosition, Block* to, int toPosition);
    // Removes the selections of the list in the passage's document that
    // overlap it; without includeLast the list's last element stays.
    static void removeOverlappingSelections(SelectionList& list, const Passage& passage, bool includeLast);
    std::shared_ptr<Passage> findSelectionAt(const Document* document, int position) const;
    const SelectionList& getSelections() const { return selections; }
    void clearSelections();
    void activateNewestSelection();
    void activateSelection(const std::shared_ptr<Passage>& selection);
    // Sets a new anchor at the caret when one is due, else restores the
    // selections saved when the anchor was set.
    void beginSelectionStep();
    // Selects from the anchor to the position (a selection step).
    void selectToPosition(Block* block, int position);
    // Plain text of the selections (in screen order) to the clipboard; with
    // references as quotations with their locations.
    void copySelectionsToClipboard(bool withReference);
    // The clipboard copies go to (none: the system's).
    static void setClipboard(std::shared_ptr<EditorClipboard> clipboard);

    // Mouse input.
    void onLeftDown(wxMouseEvent& event);
    void onClick(int clickCount, wxMouseEvent& event);
    void clickAt(const wxMouseEvent& event);
    void selectWordAtCaret(bool keepSelections);
    void selectBlockAt(int x, int y, bool keepSelections);
    void onDragStart(wxMouseEvent& event);
    void dragTo(int x, int y);
    void onDragEnd(wxMouseEvent& event);
    void onMouseEvent(wxMouseEvent& event);
    void onLeaveWindow(wxMouseEvent& event);
    // A drag that lost the pointer grab ends as a release would end it.
    void onMouseCaptureLost(wxMouseCaptureLostEvent& event);
    // At the end of a handle drag: the handled coding or comment gets the
    // dragged range, trimmed of white space, as one undoable step that
    // reselects it on undo and redo.
    void resizeHandledPassage();
    // Where the coding popup of `rows` passages (each `rowHeight` high) goes,
    // on the screen: centred under the caret's line, kept inside the frame,
    // above the line when it would reach the frame's bottom.
    static wxPoint placeCodingPopup(const wxRect& caret, wxSize popup, int rows, int rowHeight, const wxRect& frame);
    // Codings and comments under the pointer (hover or a coding bar click).
    const std::vector<std::shared_ptr<Passage>>& getHitPassages() const { return input.getHitPassages(); }
    bool isMouseDragging() const { return input.isDragging(); }
    // While a selection drag holds the pointer above or below the view, this
    // timer scrolls towards it and the selection follows.
    static constexpr int AUTOSCROLL_TIMER_ID = 225;
    static constexpr int AUTOSCROLL_MS = 50;
    wxTimer& getAutoscrollTimer() { return input.autoscrollTimer; }
    // One scroll step towards the pointer (window coordinates), the drag
    // going on at it.
    void autoscrollStep(wxPoint pointer);
    EditorMouse* getMouse() const { return input.mouse.get(); }

    // ---- Model observation (EditorObservation.cpp): the notices that
    // EditorModelFollowing hands over, and the controller interfaces.
    void documentChanged(DocumentChange change);
    void documentRemoving(Document* document);
    void codeChanged(Code* code, int kind);
    void codeRemoving(Code* code);
    void passageEditing(const Passage::Ptr& passage);
    void passageAdded(Passage* passage);
    void passageChanged(PassageChange change);
    void passageRemoving(Passage* passage);
    void passageRemoved(Passage* passage);
    void passagesShifted(const PassageShift& shift);
    void commandEvent(CommandEvent* event);
    Range getRemovedCommentRange() const { return following.removedCommentRange; }
    // How often the window was refreshed, for tests that tell a repaint from
    // a relayout.
    int getRefreshCount() const { return following.refreshCount; }
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // PreferenceEditor.
    void setFixedLineWidth(int characters) override { setFixedWidthChars(characters); }
    bool isMonospace() const override { return monospaced; }
    // PlaybackEditor.
    std::shared_ptr<Text> getPlaybackText() const override;
    std::shared_ptr<Document> getCaretDocument() const override;
    int getCaretPosition() const override;
    wxWindow* getEditorWindow() override { return this; }
    EditorActionObserveable& getEditorActions() override { return *this; }

private:
    // Ends a running drag; from the release, the catcher or a lost grab.
    void finishDrag();
    // The codings and comments at the character under a window point when the
    // point lies on the coding bar below that character's line.
    std::vector<std::shared_ptr<Passage>> codingBarPassagesAt(wxPoint point);
    void chooseHandledFromHits();
    // While the button is held, the drag goes on at the pointer, so a
    // selection grows as the view scrolls.
    void continueDragAfterScroll();
    void bindMouse();
    void unbindMouse();
    wxColour getHandledPassageColour() const;
    // The passage's range within the block in the mark colour of its kind.
    void markPassage(StyledTokenList& tokens, const Block* block, const Passage& passage, const Range& range);
    // The handled coding or comment shown in its colour (over its drag
    // range while a handle is dragged).
    void markHandledPassage(StyledTokenList& tokens, const Block* block);
    // The handles' knobs and stems, after the blocks.
    void drawHandles(wxDC& dc);
    void drawHandle(wxDC& dc, const wxRect& knob, bool isStart);
    // ==== End of selections, clipboard text and mouse input ====

public:

protected:
    void afterRescale() override;
    void initControllers() override {}
    void initElements() override {}
    void initConnections() override;

private:
    // A fresh measurer (new DC, fonts or scale) for every block.
    void renewMeasurer();
    using Row = EditorLayout::Row;

    Block* newBlock(std::shared_ptr<Document> document, int start, int length);
    int blockWidth(const Block* block) const;
    // The chain head, found again after splitting put a block before it.
    Block* head();
    // After replaceDocumentRanges put the document's new run where rows
    // [from, to) stood behind the block `behind`: the rows of that run alone
    // are replaced and the tops behind it moved, and when the run and its
    // neighbours are all that need layout they alone are laid out, as
    // relayout would. False, the rows half-replaced, when the chain is not
    // so; the caller then rebuilds them and lays out as before.
    bool replaceRows(const Document* document, std::size_t from, std::size_t to, Block* behind);
    // Around the layout of blocks: the count, the caret's blink and the place
    // in view before it; after it, the view back at that place when the
    // height changed (or the layout was lazy), the bar and the caret again.
    struct RelayoutStart {
        ViewAnchor anchor;
        bool keepCaret = false;
        int oldHeight = 0;
    };
    RelayoutStart beginRelayout();
    void endRelayout(const RelayoutStart& start, bool lazy);
    // Lays out the estimated blocks in view; the first block in view that was
    // laid out already keeps its place on screen.
    void layOutView();
    void closeCodingPopup();
    void restyleAll();
    void onSize(wxSizeEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    void onRelayoutTimer(wxTimerEvent& event);
    void onCaretTimer(wxTimerEvent& event);
    void onScrollEvent(wxCommandEvent& event);
    void onSetFocus(wxFocusEvent& event);
    // With an update region, a number outside it is not drawn.
    void drawParagraphNumber(wxDC& dc, Block* block, int top, int y, int& lastNumber, const wxRegion* update);
    // The steps of draw: the layout brought up to date (answers the first
    // row in view), the visible blocks placed (inline memos in their boxes),
    // the blocks painted (only what meets update, when given), the caret
    // drawn and the drag handles placed.
    struct PaintPlacement;
    size_t layOutForPainting();
    std::vector<PaintPlacement> placeVisibleBlocks(wxDC& dc, size_t first, const wxColour& background);
    void drawMemoBox(wxDC& dc, const PaintPlacement& placement, const wxColour& stripe, const wxColour& background);
    void drawBlocks(wxDC& dc, const std::vector<PaintPlacement>& visible, const wxRegion* update,
                    const wxPoint& pointer);
    void drawCaretAndPlaceHandles(wxDC& dc, const std::vector<PaintPlacement>& visible);
    // Asks a repaint of the lines in view whose search hits differ between
    // the old search and the current one; false when the view is not laid
    // out for that, and the whole window is to be repainted.
    bool refreshChangedHits(const std::wstring& oldTerm, int oldFlags);
    // Moves the comment button beside the end handle; never from inside a
    // paint handler, where moving a child makes GTK paint again.
    void placeCommentButton();
    void onKillFocus(wxFocusEvent& event);

    // The scaled sizes: values the scaling rewrites in place (bound in the
    // constructor), so nothing here is owned through a pointer.
    int leftPadding = 0;
    int rightPadding = 0;
    int topPadding = 0;
    int bottomPadding = 0;
    int commentMarkerSize = 0;
    int handleSize = 0;
    int handleStemWidth = 0;
    int handleGap = 0;
    int handleKnobRadius = 0;
    int handleInset = 0;
    int stripeHeight = 0;
    int paragraphNumberGap = 0;
    int memoBoxMarginX = 0;
    int memoBoxMarginY = 0;
    int labelGap = 0;

    wxFont font;
    bool monospaced = false;
    int visibleCodings = 4;
    int fixedWidthChars = -1;
    std::wstring searchTerm;
    int searchFlags = 0;
    wxColour selectionBackground{255, 90, 30};
    wxColour selectionText{255, 255, 255};
    unsigned flags = 0;
    wxRect caretRect = NO_RECT;
    ScrollBar* scrollBar = nullptr;
    SelectionList selections;
    wxTimer caretTimer;
    bool caretVisible = false;
    bool focused = false;
    // The program's, shared by its editors, or this editor's own.
    std::shared_ptr<MeasuredTexts> measuredTexts;
    std::unique_ptr<DcTextMeasurer> measurer;
    ShapedTextCache shapedTexts;
    std::shared_ptr<EditorServices> services;
    // Ends what the program's editor context wired at construction.
    std::function<void()> leaveProgram;
    HandledPassage handled;
    VisibleComments visibleComments;
    QvButton* commentButton = nullptr;
    bool markersDirty = true;
    bool painting = false;
    // Comments whose range changed in the running step: their open memos are
    // placed again once the step is over (see passageChanged).
    std::vector<std::weak_ptr<Comment>> memosToPlace;

    // ==== Keyboard input, editing and coding commands ====================
    // Every edit runs as commands on the document's project stack, framed by
    // caret markers so that undo puts the caret back.
public:
    static constexpr int MOVE_LEFT = 16;
    static constexpr int MOVE_RIGHT = 32;
    static constexpr int MOVE_UP = 64;
    static constexpr int MOVE_DOWN = 128;
    // Characters per line and per tab stop when fixed-width text is pasted.
    static constexpr int PASTE_LINE_WIDTH = 62;
    static constexpr int PASTE_TAB_WIDTH = 4;

    void setEditServices(std::shared_ptr<EditorEditServices> value);
    bool hasCaret();
    // setCaret, then the caret scrolled into view with the scroll flags.
    void setCaretAndShow(int position, Document* document, int scrollFlags);
    void moveCaret(const wxKeyEvent& event, int direction);
    int selectBlocks(Block* first, Block* last, bool emitNow);
    void selectMemoOrQuote();
    const std::wstring& getTypingBuffer() const { return input.getTyping(); }

    void commitTyping();
    // The selections' text goes in one undo step: a step of its own, or
    // the given one that goes on after it.
    void deleteSelections();
    void deleteSelections(CommandBundle& step);
    void deleteCharacter(bool forward);
    void deleteWord(bool forward);
    void paste();
    // Inserts clipboard text (paste reads it from the clipboard).
    void pasteText(const std::wstring& raw);
    void applyStyle(int style);
    void insertTimestamp();
    bool removeHandledPassage();
    // The next (previous) hit of the search term from the caret on, selected;
    // with wrap from the other end once more. True for a hit longer than 0.
    bool findNext(bool wrap);
    bool findPrevious(bool wrap);
    // The same find in steps, for a long text: begun, then searched on until
    // it ends; between two blocks keepGoing may pause it, to go on later.
    // The text must stay as it was between the steps: a changed chain ends
    // the find without a hit.
    struct FindRun {
        bool forward = true;
        bool wrap = false;
        const Block* chain = nullptr;
        std::size_t blockIndex = 0;
        Range range;
        std::shared_ptr<WordSearch> search;
        std::size_t blocks = 0;
        std::size_t visited = 0;
        bool ended = false;
        // Valid once ended: as findNext's answer.
        bool result = false;
        // How far it has come, 0 to 100.
        int percent() const;
    };
    std::unique_ptr<FindRun> beginFind(bool forward, bool wrap);
    // True when the find has ended.
    bool continueFind(FindRun& run, const std::function<bool()>& keepGoing);
    bool assignCode(std::shared_ptr<Code> code);
    // A new comment over the handled passage (trimmed), its memo opened
    // inside the text with the caret in it.
    void addComment();
    // A comment's memo shown inside the text behind the comment's end; false
    // when it already is (show) or was not (hide).
    bool showCommentMemo(const std::shared_ptr<Comment>& comment);
    bool hideCommentMemo(const std::shared_ptr<Comment>& comment, bool keepCaretVisible);
    bool toggleCommentMemo(const std::shared_ptr<Comment>& comment, bool keepCaretVisible);
    // The memo of the first comment over the character at position; false
    // when there is none.
    bool toggleCommentMemoAt(const std::shared_ptr<Document>& document, int position);
    // Every comment's memo opened behind its comment, then ALL_MEMOS_SHOWN.
    void showAllMemos();
    // Every comment memo closed, the selections emptied; with moveCaretOut a
    // caret in a memo goes to its comment's end. The caller lays out again.
    void hideAllMemos(bool moveCaretOut);
    // The memos of those comments that the displayed (or pending) chain
    // shows, opened or closed.
    void showMemosOf(const std::vector<std::shared_ptr<Comment>>& comments, bool pendingChain);
    void hideMemosOf(const std::vector<std::shared_ptr<Comment>>& comments, bool pendingChain);
    // After new ranges were built into the pending chain: its memos open
    // and closed as in the displayed chain, so a commit keeps them.
    void reshowMemos();
    // Shows the comment button beside the handled passage's end handle when
    // that passage can take a comment (alive, not empty, not blank, not in a
    // memo); hides it otherwise. After every change of the handled passage or
    // the selections.
    void updateCommentButton();
    void codeSelections(std::shared_ptr<Code> code);
    // The code passed to assignCode last (never the memo code), shared by
    // all editors.
    static std::shared_ptr<Code> getLastAssignedCode();
    static void setLastAssignedCode(std::shared_ptr<Code> code);
    // A removed code is never assigned again by the hotkey.
    static void forgetLastAssignedCode(const Code* code);
    // The ids of the action table's editor rows the keyboard has a handler for.
    static std::vector<int> hotkeyActions();

private:
    struct CaretPlace {
        Block* block = nullptr;
        int position = -1;
    };
    void bindKeyboard();
    // setCaret without committing the typing.
    int putCaret(int position, Document* document);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);
    void onTypingTimer(wxTimerEvent& event);
    struct HotkeyHandler;
    static const std::vector<HotkeyHandler>& hotkeyHandlers();
    bool runHotkey(const wxKeyEvent& event);
    bool runFixedKey(wxKeyEvent& event);
    void showCaretNow();
    // Commits the typing, then moves with Shift extending the selection and
    // without it clearing the selections.
    void runMovement(bool shift, const std::function<void()>& move);
    void copyIfSelected(bool withReferences);
    CaretPlace caretPlace();
    // Window x and content y of the caret's middle; false without a caret.
    bool caretPoint(wxPoint& point);
    void moveCaretTo(Block* block, int position);
    void moveVertically(bool up, bool sameKind);
    void movePage(bool up, bool sameKind);
    void typeCharacters(const std::wstring& text);
    void showHint(const wxString& key, const wxString& hotkeyForText);
    // The hint that codings go unseen, once, when a passage has more codings
    // than coding lines are shown.
    void hintHiddenCodings(const std::vector<std::shared_ptr<Passage>>& passages);
    bool find(bool forward, bool wrap);
    void runMemoKey();
    // Without layout: memo blocks in or out of the chain.
    // In the displayed chain, or the chain given.
    bool insertCommentMemo(const std::shared_ptr<Comment>& comment, Block* chain = nullptr);
    bool removeCommentMemo(const std::shared_ptr<Comment>& comment, Block* chain = nullptr);
    // An open memo of the comment moved right behind the comment's end again,
    // after its range or the text at its end changed; the caret stays.
    // Without layout.
    void moveCommentMemo(const std::shared_ptr<Comment>& comment);
    void onCommentButton(wxCommandEvent& event);
    // The coding popup's notice (id 162): a removed passage gets a selection
    // over its range, so it can take another code at once; a chosen one
    // becomes the handled passage.
    void onPopupChoice(wxCommandEvent& event);
    // ==== End of keyboard input, editing and coding commands =============
    // ---- Model observation.
    void observeModel();
    bool showsDocument(const Document* document);
    void textChanged(Document* document, const Range& range, bool removal);

    // ---- Chain index (the chains and their index are the layout's).
    Block* blockAtPosition(const Document* document, int position);

    // ---- The owned parts. The model following is declared first, so its
    // subscriptions end last, as the observer bases it replaced did; the
    // layout last, so its blocks go before everything they point at.
    EditorModelFollowing following{*this};
    EditorInput input;
    EditorLayout layout{topPadding, bottomPadding};
};
