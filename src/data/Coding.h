// A passage of a text or memo to which the researcher assigned a code: the
// central fact of the analysis. Codings are made, registered and removed
// through the passage registry and the passage commands.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "data/DataItem.h"
#include "data/Passage.h"

class Code;

class Coding : public Passage, public DataItem {
public:
    using Ptr = std::shared_ptr<Coding>;

    // Belongs to the document's project at the time it is made.
    Coding(DocumentPtr document, const Range& range, std::shared_ptr<Code> code);

    // A new item (new id) with the same document, range and code.
    Passage* clone() const override;
    // Only a coding of the very same code object touches a coding.
    bool touchesPassage(const Passage::Ptr& other) const override;
    std::wstring toString() const override;
    int hashCode() const override;
    // On equal ranges the coding whose code path sorts first comes first;
    // otherwise by range.
    bool isBefore(const Passage* other) const override;
    int getPassageType() const override { return CODING; }
    bool isMemoable() const override { return false; }

    const std::shared_ptr<Code>& getCode() const { return code; }
    // Tells the passage observers before and after (action 1, what 4) while
    // the coding is registered; the code it already has changes nothing and
    // sends nothing.
    void setCode(const std::shared_ptr<Code>& value);

    // Where the coding lies, for lists and exports: "<title>, Paragraph a - b"
    // in a text (the paragraphs of its first and last character), the owner
    // of a memo it lies in, or empty.
    std::wstring getSource() const;

private:
    friend struct CodeIndexSlots;

    std::shared_ptr<Code> code;
    // Where the registry's index of its code's codings keeps it, held here
    // for the same reason as the passage's handle slot.
    mutable std::size_t codeIndexSlot = static_cast<std::size_t>(-1);
};
