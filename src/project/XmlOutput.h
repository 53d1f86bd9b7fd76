// A streaming printer for the XML files the system writes: elements are opened,
// given attributes and text, and closed in document order, and the result is
// the indented UTF-8 document with its declaration.
//
// Every wide text is made fit for XML on the way out: characters XML 1.0
// cannot hold (C0 controls other than tab, line feed and carriage return,
// U+FFFE, U+FFFF, surrogate code points, values beyond U+10FFFF) become
// U+FFFD, one character for one, so positions counted in the text stay right.
// A parser turns a literal tab or line break inside an attribute into a blank
// and a carriage return inside text into a line feed; those are written as
// character references instead, so names, titles and paragraphs read back
// unchanged.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class XmlOutput {
public:
    // Measure prints nothing: it only counts, as fast as the walk that feeds it.
    enum class Mode { Print, Measure };
    explicit XmlOutput(Mode mode = Mode::Print);
    ~XmlOutput();
    XmlOutput(const XmlOutput&) = delete;
    XmlOutput& operator=(const XmlOutput&) = delete;

    void openElement(const char* name);
    // Attributes follow their element's openElement, before any child or text.
    void attribute(const char* name, std::wstring_view value);
    void attribute(const char* name, std::string_view utf8Value);
    void attribute(const char* name, int value);
    void text(std::wstring_view value);
    void closeElement();

    // The printed document; the printer is spent afterwards.
    std::string finish();

    // What was put out so far, as a reader counts it: the elements, and the
    // characters of text and attribute values in UTF-16 units.
    std::size_t getElements() const;
    std::size_t getCharacters() const;
    // The characters of wide texts that were put out as U+FFFD.
    std::size_t getReplaced() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The text as UTF-8 with every character XML cannot hold replaced by U+FFFD.
std::string xmlSafeUtf8(std::wstring_view text);
