// The update progress window: its label over the gauge at 40 percent.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "dialogs/UpdateDlg.h"

namespace {

// Shows the dialog without a parent, sets its progress to 40 of 100, captures it and then destroys
// it.
gallery::Pictures drawUpdateDialog()
{
    PreferenceManager& texts = PreferenceManager::texts();
    // A loading text that is already there is kept; the English one only fills a gap.
    if (texts.getString("UPDATE_IS_LOADING").empty())
        texts.set("UPDATE_IS_LOADING", "Update is loading");
    auto* dialog = new UpdateDlg();
    dialog->centreOn(nullptr);
    dialog->Show();
    dialog->setProgress(40, 100);
    const wxBitmap picture = gallery::captureWindow(dialog);
    dialog->Destroy();
    // Lets a deletion that Destroy has put off take place before the page returns.
    qvtest::pumpEvents();
    return {{"update-dialog", picture}};
}

} // namespace

QV_GALLERY_PAGE("update-dialog", drawUpdateDialog);
