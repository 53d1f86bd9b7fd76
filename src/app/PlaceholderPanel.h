// Stands where a panel of a later part of the program will go (the views,
// the tool bars, the managers, the pin board): a plain area in the panel's
// colour that names what belongs there, so the main window can be laid out
// and tried before those panels exist.
#pragma once

#include <wx/panel.h>

class PlaceholderPanel : public wxPanel {
public:
    // minSize -1 in a direction leaves it free.
    PlaceholderPanel(wxWindow* parent, wxWindowID id, const wxString& name, const wxColour& background,
                     const wxSize& minSize);

    const wxString& getName() const { return name; }

private:
    void onPaint(wxPaintEvent& event);

    wxString name;
};
