#include "base/HotkeyManager.h"

#include "base/ActionTable.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <map>

#include <wx/defs.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "utils/KeyNames.h"

namespace {

// The number after the last "+" (all of the text without one), read as
// leading blanks, a sign and digits; 0 without digits.
int bindingKeyCode(const wxString& binding)
{
    return static_cast<int>(std::wcstol(binding.AfterLast('+').wc_str(), nullptr, 10));
}

} // namespace

const std::vector<HotkeyDefinition>& defaultHotkeyTable()
{
    static const std::vector<HotkeyDefinition> table = [] {
        struct Row {
            const wxString& key;
            const wxString& label;
            const char* pattern;
            int code;
            bool fixed;
        };
        // The main window's action keys: the action table holds their
        // labels and defaults; their place here keeps the conflict order.
        static const wxString inActionTable;
        const Row rows[] = {
            {BOLD_KEY, HOTKEYLABEL_BOLD, "CTRL+%d", 'B', false},
            {CODE_WITH_LASTCODE_KEY, HOTKEYLABEL_CODE_WITH_LASTCODE, "CTRL+%d", 'Q', false},
            {KEY_COPY, HOTKEYLABEL_COPY, "CTRL+SHIFT+%d", 'C', true},
            {KEY_COPY2, HOTKEYLABEL_COPY, "CTRL+SHIFT+%d", WXK_INSERT, true},
            {KEY_COPY_WITH_REFERENCE, HOTKEYLABEL_COPY_WITH_REFERENCE, "CTRL+%d", 'C', true},
            {KEY_COPY_WITH_REFERENCE2, HOTKEYLABEL_COPY_WITH_REFERENCE, "CTRL+%d", WXK_INSERT, true},
            {CUT_KEY, HOTKEYLABEL_CUT, "CTRL+%d", 'X', true},
            {CUT_KEY2, HOTKEYLABEL_CUT, "SHIFT+%d", WXK_DELETE, true},
            {DELETE_WORD_BACKWARD_KEY, HOTKEYLABEL_DELETE_WORD_BACKWARD, "CTRL+%d", WXK_BACK, true},
            {DELETE_WORD_FORWARD_KEY, HOTKEYLABEL_DELETE_WORD_FORWARD, "CTRL+%d", WXK_DELETE, true},
            {FORWARD_HOTKEY, HOTKEYLABEL_FORWARD, "%d", WXK_F5, false},
            {FULLSCREEN_KEY, HOTKEYLABEL_FULLSCREEN, "ALT+%d", WXK_RETURN, false},
            {HELP_KEY, HOTKEYLABEL_HELP, "%d", WXK_F1, false},
            {ITALIC_KEY, HOTKEYLABEL_ITALIC, "CTRL+%d", 'I', false},
            {LOAD_KEY, inActionTable, nullptr, 0, false},
            {OPEN_SEARCH_KEY, inActionTable, nullptr, 0, false},
            {MEMO_KEY, HOTKEYLABEL_MEMO, "CTRL+%d", 'M', false},
            {NEW_CODE_KEY, HOTKEYLABEL_CODE_WITH_NEWCODE, "CTRL+%d", 'N', false},
            {KEY_NEW_TEXT, inActionTable, nullptr, 0, false},
            {NO_STYLE_KEY, HOTKEYLABEL_NO_STYLE, "CTRL+%d", WXK_SPACE, false},
            {PASTE_KEY, HOTKEYLABEL_PASTE, "CTRL+%d", 'V', true},
            {KEY_PASTE2, HOTKEYLABEL_PASTE, "SHIFT+%d", WXK_INSERT, true},
            {PLAY_HOTKEY, HOTKEYLABEL_PLAY, "%d", WXK_F9, false},
            {PLAYPAUSE_HOTKEY, HOTKEYLABEL_PLAY_PAUSE, "%d", WXK_F4, false},
            {RATE_MINUS_KEY, HOTKEYLABEL_RATE_MINUS, "ALT+%d", WXK_LEFT, false},
            {RATE_PLUS_KEY, HOTKEYLABEL_RATE_PLUS, "ALT+%d", WXK_RIGHT, false},
            {REDO_KEY, inActionTable, nullptr, 0, false},
            {REDO_KEY2, inActionTable, nullptr, 0, false},
            {REDO_KEY3, inActionTable, nullptr, 0, false},
            {REWIND_HOTKEY, HOTKEYLABEL_REWIND, "%d", WXK_F3, false},
            {SAVE_KEY, inActionTable, nullptr, 0, false},
            {SAVEAS_KEY, inActionTable, nullptr, 0, false},
            {SEARCH_NEXT_KEY, HOTKEYLABEL_SEARCH_NEXT, "%d", WXK_RETURN, false},
            {SEARCH_PREV_KEY, HOTKEYLABEL_SEARCH_PREV, "SHIFT+%d", WXK_RETURN, false},
            {SELECT_ALL_KEY, HOTKEYLABEL_SELECT_ALL, "CTRL+%d", 'A', true},
            {SELECT_MEMO_OR_QUOTE_KEY, HOTKEYLABEL_SELECT_MEMO_OR_QUOTE, "CTRL+SHIFT+%d", 'A', false},
            {SHOW_HIDE_MEMOS_KEY, inActionTable, nullptr, 0, false},
            {SHOW_HIDE_CODINGS_KEY, HOTKEYLABEL_SHOW_HIDE_CODINGS, "CTRL+ALT+%d", 'U', false},
            {KEY_SHOW_HIDE_CODEMANAGER, HOTKEYLABEL_SHOW_HIDE_CODEMANAGER, "CTRL+%d", '.', false},
            {KEY_SHOW_HIDE_TEXTMANAGER, HOTKEYLABEL_SHOW_HIDE_TEXTMANAGER, "CTRL+%d", ',', false},
            {STOP_HOTKEY, HOTKEYLABEL_STOP, "%d", WXK_F2, false},
            {TIMESTAMP_HOTKEY, HOTKEYLABEL_TIMESTAMP, "%d", WXK_F8, false},
            {TIMESTAMP_AREA_HOTKEY, HOTKEYLABEL_TIMESTAMP_AREA, "%d", WXK_F7, false},
            {UNDERLINE_KEY, HOTKEYLABEL_UNDERLINE, "CTRL+%d", 'U', false},
            {STRIKETHROUGH_KEY, HOTKEYLABEL_STRIKETHROUGH, "CTRL+%d", 'D', false},
            {UNDO_KEY, inActionTable, nullptr, 0, false},
            {KEY_UNDO2, inActionTable, nullptr, 0, false},
            {KEY_VIEW_TEXT, EDITOR_MODE_LABEL_01, "CTRL+%d", WXK_F1, false},
            {KEY_VIEW_SELECTION, EDITOR_MODE_LABEL_02, "CTRL+%d", WXK_F2, false},
            {KEY_VIEW_GROUP, EDITOR_MODE_LABEL_06, "CTRL+%d", WXK_F3, false},
            {KEY_VIEW_SUMMARY, EDITOR_MODE_LABEL_05, "CTRL+%d", WXK_F4, false},
            {KEY_VIEW_DISTRIBUTION, EDITOR_MODE_LABEL_07, "CTRL+%d", WXK_F5, false},
            {KEY_VIEW_SEARCH, EDITOR_MODE_LABEL_03, "CTRL+%d", WXK_F6, false},
            {KEY_VIEW_FORWARD, VIEW_NEXT, "CTRL+%d", WXK_TAB, false},
            {KEY_VIEW_BACKWARD, VIEW_PREV, "CTRL+SHIFT+%d", WXK_TAB, false},
            {VOLUME_MINUS_KEY, HOTKEYLABEL_VOLUME_MINUS, "ALT+%d", WXK_DOWN, false},
            {VOLUME_PLUS_KEY, HOTKEYLABEL_VOLUME_PLUS, "ALT+%d", WXK_UP, false},
            {ZOOM_IN_KEY, HOTKEYLABEL_ZOOM_IN, "CTRL+%d", '+', false},
            {ZOOM_OUT_KEY, HOTKEYLABEL_ZOOM_OUT, "CTRL+%d", '-', false},
        };
        std::vector<HotkeyDefinition> definitions;
        for (const Row& row : rows) {
            if (row.pattern != nullptr) {
                definitions.push_back({row.key, row.label, wxString::Format(row.pattern, row.code), row.fixed});
                continue;
            }
            // A key the table lacks keeps no default, which the tests catch.
            const ActionHotkey* action = findActionHotkey(row.key);
            definitions.push_back({row.key, action ? *action->labelKey : wxString(),
                                   action ? action->defaultBinding() : wxString(), action && action->fixed});
        }
        return definitions;
    }();
    return table;
}

