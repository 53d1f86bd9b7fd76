// The table's windows and sizers: the controls, headers, body, totals and
// bars in their rows, built once.
#include "tableview/Table.h"

#include "base/PreferenceManager.h"
#include "gui/DropDownCtrl.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvVerticalLabel.h"
#include "gui/ScrollBar.h"
#include "tableview/TableSizes.h"
#include "tableview/VisibilitySwitcher.h"

#include <wx/sizer.h>

// Proportion 0 keeps the panel at its given size along the row, where addLine can also let it
// stretch.
void Table::addFiller(wxSizer* sizer, const BaseSize<wxSize>& size) { addLine(sizer, size, 0); }

// Puts a white panel into the sizer. It fills the row across, and proportion decides whether it
// also takes spare room along it. The panel is a child of the table, which destroys it with its
// other children.
wxPanel* Table::addLine(wxSizer* sizer, const BaseSize<wxSize>& size, int proportion)
{
    auto* panel = new NoKeyPanel(this, wxID_ANY);
    panel->SetBackgroundColour(*wxWHITE);
    setWindowSize(panel, size);
    sizer->Add(panel, proportion, wxEXPAND);
    return panel;
}

// Creates the windows, then hands them to initLayout. tables, kind and aggregated must be set
// before, since they decide which options the drop-downs offer and which one is selected.
void Table::initElements()
{
    using namespace table_sizes;
    const auto text = [](const wxString& key) { return PreferenceManager::texts().getString(key); };
    SetBackgroundColour(background);

    controlsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                                "panel");
    // A sizer may only manage children of the window it is set on, so the parents chosen here have
    // to match the sizers in layoutControls and layoutHints.
    resetPanel = new wxPanel(controlsPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    resetPanel->SetBackgroundColour(background);

    codesHintLabel = new QvExtendedLabel(this, text("FILTER_CODES"));
    allCodesButton = new QvButton(this, ALL_CODES_ID, text("FILTER_ALL_CODES"), wxALIGN_CENTRE);

    // The rows hint has a panel of its own and can be switched as one window. The codes hint sits
    // directly on the table and is switched through its sizer.
    rowsHintPanel = new wxPanel(this, wxID_ANY);
    rowsHintPanel->SetBackgroundColour(background);
    rowsHintLabel = new QvExtendedLabel(rowsHintPanel, text("FILTER_TEXTS_AND_GROUPS"));
    allTextsButton = new QvButton(rowsHintPanel, ALL_TEXTS_ID, text("FILTER_ALL_TEXTS"), wxALIGN_CENTRE);

    // Indexed by the calculation number that keys tables, so those numbers must stay within 0 to
    // 5, and a new calculation needs its entry here. Number 2, for example, gives
    // CALCULATION_PERCENTAGES_PER_TEXT, with its details under the same key plus _INFO.
    static const char* const calculationKeys[] = {"", "CALCULATION_FREQUENCY_ABSOLUTE",
                                                  "CALCULATION_PERCENTAGES_PER_TEXT",
                                                  "CALCULATION_PERCENTAGES_PER_CODE", "CALCULATION_OCCURENCE_PER_TEXT",
                                                  "CALCULATION_INTERSECTION"};
    std::vector<DropDownOption*> calculationOptions;
    for (const auto& [calc, table] : tables) {
        // Number 5 is the intersection, which is not offered when texts are set against codes.
        if (kind == TEXTS_BY_CODES && calc == 5)
            continue;
        const wxString key = calculationKeys[calc];
        // The options member owns each option and the drop-down gets plain pointers. They stay
        // valid when the vector grows, because only the unique_ptrs move, but the options must not
        // be removed while the drop-down uses them.
        options.push_back(std::make_unique<TypedDropDownOption<int>>(text(key), text(key + "_INFO"), calc));
        calculationOptions.push_back(options.back().get());
    }
    // The first option in the order of tables is preselected, or none if there are no options.
    calculationDropDown = new DropDownCtrl(controlsPanel, CALCULATION_ID, calculationOptions,
                                           calculationOptions.empty() ? nullptr : calculationOptions.front(), cell());
    calculationDropDown->initElements();
    calculationDropDown->initConnections();
    calculationDropDown->postInit();
    calculationDropDown->setFontKind(ENTITY_FONT);

    options.push_back(std::make_unique<TypedDropDownOption<bool>>(
        text("CALCULATION_AGGREGATION_OFF"), text("CALCULATION_AGGREGATION_OFF_DETAILS"), false));
    // Fetched right after its own push, as back() names another option after the next one.
    DropDownOption* off = options.back().get();
    options.push_back(std::make_unique<TypedDropDownOption<bool>>(
        text("CALCULATION_AGGREGATION_ON"), text("CALCULATION_AGGREGATION_ON_DETAILS"), true));
    DropDownOption* on = options.back().get();
    aggregationDropDown = new DropDownCtrl(controlsPanel, AGGREGATION_ID, {off, on}, aggregated ? on : off, cell());
    aggregationDropDown->initElements();
    aggregationDropDown->initConnections();
    aggregationDropDown->postInit();

    resetButton = new QvButton(resetPanel, RESET_ID, text("RESET_FILTER"), wxALIGN_CENTRE);

    columnTotalCaptionPanel = new wxPanel(this, wxID_ANY);
    columnTotalCaptionPanel->SetBackgroundColour(background);
    columnTotalCaption = new QvVerticalLabel(columnTotalCaptionPanel, wxString());
    rowTotalCaptionPanel = new wxPanel(this, wxID_ANY);
    rowTotalCaptionPanel->SetBackgroundColour(background);
    rowTotalCaption = new QvExtendedLabel(rowTotalCaptionPanel, wxString());

    // The loop runs over the addresses of the members so that it can assign them. All six canvases
    // share the same two text shape stores, which must exist by now.
    for (QvCanvas** canvas : {&columnHeaders, &rowHeaders, &body, &columnTotals, &rowTotals, &grandTotal}) {
        *canvas = new QvCanvas(this, wxID_ANY, wxTAB_TRAVERSAL);
        (*canvas)->keepTextShapes(uprightTexts.get(), turnedTexts.get());
    }
    for (QvCanvas* frozen : {body, columnTotals, rowTotals})
        frozen->setFrozen(true);

    // These ids are the ones initConnections binds the scroll handlers to.
    horizontalBar = new ScrollBar(this, HORIZONTAL_BAR_ID);
    verticalBar = new ScrollBar(this, VERTICAL_BAR_ID);
    horizontalBar->setScrollable(this, false);
    verticalBar->setScrollable(this, true);

    for (QvExtendedLabel* hint : {codesHintLabel, rowsHintLabel}) {
        hint->SetBackgroundColour(background);
        hint->setFontKind(FILTER_NORMAL_FONT);
    }
    // The list type is spelled out because the windows have different classes and no common type
    // would be deduced.
    for (wxWindow* grey : std::initializer_list<wxWindow*>{controlsPanel, columnHeaders, rowHeaders})
        grey->SetBackgroundColour(background);
    for (wxWindow* white :
         std::initializer_list<wxWindow*>{body, rowTotals, verticalBar, columnTotals, grandTotal, horizontalBar})
        white->SetBackgroundColour(*wxWHITE);

    // Comes last, as the layout places every window created above.
    initLayout();
}

