// The search bar of a view with a term in its field, and the pin board's
// bar without its label; in the element styles 0 and 1.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvTextCtrl.h"
#include "EnglishTexts.h"
#include "panels/SearchBar.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace searchbar_page {

// Draws both bars once per element style, 1 and then 0. The style goes out through a shared
// registry before the bars of that round are created, and the initial style is distributed again
// at the end, since pages drawn later would otherwise start with style 0.
gallery::Pictures draw()
{
    qvtest::useEnglishTexts();
    gallery::Pictures pictures;
    for (int style : {1, 0}) {
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
        // Keeps the picture names of the two rounds apart: "search-bar" for style 1,
        // "search-bar-style0" for style 0.
        const wxString suffix = style == 0 ? "-style0" : "";
        wxFrame frame(nullptr, wxID_ANY, "search bar", wxPoint(40, 300), wxSize(760, 160));
        auto* bar = new SearchBar(&frame);
        auto* pinBoardBar = new SearchBar(&frame);
        pinBoardBar->hideLabel();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(bar, 0, wxEXPAND);
        sizer->AddSpacer(8);
        sizer->Add(pinBoardBar, 0, wxEXPAND);
        frame.SetSizer(sizer);
        frame.Show();
        bar->Show(true);
        bar->getField()->setValue("harbour");
        // The sizer gives the bars their places before events are pumped and the pictures are
        // taken.
        frame.Layout();
        qvtest::pumpEvents();
        bar->Refresh();
        pinBoardBar->Refresh();
        qvtest::pumpEvents();
        pictures.emplace_back("search-bar" + suffix, gallery::captureWindow(bar));
        pictures.emplace_back("search-bar-pinboard" + suffix, gallery::captureWindow(pinBoardBar));
        // The frame is a local object and ends with the round; its bars were made with new and are
        // destroyed here, after their capture.
        frame.DestroyChildren();
        qvtest::pumpEvents();
    }
    ElementStyleRegistry::getInstance().distribute(
        ElementStyleChange(ElementStyleRegistry::initialStyle, ElementStyleChange::WIDTH_BREAKPOINT));
    return pictures;
}

} // namespace searchbar_page

QV_GALLERY_PAGE("search-bar", searchbar_page::draw);
