// Every text of a project in one zip package: one file per text, written by
// the text exporter given (Word or RTF) and named after the text's title.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class Project;
class TextExporter;

class AllTextsExporter {
public:
    explicit AllTextsExporter(std::shared_ptr<TextExporter> writer);

    // Writes the package of the project's texts, in list order, to target;
    // each text's file is written into workFolder first. Throws ExportError
    // (or the writer's error) when a text or the package cannot be written.
    void run(const std::shared_ptr<Project>& project, const std::filesystem::path& target,
             const std::filesystem::path& workFolder) const;

    // Longest entry name, in UTF-8 bytes: what ext4 and most other file
    // systems take as one name, so every entry can be unpacked.
    static constexpr std::size_t MAX_ENTRY_NAME_BYTES = 255;

    // The file name of the text at number (from 1) in the package: the
    // number, " - ", the title made safe (safeFileName: no separators,
    // controls or bidirectional controls) and cut so that the whole name
    // stays within MAX_ENTRY_NAME_BYTES ("Text" for an empty one), the
    // extension. The number keeps texts of one title apart.
    static std::string entryName(int number, const std::wstring& title, const std::string& extension);

private:
    std::shared_ptr<TextExporter> writer;
};
