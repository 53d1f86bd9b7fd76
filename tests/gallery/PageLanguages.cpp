// The main window at the default size (1307 by 710) in each translation, one
// picture per view with a text, a code and a group in the project, and the
// preferences' pages: the longer captions of German, French, Turkish and
// Portuguese are to be seen whole.
#include "Gallery.h"

#include "GuiTest.h"
#include "app/MainFrame.h"
#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "dialogs/PreferenceDlg.h"
#include "localisation/Language.h"
#include "textmanager/TextManager.h"
#include "views/ViewSelector.h"

#include <wx/log.h>

#include <utility>

namespace {

gallery::Pictures languagesPage()
{
    // The language is a preference, written to the folder.
    const gallery::PrivateDataFolder data;
    if (!data.isMade())
        return {};
    gallery::showFixedAutosaveFolder();
    wxLogStderr log;
    wxLog* previous = wxLog::SetActiveTarget(&log);
    const std::pair<const char*, int> views[] = {{"text", 283},    {"selective", 275}, {"group", 285},
                                                 {"summary", 281}, {"table", 269},     {"search", 273}};
    gallery::Pictures pictures;
    for (const wchar_t* language : {L"de", L"fr", L"tr", L"pt"}) {
        PreferenceManager::preferences().set(LANGUAGE, language);
        setLanguage();
        const wxString name(language);
        auto* frame = new MainFrame(wxPoint(0, 0), wxSize(1307, 710), "Quarvelyn 3.4.5");
        frame->Move(0, 0);
        frame->Show();
        qvtest::pumpEvents();
        const auto project = ProjectRegistry::getCurrentProject();
        const auto text = DocumentRegistry::createText(L"Interview 1", {L"Anna: The rules, mostly."}, project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
        CommandStack::execute(Command::createNewCodeCommand(L"Work", project->getRootCode(), -1));
        frame->getTextList()->selectText(text);
        qvtest::pumpEvents();
        for (const auto& [view, id] : views) {
            frame->getViewSelector()->selectView(id);
            qvtest::pumpEvents();
            pictures.emplace_back("languages-" + name + "-" + view, gallery::captureWindow(frame));
        }
        auto* preferences = new PreferenceDlg(frame);
        preferences->Show(true);
        qvtest::pumpEvents();
        for (size_t page = 0; page < preferences->getTabs().size(); ++page) {
            preferences->getTabs()[page]->click();
            qvtest::pumpEvents();
            pictures.emplace_back(wxString::Format("languages-%s-preferences-%zu", name, page + 1),
                                  gallery::captureWindow(preferences));
        }
        preferences->Destroy();
        frame->Destroy();
        qvtest::pumpEvents();
    }
    PreferenceManager::preferences().set(LANGUAGE, L"en");
    setLanguage();
    wxLog::SetActiveTarget(previous);
    return pictures;
}

QV_GALLERY_PAGE("languages", languagesPage);

} // namespace
