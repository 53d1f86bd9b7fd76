// One imported text or transcript of a project: a document with a title, an
// optional linked media file and time stamp marks that tie content positions
// to times of that recording. Each mark stands for one U+F475 character of the
// content, which the commands insert and remove together with the mark.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Document.h"
#include "data/Groupable.h"
#include "data/Memoable.h"
#include "data/Timestamp.h"

class Memo;

struct TimestampMark {
    int position = -1;
    Timestamp timestamp;
};

class Text : public Memoable, public Document, public Groupable {
public:
    using Ptr = std::shared_ptr<Text>;

    Text(std::wstring title, const std::shared_ptr<Memo>& memo,
         const std::shared_ptr<Project>& project);
    Text(std::wstring title, const std::vector<std::wstring>& paragraphs,
         const std::shared_ptr<Memo>& memo, const std::shared_ptr<Project>& project);
    Text(std::wstring title, std::wstring content, std::vector<int> paragraphStarts,
         const std::shared_ptr<Memo>& memo, const std::shared_ptr<Project>& project);

    std::wstring getTitle() const override { return title; }
    bool canHaveMemo() const override { return true; }
    bool isMemoable() const override { return true; }
    int getType() const override { return TEXT; }
    bool isText() const override { return true; }
    // The title, a comma and the paragraph numbers.
    std::wstring getPassageLocation(const Range& range) const override;
    std::wstring toString() const override;
    int hashCode() const override;
    // The content of the range with each mark written out as "HH:MM:SS,mmm".
    std::wstring getSubstring(const Range& range) const override;
    // The content of the range, cut to the content, with each mark written
    // out as its display text.
    std::wstring getTextWithMarks(const Range& range) const;
    // "Comment to Text: <title>".
    std::wstring getMemoCaption(const Memo& memo, const Range& range) const override;

    // No notices: the commands send them.
    void setTitle(const std::wstring& value);
    const std::wstring& getMediaPath() const { return mediaPath; }
    void setMediaPath(const std::wstring& value) { mediaPath = value; }

    // Marks, sorted by position; among marks of one position the newest first.
    // None of these touches the content, and only shiftTimestamps notifies.
    void addTimestamp(int position, int milliseconds);
    void removeTimestampAt(int position);
    void setTimestampAt(int position, const Timestamp& timestamp);
    // Replaces the whole list, which must be sorted as above.
    void setTimestamps(std::vector<TimestampMark> marks) { timestamps = std::move(marks); }
    // Moves every mark at or after position by amount, then sends a change
    // (shifted, time stamps) over Range(position, amount), moved or not.
    void shiftTimestamps(int position, int amount);
    // The time of the first mark at the position; no time when there is none.
    Timestamp getTimestampAt(int position) const;
    // The last mark before / the first mark after the position; a mark at -1
    // when there is none.
    TimestampMark getTimestampBefore(int position) const;
    TimestampMark getTimestampAfter(int position) const;
    const std::vector<TimestampMark>& getTimestamps() const { return timestamps; }
    std::vector<TimestampMark> getTimestampsIn(const Range& range) const;
    // Takes every mark inside the range out at once and answers them, in
    // order; putBackTimestamps puts such a run back where no mark stands
    // between its first and last position. Both cost one pass, however many
    // marks move.
    std::vector<TimestampMark> takeTimestampsIn(const Range& range);
    void putBackTimestamps(const std::vector<TimestampMark>& marks);
    // Calls of addTimestamp and removeTimestampAt so far, in every text: each
    // a walk of the marks, so what a test of growth counts.
    static std::uint64_t getSingleMarkEdits();

private:
    // The first mark at or after the position.
    std::vector<TimestampMark>::const_iterator firstMarkFrom(int position) const;

    std::wstring title;
    std::wstring mediaPath;
    std::vector<TimestampMark> timestamps;
};
