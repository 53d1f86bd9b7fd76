/*
 * Checks the record that holds a filter's selected texts, groups and codes, along with the list
 * helpers, the operator texts and the parsing of the search word range. Most tests are tables
 * whose cases build their own data and spell the outcome through names(), so that order, repeats
 * and expired references can be compared as one string. An expired reference is spelled "x". The
 * record keeps the texts and groups in a common selection order besides their separate lists, and
 * many cases compare the two views. Equality and the take functions ignore the order of entries
 * but count repeats.
 */
#include "filters/data/FilterData.h"

#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "MiniFixture.h"
#include "data/Memo.h"
#include "filters/data/CodeOperatorTexts.h"
#include "filters/data/ListUtils.h"
#include "filters/data/SearchFilterData.h"

namespace {
namespace filter_data_test {

// A text that is gone: its weak references have expired.
std::weak_ptr<Text> goneText(const Project::Ptr& project)
{
    // The local pointer is the only owner made here, so the text is destroyed on return and the
    // caller's weak reference can no longer be locked.
    auto text = std::make_shared<Text>(L"Gone", DocumentRegistry::getNullMemo(), project);
    return text;
}

} // namespace filter_data_test
} // namespace

using filter_data_test::goneText;

// Adds nothing to the inherited data, which the expected strings rely on: t1, t2 and t3 are Anna,
// Ben and Clara, g is the group G, and code P has K below it, which in turn has L below it. Q is a
// code of its own.
class FilterDataTest : public MiniTest {};

