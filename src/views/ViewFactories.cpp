// The six views of the view panel area, one line each, in creation order;
// each builds its windows when first shown.
#include "views/GroupViewArea.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/TableViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"

namespace {

template <class View>
ViewArea* unbuilt(wxWindow* parent)
{
    return new View(parent);
}

} // namespace

std::vector<ViewFactory> viewFactories()
{
    return {
        &unbuilt<TextViewArea>,
        &unbuilt<SelectiveViewArea>,
        &unbuilt<GroupViewArea>,
        &unbuilt<SummaryViewArea>,
        &unbuilt<SearchViewArea>,
        &unbuilt<TableViewArea>,
    };
}
