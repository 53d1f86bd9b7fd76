// Document operations that reach beyond the document: joining another one on
// and measuring TAB columns for the fixed-width display.
#include <algorithm>

#include "base/Constants.h"
#include "data/Document.h"
#include "data/TabColumnMeasure.h"
#include "data/Text.h"

namespace {

// The measure in force until another is installed: one column per character, whatever the line
// width, so a TAB at offset 5 is in column 5.
class PlainColumns : public TabColumnMeasure {
public:
    int displayColumn(const std::wstring&, int offset, int) const override { return offset; }
};

// Starts out filled and is never set to null by install, which is why current can dereference it
// untested.
std::shared_ptr<const TabColumnMeasure>& installedMeasure()
{
    static std::shared_ptr<const TabColumnMeasure> measure = std::make_shared<PlainColumns>();
    return measure;
}


} // namespace

const TabColumnMeasure& TabColumnMeasure::current()
{
    return *installedMeasure();
}

// Null brings the plain measure back. A reference from current may end here, unless somebody else
// still holds the old measure.
void TabColumnMeasure::install(std::shared_ptr<const TabColumnMeasure> measure)
{
    installedMeasure() = measure ? std::move(measure) : std::make_shared<PlainColumns>();
}

void Document::appendDocument(const Ptr& other)
{
    if (!other || other == other->getNullObject() || other.get() == this || !editable)
        return;
    // Checked before the first change, so a document without a shared owner is left whole;
    // shiftPassages needs this handle as its target.
    const Ptr self = weak_from_this().lock();
    if (!self)
        return;
    paragraphsChanged();
    const int offset = getLength();
    int at = offset;
    // If the last paragraph is empty, the first joined one takes its place: "ab" with a trailing
    // separator has starts 0 and 3, 3 is popped and comes back as 3 + 0. Otherwise a separator is
    // added first.
    if (paragraphStarts.back() == offset) {
        paragraphStarts.pop_back();
    } else {
        content.push_back(PARAGRAPH_SEPARATOR_CHAR);
        at = getLength();
    }
    content += other->content;
    for (int start : other->paragraphStarts)
        paragraphStarts.push_back(at + start);
    other->shiftPassages(self, at);
    // A copy is shifted, so the other document keeps its runs.
    StyleMap moved = other->styles;
    moved.shift(at);
    styles = StyleMap::merge(styles, moved);
    // The mark characters come with the content; their marks must too, or
    // they would stand for no time.
    auto* text = dynamic_cast<Text*>(this);
    const auto* source = dynamic_cast<const Text*>(other.get());
    if (text && source) {
        for (const auto& mark : source->getTimestamps()) {
            text->addTimestamp(at + mark.position, mark.timestamp.getMilliseconds());
            text->setTimestampAt(at + mark.position, mark.timestamp);
        }
    }
}

int Document::measureTabColumn(int position, int lineWidth) const
{
    // The line begins after the nearest break at or before position: in "ab\ncd\te" the TAB at 5
    // lies in the line from 3, at offset 2. The stretch reaches at least position + 1, so that it
    // contains the TAB itself.
    const size_t lineEnd = content.find_last_of(L"\n\u2029", static_cast<size_t>(position));
    const int lineStart = lineEnd == std::wstring::npos ? 0 : static_cast<int>(lineEnd) + 1;
    const int stretchEnd = std::max(getNextWordStart(position), position + 1);
    const std::wstring line = getText(lineStart, stretchEnd - lineStart);
    return TabColumnMeasure::current().displayColumn(line, position - lineStart, lineWidth);
}

