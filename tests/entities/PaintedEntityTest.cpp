// The painted entity elements, the table cell and the table selection:
// geometry per element style, tool tips, and pixels of both schemes.
#include "entities/PaintedCell.h"
#include "gui/PaintedElements.h"
#include "entities/PaintedEntities.h"
#include "entities/PaintedTableSelection.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/Passage.h"
#include "data/Text.h"
#include "gui/SvgIcon.h"

#include "GuiTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const wxString kRemoveText = "Remove from selection";

// The text store holds the remove button's tool tip for every test here.
class Entities : public ::testing::Test {
protected:
    // Sets up a text store with the one key needed and gives the two codes clearly different
    // colours, so that pixel checks can tell their bars apart.
    void SetUp() override
    {
        auto texts = std::make_unique<PreferenceManager>("");
        texts->set("REMOVE_FROM_FILTER", kRemoveText);
        PreferenceManager::setTexts(std::move(texts));
        top->setColour(RgbColour(255, 0, 0));
        child->setColour(RgbColour(0, 0, 255));
    }
    // The store is shared by the whole process. Putting an empty one in its place keeps the tool
    // tip text from leaking into later tests.
    void TearDown() override { PreferenceManager::setTexts(std::make_unique<PreferenceManager>("")); }

    // Members are initialised in the order of declaration, and child is created from top, so top
    // has to stay above it.
    std::shared_ptr<Code> top = std::make_shared<Code>(L"Top");
    std::shared_ptr<Code> child = Code::create(L"Child", top);
    std::shared_ptr<Group> group = std::make_shared<Group>(L"Women");
    std::shared_ptr<Text> text =
        std::make_shared<Text>(L"Interview with Ana", std::vector<std::wstring>{L"first", L"second"}, nullptr, nullptr);
};

// Builds an element ready for geometry and drawing checks. The scopes are created before update(),
// so that the layout has scopes to give rectangles to.
template <class Element, class... Args>
std::unique_ptr<Element> made(Args&&... args)
{
    auto element = std::make_unique<Element>(std::forward<Args>(args)...);
    element->createScopes();
    element->update();
    return element;
}

// Draws the element at its default size, so it has to be laid out first. The background shows
// wherever the element itself paints nothing, which lets a test choose a colour that exposes
// unpainted areas.
wxImage picture(Painted& element, const wxColour& background = *wxWHITE)
{
    return qvtest::renderPaint(element.getDefaultSize(), [&](wxDC& dc) { element.drawIntoDC(dc); }, background)
        .ConvertToImage();
}

// The point must lie inside the image; there is no range check here.
wxColour colourAt(const wxImage& image, wxPoint at)
{
    return {image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y)};
}

// Whether any pixel of the area differs from the colour.
bool inked(const wxImage& image, const wxRect& area, const wxColour& background)
{
    // GetBottom() and GetRight() are the last row and column inside the rectangle, so the loops
    // include them.
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (colourAt(image, {x, y}) != background)
                return true;
    return false;
}

