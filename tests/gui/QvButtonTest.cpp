// The owner-drawn button: its sizes, its colours per state, the click by
// pointer and keyboard with its queued event and synchronous action, toggle
// and grouped buttons, and icons set on a button made without one.
#include "GuiTest.h"
#include "CallbackScope.h"
#include "gui/Fonts.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvButton.h"

#include <wx/dcmemory.h>
#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const wxColour panelBackground(250, 250, 250);
const std::string squareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18">)"
                              R"(<rect width="18" height="18" fill="#000000"/></svg>)";
const std::string circleSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18">)"
                              R"(<circle cx="9" cy="9" r="9" fill="#000000"/></svg>)";

// Records, in order, the synchronous action and the queued button events,
// with the toggle state each of them saw.
class ClickLog : public ActionListener {
public:
    ClickLog(QvButton* button, wxWindow* parent)
    {
        button->connect(QvButtonAction::PRESSED, &ClickLog::onPressed, this);
        parent->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            auto* source = static_cast<QvButton*>(event.GetEventObject());
            entries.push_back("event " + std::to_string(event.GetId()) + (source->isToggled() ? " on" : " off"));
        });
    }
    std::vector<std::string> entries;

private:
    SlotResult onPressed(QvButtonActionSlotData data)
    {
        entries.push_back(std::string("action") + (data.as<QvButton>()->isToggled() ? " on" : " off"));
        return SlotResult::NEXT_SLOT;
    }
};

void releaseAnywhere()
{
    wxMouseEvent up(wxEVT_LEFT_UP);
    GlobalEventCatcher::dispatchEvent(up, nullptr);
}

void focus(QvButton* button, bool on)
{
    wxFocusEvent event(on ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

class QvButtonTest : public ::testing::Test {
protected:
    QvButtonTest()
    {
        panel = new wxPanel(frame.frame());
        panel->SetBackgroundColour(panelBackground);
        panel->SetSize(400, 300);
    }

    static wxImage render(QvButton* button)
    {
        return qvtest::renderPaint(button->GetSize(), [button](wxDC& dc) { button->draw(dc, 0); }).ConvertToImage();
    }

    QvButton* labelButton(const wxString& text = "Save")
    {
        auto* button = new QvButton(panel, 300, text, wxALIGN_CENTER);
        button->SetSize(button->GetBestSize());
        return button;
    }

    qvtest::TestFrame frame{wxSize(400, 300)};
    wxPanel* panel;
};

TEST_F(QvButtonTest, BestSizesOfLabelIconAndEmptyButtons)
{
    EXPECT_EQ(labelButton("")->GetBestSize(), wxSize(18, 32));
    QvButton* withText = labelButton("Save the project");
    const wxSize text = withText->getLabelExtent();
    ASSERT_GT(text.x, 0);
    EXPECT_EQ(withText->GetBestSize(), wxSize(text.x + 18, std::max(text.y + 8, 32)));
    auto* icon = new QvButton(panel, wxID_ANY, wxSize(18, 18), squareSvg, wxALIGN_CENTER);
    EXPECT_EQ(icon->GetBestSize(), wxSize(18, 18));
    QvButton* both = QvButton::createWithIconAndLabel(panel, wxID_ANY, wxSize(18, 18), squareSvg, "Open", 0);
    EXPECT_EQ(both->GetBestSize().x, 9 + 18 + 9 + both->getLabelExtent().x + 9);
    // The padding of such a button is vertical too.
    EXPECT_EQ(both->GetBestSize().y, std::max(std::max(18, both->getLabelExtent().y) + 18, 32));
}

// The extent is kept between paints: it must follow every change of the
// label and of its font, as a fresh measurement in that font gives it.
TEST_F(QvButtonTest, LabelExtentFollowsTheLabelAndItsFont)
{
    QvButton* button = labelButton("Save");
    const auto measured = [](const wxString& text, int kind) {
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        dc.SetFont(Fonts::getFont(kind));
        return dc.GetTextExtent(text);
    };
    EXPECT_EQ(button->getLabelExtent(), measured("Save", BUTTON_FONT));
    const struct {
        const char* label;
        int kind;
    } steps[] = {
        {"Save the whole project now", BUTTON_FONT},
        {"Save the whole project now", DIALOG_HEADLINE_FONT},
        {"Save", DIALOG_HEADLINE_FONT},
        {"Save", BUTTON_FONT},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.label) + " in font " + std::to_string(step.kind));
        button->setLabel(step.label, step.kind, wxNullColour);
        EXPECT_EQ(button->getLabelExtent(), measured(step.label, step.kind));
        EXPECT_EQ(button->getContentSize(), button->getLabelExtent());
    }
}

