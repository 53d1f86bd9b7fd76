// The shared drawing and file utilities: colour arithmetic, shortened texts,
// window and key helpers, the file check and typing a character by its code.
#include "GuiTest.h"
#include "CallbackScope.h"
#include "TempDir.h"
#include "entities/EntityTexts.h"
#include "gui/DrawingUtils.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Memo.h"
#include "gui/GuiContext.h"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <filesystem>

namespace {

TEST(Colour, ArithmeticTable)
{
    struct Case {
        const char* what;
        wxColour result;
        wxColour expected;
    };
    // A negative amount turns darkening into lightening with the same limits: 250 + 10 is held at
    // 255, 0 becomes 10 and 10 becomes 20.
    const Case cases[] = {
        {"shaded black", getShadedColour(*wxBLACK), {153, 153, 153}},
        {"shaded white", getShadedColour(*wxWHITE), {204, 204, 204}},
        // Darkening and lightening hold the channels within 0 and 255.
        {"darken 20 by 40", darkenColour({20, 100, 40}, 40), {0, 60, 0}},
        {"lighten 250 by 40", lightenColour({250, 100, 215}, 40), {255, 140, 255}},
        {"darken by a negative amount", darkenColour({250, 0, 10}, -10), {255, 10, 20}},
        {"darken keeps no alpha", darkenColour(wxColour(100, 100, 100, 7), 0), {100, 100, 100, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
        EXPECT_EQ(c.result.Alpha(), 255);
    }
    EXPECT_EQ(colourToRgb(wxColour(1, 2, 3)), 0x010203);
    EXPECT_TRUE(isDarkRgb(0, 0, 0));
    // Channels are weighted: full red is dark and full green is not, although a plain mean would
    // be 85 for both.
    EXPECT_FALSE(isDarkColour(wxColour(0, 255, 0)));
    EXPECT_TRUE(isDarkColour(wxColour(255, 0, 0))); // luminance 54
}

class Text : public ::testing::Test {
protected:
    // Measuring text needs a DC with a bitmap selected; one pixel is enough as nothing is drawn.
    // m_bitmap must stay declared before m_dc, which selects it on construction and is destroyed
    // first.
    Text() : m_bitmap(1, 1), m_dc(m_bitmap) { m_dc.SetFont(*wxNORMAL_FONT); }
    int width(const wxString& text) { return m_dc.GetTextExtent(text).x; }
    wxString shorten(const wxString& text, int maxWidth, bool atStart = false)
    {
        wxSize extent;
        const wxString result = shortenText(m_dc, text, maxWidth, extent, atStart);
        // The extent is the width of what comes back, so right-aligned text is flush.
        EXPECT_EQ(extent.x, width(result)) << result;
        // The height is that of the font, so an empty text too reports a full line.
        EXPECT_EQ(extent.y, m_dc.GetCharHeight());
        return result;
    }

    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

TEST_F(Text, ShortenTextTable)
{
    const wxString sentence = "The quick brown fox";
    struct Case {
        wxString text;
        int maxWidth;
        bool atStart;
        wxString expected;
    };
    // Limits are measured with the same DC, which keeps the table independent of the font. A limit
    // equal to the width of the expected text must still admit it: "The quick" with its ellipsis
    // fits exactly, one more character would not.
    const Case cases[] = {
        {"", 0, false, ""},
        {"W", 1, false, "W"},                  // one character too wide stays whole
        {"WW", 1, false, "W" + ELLIPSIS},      // at least one character before the ellipsis
        {"WW", 1, true, ELLIPSIS},             // cut at the start, nothing fits
        {sentence, 10000, false, sentence},
        {sentence, width("The quick" + ELLIPSIS), false, "The quick" + ELLIPSIS},
        {sentence, width(ELLIPSIS + "brown fox"), true, ELLIPSIS + "brown fox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.utf8_string() + (c.atStart ? " at start" : " at end"));
        EXPECT_EQ(shorten(c.text, c.maxWidth, c.atStart), c.expected);
    }
}

TEST_F(Text, ShortenCodePathKeepsTheNameWhole)
{
    auto top = std::make_shared<Code>(L"Top");
    auto child = Code::create(L"Child", top);
    wxSize extent;
    EXPECT_EQ(shortenCodePath(m_dc, *top, *wxNORMAL_FONT, 10000, extent), "Top");
    EXPECT_EQ(extent.x, width("Top"));
    const wxString full = wxString(child->getPath());
    EXPECT_EQ(shortenCodePath(m_dc, *child, *wxNORMAL_FONT, 10000, extent), full);
    // The parent part and the name are measured separately and added up; 5 is the length of
    // "Child". Measuring the joined path instead could differ by kerning where the two meet.
    EXPECT_EQ(extent.x, width(full.Left(full.length() - 5)) + width("Child"));
    // Leaves room for the name, one letter and the ellipsis, so the parent part has to give way
    // while the name stays complete.
    const wxString tight = shortenCodePath(m_dc, *child, *wxNORMAL_FONT, width("Child") + width("T" + ELLIPSIS), extent);
    EXPECT_TRUE(tight.EndsWith("Child")) << tight;
    EXPECT_TRUE(tight.Contains(ELLIPSIS)) << tight;
}

TEST(Misc, GeometryAndKeys)
{
    // The root of 10 * 10 + 4 * 4 = 116 is about 10.8 and is cut to 10, not rounded.
    EXPECT_EQ(getDistance(0, 0, 10, 4), 10);
    EXPECT_EQ(getDistance(3, 4, 0, 0), 5);
    // The digits build 6 * 10 + 5 = 65 and 'A' adds nothing, though its own key code happens to be
    // 65 as well.
    EXPECT_EQ(numpadKeysToNumber({WXK_NUMPAD6, WXK_NUMPAD5, 'A'}), 65);
    EXPECT_EQ(numpadKeysToNumber({'1', WXK_NUMPAD_ADD}), 0);
    EXPECT_EQ(numpadKeysToNumber(std::vector<int>(40, WXK_NUMPAD9)) >= 0, true); // no overflow
    // Whatever screen the tests run on: the primary display's middle.
    wxRect screen;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        if (wxDisplay(i).IsPrimary())
            screen = wxDisplay(i).GetGeometry();
    if (screen.IsEmpty() && wxDisplay::GetCount() == 1)
        screen = wxDisplay(0u).GetGeometry(); // a single screen nobody marked primary
    ASSERT_FALSE(screen.IsEmpty());
    const wxPoint middle(screen.x + screen.width / 2, screen.y + screen.height / 2);
    EXPECT_EQ(getDisplayCentre(true), middle);
    EXPECT_EQ(centreOnDisplay(100, 51, true), middle - wxPoint(50, 25));
}

TEST(Misc, WindowTree)
{
    qvtest::TestFrame frame;
    auto* outer = new wxPanel(frame.frame());
    auto* inner = new wxPanel(outer);
    auto* other = new wxPanel(outer);
    // The first argument is the possible ancestor, the second the window looked up. A null on
    // either side, or on both, answers false.
    EXPECT_FALSE(isWindowWithin(nullptr, inner));
    EXPECT_FALSE(isWindowWithin(nullptr, nullptr));
    EXPECT_FALSE(isWindowWithin(inner, nullptr));
    EXPECT_TRUE(isWindowWithin(inner, inner));
    EXPECT_TRUE(isWindowWithin(frame.frame(), inner));
    EXPECT_FALSE(isWindowWithin(other, inner));

    frame.show();
    EXPECT_TRUE(isShownWithParents(inner));
    outer->Hide();
    // Hiding a parent leaves the child's own shown flag set, so IsShown() on inner alone would
    // still say true.
    EXPECT_FALSE(isShownWithParents(inner));
    outer->Show();

    // Focus cycles through the list, wrapping both ways.
    auto* a = new wxTextCtrl(inner, wxID_ANY);
    auto* b = new wxTextCtrl(other, wxID_ANY);
    // The ring holds the panels, not the text controls: cycling moves to a panel and the focus
    // ends up on the control inside it.
    const std::vector<wxWindow*> ring{inner, other};
    cycleFocus(ring, true);
    // A focus change may still be pending, so events run before the focus is asked for.
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), a);
    cycleFocus(ring, true);
    qvtest::pumpEvents();
    EXPECT_TRUE(isWindowWithin(other, wxWindow::FindFocus()));
    cycleFocus(ring, true);
    qvtest::pumpEvents();
    EXPECT_TRUE(isWindowWithin(inner, wxWindow::FindFocus()));
    cycleFocus(ring, false);
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), b);
    // An empty list has no next entry and must leave the focus where it is.
    cycleFocus({}, true);
    EXPECT_EQ(wxWindow::FindFocus(), b);
}

// Counts the layouts and refreshes it is asked for.
class CountingPanel : public wxPanel {
public:
    using wxPanel::wxPanel;
    // Layout() and Refresh() are virtual in wxWindow, so calls made through a plain window pointer
    // are counted here and then carried out as usual.
    bool Layout() override
    {
        ++layouts;
        return wxPanel::Layout();
    }
    void Refresh(bool erase = true, const wxRect* rect = nullptr) override
    {
        ++refreshes;
        wxPanel::Refresh(erase, rect);
    }
    int layouts = 0;
    int refreshes = 0;
};

TEST(Misc, RelayoutParentsAndBindToChildren)
{
    qvtest::TestFrame frame;
    auto* top = new CountingPanel(frame.frame());
    auto* middle = new CountingPanel(top);
    auto* leaf = new wxPanel(middle);
    // Going up from the leaf, the given number of parents is laid out and the next one above is
    // refreshed. With 1 that is a layout of middle and a refresh of top; with 2 both are laid out
    // and the frame takes the refresh.
    struct Case {
        int levels;
        int middleLayouts, middleRefreshes, topLayouts, topRefreshes;
    };
    // From two levels on the frame is reached and refreshed; a top-level
    // window is never laid out or passed.
    const Case cases[] = {{0, 0, 1, 0, 0}, {1, 1, 0, 0, 1}, {2, 1, 0, 1, 0}, {5, 1, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        top->layouts = top->refreshes = middle->layouts = middle->refreshes = 0;
        relayoutParents(leaf, c.levels);
        EXPECT_EQ(middle->layouts, c.middleLayouts);
        EXPECT_EQ(middle->refreshes, c.middleRefreshes);
        EXPECT_EQ(top->layouts, c.topLayouts);
        EXPECT_EQ(top->refreshes, c.topRefreshes);
    }
    // A window on a top-level window the panel owns (a board beside the main
    // window) stops at its own top-level window.
    auto* owned = new wxFrame(top, wxID_ANY, "owned");
    auto* ownedPanel = new CountingPanel(owned);
    auto* ownedLeaf = new wxPanel(ownedPanel);
    top->layouts = top->refreshes = 0;
    relayoutParents(ownedLeaf, 5);
    // Five levels would lead past the owned frame to top, its parent, but the walk ends at the
    // frame after one layout.
    EXPECT_EQ(ownedPanel->layouts, 1);
    EXPECT_EQ(top->layouts + top->refreshes, 0);
    relayoutParents(owned, 5);
    EXPECT_EQ(top->layouts + top->refreshes, 0);
    owned->Destroy();
    qvtest::pumpEvents();

    struct KeyCounter {
        void onKey(wxKeyEvent&) { ++keys; }
        int keys = 0;
    } counter;
    bindToChildren(&counter, top, wxID_ANY, wxEVT_KEY_DOWN, &KeyCounter::onKey);
    for (wxWindow* window : {static_cast<wxWindow*>(top), static_cast<wxWindow*>(middle), static_cast<wxWindow*>(leaf)})
        qvtest::sendKey(window, wxEVT_KEY_DOWN, 'A');
    // Three keys to three windows count 3: top itself is bound as well as its child and
    // grandchild, and none of them twice.
    EXPECT_EQ(counter.keys, 3);
}

TEST(Misc, BorderedRectangle)
{
    const wxBitmap picture = qvtest::renderPaint(wxSize(40, 30), [](wxDC& dc) {
        // The rectangle covers x 5 to 24 and y 5 to 14, and borders lie inside it: the right one
        // is the column x = 24. The second rectangle ends at y = 27, where its bottom border is.
        drawBorderedRectangle(dc, wxRect(5, 5, 20, 10), *wxRED, BORDER_TOP | BORDER_RIGHT, *wxBLUE, 1);
        drawBorderedRectangle(dc, wxRect(5, 20, 20, 8), wxNullColour, BORDER_BOTTOM, *wxGREEN, 1);
    });
    EXPECT_TRUE(qvtest::colourNear(picture, {15, 10}, *wxRED));
    EXPECT_TRUE(qvtest::colourNear(picture, {15, 5}, *wxBLUE));  // top
    EXPECT_TRUE(qvtest::colourNear(picture, {24, 10}, *wxBLUE)); // right, inside the rectangle
    EXPECT_TRUE(qvtest::colourNear(picture, {5, 10}, *wxRED));   // no left border
    EXPECT_TRUE(qvtest::colourNear(picture, {15, 24}, *wxWHITE)); // no fill
    EXPECT_TRUE(qvtest::colourNear(picture, {15, 27}, *wxGREEN)); // bottom
}

// A text store with the file messages, and a message seam that records.
class FileCheck : public ::testing::Test {
protected:
    GuiContext desktop;
    void SetUp() override
    {
        // The text store is reached through static functions and outlives the test, so TearDown
        // replaces it to keep these texts out of later tests.
        auto texts = std::make_unique<PreferenceManager>("");
        texts->set("ERROR_FILE_NOT_EXISTS", "File %ls does not exist at specified location!");
        texts->set("ERROR_FILE_NOT_READABLE", "The file %ls is not readable.");
        texts->set("COMMENT", "Comment");
        texts->set("CODE_COMMENT", "Code comment");
        PreferenceManager::setTexts(std::move(texts));
        desktop.utilityMessages = [this](wxWindow*, const wxString& message) { m_messages.push_back(message); };
    }
    void TearDown() override
    {
        // The callback holds a pointer to this fixture, so it is removed before the fixture goes.
        desktop.utilityMessages = nullptr;
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(""));
    }
    std::vector<wxString> m_messages;
    qvtest::TempDir m_dir;
};

TEST_F(FileCheck, ReportsMissingAndUnreadableFiles)
{
    const auto file = m_dir.file("notes.txt");
    qvtest::writeFileBytes(file, "x");
    EXPECT_TRUE(checkFileReadable(nullptr, wxString(file.native())));
    // A directory exists but is no readable file, so it is reported as well.
    EXPECT_FALSE(checkFileReadable(nullptr, wxString(m_dir.path().native())));
    EXPECT_FALSE(checkFileReadable(nullptr, wxString(m_dir.file("gone.txt").native())));
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1], "File gone.txt does not exist at specified location!");
    if (geteuid() != 0) { // root reads everything
        std::filesystem::permissions(file, std::filesystem::perms::none);
        EXPECT_FALSE(checkFileReadable(nullptr, wxString(file.native())));
        ASSERT_EQ(m_messages.size(), 3u);
        EXPECT_EQ(m_messages[2], "The file notes.txt is not readable.");
    }
}

