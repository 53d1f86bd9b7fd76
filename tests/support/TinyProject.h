// The small project the table view and the pin board are checked over.
//
// tiny: texts T1 "aaaa bbbb cccc dddd eeee ffff", T2 "gggg hhhh iiii" (memo
// "t2 memo"), T3 "jjjj kkkk llll mmmm"; codes A (memo "memo of A"), B, B1
// below B, C; groups G1 = {T1, T2}, G2 = {}.
//   T1: A(0,4) A(10,4) B(2,6) B1(20,4), a comment on (15,4) with memo "note".
//   T2: A(0,4) C(5,4).   T3: B(0,9) B1(5,4).
// Absolute frequencies without sub-codes: A 2/1/0, B 1/0/1, C 0/1/0, grand
// total 6. Intersections over all texts: A x B 1, B x B1 1, A x C 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ProjectBuilder.h"
#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "EnglishTexts.h"

namespace qvtest {

struct TinyProject : ProjectBuilder {
    TinyProject()
    {
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
        qvtest::useEnglishTexts();
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        t1 = addText(L"T1", L"aaaa bbbb cccc dddd eeee ffff");
        t2 = addText(L"T2", L"gggg hhhh iiii");
        t3 = addText(L"T3", L"jjjj kkkk llll mmmm");
        addMemo(t2, L"t2 memo");
        a = addCode(L"A");
        b = addCode(L"B");
        b1 = addCode(L"B1", b);
        c = addCode(L"C");
        addMemo(a, L"memo of A");
        code(t1, 0, 4, a);
        code(t1, 10, 14, a);
        code(t1, 2, 8, b);
        code(t1, 20, 24, b1);
        code(t2, 0, 4, a);
        code(t2, 5, 9, c);
        code(t3, 0, 9, b);
        code(t3, 5, 9, b1);
        addComment(t1, 15, 19, L"note");
        g1 = addGroup(L"G1", {t1, t2});
        g2 = addGroup(L"G2", {});
    }
    ~TinyProject()
    {
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }
    TinyProject(const TinyProject&) = delete;
    TinyProject& operator=(const TinyProject&) = delete;

    std::shared_ptr<Text> t1, t2, t3;
    std::shared_ptr<Code> a, b, b1, c;
    std::shared_ptr<Group> g1, g2;
};

} // namespace qvtest
