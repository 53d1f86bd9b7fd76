/*
 * Opens the media module with dlopen and gives either its entry function or the reason there is
 * none, looked up once per process beside the running program.
 */
#include "gui/MediaModule.h"

#include <wx/filename.h>

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

MediaModule openMediaModule(const wxString& folder)
{
    MediaModule module;
    const wxString path = wxFileName(folder, MediaModule::fileName).GetFullPath();
    // Never closed: the toolkit keeps the classes the module registered.
    void* handle = ::dlopen(path.utf8_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's functions at the open, so an undefined one fails here and not
    // in a later call.
    if (!handle) {
        // The loader's message names the file itself, mostly.
        const char* said = ::dlerror();
        const wxString reason = said ? wxString::FromUTF8(said) : wxString("cannot be opened");
        module.problem = reason.StartsWith(path + ": ") ? reason : path + ": " + reason;
        return module;
    }
    module.create = reinterpret_cast<decltype(module.create)>(::dlsym(handle, MediaModule::entryName));
    if (!module.create)
        module.problem = path + ": no " + MediaModule::entryName;
    return module;
}

const MediaModule& programMediaModule()
{
    // Initialised once, so a failure is kept too: a module put in place later is found only after
    // a restart.
    static const MediaModule module = [] {
        std::error_code failed;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
        if (failed) {
            MediaModule none;
            none.problem = "the program's folder is unknown: " + wxString::FromUTF8(failed.message());
            return none;
        }
        // The link gives an absolute path, so the working directory plays no part.
        return openMediaModule(wxString::FromUTF8(program.parent_path().string()));
    }();
    return module;
}