namespace {

BaseSize<int> layoutMargin() { return BaseSize<int>(24); }
// Lies between the header column and the body, 24 wide or 16 compact. The rows repeat it so that
// their parts line up.
BaseSize<int> innerGap() { return table_sizes::styled(24, 16); }
BaseSize<int> rightMargin() { return table_sizes::styled(30, 24); }

} // namespace

// Stacks the rows from top to bottom. Each row repeats the same widths left and right of its
// stretching part, which keeps headers, body, totals and bar aligned though they sit in separate
// sizers. A width changed in one row must be changed in the others.
void Table::initLayout()
{
    // The member gap hides the function of the same name, which is why the Table's methods write
    // table_sizes::gap() in full.
    gap = createScaledInt(table_sizes::gap());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    using namespace table_sizes;

    wxBoxSizer* top = addRow(sizer, 0);
    top->AddStretchSpacer(1);
    // The size follows the style: 30 by 32 in the wide one, 24 by 24 in the compact one.
    addFiller(top, size(rightMargin(), styled(32, 24)));
    wxSizerItem* captionGap = layoutHeaderRow(addRow(sizer, 0));
    wxBoxSizer* underHeaders = addRow(sizer, 0);
    underHeaders->AddStretchSpacer(1);
    addFiller(underHeaders, size(rightMargin(), innerGap()));
    // The only row with a proportion, so the body gets all the height left over when the table
    // grows.
    layoutBodyRow(addRow(sizer, 1));
    layoutTotalsRow(sizer);
    layoutBarRow(sizer);
    // This strip is 8 high in the wide style and 0 in the compact one.
    addLine(addRow(sizer, 0), freeWidth(styled(8, 0)), 1);

    layoutControls();
    // Needs codesHintSizer, which layoutHeaderRow has created by now.
    layoutHints();
    layoutTotalCaptions();
    SetSizer(sizer);
    // Registers the caption gap and the hint sizer, so it has to follow the rows that create them.
    makeSwitchers(captionGap);
}


// The new line belongs to the outer sizer at once; the returned pointer is only for filling it.
wxBoxSizer* Table::addRow(wxBoxSizer* sizer, int proportion)
{
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(line, proportion, wxEXPAND);
    return line;
}