TEST_F(FileCheck, TranslatedTextsReadNoMissingArgument)
{
    // A translation with other or more placeholders than the one file name.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"%ls fehlt", "a%b.txt fehlt"},
        {"%s: %d %ls %n", "a%b.txt: %d %ls %n"},
        {"no placeholder %", "no placeholder %"},
    };
    // The first string placeholder takes the file name and the rest stays literal text: "%s: %d
    // %ls %n" becomes "a%b.txt: %d %ls %n". Passed to a printf-style function, the surplus
    // placeholders would read arguments that do not exist. Without a placeholder the name is left
    // out.
    for (const auto& c : cases)
        EXPECT_EQ(fillFileName(c.text, "a%b.txt"), c.expected);
    PreferenceManager::texts().set("ERROR_FILE_NOT_EXISTS", "%s %s %s %n");
    // The %s inside the file name must not be filled in a second time when the name replaces the
    // first placeholder.
    EXPECT_FALSE(checkFileReadable(nullptr, wxString(m_dir.file("a%s.txt").native())));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "a%s.txt %s %s %n");
}

TEST_F(FileCheck, MemoTitleShowsTheStartOfTheMemo)
{
    auto code = std::make_shared<Code>(L"Top");
    EXPECT_EQ(getMemoTitle(code), "Code comment");
    // 160 characters is the limit: at 160 the memo appears whole and without ellipsis, at 161 the
    // last one is dropped and the ellipsis added.
    for (const std::size_t length : {160u, 161u}) {
        code->setMemo(std::make_shared<Memo>(code, std::vector<std::wstring>{std::wstring(length, L'm')}));
        const wxString title = getMemoTitle(code);
        EXPECT_EQ(title, "Code comment: " + wxString(std::wstring(160, L'm')) + (length > 160 ? ELLIPSIS : ""));
    }
}

