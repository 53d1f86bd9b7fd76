/*
 * Draws the row of one code: a colour bar at its edge, the name or path, and the counts of
 * codings. The label holds its code only weakly, so each use locks it first and copes with a code
 * that has gone. Counts are gathered in recount and turned into text in getCountText, while mouse
 * movement changes only the width of the bar. A click opens the colour dialog when it hits an
 * active bar and otherwise goes out as LABEL_CLICK; a chosen colour is applied through the command
 * stack. A drag registers the label as the current drag, which must be cleared before the label
 * goes.
 */
#include "managers/CodeLabel.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "dialogs/ColourDlg.h"
#include "gui/MessageDlg.h"
#include "gui/RgbColours.h"
#include "managers/CodeManager.h"

#include <wx/dc.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

const wxColour labelBackground(94, 94, 94);
// Takes the place of the code's own colour while the label is disabled.
const wxColour disabledBar(190, 190, 190);

} // namespace

// The parameter hides the member of the same name and has been moved from by the time the body
// runs, so code must not be read in the body.
CodeLabel::CodeLabel(std::weak_ptr<Code> code, wxWindow* parent, int maxLines, int flags)
    : EntityLabel(parent, windowId, maxLines, wxDefaultPosition, wxDefaultSize, flags),
      colourBarWidth(createScaledInt(BaseSize<int>(8))), colourBarHoverWidth(createScaledInt(BaseSize<int>(10))),
      colourBarZone(createScaledInt(BaseSize<int>(40))), code(std::move(code))
{
    SetBackgroundColour(labelBackground);
    setHighlightBackground(wxColour(36, 36, 36));
    setDisabledBackground(labelBackground);
    setTextColour(*wxWHITE);
    setHighlightTextColour(*wxWHITE);
    setDisabledTextColour(wxColour(131, 136, 139));
    setCountColour(wxColour(131, 136, 139));
    updateCount();
    rescale();
}

CodeLabel::~CodeLabel()
{
    // The dialog is a top-level window: it does not go with the label.
    if (colourDialog)
        colourDialog->Destroy();
}

bool CodeLabel::Destroy()
{
    // CodeManager::mergeDraggedCode reads the label back from the current drag, so a destroyed
    // label must not stay registered there. The comparison leaves a drag of another label alone.
    if (isActiveDragOfType(codeDragType) && getCurrentDrag() == this)
        clearCurrentDrag();
    return EntityLabel::Destroy();
}

void CodeLabel::setCode(std::weak_ptr<Code> value)
{
    // The new code goes in first because recount reads it.
    code = std::move(value);
    setHighlighted(false, false);
    recount();
}

bool CodeLabel::showsCode(const std::shared_ptr<Code>& other) const
{
    const auto own = code.lock();
    // Both sides are tested for null first; otherwise a label whose code has expired would match a
    // null argument.
    return own && other && own == other;
}

void CodeLabel::setCollapsed(bool on)
{
    if (on) {
        // The flag must be set before the count is updated, since recount counts the descendants'
        // codings only while it is set. Expanding needs no new count: getCountText drops the
        // bracketed number as soon as the flag is gone.
        setFlags(getFlags() | collapsed);
        updateCount();
    } else {
        setFlags(getFlags() & ~collapsed);
    }
}

wxString CodeLabel::getLabelText()
{
    const auto shown = code.lock();
    if (!shown)
        return wxString();
    // The null code is shown under the memo text, in Turkish "Not", whatever name or path it has.
    if (shown == CodeRegistry::getNullCode())
        return PreferenceManager::texts().getString("MEMO");
    return hasFlag(showPath) ? wxString(shown->getPath()) : wxString(shown->getName());
}

