/*
 * Keeps one live wxFont per kind, sized for the current element style. load runs in a fixed order:
 * private font files, built-in defaults, then the attributes, which edit what the defaults put in.
 * setFont writes entries and fonts together, so the two maps share their keys, and later lookups
 * with at rely on that. applyFont puts a live font on a window and notes the window if the size
 * varies by style; onElementStyleChanged resizes the live fonts and then goes through those
 * windows.
 */
#include "gui/Fonts.h"

#include "base/DataFolder.h"

#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/log.h>
#include <wx/window.h>

#include <jansson.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <set>

namespace {

// The "Context" names, indexed by kind - 1; kind 19 has none.
constexpr std::array<const char*, lastFontKind> kindNames = {
    "MAIN_FONT",          "MANAGER_HEADLINE_FONT", "BUTTON_FONT",         "CAPTION_FONT",
    "DISTRIBUTION_AREA_FONT", "DIALOG_HEADLINE_FONT", "EDITOR_PARAGRAPH_FONT", "EDITOR_STANDARD_FONT",
    "EDITOR_MONO_FONT",   "ENTITY_FONT",           "QUARVELYN",           "FILTER_MAIN_FONT",
    "FILTER_NORMAL_FONT", "LINUX_SCALE_SUPPORT_FONT", "NEWS_HEADLINE_FONT", "NEWS_SUB_HEADLINE_FONT",
    "SOURCE_FONT",        "STATUS_FONT",           "",                    "TEXT_FONT_NORMAL",
    "TEXT_FONT_BOLD",     "TEXT_FONT_UNDERLINE",   "WIDGET_FONT",         "WIDGET_FONT_DETAILS"};

// The editor's three kinds share one size.
constexpr int editorFontSize = 9;

// The working folder when the program started. Taken while the statics are
// built, so a later change of the working folder does not move the file.
const std::filesystem::path startFolder = [] {
    // The overload with an error code does not throw, which would end the program during static
    // initialisation. On failure the path is empty, and fontConfigPath then skips this folder.
    std::error_code error;
    return std::filesystem::current_path(error);
}();

// The configuration's diagnostics go to standard output, one line each.
void say(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
}

// Strings of the configuration are UTF-8, file paths included.
bool stringMember(json_t* object, const char* name, wxString& value)
{
    // Jansson gives null for a missing member and for one that is not a string, so both end in
    // false with value left as it was.
    const char* text = json_string_value(json_object_get(object, name));
    if (!text)
        return false;
    value = wxString::FromUTF8(text);
    return true;
}

std::set<wxString> faceNames()
{
    const wxArrayString names = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    return {names.begin(), names.end()};
}

wxFont describedFont(wxFontFamily family, int weight)
{
    // The 10 points are a placeholder; setFont sizes the live font from its entry.
    return wxFont(wxFontInfo(10).Family(family).Weight(weight));
}

// The largest point size a configuration may set: beyond it a typo, not a font.
constexpr int maxConfiguredSize = 500;

// "Size": a positive integer, else ignored with a warning.
bool readSize(json_t* item, const wxString& context, int& size)
{
    json_t* value = json_object_get(item, "Size");
    if (!value)
        return false;
    // Compared as the wide JSON integer before the cast, so a huge number cannot wrap into the
    // range. 14 passes; 0, 501, 12.5 and the string "12" are reported below.
    if (json_is_integer(value) && json_integer_value(value) > 0 && json_integer_value(value) <= maxConfiguredSize) {
        size = static_cast<int>(json_integer_value(value));
        return true;
    }
    // The flag lets Jansson print a bare value, not just an object or array. The text is allocated
    // for the caller, hence the free below.
    char* text = json_dumps(value, JSON_ENCODE_ANY);
    // The variadic call needs a plain pointer; the temporary UTF-8 buffer behind it lives until
    // the end of the statement.
    say("Ignored font size of %s: %s\n", static_cast<const char*>(context.utf8_str()), text ? text : "?");
    wxLogWarning("Ignored font size of %s: %s", context, wxString::FromUTF8(text ? text : "?"));
    std::free(text);
    return false;
}

// "Weight": one of the four names, else ignored with a warning.
bool readWeight(json_t* item, const wxString& context, int& weight)
{
    wxString name;
    if (!stringMember(item, "Weight", name))
        return false;
    static const std::map<wxString, int> weights = {
        {"normal", wxFONTWEIGHT_NORMAL}, {"light", wxFONTWEIGHT_LIGHT}, {"bold", wxFONTWEIGHT_BOLD},
        {"extrabold", wxFONTWEIGHT_EXTRABOLD}};
    const auto found = weights.find(name);
    if (found != weights.end()) {
        weight = found->second;
        return true;
    }
    say("Ignored font weight of %s: %s\n", static_cast<const char*>(context.utf8_str()),
        static_cast<const char*>(name.utf8_str()));
    wxLogWarning("Ignored font weight of %s: %s", context, name);
    return false;
}

} // namespace

