// What the main window asks and reports about the open project, taken while
// the dialogs run: unsaved changes before the project is replaced, a save
// that failed (with the system's reason), a file another program saved since, the recovery after an unclean end,
// and what a fusion of another project tells first.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/FillFileName.h"
#include "base/PreferenceManager.h"
#include "app/ProjectDialogs.h"
#include "EnglishTexts.h"

namespace {

gallery::Pictures projectQuestions()
{
    qvtest::useEnglishTexts();
    const auto text = [](const char* key) { return PreferenceManager::texts().getString(key); };
    using Buttons = ProjectDialogs::Buttons;
    gallery::Pictures pictures;
    pictures.emplace_back("project-save-changes", gallery::captureModalDialog([&] {
                              projectDialogs().ask(nullptr, "SAVE_DIRTY_PROJECT", text("SAVE_DIRTY_PROJECT"),
                                                   Buttons::SaveDiscardCancel);
                          }));
    pictures.emplace_back("project-changed-on-disk", gallery::captureModalDialog([&] {
                              projectDialogs().ask(nullptr, "PROJECT_FILE_CHANGED_ON_DISK",
                                                   fillFileName(text("PROJECT_FILE_CHANGED_ON_DISK"),
                                                                "interviews.qvl3"),
                                                   Buttons::ReplaceSaveAsCancel);
                          }));
    pictures.emplace_back("project-save-failed", gallery::captureModalDialog([&] {
                              projectDialogs().ask(nullptr, "PROJECT_FILE_SAVE_FAILED",
                                                   text("PROJECT_FILE_SAVE_FAILED") +
                                                       "\n\nFailed to write file /home/ana/study/interviews.qvl3: "
                                                       "cannot create a temporary file beside it: Permission denied",
                                                   Buttons::Ok);
                          }));
    pictures.emplace_back("project-recover-last", gallery::captureModalDialog([&] {
                              projectDialogs().ask(nullptr, "LOAD_LAST_PROJECT", text("LOAD_LAST_PROJECT"),
                                                   Buttons::YesNo);
                          }));
    pictures.emplace_back("project-fusion-info",
                          gallery::captureModalDialog([&] { projectDialogs().showFusionInfo(nullptr); }));
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("project-questions", projectQuestions);
