// What a selection of the selective view yields: the pieces of codings and
// comments per operator, for texts, codes only (the whole project), groups
// and the all-memo code.
#include "filters/data/SelectivePassages.h"

#include "../../data/PassageFixture.h"
#include "ProjectBuilder.h"
#include "data/Group.h"
#include "data/Project.h"
#include "data/DocumentRegistry.h"
#include "filters/data/FilterData.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

// T1 "0123456789abcdefghij": A[0,8) B[4,10) A[12,16), a comment on [14,18)
// whose memo holds C[0,2). T2 "ABCDEFGHIJ": A[0,4) A1[5,7) C[6,9). Group G =
// {T2} whose memo holds A[0,5); code B's memo holds A[0,4).
class SelectivePassagesTest : public PassageModelTest {
protected:
    void SetUp() override
    {
        PassageModelTest::SetUp();
        build.project = project;
        t1 = build.addText(L"T1", L"0123456789abcdefghij");
        t2 = build.addText(L"T2", L"ABCDEFGHIJ");
        a = build.addCode(L"A");
        a1 = build.addCode(L"A1", a);
        b = build.addCode(L"B");
        c = build.addCode(L"C");
        build.code(t1, 0, 8, a);
        build.code(t1, 4, 10, b);
        build.code(t1, 12, 16, a);
        auto comment = build.addComment(t1, 14, 18, L"a note");
        build.code(comment->getMemo(), 0, 2, c);
        build.code(t2, 0, 4, a);
        build.code(t2, 5, 7, a1);
        build.code(t2, 6, 9, c);
        g = build.addGroup(L"G", {t2});
        build.code(build.addMemo(g, L"group memo"), 0, 5, a);
        build.code(build.addMemo(b, L"memo of B"), 0, 4, a);
    }

    // The pieces as "document:start:length", sorted, so that only what is
    // shown counts here, not the order.
    std::string shown(const FilterData& selection)
    {
        std::vector<std::string> entries;
        for (const PassagePiece& piece : collectSelectivePassages(selection, project).pieces) {
            const auto document = piece.passage->getDocument();
            std::wstring name;
            if (const auto* text = dynamic_cast<const Text*>(document.get()))
                name = text->getTitle();
            else if (const auto* memo = dynamic_cast<const Memo*>(document.get())) {
                const auto owner = memo->getOwner().lock();
                const auto* comment = dynamic_cast<const Comment*>(owner.get());
                name = L"memo(" + (comment ? std::wstring(L"comment") : owner->getTitle()) + L")";
            }
            entries.push_back(std::string(name.begin(), name.end()) + ":" + std::to_string(piece.range.getStart())
                              + ":" + std::to_string(piece.range.getLength()));
        }
        std::sort(entries.begin(), entries.end());
        std::string result;
        for (const auto& entry : entries)
            result += (result.empty() ? "" : " ") + entry;
        return result;
    }

    qvtest::ProjectBuilder build;
    Text::Ptr t1, t2;
    Code::Ptr a, a1, b, c;
    Group::Ptr g;
};

} // namespace

TEST_F(SelectivePassagesTest, EachSelectionYieldsItsPieces)
{
    const auto allMemo = project->getAllMemoCode();
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Text>> texts;
        std::vector<std::shared_ptr<Group>> groups;
        std::vector<std::shared_ptr<Code>> codes;
        CodeFilterOperator op;
        bool withSubcodes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"OR", {t1}, {}, {a, b}, CodeFilterOperator::OR, false, "T1:0:8 T1:12:4 T1:4:6"},
        {"AND keeps the parts of A inside B", {t1}, {}, {a, b}, CodeFilterOperator::AND, false, "T1:4:4"},
        {"NAND keeps the parts of A outside B", {t1}, {}, {a, b}, CodeFilterOperator::NAND, false,
         "T1:0:4 T1:12:4"},
        {"texts only: every comment and coding", {t2}, {}, {}, CodeFilterOperator::OR, false,
         "T2:0:4 T2:5:2 T2:6:3"},
        {"codes only: every text, the code memos and every group memo", {}, {}, {a}, CodeFilterOperator::OR, false,
         "T1:0:8 T1:12:4 T2:0:4 memo(B):0:4 memo(G):0:5"},
        {"sub-codes join their code", {t2}, {}, {a}, CodeFilterOperator::OR, true, "T2:0:4 T2:5:2"},
        {"a group brings its members and its memo", {}, {g}, {a}, CodeFilterOperator::OR, false,
         "T2:0:4 memo(G):0:5"},
        {"a group without codes brings its members alone", {}, {g}, {}, CodeFilterOperator::OR, false,
         "T2:0:4 T2:5:2 T2:6:3"},
        {"the all-memo code AND a code: comments inside its codings", {t1}, {}, {allMemo, a},
         CodeFilterOperator::AND, false, "T1:14:2"},
        {"codings in a comment's memo count for its text", {t1}, {}, {c}, CodeFilterOperator::OR, false,
         "memo(comment):0:2"},
    };
    for (const Case& test : cases) {
        FilterData selection;
        selection.setTexts(test.texts);
        selection.setGroups(test.groups);
        selection.setCodes(test.codes);
        selection.codeOperator = test.op;
        selection.withSubcodes = test.withSubcodes;
        EXPECT_EQ(shown(selection), test.expected) << test.name;
    }
}

