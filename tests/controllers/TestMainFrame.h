// A stand-in for the main window: a frame with the main window's id that
// reports a set outer size, fires SIZE_CHANGED and PPI_CHANGED as the main
// window does, and has an injected scale factor (the platform's is 1.0 here).
#pragma once

#include "controllers/AdaptiveWindows.h"
#include "gui/PPISupport.h"

#include <wx/frame.h>

class TestMainFrame : public wxFrame, public PPISupport, public MainFrameActionObserveable, public AdaptiveMainFrame {
public:
    explicit TestMainFrame(double scale = 1.0)
        : wxFrame(nullptr, mainWindowId, "main window"), PPISupport(this), injectedScale(scale)
    {
    }

    // The size changes, then the main window announces it.
    void resizeTo(int width, int height)
    {
        outerSize = wxSize(width, height);
        MainFrameActionObserveable::notify(MainFrameAction::SIZE_CHANGED);
    }
    // The main window rescaled itself for a new screen resolution.
    void changeResolution(double scale)
    {
        injectedScale = scale;
        MainFrameActionObserveable::notify(MainFrameAction::PPI_CHANGED);
    }

    double getScale() override { return injectedScale; }
    wxWindow* getFrameWindow() override { return this; }
    MainFrameActionObserveable& getFrameActions() override { return *this; }
    wxSize getOuterSize() override { return outerSize; }
    double getFrameScale() override { return getScale(); }
    void relayout() override { ++relayouts; }

    double injectedScale;
    wxSize outerSize{1920, 1080};
    int relayouts = 0;
};