// The label is shaped once and drawn from its kept shape: each label and
// font it is given draws as a button made with them, never as the one before.
TEST_F(QvButtonTest, KeptLabelShapesDrawTheCurrentLabel)
{
    QvButton* button = labelButton("Save the project");
    const wxSize size = button->GetSize();
    const auto pixels = [](const wxImage& image) {
        return std::vector<unsigned char>(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3);
    };
    const auto freshly = [&](const wxString& text, int kind) {
        auto* made = new QvButton(panel, 302, text, wxALIGN_CENTER);
        made->setLabel(text, kind, wxNullColour);
        made->SetSize(size);
        const auto drawn = pixels(render(made));
        made->Destroy();
        return drawn;
    };
    const struct {
        const char* label;
        int kind;
    } steps[] = {
        {"Save the project", BUTTON_FONT},
        {"Open the project", BUTTON_FONT},
        {"Open the project", DIALOG_HEADLINE_FONT},
        {"Save the project", BUTTON_FONT},
    };
    std::vector<unsigned char> before;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.label) + " in font " + std::to_string(step.kind));
        button->setLabel(step.label, step.kind, wxNullColour);
        const auto drawn = pixels(render(button));
        EXPECT_EQ(drawn, pixels(render(button)));
        EXPECT_EQ(drawn, freshly(step.label, step.kind));
        EXPECT_NE(drawn, before);
        before = drawn;
    }
}

