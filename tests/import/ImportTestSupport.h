// Compact readings of a QvDocument for assertions.
#pragma once

#include "import/QvDocument.h"

#include <string>

namespace qvtest {

// U+2029 as "¶", so expected readings stay legible.
inline std::string showParagraphs(std::string text)
{
    for (std::size_t at = 0; (at = text.find("\xE2\x80\xA9", at)) != std::string::npos;)
        text.replace(at, 3, "¶");
    return text;
}

// B bold, I italic, U underline, S strikethrough, R reset, other kinds by number.
inline std::string kindsOf(const qv::rtf::TextElement& run)
{
    std::string kinds;
    for (auto c = run.commandsBegin(); c != run.commandsEnd(); ++c) {
        static const char letters[] = "?BIUS567R";
        const int kind = (*c)->getKind();
        kinds += kind >= 0 && kind <= 8 ? std::string(1, letters[kind]) : std::to_string(kind);
    }
    return kinds;
}

// The runs with text, separated by "|", each followed by its commands in
// braces when it has any; U+2029 shows as "¶". With `joinEqual`, neighbouring
// runs of equal commands are joined: what a reader of the imported text sees,
// whatever run boundaries the reader left.
inline std::string runsOf(const qv::rtf::QvDocument& document, bool joinEqual = false)
{
    std::string out;
    std::string previousKinds;
    for (auto it = document.elementsBegin(); it != document.elementsEnd(); ++it) {
        const auto& run = **it;
        if (run.getText().empty())
            continue;
        const std::string kinds = kindsOf(run);
        const std::string suffix = kinds.empty() ? "" : "{" + kinds + "}";
        const std::string text = showParagraphs(run.getText());
        if (joinEqual && !out.empty() && kinds == previousKinds) {
            out.insert(out.size() - suffix.size(), text);
        } else {
            if (!out.empty())
                out += "|";
            out += text + suffix;
        }
        previousKinds = kinds;
    }
    return out;
}

inline std::string formatsOf(const qv::rtf::QvDocument& document)
{
    return runsOf(document, true);
}

// The plain text with U+2029 as "¶".
inline std::string textOf(const qv::rtf::QvDocument& document)
{
    return showParagraphs(document.text());
}

} // namespace qvtest