wxString fontKindName(int kind)
{
    if (kind < firstFontKind || kind > lastFontKind)
        return {};
    return kindNames[static_cast<std::size_t>(kind - 1)];
}

int fontKindByName(const wxString& name)
{
    // An item without a Context comes here with an empty name and must select no kind. 0 can say
    // so because the kinds start at 1.
    if (name.empty())
        return 0;
    for (int kind = firstFontKind; kind <= lastFontKind; ++kind)
        if (name == kindNames[static_cast<std::size_t>(kind - 1)])
            return kind;
    return 0;
}

wxString fontConfigPath()
{
    const wxString startFile = wxString((startFolder / "fontconfig.json").c_str(), *wxConvFileName);
    // With an empty start folder, startFile would be a bare relative name, looked up in whatever
    // the working folder is now.
    if (!startFolder.empty() && wxFileName::FileExists(startFile))
        return startFile;
    const wxString userFile = getUserDataFolder() + "fontconfig.json";
    return wxFileName::FileExists(userFile) ? userFile : wxString();
}

void readFontsFromJSON(json_t* root)
{
    json_t* files = json_object_get(root, "Fonts");
    if (!files)
        return;
    // json_array_get returns null past the end, and also when files is not an array, so either
    // ends the loop. The items are borrowed from root and are not released here.
    for (std::size_t index = 0; json_t* item = json_array_get(files, index); ++index) {
        wxString file;
        stringMember(item, "File", file);
        say("try to read %s\n", static_cast<const char*>(file.utf8_str()));
        if (file.empty() || !wxFileName::Exists(file))
            continue;
        // Taken anew for each file, so that a face is printed as new only under the file that
        // brought it.
        const std::set<wxString> before = faceNames();
        const bool added = wxFont::AddPrivateFont(file);
        say("Font added %s: %d\n", static_cast<const char*>(file.utf8_str()), added ? 1 : 0);
        for (const wxString& name : faceNames())
            if (before.count(name) == 0)
                say("NEW FONT FOUND %s\n", static_cast<const char*>(name.utf8_str()));
    }
    for (const wxString& name : faceNames()) {
        say("Font: %s\n", static_cast<const char*>(name.utf8_str()));
        wxLogMessage("Font: %s", name);
    }
}

Fonts& Fonts::getInstance()
{
    static Fonts instance;
    return instance;
}

Fonts::Fonts()
{
    // Filled before the registration, so a style change finds an entry and a live font for every
    // kind.
    load(fontConfigPath());
    // First, so font sizes change before any widget measures its text again.
    registerElement(true);
}

Fonts::~Fonts()
{
    // Windows may outlive the table; a handler left bound would call into a destroyed object.
    for (const auto& [window, kind] : windows)
        window->Unbind(wxEVT_DESTROY, &Fonts::onWindowDestroyed, this);
}

const wxFont& Fonts::getFont(int kind)
{
    return getInstance().getKindFont(kind);
}

FontEntry Fonts::getFontEntry(int kind)
{
    const Fonts& fonts = getInstance();
    const FontEntry* entry = fonts.findEntry(kind);
    return entry ? *entry : fonts.entries.at(TEXT_FONT_NORMAL);
}

