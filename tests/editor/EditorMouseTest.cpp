#include "EditorInputFixture.h"

#include "base/Constants.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "editor/BlockDrawing.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvButton.h"
#include "gui/RgbColours.h"

namespace {

using namespace qvtest;

struct PopupSpy : EditorServices {
    void showCodingPopup(const std::vector<std::shared_ptr<Passage>>& passages, const wxRect&) override
    {
        shown.push_back(passages);
    }
    std::vector<std::vector<std::shared_ptr<Passage>>> shown;
};

class EditorMouseTest : public EditorInputTest {
protected:
    EditorMouseTest() { editor->setServices(popups); }

    std::shared_ptr<Code> code(const std::wstring& name, const wxColour& colour)
    {
        auto made = std::make_shared<Code>(name);
        made->setColour(toRgbColour(colour));
        CodeRegistry::registerCode(made);
        return made;
    }
    std::shared_ptr<Coding> coding(const std::shared_ptr<Document>& doc, const Range& range,
                                   const std::shared_ptr<Code>& of)
    {
        auto made = PassageRegistry::createCoding(doc, range, of);
        PassageRegistry::addCoding(made, false);
        return made;
    }
    // A point on the coding bar below the character at the position.
    wxPoint onCodingBar(const Document* doc, int position)
    {
        Block* block = Block::blockAtPosition(editor->getFirstBlock(), doc, position);
        const wxRect caret = block->rectOfPosition(position);
        const wxPoint inText = pointAt(doc, position);
        return wxPoint(inText.x, editor->getBlockTop(block) - editor->getScrollPosition() + caret.GetBottom() + 4);
    }
    // The press that starts a drag takes the keyboard focus first.
    void pressFocused(wxPoint at)
    {
        send(wxEVT_LEFT_DOWN, at, true);
        pumpUntil([this] { return editor->HasFocus(); });
    }
    // The codings and comments of the document as "type:start+length:code".
    std::string dump(const std::shared_ptr<Document>& doc)
    {
        std::string out;
        for (const auto& passage : PassageRegistry::getPassages(doc)) {
            const auto asCoding = std::dynamic_pointer_cast<Coding>(passage);
            out += std::to_string(passage->getPassageType()) + ":" + std::to_string(passage->getStart()) + "+" +
                   std::to_string(passage->getLength()) + ":" +
                   (asCoding ? wxString(asCoding->getCode()->getName()).ToStdString() : "") + " ";
        }
        return out;
    }

