// One text or memo as a Word document holding the text alone: its paragraphs,
// line breaks and character formatting, time marks as their display text; no
// title, codings, comments or memos. Keeps no state between calls.
#pragma once

#include "export/DocxBuilder.h"
#include "export/TextExporter.h"

class DocxTextExporter : public TextExporter, public DocumentExporter {
public:
    void exportText(const std::shared_ptr<Text>& text, const std::filesystem::path& target) override;
    // Throws ExportError when the file cannot be written.
    void exportDocument(const std::shared_ptr<Document>& document, const std::filesystem::path& target) override;
    std::string getExtension() const override { return ".docx"; }

    // The document built for the content, before it is saved.
    static DocxBuilder build(const std::shared_ptr<Document>& document);
    // The bytes of the docx file exportDocument would write; for packages
    // that hold the file. Throws ExportError.
    static std::string packageBytes(const std::shared_ptr<Document>& document);
};
