/*
 * Exports a project's texts one by one into a work folder, packs them into a zip at the target and
 * deletes the work files. The format is the writer's, which also supplies the extension. run
 * numbers the texts from 1, and entryName uses that number to keep entries with equal titles
 * apart.
 */
#include "export/AllTextsExporter.h"

#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "export/ExportError.h"
#include "export/TextExporter.h"
#include "export/ZipUnixEntries.h"
#include "utils/FileNames.h"
#include "utils/StringConversion.h"

#include <Poco/DateTime.h>
#include <Poco/Exception.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

#include <algorithm>
#include <fstream>
#include <vector>

AllTextsExporter::AllTextsExporter(std::shared_ptr<TextExporter> writer) : writer(std::move(writer)) {}

std::string AllTextsExporter::entryName(int number, const std::wstring& title, const std::string& extension)
{
    const std::string prefix = std::to_string(number) + " - ";
    // The inner min keeps the unsigned subtraction from wrapping. For number 12 and ".docx" the
    // prefix and extension take 5 bytes each, so the title gets the maximum less 10.
    const std::size_t room = MAX_ENTRY_NAME_BYTES - std::min(MAX_ENTRY_NAME_BYTES, prefix.size() + extension.size());
    std::wstring cleaned = safeFileName(title, room);
    // A title with nothing but spaces left becomes "Text", as in "3 - Text.docx".
    if (cleaned.find_first_not_of(L' ') == std::wstring::npos)
        cleaned = L"Text";
    return prefix + utf8FromWString(cleaned) + extension;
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
        int number = 0;
        std::vector<std::filesystem::path> files;
        for (const auto& text : DocumentRegistry::getDocuments(project)) {
            const std::string name = entryName(++number, text->getTitle(), writer->getExtension());
            // Numbered files: a title may hold characters the work folder refuses.
            const std::filesystem::path file = workFolder / ("text" + std::to_string(number) + writer->getExtension());
            writer->exportText(text, file);
            // The entry name is parsed by Unix path rules on every platform.
            zip.addFile(Poco::Path(file.string()), Poco::Path(name, Poco::Path::PATH_UNIX));
            files.push_back(file);
        }
        // Writes the zip's directory, so it has to come before the stream is closed.
        zip.close();
        // Copies of the user's texts do not stay behind once they are packed.
        for (const auto& file : files) {
            // A file that cannot be deleted does not fail an export that is already packed.
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    } catch (const Poco::Exception& error) {
        throw ExportError("The package could not be assembled: " + error.displayText());
    }
    // Closing flushes the buffer, and the stream keeps its error state, so the check below also
    // catches earlier failed writes.
    out.close();
    if (!out)
        throw ExportError("The package could not be written completely: " + target.string());
    // Works on the file by its path, so the stream must be closed by now.
    markEntriesMadeOnUnix(target);
}
