/*
 * Turns a LimitError into a localised sentence: the bound picks a text key, and the entry name and
 * the limit replace the placeholders of the text looked up.
 */
#include "import/ImportLimits.h"

#include "data/TextLookup.h"
#include "utils/StringConversion.h"

namespace qv::import {

namespace {

void fill(std::wstring& text, const wchar_t* placeholder, const std::wstring& value)
{
    // Only the first occurrence is replaced; a text without the placeholder stays as it is.
    const std::wstring mark(placeholder);
    if (const auto at = text.find(mark); at != std::wstring::npos)
        text.replace(at, mark.size(), value);
}

} // namespace

std::wstring limitText(const LimitError& error)
{
    const wchar_t* key = nullptr;
    std::size_t shown = error.limit();
    // Each new Bound needs a case here, or key reaches lookupText as null. Byte bounds are shown
    // in whole mebibytes, rounded down: 268435456 >> 20 gives 256.
    switch (error.bound()) {
    case Bound::Other: return wstringFromUtf8Lenient(error.what());
    case Bound::FileBytes: key = L"IMPORT_BOUND_FILE_BYTES"; shown >>= 20; break;
    case Bound::Characters: key = L"IMPORT_BOUND_CHARACTERS"; break;
    case Bound::Runs: key = L"IMPORT_BOUND_RUNS"; break;
    case Bound::Styles: key = L"IMPORT_BOUND_STYLES"; break;
    case Bound::XmlDepth: key = L"IMPORT_BOUND_XML_DEPTH"; break;
    case Bound::Entries: key = L"IMPORT_BOUND_ENTRIES"; break;
    case Bound::EntryBytes: key = L"IMPORT_BOUND_ENTRY_BYTES"; shown >>= 20; break;
    case Bound::UnpackedBytes: key = L"IMPORT_BOUND_UNPACKED_BYTES"; shown >>= 20; break;
    }
    std::wstring text = lookupText(key);
    fill(text, L"%ls", wstringFromUtf8Lenient(error.entry()));
    fill(text, L"%s", std::to_wstring(shown));
    return text;
}

} // namespace qv::import
