// The real documents written by other programs, and the readings their
// paragraphs and formats must give: shared by the tests of the readers and of
// the importer.
#pragma once

#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace qvtest {

using Paragraphs = std::vector<std::string>;

inline std::filesystem::path docs()
{
    return qvtest::externalDir() / "docs";
}

// Non-empty paragraphs with white space collapsed: paragraph and line-end
// conventions differ between readers, words and their order do not.
inline Paragraphs paragraphsOf(const std::string& text, const std::string& separator)
{
    Paragraphs out;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(separator, at);
        if (end == std::string::npos)
            end = text.size();
        std::istringstream words(text.substr(at, end - at));
        std::string paragraph;
        for (std::string word; words >> word;)
            paragraph += (paragraph.empty() ? "" : " ") + word;
        if (!paragraph.empty())
            out.push_back(paragraph);
        at = end + separator.size();
    }
    return out;
}

// The paragraphs of a UTF-8 reading in which paragraphs end with U+2029 and
// lines with a line feed.
inline Paragraphs paragraphsOfReading(std::string text)
{
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;)
        text.replace(at, 1, "\xE2\x80\xA9");
    return paragraphsOf(text, "\xE2\x80\xA9");
}

// The paragraphs of pandoc's native reading: the Str words of each Para,
// with a space where the reading has one.
inline Paragraphs nativeParagraphs(const std::string& native)
{
    Paragraphs out;
    const std::regex para(R"(Para\s*\[)");
    const std::regex token(R"re(Str "([^"]*)"|Space|SoftBreak|LineBreak)re");
    std::vector<std::size_t> starts;
    for (auto it = std::sregex_iterator(native.begin(), native.end(), para); it != std::sregex_iterator(); ++it)
        starts.push_back(static_cast<std::size_t>(it->position()));
    starts.push_back(native.size());
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const std::string block = native.substr(starts[i], starts[i + 1] - starts[i]);
        std::string paragraph;
        for (auto it = std::sregex_iterator(block.begin(), block.end(), token); it != std::sregex_iterator(); ++it)
            paragraph += (*it)[1].matched ? (*it)[1].str() : " ";
        out.push_back(paragraph);
    }
    return out;
}

inline std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}


// The rtf files whose expected text lies beside them as <name>.expected.txt.
inline const std::vector<std::string>& rtfFilesWithExpectedText()
{
    static const std::vector<std::string> names = {"striprtf_Example_text", "striprtf_sample_3",
                                                   "striprtf_line_break_textedit_mac", "striprtf_unicode"};
    return names;
}

inline Paragraphs expectedRtfParagraphs(const std::string& name)
{
    return paragraphsOf(readFileBytes(docs() / "rtf" / (name + ".expected.txt")), "\n");
}

// pandoc_formatting.rtf as pandoc reads it, lower-cased (small capitals are
// written in capitals there). Hidden text (\v) is read as text: the reader
// knows no hidden format.
inline Paragraphs expectedPandocFormattingParagraphs()
{
    Paragraphs expected = nativeParagraphs(readFileBytes(docs() / "rtf" / "pandoc_formatting.expected.native"));
    if (!expected.empty())
        expected[0] = std::regex_replace(expected[0], std::regex("hidden: \\."), "hidden: secret.");
    for (auto& paragraph : expected)
        paragraph = lower(paragraph);
    return expected;
}

struct DocxReading {
    const char* file;
    Paragraphs paragraphs;
};

inline const std::vector<DocxReading>& docxReadings()
{
    static const std::vector<DocxReading> readings = {
        {"pandoc_comments.docx",
         {"I want some text to have a comment on it.", "This is a new paragraph.", "And so is this.",
          "One more. And this is one with a comment in a comment."}},
        {"pandoc_inline_formatting.docx",
         {"Regular text italics bold bold italics.", "This is Small Caps, and this is strikethrough.",
          "Some people use single underlines for emphasis.",
          "Above the line is superscript and below the line is subscript.", "A line", "break."}},
        // Notes live in their own parts; only the references' paragraphs are body text.
        {"pandoc_notes.docx", {"A footnote", "Test footnote. Test endnote."}},
        {"pandoc_tabs.docx", {"Some text separated by a tab.", "Tab-indented text."}},
        {"pandoc_track_changes_insertion.docx", {"This is a text with two exciting insertions."}},
    };
    return readings;
}

} // namespace qvtest
