// The floor under the program's start-up on this machine: a bare toolkit
// window with one panel, linked against the same toolkit libraries and set up
// like the program (X11, no OpenGL probe), that reports its first paint the
// same way. The start-up benchmark runs it beside the program.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdio>
#include <cstdlib>

namespace {

class FloorApp : public wxApp {
public:
    FloorApp()
    {
        setenv("GDK_BACKEND", "x11", 1);
        setenv("GDK_GL", "disable", 1);
    }

    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Floor", wxDefaultPosition, wxSize(1200, 800));
        auto* panel = new wxPanel(frame);
        panel->Bind(wxEVT_PAINT, [this, frame](wxPaintEvent& event) {
            event.Skip();
            if (painted)
                return;
            painted = true;
            CallAfter([frame] {
                std::printf("FIRST PAINT Floor\n");
                std::fflush(stdout);
                frame->Close(true);
            });
        });
        frame->Show();
        return true;
    }

private:
    bool painted = false;
};

} // namespace

wxIMPLEMENT_APP(FloorApp);
