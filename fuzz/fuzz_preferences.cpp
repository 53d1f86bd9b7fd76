// The preference file on arbitrary bytes: reading never crashes, and what was
// read survives a save and a second read unchanged, so a start never loses or
// alters a setting the last one kept; the second save writes the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "base/PreferenceManager.h"

namespace {

struct Setup {
    wxInitializer wx;
    std::string folder;
    std::string path;

    Setup()
    {
        // Skipped lines are logged as warnings; only errors matter here.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxLog::SetLogLevel(wxLOG_Error);
        char name[] = "/tmp/fuzz_preferences-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        folder = name;
        path = folder + "/prefs.pref";
    }
    ~Setup()
    {
        std::remove(path.c_str());
        ::rmdir(folder.c_str());
    }
};

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool sameValues(const PreferenceManager& a, const PreferenceManager& b)
{
    if (a.getValues().size() != b.getValues().size())
        return false;
    for (const auto& [key, value] : a.getValues()) {
        if (!b.hasKey(key) || b.getString(key) != value)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    {
        std::ofstream out(setup.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush())
            std::abort();
    }
    const wxString path = wxString::FromUTF8(setup.path);
    PreferenceManager first(path);
    if (!first.Load())
        return 0;
    if (!first.save())
        std::abort();
    const std::string saved = fileBytes(setup.path);
    PreferenceManager second(path);
    if (!second.Load() || !sameValues(first, second))
        std::abort();
    if (!second.save() || fileBytes(setup.path) != saved)
        std::abort();
    return 0;
}
