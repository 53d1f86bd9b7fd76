// Exporters that write one text, or one document (a text's or a memo's
// content), to one file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class Document;
class Text;

class TextExporter {
public:
    virtual ~TextExporter() = default;
    // Throws on failure, leaving any existing target as it was.
    virtual void exportText(const std::shared_ptr<Text>& text, const std::filesystem::path& target) = 0;
    // The extension of the files written, with its full stop.
    virtual std::string getExtension() const = 0;
};

class DocumentExporter {
public:
    virtual ~DocumentExporter() = default;
    // Throws on failure, leaving any existing target as it was.
    virtual void exportDocument(const std::shared_ptr<Document>& document, const std::filesystem::path& target) = 0;
    virtual std::string getExtension() const = 0;
};
