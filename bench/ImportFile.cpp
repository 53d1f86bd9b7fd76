// Imports one .txt, .rtf or .docx file into a new project, as the user's
// import does (reading, building the content with its styles, the import
// command), and prints the length of the text made. The import benchmark runs
// it as a whole process beside the tools a user would otherwise pick.
#include <cstdio>
#include <filesystem>

#include <wx/init.h>
#include <wx/log.h>

#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "import/TextImporter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    wxInitializer initializer;
    wxLog::EnableLogging(false);
    auto project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    TextImporter importer(project, nullptr);
    if (!importer.importFile(std::filesystem::u8path(argv[1])) || !importer.getLastDocument())
        return 1;
    std::printf("%d\n", importer.getLastDocument()->getLength());
    return 0;
}
