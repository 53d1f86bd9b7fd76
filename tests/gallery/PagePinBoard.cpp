// The pin board with a memo pin, a passage pin and a table-cell pin and the
// popup open under the last pin, and with its search bar open; each kind of
// pin alone.
#include "Gallery.h"

#include "GuiTest.h"
#include "TinyProject.h"
#include "gui/QvTextCtrl.h"
#include "panels/SearchBar.h"
#include "pinboard/Pin.h"
#include "pinboard/PinBoard.h"
#include "pinboard/PinPopup.h"

namespace {

TableCell cellOf(const std::shared_ptr<Text>& row, const std::shared_ptr<Code>& column)
{
    FilterData filter;
    filter.setTexts(std::vector<std::shared_ptr<Text>>{row});
    filter.setCodes(std::vector<std::shared_ptr<Code>>{column});
    filter.setTableSelection(true);
    return TableCell(1, row, column, filter);
}

gallery::Pictures pinBoardPage()
{
    gallery::Pictures pictures;
    qvtest::TinyProject tiny;
    qvtest::TestFrame frame(wxSize(300, 200));
    frame.show();
    auto* board = new PinBoard(frame.frame());
    board->SetSize(wxSize(900, 550));
    board->Move(0, 0);
    qvtest::pumpEvents();
    board->addPinable(Pinable(tiny.a));
    board->addPinable(Pinable(DocRange(tiny.t1, Range(5, 9))));
    board->addPinable(Pinable(cellOf(tiny.t1, tiny.a)));
    board->addPinable(Pinable(tiny.g1));
    board->addPinable(Pinable(tiny.t2));
    board->endHighlight();
    qvtest::pumpEvents();
    pictures.emplace_back("pinboard-three-pins", gallery::captureWindow(board));
    pictures.emplace_back("pinboard-popup", gallery::captureWindow(board->getPopup()));
    // The search bar under the pins, opened with a term.
    board->getPopup()->close();
    board->getSearchBar()->Show(true);
    board->getSearchBar()->getField()->getTextCtrl()->SetValue("memo");
    board->Layout();
    qvtest::pumpEvents();
    pictures.emplace_back("pinboard-search", gallery::captureWindow(board));
    board->getSearchBar()->Show(false);
    board->clear();
    board->SetSize(wxSize(320, 550));
    qvtest::pumpEvents();
    pictures.emplace_back("pinboard-empty", gallery::captureWindow(board));
    board->Destroy();
    qvtest::pumpEvents();
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("pinboard", pinBoardPage);
