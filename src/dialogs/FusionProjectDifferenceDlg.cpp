/*
 * Lists text differences in a message dialog, one row for each with the text's title and its
 * paragraph number. The constructor adds buttons, headline, explanation, column heads and
 * scrolling rows from top to bottom. The heads lie outside the scroll panel, so they stay in place
 * while the rows move. Because heads and rows are separate sizers, relayout gives their title
 * columns the same width and then fits the list's size to its labels.
 */
#include "dialogs/FusionProjectDifferenceDlg.h"

#include "base/PreferenceManager.h"
#include "data/Text.h"
#include "gui/Fonts.h"
#include "gui/MessageHints.h"
#include "gui/QvLabel.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollPanelWindow.h"

#include <wx/sizer.h>

#include <algorithm>

namespace {

const wxColour white(255, 255, 255);
// The list's scroll bar; the column heads keep a gap as wide at their end.
const BaseSize<int> barThickness = BaseSize<int>(16).setStyle0(12);
const BaseSize<int> thumbThickness = BaseSize<int>(8).setStyle0(6);
constexpr int titleWidth = 250;
constexpr int rowGap = 2;
constexpr int columnGap = 5;

wxString text(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

QvLabel* whiteLabel(wxWindow* parent, const wxString& label, bool fixedWidth)
{
    auto* result = new QvLabel(parent, label, fixedWidth);
    result->SetForegroundColour(white);
    return result;
}

} // namespace

FusionProjectDifferenceDlg::FusionProjectDifferenceDlg(wxWindow* parent,
                                                       const std::vector<TextDifference>& differences)
    : MessageDlg(parent, wxString()), differences(differences)
{
    // Comes before the rows are built, because relayout reads this value as soon as there is a
    // title label.
    scaledRowGap = createScaledInt(BaseSize<int>(rowGap));
    setMinimumSize(BaseSize<wxSize>(wxSize(400, -1)));
    addButton(text("OK"), ID_MSG_OK);
    addButton(text("CANCEL"), ID_MSG_CANCEL);
    // The default button and the focused one differ on purpose: Cancel is the default, while the
    // keyboard focus starts on OK.
    setDefaultButton(ID_MSG_CANCEL);
    focusButton(ID_MSG_OK);
    addStyledText(text("FUSION_PROJECT_DIFFERENCE_HEADLINE"), BaseSize<int>(DIALOG_HEADLINE_FONT),
                  BaseSize<int>(0));
    addText(text("FUSION_PROJECT_DIFFERENCE_DLG"), BaseSize<int>(20));
    addColumnHeads();
    addRows();
}

FusionProjectDifferenceDlg::~FusionProjectDifferenceDlg() = default;

void FusionProjectDifferenceDlg::addColumnHeads()
{
    auto* heads = new wxPanel(getContentPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    heads->SetBackgroundColour(GetBackgroundColour());
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    textHead = whiteLabel(heads, text("TEXT"), false);
    // The proportions 2 and 1 are repeated in each row of addRows; change them together or the
    // heads no longer match the columns.
    row->Add(textHead, 2, wxEXPAND, 0);
    addSpacer(row, BaseSize<int>(columnGap));
    row->Add(whiteLabel(heads, text("FUSION_PROJECT_DIFFERENCES"), false), 1, wxEXPAND, 0);
    addSpacer(row, barThickness);
    outer->Add(row, 0, wxEXPAND, 0);
    heads->SetSizer(outer);
    addContent(heads, BaseSize<int>(20), wxSizerFlags(0).Expand());
}

void FusionProjectDifferenceDlg::addRows()
{
    scrollPanel = new QvScrollPanel(getContentPanel(), wxID_ANY, 144, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    scrollPanel->setScrollBarThickness(barThickness, thumbThickness);
    scrollPanel->SetBackgroundColour(GetBackgroundColour());
    wxWindow* rows = scrollPanel->getContentPanel();
    auto* list = new wxBoxSizer(wxVERTICAL);
    const wxString paragraphText = text("FUSION_PROJECT_DIFFERENCE_PARA");
    for (const TextDifference& difference : differences) {
        // A difference without a text still gets its row, with an empty title, so both label
        // vectors keep one entry per difference.
        const wxString title = difference.text ? wxString(difference.text->getTitle()) : wxString();
        QvLabel* titleLabel = whiteLabel(rows, title, true);
        titleLabel->setFontKind(TEXT_FONT_NORMAL);
        // The title column has a fixed width, so the tooltip offers the title whatever room the
        // label has.
        titleLabel->SetToolTip(title);
        titleLabels.push_back(titleLabel);
        // The number goes in by plain substitution: a translation whose
        // placeholder is not "%d" shows its text and never reads an argument
        // that is not there.
        // One line: a wrapped row would not fit the list's height.
        QvLabel* paragraphLabel = whiteLabel(rows, fillNumber(paragraphText, difference.paragraph), true);
        paragraphLabel->setFontKind(TEXT_FONT_NORMAL);
        paragraphLabels.push_back(paragraphLabel);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(titleLabel, 2, 0, 0);
        addSpacer(row, BaseSize<int>(columnGap));
        row->Add(paragraphLabel, 1, 0, 0);
        // A gap goes in only between rows, which gives the count - 1 gaps that relayout reckons
        // with.
        if (list->GetItemCount() > 0)
            addSpacer(list, BaseSize<int>(rowGap));
        list->Add(row, 0, wxEXPAND, 0);
    }
    rows->SetSizer(list, true);
    scrollPanel->SetBackgroundColour(GetBackgroundColour());
    addContent(scrollPanel, BaseSize<int>(20), wxSizerFlags(0).Expand());
}

void FusionProjectDifferenceDlg::relayout()
{
    // Called by the rescale of the base's constructor already, before a row exists.
    if (scrollPanel && !titleLabels.empty()) {
        // The test above covers textHead as well, since addColumnHeads runs before the first title
        // label is made. With no differences this whole block is skipped and the list gets no
        // explicit size.
        const int titleColumn = scale(BaseSize<int>(titleWidth));
        for (QvLabel* label : titleLabels) {
            // Must come before the measuring below, because the best size of a label can depend on
            // its wrap width.
            label->setWrapWidth(titleColumn);
            label->SetMinSize(wxSize(titleColumn, -1));
        }
        // The head of the title column stands over it.
        textHead->SetMinSize(wxSize(titleColumn, -1));
        textHead->SetMaxSize(wxSize(titleColumn, -1));
        // The list is as wide as its widest row, so no paragraph text is cut.
        int paragraphColumn = 0;
        for (QvLabel* label : paragraphLabels)
            paragraphColumn = std::max(paragraphColumn, label->GetBestSize().x);
        // Unscaled, with a widest paragraph label of 80 and a bar of 16, this is 250 + 5 + 80 + 16
        // = 351. Leaving out the bar would let it take room from the paragraph column.
        const int width = titleColumn + scale(BaseSize<int>(columnGap)) + paragraphColumn + scale(barThickness);
        // The first title stands for all rows, which relies on every row being one line in the
        // same font.
        const int rowHeight = titleLabels.front()->GetBestSize().y;
        const int count = int(titleLabels.size());
        // Three rows of height 20 with a scaled gap of 2 need 3 * 20 + 2 * 2 = 64. A longer list
        // stops at maxVisibleRows row heights, not counting gaps, and scrolls from there.
        const int height = std::min(count * rowHeight + (count - 1) * *scaledRowGap, maxVisibleRows * rowHeight);
        scrollPanel->SetMinSize(wxSize(width, height));
        // The height is fixed from both sides, while the width may still grow with the dialog.
        scrollPanel->SetMaxSize(wxSize(-1, height));
        scrollPanel->SetSize(wxSize(scrollPanel->GetSize().x, height));
    }
    // The base lays out the dialog after the new limits are set, so that it can use them. The
    // scroll panel updates its own layout last, once its final size is known.
    MessageDlg::relayout();
    if (scrollPanel)
        scrollPanel->updateLayout();
}
