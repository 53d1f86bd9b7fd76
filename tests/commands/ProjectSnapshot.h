// A project written out line by line (ids, names, order, content, styles,
// memos), so that a test can check that undo and redo bring back exactly the
// same project.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"

namespace snapshot {

// The flags of every position, run by run: what a reader of the styles sees,
// whichever way touching runs happen to be split.
inline std::wstring describeStyles(const Document& document)
{
    // The loop runs one position past the last character, so a run that reaches the text's end
    // still gets its closing entry. An entry is written only where the flags change: one run of
    // flag 1 over Range(2, 4) gives "2:1 6:0 ", and a text without styles gives an empty string.
    std::wostringstream out;
    int previous = 0;
    for (int p = 0; p <= document.getLength(); ++p) {
        int flags = 0;
        for (int flag : StyleMap::FLAGS)
            for (const Range& run : document.getStyleMap().getRanges(flag))
                if (run.contains(p))
                    flags |= flag;
        if (flags != previous)
            out << p << L':' << flags << L' ';
        previous = flags;
    }
    return out.str();
}

// The dash keeps an item without a memo apart from one with any id.
inline std::wstring memoId(const Memoable& item)
{
    return item.hasMemo() ? std::to_wstring(item.getMemo()->getId()) : L"-";
}

// A template with a cast at run time, because passages and group members are reached through types
// that need not derive from DataItem themselves. Item must be polymorphic; an object that is no
// DataItem gives -1.
template <typename Item>
int idOf(const Item& item)
{
    auto data = dynamic_cast<const DataItem*>(&item);
    return data ? data->getId() : -1;
}

// Each passage of the document in passage order: id, range and its code or
// memo.
inline std::wstring describePassages(const Document::Ptr& document)
{
    std::wostringstream out;
    for (const Passage::Ptr& passage : PassageRegistry::getPassages(document)) {
        out << idOf(*passage) << L'[' << passage->getStart() << L',' << passage->getEnd() << L')';
        if (auto coding = std::dynamic_pointer_cast<Coding>(passage))
            out << L"code " << coding->getCode()->getId();
        if (auto comment = std::dynamic_pointer_cast<Comment>(passage))
            out << L"memo " << memoId(*comment);
        out << L' ';
    }
    return out.str();
}

// Codes, documents and groups keep the order in which the project hands them out, so a change of
// order alone makes two snapshots differ.
inline std::vector<std::wstring> describeProject(const Project::Ptr& project)
{
    std::vector<std::wstring> lines;
    for (const Code::Ptr& code : project->getCodes()) {
        std::wostringstream line;
        // Relies on each listed code having a living parent, the root code for those at the top.
        line << L"code " << code->getId() << L' ' << code->getName() << L" in " << code->getParent().lock()->getId()
             << L' ' << code->getColourString() << L" memo " << memoId(*code);
        lines.push_back(line.str());
    }
    std::wostringstream registered;
    // The registry is compared as a set: sorting takes its own order out of the snapshot, while a
    // code left behind or lost there still shows.
    std::vector<int> ids;
    for (const Code::Ptr& code : CodeRegistry::getCodes(project))
        ids.push_back(code->getId());
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        registered << id << L' ';
    lines.push_back(L"registered codes " + registered.str());
    for (const Document::Ptr& document : DocumentRegistry::getAllDocuments(project)) {
        std::wostringstream line;
        line << L"document " << document->getId() << L" '" << document->getContent() << L"' "
             << document->paragraphStartsToString() << L" styles " << describeStyles(*document);
        if (auto text = std::dynamic_pointer_cast<Text>(document)) {
            line << L" title " << text->getTitle() << L" memo " << memoId(*text) << L" marks";
            // Time and display text are both written, so a mark that comes back with the right
            // time but another text is noticed.
            for (const TimestampMark& mark : text->getTimestamps())
                line << L' ' << mark.position << L'=' << mark.timestamp.getMilliseconds() << L'/'
                     << mark.timestamp.getText();
        }
        line << L" passages " << describePassages(document);
        lines.push_back(line.str());
    }
    for (const Group::Ptr& group : GroupRegistry::getGroups(project)) {
        std::wostringstream line;
        line << L"group " << group->getId() << L' ' << group->getName() << L" memo " << memoId(*group)
             << L" members";
        // Members are held weakly; one that has expired is left out rather than written as a gap.
        for (const auto& member : group->getMembers())
            if (auto living = member.lock())
                line << L' ' << idOf(*living);
        lines.push_back(line.str());
    }
    return lines;
}

} // namespace snapshot
