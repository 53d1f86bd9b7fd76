// The six views of the view panel area, one line each, in creation order.
#include "base/Constants.h"
#include "views/PlaceholderViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"

namespace {

ViewFactory placeholder(int id, const wxString& labelKey)
{
    return [id, labelKey](wxWindow* parent) -> ViewArea* { return new PlaceholderViewArea(parent, id, labelKey); };
}

} // namespace

std::vector<ViewFactory> viewFactories()
{
    return {
        &TextViewArea::create,
        placeholder(view_id::SELECTIVE, EDITOR_MODE_LABEL_02),
        placeholder(view_id::GROUP, EDITOR_MODE_LABEL_06),
        placeholder(view_id::SUMMARY, EDITOR_MODE_LABEL_05),
        placeholder(view_id::SEARCH, EDITOR_MODE_LABEL_03),
        placeholder(view_id::TABLE, EDITOR_MODE_LABEL_07),
    };
}