TEST(CharInjector, TypesIntoTheFocusedWindow)
{
    qvtest::TestFrame frame;
    auto* text = new wxTextCtrl(new wxPanel(frame.frame()), wxID_ANY, "", wxPoint(10, 10), wxSize(200, 30));
    frame.show();
    text->SetFocus();
    // Characters go to the focused window, so sending waits for the control to get the focus.
    qvtest::pumpUntil([text] { return wxWindow::FindFocus() == text; });
    sendUnicodeChar(0xE9);
    sendUnicodeChar(0x4E2D);
    qvtest::pumpEvents();
    EXPECT_EQ(text->GetValue(), wxString(L"\u00e9\u4e2d"));

    // An owner-drawn window sees one character event per code.
    auto* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 50), wxSize(50, 50), wxWANTS_CHARS);
    std::vector<int> seen;
    qvtest::CallbackScope scope;
    scope.bind(panel, wxEVT_CHAR, [&seen](wxKeyEvent& event) { seen.push_back(int(event.GetUnicodeKey())); });
    panel->SetFocus();
    qvtest::pumpUntil([panel] { return wxWindow::FindFocus() == panel; });
    // This code does not fit into 16 bits; it must arrive as one event with the full value, not as
    // two surrogate halves.
    sendUnicodeChar(0x1F600);
    qvtest::pumpEvents();
    EXPECT_EQ(seen, std::vector<int>{0x1F600});
}

} // namespace
