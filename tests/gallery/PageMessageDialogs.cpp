// The message dialog: a short question and a long message that wraps to the
// dialog's width rule.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "gui/GuiContext.h"
#include "gui/MessageDlg.h"
#include "gui/MessageHints.h"

namespace {

// Takes over a dialog that messageDialogs() has created: it is laid out, shown without a modal
// loop, captured and destroyed, so the pointer must not be used after this call. The layout comes
// before the capture because the texts decide the size of the dialog. Events are pumped after
// Destroy() because wxWidgets deletes a top-level window later, not at once.
wxBitmap picture(MessageDlg* dialog)
{
    dialog->relayout();
    dialog->Show(true);
    const wxBitmap bitmap = gallery::captureWindow(dialog);
    dialog->Destroy();
    qvtest::pumpEvents();
    return bitmap;
}

gallery::Pictures messageDialogs()
{
    PreferenceManager& texts = PreferenceManager::texts();
    // A text is set where the table has none, so texts loaded earlier stay as they are.
    // Capitalize() turns "CANCEL" into "Cancel".
    for (const char* key : {"OK", "CANCEL", "YES", "NO", "CONTINUE"})
        if (texts.getString(key).empty())
            texts.set(key, wxString(key).Capitalize());
    wxString longText;
    for (int i = 0; i < 12; ++i)
        longText += "The imported text holds passages that other files code differently. ";
    MessageDlg* question = MessageDlg::createYesNoCancel(nullptr, "Remove the code and all its codings?");
    MessageDlg* message = MessageDlg::createOk(nullptr, longText);
    message->addText("First listed item", BaseSize<int>(12), true);
    message->addText("Second listed item", BaseSize<int>(12), true);
    // A hint with its "never show again" box, taken while it runs.
    if (texts.getString("NEVER_SHOW_AGAIN").empty())
        texts.set("NEVER_SHOW_AGAIN", "Do not show again");
    wxBitmap hint;
    GuiContext desktop;
    // Must be in place before the message is asked for below. It takes the picture while the
    // dialog still exists, then cancels it so that the waiting call can return.
    desktop.modalAnswerer = [&hint](QvDialog& dialog) {
        hint = gallery::captureWindow(&dialog);
        dialog.cancel();
    };
    showMessageUnlessSuppressed(nullptr, "The codes were merged.", "GALLERY_HINT");
    desktop.modalAnswerer = nullptr;
    qvtest::pumpEvents();
    // Braced lists are evaluated from left to right, so the question is captured and destroyed
    // before the long message is shown.
    return {{"message-question", picture(question)}, {"message-long", picture(message)}, {"message-hint", hint}};
}

} // namespace

QV_GALLERY_PAGE("message-dialogs", messageDialogs);