    std::shared_ptr<PopupSpy> popups = std::make_shared<PopupSpy>();
};

// A press places the caret at the character hit; Shift extends a selection
// from there; Ctrl inside a selection makes it the active one and keeps the
// others.
TEST_F(EditorMouseTest, PressesPlaceTheCaretAndExtendOrActivateSelections)
{
    const auto doc = show({L"alpha beta gamma delta"});
    ASSERT_EQ(positionAt(pointAt(doc.get(), 6)), 6);
    clicks(pointAt(doc.get(), 6), 1);
    ASSERT_TRUE(editor->getCaret());
    EXPECT_EQ(editor->getCaret()->position, 6);
    EXPECT_EQ(Editor::getActiveEditor(), editor);

    clicks(pointAt(doc.get(), 16), 1, wxMOD_SHIFT);
    EXPECT_EQ(selectionsText(), "6+10");

    editor->setSelections({std::make_shared<Selection>(doc, Range(0, 5)), std::make_shared<Selection>(doc, Range(17, 5))});
    const auto first = editor->getSelections().front();
    resetCounts();
    clicks(pointAt(doc.get(), 1), 1, wxMOD_CONTROL);
    EXPECT_EQ(selectionsText(), "17+5 0+5");
    EXPECT_EQ(editor->getActiveSelection(), first);
    EXPECT_EQ(editor->getHandledPassage().lock(), first);
    EXPECT_EQ(editor->getCaret()->position, 0) << "the nearer end";
    EXPECT_EQ(count(EditorAction::ACTIVE_SELECTION_SWITCHED), 1);
    EXPECT_EQ(count(EditorAction::SELECTIONS_CLEARED), 0);

    // A plain click clears them.
    clicks(pointAt(doc.get(), 12), 1);
    EXPECT_EQ(selectionsText(), "");
    EXPECT_EQ(count(EditorAction::SELECTIONS_CLEARED), 1);
}

TEST_F(EditorMouseTest, DoubleClickSelectsAWordAndTripleClickTheBlock)
{
    const auto doc = show({L"alpha beta gamma", L"second paragraph here"});
    const int second = doc->getParagraphStart(1);
    const struct {
        const char* what;
        int position;
        int clicks;
        std::string selected;
        int caret;
    } cases[] = {
        {"a word", 7, 2, "6+4", 10},
        {"white space: nothing", 5, 2, "", 5},
        {"the whole block, caret at its end", second + 3, 3,
         std::to_string(second) + "+" + std::to_string(doc->getLength() - second), doc->getLength()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor->clearSelections();
        clicks(pointAt(doc.get(), c.position), c.clicks);
        EXPECT_EQ(selectionsText(), c.selected);
        ASSERT_TRUE(editor->getCaret());
        EXPECT_EQ(editor->getCaret()->position, c.caret);
    }
    EXPECT_EQ(count(EditorAction::SELECTIONS_CREATED), 2);
}

// Clicks and Shift with the arrow keys work on the same selections from the
// same anchor; the selection made with the keys becomes the handled passage
// with its comment button, and a plain click takes both away.
TEST_F(EditorMouseTest, ClicksAndShiftKeysShareTheSelectionsAndTheirAnchor)
{
    const auto doc = show({L"alpha beta gamma delta"});
    const auto keys = [this](int code, int times) {
        for (int i = 0; i < times; ++i) {
            sendKey(editor, wxEVT_KEY_DOWN, code, wxMOD_SHIFT);
            sendKey(editor, wxEVT_KEY_UP, code, wxMOD_SHIFT);
        }
        sendKey(editor, wxEVT_KEY_UP, WXK_SHIFT);
    };
    clicks(pointAt(doc.get(), 6), 1);
    keys(WXK_RIGHT, 4);
    EXPECT_EQ(selectionsText(), "6+4");
    ASSERT_TRUE(std::dynamic_pointer_cast<Selection>(editor->getSelections().back()));
    EXPECT_EQ(editor->getHandledPassage().lock(), editor->getSelections().back());
    EXPECT_EQ(editor->getActiveSelection(), editor->getSelections().back());
    renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); });
    pumpEvents();
    EXPECT_TRUE(editor->getCommentButton()->IsShown()) << "beside the selection's end handle";

    clicks(pointAt(doc.get(), 16), 1, wxMOD_SHIFT);
    EXPECT_EQ(selectionsText(), "6+10") << "the keys' anchor holds for the click";
    keys(WXK_LEFT, 2);
    EXPECT_EQ(selectionsText(), "6+8") << "and the click's end for the keys";
    keys(WXK_LEFT, 9);
    EXPECT_EQ(selectionsText(), "5+1") << "across the anchor";

    resetCounts();
    clicks(pointAt(doc.get(), 12), 1);
    EXPECT_EQ(selectionsText(), "");
    EXPECT_FALSE(editor->getHandledPassage().isSet());
    EXPECT_FALSE(editor->getCommentButton()->IsShown());
    EXPECT_EQ(count(EditorAction::SELECTIONS_CLEARED), 1);
    keys(WXK_RIGHT, 2);
    EXPECT_EQ(selectionsText(), "12+2") << "a new anchor at the click";
}

// A drag selects from the press to the pointer, over paragraphs as one
// selection, and announces it once at its end.
TEST_F(EditorMouseTest, DragSelectsAndEndsWithOneAnnouncement)
{
    editor->setCodingsShown(false);
    const auto doc = show({L"alpha beta gamma", L"second paragraph here"});
    const int second = doc->getParagraphStart(1);
    const int catchers = GlobalEventCatcher::countCatchers();
    pressFocused(pointAt(doc.get(), 2));
    send(wxEVT_MOTION, pointAt(doc.get(), 8), true);
    EXPECT_TRUE(editor->isMouseDragging());
    EXPECT_TRUE(editor->HasCapture());
    send(wxEVT_MOTION, pointAt(doc.get(), second + 6), true);
    EXPECT_EQ(selectionsText(), "2+" + std::to_string(second + 6 - 2));
    send(wxEVT_MOTION, pointAt(doc.get(), 12), true);
    EXPECT_EQ(selectionsText(), "2+10") << "the step replaces the range it made";
    EXPECT_EQ(count(EditorAction::SELECTIONS_CREATED), 0);

    send(wxEVT_LEFT_UP, pointAt(doc.get(), 12));
    EXPECT_FALSE(editor->isMouseDragging());
    EXPECT_FALSE(editor->HasCapture());
    EXPECT_EQ(selectionsText(), "2+10");
    EXPECT_EQ(count(EditorAction::SELECTIONS_CREATED), 1);
    EXPECT_EQ(editor->getActiveSelection(), editor->getSelections().back());
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchers) << "the release catcher goes with the drag";

    // With Ctrl a drag adds a selection and keeps the others.
    send(wxEVT_LEFT_DOWN, pointAt(doc.get(), second + 7), true, wxMOD_CONTROL);
    send(wxEVT_MOTION, pointAt(doc.get(), second + 12), true, wxMOD_CONTROL);
    send(wxEVT_MOTION, pointAt(doc.get(), second + 16), true, wxMOD_CONTROL);
    send(wxEVT_LEFT_UP, pointAt(doc.get(), second + 16), false, wxMOD_CONTROL);
    EXPECT_EQ(selectionsText(), "2+10 " + std::to_string(second + 7) + "+9");
    EXPECT_EQ(count(EditorAction::SELECTIONS_CREATED), 1) << "still the same batch";
}

