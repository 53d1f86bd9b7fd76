#include "dialogs/CodeEditDlg.h"

#include "commands/CommandStack.h"
#include "data/Code.h"
#include "dialogs/DialogContext.h"
#include "gui/DrawingUtils.h"
#include "gui/QvButton.h"
#include "gui/RgbColours.h"

#include <wx/sizer.h>

namespace {

const wxColour white(255, 255, 255);

} // namespace

CodeEditDlg::CodeEditDlg(const wxColour& initialColour, wxWindow* parent)
    : ItemEditDlg(parent, dialogId, nameFieldId)
{
    build();
    showColour(initialColour);
    Bind(wxEVT_BUTTON, &CodeEditDlg::onColourButton, this, colourButtonId);
    CodeRegistry::addObserver(this, true);
}

void CodeEditDlg::addNameRowLead(wxBoxSizer* nameRow)
{
    colourButton = new QvButton(getContentPanel(), colourButtonId, wxString(), wxALIGN_CENTER);
    // A narrow bar as high as the name field.
    colourButton->setMinWidth(BaseSize<int>(8));
    colourButton->setPadding(BaseSize<int>(0));
    nameRow->Add(colourButton, 0, wxEXPAND, 0);
}

std::vector<wxWindow*> CodeEditDlg::getTabOrder() const
{
    std::vector<wxWindow*> order = ItemEditDlg::getTabOrder();
    order.insert(order.begin(), colourButton);
    return order;
}

std::shared_ptr<Memoable> CodeEditDlg::getItem() const
{
    return code;
}

void CodeEditDlg::dropItem()
{
    code.reset();
}

Command::Ptr CodeEditDlg::createRenameCommand(const std::wstring& name)
{
    return Command::createRenameCodeCommand(code, name);
}

void CodeEditDlg::reset()
{
    ItemEditDlg::reset();
    showColour(white);
}

void CodeEditDlg::setCode(const std::shared_ptr<Code>& value)
{
    reset();
    code = value;
    showItem();
    if (code)
        showColour(toWxColour(code->getColour()));
}

void CodeEditDlg::showColour(const wxColour& colour)
{
    colourButton->setNormalBackground(colour);
    colourButton->setNormalBorderColour(colour);
    const wxColour shaded = getShadedColour(colour);
    colourButton->setFocusBackground(shaded);
    colourButton->setFocusBorderColour(shaded);
    colourButton->setHoverBackground(shaded);
    colourButton->setHoverBorderColour(shaded);
    colourButton->Refresh();
}

void CodeEditDlg::onColourButton(wxCommandEvent&)
{
    chooseColour();
}

bool CodeEditDlg::chooseColour()
{
    const auto& colourChooser = DialogContext::provided(&DialogContext::colourChooser);
    if (!code || !colourChooser)
        return false;
    const wxRect bar = colourButton->GetScreenRect();
    // The chooser centres itself on the point and opens downwards from it.
    const wxPoint anchor(bar.x, bar.y + bar.height - 1);
    // A modal loop follows, after which the bar would stay drawn as hovered.
    colourButton->setHovered(false);
    const std::shared_ptr<Code> edited = code;
    const wxColour chosen = colourChooser(this, anchor, toWxColour(edited->getColour()));
    // The code may have gone while the chooser was open.
    if (!chosen.IsOk() || code != edited || toRgbColour(chosen) == edited->getColour())
        return false;
    CommandStack::execute(Command::createSetCodeColourCommand(edited, toRgbColour(chosen), false));
    showColour(chosen);
    Refresh();
    return true;
}

void CodeEditDlg::codeChanged(Code* changed, int kind)
{
    if (!code || changed != code.get())
        return;
    if (kind == CodeRegistryObserver::NAME)
        reloadName();
    else if (kind == CodeRegistryObserver::COLOUR)
        showColour(toWxColour(code->getColour()));
}

void CodeEditDlg::codeRemoving(Code* removed)
{
    // Only the edited code or a code above it takes the dialog along; the
    // name typed for this code survives other removals.
    if (code && (removed == code.get() || code->isDescendantOf(removed)))
        cancel();
}