wxString normaliseBinding(const wxString& binding)
{
    // Accepted: modifier words (each at most once, any order) joined by "+",
    // then a key code of decimal digits.
    const wxArrayString parts = wxSplit(binding, '+', '\0');
    unsigned long code = 0;
    if (parts.empty() || parts.back().empty() || !wxIsdigit(parts.back()[0]) || !parts.back().ToULong(&code) ||
        code > INT_MAX)
        return binding;
    bool control = false, shift = false, alt = false;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        bool* flag = parts[i] == L"CTRL" ? &control : parts[i] == L"SHIFT" ? &shift : parts[i] == L"ALT" ? &alt : nullptr;
        if (flag == nullptr || *flag)
            return binding;
        *flag = true;
    }
    wxString modifiers;
    getKeyCombinationText(0, control, shift, alt, modifiers);
    return modifiers + wxString::Format("%lu", code);
}

HotkeyManager* HotkeyManager::getInstance()
{
    // Never destroyed: windows may ask it while static objects are destroyed.
    static HotkeyManager* instance = [] {
        auto* manager = new HotkeyManager;
        // Empty stores until init, so an early question finds no hotkey
        // instead of crashing.
        manager->m_bindings = std::make_unique<PreferenceManager>(wxString());
        manager->m_defaults = std::make_unique<PreferenceManager>(wxString());
        manager->m_labels = std::make_unique<PreferenceManager>(wxString());
        return manager;
    }();
    return instance;
}