// Held below the view, a selection drag scrolls on by the timer and the
// selection grows with the view; back inside, the scrolling stops.
TEST_F(EditorMouseTest, DragBelowTheViewScrollsAndTheSelectionFollows)
{
    editor->setCodingsShown(false);
    std::vector<std::wstring> paragraphs(30, L"A paragraph of the long transcript.");
    const auto doc = show(paragraphs);
    pressFocused(pointAt(doc.get(), 2));
    send(wxEVT_MOTION, pointAt(doc.get(), 12), true);
    const wxPoint below(100, editor->GetClientSize().y + 30);
    send(wxEVT_MOTION, below, true);
    EXPECT_TRUE(editor->getAutoscrollTimer().IsRunning());
    EXPECT_EQ(editor->getAutoscrollTimer().GetInterval(), Editor::AUTOSCROLL_MS);
    const int top = editor->getScrollPosition();
    const int end = editor->getSelections().back()->getEnd();
    for (int i = 0; i < 5; ++i)
        editor->autoscrollStep(below);
    EXPECT_GT(editor->getScrollPosition(), top);
    EXPECT_GT(editor->getSelections().back()->getEnd(), end);
    EXPECT_EQ(editor->getSelections().back()->getStart(), 2);

    send(wxEVT_MOTION, wxPoint(100, 200), true);
    EXPECT_FALSE(editor->getAutoscrollTimer().IsRunning());
    send(wxEVT_MOTION, below, true);
    send(wxEVT_LEFT_UP, below);
    EXPECT_FALSE(editor->getAutoscrollTimer().IsRunning()) << "the release ends the scrolling";
    EXPECT_EQ(selectionsText().substr(0, 2), "2+");
}

// With codings shown the pointer stands for the line above its coding bar:
// on the text or on the bar below it, the drag reaches the same character.
TEST_F(EditorMouseTest, DragOverTextWithCodingBarsReachesThePointedCharacter)
{
    const auto doc = show({L"alpha beta gamma", L"second paragraph here"});
    ASSERT_GT(editor->getCodingAreaHeight(), 0);
    for (const bool onBar : {false, true}) {
        SCOPED_TRACE(onBar);
        editor->clearSelections();
        pressFocused(pointAt(doc.get(), 2));
        send(wxEVT_MOTION, pointAt(doc.get(), 6), true);
        const wxPoint to = onBar ? onCodingBar(doc.get(), 12) : pointAt(doc.get(), 12);
        send(wxEVT_MOTION, to, true);
        send(wxEVT_LEFT_UP, to);
        EXPECT_EQ(selectionsText(), "2+10");
    }
}

// A drag ends whatever way the button or the grab goes: a release over
// another window, or a lost pointer grab. A click afterwards is a click.
TEST_F(EditorMouseTest, ReleaseElsewhereAndLostCaptureEndTheDrag)
{
    editor->setCodingsShown(false);
    const auto doc = show({L"alpha beta gamma delta"});
    auto* other = new wxWindow(frame.frame(), wxID_ANY, wxPoint(0, 390), wxSize(10, 10));
    send(wxEVT_MOTION, pointAt(doc.get(), 15)); // the cursor manager starts catching
    const int catchers = GlobalEventCatcher::countCatchers();
    const struct {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"release over another window",
         [&] {
             wxMouseEvent release(wxEVT_LEFT_UP);
             release.SetEventObject(other);
             GlobalEventCatcher::dispatchEvent(release, nullptr);
         }},
        {"lost capture",
         [&] {
             wxMouseCaptureLostEvent lost(editor->GetId());
             lost.SetEventObject(editor);
             editor->ProcessWindowEvent(lost);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor->clearSelections();
        resetCounts();
        pressFocused(pointAt(doc.get(), 0));
        send(wxEVT_MOTION, pointAt(doc.get(), 4), true);
        send(wxEVT_MOTION, pointAt(doc.get(), 10), true);
        ASSERT_TRUE(editor->isMouseDragging());
        c.end();
        EXPECT_FALSE(editor->isMouseDragging());
        EXPECT_FALSE(ExtendedMouseEvents::isDragging());
        EXPECT_FALSE(editor->HasCapture());
        EXPECT_EQ(count(EditorAction::SELECTIONS_CREATED), 1);
        EXPECT_EQ(selectionsText(), "0+10");

        // No drag is stuck: moves without the button select nothing more,
        // and a click places the caret.
        send(wxEVT_MOTION, pointAt(doc.get(), 15));
        clicks(pointAt(doc.get(), 17), 1);
        EXPECT_EQ(selectionsText(), "");
        EXPECT_EQ(editor->getCaret()->position, 17);
    }
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchers);
}

