// The status line: its sizes per element style and scale, how long messages
// stay (the clear timer is expired, not waited for), how text and bar share
// the width, the ellipsis, and what it paints.
#include "GuiTest.h"
#include "TimerSeam.h"
#include "gui/Fonts.h"
#include "gui/StatusCtrl.h"

#include <wx/dcmemory.h>

namespace {

void switchStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

// A status line at a given scale factor.
class ScaledStatus : public StatusCtrl {
public:
    ScaledStatus(wxWindow* parent, int preferredWidth, double factor)
        : StatusCtrl(parent, wxID_ANY, preferredWidth), factor(factor)
    {
        refreshScale();
    }
    double getScale() override { return factor; }

private:
    double factor;
};

const wxColour background(240, 240, 240);
const wxColour foreground(36, 36, 36);
const wxString longText = "Importing the interview transcripts of the second round, with every memo and code";

class StatusCtrlTest : public ::testing::Test {
protected:
    StatusCtrlTest() { switchStyle(2); }
    ~StatusCtrlTest() override { switchStyle(2); }

    StatusCtrl* makeStatus(int preferredWidth = -1)
    {
        StatusCtrl* status = new StatusCtrl(frame.frame(), wxID_ANY, preferredWidth);
        status->SetBackgroundColour(background);
        status->SetForegroundColour(foreground);
        return status;
    }
    static StatusLayout layoutOf(const StatusCtrl* status, wxSize size, const wxFont& dcFont = wxNullFont)
    {
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        if (dcFont.IsOk())
            dc.SetFont(dcFont);
        return status->layout(dc, size);
    }
    static wxBitmap picture(const StatusCtrl* status, wxSize size)
    {
        return qvtest::renderPaint(size, [&](wxDC& dc) { status->draw(dc, size); });
    }

