/*
 * Collects a document in memory as a list of paragraphs and turns it into a docx file on demand.
 * Text operations write into the last paragraph of the list, which current() creates when there is
 * none; paragraph operations append a new one and so move that target. Nothing reaches the disk
 * until save joins the XML of the paragraphs, lets docxPackageBytes put it into the template and
 * writes the resulting bytes.
 */
#include "export/DocxBuilder.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "export/DocxPackage.h"
#include "export/ExportError.h"
#include "utils/AtomicFile.h"

// A plain move would leave the source's string valid but with unspecified content; exchanging with
// empty values makes the source certainly empty.
DocxBuilder::DocxBuilder(DocxBuilder&& other) noexcept
    : DocumentBuilder(std::move(other)),
      m_body(std::exchange(other.m_body, {})),
      m_paragraphs(std::exchange(other.m_paragraphs, {}))
{
}

DocxBuilder& DocxBuilder::operator=(DocxBuilder&& other) noexcept
{
    if (this != &other) {
        m_body = std::exchange(other.m_body, {});
        m_paragraphs = std::exchange(other.m_paragraphs, {});
    }
    return *this;
}

bool DocxBuilder::isLastParagraphEmpty() const
{
    return m_paragraphs.empty() || m_paragraphs.back().isEmpty();
}

// The reference is good only until the next paragraph is appended, because the vector may then
// move its elements.
DocxParagraph& DocxBuilder::current()
{
    if (m_paragraphs.empty())
        m_paragraphs.emplace_back();
    return m_paragraphs.back();
}

DocxBuilder& DocxBuilder::addText(const std::string& text)
{
    return addFormattedText(text, 0);
}

DocxBuilder& DocxBuilder::addFormattedText(const std::string& text, std::uint8_t flags)
{
    // Tested before current() is called, so an empty text does not even create the first
    // paragraph.
    if (!text.empty())
        current().addRun(text, flags);
    return *this;
}

DocxBuilder& DocxBuilder::addPageBreak()
{
    newParagraph();
    current().addPageBreak();
    return *this;
}

DocxBuilder& DocxBuilder::newParagraph()
{
    return newStyledParagraph("qvStandard");
}

DocxBuilder& DocxBuilder::newMemoParagraph()
{
    return newStyledParagraph("qvMemo");
}

DocxBuilder& DocxBuilder::newCommentParagraph()
{
    return newStyledParagraph("qvKommentar");
}

DocxBuilder& DocxBuilder::newSelectionParagraph()
{
    return newStyledParagraph("qvAuswahl");
}

DocxBuilder& DocxBuilder::newStyledParagraph(const std::string& styleId)
{
    m_paragraphs.emplace_back().setStyle(styleId);
    return *this;
}

DocxBuilder& DocxBuilder::addLineBreak()
{
    current().addLineBreak();
    return *this;
}

DocxBuilder& DocxBuilder::addTab()
{
    current().addTab();
    return *this;
}

DocxBuilder& DocxBuilder::addParagraphProperties(const std::string& xml)
{
    current().appendProperties(xml);
    return *this;
}

DocxBuilder& DocxBuilder::addTitled(const std::string& text, const char* styleId)
{
    // Restyles the paragraph already open, so text written there before becomes part of the title.
    // addRun is called directly because addText would skip an empty title. The reference must not
    // be used after newParagraph.
    DocxParagraph& paragraph = current();
    paragraph.addRun(text, 0);
    paragraph.setStyle(styleId);
    return newParagraph();
}

DocxBuilder& DocxBuilder::addTitle(const std::string& text)
{
    return addTitled(text, "Titel");
}

DocxBuilder& DocxBuilder::addSubtitle(const std::string& text)
{
    return addTitled(text, "Untertitel");
}

DocxBuilder& DocxBuilder::addHeading(const std::string& text, std::uint8_t level)
{
    const int clamped = std::clamp<int>(level, 1, 4);
    newStyledParagraph("qvberschrift" + std::to_string(clamped));
    current().addRun(text, 0);
    return *this;
}

DocxBuilder& DocxBuilder::removeLastParagraph()
{
    // pop_back on an empty vector is undefined, so an empty builder is left as it is.
    if (!m_paragraphs.empty())
        m_paragraphs.pop_back();
    return *this;
}

void DocxBuilder::save(const std::filesystem::path& target)
{
    std::string body;
    for (const DocxParagraph& paragraph : m_paragraphs)
        body += paragraph.xml();
    // Set before the file is written, so body() is refreshed even when the write then fails.
    m_body = std::move(body);

    const std::string bytes = docxPackageBytes(m_body, std::time(nullptr));
    std::string error;
    if (!writeFileAtomically(target.string(), bytes, error))
        throw ExportError("Cannot write " + target.string() + ": " + error);
}
