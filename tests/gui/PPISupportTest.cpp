// Resolution scaling: bound values per scale factor and element style, sizer
// spacers and borders, child window sizes, the resolution-changed event and
// the text scale.
#include "gui/PPISupport.h"
#include "CallbackScope.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

void switchStyle(int style)
{
    // The registry is process-wide and remembers the style, so the change reaches the registered
    // objects and also decides what an unregistered object reads later.
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

// A panel with an injected factor that records its hooks.
class ScaledPanel : public wxPanel, public PPISupport {
public:
    ScaledPanel(wxWindow* parent, double factor) : wxPanel(parent), PPISupport(this), factor(factor) {}
    // Takes the place of the real display factor. A new `factor` writes nothing by itself; it is
    // used at the next rescale.
    double getScale() override { return factor; }

    double factor;
    // A log in call order: a style change leaves "after,", a resolution change "before,after,".
    std::string hooks;
    bool rescaleFromHook = false;

protected:
    void beforeRescale() override { hooks += "before,"; }
    void afterRescale() override
    {
        hooks += "after,";
        if (rescaleFromHook)
            rescale(); // must not start a second rescale
    }
};

class PPISupportTest : public ::testing::Test {
protected:
    void SetUp() override { switchStyle(2); }
    void TearDown() override
    {
        // Deletes the panels along with the frame. The style is reset afterwards, so the reset no
        // longer reaches them.
        delete frame;
        switchStyle(2);
    }
    ScaledPanel* panel(double factor) { return new ScaledPanel(frame, factor); }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "scaling");
};

TEST(Scaling, NegativeValuesStayAndOthersRoundHalfAwayFromZero)
{
    // 3 x 1.5 = 4.5 becomes 5 and 22 x 1.25 = 27.5 becomes 28. Negative values pass unscaled
    // because wxWidgets uses -1 for "not set"; -4 shows that this holds for more than -1.
    struct Case {
        int value;
        double factor;
        int scaled;
    } const cases[] = {
        {10, 1.5, 15}, {3, 1.5, 5}, {-1, 1.5, -1}, {0, 1.5, 0}, {22, 1.25, 28}, {2, 1.25, 3}, {-4, 2.0, -4},
        {44, 1.0, 44}, {7, 0.5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " x " << c.factor);
        EXPECT_EQ(scaleInt(c.value, c.factor), c.scaled);
    }
    EXPECT_EQ(scaleSize(wxSize(22, -1), 1.25), wxSize(28, -1));
    EXPECT_EQ(scalePoint(wxPoint(-1, 3), 1.5), wxPoint(-1, 5));
    EXPECT_EQ(platformScale(nullptr), 1.0);
}

