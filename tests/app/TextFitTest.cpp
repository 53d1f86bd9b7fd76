// Every caption shows its whole text in every language at the default window
// size and at the screen's full size: the main window's views, the table view, the preferences' pages and
// the main dialogs are walked, and each label, tab and button whose text is
// wider than the room it is drawn in, or that stands outside its parent, is
// named.
#include "app/MainFrame.h"

#include "../commands/FusionFixture.h"
#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "data/ProjectRegistry.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/PreferenceDlg.h"
#include "dialogs/TextEditDlg.h"
#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvLabel.h"
#include "gui/QvMenuPopup.h"
#include "localisation/Language.h"
#include "toolbars/ToolBar.h"
#include "filters/SearchFilter.h"
#include "views/SearchViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// In the order of the view tabs; the table view is 269.
const int viewIds[] = {283, 275, 285, 281, 269, 273};

std::string describe(const wxWindow* window, const wxString& text, int needed, int room)
{
    const char* kind = dynamic_cast<const QvButton*>(window)         ? "button"
                       : dynamic_cast<const QvExtendedLabel*>(window) ? "drawn label"
                                                                      : "label";
    return std::string(kind) + " " + std::to_string(window->GetId()) + " \"" + text.utf8_string() + "\" needs " +
           std::to_string(needed) + ", has " + std::to_string(room);
}

// The widest line of the text in the window's font.
int widestLine(const wxWindow* window, const wxString& text)
{
    int widest = 0;
    for (const wxString& line : wxStringTokenize(text, "\n", wxTOKEN_RET_EMPTY_ALL))
        widest = std::max(widest, window->GetTextExtent(line).x);
    return widest;
}

// What is cut in this one window: its text wider than its room, or the
// window standing outside its parent's width.
void checkWindow(wxWindow* window, std::vector<std::string>& cuts)
{
    wxString text;
    int needed = 0;
    int room = 0;
    if (auto* button = dynamic_cast<QvButton*>(window)) {
        if (!button->hasLabel())
            return;
        text = button->getLabel();
        needed = button->getLabelExtent().x;
        room = button->getLabelRoom();
    } else if (auto* label = dynamic_cast<QvExtendedLabel*>(window)) {
        text = label->getText();
        if (text.empty() || !label->getMeasureDC())
            return;
        if (label->isMultiline()) {
            // Wrapped: cut when the lines need more height than it has.
            needed = label->layoutText(*label->getMeasureDC(), true, label->GetSize().x).y;
            room = label->GetSize().y;
        } else {
            needed = label->layoutText(*label->getMeasureDC(), true, 1 << 20).x;
            room = label->GetSize().x;
        }
    } else if (auto* label = dynamic_cast<wxStaticText*>(window)) {
        text = label->GetLabel();
        if (text.empty())
            return;
        needed = widestLine(label, text);
        room = label->GetClientSize().x;
        // A label that ends what does not fit with an ellipsis shows less
        // than its text: what it shows, without its line breaks, is not all.
        if (auto* own = dynamic_cast<QvLabel*>(label)) {
            const auto squeezed = [](wxString value) {
                value.Replace("\n", "");
                value.Replace(" ", "");
                return value;
            };
            if (squeezed(text) != squeezed(own->getFullText())) {
                cuts.push_back(describe(window, own->getFullText(), widestLine(label, own->getFullText()), room) +
                               " (shown as \"" + text.utf8_string() + "\")");
                return;
            }
        }
    } else {
        return;
    }
    if (needed > room)
        cuts.push_back(describe(window, text, needed, room));
    const wxWindow* parent = window->GetParent();
    const wxRect place = window->GetRect();
    if (parent && (place.x < 0 || place.GetRight() >= parent->GetClientSize().x))
        cuts.push_back(describe(window, text, place.GetRight() + 1, parent->GetClientSize().x) + " (its parent's)" +
                       (place.x < 0 ? " from " + std::to_string(place.x) : std::string()));
}

void collectCuts(wxWindow* parent, std::vector<std::string>& cuts)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        checkWindow(child, cuts);
        collectCuts(child, cuts);
    }
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The shown dialog's cuts, the dialog then destroyed.
std::vector<std::string> dialogCuts(ItemEditDlg* dialog)
{
    dialog->Show(true);
    qvtest::pumpEvents();
    std::vector<std::string> cuts;
    collectCuts(dialog, cuts);
    dialog->Destroy();
    qvtest::pumpEvents();
    return cuts;
}

class TextFitTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PreferenceManager::preferences().set(LANGUAGE, L"en");
        setLanguage();
    }

    qvtest::ShellStores stores;
};

// At the default window size the compact layout, at the screen's full size
// the wide one with its larger fonts.
TEST_F(TextFitTest, EveryCaptionShowsWholeInEveryLanguage)
{
    using namespace fusiontest;
    for (const auto& [size, language] : [] {
             std::vector<std::pair<wxSize, wxString>> rows;
             for (const wxSize size : {wxSize(1307, 710), wxSize(1920, 1080)})
                 for (const wxString& language : LANGUAGE_CODES)
                     rows.emplace_back(size, language);
             return rows;
         }()) {
        SCOPED_TRACE(language.utf8_string() + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
        PreferenceManager::preferences().set(LANGUAGE, language);
        setLanguage();
        auto* frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        frame->SetSize(wxRect(wxPoint(0, 0), size));
        frame->Show();
        qvtest::pumpEvents();
        // Filled views show their rows, headers and options too.
        const auto project = ProjectRegistry::getCurrentProject();
        const auto interview = text(project, L"Interview", {L"first paragraph", L"second"});
        const auto alpha = code(project->getRootCode(), L"Alpha", RgbColour(4, 75, 155));
        const auto staff = group(project, L"Staff", {interview});
        qvtest::pumpEvents();
        for (const int view : viewIds) {
            frame->getViewSelector()->selectView(view);
            qvtest::pumpEvents();
            // The search view's autocode button, shown with the count of a
            // first search and then with that of a search over a large project.
            if (auto* search = dynamic_cast<SearchViewArea*>(frame->getViewPanelArea()->getViewArea(view)))
                for (const int count : {6, 262200}) {
                    search->getSearchFilter()->setPassageCount(count);
                    search->getSearchFilter()->updateAutocodeButton();
                    qvtest::pumpEvents();
                }
            std::vector<std::string> cuts;
            collectCuts(frame, cuts);
            EXPECT_TRUE(cuts.empty()) << "view " << view << ":\n" << joined(cuts);
        }
        // The tool bar's menus, each opened by its button.
        for (const int id : {ToolBar::mainButtonId, ToolBar::exportButtonId}) {
            auto* button = dynamic_cast<QvButton*>(frame->FindWindow(id));
            ASSERT_NE(button, nullptr) << id;
            button->click();
            qvtest::pumpEvents();
            bool shown = false;
            for (QvMenuPopup* menu : QvMenuPopup::getMenus()) {
                if (!menu->IsShown())
                    continue;
                shown = true;
                std::vector<std::string> cuts;
                collectCuts(menu, cuts);
                EXPECT_TRUE(cuts.empty()) << "menu of button " << id << ":\n" << joined(cuts);
                menu->close();
            }
            EXPECT_TRUE(shown) << "no menu from button " << id;
            qvtest::pumpEvents();
        }
        // A user's autosave folder, deeper than the test's own.
        PreferenceManager::preferences().set(
            AUTOSAVE_DIR, L"/home/maria-fernanda.oliveira/.config/Quarvelyn/autosave/Forschungsprojekt_2024/");
        auto* preferences = new PreferenceDlg(frame);
        preferences->Show(true);
        qvtest::pumpEvents();
        for (PreferenceTabButton* tab : preferences->getTabs()) {
            tab->click();
            qvtest::pumpEvents();
            std::vector<std::string> cuts;
            collectCuts(preferences, cuts);
            EXPECT_TRUE(cuts.empty()) << "preferences, page " << tab->getLabel().utf8_string() << ":\n"
                                      << joined(cuts);
        }
        preferences->Destroy();
        const std::vector<std::pair<const char*, std::function<ItemEditDlg*()>>> dialogs = {
            {"code", [&] {
                 auto* dialog = new CodeEditDlg(wxColour(4, 75, 155), frame);
                 dialog->setCode(alpha);
                 return dialog;
             }},
            {"group", [&] {
                 GroupEditDlg* dialog = GroupEditDlg::create(frame);
                 dialog->setGroup({staff});
                 return dialog;
             }},
            {"text", [&] {
                 auto* dialog = new TextEditDlg(frame);
                 dialog->setText(interview);
                 return dialog;
             }},
        };
        for (const auto& [name, make] : dialogs) {
            const std::vector<std::string> cuts = dialogCuts(make());
            EXPECT_TRUE(cuts.empty()) << name << " dialog:\n" << joined(cuts);
        }
        frame->Destroy();
        qvtest::pumpEvents();
    }
}

} // namespace