void Fonts::applyFont(wxWindow* window, int kind)
{
    if (!window)
        return;
    Fonts& fonts = getInstance();
    window->SetFont(fonts.getKindFont(kind));
    const FontEntry* entry = fonts.findEntry(kind);
    if (entry && entry->getSize().hasOverrides())
        fonts.rememberWindow(window, kind);
    else
        forgetWindow(window); // an earlier style-dependent kind no longer applies
}

void Fonts::forgetWindow(wxWindow* window)
{
    Fonts& fonts = getInstance();
    // Unbound only if the window was in the map, because rememberWindow binds exactly when it adds
    // one.
    if (fonts.windows.erase(window) != 0)
        window->Unbind(wxEVT_DESTROY, &Fonts::onWindowDestroyed, &fonts);
}

const wxFont& Fonts::getKindFont(int kind) const
{
    const auto found = fonts.find(kind);
    if (found != fonts.end())
        return *found->second;
    if (reportedKinds.insert(kind).second)
        wxLogWarning("ERROR: no font kind %d, the normal text font stands in", kind);
    return *fonts.at(TEXT_FONT_NORMAL);
}

void Fonts::setFont(int kind, const FontEntry& entry)
{
    entries[kind] = entry;
    wxFont sized = entry.getFont();
    sized.SetPointSize(entry.getSize().get(getElementStyle()));
    std::unique_ptr<wxFont>& live = fonts[kind];
    if (live)
        *live = sized; // in place: references handed out stay valid
    else
        live = std::make_unique<wxFont>(sized);
}

void Fonts::setDefaults()
{
    const wxFont normal = describedFont(wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL);
    const wxFont light = describedFont(wxFONTFAMILY_SWISS, wxFONTWEIGHT_LIGHT);
    const wxFont bold = describedFont(wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD);
    const wxFont mono = describedFont(wxFONTFAMILY_TELETYPE, wxFONTWEIGHT_NORMAL);
    const wxFont underlined = normal.Underlined();
    // The second number is the size under style 0; left at 0 it adds no override. size(12, 10)
    // thus means 10 there and 12 otherwise.
    const auto size = [](int base, int style0 = 0) {
        BaseSize<int> value(base);
        return style0 > 0 ? value.setStyle0(style0) : value;
    };
    const std::map<int, FontEntry> defaults = {
        {MAIN_FONT, {size(12, 10), bold}},
        {MANAGER_HEADLINE_FONT, {size(12, 10), bold}},
        {BUTTON_FONT, {size(11, 10), normal}},
        {CAPTION_FONT, {size(10, 9), normal}},
        {DISTRIBUTION_AREA_FONT, {size(11), normal}},
        {DIALOG_HEADLINE_FONT, {size(12), normal}},
        {EDITOR_PARAGRAPH_FONT, {size(editorFontSize), light}},
        {EDITOR_STANDARD_FONT, {size(editorFontSize), normal}},
        {EDITOR_MONO_FONT, {size(editorFontSize), mono}},
        {ENTITY_FONT, {size(11, 10), normal}},
        {QUARVELYN, {size(22), bold}},
        {FILTER_MAIN_FONT, {size(11, 10), bold}},
        {FILTER_NORMAL_FONT, {size(11, 10), normal}},
        {LINUX_SCALE_SUPPORT_FONT, {size(11), normal}},
        {NEWS_HEADLINE_FONT, {size(14), normal}},
        {NEWS_SUB_HEADLINE_FONT, {size(12), normal}},
        {SOURCE_FONT, {size(7), normal}},
        {STATUS_FONT, {size(8, 7), normal}},
        {TABLE_CELL_FONT, {size(10, 9), normal}},
        {TEXT_FONT_NORMAL, {size(11), normal}},
        {TEXT_FONT_BOLD, {size(11), bold}},
        {TEXT_FONT_UNDERLINE, {size(11), underlined}},
        {WIDGET_FONT, {size(11, 10), normal}},
        {WIDGET_FONT_DETAILS, {size(9, 8), normal}},
    };
    for (const auto& [kind, entry] : defaults)
        setFont(kind, entry);
}