void CodeLabel::recount()
{
    // Reset before the early returns, so that no number of a previous code is left over.
    subcodeCodings = 0;
    const auto shown = code.lock();
    if (!shown) {
        setCount(0);
        return;
    }
    const auto project = shown->getProject();
    // The project's all-memo code shows the number of comments in the project instead of codings.
    if (project && shown == project->getAllMemoCode()) {
        setCount(PassageRegistry::getCommentCount(project));
        return;
    }
    const int own = PassageRegistry::countCodingsWithCode(shown);
    hasChildren = shown->hasChildren();
    if (hasFlag(collapsed))
        subcodeCodings = PassageRegistry::countCodingsOfDescendants(shown);
    setCount(own);
}

wxString CodeLabel::getCountText()
{
    wxString text;
    if (hasFlag(showCount))
        text << wxString::Format("%d", getCount());
    // With 3 own codings and 5 in the subcodes, a collapsed row reads "3 (5)", or just "(5)"
    // without showCount. A collapsed code without subcodes gets no brackets, but one whose
    // subcodes have no codings shows "(0)".
    if (hasFlag(collapsed) && hasChildren) {
        if (!text.empty())
            text << ' ';
        text << wxString::Format("(%d)", subcodeCodings);
    }
    return text;
}

int CodeLabel::getTextOffset()
{
    return *colourBarWidth + scaledTextOffset();
}

wxSize CodeLabel::drawContent(wxDC& dc, bool measureOnly, wxSize size)
{
    // The count column also shows without showCount when it holds the
    // codings of collapsed subcodes; an empty count text is 0 wide.
    const int countWidth = drawCount(dc, measureOnly, size).x;
    // Everything beside the name is taken off the available width first, and the name gets the
    // rest. With a width of 200 and a reserve of 60 the text may use 140; if it needs 100, the
    // content is reported as 160 wide.
    const int reserve = scaledTextOffset() + countWidth + *colourBarWidth + scaledGap();
    const wxSize text = drawText(dc, measureOnly, size.x - reserve);
    return wxSize(text.x + reserve, text.y);
}

wxSize CodeLabel::DoGetBestSize() const
{
    wxSize best = EntityLabel::DoGetBestSize();
    best.x += *colourBarWidth;
    return best;
}

void CodeLabel::drawLabel()
{
    // The base draws first, so that the bar lies on top of what it painted. The bar takes the
    // label's current height at each drawing, which keeps it full height when the text wraps to
    // more lines.
    EntityLabel::drawLabel();
    const auto shown = code.lock();
    if (!shown || getCurrentDC() == nullptr)
        return;
    colourBar.height = GetSize().y;
    fillRectangle(colourBar, IsThisEnabled() ? toWxColour(shown->getColour()) : disabledBar);
}

void CodeLabel::onMouseEvent(wxMouseEvent& event)
{
    // Skipped before any return, so that the event goes on to other handlers even when the bar is
    // inactive.
    event.Skip();
    if (!hasFlag(colourBarActive))
        return;
    const int x = colourBar.x;
    const int w = colourBar.width;
    const int mx = event.GetX();
    const int my = event.GetY();
    // At the base sizes 8, 10 and 40, with the bar at x 0 and 8 wide, the zone covers x 8 to 46.
    // On the bar itself it widens to 10, and from 47 on it is back to 8. In the zone one pixel
    // goes per 20: x 8 gives 10 - 1 / 20 = 10, x 27 gives 10 - 20 / 20 = 9. The zone starts at the
    // bar's present width, so its limits shift a little as the bar widens.
    if (mx < x + w || mx >= x + w - 1 + *colourBarZone) {
        const wxRect hover(x, colourBar.y, *colourBarHoverWidth, colourBar.height);
        colourBar.width = hover.Contains(mx, my) ? *colourBarHoverWidth : *colourBarWidth;
    } else {
        // Narrows back over the zone, one pixel per zone / (hover - normal).
        const int steps = *colourBarHoverWidth - *colourBarWidth;
        // Scaling may round both widths to the same value, which would mean a division by zero;
        // the bar then keeps its normal width.
        const int divisor = steps > 0 ? *colourBarZone / steps : 0;
        colourBar.width = divisor > 0 ? *colourBarHoverWidth - (mx - (x + w - 1)) / divisor : *colourBarWidth;
    }
    Refresh();
}

