#include "export/AllTextsExporter.h"

#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "export/ExportError.h"
#include "export/TextExporter.h"
#include "utils/StringConversion.h"

#include <Poco/DateTime.h>
#include <Poco/Exception.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

#include <fstream>

AllTextsExporter::AllTextsExporter(std::shared_ptr<TextExporter> writer) : writer(std::move(writer)) {}

std::string AllTextsExporter::entryName(const std::wstring& title, const std::string& extension,
                                        std::set<std::string>& taken)
{
    std::wstring cleaned;
    for (const wchar_t c : title) {
        const bool refused = c < 0x20 || c == 0x7f || std::wstring_view(L"/\\:*?\"<>|").find(c) != std::wstring_view::npos;
        cleaned.push_back(refused ? L'_' : c);
    }
    // Names of only dots would climb out of the folder an unpacker writes to;
    // a leading "~" reads as the home folder.
    if (cleaned.find_first_not_of(L". ") == std::wstring::npos)
        cleaned = L"Text";
    if (cleaned.front() == L'~')
        cleaned.front() = L'_';
    const std::string base = utf8FromWString(cleaned);
    std::string name = base + extension;
    for (int number = 2; taken.count(name); ++number)
        name = base + " (" + std::to_string(number) + ")" + extension;
    taken.insert(name);
    return name;
}

void AllTextsExporter::run(const std::shared_ptr<Project>& project, const std::filesystem::path& target,
                           const std::filesystem::path& workFolder) const
{
    std::filesystem::create_directories(workFolder);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out)
        throw ExportError("The package cannot be written: " + target.string());
    try {
        Poco::Zip::Compress zip(out, true);
        std::set<std::string> taken;
        int index = 0;
        for (const auto& text : DocumentRegistry::getDocuments(project)) {
            const std::string name = entryName(text->getTitle(), writer->getExtension(), taken);
            // Numbered files: a title may hold characters the work folder refuses.
            const std::filesystem::path file = workFolder / ("text" + std::to_string(++index) + writer->getExtension());
            writer->exportText(text, file);
            zip.addFile(Poco::Path(file.string()), Poco::Path(name, Poco::Path::PATH_UNIX));
        }
        zip.close();
    } catch (const Poco::Exception& error) {
        throw ExportError("The package could not be assembled: " + error.displayText());
    }
    out.flush();
    if (!out)
        throw ExportError("The package could not be written completely: " + target.string());
}