void Fonts::load(const wxString& configPath)
{
    json_t* root = nullptr;
    if (!configPath.empty() && wxFileName::FileExists(configPath)) {
        json_error_t error;
        // Null for an unreadable or malformed file, with the place and reason in error; the
        // built-in defaults then stand alone.
        root = json_load_file(configPath.fn_str(), 0, &error);
        if (!root)
            say("%d %d\t%s\n", error.line, error.column, error.text);
    }
    // Private fonts first: the faces they bring must exist when fonts are made.
    if (root)
        readFontsFromJSON(root);
    // Must come before the attributes, which change only the properties an item names and leave
    // the rest at these values.
    setDefaults();
    if (root) {
        readFontAttributesFromJSON(root);
        json_decref(root);
    }
}

// Changes entry and live font side by side, so both must exist already. Items add up: if one gives
// BUTTON_FONT Size 14 and a later one Weight bold, the result is 14 points and bold.
void Fonts::readFontAttributesFromJSON(json_t* root)
{
    json_t* items = json_object_get(root, "Fontattributes");
    if (!items)
        return;
    for (std::size_t index = 0; json_t* item = json_array_get(items, index); ++index) {
        wxString context;
        stringMember(item, "Context", context);
        const int kind = fontKindByName(context);
        if (kind == 0)
            continue;
        wxString face;
        const bool hasFace = stringMember(item, "Font", face);
        int size = 0;
        const bool hasSize = readSize(item, context, size);
        int weight = wxFONTWEIGHT_NORMAL;
        const bool hasWeight = readWeight(item, context, weight);
        wxString styleName;
        const bool hasStyle = stringMember(item, "Style", styleName);
        // Any word other than italic means upright, so a Style of "normal" also undoes an italic
        // set by an earlier item.
        const wxFontStyle style = styleName == "italic" ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL;

        FontEntry& entry = entries[kind];
        wxFont described = entry.getFont();
        wxFont& live = *fonts[kind];
        if (hasFace) {
            // The toolkit invalidates a font given a face it does not have, so
            // an unknown face leaves the kind's face as it was.
            if (wxFontEnumerator::IsValidFacename(face)) {
                described.SetFaceName(face);
                live.SetFaceName(face);
            } else {
                say("Unknown font: %s\n", static_cast<const char*>(face.utf8_str()));
                wxLogMessage("Unknown font: %s", face);
            }
        }
        if (hasSize) {
            described.SetPointSize(size);
            live.SetPointSize(size);
            // One size now holds for every style: Size 14 on MAIN_FONT replaces both 12 and 10.
            // applyFont then no longer remembers windows for that kind.
            entry.setSize(BaseSize<int>(size));
        }
        if (hasWeight) {
            described.SetNumericWeight(weight);
            live.SetNumericWeight(weight);
        }
        if (hasStyle) {
            described.SetStyle(style);
            live.SetStyle(style);
        }
        entry.setFont(described);
    }
}

void Fonts::onElementStyleChanged(const ElementStyleChange& change)
{
    // All live fonts come first, including those no remembered window uses, so holders of a
    // reference see the new size too.
    for (const auto& [kind, font] : fonts)
        font->SetPointSize(entries.at(kind).getSize().get(change.getStyle()));
    // A window keeps its own copy of the font, so it must be set again. SetFont can run code that
    // destroys windows or applies other fonts, so the loop goes over a copy and skips windows that
    // have left the map meanwhile.
    const auto remembered = windows;
    for (const auto& [window, kind] : remembered)
        if (windows.count(window) != 0)
            window->SetFont(*fonts.at(kind));
}

void Fonts::rememberWindow(wxWindow* window, int kind)
{
    // True only for a new window. One that merely changes kind is already bound, and a second
    // binding would outlast the single Unbind in forgetWindow.
    const bool added = windows.insert_or_assign(window, kind).second;
    if (added)
        window->Bind(wxEVT_DESTROY, &Fonts::onWindowDestroyed, this);
}

void Fonts::onWindowDestroyed(wxWindowDestroyEvent& event)
{
    // Also reaches the parent's binding when a child goes: forget the one going.
    windows.erase(event.GetWindow());
    event.Skip();
}

const FontEntry* Fonts::findEntry(int kind) const
{
    // find rather than operator[], which would add an empty entry for an unknown kind.
    const auto found = entries.find(kind);
    return found != entries.end() ? &found->second : nullptr;
}
