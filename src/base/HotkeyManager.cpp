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
        std::vector<HotkeyDefinition> definitions;
        for (const ActionHotkey* key : hotkeysInRegistrationOrder())
            definitions.push_back({*key->key, *key->labelKey, key->defaultBinding(), key->fixed});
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

bool HotkeyManager::matchesAction(const KeyChord& chord, int actionId) const
{
    const ActionRow* row = findAction(actionId);
    return row != nullptr && matchesRow(chord, *row);
}

bool HotkeyManager::matchesRow(const KeyChord& chord, const ActionRow& row) const
{
    return std::any_of(row.hotkeys.begin(), row.hotkeys.end(),
                       [&](const ActionHotkey& key) { return key.key != nullptr && matches(chord, *key.key); });
}

const ActionRow* HotkeyManager::findMatchingAction(const KeyChord& chord, ActionPart part) const
{
    for (const ActionRow& row : actionTable()) {
        if (row.part == part && matchesRow(chord, row))
            return &row;
    }
    return nullptr;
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