// With the real pointer: the grab brings the release outside the window back
// to the editor, which ends the drag there; a click afterwards is a click.
TEST_F(EditorMouseTest, RealDragReleasedOutsideTheWindowEnds)
{
    editor->setCodingsShown(false);
    const auto doc = show({L"alpha beta gamma delta"});
    wxUIActionSimulator sim;
    const auto moveTo = [&](wxPoint onScreen) {
        sim.MouseMove(onScreen);
        pumpUntil([&] { return wxGetMousePosition() == onScreen; });
        pumpEvents();
    };
    moveTo(editor->ClientToScreen(pointAt(doc.get(), 0)));
    sim.MouseDown();
    pumpEvents();
    moveTo(editor->ClientToScreen(pointAt(doc.get(), 4)));
    moveTo(editor->ClientToScreen(pointAt(doc.get(), 10)));
    ASSERT_TRUE(pumpUntil([this] { return editor->isMouseDragging(); }));
    moveTo(wxPoint(1800, 1000));
    sim.MouseUp();
    EXPECT_TRUE(pumpUntil([this] { return !editor->isMouseDragging(); }));
    EXPECT_FALSE(ExtendedMouseEvents::isDragging());
    EXPECT_EQ(selectionsText().substr(0, 2), "0+");
    EXPECT_EQ(count(EditorAction::SELECTIONS_CREATED), 1);

    realClick(editor, pointAt(doc.get(), 17));
    pumpUntil([this] { return editor->getSelections().empty(); });
    EXPECT_EQ(selectionsText(), "");
    EXPECT_EQ(editor->getCaret()->position, 17);
}

// An editor destroyed during its drag leaves no catcher, grab or drag
// behind: a release afterwards reaches nothing that is gone.
TEST_F(EditorMouseTest, EditorDestroyedDuringADragLeavesNothingBehind)
{
    send(wxEVT_MOTION, wxPoint(5, 5)); // the cursor manager starts catching
    const int catchers = GlobalEventCatcher::countCatchers();
    auto* second = new Editor(frame.frame(), 285);
    second->SetSize(0, 0, 500, 400);
    const auto doc = std::make_shared<Text>(L"Other", std::vector<std::wstring>{L"some words to drag over"}, nullptr,
                                            project);
    second->setData(EditorData{{DocRange(doc, Range(0, doc->getLength()))}});
    second->relayout(false, L"");
    editor = second; // the helpers send to it
    const wxPoint from = pointAt(doc.get(), 1);
    pressFocused(from);
    send(wxEVT_MOTION, pointAt(doc.get(), 8), true);
    ASSERT_TRUE(second->isMouseDragging());
    editor = static_cast<Editor*>(frame.frame()->FindWindow(284));
    second->Destroy();
    pumpEvents();
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchers);
    EXPECT_FALSE(wxWindow::GetCapture());
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(editor);
    GlobalEventCatcher::dispatchEvent(release, nullptr);
    ExtendedMouseEvents::stopDragging();
}

