// The owner-drawn labels: the extended label (wrapping, shortening, minimum
// height, focus colour) and the vertical label.
#include "GuiTest.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/Fonts.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvVerticalLabel.h"

#include <wx/dcmemory.h>
#include <wx/panel.h>

namespace {

void switchStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

const wxColour background(250, 250, 250);

// The bounding box of the pixels that differ clearly from the background.
wxRect inkBox(const wxImage& image)
{
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const qvtest::Pixel pixel = qvtest::pixelAt(image, {x, y});
            if (std::abs(pixel.r - background.Red()) + std::abs(pixel.g - background.Green()) +
                    std::abs(pixel.b - background.Blue()) > 120)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
        }
    }
    return box;
}

// The pixel of the picture farthest from the background.
qvtest::Pixel darkest(const wxImage& image)
{
    qvtest::Pixel found{255, 255, 255};
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (const qvtest::Pixel pixel = qvtest::pixelAt(image, {x, y});
                pixel.r + pixel.g + pixel.b < found.r + found.g + found.b)
                found = pixel;
    return found;
}

class LabelsTest : public ::testing::Test {
protected:
    LabelsTest()
    {
        switchStyle(2);
        panel = new wxPanel(frame.frame());
        panel->SetBackgroundColour(background);
    }
    ~LabelsTest() override { switchStyle(2); }

    static wxImage render(QvExtendedLabel* label)
    {
        return qvtest::renderPaint(label->GetSize(), [label](wxDC& dc) { label->drawIntoDC(dc); }).ConvertToImage();
    }

    qvtest::TestFrame frame{wxSize(600, 500)};
    wxPanel* panel;
};

TEST_F(LabelsTest, ExtendedLabelShortensOneLineAndWidensToMore)
{
    auto* label = new QvExtendedLabel(panel, "A caption that is far too long for a narrow label");
    const wxSize best = label->GetBestSize();
    label->SetSize(best.x / 3, best.y);
    const wxRect narrow = inkBox(render(label));
    EXPECT_LE(narrow.GetRight(), best.x / 3);
    label->SetSize(best.x / 3 * 2, best.y);
    const wxRect wider = inkBox(render(label));
    EXPECT_GT(wider.width, narrow.width + best.x / 4);
    EXPECT_LT(wider.height, best.y + 1); // still one line
    // The shortened line ends in the ellipsis: measuring it differs from the
    // plain cut.
    wxMemoryDC dc;
    wxBitmap bitmap(10, 10);
    dc.SelectObject(bitmap);
    EXPECT_LE(label->layoutText(dc, true, best.x / 3).x, best.x / 3 + 1);
}

TEST_F(LabelsTest, MultilineStopsAtTwentyLines)
{
    wxString words;
    for (int i = 0; i < 25; ++i)
        words += wxString::Format("word%02d ", i);
    auto* label = new QvExtendedLabel(panel, words.Trim());
    label->setMultiline(true);
    wxMemoryDC dc;
    wxBitmap bitmap(10, 10);
    dc.SelectObject(bitmap);
    const wxSize oneWord = label->layoutText(dc, true, 10000);
    const int lineHeight = oneWord.y;
    // One word per line: 25 lines are needed, 20 are laid out.
    dc.SetFont(Fonts::getFont(TEXT_FONT_BOLD));
    const int wordWidth = dc.GetTextExtent("word00 ").x;
    const wxSize block = label->layoutText(dc, true, wordWidth);
    EXPECT_EQ(block.y, QvExtendedLabel::maxLines * lineHeight);

    // The size event gives the label that height.
    label->SetSize(wordWidth, 10);
    EXPECT_EQ(label->GetSize().y, block.y);

    // A new text changes the height only once the posted size event ran.
    label->setText("short");
    EXPECT_EQ(label->GetSize().y, block.y);
    qvtest::pumpEvents();
    EXPECT_EQ(label->GetSize().y, lineHeight);
}