// The drop-downs, the column headers with the caption of the totals beside
// them, or the hint where no code is chosen.
wxSizerItem* Table::layoutHeaderRow(wxBoxSizer* row)
{
    using namespace table_sizes;
    // Margin, header width and inner gap put the left edge of the column headers at 24 + 280 + 24
    // = 328 in the wide style and 24 + 240 + 16 = 280 in the compact one. The body and the column
    // totals start at the same place.
    addSpacer(row, layoutMargin());
    row->Add(controlsPanel, 0, wxEXPAND);
    // The header height comes to 4 * 44 + 3 * 9 = 203 wide and 3 * 32 + 2 * 9 = 114 compact.
    setWindowSize(controlsPanel, size(headerWidth(), headerHeight()));
    addSpacer(row, innerGap());
    // Without wxEXPAND the headers stretch in width only and keep the height set on the next line.
    row->Add(columnHeaders, 1);
    setWindowSize(columnHeaders, freeWidth(headerHeight()));
    // Kept and returned because a spacer has no window: the switcher can hide it only through its
    // sizer item.
    wxSizerItem* captionGap = addSpacer(row, table_sizes::gap());
    row->Add(columnTotalCaptionPanel, 0, wxEXPAND);
    setWindowSize(columnTotalCaptionPanel, free(cell()));
    codesHintSizer = new wxBoxSizer(wxVERTICAL);
    // Has the same proportion as the column headers, so whichever of the two is shown takes the
    // free width.
    row->Add(codesHintSizer, 1);
    addSpacer(row, layoutMargin());
    addFiller(row, free(rightMargin()));
    return captionGap;
}

// The row headers (or the hint), the body, the row totals and the vertical bar.
void Table::layoutBodyRow(wxBoxSizer* row)
{
    using namespace table_sizes;
    addSpacer(row, layoutMargin());
    row->Add(rowHeaders, 0, wxEXPAND);
    setWindowSize(rowHeaders, free(headerWidth()));
    // As wide as the row headers it stands in for, so the body does not shift when one replaces
    // the other.
    row->Add(rowsHintPanel, 0, wxEXPAND);
    setWindowSize(rowsHintPanel, free(headerWidth()));
    addSpacer(row, innerGap());
    row->Add(body, 1, wxEXPAND);
    addFiller(row, free(table_sizes::gap()));
    row->Add(rowTotals, 0, wxEXPAND);
    // One cell wide, like the caption above and the grand total below.
    setWindowSize(rowTotals, free(cell()));
    addFiller(row, free(layoutMargin()));
    row->Add(verticalBar, 0, wxEXPAND);
    // The rows without a bar end in rightMargin, 30 or 24. With 6 or 0 here, 24 is left for the
    // bar in both styles.
    addFiller(row, free(styled(6, 0)));
}

// A line over the column totals, their caption, the strip and the grand
// total, and a line under them.
void Table::layoutTotalsRow(wxBoxSizer* sizer)
{
    using namespace table_sizes;
    // The spacers cover the header column, so the line starts at the body's left edge and runs on
    // to the right end of the table.
    wxBoxSizer* over = addRow(sizer, 0);
    addSpacer(over, layoutMargin());
    addSpacer(over, headerWidth());
    addSpacer(over, innerGap());
    addLine(over, freeWidth(table_sizes::gap()), 1);

    wxBoxSizer* totals = addRow(sizer, 0);
    addSpacer(totals, layoutMargin());
    totals->Add(rowTotalCaptionPanel, 0, wxEXPAND);
    setWindowSize(rowTotalCaptionPanel, size(headerWidth(), cell()));
    addSpacer(totals, innerGap());
    totals->Add(columnTotals, 1, wxEXPAND);
    setWindowSize(columnTotals, freeWidth(cell()));
    // The same gap as between body and row totals, which puts the grand total right under the row
    // totals.
    addFiller(totals, free(table_sizes::gap()));
    totals->Add(grandTotal, 0, wxEXPAND);
    setWindowSize(grandTotal, size(cell(), cell()));
    addFiller(totals, size(layoutMargin(), cell()));
    addFiller(totals, free(rightMargin()));

    wxBoxSizer* under = addRow(sizer, 0);
    addSpacer(under, layoutMargin());
    addSpacer(under, headerWidth());
    addSpacer(under, innerGap());
    // Width and height are both left free: the proportion stretches the line sideways, and its
    // height follows the fillers beside it, 32 or 24.
    addLine(under, freeWidth(BaseSize<int>(-1)), 1);
    addFiller(under, free(table_sizes::gap()));
    addFiller(under, size(cell(), styled(32, 24)));
    addFiller(under, size(layoutMargin(), styled(32, 24)));
    addFiller(under, free(rightMargin()));
}