TEST_F(SelectivePassagesTest, OnlyASelectionWithoutTextsOrGroupsCoversTheWholeProject)
{
    FilterData selection;
    selection.setCodes(std::vector<std::shared_ptr<Code>>{a});
    EXPECT_TRUE(collectSelectivePassages(selection, project).wholeProject);
    selection.setTexts(std::vector<std::shared_ptr<Text>>{t1});
    EXPECT_FALSE(collectSelectivePassages(selection, project).wholeProject);
    // A text chosen directly and through a group stands twice; the editor
    // merges what is shown twice.
    selection.setGroups(std::vector<std::shared_ptr<Group>>{build.addGroup(L"H", {t1})});
    EXPECT_EQ(shown(selection), "T1:0:8 T1:0:8 T1:12:4 T1:12:4");
}

// Over the whole project the texts' pieces, read through the index of codings
// by code, are those of every text chosen in the project's order, in the same
// order and of the same passages: seeded random codings in the texts, a
// comment's memo and a text's memo, for each operator with and without
// sub-codes, a code chosen twice and a sub-code chosen beside its code.
TEST_F(SelectivePassagesTest, TheWholeProjectShowsWhatEveryTextChosenShows)
{
    const auto t3 = build.addText(L"T3", L"klmnopqrstuvwxyz0123");
    const auto comment = PassageRegistry::getComments(t1).front();
    const std::vector<std::shared_ptr<Document>> documents = {t1, t2, t3, comment->getMemo(),
                                                              build.addMemo(t3, L"memo of T3 with words")};
    const std::vector<std::shared_ptr<Code>> codes = {a, a1, b, c};
    std::mt19937 random(5);
    for (int i = 0; i < 60; ++i) {
        const auto& document = documents[random() % documents.size()];
        const int start = int(random() % unsigned(document->getLength() - 1));
        const int end = start + 1 + int(random() % unsigned(std::min(6, document->getLength() - start)));
        build.code(document, start, end, codes[random() % codes.size()]);
    }
    const std::vector<std::vector<std::shared_ptr<Code>>> choices = {{a, b}, {b, a, c}, {a1, a}, {c, c}, {a}};
    auto isTextPiece = [](const PassagePiece& piece) {
        const auto* memo = dynamic_cast<const Memo*>(piece.passage->getDocument().get());
        const auto owner = memo ? memo->getOwner().lock() : nullptr;
        return !memo || dynamic_cast<const Text*>(owner.get()) || dynamic_cast<const Comment*>(owner.get());
    };
    auto listed = [](const PassageRegistry::Pieces& pieces) {
        std::string result;
        for (const PassagePiece& piece : pieces)
            result += std::to_string(reinterpret_cast<std::uintptr_t>(piece.passage.get())) + ":" +
                      std::to_string(piece.range.getStart()) + ":"
                      + std::to_string(piece.range.getLength()) + " ";
        return result;
    };
    for (const auto op : {CodeFilterOperator::OR, CodeFilterOperator::AND, CodeFilterOperator::NAND})
        for (const bool withSubcodes : {false, true})
            for (const auto& chosen : choices) {
                FilterData selection;
                selection.setCodes(chosen);
                selection.codeOperator = op;
                selection.withSubcodes = withSubcodes;
                PassageRegistry::Pieces whole = collectSelectivePassages(selection, project).pieces;
                std::erase_if(whole, [&](const PassagePiece& piece) { return !isTextPiece(piece); });
                selection.setTexts(DocumentRegistry::getDocuments(project));
                const auto everyText = collectSelectivePassages(selection, project).pieces;
                EXPECT_FALSE(everyText.empty() && op == CodeFilterOperator::OR);
                EXPECT_EQ(listed(whole), listed(everyText))
                    << int(op) << (withSubcodes ? " with sub-codes, " : ", ") << chosen.size() << " codes";
            }
}