// Dragging a coding's end handle resizes it in one undo step; dragging its
// start handle past its end turns into an end drag with the ends swapped.
TEST_F(EditorMouseTest, HandleDragsResizeACodingAsOneUndoStep)
{
    editor->setCodingsShown(false);
    const auto doc = show({L"alpha beta gamma delta"});
    const auto a = code(L"A", wxColour(200, 0, 0));
    const auto beta = coding(doc, Range(6, 4), a);
    const std::string before = dump(doc);
    editor->getHandledPassage().setPassage(beta);
    const auto paint = [this] { renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); }); };
    paint();

    const wxRect end = editor->getHandledPassage().getEndHandleRect();
    ASSERT_NE(end, NO_RECT);
    pressFocused(wxPoint(end.x + end.width / 2, end.GetBottom() - 2));
    send(wxEVT_MOTION, pointAt(doc.get(), 14), true);
    send(wxEVT_MOTION, pointAt(doc.get(), 16), true);
    EXPECT_EQ(editor->getHandledPassage().getDragRange(), Range(6, 10));
    EXPECT_EQ(beta->getRange(), Range(6, 4)) << "the coding itself waits for the release";
    send(wxEVT_LEFT_UP, pointAt(doc.get(), 16));
    EXPECT_EQ(beta->getRange(), Range(6, 10));
    const std::string resized = dump(doc);
    EXPECT_EQ(editor->getHandledPassage().lock(), beta);

    CommandStack::undoCurrent();
    EXPECT_EQ(dump(doc), before);
    EXPECT_EQ(editor->getHandledPassage().lock(), beta);
    CommandStack::redoCurrent();
    EXPECT_EQ(dump(doc), resized);
    CommandStack::undoCurrent();

    // The start handle dragged past the end: the end moves instead.
    editor->getHandledPassage().setPassage(beta);
    paint();
    const wxRect start = editor->getHandledPassage().getStartHandleRect();
    ASSERT_NE(start, NO_RECT);
    pressFocused(wxPoint(start.x + start.width / 2, start.y + 2));
    send(wxEVT_MOTION, pointAt(doc.get(), 12), true);
    send(wxEVT_MOTION, pointAt(doc.get(), 17), true);
    EXPECT_EQ(editor->getHandledPassage().getDragRange(), Range(10, 7));
    EXPECT_EQ(editor->getHandledPassage().getDragMode(), HandledPassage::DRAG_END);
    send(wxEVT_LEFT_UP, pointAt(doc.get(), 17));
    EXPECT_EQ(beta->getRange(), Range(11, 5)) << "trimmed of white space";
    CommandStack::undoCurrent();
    EXPECT_EQ(dump(doc), before);
}

// The handles stand in the handled passage's colour: a coding's code colour.
TEST_F(EditorMouseTest, HandlesAreDrawnInTheCodeColour)
{
    const auto doc = show({L"alpha beta gamma delta", L"more words below"});
    const wxColour red(200, 0, 0);
    const auto beta = coding(doc, Range(6, 4), code(L"A", red));
    editor->getHandledPassage().setPassage(beta);
    const wxBitmap before = renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); });
    const wxRect start = editor->getHandledPassage().getStartHandleRect();
    const wxRect end = editor->getHandledPassage().getEndHandleRect();
    ASSERT_NE(start, NO_RECT);
    ASSERT_NE(end, NO_RECT);
    // The knob of the start handle sits above the line (its centre 8 pixels
    // above the line's top), that of the end handle below the line and the
    // coding bar; the stems join them to the text.
    const wxPoint startKnob(start.x + start.width / 2 + 1, start.y + 20 - 8);
    const wxPoint endStem(end.x + end.width / 2 + 1, end.GetBottom() - 20 + 4);
    const wxPoint endKnob(end.x + end.width / 2 + 1, end.GetBottom() - 20 + 8 + 3);
    EXPECT_TRUE(colourNear(before, startKnob, red, 40));
    EXPECT_TRUE(colourNear(before, endStem, red, 40));
    EXPECT_TRUE(colourNear(before, endKnob, red, 40));

    // The coding's words stand on its colour.
    const wxPoint onWord(pointAt(doc.get(), 7).x, editor->getBlockTop(editor->getFirstBlock()) + 1);
    EXPECT_TRUE(colourNear(before, onWord, red, 0));

    editor->getHandledPassage().reset();
    const wxBitmap after = renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); });
    EXPECT_TRUE(colourNear(after, startKnob, *wxWHITE, 0));
    EXPECT_TRUE(colourNear(after, onWord, *wxWHITE, 0));
}

