// The native label that keeps its full text and wraps it to any width.
#include "GuiTest.h"
#include "gui/QvLabel.h"

#include <wx/dcclient.h>
#include <wx/panel.h>

namespace {

const wxString longText = "The quick brown fox jumps over the lazy dog and runs on into the woods";

class QvLabelTest : public ::testing::Test {
protected:
    QvLabelTest() { panel = new wxPanel(frame.frame()); }

    // The one-line extent of the text in the label's font.
    static wxSize extentOf(wxWindow* label, const wxString& text)
    {
        wxClientDC dc(label);
        dc.SetFont(label->GetFont());
        return dc.GetMultiLineTextExtent(text);
    }

    qvtest::TestFrame frame{wxSize(800, 300)};
    wxPanel* panel;
};

TEST_F(QvLabelTest, WrapsFromTheFullTextToEachWidth)
{
    auto* label = new QvLabel(panel, longText);
    const wxSize oneLine = extentOf(label, longText);

    // Wider than the text: the label takes the text's width, not the asked one.
    label->wrapToWidth(oneLine.x + 200);
    EXPECT_FALSE(label->GetLabel().Contains("\n"));
    EXPECT_LE(label->GetSize().x, oneLine.x + 10);
    EXPECT_EQ(label->GetMinSize(), label->GetSize());

    // Narrow: several lines, none wider than the width, the height grows.
    label->wrapToWidth(150);
    const wxString narrowLines = label->GetLabel();
    // Every wrapped line fits in the label, so none is cut short.
    EXPECT_GE(label->GetSize().x, extentOf(label, narrowLines).x);
    EXPECT_GE(label->GetSize().y, extentOf(label, narrowLines).y);
    EXPECT_TRUE(narrowLines.Contains("\n"));
    EXPECT_LE(label->GetSize().x, 150);
    EXPECT_GT(label->GetSize().y, oneLine.y);
    EXPECT_EQ(label->getFullText(), longText);

    // Widened and narrowed again: the same lines as before, never a rewrap of
    // the already wrapped text.
    label->wrapToWidth(400);
    label->wrapToWidth(150);
    EXPECT_EQ(label->GetLabel(), narrowLines);

    // A size event with a new width wraps; one repeating the width does not.
    label->SetSize(300, -1);
    EXPECT_EQ(label->getLastWidth(), 300);
    const wxString wrapped300 = label->GetLabel();
    EXPECT_NE(wrapped300, narrowLines);
    label->SetLabel("untouched");
    label->SetSize(300, label->GetSize().y + 5);
    EXPECT_EQ(label->GetLabel(), "untouched");
}

TEST_F(QvLabelTest, EachWrapTakesTheSizeOfItsOwnLines)
{
    // The size left by the step before must not hold the label at its height
    // or width.
    struct Case {
        const char* what;
        int first, then;
    };
    const Case cases[] = {
        {"widened to fewer lines", 150, 400},
        {"narrowed to more lines", 400, 150},
        {"widened to one line", 150, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* label = new QvLabel(panel, longText);
        label->wrapToWidth(c.first);
        label->wrapToWidth(c.then);
        const wxSize lines = extentOf(label, label->GetLabel());
        EXPECT_EQ(label->GetSize(), wxSize(std::min(c.then, lines.x), lines.y));
        EXPECT_EQ(label->GetMinSize(), label->GetSize());
        label->Destroy();
    }
    // A shorter text set after a wrap takes its own one-line size.
    auto* label = new QvLabel(panel, longText);
    label->wrapToWidth(150);
    label->setText("short");
    EXPECT_EQ(label->GetSize(), extentOf(label, "short"));
    // The owner's minimum, a row's height here, holds through every wrap.
    const int row = 3 * extentOf(label, "short").y;
    label->SetMinSize(wxSize(-1, row));
    for (int width : {150, 400, 2000}) {
        label->wrapToWidth(width);
        EXPECT_EQ(label->GetMinSize().y, row) << width;
        EXPECT_EQ(label->GetSize().y, row) << width;
    }
}

TEST_F(QvLabelTest, SetTextShowsOneLineUntilTheNextWrap)
{
    auto* label = new QvLabel(panel, "short");
    label->wrapToWidth(200);
    const wxSize wrapped = label->GetSize();
    label->SetMinSize(wxSize(11, 11));
    label->setText("short");
    EXPECT_EQ(label->GetSize(), wrapped);
    EXPECT_EQ(label->GetMinSize(), wxSize(11, 11));

    label->setText(longText);
    const wxSize best = label->GetBestSize();
    EXPECT_EQ(label->GetSize(), best);
    EXPECT_EQ(label->GetMinSize(), best);
    EXPECT_EQ(label->getLastWidth(), best.x);
    // The size event of that width does not wrap.
    label->SetSize(best.x, best.y + 1);
    EXPECT_FALSE(label->GetLabel().Contains("\n"));
}

TEST_F(QvLabelTest, FixedWidthKeepsItsWidthAndEllipsizes)
{
    auto* label = new QvLabel(panel, longText, true);
    label->SetPosition({10, 10});
    label->setWrapWidth(120);
    const int height = label->GetSize().y;
    EXPECT_EQ(label->GetSize().x, 120);
    EXPECT_EQ(label->GetMaxSize(), wxSize(120, height));
    EXPECT_FALSE(label->GetLabel().Contains("\n"));
    label->SetSize(90, -1);
    EXPECT_FALSE(label->GetLabel().Contains("\n"));

    // On screen the text fills the whole width (it is ended, not wrapped).
    frame.show();
    const wxImage image = qvtest::captureWindow(label).ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    int darkColumns = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (qvtest::pixelAt(image, {x, y}).r < 120) {
                ++darkColumns;
                break;
            }
        }
    }
    EXPECT_GT(darkColumns, 40);
    EXPECT_TRUE(qvtest::pixelNear(image, {image.GetWidth() - 1, 0},
                                  {panel->GetBackgroundColour().Red(), panel->GetBackgroundColour().Green(),
                                   panel->GetBackgroundColour().Blue()},
                                  8));
}

TEST_F(QvLabelTest, LooksAndNeverTakesTheFocus)
{
    auto* label = new QvLabel(panel, "Label text");
    EXPECT_EQ(label->GetForegroundColour(), wxColour(36, 36, 36));
    EXPECT_EQ(label->GetBackgroundColour(), panel->GetBackgroundColour());
    EXPECT_FALSE(label->AcceptsFocus());
    EXPECT_FALSE(label->AcceptsFocusFromKeyboard());
    label->setText("Label text");
    label->SetPosition({5, 5});
    frame.show();
    qvtest::click(label, {3, 3});
    qvtest::pumpEvents();
    EXPECT_NE(wxWindow::FindFocus(), label);

    // The darkest pixel of the text is the label's text colour.
    const wxImage image = qvtest::captureWindow(label).ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    int darkest = 255;
    qvtest::Pixel found;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const qvtest::Pixel pixel = qvtest::pixelAt(image, {x, y});
            if (pixel.r < darkest) {
                darkest = pixel.r;
                found = pixel;
            }
        }
    }
    EXPECT_NEAR(found.r, 36, 6);
    EXPECT_NEAR(found.g, 36, 6);
    EXPECT_NEAR(found.b, 36, 6);
}

} // namespace
