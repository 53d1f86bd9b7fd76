// The interface through which every docx export describes its document: a
// sequence of paragraphs made of formatted text runs, with titles, headings,
// memo and comment paragraphs, line breaks and page breaks.
#pragma once

#include <cstdint>
#include <string>

// Style flags of a text run. Bold to strikethrough are the model's own style
// flags, so a text's styles pass through unchanged; the highlight is added by
// the exports for commented text.
namespace RunStyle {
inline constexpr std::uint8_t BOLD = 1;
inline constexpr std::uint8_t ITALIC = 2;
inline constexpr std::uint8_t UNDERLINE = 4;
inline constexpr std::uint8_t STRIKETHROUGH = 8;
inline constexpr std::uint8_t HIGHLIGHT = 16;
} // namespace RunStyle

// All text is UTF-8. Every operation returns the builder, so calls chain.
class DocumentBuilder {
public:
    virtual ~DocumentBuilder() = default;

    // A run without formatting; an empty text writes nothing.
    virtual DocumentBuilder& addText(const std::string& text) = 0;
    // A run with the RunStyle flags; an empty text writes nothing.
    virtual DocumentBuilder& addFormattedText(const std::string& text, std::uint8_t flags) = 0;
    // Starts a new plain paragraph whose first run is a page break.
    virtual DocumentBuilder& addPageBreak() = 0;
    virtual DocumentBuilder& newParagraph() = 0;
    virtual DocumentBuilder& newMemoParagraph() = 0;
    virtual DocumentBuilder& newCommentParagraph() = 0;
    virtual DocumentBuilder& addLineBreak() = 0;
    // Writes the text (even empty) into the current paragraph, makes it the
    // title, then starts a new plain paragraph.
    virtual DocumentBuilder& addTitle(const std::string& text) = 0;
    virtual DocumentBuilder& addSubtitle(const std::string& text) = 0;
    // Starts a heading paragraph of level 1 to 4 (0 counts as 1, above 4 as 4)
    // holding the text; what is added next lands in the heading paragraph.
    virtual DocumentBuilder& addHeading(const std::string& text, std::uint8_t level) = 0;

protected:
    DocumentBuilder() = default;
    DocumentBuilder(const DocumentBuilder&) = default;
    DocumentBuilder(DocumentBuilder&&) = default;
    DocumentBuilder& operator=(const DocumentBuilder&) = default;
    DocumentBuilder& operator=(DocumentBuilder&&) = default;
};
