#include "base/PreferenceManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <mutex>

#include <wx/log.h>
#include <wx/strconv.h>

#include "utils/AtomicFile.h"
#include "utils/StringConversion.h"

namespace {

// A settings file is a few kilobytes. The limits keep a damaged or hostile
// file from exhausting memory; anything beyond them is not a settings file.
constexpr std::size_t maxFileBytes = 16 * 1024 * 1024;
constexpr std::size_t maxLineChars = 1024 * 1024;

// File form of a key or value: backslash, LF and CR are escaped so that a
// value with a line break stays on its line. Text without them is written as
// it is, so files of plain values read the same as ever.
std::wstring escapeForFile(const wxString& text)
{
    std::wstring out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wchar_t c = *it;
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Undoes escapeForFile. Any other backslash sequence is kept as it stands.
wxString unescapeFromFile(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\\' && i + 1 < text.size()) {
            const wchar_t next = text[i + 1];
            if (next == L'\\' || next == L'n' || next == L'r') {
                out += next == L'\\' ? L'\\' : (next == L'n' ? L'\n' : L'\r');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return wxString(out);
}

// Splits at LF, CR LF and CR; a last line without an end counts.
template <typename String>
std::vector<String> splitLines(const String& text)
{
    std::vector<String> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool startsWith(const std::string& bytes, std::initializer_list<unsigned char> prefix)
{
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

// Decodes a file marked as UTF-16 or UTF-32 by its byte-order mark; false
// when it is not marked so. A marked file that does not decode gives no lines.
bool decodeMarkedWideFile(const std::string& bytes, std::vector<std::wstring>& lines, bool& ok)
{
    std::unique_ptr<wxMBConv> conv;
    std::size_t bom = 0;
    if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
        conv = std::make_unique<wxMBConvUTF32LE>();
        bom = 4;
    } else if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
        conv = std::make_unique<wxMBConvUTF32BE>();
        bom = 4;
    } else if (startsWith(bytes, {0xFF, 0xFE})) {
        conv = std::make_unique<wxMBConvUTF16LE>();
        bom = 2;
    } else if (startsWith(bytes, {0xFE, 0xFF})) {
        conv = std::make_unique<wxMBConvUTF16BE>();
        bom = 2;
    } else {
        return false;
    }
    const wxWCharBuffer wide = conv->cMB2WC(bytes.data() + bom, bytes.size() - bom, nullptr);
    ok = wide.data() != nullptr;
    if (ok)
        lines = splitLines(std::wstring(wide.data(), wide.length()));
    // The toolkit hands on UTF-32 values that are no characters (surrogates,
    // values past U+10FFFF); a line holding one is skipped as a line of
    // invalid UTF-8 is, rather than stored mangled and saved otherwise.
    for (std::wstring& line : lines) {
        const bool invalid = std::any_of(line.begin(), line.end(), [](wchar_t c) {
            const auto code = static_cast<std::uint32_t>(c);
            return (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
        });
        if (invalid)
            line.clear();
    }
    return true;
}

std::unique_ptr<PreferenceManager>& storeSlot(int which)
{
    // Leaked on purpose at exit: windows and workers may still look texts up
    // while static objects are being destroyed.
    static std::unique_ptr<PreferenceManager>* slots = new std::unique_ptr<PreferenceManager>[2]{
        std::make_unique<PreferenceManager>(wxString()), std::make_unique<PreferenceManager>(wxString())};
    return slots[which];
}

} // namespace

PreferenceManager::PreferenceManager(const wxString& filePath) : m_values(100), m_defaults(100), m_filePath(filePath) {}

PreferenceManager::~PreferenceManager()
{
    std::unique_lock lock(m_observerLock);
    m_observers.clear();
}

PreferenceManager& PreferenceManager::preferences()
{
    return *storeSlot(0);
}

PreferenceManager& PreferenceManager::texts()
{
    return *storeSlot(1);
}

void PreferenceManager::setPreferences(std::unique_ptr<PreferenceManager> store)
{
    if (store)
        storeSlot(0) = std::move(store);
}

void PreferenceManager::setTexts(std::unique_ptr<PreferenceManager> store)
{
    if (store)
        storeSlot(1) = std::move(store);
}

bool PreferenceManager::Load()
{
    wxLogMessage("Try to load preferences from %s", m_filePath);
    std::string bytes;
    switch (readWholeFile(utf8FromWx(m_filePath), maxFileBytes, bytes)) {
    case ReadResult::Ok: break;
    case ReadResult::Missing: wxLogWarning("File doesn't exist: %s", m_filePath); return false;
    case ReadResult::Failed:
    case ReadResult::TooLarge: wxLogWarning("Opening failed: %s", m_filePath); return false;
    }

    std::vector<std::wstring> lines;
    bool decoded = true;
    if (!decodeMarkedWideFile(bytes, lines, decoded)) {
        if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
            bytes.erase(0, 3);
        int lineNumber = 0;
        for (const std::string& line : splitLines(bytes)) {
            ++lineNumber;
            if (isValidUtf8(line)) {
                lines.push_back(wstringFromUtf8(line));
            } else {
                // Keep the default rather than store a mangled value.
                wxLogWarning("Line %d of %s is not valid UTF-8 and was skipped", lineNumber, m_filePath);
                lines.emplace_back();
            }
        }
    }
    if (!decoded) {
        wxLogWarning("Opening failed: %s", m_filePath);
        return false;
    }

    for (const std::wstring& line : lines) {
        if (line.size() > maxLineChars) {
            wxLogWarning("An overlong line of %s was skipped", m_filePath);
            continue;
        }
        const std::size_t equals = line.find(L'=');
        const std::wstring key = line.substr(0, equals);
        if (key.empty())
            continue;
        const std::wstring value = equals == std::wstring::npos ? std::wstring() : line.substr(equals + 1);
        m_values[unescapeFromFile(key)] = unescapeFromFile(value);
    }
    wxLogMessage("Preferences loaded from %s", m_filePath);
    return true;
}

bool PreferenceManager::save()
{
    if (m_filePath.empty())
        return true;
    std::vector<std::wstring> lines;
    lines.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
        lines.push_back(escapeForFile(key) + L"=" + escapeForFile(value));
    std::sort(lines.begin(), lines.end());

    std::string bytes;
    for (const std::wstring& line : lines) {
        bytes += utf8FromWString(line);
        bytes += "\r\n";
    }
    // A first key that begins with U+FEFF would be read as a byte-order mark
    // and lose it: a mark in front keeps it.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.insert(0, "\xEF\xBB\xBF");
    std::string error;
    if (!writeFileAtomically(utf8FromWx(m_filePath), bytes, error)) {
        wxLogError("ERROR: Saving %s failed: %s", m_filePath, wxString::FromUTF8(error));
        return false;
    }
    return true;
}

wxString PreferenceManager::getString(const wxString& key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? wxString() : it->second;
}

bool PreferenceManager::getBool(const wxString& key) const
{
    return getInt(key) == 1;
}

int PreferenceManager::getInt(const wxString& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return 0;
    const long value = std::wcstol(it->second.wc_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

wxString PreferenceManager::getDefault(const wxString& key) const
{
    const auto it = m_defaults.find(key);
    return it == m_defaults.end() ? wxString() : it->second;
}

bool PreferenceManager::hasKey(const wxString& key) const
{
    return m_values.find(key) != m_values.end();
}

wxString PreferenceManager::getKeyForValue(const wxString& text) const
{
    for (const auto& [key, value] : m_values) {
        if (value == text)
            return key;
    }
    return wxString();
}

void PreferenceManager::set(const wxString& key, const wxString& value)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        it = m_values.insert(ValueMap::value_type(key, wxString())).first;
    if (it->second == value)
        return;
    it->second = value;
    notifyObservers(key, PreferenceChange::Set);
    save();
}

void PreferenceManager::setBool(const wxString& key, bool value)
{
    set(key, value ? L"1" : L"0");
}

void PreferenceManager::setInt(const wxString& key, int value)
{
    set(key, wxString::Format("%d", value));
}

void PreferenceManager::setText(const wxString& key, const wchar_t* value)
{
    set(key, value ? wxString(value) : wxString());
}

void PreferenceManager::setDefault(const wxString& key, const wxString& value, bool resettable)
{
    m_values[key] = value;
    m_defaults[key] = value;
    if (resettable)
        m_resettableKeys.push_back(key);
    notifyObservers(key, PreferenceChange::Set);
}

void PreferenceManager::setDefaultBool(const wxString& key, bool value, bool resettable)
{
    setDefault(key, value ? L"1" : L"0", resettable);
}

void PreferenceManager::setDefaultInt(const wxString& key, int value, bool resettable)
{
    setDefault(key, wxString::Format("%d", value), resettable);
}

void PreferenceManager::setDefaultText(const wxString& key, const wchar_t* value, bool resettable)
{
    setDefault(key, value ? wxString(value) : wxString(), resettable);
}

void PreferenceManager::remove(const wxString& key)
{
    const wxString keyCopy(key); // the argument may live in the map
    m_values.erase(keyCopy);
    notifyObservers(keyCopy, PreferenceChange::Removed);
}

void PreferenceManager::overlayValues(const ValueMap& values)
{
    for (const auto& [key, value] : values)
        m_values[key] = value;
}

void PreferenceManager::removeListedKeys()
{
    const std::vector<wxString> keys = m_hintKeys;
    for (const wxString& key : keys)
        remove(key);
}

void PreferenceManager::resetToDefault(const wxString& key)
{
    if (key.empty())
        return;
    const wxString keyCopy(key);
    const wxString current = m_values[keyCopy];
    const wxString defaultValue = m_defaults[keyCopy];
    if (current != defaultValue)
        set(keyCopy, defaultValue);
}

void PreferenceManager::resetAllToDefaults()
{
    const std::vector<wxString> keys = m_resettableKeys;
    for (const wxString& key : keys)
        resetToDefault(key);
}

void PreferenceManager::addObserver(PreferenceObserver* observer, const wxString& key)
{
    {
        std::unique_lock lock(m_observerLock);
        m_observers.emplace(key, Registration{observer, m_nextRegistration++});
    }
    m_subscriptionSource.join(observer->subscriptions(), [this, observer] { removeObserverAllKeys(observer); });
}

void PreferenceManager::removeObserver(PreferenceObserver* observer, const wxString& key)
{
    std::unique_lock lock(m_observerLock);
    auto [first, last] = m_observers.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second.observer == observer) {
            m_observers.erase(it);
            return;
        }
    }
}

void PreferenceManager::removeObserverAllKeys(PreferenceObserver* observer)
{
    std::unique_lock lock(m_observerLock);
    std::erase_if(m_observers, [observer](const auto& entry) { return entry.second.observer == observer; });
}

bool PreferenceManager::isRegistered(const wxString& key, std::uint64_t id) const
{
    std::shared_lock lock(m_observerLock);
    auto [first, last] = m_observers.equal_range(key);
    return std::any_of(first, last, [id](const auto& entry) { return entry.second.id == id; });
}

void PreferenceManager::notifyObservers(const wxString& key, PreferenceChange kind)
{
    const wxString keyCopy(key);
    std::vector<Registration> snapshot;
    {
        std::shared_lock lock(m_observerLock);
        auto [first, last] = m_observers.equal_range(keyCopy);
        for (auto it = first; it != last; ++it)
            snapshot.push_back(it->second);
    }
    // No lock is held while an observer runs, so it may add or remove
    // observers; one removed meanwhile is not called any more.
    for (const Registration& registration : snapshot) {
        if (isRegistered(keyCopy, registration.id))
            registration.observer->preferenceChanged(keyCopy, kind);
    }
}
