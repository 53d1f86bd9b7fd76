// The preferences window, one picture per page, with English texts and the
// default preferences and hotkeys of a fresh data folder; the autosave page
// again in German and French, whose captions are the longest.
#include "Gallery.h"
#include "EnglishTexts.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "dialogs/KeyPrefCtrl.h"
#include "dialogs/PreferenceDlg.h"
#include "dialogs/PreferencePanel.h"
#include "localisation/TextTables.h"

#include <wx/log.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

gallery::Pictures preferencePages()
{
    // The hotkey manager writes hotkeys.pref there.
    const gallery::PrivateDataFolder data;
    if (!data.isMade())
        return {};
    gallery::showFixedAutosaveFolder();
    PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
    qvtest::useEnglishTexts();
    PreferenceManager::preferences().set("LANGUAGE", "en");

    auto* dialog = new PreferenceDlg(nullptr);
    dialog->Show(true);
    qvtest::pumpEvents();
    const char* names[] = {"preferences-view", "preferences-hotkeys", "preferences-autosave",
                           "preferences-language", "preferences-info"};
    gallery::Pictures pictures;
    for (size_t i = 0; i < dialog->getTabs().size() && i < std::size(names); ++i) {
        dialog->getTabs()[i]->click();
        qvtest::pumpEvents();
        pictures.emplace_back(names[i], gallery::captureWindow(dialog));
    }
    // The hotkeys page while the first hotkey waits for its new combination.
    dialog->getTabs()[1]->click();
    qvtest::pumpEvents();
    const PrefData::Ptr first = dialog->getItemTree()->getChildren()[1]->getChildren()[0]->getChildren()[0];
    if (auto* row = dynamic_cast<KeyPrefCtrl*>(dialog->getPagePanel()->getItemControl(first->getId()))) {
        row->getKeyButton()->click();
        qvtest::pumpEvents();
        pictures.emplace_back("preferences-hotkey-capturing", gallery::captureWindow(dialog));
        row->getKeyButton()->click();
        qvtest::pumpEvents();
    }
    dialog->Destroy();
    qvtest::pumpEvents();
    for (const auto& [language, table] : {std::pair{"de", initGermanTexts()}, std::pair{"fr", initFrenchTexts()}}) {
        PreferenceManager::texts().overlayValues(table);
        auto* translated = new PreferenceDlg(nullptr);
        translated->Show(true);
        qvtest::pumpEvents();
        translated->getTabs()[2]->click();
        qvtest::pumpEvents();
        pictures.emplace_back(wxString("preferences-autosave-") + language, gallery::captureWindow(translated));
        translated->Destroy();
        qvtest::pumpEvents();
    }
    qvtest::useEnglishTexts();
    PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("preferences", preferencePages);
