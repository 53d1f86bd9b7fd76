// A stretch of one document: the base of everything that marks text (codings,
// comments, document ranges and positions, paragraphs, styled stretches, the
// editor's selections and blocks), told apart by a passage type number.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Range.h"

class Document;

class Passage {
public:
    using Ptr = std::shared_ptr<Passage>;
    using DocumentPtr = std::shared_ptr<Document>;

    // Passage type numbers.
    static constexpr int PASSAGE = 0;
    static constexpr int CODING = 1;
    static constexpr int COMMENT = 2;
    static constexpr int SELECTION = 3;
    static constexpr int DOC_RANGE = 4;
    static constexpr int PARAGRAPH = 5;
    static constexpr int STYLED_PASSAGE = 7;
    static constexpr int BLOCK = 8;

    Passage(DocumentPtr document, const Range& range);
    virtual ~Passage();

    // A copy of the same class, owned by the caller.
    virtual Passage* clone() const = 0;
    // touches through the table, so an override of touches applies.
    virtual bool touchesPassage(const Ptr& other) const { return touches(*other); }
    // Same document object and ranges that overlap or meet.
    virtual bool touches(const Passage& other) const;
    virtual std::wstring toString() const;
    virtual int hashCode() const;
    // By range only: smaller start, then smaller length.
    virtual bool isBefore(const Passage* other) const { return range < other->range; }
    virtual int getPassageType() const { return PASSAGE; }

    const DocumentPtr& getDocument() const { return document; }
    void setDocument(const DocumentPtr& value);
    const Range& getRange() const { return range; }
    // The setters store raw values and send nothing; those of a coding or
    // comment only tell the passage registry that its order may need a look.
    void setRange(const Range& value);
    int getStart() const { return range.getStart(); }
    void setStart(int value);
    int getLength() const { return range.getLength(); }
    void setLength(int value);
    int getEnd() const { return range.getEnd(); }

    // The document's text of the range, cut to the content.
    std::wstring getText() const;
    bool overlaps(const Range& other) const { return range.overlaps(other); }
    bool contains(int position) const { return range.contains(position); }
    bool isEmpty() const { return range.getLength() <= 0; }
    bool isWhitespace() const;
    bool isSameDocument(const Passage& other) const { return document == other.document; }
    bool operator==(const Passage& other) const
    {
        return document == other.document && range == other.range;
    }

    // Shrink the passage at both ends while the predicate holds.
    void trimIf(const std::function<bool(int)>& predicate);
    // Of white space / of paragraph separators (positions outside the content
    // count as both).
    void trim();
    void trimParSign();
    // An empty passage becomes the nearest visible character: the first after
    // it, else the last before it; unchanged when there is none.
    void ensureNonEmpty();

    // Touching, or separated only by line and paragraph breaks.
    bool touchesAcrossBreaks(const Passage& other) const;
    // Whether only line and paragraph breaks lie between two passages that do
    // not overlap; false for a missing passage.
    static bool joinedAcrossBreaks(const Passage* a, const Passage* b);
    static bool lessByRange(const Ptr& a, const Ptr& b);

protected:
    Passage(const Passage&) = default;

private:
    // Shifts the passages of a document in one sweep, telling itself once.
    friend class PassageRegistry;
    friend struct PassageHandleSlots;

    // Tells the passage registry that its order may need a look.
    void noteMoved() const;

    DocumentPtr document;
    Range range;
    // Where the registry's table keeps the handle of a registered coding or
    // comment: held here so that registering and closing thousands of them
    // costs no node each. The table checks it against its own slot, so the
    // value a copy takes along finds nothing.
    mutable std::size_t handleSlot = static_cast<std::size_t>(-1);
};

class DocRange : public Passage {
public:
    DocRange(DocumentPtr document, const Range& range)
        : Passage(std::move(document), range)
    {
    }
    Passage* clone() const override { return new DocRange(getDocument(), getRange()); }
    int getPassageType() const override { return DOC_RANGE; }
    bool operator!=(const DocRange& other) const { return !(*this == other); }
};

// One position of a document (a range of length 1). A default one lies in
// the null document at 0 with length 0.
class DocPos : public DocRange {
public:
    DocPos();
    DocPos(DocumentPtr document, int position)
        : DocRange(std::move(document), Range(position, 1))
    {
    }
    int getPosition() const { return getStart(); }
};

class Paragraph : public Passage {
public:
    Paragraph(DocumentPtr document, const Range& range)
        : Passage(std::move(document), range)
    {
    }
    Passage* clone() const override { return new Paragraph(getDocument(), getRange()); }
    int getPassageType() const override { return PARAGRAPH; }
};

// A stretch of one combination of style flags.
class StyledPassage : public Passage {
public:
    StyledPassage(DocumentPtr document, const Range& range, int style)
        : Passage(std::move(document), range)
        , style(style)
    {
    }
    Passage* clone() const override { return new StyledPassage(getDocument(), getRange(), style); }
    int getPassageType() const override { return STYLED_PASSAGE; }
    int getStyle() const { return style; }

private:
    int style;
};

// The document's style runs cut into maximal stretches of one combination of
// styles, in text order, trimmed of paragraph separators; unstyled stretches
// are left out.
std::vector<std::shared_ptr<StyledPassage>> getStyledPassages(const std::shared_ptr<Document>& document);