// A click on the coding bar below a coded word without selections lists
// its codings and comments; one of them is chosen when it is alone, or the
// only one of the filter's codes.
TEST_F(EditorMouseTest, CodingBarClickListsCodingsAndChoosesOne)
{
    const auto doc = show({L"alpha beta gamma delta"});
    const auto a = code(L"A", wxColour(200, 0, 0));
    const auto b = code(L"B", wxColour(0, 0, 200));
    const auto single = coding(doc, Range(0, 5), a);
    const auto first = coding(doc, Range(6, 4), a);
    const auto second = coding(doc, Range(6, 10), b);
    relayout();

    clicks(onCodingBar(doc.get(), 1), 1);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0], std::vector<std::shared_ptr<Passage>>{single});
    EXPECT_EQ(editor->getHandledPassage().lock(), single);
    EXPECT_EQ(count(EditorAction::CODING_SELECTED), 1);

    const struct {
        const char* what;
        std::vector<std::weak_ptr<Code>> filter;
        std::shared_ptr<Passage> chosen;
    } cases[] = {
        {"no filter", {}, nullptr},
        {"one of the codes filtered", {b}, second},
        {"both filtered", {a, b}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor->setFilterCodes(c.filter);
        clicks(onCodingBar(doc.get(), 7), 1);
        EXPECT_EQ(popups->shown.back().size(), 2u);
        EXPECT_EQ(editor->getHandledPassage().lock(), c.chosen);
    }

    // With a selection open (Shift keeps it) the bar opens nothing; on the
    // text itself nothing is hit.
    const size_t shown = popups->shown.size();
    editor->setSelections({std::make_shared<Selection>(doc, Range(17, 3))});
    clicks(onCodingBar(doc.get(), 7), 1, wxMOD_SHIFT);
    EXPECT_EQ(popups->shown.size(), shown);
    editor->clearSelections();
    clicks(pointAt(doc.get(), 7), 1);
    EXPECT_EQ(popups->shown.size(), shown);
    EXPECT_TRUE(editor->getHitPassages().empty());
    (void)first;
}

// The popup stands centred below the caret's line and its coding rows, and
// stays inside the frame: pushed left from its right edge, never left of
// it, and above the line when it would reach the bottom.
TEST(CodingPopupPlacement, StaysInsideTheFrame)
{
    const wxRect frame(100, 50, 800, 600); // right 899, bottom 649
    const wxSize popup(200, 120);
    const struct {
        const char* what;
        wxRect caret;
        int rows;
        wxPoint expected;
    } cases[] = {
        {"below the line and its rows", wxRect(400, 200, 1, 20), 2, wxPoint(300, 219 - 1 + 2 * 10 + 14)},
        {"pushed left to end inside the right edge", wxRect(850, 200, 1, 20), 1, wxPoint(699, 219 - 1 + 10 + 14)},
        {"never left of the frame", wxRect(120, 200, 1, 20), 1, wxPoint(100, 219 - 1 + 10 + 14)},
        {"above the line near the bottom", wxRect(400, 560, 1, 20), 1,
         wxPoint(300, (579 - 1 + 10 + 14) - 20 - 120 - 10 - 28)},
        {"below when above would be off the screen", wxRect(400, 40, 1, 20), 60,
         wxPoint(300, 59 - 1 + 600 + 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Editor::placeCodingPopup(c.caret, popup, c.rows, 10, frame), c.expected);
    }
}

// Hovering over the coding bar names the passages under the pointer; over
// the text nothing.
TEST_F(EditorMouseTest, HoverOverTheCodingBarFindsThePassages)
{
    const auto doc = show({L"alpha beta gamma delta"});
    const auto beta = coding(doc, Range(6, 4), code(L"A", wxColour(200, 0, 0)));
    relayout();
    const auto paint = [this] {
        return renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); }).ConvertToImage();
    };
    // The coding's mark in the bar below the word.
    const wxImage plain = paint();
    const wxPoint bar = onCodingBar(doc.get(), 7);
    wxPoint mark(-1, -1);
    for (int y = bar.y - 4; y < bar.y + 40 && mark.y < 0; ++y)
        if (pixelAt(plain, wxPoint(bar.x, y)) == Pixel{200, 0, 0, 255})
            mark = wxPoint(bar.x, y);
    ASSERT_GE(mark.y, 0) << "no mark below the word";

    send(wxEVT_MOTION, bar);
    EXPECT_EQ(editor->getHitPassages(), std::vector<std::shared_ptr<Passage>>{beta});
    const wxColour shaded = getShadedColour(wxColour(200, 0, 0));
    EXPECT_TRUE(pixelNear(paint(), mark, Pixel{shaded.Red(), shaded.Green(), shaded.Blue(), 255}, 0))
        << "the hovered coding's mark is shaded";
    send(wxEVT_MOTION, onCodingBar(doc.get(), 12));
    EXPECT_TRUE(editor->getHitPassages().empty()) << "an uncoded word";
    send(wxEVT_MOTION, onCodingBar(doc.get(), 7));
    send(wxEVT_MOTION, pointAt(doc.get(), 7));
    EXPECT_TRUE(editor->getHitPassages().empty()) << "the text line itself";
    editor->setCodingsShown(false);
    relayout();
    send(wxEVT_MOTION, onCodingBar(doc.get(), 7));
    EXPECT_TRUE(editor->getHitPassages().empty()) << "no bar while codings are hidden";
}

