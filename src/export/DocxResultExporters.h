// The whole-project Word documents: the code system (the code tree, then a
// chapter per code with its memo and every passage coded with it, quoted with
// its place) and the memos and comments (of texts, in texts, of codes, of
// groups). Each run writes a complete document.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/DocxBuilder.h"
#include "export/DocxPassageWriter.h"

class Code;
class Project;

class DocxCodesystemExporter {
public:
    explicit DocxCodesystemExporter(std::shared_ptr<Code> rootCode);

    // Throws ExportError (or the model's error) when the document cannot be
    // written.
    void run(const std::filesystem::path& target);
    // The document of the last run, before it is saved.
    DocxBuilder build();
    // Whether a written memo's paragraph table did not match its content.
    bool hasWarning() const { return warning; }

private:
    void writeCodeSystemEntry(const std::shared_ptr<Code>& code, int depth);
    void writeSubcodes(const std::shared_ptr<Code>& code, std::vector<std::string>& path);
    void writeCodeDetails(const std::shared_ptr<Code>& code);
    void writeCodings(const std::shared_ptr<Code>& code);

    DocxBuilder builder;
    bool warning = false;
    std::shared_ptr<Code> rootCode;
    DocxPassageWriter passages;
};

class DocxMemosExporter {
public:
    explicit DocxMemosExporter(std::shared_ptr<Project> project);

    void run(const std::filesystem::path& target);
    DocxBuilder build();
    bool hasWarning() const { return warning; }

private:
    void writeSubcodeMemos(const std::shared_ptr<Code>& code, std::vector<std::string>& path);

    std::shared_ptr<Project> project;
    DocxBuilder builder;
    DocxPassageWriter passages;
    bool warning = false;
};