// The fillers repeat the widths of the body row, so the bar is exactly as long as the body it
// scrolls.
void Table::layoutBarRow(wxBoxSizer* sizer)
{
    using namespace table_sizes;
    wxBoxSizer* row = addRow(sizer, 0);
    addFiller(row, free(layoutMargin()));
    addFiller(row, free(headerWidth()));
    addFiller(row, free(innerGap()));
    row->Add(horizontalBar, 1, wxEXPAND);
    addFiller(row, free(table_sizes::gap()));
    addFiller(row, free(cell()));
    addFiller(row, free(layoutMargin()));
    addFiller(row, free(rightMargin()));
}

// The calculation and aggregation drop-downs over the reset button.
void Table::layoutControls()
{
    auto* controls = new wxBoxSizer(wxVERTICAL);
    controls->Add(calculationDropDown, 0, wxEXPAND);
    addSpacer(controls, BaseSize<int>(9));
    controls->Add(aggregationDropDown, 0, wxEXPAND);
    addSpacer(controls, BaseSize<int>(9));
    controls->Add(resetPanel, 0, wxEXPAND);
    auto* resetSizer = new wxBoxSizer(wxHORIZONTAL);
    // Takes the free width and so pushes the reset button to the right edge.
    resetSizer->AddStretchSpacer(1);
    // The button keeps its place while hidden, so the controls around it do not jump.
    resetSizer->Add(resetButton, 0, wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    resetButton->setMinHeight(table_sizes::cell());
    resetPanel->SetSizer(resetSizer);
    addSpacer(controls, innerGap());
    // Gathers the remaining height at the bottom and keeps the controls at the top of the panel.
    controls->AddStretchSpacer(1);
    controlsPanel->SetSizer(controls);
}

void Table::layoutHints()
{
    // This local hides the function cell() for the rest of the method.
    const BaseSize<int> cell = table_sizes::cell();
    // No SetSizer is needed here, since this sizer is already part of the header row; the rows
    // hint below sets its sizer on its own panel.
    codesHintSizer->Add(codesHintLabel, 0, wxALIGN_CENTRE_HORIZONTAL);
    codesHintLabel->setMinHeight(cell);
    addSpacer(codesHintSizer, BaseSize<int>(9));
    codesHintSizer->Add(allCodesButton, 0, wxALIGN_CENTRE_HORIZONTAL);
    allCodesButton->setMinHeight(cell);

    auto* rowsHint = new wxBoxSizer(wxVERTICAL);
    rowsHint->Add(rowsHintLabel, 0, wxALIGN_CENTRE_HORIZONTAL);
    rowsHintLabel->setMinHeight(cell);
    addSpacer(rowsHint, BaseSize<int>(9));
    rowsHint->Add(allTextsButton, 0, wxALIGN_CENTRE_HORIZONTAL);
    allTextsButton->setMinHeight(cell);
    rowsHintPanel->SetSizer(rowsHint);
}

// The two sizers run in different directions so that wxEXPAND acts on the right side: the upright
// column caption gets the full height of its panel, the row caption the full width.
void Table::layoutTotalCaptions()
{
    auto* columnCaptionSizer = new wxBoxSizer(wxHORIZONTAL);
    columnCaptionSizer->Add(columnTotalCaption, 0, wxEXPAND);
    columnTotalCaption->setFontKind(ENTITY_FONT);
    columnTotalCaptionPanel->SetSizer(columnCaptionSizer);
    auto* rowCaptionSizer = new wxBoxSizer(wxVERTICAL);
    rowCaptionSizer->Add(rowTotalCaption, 0, wxEXPAND);
    rowTotalCaption->setMinHeight(table_sizes::cell());
    rowTotalCaption->setFontKind(ENTITY_FONT);
    rowTotalCaptionPanel->SetSizer(rowCaptionSizer);
}

// The headers and the captions show with codes (and rows) chosen, the hints
// without.
void Table::makeSwitchers(wxSizerItem* captionGap)
{
    // Within one switcher, showGroup shows the named group and hides the others, so headers and
    // hint replace each other. The gap and the caption panel share the headers' group, or they
    // would take up width beside the hint.
    codesSwitcher = std::make_unique<VisibilitySwitcher>();
    codesSwitcher->addWindow(codesGroup, columnHeaders);
    codesSwitcher->addSizerItem(codesGroup, captionGap);
    codesSwitcher->addWindow(codesGroup, columnTotalCaptionPanel);
    // Switching the sizer shows or hides the label and the button in it together.
    codesSwitcher->addSizer(codesHintGroup, codesHintSizer);
    // A switcher of its own, because showing a group hides every other group of the same switcher,
    // and rows can be chosen while codes are not.
    rowsSwitcher = std::make_unique<VisibilitySwitcher>();
    rowsSwitcher->addWindow(rowsGroup, rowHeaders);
    rowsSwitcher->addWindow(rowsHintGroup, rowsHintPanel);
}
