// The media player as the main window holds it: the toolkit's media control on
// the GStreamer back end, here with nothing loaded, in a 320 x 180 frame.
#include "Gallery.h"
#include "GuiTest.h"

#include "gui/MediaPlayer.h"

#include <wx/sizer.h>

namespace {

gallery::Pictures drawMediaPlayer()
{
    qvtest::TestFrame frame(wxSize(320, 180), "media player");
    auto* player = new MediaPlayer(frame.frame());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(player, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
    frame.show();
    return {{"media-player", gallery::captureWindow(frame.frame())}};
}

} // namespace

QV_GALLERY_PAGE("media-player", drawMediaPlayer);