TEST_F(LabelsTest, MinHeightCentresTheTextAndCompactBestSize)
{
    auto* label = new QvExtendedLabel(panel, "Centred");
    const int textHeight = label->GetBestSize().y;
    label->setMinHeight(BaseSize<int>(textHeight + 14));
    label->InvalidateBestSize();
    EXPECT_EQ(label->GetBestSize().y, textHeight + 14);
    label->SetSize(label->GetBestSize());
    const wxImage image = render(label);
    // Background above the text's line box: the ink starts at least 7 below.
    EXPECT_GE(inkBox(image).y, 7);
    EXPECT_TRUE(qvtest::pixelNear(image, {0, 0}, {250, 250, 250}));

    auto* compact = new QvExtendedLabel(panel, "Several words in a compact label");
    compact->setMultiline(true);
    compact->setCompactBestSize(true);
    wxMemoryDC dc;
    wxBitmap bitmap(10, 10);
    dc.SelectObject(bitmap);
    EXPECT_EQ(compact->GetBestSize(), compact->layoutText(dc, true, 20));
    EXPECT_GT(compact->GetBestSize().y, textHeight);
}

TEST_F(LabelsTest, FocusColourAndTraversal)
{
    auto* label = new QvExtendedLabel(panel, "Focus me");
    label->setTextColour(wxColour(36, 36, 36));
    label->setFocusColour(wxColour(200, 0, 0));
    label->SetSize(label->GetBestSize());
    EXPECT_FALSE(label->AcceptsFocus());
    const qvtest::Pixel normal = darkest(render(label));
    EXPECT_NEAR(normal.r, 36, 8);

    label->setFocusable(true);
    EXPECT_TRUE(label->AcceptsFocus());
    frame.show();
    label->SetFocus();
    ASSERT_TRUE(qvtest::pumpUntil([label] { return label->HasFocus(); }));
    const qvtest::Pixel focused = darkest(render(label));
    EXPECT_GT(focused.r, 150);
    EXPECT_LT(focused.g, 60);
}

TEST_F(LabelsTest, VerticalLabelRunsUpwardCentred)
{
    auto* label = new QvVerticalLabel(panel, "Vertical caption");
    wxMemoryDC dc;
    wxBitmap bitmap(10, 10);
    dc.SelectObject(bitmap);
    dc.SetFont(Fonts::getFont(TEXT_FONT_BOLD));
    const wxSize extent = dc.GetTextExtent("Vertical caption");
    EXPECT_EQ(label->GetBestSize(), wxSize(44, extent.x));
    switchStyle(0);
    label->InvalidateBestSize();
    EXPECT_EQ(label->GetBestSize(), wxSize(32, extent.x));
    switchStyle(2);

    // Taller than the text: the ink starts at the bottom and runs upward,
    // centred across the label.
    label->SetSize(44, extent.x + 60);
    frame.show();
    const wxImage image = qvtest::captureWindow(label).ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    const wxRect ink = inkBox(image);
    EXPECT_GE(ink.y, 55);
    EXPECT_GE(ink.GetBottom(), image.GetHeight() - 6);
    EXPECT_LE(ink.width, extent.y);
    EXPECT_LE(std::abs((ink.x + ink.GetRight()) / 2 - 22), 4);
    EXPECT_TRUE(qvtest::pixelNear(image, {22, 5}, {250, 250, 250}));
    const qvtest::Pixel text = darkest(image);
    EXPECT_NEAR(text.r, 36, 8);

    // A new text is kept per element style, and painted in place of the
    // one measured and shaped before.
    label->setText(BaseSize<wxString>("Other").setStyle0("O"));
    EXPECT_EQ(label->getText(), "Other");
    const wxRect shorter = inkBox(qvtest::captureWindow(label).ConvertToImage());
    EXPECT_GT(shorter.y, ink.y + 20);
    EXPECT_GE(shorter.GetBottom(), image.GetHeight() - 6);
    EXPECT_LE(std::abs((shorter.x + shorter.GetRight()) / 2 - 22), 4);
    switchStyle(0);
    EXPECT_EQ(label->getText(), "O");
    EXPECT_EQ(label->GetLabel(), "O");
}

} // namespace
