/*
 * Turns the token stream of one document into Word paragraphs and runs, then saves them to a file
 * or joins their XML into package bytes. Both ways start from build, so a change there reaches the
 * saved file and the bytes alike.
 */
#include "export/DocxTextExporter.h"

#include <ctime>

#include "data/Text.h"
#include "data/TextEventStream.h"
#include "export/DocxPackage.h"
#include "utils/StringConversion.h"

DocxBuilder DocxTextExporter::build(const std::shared_ptr<Document>& document)
{
    DocxBuilder builder;
    TextEventStream stream(document, TextEventStream::TIMESTAMP_DISPLAY_TEXT);
    for (const DocumentToken& token : stream.getTokens()) {
        if (token.isParagraphStart())
            builder.newStyledParagraph("qvStandard");
        // The two checks are independent, so a token that meets both opens its paragraph first and
        // the break lands inside it.
        if (token.isNewline())
            builder.addLineBreak();
        // Just the low eight bits of the style pass the mask; higher ones do not reach the
        // builder.
        builder.addFormattedText(utf8FromWString(token.getText()), static_cast<std::uint8_t>(token.getStyle() & 0xFF));
    }
    // A last paragraph that received no run would end the file with an empty
    // line the text does not have.
    if (builder.isLastParagraphEmpty() && !builder.paragraphs().empty())
        builder.removeLastParagraph();
    return builder;
}

void DocxTextExporter::exportText(const std::shared_ptr<Text>& text, const std::filesystem::path& target)
{
    exportDocument(std::static_pointer_cast<Document>(text), target);
}

void DocxTextExporter::exportDocument(const std::shared_ptr<Document>& document, const std::filesystem::path& target)
{
    build(document).save(target);
}

std::string DocxTextExporter::packageBytes(const std::shared_ptr<Document>& document)
{
    const DocxBuilder builder = build(document);
    std::string body;
    for (const DocxParagraph& paragraph : builder.paragraphs())
        body += paragraph.xml();
    return docxPackageBytes(body, std::time(nullptr));
}
