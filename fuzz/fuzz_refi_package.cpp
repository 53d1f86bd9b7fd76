// The REFI-QDA reader on arbitrary bytes, taken as a package when they start
// like a zip archive and as a project or code book document otherwise: it
// must never crash or hang; a failed load must name its reason and leave the
// project empty; and a loaded project must export as a package that passes
// the carried schema and loads again with as many codes, texts and groups.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "base/PreferenceManager.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/ProjectRegistry.h"
#include "localisation/TextTables.h"
#include "project/RefiProjectLoader.h"
#include "project/RefiWriters.h"
#include "project/XmlDocument.h"

namespace {

struct Setup {
    wxInitializer wx;
    XmlLibraryScope xml;
    std::string folder;
    std::string input;
    std::string output;

    Setup()
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxLog::SetLogLevel(wxLOG_Error);
        // Failures are reported with looked-up lines; without the table they
        // would come out empty and every refusal would look like a fault.
        auto texts = std::make_unique<PreferenceManager>(wxString());
        texts->overlayValues(initEnglishTexts());
        PreferenceManager::setTexts(std::move(texts));
        // The readers report problems on standard output; libFuzzer speaks on
        // standard error.
        if (!std::freopen("/dev/null", "w", stdout))
            std::abort();
        char name[] = "/tmp/fuzz_refi_package-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        folder = name;
        input = folder + "/in.qdpx";
        output = folder + "/out.qdpx";
    }
    ~Setup()
    {
        std::remove(input.c_str());
        std::remove(output.c_str());
        ::rmdir(folder.c_str());
    }
};

// Codes, texts and groups; memos without content are not exported.
std::size_t countItems(const Project::Ptr& project)
{
    return CodeRegistry::getCodes(project).size() + DocumentRegistry::getDocuments(project).size()
           + GroupRegistry::getGroups(project).size();
}

// Loads the file; the project is closed again by the caller.
Project::Ptr loadFile(const std::string& path, bool& ok)
{
    RefiProjectLoader loader;
    ok = loader.load(wxString::FromUTF8(path));
    if (!ok && (loader.getErrorMessage().empty() || countItems(loader.getProject()) != 0
                || !DocumentRegistry::getAllDocuments(loader.getProject()).empty()))
        std::abort();
    return loader.getProject();
}

void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush())
        std::abort();
}

} // namespace

// The real packages of other programs (../shared/external/refi-qda/samples,
// given as a second corpus folder) take tens of seconds a run in the
// instrumented build, most of it in the export and its compression, and are
// larger than libFuzzer's default length; these defaults let it mutate them.
// Flags on the command line come later and win.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<char*> arguments;
    static char timeout[] = "-timeout=300";
    static char maxLength[] = "-max_len=262144";
    static char memory[] = "-rss_limit_mb=4096";
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), {timeout, maxLength, memory});
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    writeBytes(setup.input, data, size);
    bool ok = false;
    const Project::Ptr project = loadFile(setup.input, ok);
    if (ok) {
        if (!writeRefiPackage(project, wxString::FromUTF8(setup.output)))
            std::abort();
        const Project::Ptr again = loadFile(setup.output, ok);
        if (!ok || countItems(again) != countItems(project))
            std::abort();
        ProjectRegistry::closeProject(again);
    }
    ProjectRegistry::closeProject(project);
    return 0;
}
