// RTF documents of the views: what a view hands over for its export (its
// shown blocks, filter and comment items) and the section each view writes.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

class Block;
class Code;
class Group;
class Memoable;
class Text;

// What an editor of a view shows: the first block of its chain (null when it
// shows nothing) and whether each run of blocks is followed by its place.
struct RtfEditorContent {
    Block* firstBlock = nullptr;
    bool withSource = false;
};

// The ids of the views that export.
namespace rtf_view {
inline constexpr int SEARCH = 273;
inline constexpr int SELECTIVE = 275;
inline constexpr int SUMMARY = 281;
inline constexpr int TEXT = 283;
inline constexpr int GROUP = 285;
} // namespace rtf_view

// Made by a view for one export; the writer only reads it.
class RTFExportData {
public:
    virtual ~RTFExportData() = default;

    int viewType = 0;
    // Selection A's editor in the selective view.
    RtfEditorContent editor;
    std::wstring searchTerm;
    // The items whose memos the view's comment area shows, in its order.
    std::vector<std::weak_ptr<Memoable>> commentItems;
    // The filter's codes and texts (selection A's in the selective view).
    std::vector<std::weak_ptr<Code>> codes;
    std::vector<std::weak_ptr<Text>> texts;
    std::weak_ptr<Group> group;
};

class SummaryRTFExportData : public RTFExportData {
public:
    bool codingsShown = false;
    bool commentsShown = false;
    bool memosShown = false;
};

// Filter operators: 0 OR, 1 AND, 2 NAND.
class SelectiveRTFExportData : public RTFExportData {
public:
    RtfEditorContent editorB;
    std::vector<std::weak_ptr<Memoable>> commentItemsB;
    std::vector<std::weak_ptr<Code>> codesB;
    std::vector<std::weak_ptr<Text>> textsB;
    int operatorB = 0;
    int operatorA = 0;
};

// The whole document of the view; the section by viewType (none for an
// unknown one). Answers whether the stream is still good.
bool writeRtfDocument(std::ostream& out, const RTFExportData& data);
std::string rtfViewDocument(const RTFExportData& data);

std::string textViewSection(const RTFExportData& data);
std::string summarySection(const RTFExportData& data);
std::string searchSection(const RTFExportData& data);
std::string selectiveSection(const RTFExportData& data);
std::string groupSection(const RTFExportData& data);

// The list headers of codes and texts for the view type.
std::string codesListHeader(int viewType);
std::string textsListHeader(int viewType);
