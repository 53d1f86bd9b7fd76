// The main window as the shell's tests build it: shown at the top left of the
// display, over a data folder of the test's own, and destroyed after the test.
#pragma once

#include "GuiTest.h"
#include "app/MainFrame.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>
#include <wx/panel.h>

namespace qvtest {

class MainFrameFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        pumpEvents();
    }

    // Wide enough for the full element style (the compact one starts below 1500).
    MainFrame* makeFrame(wxSize size = wxSize(1600, 900))
    {
        frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        frame->SetSize(size);
        frame->Move(0, 0);
        frame->Show();
        pumpEvents();
        return frame;
    }
    // A key press as the application's event filter hands it on: 1 consumed.
    int press(int keyCode, int modifiers)
    {
        wxKeyEvent key = keyDown(frame->getMainPanel(), keyCode, modifiers);
        return filterApplicationEvent(key, frame);
    }

    ShellStores stores;
    MainFrame* frame = nullptr;
};

} // namespace qvtest
