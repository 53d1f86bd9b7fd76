// The text body of the model: wide content (one wchar_t per code point),
// paragraph start offsets, style runs and a switch for change notices. Texts
// and memos derive from it.
//
// Invariants: the paragraph starts are never empty, begin with 0 and ascend
// strictly; every start after the first lies right behind a paragraph
// separator (U+2029), which belongs to the paragraph before it.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataItem.h"
#include "data/Range.h"
#include "data/StyleMap.h"

class Document : public virtual DataItem, public std::enable_shared_from_this<Document> {
    // The document registry's bookkeeping below.
    friend struct DocumentListing;

public:
    using Ptr = std::shared_ptr<Document>;

    // Kinds answered by getType.
    static constexpr int PLAIN = 0;
    static constexpr int TEXT = 1;
    static constexpr int MEMO = 2;

    Document();
    Document(std::wstring content, std::vector<int> paragraphStarts);
    // The texts joined by one paragraph separator each.
    explicit Document(const std::vector<std::wstring>& paragraphs);
    // A new item (new id, the null project) with the same content, paragraph
    // starts and style runs.
    Document(const Document& other);
    ~Document() override;

    // A plain copy, also of a text or memo.
    virtual Ptr clone() const;
    virtual int getType() const { return PLAIN; }
    virtual Ptr getNullObject() const;
    // "Paragraph" and the number of the first non-empty paragraph the range
    // touches, with " - " and the last one when it spans several; empty for
    // Range::NONE.
    virtual std::wstring getPassageLocation(const Range& range) const;
    std::wstring toString() const override { return describe(false); }
    // Style runs and paragraph starts; the content does not enter it.
    int hashCode() const override;
    bool isMemoable() const override { return false; }
    virtual bool isText() const { return false; }
    // The content of the range; throws std::out_of_range when it starts past
    // the end.
    virtual std::wstring getSubstring(const Range& range) const;
    // Inserts text at position without any notice or paragraph bookkeeping
    // beyond moving later starts; throws std::out_of_range past the end.
    virtual void insertRaw(int position, const std::wstring& text);

    // Content and paragraphs.
    const std::wstring& getContent() const { return content; }
    std::wstring_view getContentView() const { return content; }
    int getLength() const { return static_cast<int>(content.size()); }
    bool isEmpty() const { return content.empty(); }
    // At most length characters from start, cut at the end (a negative length
    // runs to the end); empty when start lies outside the content.
    std::wstring getText(int start, int length) const;
    std::wstring getRangeText(const Range& range) const;
    // Offset from start of the first of the characters within length; -1 when
    // none.
    int findFirstOf(const std::wstring& characters, int start, int length) const;
    // True outside the content.
    bool isWhitespace(int position) const;
    bool isWhitespaceRange(const Range& range) const;
    bool isParagraphBreak(int position) const;
    const std::vector<int>& getParagraphStartsRef() const { return paragraphStarts; }
    std::vector<int> getParagraphStarts() const { return paragraphStarts; }
    // -1 when there is no paragraph n.
    int getParagraphStart(int n) const;
    int getParagraphIndex(int position) const;
    int getParagraphStartOf(int position) const;
    // Non-empty paragraphs starting at or before the position, minus one.
    int getParagraphNumber(int position) const;
    // Paragraph n without its separator; empty outside the list.
    std::wstring getParagraphText(int n) const;
    std::vector<Range> getParagraphRanges() const;
    // Starts inside the range, and one equal to its end.
    std::vector<int> getParagraphStartsIn(const Range& range) const;
    // Widened to whole paragraphs; an end on a paragraph start takes in that
    // paragraph.
    Range expandToParagraphs(const Range& range) const;
    std::wstring paragraphStartsToString() const;
    std::wstring describe(bool brief) const;

    // Words. A word is a run of one character class (letters and digits,
    // punctuation, white space, other visible characters), decided by the
    // Unicode properties whatever the process locale; default-ignorable
    // characters such as the soft hyphen never end a word.
    //
    // The word around position; 0 <= position < length.
    Range findWordRange(int position) const;
    // The word around position; (0, 0) outside the content.
    Range getWordRange(int position) const;
    // The word before / after the word at position, white space skipped. Past
    // the end getWordAfter answers (length, 0).
    Range getWordBefore(int position) const;
    Range getWordAfter(int position) const;
    int getNextWordStart(int position) const;
    int getNextWordEnd(int position) const;
    int getPreviousWordStart(int position) const;
    // As getPreviousWordStart, back to a word that begins with a letter or
    // digit.
    int getPreviousAlnumWordStart(int position) const;
    // Punctuation runs count as words.
    int countWords(const Range& range) const;
    // Widened by n letter words on each side.
    Range expandByWords(const Range& range, int n) const;

