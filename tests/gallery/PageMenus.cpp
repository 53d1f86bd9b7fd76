// The menu popups: a menu with a heading, text entries (one under the
// pointer, one disabled), separator lines, a check box and an icon entry, in
// the wide and the compact element style; and the last-files menu with its heading, three paths (one shortened), the
// clear entry and the owner's entries below.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvLastFilesMenuPopup.h"
#include "gui/QvMenuPopup.h"

namespace {

// Opens popup menus over a small owner frame and captures each while it is open. The entry menu is
// built afresh by the same function for both element styles, so its two pictures differ by style
// alone. Showing, hovering and closing are shared by all menus, while whoever created a menu
// destroys it and pumps events afterwards. The last-files menu takes its paths from preferences
// that are set just before it is created.
const std::string exportSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18">)"
                              R"(<path d="M3 3h8l4 4v8H3z" fill="none" stroke="#242424" stroke-width="1.5"/>)"
                              R"(<path d="M6 10h6M9 7v6" stroke="#242424" stroke-width="1.5"/></svg>)";

// A negative hoveredIndex hovers nothing. Any other must be the index of an entry that is a
// QvButton, as the static_cast does not check the type. The menu is closed but not destroyed.
wxBitmap picture(QvMenuPopup* menu, int hoveredIndex)
{
    menu->popup();
    qvtest::pumpEvents();
    if (hoveredIndex >= 0) {
        auto* entry = static_cast<QvButton*>(menu->getEntries()[size_t(hoveredIndex)]);
        // Set after the events of opening are handled, so that they cannot undo it.
        entry->setHovered(true);
    }
    const wxBitmap bitmap = gallery::captureWindow(menu);
    menu->close();
    return bitmap;
}

void setStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

wxBitmap entriesPicture(wxWindow* owner)
{
    auto* menu = new QvMenuPopup(owner);
    menu->addLabel("Export", 1000, Fonts::getFont(TEXT_FONT_BOLD));
    menu->addButton("Current view", 1001, "");
    menu->addButton("Code system", 1002, "");
    menu->addButton("Memos (nothing to export)", 1003, "");
    // Entries are addressed by the id given when they were added, not by their position.
    menu->enableEntry(1003, false);
    menu->addSeparator(1010);
    menu->addCheckBox("Open after export", 1004, true);
    menu->addSeparator(1011);
    menu->addIconButton("All texts as package", exportSvg, 1005, "");
    menu->addSeparator(1012); // last: hidden
    const wxBitmap bitmap = picture(menu, 2);
    menu->Destroy();
    qvtest::pumpEvents();
    return bitmap;
}

gallery::Pictures drawMenus()
{
    PreferenceManager& texts = PreferenceManager::texts();
    // Only empty captions are filled in, so texts that are already loaded stay as they are.
    if (texts.getString("CLEAR_LIST").empty())
        texts.set("CLEAR_LIST", "Clear list");
    if (texts.getString("LAST_OPENED").empty())
        texts.set("LAST_OPENED", "Last opened");

    qvtest::TestFrame frame(wxSize(300, 200), "menus");
    frame.show();
    const wxBitmap entries = entriesPicture(frame.frame());
    setStyle(0);
    const wxBitmap compact = entriesPicture(frame.frame());
    // Put back before the last-files menu is built, so that one appears in the initial style.
    setStyle(ElementStyleRegistry::initialStyle);

    // Kept only in memory: the gallery writes no preferences.
    PreferenceManager& prefs = PreferenceManager::preferences();
    // The keys are the prefix handed to the menu below with a number after it: "GALLERY_LAST_0"
    // and 1 give "GALLERY_LAST_01".
    prefs.setDefault("GALLERY_LAST_01", "/home/ana/interviews/round one.qvl3", false);
    prefs.setDefault("GALLERY_LAST_02",
                     "/home/ana/projects/a folder with a rather long name for its contents/"
                     "transcripts of the second round of interviews.qvl3",
                     false);
    prefs.setDefault("GALLERY_LAST_03", "/tmp/pilot.qvl3", false);
    auto* lastFiles = new QvLastFilesMenuPopup(frame.frame(), 3000, 0, "GALLERY_LAST_0", true);
    lastFiles->setShowHeading(true);
    lastFiles->addButton("Open project", 1101, "");
    lastFiles->addButton("Fuse with project", 1102, "");
    // Comes after the defaults are set, as this is the call that reads the paths into the menu.
    lastFiles->load();
    const wxBitmap recent = picture(lastFiles, 2);

    lastFiles->Destroy();
    qvtest::pumpEvents();
    return {{"menu-entries", entries}, {"menu-entries-compact", compact}, {"menu-last-files", recent}};
}

} // namespace

QV_GALLERY_PAGE("menus", drawMenus);