// Each case runs its steps on a fresh record and spells one query.
TEST_F(FilterDataTest, SelectionOrderAndQueries)
{
    struct Case {
        const char* name;
        std::function<std::wstring(FilterDataTest&, FilterData&)> run;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        {"texts stay in selection order, groups follow",
         [](FilterDataTest& f, FilterData& d) {
             d.setTexts(Texts{f.t1, f.t2});
             // Setting replaces the list but merges into the selection order: Anna leaves, Ben
             // keeps his place, and Clara is appended.
             d.setTexts(Texts{f.t2, f.t3});
             std::wstring before = names(d.getItems());
             d.setGroups(Groups{f.g});
             return names(d.getTexts()) + L" | " + before + L" | " + names(d.getItems());
         },
         L"Ben Clara | Ben Clara | Ben Clara G"},
        {"a text selected again keeps its place",
         [](FilterDataTest& f, FilterData& d) {
             d.setTexts(Texts{f.t1, f.t2});
             // The new list starts with Ben, yet the items stay Anna, Ben, because only entries
             // not yet present are appended.
             d.setTexts(Texts{f.t2, f.t1, f.t3});
             return names(d.getItems());
         },
         L"Anna Ben Clara"},
        {"removing an unselected text changes nothing",
         [](FilterDataTest& f, FilterData& d) {
             d.setTexts(Texts{f.t1});
             bool removed = d.removeText(f.t2);
             return std::wstring(removed ? L"true " : L"false ") + names(d.getItems());
         },
         L"false Anna"},
        {"removing a selected text removes all its entries",
         [](FilterDataTest& f, FilterData& d) {
             // Anna is in the list twice. One removal has to take out both entries, as well as her
             // item in the selection order.
             d.setTexts(Texts{f.t1, f.t2, f.t1});
             bool removed = d.removeText(f.t1);
             return std::wstring(removed ? L"true " : L"false ") + names(d.getTexts()) + L" / " + names(d.getItems());
         },
         L"true Ben / Ben"},
        {"all texts: selected texts, then text members of groups",
         [](FilterDataTest& f, FilterData& d) {
             d.setTexts(Texts{f.t1});
             // Ben is not selected himself; he comes in as a member of the group, after the
             // selected text.
             d.setGroups(Groups{f.g});
             return names(d.getAllTexts());
         },
         L"Anna Ben"},
        {"codes with sub-codes are expanded, nothing merged",
         [](FilterDataTest& f, FilterData& d) {
             // P expands to P K L and K to K L. The two expansions are joined without merging, so
             // K and L appear twice.
             d.setCodes(Codes{f.p, f.k});
             return names(d.getCodes(true)) + L" | " + names(d.getCodes(false));
         },
         L"P K L K L | P K"},
        {"codes never enter the selection order",
         [](FilterDataTest& f, FilterData& d) {
             d.setCodes(Codes{f.p});
             d.addCode(f.q);
             return names(d.getItems()) + L"|" + names(d.getCodes());
         },
         L"|P Q"},
        {"clear keeps the flags",
         [](FilterDataTest& f, FilterData& d) {
             d.setTexts(Texts{f.t1});
             d.setCodes(Codes{f.p});
             d.withSubcodes = true;
             d.codeOperator = CodeFilterOperator::NAND;
             d.setTableSelection(true);
             d.clear();
             // Read digit by digit, "1121" is empty, sub-codes on, operator 2 and table selection
             // on, followed by no items. The 2 is the numeric value of NAND, so reordering the
             // enum would change this expectation.
             return std::to_wstring(d.isEmpty()) + std::to_wstring(d.withSubcodes) +
                    std::to_wstring(static_cast<int>(d.codeOperator)) + std::to_wstring(d.tableSelection) +
                    names(d.getItems());
         },
         L"1121"},
        {"a deleted text leaves an entry, but no text",
         [](FilterDataTest&, FilterData& d) {
             auto gone = goneText(ProjectRegistry::getCurrentProject());
             d.setTexts(Texts{gone});
             // The dead entry still makes the record non-empty, but it is not counted as a text,
             // hence "0 0 x".
             return std::to_wstring(d.isEmpty()) + L" " + std::to_wstring(d.countAllTexts()) + L" " +
                    names(d.getItems());
         },
         L"0 0 x"},
        {"a record whose only entry is an expired item is empty",
         [](FilterDataTest&, FilterData& d) {
             {
                 // The inner block destroys the text before clearTexts runs, so its item can no
                 // longer be matched and stays behind as "x". The record must count as empty all
                 // the same.
                 auto text = std::make_shared<Text>(L"Short", DocumentRegistry::getNullMemo(), ProjectRegistry::getCurrentProject());
                 d.setTexts(Texts{text});
             }
             d.clearTexts();
             return std::to_wstring(d.isEmpty()) + L" " + names(d.getItems());
         },
         L"1 x"},
        {"removing a code by pointer: selected, below a selection with and without sub-codes",
         [](FilterDataTest& f, FilterData& d) {
             d.setCodes(Codes{f.p});
             d.withSubcodes = true;
             // K is not selected itself but lies below P, so with sub-codes on the removal reports
             // true although the list still holds P. With the switch off the same call reports
             // false. Only removing P empties the list, which gives "101 ".
             bool below = d.removeCode(f.k.get());
             d.withSubcodes = false;
             bool belowPlain = d.removeCode(f.k.get());
             bool itself = d.removeCode(f.p.get());
             return std::to_wstring(below) + std::to_wstring(belowPlain) + std::to_wstring(itself) + L" " +
                    names(d.getCodes());
         },
         L"101 "},
        {"removing an expired reference removes nothing",
         [](FilterDataTest& f, FilterData& d) {
             d.setTexts(Texts{f.t1});
             return std::to_wstring(d.removeText(goneText(ProjectRegistry::getCurrentProject()))) + names(d.getTexts());
         },
         L"0Anna"},
        {"taking a list over: the same entries in another order change nothing, a repeat does",
         [](FilterDataTest& f, FilterData& d) {
             std::wstring took;
             // The first list is new (1), the second holds the same entries in another order (0),
             // and the third repeats Anna (1). The group then counts once as new and once as
             // unchanged, which completes "10110". The repeat adds no second item to the selection
             // order.
             for (const Texts& list : {Texts{f.t1, f.t2}, Texts{f.t2, f.t1}, Texts{f.t2, f.t1, f.t1}})
                 took += std::to_wstring(d.takeTexts(list));
             for (int again = 0; again < 2; ++again)
                 took += std::to_wstring(d.takeGroups(Groups{f.g}));
             return took + L" " + names(d.getItems());
         },
         L"10110 Anna Ben G"},
        {"taking codes over: the switch and the operator count too",
         [](FilterDataTest& f, FilterData& d) {
             std::wstring took;
             // Each entry differs from the one before in a single respect: order (0), sub-code
             // switch (1), operator (1). The final "Q P" shows that a take which counts as a
             // change also brings the new order along.
             for (const CodeFilterData& codes :
                  {CodeFilterData{Codes{f.p, f.q}, false, CodeFilterOperator::OR},
                   CodeFilterData{Codes{f.q, f.p}, false, CodeFilterOperator::OR},
                   CodeFilterData{Codes{f.q, f.p}, true, CodeFilterOperator::OR},
                   CodeFilterData{Codes{f.q, f.p}, true, CodeFilterOperator::NAND}})
                 took += std::to_wstring(d.takeCodes(codes));
             return took + L" " + names(d.getCodes());
         },
         L"1011 Q P"},
        {"a row's entity leaves the list of its kind",
         [](FilterDataTest& f, FilterData& d) {
             d.setTexts(Texts{f.t1, f.t2});
             d.setGroups(Groups{f.g});
             d.setCodes(Codes{f.p, f.q});
             using From = FilterData::RemovedFrom;
             // Texts and groups report the same kind. The chain stops at the first mismatch, and
             // later removals would then not run, so the names that follow would differ too.
             const bool kinds = d.removeEntity(f.t1) == From::TEXTS_AND_GROUPS
                                && d.removeEntity(f.g) == From::TEXTS_AND_GROUPS && d.removeEntity(f.q) == From::CODES
                                && d.removeEntity(nullptr) == From::NOTHING;
             return std::to_wstring(kinds) + L" " + names(d.getItems()) + L" | " + names(d.getCodes());
         },
         L"1 Ben | P"},
        {"a new code below selected ones widens each of them, with sub-codes only",
         [](FilterDataTest& f, FilterData& d) {
             d.setCodes(Codes{f.p, f.k, f.q});
             // L lies below both P and K, so it counts 0 with sub-codes off and 2 with them on. Q
             // is selected but is not its own ancestor, hence the last 0.
             std::wstring counts = std::to_wstring(d.countSelectedAncestors(*f.l));
             d.withSubcodes = true;
             counts += std::to_wstring(d.countSelectedAncestors(*f.l));
             return counts + std::to_wstring(d.countSelectedAncestors(*f.q));
         },
         L"020"},
    };
    for (const Case& c : cases) {
        // A new record for each case keeps the cases independent, so they can be reordered or
        // removed freely.
        FilterData data;
        EXPECT_EQ(c.run(*this, data), c.expected) << c.name;
    }
}