// Background at the middle of the left edge (one pixel in) and border in the
// middle of the top edge, per state.
TEST_F(QvButtonTest, StateColoursOfALabelButton)
{
    struct Case {
        const char* state;
        std::function<void(QvButton*)> apply;
        wxColour background;
        wxColour border;
    };
    const std::vector<Case> cases = {
        {"normal", [](QvButton*) {}, {236, 236, 236}, {207, 205, 210}},
        {"hover", [](QvButton* b) { b->setHovered(true); }, {36, 36, 36}, {207, 205, 210}},
        {"focus", [](QvButton* b) { focus(b, true); }, {236, 236, 236}, {98, 98, 98}},
        {"focus background",
         [](QvButton* b) {
             b->setFocusBackground(wxColour(10, 120, 200));
             focus(b, true);
         },
         {10, 120, 200},
         {98, 98, 98}},
        {"disabled", [](QvButton* b) { b->Enable(false); }, {230, 230, 230}, {230, 230, 230}},
        {"toggled",
         [](QvButton* b) {
             b->setToggleable(true);
             b->setToggled(true);
         },
         {36, 36, 36},
         {207, 205, 210}},
        {"accent", [](QvButton* b) { b->applyAccentColours(); }, {94, 94, 94}, {170, 170, 170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        QvButton* button = labelButton();
        c.apply(button);
        const wxImage image = render(button);
        EXPECT_TRUE(qvtest::pixelNear(image, {1, image.GetHeight() / 2},
                                      {c.background.Red(), c.background.Green(), c.background.Blue()}));
        EXPECT_TRUE(qvtest::pixelNear(image, {image.GetWidth() / 2, 0},
                                      {c.border.Red(), c.border.Green(), c.border.Blue()}));
        button->Destroy();
    }
}

TEST_F(QvButtonTest, LabelColourFollowsStateAndDisabledParent)
{
    // The darkest (or lightest) ink of the label tells its colour.
    auto ink = [](const wxImage& image, bool dark) {
        qvtest::Pixel found = dark ? qvtest::Pixel{255, 255, 255} : qvtest::Pixel{0, 0, 0};
        for (int y = 4; y < image.GetHeight() - 4; ++y)
            for (int x = 4; x < image.GetWidth() - 4; ++x) {
                const qvtest::Pixel p = qvtest::pixelAt(image, {x, y});
                if (dark == (p.r + p.g + p.b < found.r + found.g + found.b))
                    found = p;
            }
        return found;
    };
    QvButton* button = labelButton("WWW");
    EXPECT_LE(ink(render(button), true).r, 60);
    button->setHovered(true);
    EXPECT_GE(ink(render(button), false).r, 230); // white on the dark hover background
    button->setHovered(false);

    // Enabled itself but in a disabled parent: normal background, disabled text,
    // and a release over it does not click.
    auto* holder = new wxPanel(panel);
    holder->SetBackgroundColour(panelBackground);
    auto* inner = new QvButton(holder, 301, "WWW", wxALIGN_CENTER);
    inner->SetSize(inner->GetBestSize());
    ClickLog log(inner, holder);
    holder->Enable(false);
    const wxImage image = render(inner);
    EXPECT_TRUE(qvtest::pixelNear(image, {1, image.GetHeight() / 2}, {236, 236, 236}));
    EXPECT_TRUE(qvtest::pixelNear(image, {image.GetWidth() / 2, 0}, {207, 205, 210}));
    const qvtest::Pixel text = ink(image, true);
    EXPECT_NEAR(text.b, 185, 30);
    EXPECT_GT(text.b, text.r);
    qvtest::sendMouse(inner, wxEVT_LEFT_DOWN, {3, 3});
    inner->setHovered(true);
    releaseAnywhere();
    qvtest::pumpEvents();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(QvButtonTest, BorderSidesAlignmentAndAutoSize)
{
    QvButton* button = labelButton("Go");
    button->setBorderSides(wxLEFT);
    button->SetSize(120, 40);
    wxImage image = render(button);
    EXPECT_TRUE(qvtest::pixelNear(image, {0, 20}, {207, 205, 210}));
    EXPECT_TRUE(qvtest::pixelNear(image, {60, 0}, {236, 236, 236}));
    EXPECT_TRUE(qvtest::pixelNear(image, {119, 20}, {236, 236, 236}));

    // Right alignment: the label ends at the right padding.
    auto inkRight = [](const wxImage& picture) {
        int right = -1;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 1; x < picture.GetWidth(); ++x)
                if (qvtest::pixelAt(picture, {x, y}).r < 150)
                    right = std::max(right, x);
        return right;
    };
    button->setAlignment(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    EXPECT_NEAR(inkRight(render(button)), 120 - 9, 3);
    button->setAlignment(wxALIGN_CENTER);
    EXPECT_LT(inkRight(render(button)), 120 - 30);

    // Auto size: each rescale makes the best size the minimum size.
    button->setAutoSize(true);
    button->setMinWidth(BaseSize<int>(150));
    button->rescale();
    EXPECT_EQ(button->GetMinSize(), wxSize(150, 32));
}

TEST_F(QvButtonTest, IconButtonIsFramelessAndShowsOpacityPerState)
{
    auto* button = new QvButton(panel, wxID_ANY, wxSize(18, 18), squareSvg, 0);
    button->SetSize(24, 24);
    wxImage image = render(button);
    // No border, the parent's colour around the icon.
    EXPECT_TRUE(qvtest::pixelNear(image, {23, 23}, {250, 250, 250}));
    EXPECT_TRUE(qvtest::pixelNear(image, {20, 0}, {250, 250, 250}));
    // The icon as the renderer draws it at the state's opacity over the parent's colour.
    auto iconAt = [](int percent) {
        return qvtest::pixelAt(renderSvgOnColour(squareSvg, 18, 18, percent, panelBackground), {9, 9});
    };
    EXPECT_EQ(qvtest::pixelAt(image, {9, 9}), iconAt(60));
    button->setHovered(true);
    EXPECT_EQ(qvtest::pixelAt(render(button), {9, 9}), iconAt(100));
    button->setHovered(false);
    button->Enable(false);
    EXPECT_EQ(qvtest::pixelAt(render(button), {9, 9}), iconAt(30));
    button->Enable(true);
    focus(button, true);
    EXPECT_EQ(qvtest::pixelAt(render(button), {9, 9}), iconAt(70));
    focus(button, false);
    EXPECT_NE(iconAt(60), iconAt(30));

    // Toggled: brighter when both icons are the same, unchanged otherwise.
    button->setToggleable(true);
    button->setToggled(true);
    EXPECT_EQ(button->getIconOpacity(), 90);
    button->setToggledIcon(circleSvg);
    EXPECT_EQ(button->getIconOpacity(), 60);
    EXPECT_TRUE(qvtest::pixelNear(render(button), {0, 0}, {250, 250, 250})); // circle corner
}

// A button paints into the toolkit's buffer, which holds whatever was drawn
// there before: the button must cover every pixel of it, its corners too,
// or what it shows depends on what was painted earlier.
TEST_F(QvButtonTest, PaintsEveryPixelWhateverTheBufferHeld)
{
    struct Case {
        const char* name;
        std::function<QvButton*()> make;
    };
    const std::vector<Case> cases = {
        {"icon, frameless", [this] { return new QvButton(panel, wxID_ANY, wxSize(22, 22), squareSvg, wxALIGN_CENTER); }},
        {"label, four borders", [this] { return labelButton("Save"); }},
        {"label, left border only",
         [this] {
             QvButton* button = labelButton("Go");
             button->setBorderSides(wxLEFT);
             return button;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvButton* button = c.make();
        button->SetSize(22 + button->GetBestSize().x, 44);
        const auto drawOn = [button](const wxColour& before) {
            return qvtest::renderPaint(button->GetSize(), [button](wxDC& dc) { button->draw(dc, 0); }, before)
                .ConvertToImage();
        };
        const wxImage onBlack = drawOn(*wxBLACK);
        const wxImage onWhite = drawOn(*wxWHITE);
        int differing = 0;
        for (int y = 0; y < onBlack.GetHeight(); ++y)
            for (int x = 0; x < onBlack.GetWidth(); ++x)
                if (qvtest::pixelAt(onBlack, {x, y}) != qvtest::pixelAt(onWhite, {x, y})) {
                    if (differing++ == 0)
                        ADD_FAILURE() << "first differing pixel at (" << x << ", " << y << ")";
                }
        EXPECT_EQ(differing, 0);
        button->Destroy();
    }
}

TEST_F(QvButtonTest, IconFocusFrameAroundContent)
{
    auto* button = new QvButton(panel, wxID_ANY, wxSize(18, 18), squareSvg, wxALIGN_CENTER);
    button->setPadding(BaseSize<int>(3));
    button->SetSize(button->GetBestSize());
    button->setIconFocusFrame(true);
    button->setFocusBorderColour(wxColour(200, 0, 0));
    EXPECT_TRUE(qvtest::pixelNear(render(button), {1, 1}, {250, 250, 250}));
    focus(button, true);
    EXPECT_TRUE(qvtest::pixelNear(render(button), {3, 3}, {200, 0, 0}, 12));
    EXPECT_TRUE(qvtest::pixelNear(render(button), {1, 1}, {250, 250, 250}));
}

TEST_F(QvButtonTest, PressAndReleaseOverTheButtonClicksActionFirst)
{
    const int catchersBefore = GlobalEventCatcher::countCatchers();
    QvButton* button = labelButton();
    ClickLog log(button, panel);
    qvtest::sendMouse(button, wxEVT_LEFT_DOWN, {3, 3});
    qvtest::sendMouse(button, wxEVT_LEAVE_WINDOW, {-3, 3});
    qvtest::sendMouse(button, wxEVT_ENTER_WINDOW, {3, 3});
    releaseAnywhere();
    // The action ran at once; the event waits in the parent's queue.
    EXPECT_EQ(log.entries, std::vector<std::string>({"action off"}));
    qvtest::pumpEvents();
    EXPECT_EQ(log.entries, std::vector<std::string>({"action off", "event 300 off"}));

    // A release outside, or one with no press before, clicks nothing.
    log.entries.clear();
    qvtest::sendMouse(button, wxEVT_LEFT_DOWN, {3, 3});
    qvtest::sendMouse(button, wxEVT_LEAVE_WINDOW, {-3, 3});
    releaseAnywhere();
    qvtest::sendMouse(button, wxEVT_ENTER_WINDOW, {3, 3});
    releaseAnywhere();
    qvtest::pumpEvents();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchersBefore);
}

TEST_F(QvButtonTest, PermanentReleaseCatchingAndDoubleClick)
{
    const int catchersBefore = GlobalEventCatcher::countCatchers();
    QvButton* button = labelButton();
    ClickLog log(button, panel);
    // Switching it off registers nothing.
    button->setPermanentReleaseCatching(false);
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchersBefore);
    // The second press of a double click registers nothing: one click only.
    qvtest::sendMouse(button, wxEVT_LEFT_DOWN, {3, 3});
    button->setHovered(true);
    releaseAnywhere();
    qvtest::sendMouse(button, wxEVT_LEFT_DCLICK, {3, 3});
    releaseAnywhere();
    qvtest::pumpEvents();
    EXPECT_EQ(log.entries.size(), 2u);
    // Kept registered: every release over it clicks.
    log.entries.clear();
    button->setPermanentReleaseCatching(true);
    releaseAnywhere();
    releaseAnywhere();
    qvtest::pumpEvents();
    EXPECT_EQ(log.entries.size(), 4u);
    button->Destroy();
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchersBefore);
}

TEST_F(QvButtonTest, KeysThatClick)
{
    struct Case {
        int key;
        int modifiers;
        bool clicks;
    };
    const Case cases[] = {
        {WXK_RETURN, wxMOD_NONE, true},      {WXK_NUMPAD_ENTER, wxMOD_NONE, true},
        {WXK_SPACE, wxMOD_NONE, true},       {WXK_RETURN, wxMOD_CONTROL, false},
        {WXK_SPACE, wxMOD_SHIFT, false},     {WXK_RETURN, wxMOD_ALT, false},
        {'A', wxMOD_NONE, false},
    };
    bool passedOn = false;
    qvtest::CallbackScope scope;
    scope.bind(panel, wxEVT_CHAR_HOOK, [&passedOn](wxKeyEvent&) { passedOn = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QvButton* button = labelButton();
        ClickLog log(button, panel);
        passedOn = false;
        qvtest::sendKey(button, wxEVT_CHAR_HOOK, c.key, c.modifiers);
        qvtest::pumpEvents();
        EXPECT_EQ(log.entries.size(), c.clicks ? 2u : 0u);
        EXPECT_TRUE(passedOn);
        button->Destroy();
        qvtest::pumpEvents();
    }
}

TEST_F(QvButtonTest, DisabledButtonIgnoresKeyboardClick)
{
    QvButton* button = labelButton();
    ClickLog log(button, panel);
    button->Enable(false);
    qvtest::sendKey(button, wxEVT_CHAR_HOOK, WXK_RETURN);
    qvtest::pumpEvents();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(QvButtonTest, ToggleButtonShowsClickResultUnderPointer)
{
    QvButton* button = labelButton();
    button->setToggleable(true);
    button->setToggleLabels("Show", "Hide");
    button->setToggleToolTips("Shows it", "Hides it");
    ClickLog log(button, panel);
    button->setHovered(true);
    EXPECT_TRUE(qvtest::pixelNear(render(button), {1, 10}, {36, 36, 36})); // hover
    button->click();
    EXPECT_TRUE(button->isToggled());
    EXPECT_EQ(button->GetLabel(), "Hide");
    EXPECT_EQ(button->getLabel(), "Save"); // the painted label stays
    EXPECT_EQ(button->GetToolTipText(), "Hides it");
    EXPECT_TRUE(qvtest::pixelNear(render(button), {1, 10}, {36, 36, 36})); // toggled
    button->setToggledBackground(wxColour(0, 90, 0));
    EXPECT_TRUE(qvtest::pixelNear(render(button), {1, 10}, {0, 90, 0}));
    button->click(); // untoggled under the pointer: the rest colour, not hover
    EXPECT_TRUE(qvtest::pixelNear(render(button), {1, 10}, {236, 236, 236}));
    qvtest::sendMouse(button, wxEVT_LEAVE_WINDOW, {-3, 3});
    qvtest::sendMouse(button, wxEVT_ENTER_WINDOW, {3, 3});
    EXPECT_TRUE(qvtest::pixelNear(render(button), {1, 10}, {36, 36, 36}));
    qvtest::pumpEvents();
    EXPECT_EQ(log.entries,
              std::vector<std::string>({"action on", "action off", "event 300 off", "event 300 off"}));
}

TEST_F(QvButtonTest, GroupKeepsOneToggled)
{
    std::vector<QvGroupedButton*> buttons;
    for (int id = 0; id < 3; ++id)
        buttons.push_back(new QvGroupedButton(panel, 400 + id));
    for (QvGroupedButton* b : buttons)
        b->setGroup(std::vector<QvGroupedButton*>(buttons));
    ClickLog log(buttons[1], panel);
    buttons[0]->setToggled(true);
    buttons[1]->click();
    EXPECT_FALSE(buttons[0]->isToggled());
    EXPECT_TRUE(buttons[1]->isToggled());
    buttons[1]->click(); // the toggled one: nothing
    qvtest::pumpEvents();
    EXPECT_TRUE(buttons[1]->isToggled());
    EXPECT_EQ(log.entries, std::vector<std::string>({"action on", "event 401 on"}));
}

TEST_F(QvButtonTest, IconSettersOnLabelButtonCreateTheIcon)
{
    QvButton* button = labelButton("Go");
    const int before = button->GetBestSize().x;
    button->setIconSize(BaseSize<wxSize>(18, 18));
    button->setToggledIcon(circleSvg);
    button->setIcon(squareSvg);
    EXPECT_TRUE(button->hasIconAndLabel());
    EXPECT_EQ(button->GetBestSize().x, before + 18 + 9);
    button->SetSize(button->GetBestSize());
    button->setToggleable(true);
    button->setToggled(true);
    EXPECT_EQ(button->getIconOpacity(), 60); // differing icons
    render(button);
}

TEST_F(QvButtonTest, DestroyedButtonLeavesNoCatcher)
{
    const int catchersBefore = GlobalEventCatcher::countCatchers();
    QvButton* button = labelButton();
    button->setGlobalHoverTracking(true);
    qvtest::sendMouse(button, wxEVT_LEFT_DOWN, {3, 3});
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchersBefore + 2);
    delete button;
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), catchersBefore);
    releaseAnywhere();
}

} // namespace