HotkeyManager::~HotkeyManager() = default;

void HotkeyManager::init(const wxString& dataFolder)
{
    m_dataFolder = dataFolder;
    const wxString path = dataFolder + L"hotkeys.pref";
    wxLogMessage("Start hotkey init from %s", path);
    m_hotkeys.clear();
    m_fixedHotkeys.clear();
    m_bindings = std::make_unique<PreferenceManager>(path);
    m_defaults = std::make_unique<PreferenceManager>(wxString());
    m_labels = std::make_unique<PreferenceManager>(wxString());
    setDefaultHotkeys();
    wxLogMessage("Default keys set");
    loadBindings();
    wxLogMessage("Hotkey init finished");
}

void HotkeyManager::addHotkey(const wxString& key, const wxString& labelKey, const wxString& defaultBinding)
{
    m_hotkeys.push_back(key);
    m_labels->setDefault(key, labelKey, false);
    m_defaults->setDefault(key, defaultBinding, false);
}

void HotkeyManager::addFixedHotkey(const wxString& key, const wxString& labelKey, const wxString& defaultBinding)
{
    addHotkey(key, labelKey, defaultBinding);
    m_fixedHotkeys.insert(key);
}

void HotkeyManager::setDefaultHotkeys()
{
    for (const HotkeyDefinition& row : defaultHotkeyTable()) {
        if (row.fixed)
            addFixedHotkey(row.key, row.labelKey, row.defaultBinding);
        else
            addHotkey(row.key, row.labelKey, row.defaultBinding);
    }
}

void HotkeyManager::loadBindings()
{
    PreferenceManager file(m_bindings->getFilePath());
    const bool haveFile = file.Load();

    // The outcome is settled in memory first, so the file is written at most
    // once. holder: binding text to the hotkey that has it.
    std::map<wxString, wxString> binding;
    std::map<wxString, wxString> holder;
    auto assign = [&](const wxString& key, const wxString& text) {
        const auto old = binding.find(key);
        if (old != binding.end()) {
            const auto held = holder.find(old->second);
            if (held != holder.end() && held->second == key)
                holder.erase(held);
        }
        binding[key] = text;
        holder.emplace(text, key);
    };

    // A file value counts unless an earlier hotkey already took it.
    for (const wxString& key : m_hotkeys) {
        if (!file.hasKey(key))
            continue;
        const wxString text = normaliseBinding(file.getString(key));
        if (holder.find(text) == holder.end())
            assign(key, text);
    }
    // Fixed hotkeys take their defaults back from whoever holds them.
    for (const wxString& key : m_fixedHotkeys) {
        const wxString defaultBinding = getDefaultBinding(key);
        const auto taken = holder.find(defaultBinding);
        if (taken != holder.end()) {
            const wxString loser = taken->second;
            holder.erase(taken);
            binding[loser] = wxString();
            holder.emplace(wxString(), loser);
        }
        assign(key, defaultBinding);
    }
    // The rest get their defaults where still free, else no binding.
    for (const wxString& key : m_hotkeys) {
        if (binding.count(key))
            continue;
        const wxString defaultBinding = getDefaultBinding(key);
        assign(key, holder.count(defaultBinding) ? wxString() : defaultBinding);
    }

    bool differsFromFile = false;
    for (const wxString& key : m_hotkeys) {
        m_bindings->setDefault(key, binding[key], false);
        if (file.hasKey(key) && file.getString(key) != binding[key])
            differsFromFile = true;
    }
    if (haveFile && differsFromFile)
        m_bindings->save();
}

