// The formatted-text model that the readers of foreign formats fill: an
// ordered list of runs, each a piece of UTF-8 text with the format commands in
// force for it. It knows nothing of files, rtf syntax or the project model.
#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "import/ImportLimits.h"

namespace qv::rtf {

// Kinds of format commands. The values are stored as int throughout, so this
// is a plain enumeration.
enum CommandEnum : int {
    Unknown = 0,       // an unrecognised command: changes nothing
    Bold = 1,
    Italic = 2,
    Underline = 3,
    Strikethrough = 4,
    NoUnderline = 5,
    Paragraph = 6,     // never produced by the readers
    Line = 7,          // never produced by the readers
    Reset = 8,         // all formats off
};

// True for the four kinds that become style runs (bold to strikethrough).
bool isToggleCommand(int kind);
// "bold", "italic", "underline", "reset", "UNKNOWN" for 0, else "UNDEFINED".
std::string commandEnumName(int kind);
// "unknown", "bold", … "reset"; nothing for values outside the enumeration.
std::ostream& operator<<(std::ostream& out, CommandEnum kind);

// One format command; never changed after construction, so lists share them.
class ControlCommand {
public:
    explicit ControlCommand(int kind) : m_kind(kind) {}

    int getKind() const { return m_kind; }
    std::string getName() const { return commandEnumName(m_kind); }
    // "<cc name="…"/>", for diagnostics only.
    std::string toString() const;
    bool operator==(const ControlCommand& other) const { return m_kind == other.m_kind; }

private:
    int m_kind;
};

using ControlCommandPtr = std::shared_ptr<const ControlCommand>;
using CommandList = std::list<ControlCommandPtr>;

// The command of that kind, one object per kind of the enumeration for every
// run that carries it (a kind outside it gets an object of its own).
ControlCommandPtr controlCommand(int kind);

// A run: UTF-8 text and the formats in force for it, in the order they were set.
class TextElement {
public:
    using Ptr = std::shared_ptr<TextElement>;

    TextElement() = default;
    // Empty text with a copy of the previous run's commands.
    explicit TextElement(const Ptr& previous);

    const std::string& getText() const { return m_text; }
    // Number of bytes of the text.
    std::size_t length() const { return m_text.size(); }
    CommandList::const_iterator commandsBegin() const { return m_commands.begin(); }
    CommandList::const_iterator commandsEnd() const { return m_commands.end(); }
    const CommandList& commands() const { return m_commands; }
    // "<te text="…" commands="bold italic " />" and a line feed; diagnostics only.
    std::string toString() const;

    void appendText(const std::string& text) { m_text += text; }
    void appendText(const char* data, std::size_t size) { m_text.append(data, size); }
    // A kind already in force is not added again: the formats are a set, and
    // a list that grew with every repeated \b would be copied into every
    // later run.
    void addCommand(const ControlCommandPtr& command);
    // Removes every command of the same kind.
    void removeCommand(const ControlCommandPtr& command);
    void clearCommands() { m_commands.clear(); }
    void setCommands(const CommandList& commands) { m_commands = commands; }

private:
    friend class QvDocument;
    std::string m_text;
    CommandList m_commands;
};

// A run and the byte offset at which its text starts in the whole document.
struct ElementOffset {
    TextElement::Ptr element;
    int start = 0;
};

// The document: at least one run; runs are only ever appended. The current
// format is the command list of the last run. A format change that follows
// some text starts a new run, so run boundaries lie exactly where the format
// changes between two pieces of text. No document holds more characters or
// runs than its bounds (those of ImportLimits.h unless set): the step that
// would pass one throws import::LimitError before it takes the memory, so a
// reader stops there.
class QvDocument {
public:
    using Elements = std::vector<TextElement::Ptr>;

    // One empty run without commands.
    QvDocument();
    // One run holding the whole UTF-8 text, without formats (plain texts).
    explicit QvDocument(const std::string& text);

    Elements::const_iterator elementsBegin() const { return m_elements.begin(); }
    Elements::const_iterator elementsEnd() const { return m_elements.end(); }
    const Elements& elements() const { return m_elements; }
    // The run holding byte `position` of the concatenated texts; a position on
    // the boundary of two runs gives the earlier. Throws std::out_of_range
    // ("Position is not in text range.") outside 0 … total length.
    ElementOffset elementAt(int position) const;
    // The texts of all runs, concatenated.
    std::string text() const;
    const std::string& getSpeakerList() const { return m_speakerList; }
    const std::string& getTsText() const { return m_tsText; }
    std::string toString() const;

    // Appends to the last run; never starts a run.
    void addText(const std::string& utf8) { addText(utf8.data(), utf8.size()); }
    void addText(const char* data, std::size_t size);
    // The characters of all runs (the code points of valid UTF-8).
    std::size_t characterCount() const { return m_characters; }
    const import::TextLimits& limits() const { return m_limits; }
    void setLimits(const import::TextLimits& limits) { m_limits = limits; }
    // Kind 0: nothing. Kind 8 (reset) clears the formats first. Then adds a
    // command of that kind.
    void setFormat(int kind);
    // Kind 0: nothing. Otherwise removes every command of that kind.
    void unsetFormat(int kind);
    // The rtf rule: underline-off and a toggle with parameter 0 unset, the
    // rest set.
    void applyCommand(CommandEnum kind, int parameter);
    void addCommand(const ControlCommandPtr& command);
    void removeCommand(const ControlCommandPtr& command);
    void clearCommands();
    // Appends an empty run carrying the current formats.
    TextElement::Ptr newTextElement();
    // Saves the current formats; popGroup restores them (nothing when no group
    // is open).
    void pushGroup();
    void popGroup();
    std::size_t groupDepth() const { return m_groupStack.size(); }
    void setSpeakerList(const std::string& list) { m_speakerList = list; }
    void setTsText(const std::string& text) { m_tsText = text; }

    // A reader that tries one reading of its input and falls back to another
    // takes a mark first and rolls back to it when the first reading fails, so
    // neither text nor formats of the failed reading stay behind. Only runs,
    // formats and open groups are restored, not the speaker list or TS text.
    struct Mark {
        std::size_t elementCount = 0;
        std::size_t lastLength = 0;
        CommandList lastCommands;
        std::size_t groupDepth = 0;
        std::size_t characters = 0;
    };
    Mark mark() const;
    void rollBack(const Mark& mark);

private:
    // Starts a new run when the last one has text, so a format change applies
    // only to what follows.
    TextElement& formatTarget();

    std::string m_speakerList;
    std::string m_tsText;
    Elements m_elements;
    import::TextLimits m_limits;
    std::size_t m_characters = 0;
    std::deque<CommandList> m_groupStack;
};

std::ostream& operator<<(std::ostream& out, const QvDocument& document);

} // namespace qv::rtf