void CodeLabel::onMouseLeave(wxMouseEvent& event)
{
    colourBar.width = *colourBarWidth;
    EntityLabel::onMouseLeave(event);
}

void CodeLabel::afterRescale()
{
    // The bar's width is a plain number copied from the scaled value, so it has to be copied again
    // after a change of scale. This also ends any widening under the pointer.
    colourBar.width = *colourBarWidth;
    if (fitOnRescale)
        SetMinSize(GetBestSize());
}

void CodeLabel::postClick()
{
    if (isGoingAway())
        return;
    const wxPoint onScreen = getPointerPosition();
    // The bar is kept in label coordinates, the pointer comes in screen coordinates. A pointer at
    // (505, 320) over a label at (500, 300) gives (5, 20), which is inside a bar 8 wide and more
    // than 20 high.
    const wxPoint inLabel = onScreen - GetScreenPosition();
    if (hasFlag(colourBarActive) && colourBar.Contains(inLabel)) {
        openColourDialog(onScreen);
        return;
    }
    if (!code.expired())
        postLabelEvent(LABEL_CLICK);
}

void CodeLabel::openColourDialog(wxPoint onScreen)
{
    colourDialog = new ColourDlg(this, onScreen);
    if (const auto shown = code.lock())
        colourDialog->setColour(toWxColour(shown->getColour()));
    // The label may be destroyed while the dialog's loop runs (its row is
    // removed, the project replaced); its destructor then takes the dialog
    // with it, and nothing of either may be touched here afterwards.
    wxWeakRef<CodeLabel> self(this);
    const int answer = colourDialog->showModal();
    if (!self)
        return;
    // The colour is read before the dialog is destroyed, and the pointer is cleared afterwards so
    // that the destructor does not destroy the dialog a second time.
    const wxColour chosen = colourDialog->getColour();
    colourDialog->Destroy();
    colourDialog = nullptr;
    if (answer == wxID_CANCEL || !chosen.IsOk())
        return;
    // Locked anew, because the code may have gone while the dialog was open even though the label
    // is still there.
    if (const auto shown = code.lock())
        setCodeColour(shown, chosen);
}

void CodeLabel::setCodeColour(const std::shared_ptr<Code>& target, const wxColour& colour)
{
    if (!target)
        return;
    // If either check holds, the subcodes take the new colour without a question. Otherwise the
    // user decides, and any answer but Yes changes only the code itself; the command runs in both
    // cases.
    bool subcodesToo = target->descendantsHaveOwnColour() || target->descendantsHaveColour(toRgbColour(colour));
    if (!subcodesToo) {
        // Over the code manager that holds the row, else the label's window.
        wxWindow* parent = GetParent();
        // The search climbs from the label's parent until it meets a CodeManager; a label used in
        // another window runs out of parents and falls back to its top-level window.
        while (parent != nullptr && dynamic_cast<CodeManager*>(parent) == nullptr)
            parent = parent->GetParent();
        if (parent == nullptr)
            parent = wxGetTopLevelParent(this);
        MessageDlg* question =
            MessageDlg::createYesNo(parent, PreferenceManager::texts().getString("SET_COLOUR_TO_CHILDS"));
        question->moveInsideDisplay(getPointerPosition());
        subcodesToo = question->showModal() == ID_MSG_YES;
        question->Destroy();
    }
    CommandStack::execute(Command::createSetCodeColourCommand(target, toRgbColour(colour), subcodesToo));
}

void CodeLabel::onDragStart(wxMouseEvent&)
{
    if (!hasFlag(draggable))
        return;
    // From here on CodeManager::mergeDraggedCode can find the dragged code through this label.
    setCurrentDrag(this);
    // Only repainted: hiding and showing the window here would end GTK's
    // pointer grab and with it the drag.
    setHighlighted(true, true);
}

void CodeLabel::dragFinished()
{
    setHighlighted(false, true);
}

void CodeLabel::clearMark()
{
    setHighlighted(false, true);
}

void CodeLabel::onDragging(wxMouseEvent&)
{
    Refresh();
}