// Two records are equal when lists, selection order, sub-code switch and operator agree; the table
// selection flag matters only in combination with the all-memo code.
TEST_F(FilterDataTest, EqualityIsSymmetricAndCountsRepeats)
{
    struct Case {
        const char* name;
        std::function<void(FilterDataTest&, FilterData&, FilterData&)> build;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same texts in another order",
         [](FilterDataTest& f, FilterData& a, FilterData& b) {
             a.setTexts(Texts{f.t1, f.t2});
             b.setTexts(Texts{f.t2, f.t1});
             // A text selected again keeps its place, so without clearing first b's items would
             // stay Ben, Anna. Cleared and set again, both records end as Anna, Ben.
             b.clearTexts();
             b.setTexts(Texts{f.t1, f.t2});
         },
         true},
        {"differ only in tableSelection",
         [](FilterDataTest& f, FilterData& a, FilterData& b) {
             a.setCodes(Codes{f.p});
             b.setCodes(Codes{f.p});
             b.setTableSelection(true);
         },
         true},
        {"repeats count: [A, A] against [A, B]",
         [](FilterDataTest& f, FilterData& a, FilterData& b) {
             // Both lists have two entries, and each entry of a occurs in b. Only counting the
             // repeats tells them apart.
             a.setCodes(Codes{f.p, f.p});
             b.setCodes(Codes{f.p, f.q});
         },
         false},
        {"items of different length",
         [](FilterDataTest& f, FilterData& a, FilterData& b) {
             a.setTexts(Texts{f.t1});
             a.setGroups(Groups{f.g});
             // Clearing must take the group out of the selection order as well: a is left with one
             // item while b has two.
             a.clearGroups();
             b.setTexts(Texts{f.t1});
             b.setGroups(Groups{f.g});
         },
         false},
        {"sub-code switch differs",
         [](FilterDataTest& f, FilterData& a, FilterData& b) {
             a.setCodes(Codes{f.p});
             b.setCodes(Codes{f.p});
             b.withSubcodes = true;
         },
         false},
        {"operator differs",
         [](FilterDataTest& f, FilterData& a, FilterData& b) {
             a.setCodes(Codes{f.p});
             b.setCodes(Codes{f.p});
             b.codeOperator = CodeFilterOperator::AND;
         },
         false},
        {"table cells of the all-memo code ignore the sub-code switch",
         [](FilterDataTest&, FilterData& a, FilterData& b) {
             for (FilterData* d : {&a, &b}) {
                 d->setCodes(Codes{ProjectRegistry::getCurrentProject()->getAllMemoCode()});
                 // With this flag set and the all-memo code selected, the sub-code switch set on b
                 // below must not count. The next case does the same with Q, where it does.
                 d->setTableSelection(true);
             }
             b.withSubcodes = true;
         },
         true},
        {"table cells of another code do not",
         [](FilterDataTest& f, FilterData& a, FilterData& b) {
             for (FilterData* d : {&a, &b}) {
                 d->setCodes(Codes{f.q});
                 d->setTableSelection(true);
             }
             b.withSubcodes = true;
         },
         false},
        {"expired entries match each other",
         [](FilterDataTest&, FilterData& a, FilterData& b) {
             auto gone = goneText(ProjectRegistry::getCurrentProject());
             a.setTexts(Texts{gone});
             // The two references come from different texts. Once expired they can't be told
             // apart, so they count as the same entry.
             b.setTexts(Texts{goneText(ProjectRegistry::getCurrentProject())});
         },
         true},
    };
    for (const Case& c : cases) {
        FilterData a, b;
        c.build(*this, a, b);
        EXPECT_EQ(a == b, c.equal) << c.name;
        // Checked both ways because a comparison that only looks for a's entries in b could pass
        // in one direction and fail in the other.
        EXPECT_EQ(b == a, c.equal) << c.name << " (the other way)";
    }
}

