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
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"

namespace snapshot {

// The flags of every position, run by run: what a reader of the styles sees,
// whichever way touching runs happen to be split.
inline std::wstring describeStyles(const Document& document)
{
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

inline std::wstring memoId(const Memoable& item)
{
    return item.hasMemo() ? std::to_wstring(item.getMemo()->getId()) : L"-";
}

inline std::vector<std::wstring> describeProject(const Project::Ptr& project)
{
    std::vector<std::wstring> lines;
    for (const Code::Ptr& code : project->getCodes()) {
        std::wostringstream line;
        line << L"code " << code->getId() << L' ' << code->getName() << L" in " << code->getParent().lock()->getId()
             << L' ' << code->getColourString() << L" memo " << memoId(*code);
        lines.push_back(line.str());
    }
    std::wostringstream registered;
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
        if (auto text = std::dynamic_pointer_cast<Text>(document))
            line << L" title " << text->getTitle() << L" memo " << memoId(*text);
        lines.push_back(line.str());
    }
    return lines;
}

} // namespace snapshot
