// The docx implementation of DocumentBuilder: keeps the document in memory as
// a list of paragraphs and writes it as a docx package on the program's
// template (its styles, embedded fonts, list definition and A4 page).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "export/DocumentBuilder.h"
#include "export/DocxParagraph.h"

class DocxBuilder : public DocumentBuilder {
public:
    DocxBuilder() = default;
    DocxBuilder(const DocxBuilder&) = default;
    DocxBuilder& operator=(const DocxBuilder&) = default;
    // A moved-from builder holds no paragraph and an empty body.
    DocxBuilder(DocxBuilder&& other) noexcept;
    DocxBuilder& operator=(DocxBuilder&& other) noexcept;
    ~DocxBuilder() override = default;

    // The joined paragraph XML of the last save; empty before the first.
    const std::string& body() const { return m_body; }
    const std::vector<DocxParagraph>& paragraphs() const { return m_paragraphs; }
    // True when the current paragraph (or the builder) holds no run yet.
    bool isLastParagraphEmpty() const;

    // Operations that write into the current paragraph start a plain one
    // first when the builder holds none.
    DocxBuilder& addText(const std::string& text) override;
    DocxBuilder& addFormattedText(const std::string& text, std::uint8_t flags) override;
    DocxBuilder& addPageBreak() override;
    DocxBuilder& newParagraph() override;
    DocxBuilder& newMemoParagraph() override;
    DocxBuilder& newCommentParagraph() override;
    DocxBuilder& addLineBreak() override;
    DocxBuilder& addTitle(const std::string& text) override;
    DocxBuilder& addSubtitle(const std::string& text) override;
    DocxBuilder& addHeading(const std::string& text, std::uint8_t level) override;

    // A new paragraph in the given style of the template (e.g. "qvCodesystem").
    DocxBuilder& newStyledParagraph(const std::string& styleId);
    // A new bullet-list paragraph.
    DocxBuilder& newSelectionParagraph();
    DocxBuilder& addTab();
    // Appends raw paragraph-property XML (e.g. <w:jc w:val="right"/>) to the
    // current paragraph.
    DocxBuilder& addParagraphProperties(const std::string& xml);
    // Drops the current paragraph; the one before becomes current.
    DocxBuilder& removeLastParagraph();

    // Writes the docx package to target, replacing an existing file only once
    // the whole package is written (through a temporary file beside it).
    // Refreshes body(); the paragraphs stay. Throws ExportError on failure,
    // leaving any existing target as it was.
    void save(const std::filesystem::path& target);

private:
    DocxParagraph& current();
    DocxBuilder& addTitled(const std::string& text, const char* styleId);

    std::string m_body;
    std::vector<DocxParagraph> m_paragraphs;
};