    qvtest::TestFrame frame{wxSize(800, 100)};
};

TEST_F(StatusCtrlTest, BestSizeIsThePreferredWidthByTheHeightOfTheElementStyle)
{
    struct Case {
        int style;
        double factor;
        int preferredWidth;
        wxSize best;
    } const cases[] = {
        {2, 1.0, -1, {-1, 44}},   // no width asked for, also when scaled
        {0, 1.0, -1, {-1, 32}},   // compact
        {1, 1.0, 200, {200, 44}},
        {2, 1.5, 200, {300, 66}},
        {0, 1.25, -1, {-1, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " x" << c.factor << " width " << c.preferredWidth);
        switchStyle(c.style);
        ScaledStatus* status = new ScaledStatus(frame.frame(), c.preferredWidth, c.factor);
        EXPECT_EQ(status->GetBestSize(), c.best);
        status->Destroy();
    }
    // A style change afterwards resizes a status line that exists.
    switchStyle(2);
    StatusCtrl* status = makeStatus(120);
    switchStyle(0);
    EXPECT_EQ(status->GetBestSize(), wxSize(120, 32));
}

TEST_F(StatusCtrlTest, AMessageStaysForItsDurationOrUntilTheNext)
{
    StatusCtrl* status = makeStatus();
    wxTimer& timer = status->getClearTimer();

    status->showMessage("Saved", 200, -1, *wxRED);
    EXPECT_EQ(status->getMessage(), "Saved");
    EXPECT_EQ(status->getColour(), *wxRED);
    qvtest::expireOneShot(timer, 200);
    EXPECT_EQ(status->getMessage(), "");
    EXPECT_EQ(status->getValue(), StatusCtrl::noProgress);
    EXPECT_FALSE(status->getColour().IsOk());

    // Zero and negative durations keep the message.
    for (const int duration : {0, -5}) {
        status->showMessage("Loading", duration, 0, wxNullColour);
        EXPECT_FALSE(timer.IsRunning()) << duration;
        EXPECT_EQ(status->getMessage(), "Loading");
    }

    // A message without duration stops the timer of the one before.
    status->showMessage("Exported", 5000, -1, wxNullColour);
    EXPECT_TRUE(timer.IsRunning());
    status->showMessage("Searching", 0, 30, wxNullColour);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(status->getMessage(), "Searching");
    EXPECT_EQ(status->getValue(), 30);

    // A later duration replaces the time left of the earlier one.
    status->showMessage("One", 5000, -1, wxNullColour);
    status->showMessage("Two", 1000, -1, wxNullColour);
    qvtest::expireOneShot(timer, 1000);
    EXPECT_EQ(status->getMessage(), "");
}

TEST_F(StatusCtrlTest, TextAndBarShareTheWidthBetweenTheMargins)
{
    StatusCtrl* status = makeStatus();
    const wxSize size(800, 44);
    struct Case {
        const char* what;
        int value;
        int shownValue;
        int barWidth; // 0: no bar
        int fillWidth;
    } const cases[] = {
        {"no bar", -1, -1, 0, 0},
        {"any negative value shows no bar", -7, -1, 0, 0},
        {"empty bar", 0, 0, 100, 0},
        {"part filled", 40, 40, 100, 38},
        {"full", 100, 100, 100, 98},
        {"held at 100", 150, 100, 100, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        status->showMessage("Saving", 0, c.value, wxNullColour);
        EXPECT_EQ(status->getValue(), c.shownValue);
        const StatusLayout parts = layoutOf(status, size);
        EXPECT_EQ(parts.text, "Saving");
        if (c.barWidth == 0) {
            EXPECT_TRUE(parts.bar.IsEmpty());
            EXPECT_EQ(parts.textRoom, 800 - 30 - 33);
            EXPECT_EQ(parts.textRect.GetRight() + 1, 800 - 33);
            continue;
        }
        EXPECT_EQ(parts.bar.width, c.barWidth);
        EXPECT_EQ(parts.bar.GetRight() + 1, 800 - 33);
        EXPECT_EQ(parts.bar.height, 6);
        EXPECT_EQ(parts.textRect.GetRight() + 1, parts.bar.x - 30) << "the gap before the bar";
        EXPECT_EQ(parts.fill.width, c.fillWidth);
        if (c.fillWidth > 0) {
            EXPECT_EQ(parts.fill, wxRect(parts.bar.x + 1, parts.bar.y + 1, c.fillWidth, 4));
        }
        // The bar is centred on the text line.
        EXPECT_EQ(parts.bar.y, parts.textRect.y + (parts.textRect.height - 6) / 2);
    }
}

TEST_F(StatusCtrlTest, ALongMessageEndsInTheEllipsisAtTheSameRightEdge)
{
    StatusCtrl* status = makeStatus();
    struct Case {
        const char* what;
        int style;
        int value;
        int width;
        int margins;  // left + right
        int gapAndBar; // gap + minimum bar width when the bar is shown
    } const cases[] = {
        {"no bar", 2, -1, 400, 30 + 33, 0},
        {"bar at its minimum width", 2, 60, 400, 30 + 33, 30 + 50},
        {"compact, no bar", 0, -1, 300, 16 + 33, 0},
        {"compact, bar", 0, 10, 300, 16 + 33, 16 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        switchStyle(c.style);
        const wxSize size(c.width, c.style == 0 ? 32 : 44);
        status->showMessage("Saved", 0, c.value, wxNullColour);
        const StatusLayout shortParts = layoutOf(status, size);
        status->showMessage(longText, 0, c.value, wxNullColour);
        const StatusLayout longParts = layoutOf(status, size);

        EXPECT_TRUE(longParts.text.EndsWith(wxString::FromUTF8("\xE2\x80\xA6"))) << longParts.text;
        EXPECT_TRUE(longText.StartsWith(longParts.text.Left(longParts.text.length() - 1)));
        EXPECT_EQ(longParts.textRoom, c.width - c.margins - c.gapAndBar);
        EXPECT_LE(longParts.textRect.width, longParts.textRoom);
        EXPECT_EQ(longParts.textRect.GetRight() + 1, c.width - 33 - c.gapAndBar);
        if (c.value < 0) {
            EXPECT_EQ(longParts.textRect.GetRight(), shortParts.textRect.GetRight());
        } else {
            EXPECT_EQ(longParts.bar.width, c.style == 0 ? 20 : 50);
        }
        EXPECT_EQ(longParts.textRect.y, shortParts.textRect.y);
    }
}

// A caller that goes on working on the GUI thread (loading a project) still
// gets its message seen: the status line paints inside showMessage.
TEST_F(StatusCtrlTest, AMessageIsPaintedAtOnce)
{
    StatusCtrl* status = makeStatus();
    status->SetSize(0, 0, 500, 44);
    frame.show();
    int paints = 0;
    const auto count = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    status->Bind(wxEVT_PAINT, count);
    status->showMessage("Loading the project", 5, -1, wxNullColour);
    EXPECT_EQ(paints, 1);
    status->Unbind(wxEVT_PAINT, count);

    // On the screen it looks as drawn: a full bar in the text colour.
    status->showMessage("Saved", 0, 100, wxNullColour);
    const StatusLayout parts = layoutOf(status, status->GetClientSize());
    const wxBitmap onScreen = qvtest::captureWindow(status);
    const wxPoint inBar(parts.bar.x + parts.bar.width / 2, parts.bar.y + 2);
    EXPECT_TRUE(qvtest::colourNear(onScreen, inBar, foreground, 10));
    EXPECT_TRUE(qvtest::colourNear(onScreen, wxPoint(parts.bar.x - 5, parts.bar.y + 2), background, 2));
    EXPECT_EQ(status->getClearTimer().GetId(), StatusCtrl::clearTimerId);
}

// Drawn straight onto the screen (a load that holds the main thread) only
// once the toolkit has painted the line: before that the window, shown but
// not yet laid out and placed, would draw at the screen's corner, where the
// message stayed after the window had moved to its place.
TEST_F(StatusCtrlTest, DrawsStraightOnTheScreenOnlyAfterTheToolkitPaintedIt)
{
    StatusCtrl* status = makeStatus();
    status->SetSize(0, 0, 500, 44);
    status->showMessageLater("Loading code 3 of 12", 0, 25, wxNullColour);
    frame->Show();
    ASSERT_TRUE(status->IsShownOnScreen());
    EXPECT_FALSE(status->paintNow());
    EXPECT_TRUE(qvtest::pumpUntil([status] { return status->paintNow(); }));
}

// Work that lets the event loop run between its steps (a search) shows its
// progress without painting at once: the loop's next pass paints it.
TEST_F(StatusCtrlTest, AMessageShownLaterWaitsForTheLoop)
{
    StatusCtrl* status = makeStatus();
    status->SetSize(0, 0, 500, 44);
    frame.show();
    qvtest::pumpEvents();
    int paints = 0;
    const auto count = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    status->Bind(wxEVT_PAINT, count);
    status->showMessageLater("Searching", 0, 40, wxNullColour);
    EXPECT_EQ(status->getMessage(), "Searching");
    EXPECT_EQ(status->getValue(), 40);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return paints > 0; }));
    status->Unbind(wxEVT_PAINT, count);
}

// The text is measured in the status font, whatever font the DC held before.
TEST_F(StatusCtrlTest, MeasuresInTheStatusFont)
{
    StatusCtrl* status = makeStatus();
    status->showMessage("Saving the project", 0, 20, wxNullColour);
    const wxSize size(420, 44);
    const StatusLayout plain = layoutOf(status, size);
    const StatusLayout afterHugeFont = layoutOf(status, size, wxFontInfo(40).Bold());
    EXPECT_EQ(afterHugeFont.textRect, plain.textRect);
    EXPECT_EQ(afterHugeFont.bar, plain.bar);

    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(Fonts::getFont(STATUS_FONT));
    EXPECT_EQ(plain.textRect.GetSize(), wxSize(dc.GetTextExtent("Saving the project").x, dc.GetCharHeight()));
    EXPECT_EQ(plain.textRect.y, (44 - dc.GetCharHeight()) / 2 + 3);
}

TEST_F(StatusCtrlTest, PaintsTheMessageColourAndTheBarInTheTextColour)
{
    StatusCtrl* status = makeStatus();
    const wxSize size(500, 44);
    const auto countNear = [](const wxImage& image, const wxRect& area, const wxColour& colour) {
        int count = 0;
        for (int y = area.y; y <= area.GetBottom(); ++y)
            for (int x = area.x; x <= area.GetRight(); ++x)
                count += qvtest::pixelNear(image, wxPoint(x, y), {colour.Red(), colour.Green(), colour.Blue(), 255}, 40)
                             ? 1
                             : 0;
        return count;
    };

    status->showMessage("Export failed", 0, 100, wxColour(255, 50, 50));
    StatusLayout parts = layoutOf(status, size);
    wxImage image = picture(status, size).ConvertToImage();
    EXPECT_GT(countNear(image, parts.textRect, wxColour(255, 50, 50)), 10) << "the text in the message colour";
    const wxPoint barCentre(parts.bar.x + parts.bar.width / 2, parts.bar.y + parts.bar.height / 2);
    EXPECT_TRUE(qvtest::colourNear(picture(status, size), barCentre, foreground, 10)) << "a full bar";
    EXPECT_TRUE(qvtest::colourNear(picture(status, size), wxPoint(5, 5), background, 2));

    // The null colour is the window's text colour; an empty bar is hollow.
    status->showMessage("Loading", 0, 0, wxNullColour);
    parts = layoutOf(status, size);
    image = picture(status, size).ConvertToImage();
    EXPECT_EQ(countNear(image, parts.textRect, wxColour(255, 50, 50)), 0);
    EXPECT_GT(countNear(image, parts.textRect, foreground), 10);
    EXPECT_TRUE(qvtest::pixelNear(image, wxPoint(parts.bar.x + parts.bar.width / 2, parts.bar.y + parts.bar.height / 2),
                                  {background.Red(), background.Green(), background.Blue(), 255}, 10));
    EXPECT_GT(countNear(image, wxRect(parts.bar.x, parts.bar.y, 1, parts.bar.height), foreground), 0)
        << "the outline's left side";
}

} // namespace
