// Every view is a panel under its view id that takes keys itself.
#include "views/ViewArea.h"

#include "GuiTest.h"

#include <gtest/gtest.h>

namespace {

// Checks what a bare ViewArea offers once init() has run. PlainView calls init() from its own
// constructor, since a base constructor can't reach the overrides that set the label.
class PlainView : public ViewArea {
public:
    PlainView(wxWindow* parent, int id) : ViewArea(parent, id) { init(); }
    void setActive(bool) override {}
    void reset() override {}

protected:
    void initControllers() override {}
    void initElements() override { data.label = L"Plain"; }
    void initConnections() override {}
};

} // namespace

TEST(ViewAreaTest, IsAPanelUnderItsViewIdWithNoFocusWindowsYet)
{
    qvtest::TestFrame frame;
    auto* view = new PlainView(frame.frame(), view_id::SUMMARY);
    EXPECT_EQ(view->GetId(), view_id::SUMMARY);
    EXPECT_EQ(view->GetName(), "panel");
    EXPECT_TRUE(view->HasFlag(wxWANTS_CHARS));
    // Both pointers are null because PlainView assigns neither, so callers must cope with a view
    // that names no focus window.
    EXPECT_EQ(view->getForcedFocusWindow(), nullptr);
    EXPECT_EQ(view->getDefaultFocusWindow(), nullptr);
    EXPECT_EQ(view->getData().label, L"Plain");
    EXPECT_TRUE(view->isInitialised());
}
