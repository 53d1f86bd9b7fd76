// The project reader on arbitrary bytes: it must never crash or hang; a failed
// load must name its reason and leave the project empty; and a loaded project
// must save as a valid document that loads back and, unless a media path may
// have been resolved against the folder, saves the same again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"

namespace {

struct Setup {
    wxInitializer wx;
    XmlLibraryScope xml;
    std::string path;

    Setup()
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxLog::SetLogLevel(wxLOG_Error);
        // The reader reports problems on standard output; libFuzzer speaks on
        // standard error.
        if (!std::freopen("/dev/null", "w", stdout))
            std::abort();
        char name[] = "/tmp/fuzz_project_reader-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            std::abort();
        ::close(fd);
        path = name;
    }
    ~Setup() { std::remove(path.c_str()); }
};

bool hasMediaPaths(const Project::Ptr& project)
{
    for (const auto& text : DocumentRegistry::getDocuments(project))
        if (!text->getMediaPath().empty())
            return true;
    return false;
}

bool isEmpty(const Project::Ptr& project)
{
    return CodeRegistry::getCodes(project).empty() && DocumentRegistry::getAllDocuments(project).empty() &&
           GroupRegistry::getGroups(project).empty();
}

// Loads the file into a new project; the project is closed again by the caller.
Project::Ptr loadFile(const std::string& path, bool& ok)
{
    Project::Ptr project = ProjectRegistry::createProject();
    QvProjectLoader loader(project);
    ok = loader.load(wxString::FromUTF8(path));
    if (!ok && (loader.getErrorMessage().empty() || !isEmpty(project)))
        std::abort();
    return project;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    writeFile(setup.path, std::string(reinterpret_cast<const char*>(data), size));
    bool ok = false;
    const Project::Ptr project = loadFile(setup.path, ok);
    if (ok) {
        const std::string saved = ProjectXmlWriter(project).writeProject();
        writeFile(setup.path, saved);
        const Project::Ptr again = loadFile(setup.path, ok);
        if (!ok || (!hasMediaPaths(project) && ProjectXmlWriter(again).writeProject() != saved))
            std::abort();
        ProjectRegistry::closeProject(again);
    }
    ProjectRegistry::closeProject(project);
    return 0;
}
