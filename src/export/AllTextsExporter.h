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

    // The file name of the text at number (from 1) in the package: the
    // number, " - ", the title with the characters that file systems or zip
    // tools refuse replaced by "_" ("Text" for an empty one), the extension.
    // The number keeps texts of one title apart.
    static std::string entryName(int number, const std::wstring& title, const std::string& extension);

private:
    std::shared_ptr<TextExporter> writer;
};
