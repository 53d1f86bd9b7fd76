// The font kinds: every own text is drawn in one of 24 numbered kinds, each
// with a point size per element style and a font description. Fonts is the
// process-wide table; it hands out one live wxFont per kind, resizes the live
// fonts when the element style changes and sets them again on the windows
// that use a style-dependent kind. The optional file fontconfig.json can load
// private font files and override face, size, style and weight per kind.
#pragma once

#include "gui/BaseSize.h"
#include "gui/ElementStyleAwareness.h"

#include <wx/font.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <set>

class wxWindow;
class wxWindowDestroyEvent;
struct json_t;

// The kinds, by number; the names are the "Context" keys of the configuration.
enum FontKind {
    MAIN_FONT = 1,
    MANAGER_HEADLINE_FONT = 2,
    BUTTON_FONT = 3,
    CAPTION_FONT = 4,
    DISTRIBUTION_AREA_FONT = 5,
    DIALOG_HEADLINE_FONT = 6,
    EDITOR_PARAGRAPH_FONT = 7,
    EDITOR_STANDARD_FONT = 8,
    EDITOR_MONO_FONT = 9,
    ENTITY_FONT = 10,
    QUARVELYN = 11,
    FILTER_MAIN_FONT = 12,
    FILTER_NORMAL_FONT = 13,
    LINUX_SCALE_SUPPORT_FONT = 14,
    NEWS_HEADLINE_FONT = 15,
    NEWS_SUB_HEADLINE_FONT = 16,
    SOURCE_FONT = 17,
    STATUS_FONT = 18,
    TABLE_CELL_FONT = 19, // not configurable: it has no name in the file
    TEXT_FONT_NORMAL = 20,
    TEXT_FONT_BOLD = 21,
    TEXT_FONT_UNDERLINE = 22,
    WIDGET_FONT = 23,
    WIDGET_FONT_DETAILS = 24,
};
inline constexpr int firstFontKind = MAIN_FONT;
inline constexpr int lastFontKind = WIDGET_FONT_DETAILS;

// The "Context" name of a kind; empty for kind 19 and kinds outside the table.
wxString fontKindName(int kind);
// The kind a "Context" name stands for, or 0.
int fontKindByName(const wxString& name);

// One kind's point size per element style and its description (face, family,
// style, weight, underlining; the font's own point size is not used).
class FontEntry {
public:
    FontEntry() = default;
    FontEntry(const BaseSize<int>& size, const wxFont& font) : size(size), font(font) {}
    const BaseSize<int>& getSize() const { return size; }
    const wxFont& getFont() const { return font; }
    void setSize(const BaseSize<int>& value) { size = value; }
    void setFont(const wxFont& value) { font = value; }

private:
    BaseSize<int> size;
    wxFont font;
};

class Fonts : public ElementStyleAwareness {
public:
    // The table, built at first use from the defaults and the configuration
    // file (fontConfigPath). It registers first for element style changes.
    static Fonts& getInstance();

    // ---- The table's operations, on the instance.
    // The live font of the kind: the reference stays valid for the process and
    // follows the element style. A kind outside the table gives the normal
    // text font (TEXT_FONT_NORMAL) and logs an error line, once per kind.
    static const wxFont& getFont(int kind);
    // A copy of the kind's entry (the default entry for an unknown kind).
    static FontEntry getFontEntry(int kind);
    static BaseSize<int> getFontSize(int kind) { return getFontEntry(kind).getSize(); }
    // Sets the kind's live font on the window. When the kind's size depends on
    // the element style the window is remembered with the kind and gets the
    // resized font at each style change, until it is destroyed (it is then
    // forgotten by itself) or forgetWindow is called.
    static void applyFont(wxWindow* window, int kind);
    static void forgetWindow(wxWindow* window);

    // ---- Members.
    const wxFont& getKindFont(int kind) const;
    // Stores the entry and sizes the kind's live font from it for the current
    // style; the live font object is kept, so handed-out references stay valid.
    void setFont(int kind, const FontEntry& entry);
    bool isRemembered(const wxWindow* window) const { return windows.count(window) != 0; }
    // Back to the built-in defaults, then the configuration file at path (no
    // file for an empty path) applied: private fonts, then the attributes.
    void load(const wxString& configPath);
    // Applies the "Fontattributes" of a parsed configuration.
    void readFontAttributesFromJSON(json_t* root);

    ~Fonts() override;

protected:
    void onElementStyleChanged(const ElementStyleChange& change) override;

private:
    Fonts();
    void setDefaults();
    void rememberWindow(wxWindow* window, int kind);
    void onWindowDestroyed(wxWindowDestroyEvent& event);
    const FontEntry* findEntry(int kind) const;

    std::map<int, FontEntry> entries;
    // Owned apart from the map nodes' values only for the stable address.
    std::map<int, std::unique_ptr<wxFont>> fonts;
    std::map<wxWindow*, int, std::less<>> windows;
    // Kinds outside the table already reported, so a paint loop logs once.
    mutable std::set<int> reportedKinds;
};

// Loads the font files of the "Fonts" member of a parsed configuration as
// private fonts of the process, printing what it tries and finds.
void readFontsFromJSON(json_t* root);

// The configuration file: fontconfig.json in the working folder as it was at
// start (the absolute path is taken once), else in the per-user data folder;
// empty when neither exists.
wxString fontConfigPath();