// What the playback controller does on TIMESTAMP_CLICKED: it reads the time
// and the text through the editor's playback interface.
struct PlaybackReader : ActionListener {
    SlotResult onClicked(EditorActionSlotData data)
    {
        const PlaybackEditor* editor = data.as<PlaybackEditor>();
        milliseconds = editor ? editor->getClickedTimestamp().getMilliseconds() : -2;
        text = editor ? editor->getPlaybackText() : nullptr;
        return SlotResult::NEXT_SLOT;
    }
    int milliseconds = -1;
    std::shared_ptr<Text> text;
};

// A click on a time stamp of a transcript records it for the player and
// announces it; a click beside it does not.
TEST_F(EditorMouseTest, TimestampClickReachesThePlaybackInterface)
{
    const std::wstring mark(1, TIMESTAMP_MARK_CHAR);
    const auto doc = show({L"Question " + mark + L"answer here"});
    doc->addTimestamp(9, 61500);
    editor->getFirstBlock()->refreshTimestampTokens();
    relayout();
    PlaybackReader reader;
    PlaybackEditor* playback = editor;
    playback->getEditorActions().connect(EditorAction::TIMESTAMP_CLICKED, &PlaybackReader::onClicked, &reader);

    clicks(pointAt(doc.get(), 2), 1);
    EXPECT_EQ(count(EditorAction::TIMESTAMP_CLICKED), 0);
    EXPECT_EQ(playback->getCaretPosition(), 2);
    EXPECT_EQ(playback->getCaretDocument(), doc);
    clicks(pointAt(doc.get(), 9), 1);
    EXPECT_EQ(count(EditorAction::TIMESTAMP_CLICKED), 1);
    EXPECT_EQ(reader.milliseconds, 61500);
    EXPECT_EQ(reader.text, doc);
    EXPECT_EQ(playback->getEditorWindow(), editor);
}

// The time mark under the real pointer is highlighted when the pointer comes
// onto it and no longer once it goes, to the text beside it or out of the
// window: what the screen shows, with no repaint but the editor's own.
TEST_F(EditorMouseTest, RealPointerOnATimeMarkHighlightsItUntilItGoes)
{
    const std::wstring mark(1, TIMESTAMP_MARK_CHAR);
    // A neighbour to come from, as from the code manager's new-code button.
    editor->SetSize(0, 0, 400, 400);
    auto* neighbour = new QvButton(frame.frame(), wxID_ANY, "+", wxALIGN_CENTRE);
    neighbour->SetSize(400, 0, 100, 400);
    const auto doc = show({L"Question " + mark + L"answer here"});
    doc->addTimestamp(9, 61500);
    editor->getFirstBlock()->refreshTimestampTokens();
    relayout();
    captureWindow(editor);
    const wxRect onScreen(editor->ClientToScreen(wxPoint(0, 0)), editor->GetClientSize());
    const wxColour highlight = DcBlockPainter::TIMESTAMP_HIGHLIGHT;
    const auto highlighted = [&] {
        const wxImage image = grabScreen(onScreen).ConvertToImage();
        const unsigned char* rgb = image.GetData();
        int found = 0;
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, rgb += 3)
            found += rgb[0] == highlight.Red() && rgb[1] == highlight.Green() && rgb[2] == highlight.Blue();
        return found > 20;
    };
    ASSERT_FALSE(highlighted());
    const struct {
        const char* what;
        wxPoint screenPoint;
        bool lit;
    } moves[] = {
        {"onto the mark", editor->ClientToScreen(pointAt(doc.get(), 9)), true},
        {"onto the word before it", editor->ClientToScreen(pointAt(doc.get(), 2)), false},
        {"into the neighbour", neighbour->ClientToScreen(wxPoint(50, 200)), false},
        {"from there onto the mark", editor->ClientToScreen(pointAt(doc.get(), 9)), true},
        {"out of the window", wxPoint(1900, 1060), false},
        {"back onto the mark", editor->ClientToScreen(pointAt(doc.get(), 9)), true},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.what);
        realMoveTo(frame.frame(), frame->ScreenToClient(move.screenPoint));
        EXPECT_TRUE(pumpUntil([&] { return highlighted() == move.lit; }));
    }
}

