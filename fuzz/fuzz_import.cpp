// The whole import of one file on arbitrary bytes: the reader (a docx when
// the bytes start like a zip archive, an rtf when they start like one, a
// plain text otherwise), the content it gives and the command that makes the
// text. It must never crash or hang; a refused file must be reported and
// leave the project as it was; an imported one must be one text that one undo
// takes back and one redo brings back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "base/PreferenceManager.h"
#include "commands/CommandStack.h"
#include "commands/PromptContext.h"
#include "commands/TimestampPrompt.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "import/ImportMessages.h"
#include "import/TextImporter.h"
#include "localisation/TextTables.h"

namespace {

class CountedMessages : public ImportMessages {
public:
    void showFileError(const wxString& message) override
    {
        if (message.empty())
            std::abort();
        ++shown;
    }
    void showNotice(const wxString& message) override
    {
        if (message.empty())
            std::abort();
    }
    int shown = 0;
};

// Every recognised form of time stamps is converted, so the conversion runs
// on what the readers give.
class AlwaysYes : public TimestampPatternPrompt {
public:
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

struct Setup {
    wxInitializer wx;
    CountedMessages messages;
    PromptContext prompts;
    std::filesystem::path folder;

    Setup()
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxLog::SetLogLevel(wxLOG_Error);
        if (!std::freopen("/dev/null", "w", stdout))
            std::abort();
        auto texts = std::make_unique<PreferenceManager>(wxString());
        texts->overlayValues(initEnglishTexts());
        PreferenceManager::setTexts(std::move(texts));
        prompts.importMessages = &messages;
        prompts.timestampPattern = std::make_shared<AlwaysYes>();
        char name[] = "/tmp/fuzz_import-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        folder = name;
    }
    ~Setup()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const char* extensionOf(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "PK")
        return "in.docx";
    if (bytes.substr(0, 5) == "{\\rtf")
        return "in.rtf";
    return "in.txt";
}

std::wstring contentOfOnlyText(const Project::Ptr& project)
{
    const auto texts = DocumentRegistry::getDocuments(project);
    if (texts.size() != 1)
        std::abort();
    return texts.front()->getContent();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path path = setup.folder / extensionOf(bytes);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            std::abort();
    }
    const Project::Ptr project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    setup.messages.shown = 0;
    TextImporter importer(project, nullptr);
    if (importer.importFile(path)) {
        if (setup.messages.shown != 0)
            std::abort();
        const std::wstring content = contentOfOnlyText(project);
        CommandStack::undoProject(project);
        if (!DocumentRegistry::getAllDocuments(project).empty())
            std::abort();
        CommandStack::redoProject(project);
        if (contentOfOnlyText(project) != content)
            std::abort();
    } else if (setup.messages.shown != 1 || !DocumentRegistry::getAllDocuments(project).empty()) {
        std::abort();
    }
    CommandStack::remove(project);
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
    return 0;
}