// The text scale is the measured height of the scale-support font over its
// design height of 18 px, to the nearest tenth and at least 1. Decision: the
// nearest tenth (halves up), not the always-up rounding that turned an exact
// 1.5 into 1.6 and a doubled font (36 px, exactly 2.0) into 2.1.
TEST(Scaling, TextScaleRoundsTheHeightRatioToTheNearestTenth)
{
    // 21 / 18 = 1.17 gives 1.2 and 19 / 18 = 1.06 gives 1.1. 16 / 18 = 0.89 would give 0.9 and is
    // raised to 1, as is a height of 0.
    struct Case {
        int height;
        double scale;
    } const cases[] = {
        {18, 1.0}, {21, 1.2}, {27, 1.5}, {16, 1.0}, {19, 1.1}, {36, 2.0}, {0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_DOUBLE_EQ(textScaleForHeight(c.height), c.scale);
    }
}

TEST_F(PPISupportTest, BoundTargetsFollowTheFactorAndTheElementStyle)
{
    ScaledPanel* scaled = panel(1.5);
    int plain = 0;
    // Writes 10 x 1.5 = 15 at once and keeps the address of the target, which must stay valid for
    // later rescales.
    scaled->bindInt(&plain, 10);
    EXPECT_EQ(plain, 15);
    EXPECT_FALSE(scaled->isRegistered()) << "no binding depends on the style yet";
    switchStyle(0);
    EXPECT_EQ(scaled->scale(BaseSize<int>(44).setStyle0(32)), 48) << "unregistered, it still reads the style of now";
    switchStyle(2);
    ScaledPanel* other = panel(1.0);
    int into = 0;
    // Style 2 has no value of its own here, so the base 4 is taken, times the given 2.0 and not
    // the panel's 1.0. Because the value has a style 1 variant, the panel registers for style
    // changes.
    other->scaleInto(into, BaseSize<int>(4).setStyle1(6), 2.0); // a given factor, then the style check
    EXPECT_EQ(into, 8);
    EXPECT_TRUE(other->isRegistered());

    int height = 0;
    // Leaves `plain` at 15 for now; it becomes 10 when the style change below rescales the
    // bindings.
    scaled->factor = 1.0;
    scaled->bindInt(&height, BaseSize<int>(44).setStyle0(32));
    EXPECT_TRUE(scaled->isRegistered());
    int* created = scaled->createScaledInt(BaseSize<int>(3).setStyle0(2));
    wxSize* size = scaled->createScaledSize(BaseSize<wxSize>(22, -1).setStyle0(20, -1));
    wxString* label = scaled->createScaledString(BaseSize<wxString>("Frequency").setStyle0("Freq."));
    wxSize bound;
    scaled->bindSize(&bound, BaseSize<wxSize>(100, 20));
    EXPECT_EQ(height, 44);
    EXPECT_EQ(*label, "Frequency");

    // No call by the owner: the style change rescales it.
    switchStyle(0);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(*created, 2);
    EXPECT_EQ(*size, wxSize(20, -1));
    EXPECT_EQ(*label, "Freq.");
    EXPECT_EQ(plain, 10) << "rescaled with the factor of now";
    EXPECT_EQ(scaled->hooks, "after,");

    scaled->factor = 1.25;
    scaled->rescale();
    EXPECT_EQ(*size, wxSize(25, -1));
    EXPECT_EQ(bound, wxSize(125, 25));
    scaled->bindInt(&height, 8); // replaces the earlier binding
    EXPECT_EQ(scaled->getBinding(&height).getBase(), 8);
    EXPECT_EQ(scaled->getBinding(nullptr).getBase(), 0);
}

TEST_F(PPISupportTest, SpacersKeepTheirDirectionAndVisibility)
{
    ScaledPanel* scaled = panel(2.0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    scaled->SetSizer(column);
    column->Add(row);
    // A spacer grows along its sizer's direction: 8 x 2.0 gives (0, 16) in the column and (16, 0)
    // in the row.
    wxSizerItem* vertical = scaled->addSpacer(column, 8);
    wxSizerItem* horizontal = scaled->addSpacer(row, 8);
    wxSizerItem* hidden = scaled->insertSpacer(row, 0, BaseSize<int>(5).setStyle0(3));
    hidden->Show(false);
    EXPECT_EQ(vertical->GetSpacer(), wxSize(0, 16));
    EXPECT_EQ(horizontal->GetSpacer(), wxSize(16, 0));
    EXPECT_EQ(hidden->GetSpacer(), wxSize(10, 0));
    EXPECT_EQ(scaled->getSpacers().size(), 3u);

    scaled->setSpacerSize(vertical, 6);
    EXPECT_EQ(vertical->GetSpacer(), wxSize(0, 16)) << "the new size waits for the next rescale";
    switchStyle(0);
    EXPECT_EQ(vertical->GetSpacer(), wxSize(0, 12));
    EXPECT_EQ(hidden->GetSpacer(), wxSize(6, 0));
    EXPECT_FALSE(hidden->IsShown());
    EXPECT_TRUE(horizontal->IsShown());

    wxSizerItem* bordered = row->Add(new wxPanel(scaled), 0, wxALL);
    // The style is 0 here, which has no own value: 4 x 2.0 = 8. Style 2 then gives 6 x 2.0 = 12.
    scaled->setBorder(bordered, BaseSize<int>(4).setStyle2(6));
    EXPECT_EQ(bordered->GetBorder(), 8);
    switchStyle(2);
    EXPECT_EQ(bordered->GetBorder(), 12);
    // Freezes the border at 12; had it stayed registered, style 1 would bring back 4 x 2.0 = 8.
    scaled->unregisterBorder(bordered);
    switchStyle(1);
    EXPECT_EQ(bordered->GetBorder(), 12);

    // Deleting the sizer's items takes them out of the registries.
    column->Clear(true);
    EXPECT_TRUE(scaled->getSpacers().empty());
    // An entry left behind for a deleted item would be used by this rescale.
    switchStyle(0);
}

TEST_F(PPISupportTest, ItemsMayOutliveTheirScalingObject)
{
    // The sizer belongs to another window, so it outlives `scaling`, which ends with the block.
    auto* owner = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    owner->SetSizer(sizer);
    {
        ScaledPanel scaling(frame, 1.0);
        scaling.addSpacer(sizer, BaseSize<int>(4).setStyle0(2));
        scaling.setBorder(sizer->Add(10, 10), 3);
    }
    // The sizer goes after the object: its items' values find no registry.
    owner->SetSizer(nullptr, false);
    EXPECT_EQ(sizer->GetItemCount(), 2u);
    delete sizer;
    switchStyle(0);
}

TEST_F(PPISupportTest, ChildWindowSizesAreKeptScaledWhileTheWindowsLive)
{
    ScaledPanel* scaled = panel(1.5);
    auto* child = new wxPanel(scaled, wxID_ANY, wxPoint(7, 9));
    auto* doomed = new wxPanel(scaled);
    scaled->setWindowSize(child, BaseSize<wxSize>(40, -1).setStyle0(20, -1));
    scaled->setWindowSize(doomed, BaseSize<wxSize>(10, 10).setStyle0(4, 4));
    EXPECT_EQ(child->GetMinSize(), wxSize(60, -1));
    EXPECT_EQ(child->GetSize().x, 60);
    EXPECT_EQ(child->GetPosition(), wxPoint(7, 9));
    // Destroys the child at once, so the next style change must skip its stored size.
    doomed->Destroy();
    switchStyle(0);
    EXPECT_EQ(child->GetMinSize(), wxSize(30, -1));
}

TEST_F(PPISupportTest, AResolutionChangeRescalesOnceAndPassesTheEventOn)
{
    ScaledPanel* scaled = panel(1.0);
    bool passedOn = false;
    qvtest::CallbackScope scope;
    // Bound before the panel's own handler. wxWidgets calls the latest binding first, so this one
    // runs only if the panel's handler skips the event.
    scope.bind(scaled, wxEVT_DPI_CHANGED, [&passedOn](wxDPIChangedEvent& event) {
        passedOn = true;
        event.Skip();
    });
    int* value = scaled->createScaledInt(10);
    scaled->rescale(); // the first rescale binds the event
    scaled->createMeasureDC();
    const wxDC* measuring = scaled->getMeasureDC();
    EXPECT_NE(measuring, nullptr);
    scaled->hooks.clear();
    scaled->factor = 1.5;
    // If the nested call were not ignored, the log would hold more than one before and after pair.
    scaled->rescaleFromHook = true;

    wxDPIChangedEvent event(wxSize(96, 96), wxSize(144, 144));
    event.SetEventObject(scaled);
    scaled->ProcessWindowEvent(event);
    EXPECT_EQ(scaled->hooks, "before,after,");
    EXPECT_EQ(*value, 15);
    EXPECT_TRUE(passedOn);
    EXPECT_NE(scaled->getMeasureDC(), nullptr);
    EXPECT_GE(scaled->getTextScale(), 1.0);
}

} // namespace
