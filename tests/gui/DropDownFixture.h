// Drop-down tests: options kept alive by the test as an owner keeps them, a
// control built in its four steps, and a shown frame that hosts it.
#pragma once

#include "GuiTest.h"
#include "gui/DropDownCtrl.h"

#include <wx/panel.h>

#include <memory>
#include <vector>

namespace qvtest {

struct DropDownOptions {
    explicit DropDownOptions(const std::vector<wxString>& texts)
    {
        for (const wxString& text : texts)
            add(text);
    }
    DropDownOption* add(const wxString& text)
    {
        owned.push_back(std::make_unique<DropDownOption>(text));
        pointers.push_back(owned.back().get());
        return pointers.back();
    }
    DropDownOption* operator[](size_t i) const { return pointers[i]; }
    std::vector<std::unique_ptr<DropDownOption>> owned;
    std::vector<DropDownOption*> pointers;
};

inline DropDownCtrl* buildDropDown(wxWindow* parent, int id, const DropDownOptions& options,
                                   DropDownOption* selected, const BaseSize<int>& height)
{
    auto* control = new DropDownCtrl(parent, id, options.pointers, selected, height);
    control->initElements();
    control->initConnections();
    control->postInit();
    return control;
}

// A frame stretches its only child over its client area, so the control sits
// on a panel; it is destroyed after each test.
class DropDownHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = new wxPanel(frame.frame());
        frame.show();
    }
    void TearDown() override
    {
        destroyControl();
    }
    void destroyControl()
    {
        if (control)
            control->Destroy();
        control = nullptr;
        pumpEvents();
    }

    TestFrame frame{wxSize(400, 300)};
    wxPanel* host = nullptr;
    DropDownCtrl* control = nullptr;
};

} // namespace qvtest