    // Search flags.
    static constexpr int SEARCH_MATCH_CASE = 1;
    static constexpr int SEARCH_WHOLE_WORDS = 2;
    // The hits of a term inside the range: terms separated by ";", "*" any
    // run of visible characters, "?" one printable character, everything else
    // literal. Hits of the first term in text order, then those of the next.
    std::list<Range> search(const std::wstring& term, const Range& range, int flags) const;
    std::list<Range> searchAll(const std::wstring& term, int flags) const;

    // Joins the other document on at the end: content, paragraphs, style
    // runs, copies of its codings and comments and, from text to text, its
    // time stamp marks. Sends no notice; does nothing for the null document,
    // for itself, or when no shared pointer holds this document.
    virtual void appendDocument(const Ptr& other);
    // Copies this document's codings and comments into target, moved by
    // offset; the passage registry announces each copy.
    void shiftPassages(const Ptr& target, int offset) const;
    // The column of the TAB at position within its wrapped display line.
    int measureTabColumn(int position, int lineWidth) const;

    // Editing. Each sends its change notice while notices are on; the null
    // document and the null memo ignore every edit.
    //
    // Inserts text with paragraph starts relative to it (ascending, 0..size);
    // a relative 0 at a paragraph start is dropped.
    void insertText(int position, const std::wstring& text,
                    const std::vector<int>& relativeStarts);
    // The same; an empty document takes the text over instead of copying it
    // (a long import is then held once).
    void insertText(int position, std::wstring&& text, const std::vector<int>& relativeStarts);
    // Throws std::out_of_range when the range starts past the end.
    void removeText(const Range& range);
    // Many stretches replaced in one pass, for edits too many for one
    // insertion or removal each. Ranges ascend without overlapping and lie in
    // the content; a paragraph start stays where text goes in at it, later
    // ones move, those inside a replaced range go. While notices are on,
    // sends the removal of the stretch from the first replaced range to the
    // last, then its insertion with the new text.
    struct Replacement {
        Range range;
        std::wstring text;
    };
    void replaceRanges(const std::vector<Replacement>& replacements);
    void appendParagraph(const std::wstring& text);
    // Toggles: removes the flag when one run holds the whole range, else adds
    // it joined with its neighbours.
    void addStyle(const Range& range, int flag);
    void removeStyle(const Range& range, int flag);
    // Removes underline, bold, italic and strikethrough, in that order.
    void clearStyles(const Range& range);
    // Style runs follow a text edit; no notice (the commands send one).
    void adjustStylesForInsertion(const Range& range);
    void adjustStylesForRemoval(const Range& range);
    // Replaces the runs within the map's extent; no notice.
    void setStyleMap(const StyleMap& map);
    // For direct filling by importers; no notice.
    StyleMap& getStyleMap();
    const StyleMap& getStyleMap() const { return styles; }
    StyleMap getStylesIn(const Range& range) const { return styles.getStylesIn(range); }

    void setNotifyObservers(bool on) { notify = on; }
    bool isNotifyingObservers() const { return notify; }
    // False for the null objects, whose content never changes.
    bool isEditable() const { return editable; }

protected:
    // The null objects call this once their content is set.
    void freeze() { editable = false; }
    // Index of the paragraph holding position: start[i] <= p < start[i+1],
    // else the last one.
    size_t containingParagraph(int position) const;
    void notifyChange(const Range& range, int action, int what);

private:
    void insertParagraphStarts(int position, const std::vector<int>& relativeStarts);
    bool isNonEmptyParagraph(size_t index) const;
    // Every edit of the content or the paragraphs calls it first.
    void paragraphsChanged();

    std::wstring content;
    std::vector<int> paragraphStarts;
    // nonEmptyCounts[i]: the non-empty paragraphs among 0..i; empty until
    // asked for after an edit.
    mutable std::vector<int> nonEmptyCounts;
    StyleMap styles;
    bool notify = true;
    bool editable = true;
    // Where the registry keeps the document: its slot in the project's list
    // and, for a text, the entry of the title it is counted under and its
    // neighbours among the texts of that title. Held here, not in tables of
    // the registry, so that listing, unlisting and closing thousands of texts
    // costs no node and no look-up per text; a copy starts unlisted.
    mutable std::size_t listSlot = static_cast<std::size_t>(-1);
    mutable std::uint32_t titleEntry = ~std::uint32_t{0};
    mutable const Document* previousOfTitle = nullptr;
    mutable const Document* nextOfTitle = nullptr;
};

// Stands for no document: content "NullDocument", never changed.
class NullDocument : public Document {
public:
    static NullDocument& getInstance();
    // A handle that owns nothing; every call answers a copy of the same one.
    static const Document::Ptr& getShared();

    int hashCode() const override;
    Ptr getNullObject() const override { return getShared(); }

private:
    NullDocument();
};
