// The language question of the first start.
#include "Gallery.h"
#include "GuiTest.h"

#include "dialogs/LanguageDlg.h"

namespace {

// Captures the open dialog without running it modally, then destroys it; pumping events matters
// because Destroy only queues a top-level window's deletion.
gallery::Pictures languageDialog()
{
    auto* dialog = new LanguageDlg();
    dialog->Show(true);
    const wxBitmap bitmap = gallery::captureWindow(dialog);
    dialog->Destroy();
    qvtest::pumpEvents();
    return {{"language-dialog", bitmap}};
}

} // namespace

QV_GALLERY_PAGE("language-dialog", languageDialog);