bool HotkeyManager::save()
{
    return m_bindings->save();
}

void HotkeyManager::resetToDefaults()
{
    for (const wxString& key : m_hotkeys)
        m_bindings->set(key, getDefaultBinding(key));
}

wxString HotkeyManager::getBinding(const wxString& key) const
{
    return m_bindings->getString(key);
}

wxString HotkeyManager::getDefaultBinding(const wxString& key) const
{
    return m_defaults->getString(key);
}

void HotkeyManager::setBinding(const wxString& key, const wxString& binding)
{
    m_bindings->set(key, normaliseBinding(binding));
}

wxString HotkeyManager::getLabelKey(const wxString& key) const
{
    return m_labels->getString(key);
}

wxString HotkeyManager::getLabel(const wxString& key) const
{
    return PreferenceManager::texts().getString(getLabelKey(key));
}

wxString HotkeyManager::getHotkeyForBinding(const wxString& binding) const
{
    return m_bindings->getKeyForValue(binding);
}

wxString HotkeyManager::getLabelForBinding(const wxString& binding) const
{
    const wxString key = getHotkeyForBinding(binding);
    if (key.empty())
        return wxString();
    const wxString label = getLabel(key);
    return label.empty() ? key : label;
}

bool HotkeyManager::isFixedHotkey(const wxString& key) const
{
    return m_fixedHotkeys.count(key) != 0;
}

bool HotkeyManager::matches(const KeyChord& chord, const wxString& key) const
{
    const wxString binding = getBinding(key);
    if (binding.empty())
        return false;
    if (binding.Contains(L"CTRL") != chord.control || binding.Contains(L"ALT") != chord.alt ||
        binding.Contains(L"SHIFT") != chord.shift)
        return false;
    return bindingKeyCode(binding) == chord.keyCode;
}

bool HotkeyManager::matchesCharacter(const KeyChord& chord, const std::vector<int>& keyCharacters,
                                     const wxString& key) const
{
    const wxString binding = getBinding(key);
    if (binding.empty() || binding.Contains(L"CTRL") != chord.control || binding.Contains(L"ALT") != chord.alt)
        return false;
    const int character = bindingKeyCode(binding);
    // Letters are bound by their capital, which is their key code anyway;
    // only the other printable characters differ between layouts.
    if (character <= ' ' || character >= 127 || wxIsalpha(character))
        return false;
    return std::find(keyCharacters.begin(), keyCharacters.end(), character) != keyCharacters.end();
}

wxString HotkeyManager::getHotkeyForEvent(const KeyChord& chord) const
{
    wxString modifiers;
    getKeyCombinationText(chord.keyCode, chord.control, chord.shift, chord.alt, modifiers);
    return m_bindings->getKeyForValue(modifiers + wxString::Format("%d", chord.keyCode));
}

wxString HotkeyManager::getKeyText(const wxString& key) const
{
    return getBindingText(getBinding(key));
}

wxString HotkeyManager::getBindingText(const wxString& binding) const
{
    if (binding.empty())
        return wxString();
    wxString text;
    const wxString modifiers = binding.BeforeLast('+');
    if (!modifiers.empty())
        text = modifiers + L"+";
    text += getKeyName(bindingKeyCode(binding));

    static const wchar_t* const words[][2] = {
        {L"ALT", L"KEY_ALT"},     {L"BACKSPACE", L"KEY_BACKSPACE"}, {L"CTRL", L"KEY_CTRL"},
        {L"DEL", L"KEY_DEL"},     {L"ENTER", L"KEY_ENTER"},         {L"NUM", L"KEY_NUM"},
        {L"SHIFT", L"KEY_SHIFT"}, {L"SPACE", L"KEY_SPACE"},         {L"TAB", L"KEY_TAB"},
    };
    const PreferenceManager& texts = PreferenceManager::texts();
    for (const auto& [word, textKey] : words)
        text.Replace(word, texts.getString(textKey));
    return text;
}

wxString HotkeyManager::getLabelWithKeyText(const wxString& key) const
{
    return appendKeyText(getLabel(key), key);
}

wxString HotkeyManager::appendKeyText(const wxString& text, const wxString& key) const
{
    return text + L" (" + getKeyText(key) + L")";
}

void HotkeyManager::addObserver(PreferenceObserver* observer, const wxString& key)
{
    m_bindings->addObserver(observer, key);
}

void HotkeyManager::removeObserver(PreferenceObserver* observer, const wxString& key)
{
    m_bindings->removeObserver(observer, key);
}
