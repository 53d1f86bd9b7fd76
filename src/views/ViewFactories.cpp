// The six views of the view panel area, one line each, in creation order.
#include "views/GroupViewArea.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/TableViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"

std::vector<ViewFactory> viewFactories()
{
    return {
        &TextViewArea::create,
        &SelectiveViewArea::create,
        &GroupViewArea::create,
        &SummaryViewArea::create,
        &SearchViewArea::create,
        &TableViewArea::create,
    };
}
