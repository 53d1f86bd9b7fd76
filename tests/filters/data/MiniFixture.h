// The small project the filter tests share: texts Anna, Ben and Clara, codes
// P > K > L and Q, a group G of Ben, Anna and Q, and helpers that spell lists
// as names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../../data/PassageFixture.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "filters/data/FilterData.h"

class MiniTest : public PassageModelTest {
protected:
    void SetUp() override
    {
        PassageModelTest::SetUp();
        t1 = addText(L"Anna", {L"Anna speaks first"});
        t2 = addText(L"Ben", {L"Ben replies"});
        t3 = addText(L"Clara", {L"Clara ends"});
        p = addCode(L"P");
        k = addCode(L"K", p);
        l = addCode(L"L", k);
        q = addCode(L"Q");
        g = GroupRegistry::createGroup(std::wstring(L"G"), project, -1, false);
        g->addMember(t2);
        g->addMember(t1);
        g->addMember(q);
    }

public:
    // Names of the entries, "x" for an empty or expired one.
    template <class T>
    static std::wstring names(const std::vector<std::weak_ptr<T>>& list)
    {
        std::wstring result;
        for (const auto& entry : list) {
            if (!result.empty())
                result += L' ';
            auto locked = entry.lock();
            result += locked ? static_cast<const Memoable*>(locked.get())->getTitle() : L"x";
        }
        return result;
    }
    template <class T>
    static std::wstring names(const std::vector<std::shared_ptr<T>>& list)
    {
        return names(std::vector<std::weak_ptr<T>>(list.begin(), list.end()));
    }

    using Texts = std::vector<std::weak_ptr<Text>>;
    using Codes = std::vector<std::weak_ptr<Code>>;
    using Groups = std::vector<std::weak_ptr<Group>>;

    Text::Ptr t1, t2, t3;
    Code::Ptr p, k, l, q;
    Group::Ptr g;
};