// A click on a group's location label pins the passage the group shows of
// its document; a click in the text pins nothing.
TEST_F(EditorMouseTest, ALocationLabelClickPinsThePassageItStandsFor)
{
    struct PinSpy : EditorServices {
        void pinPassage(const std::shared_ptr<Document>& document, int start, int length) override
        {
            pinned.push_back({document, Range(start, length)});
        }
        std::vector<std::pair<std::shared_ptr<Document>, Range>> pinned;
    };
    auto spy = std::make_shared<PinSpy>();
    editor->setServices(spy);
    editor->setFlags(44);
    auto doc = std::make_shared<Text>(L"Interview", std::vector<std::wstring>{L"alpha beta gamma", L"delta epsilon"},
                                      nullptr, project);
    DocumentRegistry::addDocument(doc, -1, project, false);
    editor->addDocumentRange(doc, 6, 4, false);
    editor->addDocumentRange(doc, 17, 5, false);
    relayout();

    std::vector<Block*> labelled;
    for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
        if (block->getLabelRect() != NO_RECT)
            labelled.push_back(block);
    ASSERT_FALSE(labelled.empty());
    clicks(pointAt(doc.get(), 7), 1);
    EXPECT_TRUE(spy->pinned.empty());
    for (Block* block : labelled) {
        wxPoint origin;
        editor->getBlockAt(0, editor->getBlockTop(block) + 1, &origin);
        const wxRect label = block->getLabelRect();
        clicks(wxPoint(origin.x + label.x + 2, origin.y - editor->getScrollPosition() + label.y + label.height / 2), 1);
    }
    ASSERT_EQ(spy->pinned.size(), labelled.size());
    for (std::size_t i = 0; i < labelled.size(); ++i) {
        const Block* leader = labelled[i]->getGroupLeader() ? labelled[i]->getGroupLeader() : labelled[i];
        EXPECT_EQ(spy->pinned[i].first, doc);
        EXPECT_EQ(spy->pinned[i].second, Range::fromStartEnd(leader->getStart(), labelled[i]->getEnd()));
    }
}

// A click on a comment's marker opens the comment's memo inside the text,
// behind the commented words, and the next click closes it; a double click
// there toggles once and selects no word; a comment deleted after the last
// paint leaves a marker that does nothing.
TEST_F(EditorMouseTest, AClickOnACommentMarkerOpensAndClosesItsMemo)
{
    const auto doc = show({L"alpha beta gamma", L"delta epsilon"});
    CommandStack::getStack(project);
    CommandStack::execute(Command::createNewCommentCommand(doc, Range(6, 4)));
    const auto comment = PassageRegistry::getLastComment();
    ASSERT_TRUE(comment && comment->getMemo());
    comment->getMemo()->insertText(0, L"a note", {});
    relayout();
    // The documents of the displayed blocks in chain order, memo as "M".
    auto chain = [&] {
        std::string out;
        for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
            out += block->getDocument() == comment->getMemo() ? "M" : "T";
        return out;
    };
    const std::string closed = chain();
    editor->markerAt(wxPoint(0, 0));
    const auto& markers = editor->getVisibleComments().getMarkers();
    ASSERT_EQ(markers.size(), 1u);
    const wxPoint onMarker = markers[0].rect.GetPosition() + wxPoint(3, 3);

    clicks(onMarker, 1);
    EXPECT_NE(chain().find('M'), std::string::npos) << chain();
    EXPECT_EQ(editor->getFirstBlock()->getEnd(), 10) << "the text is split at the comment's end";
    editor->markerAt(wxPoint(0, 0));
    ASSERT_EQ(editor->getVisibleComments().getMarkers().size(), 1u);
    clicks(editor->getVisibleComments().getMarkers()[0].rect.GetPosition() + wxPoint(3, 3), 1);
    EXPECT_EQ(chain(), closed);

    clicks(onMarker, 2);
    EXPECT_NE(chain().find('M'), std::string::npos) << chain();
    EXPECT_TRUE(editor->getSelections().empty()) << selectionsText();
    clicks(editor->getVisibleComments().getMarkers()[0].rect.GetPosition() + wxPoint(3, 3), 1);
    EXPECT_EQ(chain(), closed);

    // Deleted through the stack: the marker of the last paint finds nothing.
    const wxPoint stale = editor->getVisibleComments().getMarkers()[0].rect.GetPosition() + wxPoint(3, 3);
    CommandStack::execute(Command::createRemovePassageCommand(comment));
    clicks(stale, 1);
    EXPECT_EQ(chain(), closed);
    EXPECT_TRUE(editor->markerAt(stale).isEmpty());
}

} // namespace