TEST_F(FilterDataTest, CopyAndMove)
{
    FilterData a;
    a.setTexts(Texts{t1, goneText(project)});
    a.setCodes(Codes{p});
    a.withSubcodes = true;
    FilterData copy = a;
    // The copy includes an expired entry, so this holds only because expired entries match each
    // other.
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(names(copy.getTexts()), L"Anna x");
    FilterData moved = std::move(a);
    // From here on only the target of the move is read, since the source is left in an unspecified
    // state.
    EXPECT_EQ(names(moved.getItems()), L"Anna x");
    EXPECT_TRUE(moved.withSubcodes);
}

TEST_F(FilterDataTest, DumpWritesUtf8Titles)
{
    // The first letter is outside ASCII, so the output has to contain its two UTF-8 bytes, C3 84,
    // whatever the width of wchar_t.
    auto doctors = addText(L"\u00c4rzte", {L"x"});
    FilterData data;
    data.setTexts(Texts{doctors, goneText(project)});
    data.setCodes(Codes{p});
    data.setGroups(Groups{g});
    std::ostringstream out;
    data.dump(out);
    // Two texts were set but only one is written: the expired one gets no line at all.
    EXPECT_EQ(out.str(), "FilterData\n* Texts\n\t\xc3\x84rzte\n* Codes\n\tP\n* Groups\n\tG\n");
}

class ListUtilsTest : public MiniTest {};

