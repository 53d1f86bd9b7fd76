// One WordprocessingML paragraph of a DocxBuilder: its style, further
// paragraph properties and the XML of its runs in the order they were added.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class DocxParagraph {
public:
    const std::string& styleId() const { return m_styleId; }
    const std::string& properties() const { return m_properties; }
    // True while no run has been written; style and properties do not count.
    bool isEmpty() const { return m_runs.empty(); }
    // <w:p> with a <w:pPr> naming the style, the properties, then the runs.
    std::string xml() const;

    void setStyle(std::string styleId) { m_styleId = std::move(styleId); }
    // Raw paragraph-property XML, written unescaped after the style reference.
    void appendProperties(const std::string& xml) { m_properties += xml; }
    // A run of the text with the RunStyle flags, written even when the text is
    // empty. Characters that XML cannot hold are left out (invalid UTF-8 and
    // lone surrogates become U+FFFD), so the part always parses.
    void addRun(const std::string& text, std::uint8_t flags);
    void addLineBreak();
    void addTab();
    void addPageBreak();

private:
    std::string m_runs;
    std::string m_properties;
    std::string m_styleId = "qvStandard";
};