TEST_F(Entities, GeometryPerStyleAndScale)
{
    struct Case {
        const char* what;
        bool code, removable;
        double scale;
        int style;
        wxSize size;
        wxRect label;
        wxRect remove; // empty: no remove scope
    };
    // Style 2 is 280 by 44 and style 0 is 240 by 32. The padding is half the height and the remove
    // button a square of the full height, so a removable label in style 2 is 280 - 22 - 44 = 214
    // wide. Without the button the right side gets padding instead: 280 - 22 - 22 = 236. A code's
    // label starts 8 further right, after the colour bar: 8 + 22 = 30. Scale 1.5 multiplies all of
    // it, giving 420 - 33 - 66 = 321.
    const Case cases[] = {
        {"removable, style 2", false, true, 1.0, 2, {280, 44}, {22, 0, 214, 44}, {236, 0, 44, 44}},
        {"removable, style 0", false, true, 1.0, 0, {240, 32}, {16, 0, 192, 32}, {208, 0, 32, 32}},
        {"not removable, style 2", false, false, 1.0, 2, {280, 44}, {22, 0, 236, 44}, {}},
        {"not removable, style 0", false, false, 1.0, 0, {240, 32}, {16, 0, 208, 32}, {}},
        {"removable at 1.5", false, true, 1.5, 2, {420, 66}, {33, 0, 321, 66}, {354, 0, 66, 66}},
        {"code, not removable", true, false, 1.0, 2, {280, 44}, {30, 0, 228, 44}, {}},
        {"code, removable, style 0", true, true, 1.0, 0, {240, 32}, {24, 0, 184, 32}, {208, 0, 32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PaintedEntity> element;
        if (c.code)
            element = made<PaintedCode>(c.scale, c.style, child, c.removable);
        else
            element = made<PaintedText>(c.scale, c.style, text, c.removable);
        EXPECT_EQ(element->getLayer(), 0);
        EXPECT_EQ(element->getDefaultSize(), c.size);
        EXPECT_EQ(element->getScope(labelScopeId).getRect(), c.label);
        EXPECT_EQ(element->getScope(removeScopeId).getRect(), c.remove);
        // An element without a remove button can still be asked for that scope; it just gets an
        // empty one.
        EXPECT_EQ(element->getScope(removeScopeId).isEmpty(), !c.removable);
        if (c.code) {
            EXPECT_EQ(element->getScope(colourBarScopeId).getRect(), wxRect(0, 0, int(c.scale * 8), c.size.y));
        }
    }

    // A new style or an explicit width lays the scopes out again.
    auto element = made<PaintedText>(1.0, 2, text, true);
    // The explicit width must survive the change to style 0, which would otherwise give 240. Only
    // the height follows the style: the button moves to 300 - 32 = 268 and the label gets 268 - 16
    // = 252. No update() is called in between, so the setters have to take care of the layout.
    element->setWidth(300);
    element->setScaling(1.0, 0);
    EXPECT_EQ(element->getDefaultSize(), wxSize(300, 32));
    EXPECT_EQ(element->getScope(removeScopeId).getRect(), wxRect(268, 0, 32, 32));
    EXPECT_EQ(element->getScope(labelScopeId).getRect(), wxRect(16, 0, 252, 32));
}

TEST_F(Entities, LabelsOfEachKindAndOfEntitiesThatAreGone)
{
    EXPECT_EQ(made<PaintedCode>(1.0, 2, child, false)->getLabel(), "Child");
    EXPECT_EQ(made<PaintedText>(1.0, 2, text, false)->getLabel(), "Interview with Ana");
    EXPECT_EQ(made<PaintedGroup>(1.0, 2, group, false)->getLabel(), "Women");
    // "first" and the paragraph break take 6 characters, so this range is the "sec" of the second
    // paragraph.
    const DocRange range(text, Range(6, 3));
    EXPECT_EQ(made<PaintedDocRange>(1.0, 2, range, false)->getLabel(), wxString(text->getPassageLocation(Range(6, 3))));
    // A range without a document has nothing to name and gives an empty label.
    EXPECT_EQ(made<PaintedDocRange>(1.0, 2, DocRange(nullptr, Range(0, 1)), false)->getLabel(), "");

    auto gone = std::make_shared<Group>(L"gone");
    auto element = made<PaintedGroup>(1.0, 2, gone, true);
    EXPECT_EQ(element->getGroup().lock(), gone);
    // Drops the last owner of the group. The element holds only a weak reference, so its label and
    // tool tip turn empty, while the remove button, which does not depend on the group, keeps its
    // text.
    gone.reset();
    EXPECT_EQ(element->getLabel(), "");
    EXPECT_EQ(element->getToolTip(wxPoint(50, 10)), "");
    EXPECT_EQ(element->getToolTip(wxPoint(250, 10)), kRemoveText);
}

TEST_F(Entities, ToolTips)
{
    struct Case {
        const char* what;
        wxPoint at;
        wxString expected;
    };
    auto removableText = made<PaintedText>(1.0, 2, text, true);
    // The button covers x from 236 to 279. Everything else inside the element, padding included,
    // answers with the entity's name, and x = 300 is past the width of 280.
    for (const Case& c : {Case{"remove button", {250, 10}, kRemoveText}, Case{"label", {50, 10}, "Interview with Ana"},
                          Case{"padding", {2, 2}, "Interview with Ana"}, Case{"outside", {300, 10}, ""}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(removableText->getToolTip(c.at), c.expected);
    }
    // A code names itself with its ancestors.
    auto code = made<PaintedCode>(1.0, 2, child, true);
    // The path of "Child" under "Top" is well below 60 characters, so the shortened and the full
    // path must be the same.
    EXPECT_EQ(code->getToolTip(wxPoint(50, 10)), wxString(child->getShortPath(60)));
    EXPECT_EQ(code->getToolTip(wxPoint(50, 10)), wxString(child->getPath()));
    EXPECT_EQ(code->getToolTip(wxPoint(250, 10)), kRemoveText);
    EXPECT_EQ(code->getToolTip(wxPoint(300, 10)), "");

    // The ancestor's 50 characters and the leaf's 25 exceed the limit of 60 together. The
    // shortening has to come out of the ancestors, because the code's own name must stay whole at
    // the end.
    auto deep = std::make_shared<Code>(std::wstring(50, L'x'));
    auto leaf = Code::create(L"a leaf whose path is long", deep);
    const wxString path = made<PaintedCode>(1.0, 2, leaf, false)->getToolTip(wxPoint(50, 10));
    EXPECT_LE(path.length(), 60u);
    EXPECT_TRUE(path.EndsWith("a leaf whose path is long")) << path;
}

TEST_F(Entities, DarkCodeElementPixels)
{
    auto code = made<PaintedCode>(1.0, 2, top, true);
    const wxImage resting = picture(*code);
    EXPECT_EQ(colourAt(resting, {3, 20}), *wxRED);                      // colour bar
    EXPECT_EQ(colourAt(resting, {100, 5}), entity_colours::darkBackground); // above the label
    // The area begins at x = 30, after the bar of 8 and the padding of 22, so the bar cannot count
    // as ink.
    EXPECT_TRUE(inked(resting, wxRect(30, 10, 60, 24), entity_colours::darkBackground)); // the label

    // The close cross is dim until the pointer is over the remove button.
    const wxRect cross(250, 14, 16, 16);
    // Takes the highest red value in the cross area as its brightness. One bright pixel is enough,
    // so the result does not depend on how the edges of the lines are smoothed.
    const auto brightest = [&](const wxImage& image) {
        int best = 0;
        for (int y = cross.GetTop(); y <= cross.GetBottom(); ++y)
            for (int x = cross.GetLeft(); x <= cross.GetRight(); ++x)
                best = std::max(best, int(colourAt(image, {x, y}).Red()));
        return best;
    };
    EXPECT_LT(brightest(resting), 200);
    // The centre of the cross, 250 + 8 and 14 + 8. The hover state is kept in the element, so the
    // next picture shows it.
    code->updateHover(wxPoint(258, 22));
    EXPECT_TRUE(code->isHovered(removeScopeId));
    EXPECT_GT(brightest(picture(*code)), 230);

    code->setHighlighted(true);
    EXPECT_EQ(colourAt(picture(*code), {100, 5}), entity_colours::darkHighlight);
    code->setHighlighted(false);
    EXPECT_EQ(colourAt(picture(*code), {100, 5}), entity_colours::darkBackground);

    // A code that is gone leaves its bar empty.
    auto gone = std::make_shared<Code>(L"gone");
    gone->setColour(RgbColour(255, 0, 0));
    auto element = made<PaintedCode>(1.0, 2, gone, false);
    // The element was laid out while the code still existed; only the drawing meets the expired
    // reference.
    gone.reset();
    const wxImage empty = picture(*element);
    EXPECT_EQ(colourAt(empty, {3, 20}), entity_colours::darkBackground);
    // Looks at everything but the outermost ring of pixels: neither a bar nor a label may be left.
    EXPECT_FALSE(inked(empty, wxRect(1, 1, 278, 42), entity_colours::darkBackground));
}

TEST_F(Entities, LightSchemeAndItsHighlight)
{
    auto element = made<PaintedText>(1.0, 2, text, true);
    element->applyLightScheme();
    EXPECT_EQ(element->getScheme(), Highlightable::lightScheme);
    EXPECT_EQ(element->getForegroundColour(), entity_colours::lightText);
    // The dark icon belongs to the light scheme and the white one to the dark scheme, so the cross
    // contrasts with its background.
    EXPECT_EQ(element->getCloseIcon()->getSvg(), DARK_CLOSE_ICON);
    EXPECT_EQ(colourAt(picture(*element), {100, 5}), *wxWHITE);

    element->setHighlighted(true);
    EXPECT_EQ(colourAt(picture(*element), {100, 5}), entity_colours::lightHighlight);
    EXPECT_EQ(element->getCloseIcon()->getSvg(), DARK_CLOSE_ICON);
    element->setHighlighted(false);
    // The second call repeats the state already set and must change nothing, so the light colours
    // are expected as after a single call.
    element->setHighlighted(false);
    EXPECT_EQ(colourAt(picture(*element), {100, 5}), *wxWHITE);
    EXPECT_EQ(element->getForegroundColour(), entity_colours::lightText);

    // Switching back has to replace both the icon and the text colour; neither may be left over
    // from the light scheme.
    element->applyDarkScheme();
    EXPECT_EQ(element->getCloseIcon()->getSvg(), WHITE_CLOSE_ICON);
    EXPECT_EQ(element->getForegroundColour(), entity_colours::darkText);
}

TEST_F(Entities, ALongLabelIsShortenedInsideItsScope)
{
    // 200 wide letters cannot fit into the label scope of 214 pixels.
    auto long_ = std::make_shared<Group>(std::wstring(200, L'W'));
    auto element = made<PaintedGroup>(1.0, 2, long_, true);
    const wxImage image = picture(*element);
    EXPECT_TRUE(inked(image, wxRect(22, 10, 200, 24), entity_colours::darkBackground));
    // Nothing of the label beyond its scope: between its end and the cross.
    EXPECT_FALSE(inked(image, wxRect(237, 0, 12, 44), entity_colours::darkBackground));
    // The tool tip gives the whole name, which makes up for the shortened label. The limit of 60
    // characters seen for code paths does not apply to groups.
    EXPECT_EQ(element->getToolTip(wxPoint(50, 10)), wxString(200, L'W'));
}

// ---- Table cells

class Labels : public TableCellLabelProvider {
public:
    // Puts the given text in front of the keys, for example "8 1/2" for column 1 and row 2, so
    // labels of different providers differ in width.
    explicit Labels(wxString text) : text(std::move(text)) {}
    wxString getLabel(int columnKey, int rowKey) const override
    {
        return text + wxString::Format(" %d/%d", columnKey, rowKey);
    }
    wxString text;
};

class ToolTips : public TableCellToolTipProvider {
public:
    wxString getToolTip(int columnKey, int rowKey) const override
    {
        return wxString::Format("cell %d/%d", columnKey, rowKey);
    }
};

TEST(PaintedCell, LooksOfEachKindRestingAndHovered)
{
    Labels labels("8");
    // The cell gets the address of this pointer, not the provider itself, so the variable has to
    // outlive the cell.
    TableCellLabelProvider* labelSlot = &labels;
    const wxColour fill(248, 220, 160);
    struct Case {
        int kind;
        bool textResting, textHovered; // whether the centre shows ink
        wxColour cornerHovered;         // a pixel near the corner while hovered
    };
    // The value and aggregation kinds draw text, the others none. Hovering fills the cell except
    // for an aggregation, which stays white. The last kind, 7, is not one of the named ones and
    // draws nothing in either state.
    const Case cases[] = {
        {PaintedCell::VALUE, true, true, fill},
        {PaintedCell::COLUMN_END, false, false, fill},
        {PaintedCell::ROW_END, false, false, fill},
        {PaintedCell::AGGREGATION, true, true, *wxWHITE},
        {PaintedCell::AGGREGATION_GAP, false, false, fill},
        {7, false, false, *wxWHITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // After the scale and style come the layer, the column key and the row key, then the two
        // provider slots and the kind.
        PaintedCell cell(1.0, 2, 0, 1, 2, &labelSlot, nullptr, c.kind);
        cell.setWidth(80);
        cell.update();
        ASSERT_EQ(cell.getDefaultSize(), wxSize(80, 44));
        // Keeps clear of the edges, so that a border is not taken for text.
        const wxRect centre(20, 12, 40, 20);
        const wxImage resting = picture(cell);
        EXPECT_EQ(inked(resting, centre, *wxWHITE), c.textResting);
        EXPECT_EQ(colourAt(resting, {3, 3}), *wxWHITE); // no background of its own
        cell.updateHover(wxPoint(5, 5));
        const wxImage hovered = picture(cell);
        EXPECT_EQ(colourAt(hovered, {3, 3}), c.cornerHovered);
        // Compares with the hovered corner colour, so the fill itself does not count as ink, only
        // what is drawn on top of it.
        EXPECT_EQ(inked(hovered, centre, c.cornerHovered), c.textHovered);
        if (c.kind == PaintedCell::VALUE) {
            // A hovered value cell also has a coloured left edge, probed at half the height of 44.
            // The tolerance of 40 per channel allows for blending with the neighbouring colours.
            EXPECT_TRUE(qvtest::pixelNear(hovered, wxPoint(0, 22), {247, 107, 50}, 40));
        }
    }
}

TEST(PaintedCell, TextColoursSizeAndProvidersReadThroughTheirSlots)
{
    Labels first("1"), second("22222");
    TableCellLabelProvider* labelSlot = &first;
    ToolTips tips;
    TableCellToolTipProvider* toolTipSlot = nullptr;
    // The layer and the row key are negative here, to show that the cell hands them back
    // unchanged.
    PaintedCell cell(1.0, 0, -1, 4, -1, &labelSlot, &toolTipSlot, PaintedCell::VALUE);
    EXPECT_EQ(cell.getLayer(), -1);
    EXPECT_EQ(cell.getColumnKey(), 4);
    EXPECT_EQ(cell.getRowKey(), -1);
    cell.update();
    EXPECT_EQ(cell.getDefaultSize(), wxSize(32, 32));
    cell.setSize(wxSize(120, 30));
    // Style 2 would make the cell 44 high, but a size set explicitly wins in both directions.
    cell.setScaling(1.0, 2);
    EXPECT_EQ(cell.getDefaultSize(), wxSize(120, 30));

    // The table holds no tool tip provider yet; then it does.
    EXPECT_EQ(cell.getToolTip(wxPoint(1, 1)), "");
    // Filling the slot after construction is enough: the cell looks through it on each request
    // instead of keeping what it found at first.
    toolTipSlot = &tips;
    EXPECT_EQ(cell.getToolTip(wxPoint(1, 1)), "cell 4/-1");
    // Here the slot's address itself is null, unlike above, where the slot exists but holds no
    // provider. Both must give an empty tool tip.
    PaintedCell noSlot(1.0, 2, 0, 1, 1, nullptr, nullptr, PaintedCell::VALUE);
    EXPECT_EQ(noSlot.getToolTip(wxPoint(1, 1)), "");

    // The value label is black; a new provider shows at the next drawing.
    const auto inkWidth = [&] {
        const wxImage image = picture(cell);
        int left = 1000, right = -1;
        bool black = false;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (colourAt(image, {x, y}) != *wxWHITE) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    black = black || colourAt(image, {x, y}) == *wxBLACK;
                }
        EXPECT_TRUE(black);
        return right - left;
    };
    const int narrow = inkWidth();
    // Changes only the slot. The next drawing must show "22222 4/-1" instead of "1 4/-1", which is
    // wider.
    labelSlot = &second;
    EXPECT_GT(inkWidth(), narrow);

    // Aggregation values are light grey: no pixel darker than it.
    cell.setKind(PaintedCell::AGGREGATION);
    const wxImage image = picture(cell);
    // In a grey all channels are equal, so red alone gives the brightness. This is a lower limit
    // only; that an aggregation shows text at all is checked in the test of the kinds above.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            ASSERT_GE(colourAt(image, {x, y}).Red(), 180) << x << "," << y;
}

// ---- Table selections

// A pinned cell as the cross table hands it over.
struct FakeCell {
    // A test fills in one of the three pointers and leaves the others null; the filled one decides
    // which kind of element stands for the row.
    struct Row {
        std::shared_ptr<Text> getText() const { return text; }
        std::shared_ptr<Group> getGroup() const { return group; }
        std::shared_ptr<Code> getCode() const { return code; }
        std::shared_ptr<Text> text;
        std::shared_ptr<Group> group;
        std::shared_ptr<Code> code;
    };
    struct Column {
        std::shared_ptr<Code> getCode() const { return code; }
        std::shared_ptr<Code> code;
    };
    std::shared_ptr<Row> getRowItem() const { return row; }
    std::shared_ptr<Column> getColItem() const { return column; }
    // The row and column objects exist from the start, so a test can fill them directly; only the
    // entities inside them may be null.
    std::shared_ptr<Row> row = std::make_shared<Row>();
    std::shared_ptr<Column> column = std::make_shared<Column>();
};

// Accepts a FakeCell as well as TableSelectionItems, since create() is called with whatever type
// comes in. The width of 300 is set before update(), so the columns are shared out over it.
template <class Items>
std::unique_ptr<PaintedTableSelection> laidOut(const Items& items, int style, bool dark)
{
    auto selection = PaintedTableSelection::create(items, 1.0, style, dark);
    selection->setWidth(300);
    selection->update();
    return selection;
}

// Gives the sizes in the order of the container's columns: row entity, column entity, close
// element.
std::vector<int> columnSizes(const QvPaintedContainer& container)
{
    std::vector<int> sizes;
    for (const ContainerTrack& track : container.getColumns())
        sizes.push_back(track.size);
    return sizes;
}

TEST_F(Entities, TableSelectionLayoutScopesAndToolTips)
{
    FakeCell cell;
    cell.row->group = group;
    cell.column->code = child;
    auto selection = laidOut(cell, 2, true);
    EXPECT_EQ(selection->getDefaultSize(), wxSize(300, 44));
    // The close element is a square of the height, and the two entities share the rest equally:
    // (300 - 44) / 2 = 128.
    EXPECT_EQ(columnSizes(*selection), (std::vector<int>{128, 128, 44}));
    // The cast shows that the kind of element was chosen by the entity that is set in the row.
    ASSERT_NE(dynamic_cast<PaintedGroup*>(selection->getRowElement()), nullptr);
    ASSERT_NE(selection->getColumnElement(), nullptr);
    EXPECT_EQ(selection->getRowElement()->getDefaultSize(), wxSize(128, 44));
    EXPECT_TRUE(selection->getScope(removeScopeId).isEmpty() == false);
    // The remove scope is backed by the close element, which is a child of the container as well,
    // so hit testing and drawing concern the same object.
    EXPECT_EQ(selection->getScope(removeScopeId).getPainted(), selection->getCloseElement());
    EXPECT_TRUE(selection->containsChild(selection->getCloseElement()));

    struct Case {
        wxPoint at;
        int scopeId;
        wxString toolTip;
    };
    // The columns start at 0, 128 and 256. Both entities report the same selection scope, but the
    // tool tip comes from the one under the pointer.
    const Case cases[] = {
        {{280, 20}, removeScopeId, kRemoveText},
        {{50, 20}, selectionScopeId, "Women"},
        {{200, 20}, selectionScopeId, wxString(child->getPath())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x);
        EXPECT_EQ(selection->getScopeAt(c.at).getId(), c.scopeId);
        EXPECT_EQ(selection->getToolTip(c.at), c.toolTip);
    }

    // A codes-by-codes table: two code elements with their bars.
    FakeCell codes;
    codes.row->code = top;
    codes.column->code = child;
    auto twoCodes = laidOut(codes, 0, true);
    // Style 0 has a height of 32, which leaves (300 - 32) / 2 = 134 for each entity.
    EXPECT_EQ(columnSizes(*twoCodes), (std::vector<int>{134, 134, 32}));
    ASSERT_NE(dynamic_cast<PaintedCode*>(twoCodes->getRowElement()), nullptr);
    const wxImage image = picture(*twoCodes);
    EXPECT_EQ(colourAt(image, {3, 16}), *wxRED);
    // The second element starts at 134, so x = 137 is 3 pixels into its bar, which has the colour
    // of the child code.
    EXPECT_EQ(colourAt(image, {137, 16}), wxColour(0, 0, 255));
    EXPECT_EQ(colourAt(image, {60, 2}), entity_colours::darkBackground);
    EXPECT_EQ(colourAt(image, {270, 2}), entity_colours::darkBackground);
}

TEST_F(Entities, TableSelectionSchemesAndHighlight)
{
    TableSelectionItems items;
    items.rowText = text;
    items.columnCode = child;
    auto selection = laidOut(items, 2, false);
    ASSERT_NE(dynamic_cast<PaintedText*>(selection->getRowElement()), nullptr);
    const wxPoint probes[] = {{60, 2}, {200, 2}, {256, 2}}; // the two entities and the close element
    const auto expectEverywhere = [&](const wxColour& colour) {
        // Drawn on black, so that a part that fails to paint its background shows up. On a white
        // page it would pass for the light scheme.
        const wxImage image = picture(*selection, *wxBLACK);
        for (const wxPoint& at : probes)
            EXPECT_EQ(colourAt(image, at), colour) << at.x;
        EXPECT_EQ(selection->getBackgroundColour(), colour);
    };
    EXPECT_EQ(selection->getScheme(), Highlightable::lightScheme);
    expectEverywhere(*wxWHITE);
    EXPECT_EQ(selection->getCloseElement()->getIcon()->getSvg(), DARK_CLOSE_ICON);

    // Setting the highlight on the container has to reach the two entities and the close element,
    // which the probes check one by one. Taking it off must bring back the light colours, not the
    // dark ones.
    selection->setHighlighted(true);
    expectEverywhere(entity_colours::lightHighlight);
    selection->setHighlighted(false);
    expectEverywhere(*wxWHITE);
    EXPECT_EQ(selection->getCloseElement()->getIcon()->getSvg(), DARK_CLOSE_ICON);
    EXPECT_EQ(selection->getRowElement()->getForegroundColour(), entity_colours::lightText);

    selection->applyDarkScheme();
    expectEverywhere(entity_colours::darkBackground);
    EXPECT_EQ(selection->getCloseElement()->getIcon()->getSvg(), WHITE_CLOSE_ICON);
    // The same call now gives the dark highlight, because the colour follows the scheme in use.
    selection->setHighlighted(true);
    expectEverywhere(entity_colours::darkHighlight);

    // Only the parts that exist change.
    auto bare = PaintedTableSelection::create(TableSelectionItems{}, 1.0, 2, true);
    EXPECT_EQ(bare->getRowElement(), nullptr);
    EXPECT_EQ(bare->getColumnElement(), nullptr);
    bare->setHighlighted(true);
    EXPECT_EQ(bare->getCloseElement()->getBackgroundColour(), entity_colours::darkHighlight);
    bare->setHighlighted(false);
    EXPECT_EQ(bare->getCloseElement()->getBackgroundColour(), entity_colours::darkBackground);
}

} // namespace