TEST_F(ListUtilsTest, DifferenceUniteContains)
{
    // A, B, C living; x and y expired.
    auto gone1 = goneText(project);
    auto gone2 = goneText(project);
    const std::weak_ptr<Text> a = t1, b = t2, c = t3, x = gone1, y = gone2;
    struct Case {
        const char* name;
        std::wstring result;
        std::wstring expected;
    };
    // The results are computed while the table is built. An expired entry equals nothing here, not
    // even itself: subtracting {x} from {x} leaves x, and uniting {x, y, a} with {x} keeps all
    // three expired entries. Living repeats are kept by difference but dropped by unite, where the
    // first occurrence sets the place.
    const std::vector<Case> cases = {
        {"difference keeps repeats", names(ListUtils::difference(Texts{a, b, a}, Texts{b})), L"Anna Anna"},
        {"difference keeps expired of the first", names(ListUtils::difference(Texts{a, x}, Texts{a})), L"x"},
        {"expired of the second match nothing", names(ListUtils::difference(Texts{a}, Texts{x})), L"Anna"},
        {"expired against expired", names(ListUtils::difference(Texts{x}, Texts{x})), L"x"},
        {"difference of empty", names(ListUtils::difference(Texts{}, Texts{a})), L""},
        {"unite drops repeats", names(ListUtils::unite(Texts{a, b, a}, Texts{c, b})), L"Anna Ben Clara"},
        {"unite never merges expired", names(ListUtils::unite(Texts{x, y, a}, Texts{x})), L"x x Anna x"},
        {"unite of empties", names(ListUtils::unite(Texts{}, Texts{})), L""},
        {"unite with empty", names(ListUtils::unite(Texts{a}, Texts{})), L"Anna"},
        {"living drops expired", names(ListUtils::living(Texts{x, a, y})), L"Anna"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;

    int pp = 0, qq = 0, rr = 0;
    // The helpers also work on raw pointers, which are compared by address: all three ints hold 0,
    // yet only the repeated &pp and &qq are merged.
    EXPECT_EQ(ListUtils::unite(std::vector<int*>{&pp, &qq, &pp}, std::vector<int*>{&rr, &qq}),
              (std::vector<int*>{&pp, &qq, &rr}));

    EXPECT_TRUE(ListUtils::contains(a, Texts{x, a}));
    EXPECT_FALSE(ListUtils::contains(a, Texts{}));
    // An expired entry is not found even in a list that holds it. This differs from sameEntries,
    // where expired entries match each other.
    EXPECT_FALSE(ListUtils::contains(x, Texts{x}));

    // An entity destroyed after the operation leaves an expired entry.
    auto later = std::make_shared<Text>(L"Later", DocumentRegistry::getNullMemo(), project);
    auto result = ListUtils::unite(Texts{a}, Texts{later});
    // The result holds weak references and must not keep the text alive. Dropping the only owner
    // turns its entry into "x".
    later.reset();
    EXPECT_EQ(names(result), L"Anna x");
}

TEST_F(ListUtilsTest, SameEntriesIsAMultisetComparison)
{
    auto gone = goneText(project);
    const std::weak_ptr<Text> a = t1, b = t2, x = gone;
    struct Case {
        Texts first, second;
        bool same;
    };
    // The pair {a, a} and {a, b} is given in both directions, because a one-sided search would
    // miss the difference in one of them. {a} against {a, a} covers unequal lengths.
    const std::vector<Case> cases = {
        {{a, b}, {b, a}, true},   {{a, a}, {a, b}, false}, {{a, b}, {a, a}, false},
        {{a}, {a, a}, false},     {{x}, {x}, true},        {{x, a}, {a, x}, true},
        {{x}, {a}, false},        {{}, {}, true},
    };
    // These cases have no names, so a failure reports the index, counted from 0: case 1 is {a, a}
    // against {a, b}.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ListUtils::sameEntries(cases[i].first, cases[i].second), cases[i].same) << "case " << i;
}

TEST_F(FilterDataTest, OperatorTexts)
{
    PreferenceManager::ValueMap values;
    values["FILTER_OP_OR"] = "Or ...";
    values["FILTER_OP_AND"] = "And ...";
    values["FILTER_OP_NAND"] = "And not";
    values["EXPORT_FILTER_OP_OR"] = "OR";
    values["EXPORT_FILTER_OP_AND"] = "AND";
    values["EXPORT_FILTER_OP_NAND"] = "AND NOT";
    // The expected strings come from these values, so the test does not depend on the wording of
    // the program's own texts.
    PreferenceManager::texts().overlayValues(values);
    struct Case {
        CodeFilterOperator op;
        const char* choice;
        const char* exported;
    };
    for (const Case& c : {Case{CodeFilterOperator::OR, "Or ...", "OR"}, Case{CodeFilterOperator::AND, "And ...", "AND"},
                          Case{CodeFilterOperator::NAND, "And not", "AND NOT"}}) {
        // Each operator has two texts under separate keys, one for the choice and one for exports.
        // For NAND they are "And not" and "AND NOT", so mixing up the keys would show.
        EXPECT_EQ(codeOperatorChoiceText(c.op), c.choice);
        EXPECT_EQ(codeOperatorExportText(c.op), c.exported);
    }
    // This is the enumerator's own spelling, independent of the texts set above.
    EXPECT_EQ(enumName(CodeFilterOperator::NAND), "NAND");
}

TEST(SearchWordRangeTest, GarbageAndOutOfRangeValuesAreClamped)
{
    // Numbers are limited to 0 to 1000, so "1001" gives 1000 and "-3" gives 0. Text that doesn't
    // start with a number, or is empty, falls back to 10. Leading blanks and trailing letters are
    // accepted, as in "12words". A number too large for an int must end at the upper limit, not at
    // the fallback.
    const std::pair<const char*, int> cases[] = {
        {"5", 5},     {"0", 0},        {"1000", 1000}, {"1001", 1000}, {"-3", 0},
        {"abc", 10},  {"", 10},        {" 7", 7},      {"12words", 12}, {"99999999999999999999", 1000},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(searchWordRange(text), expected) << text;
    // A newly built record has to start with the word range as its result context, without any
    // setter being called.
    const SearchFilterData fresh;
    EXPECT_EQ(fresh.resultContext, SearchResultContext::CONTEXT_WORD_RANGE);
}
