// Small projects built in code for the analysis tables and their export.
//
// mini: texts T1, T2, T3 ("abcdefghij" four times each; T1 has the memo
// "Memo T1"), codes A, A1 (below A), B, C, group G1 = {T1, T2}.
//   T1: A[0,10) B[3,4) B[6,8) A1[20,25); comment K1 on [30,35) whose memo
//       "memo text" holds C[0,3).
//   T2: A[0,5) B[5,9) A1[10,20) B[12,14).   T3: C[0,10) B[2,4).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
#include "filters/data/FilterData.h"
#include "EnglishTexts.h"

namespace qvtest {

// A fresh current project with the English texts.
class TablesTest : public testing::Test, public ProjectBuilder {
protected:
    void SetUp() override
    {
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
        qvtest::useEnglishTexts();
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
    }
    void TearDown() override
    {
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }

};

class MiniProject : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        const std::wstring content = L"abcdefghijabcdefghijabcdefghijabcdefghij";
        t1 = addText(L"T1", content);
        t2 = addText(L"T2", content);
        t3 = addText(L"T3", content);
        addMemo(t1, L"Memo T1");
        a = addCode(L"A");
        a1 = addCode(L"A1", a);
        b = addCode(L"B");
        c = addCode(L"C");
        g1 = addGroup(L"G1", {t1, t2});
        code(t1, 0, 10, a);
        code(t1, 3, 4, b);
        code(t1, 6, 8, b);
        code(t1, 20, 25, a1);
        k1 = addComment(t1, 30, 35, L"memo text");
        code(k1->getMemo(), 0, 3, c);
        code(t2, 0, 5, a);
        code(t2, 5, 9, b);
        code(t2, 10, 20, a1);
        code(t2, 12, 14, b);
        code(t3, 0, 10, c);
        code(t3, 2, 4, b);
    }

    // The standard selection: T1, T2, T3; G1; A, A1, B, C; with memos the
    // all-memo code as a fifth column.
    FilterData standardFilter(bool memos = false) const
    {
        FilterData filter;
        filter.setTexts(std::vector<std::shared_ptr<Text>>{t1, t2, t3});
        filter.setGroups(std::vector<std::shared_ptr<Group>>{g1});
        std::vector<std::weak_ptr<Code>> codes{a, a1, b, c};
        if (memos)
            codes.push_back(project->getAllMemoCode());
        filter.setCodes(codes);
        return filter;
    }

    std::shared_ptr<Text> t1, t2, t3;
    std::shared_ptr<Code> a, a1, b, c;
    std::shared_ptr<Group> g1;
    std::shared_ptr<Comment> k1;
};

} // namespace qvtest
