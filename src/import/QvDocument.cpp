/*
 * Builds the run list of a formatted text and keeps its bounds. Text goes into the last run, and
 * format changes go through formatTarget, which decides whether that run can still take them or a
 * new one has to follow. Groups and marks are copies of command lists plus sizes, so restoring one
 * means assigning a list and shortening containers. All of this relies on the run list never being
 * empty, because the last run is read without a check.
 */
#include "import/QvDocument.h"

#include <array>
#include <sstream>
#include <stdexcept>

namespace qv::rtf {

bool isToggleCommand(int kind)
{
    return kind >= Bold && kind <= Strikethrough;
}

std::string commandEnumName(int kind)
{
    switch (kind) {
    case Unknown: return "UNKNOWN";
    case Bold: return "bold";
    case Italic: return "italic";
    case Underline: return "underline";
    case Reset: return "reset";
    default: return "UNDEFINED";
    }
}

std::ostream& operator<<(std::ostream& out, CommandEnum kind)
{
    // Indexed by the enumeration value, so the order here must follow CommandEnum.
    static const char* const names[] = {"unknown", "bold", "italic", "underline", "strikethrough",
                                        "no_underline", "paragraph", "line", "reset"};
    if (kind >= Unknown && kind <= Reset)
        out << names[kind];
    return out;
}

ControlCommandPtr controlCommand(int kind)
{
    // A formatted text sets and unsets a command at nearly every word.
    static const auto shared = [] {
        std::array<ControlCommandPtr, Reset + 1> made;
        for (int each = 0; each <= Reset; ++each)
            made[each] = std::make_shared<const ControlCommand>(each);
        return made;
    }();
    if (kind >= 0 && kind <= Reset)
        return shared[kind];
    return std::make_shared<const ControlCommand>(kind);
}

std::string ControlCommand::toString() const
{
    return "<cc name=\"" + getName() + "\"/>";
}

TextElement::TextElement(const Ptr& previous)
{
    if (previous)
        m_commands = previous->m_commands;
}

void TextElement::addCommand(const ControlCommandPtr& command)
{
    // Compares kinds, not pointers: two commands of a kind outside the enumeration are separate
    // objects yet still count as duplicates.
    for (const auto& present : m_commands)
        if (*present == *command)
            return;
    m_commands.push_back(command);
}

void TextElement::removeCommand(const ControlCommandPtr& command)
{
    // The kind is copied first because the argument may refer to a pointer inside this very list,
    // which remove_if can destroy midway.
    const int kind = command->getKind();
    m_commands.remove_if([kind](const ControlCommandPtr& c) { return c->getKind() == kind; });
}

std::string TextElement::toString() const
{
    std::string out = "<te text=\"" + m_text + "\" commands=\"";
    for (const auto& command : m_commands)
        out += command->getName() + " ";
    out += "\" />\n";
    return out;
}

QvDocument::QvDocument() : m_elements{std::make_shared<TextElement>()} {}

QvDocument::QvDocument(const std::string& text) : QvDocument()
{
    addText(text);
}

void QvDocument::addText(const char* data, std::size_t size)
{
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is C3 A9, so C3
    // adds one and A9 adds nothing.
    for (std::size_t i = 0; i < size; ++i)
        characters += (static_cast<unsigned char>(data[i]) & 0xC0) != 0x80;
    // Checked before the append, so a throw leaves text and count unchanged; reaching the bound
    // exactly is allowed.
    if (m_characters + characters > m_limits.maxCharacters)
        throw import::LimitError(import::Bound::Characters, m_limits.maxCharacters,
                                 "The text is longer than " + std::to_string(m_limits.maxCharacters)
                                     + " characters.");
    m_elements.back()->m_text.append(data, size);
    m_characters += characters;
}

ElementOffset QvDocument::elementAt(int position) const
{
    if (position >= 0) {
        long long start = 0;
        for (const auto& element : m_elements) {
            const long long end = start + static_cast<long long>(element->length());
            // With the runs "ab" and "cde", position 2 meets end 2 and gives the first run with
            // start 0; position 3 gives the second with start 2.
            if (end >= position)
                return {element, static_cast<int>(start)};
            start = end;
        }
    }
    throw std::out_of_range("Position is not in text range.");
}

std::string QvDocument::text() const
{
    std::string all;
    for (const auto& element : m_elements)
        all += element->m_text;
    return all;
}

std::string QvDocument::toString() const
{
    std::string out;
    for (const auto& element : m_elements)
        out += element->toString();
    return out;
}

TextElement& QvDocument::formatTarget()
{
    // An empty last run is reused, so several format changes in a row cost one run, not one each.
    if (!m_elements.back()->m_text.empty())
        newTextElement();
    return *m_elements.back();
}

void QvDocument::setFormat(int kind)
{
    if (kind == Unknown)
        return;
    // The reset command itself is added afterwards, so the list then holds just that one entry.
    if (kind == Reset)
        clearCommands();
    addCommand(controlCommand(kind));
}

void QvDocument::unsetFormat(int kind)
{
    if (kind == Unknown)
        return;
    removeCommand(controlCommand(kind));
}

void QvDocument::applyCommand(CommandEnum kind, int parameter)
{
    if (kind == NoUnderline)
        unsetFormat(Underline);
    else if (isToggleCommand(kind) && parameter == 0)
        unsetFormat(kind);
    else
        setFormat(kind);
}

void QvDocument::addCommand(const ControlCommandPtr& command)
{
    formatTarget().addCommand(command);
}

void QvDocument::removeCommand(const ControlCommandPtr& command)
{
    formatTarget().removeCommand(command);
}

void QvDocument::clearCommands()
{
    formatTarget().clearCommands();
}

TextElement::Ptr QvDocument::newTextElement()
{
    if (m_elements.size() >= m_limits.maxRuns)
        throw import::LimitError(import::Bound::Runs, m_limits.maxRuns,
                                 "The text changes its format more than " + std::to_string(m_limits.maxRuns)
                                     + " times.");
    auto element = std::make_shared<TextElement>(m_elements.back());
    m_elements.push_back(element);
    return element;
}

void QvDocument::pushGroup()
{
    m_groupStack.push_back(m_elements.back()->m_commands);
}

void QvDocument::popGroup()
{
    if (m_groupStack.empty())
        return;
    // formatTarget may throw at the run bound; the saved list is popped only after the assignment,
    // so the group then stays open.
    formatTarget().m_commands = std::move(m_groupStack.back());
    m_groupStack.pop_back();
}

QvDocument::Mark QvDocument::mark() const
{
    // The last run can still change in place after the mark, so its text length and commands are
    // saved; earlier runs need only the count.
    const TextElement& last = *m_elements.back();
    return {m_elements.size(), last.m_text.size(), last.m_commands, m_groupStack.size(), m_characters};
}

void QvDocument::rollBack(const Mark& mark)
{
    // Runs are only appended and groups closed in the order they were opened,
    // so everything before the mark is as it was.
    m_elements.resize(mark.elementCount);
    // Taken after the resize, so this is the run that was last when the mark was made.
    TextElement& last = *m_elements.back();
    last.m_text.resize(mark.lastLength);
    last.m_commands = mark.lastCommands;
    m_groupStack.resize(mark.groupDepth);
    m_characters = mark.characters;
}

std::ostream& operator<<(std::ostream& out, const QvDocument& document)
{
    return out << document.toString();
}

} // namespace qv::rtf
