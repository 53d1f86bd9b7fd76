/*
 * Pairs a passage with the memo that holds the remark and builds the texts that present it:
 * caption, excerpt and source. Text positions come from the document, the remark from the memo.
 * Copies are items of their own but share one memo, so an edit to it shows in all of them.
 */
#include "data/Comment.h"

#include <algorithm>
#include <vector>

#include "data/Document.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "data/TextLookup.h"

namespace {

// Excerpts of longer comments keep this many words at each end.
constexpr int EXCERPT_WORDS = 3;
// Comments up to this length are quoted whole.
constexpr int EXCERPT_WHOLE_LENGTH = 60;

} // namespace

Comment::Comment(DocumentPtr document, const Range& range, const std::shared_ptr<Memo>& memo)
    : Passage(std::move(document), range)
    , Memoable(memo)
{
    if (getDocument())
        setProject(getDocument()->getProject());
}

// DataItem is a virtual base, so this class has to construct it. Its copy constructor takes a new
// id and the null project rather than the other's, which is why the project is set again below.
Comment::Comment(const Comment& other)
    : DataItem(other)
    , Passage(other)
    , Memoable(other.getMemo())
{
    if (getDocument())
        setProject(getDocument()->getProject());
}

bool Comment::touchesPassage(const Passage::Ptr& other) const
{
    return other && other->getPassageType() == COMMENT && Passage::touches(*other);
}

// Needs a memo, as hashCode does: the pointer is used unchecked.
std::wstring Comment::toString() const
{
    return Passage::toString() + L"  memo: " + getMemo()->toString();
}

int Comment::hashCode() const
{
    // The memo's content part only: the memo's own hash takes in its owner,
    // which is this comment.
    return HashCodeBuilder().append(Passage::hashCode()).append(getMemo()->Document::hashCode()).toHashCode();
}

std::wstring Comment::getMemoCaption(const Memo& memo, const Range& range) const
{
    // For a memo of length 20, the range 0 to 20 counts as whole and 0 to 19 as a part; in an
    // empty memo 0 to 0 is whole.
    const bool whole = range.getStart() <= 0 && range.getEnd() >= memo.getLength();
    std::wstring caption = lookupText(whole ? L"MEMO_FROM" : L"OF_MEMO_FROM") + L": ";
    if (getDocument())
        caption += getDocument()->getPassageLocation(getRange());
    return caption;
}

std::wstring Comment::getExcerpt() const
{
    const auto& document = getDocument();
    if (!document || document == NullDocument::getShared() || document->getLength() <= 0)
        return {};
    const int start = getStart();
    // The range may reach past the document's end, so it is cut to the length.
    const int end = std::min(getEnd(), document->getLength());
    // Gives an empty string for an empty span or one starting past the end, so getSubstring is not
    // asked for those.
    auto textOf = [&](int from, int to) {
        if (from >= to || from >= document->getLength())
            return std::wstring();
        return document->getSubstring(Range::fromStartEnd(from, to));
    };

    std::wstring quoted = textOf(start, end);
    if (getLength() > EXCERPT_WHOLE_LENGTH) {
        std::vector<Range> words;
        // h stands at the end of a word, so h - 1 lies inside it and yields its range.
        int h = document->getWordRange(start).getEnd();
        while (h < end) {
            words.push_back(document->getWordRange(h - 1));
            const int next = document->getNextWordEnd(h);
            // Without this the loop would never end where no further word end is found.
            if (next <= h)
                break;
            h = next;
        }
        // Seven words are the least that leave something out: words 0 to 2 form the head, 4 to 6
        // the tail, and word 3 is dropped. With fewer, the full quote stays.
        if (words.size() >= 2 * EXCERPT_WORDS + 1) {
            // Cuts at start and end themselves, not at word borders, since a comment may begin or
            // stop inside a word.
            quoted = textOf(start, words[EXCERPT_WORDS - 1].getEnd()) + L" ... "
                + textOf(words[words.size() - EXCERPT_WORDS].getStart(), end);
        }
    }
    return L"- " + lookupText(L"QUOTE_OPENSIGN") + quoted + lookupText(L"QUOTE_CLOSESIGN") + L" -";
}

std::wstring Comment::getSource() const
{
    if (auto* text = dynamic_cast<const Text*>(getDocument().get()))
        return text->getPassageLocation(getRange());
    return {};
}

bool Comment::isCommentMemo(const std::shared_ptr<Document>& document)
{
    auto* memo = dynamic_cast<const Memo*>(document.get());
    if (!memo)
        return false;
    // The owner link is weak, so the memo of a comment that has died answers false.
    auto owner = memo->getOwner().lock();
    return dynamic_cast<const Comment*>(owner.get()) != nullptr;
}
