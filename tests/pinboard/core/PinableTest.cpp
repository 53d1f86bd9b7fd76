/*
 * Pins down three promises of Pinable: which records compare equal, that a record answers to one
 * kind of item, and that it shares ownership of what it holds. The fixture's tiny project supplies
 * the items, and table cells are built on demand because a cell also needs a filter.
 */
#include "pinboard/core/Pinable.h"

#include "TinyProject.h"

#include <gtest/gtest.h>

namespace {

class PinableTest : public testing::Test {
protected:
    qvtest::TinyProject tiny;

    TableCell cellOf(const std::shared_ptr<Text>& row, const std::shared_ptr<Code>& column) const
    {
        FilterData filter;
        filter.setTexts(std::vector<std::shared_ptr<Text>>{row});
        filter.setCodes(std::vector<std::shared_ptr<Code>>{column});
        return TableCell(1, row, column, filter);
    }
};

TEST_F(PinableTest, RecordsAreEqualOnlyForTheSameItemOfTheSameKind)
{
    // Seven records: equal pairs are exactly those named below.
    const std::shared_ptr<Code> sameA(tiny.a.get(), [keep = tiny.a](Code*) {});
    // sameA holds the same raw pointer as tiny.a but has its own reference count, and its deleter
    // frees nothing. Equality therefore has to rest on the object pointed to, not on shared
    // ownership.
    const std::vector<Pinable> records{
        Pinable(tiny.a),                                   // 0
        Pinable(sameA),                                    // 1: another pointer to A
        Pinable(tiny.b),                                   // 2
        Pinable(tiny.t1),                                  // 3: the text ...
        Pinable(DocRange(tiny.t1, Range(0, 4))),           // 4: ... and a passage in it
        Pinable(DocRange(tiny.t1, Range(0, 5))),           // 5: one character longer
        Pinable(cellOf(tiny.t1, tiny.a)),                  // 6
    };
    const auto expectedEqual = [](std::size_t i, std::size_t j) {
        return i == j || (i <= 1 && j <= 1);
    };
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t j = 0; j < records.size(); ++j) {
            EXPECT_EQ(records[i] == records[j], expectedEqual(i, j)) << i << " == " << j;
            EXPECT_EQ(records[i] != records[j], !(records[i] == records[j])) << i << " != " << j;
        }
    // The loop compares record 6 only with itself; a freshly built cell shows that equal content
    // is enough.
    EXPECT_EQ(Pinable(cellOf(tiny.t1, tiny.a)), records[6]);
    EXPECT_NE(Pinable(cellOf(tiny.t2, tiny.a)), records[6]);
    EXPECT_EQ(Pinable(DocRange(tiny.t1, Range(0, 4))), records[4]);
}

TEST_F(PinableTest, RecordsWithoutTheirItemsEqualNothing)
{
    const Pinable noDocument(DocRange(nullptr, Range(0, 4)));
    EXPECT_FALSE(noDocument.hasDocRange());
    // Comparing a record with itself is intended: equality is not reflexive here, so a search by
    // == cannot find an empty record.
    EXPECT_NE(noDocument, noDocument);
    // Braces are needed: with round ones this line would declare a function.
    const Pinable emptyCell{TableCell()};
    EXPECT_FALSE(emptyCell.hasTableCell());
    EXPECT_NE(emptyCell, emptyCell);
    const Pinable noText(std::shared_ptr<Text>{});
    EXPECT_FALSE(noText.hasText());
    EXPECT_NE(noText, noText);
}

TEST_F(PinableTest, OneKindPerRecordAndCopiesKeepTheItemsAlive)
{
    struct Case {
        Pinable record;
        bool text, code, group, passage, cell;
    };
    const Case cases[] = {
        {Pinable(tiny.t2), true, false, false, false, false},
        {Pinable(tiny.c), false, true, false, false, false},
        {Pinable(tiny.g1), false, false, true, false, false},
        {Pinable(DocRange(tiny.t3, Range(1, 2))), false, false, false, true, false},
        {Pinable(cellOf(tiny.t3, tiny.b)), false, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.hasText(), c.text);
        EXPECT_EQ(c.record.hasCode(), c.code);
        EXPECT_EQ(c.record.hasGroup(), c.group);
        EXPECT_EQ(c.record.hasDocRange(), c.passage);
        EXPECT_EQ(c.record.hasTableCell(), c.cell);
    }

    auto code = std::make_shared<Code>(std::wstring(L"loose"));
    const std::weak_ptr<Code> watch = code;
    std::unique_ptr<Pinable> copy;
    {
        const Pinable original(code);
        // From here the record holds the only strong reference, and after the block only its copy
        // does. A record that cloned the code would already let watch expire.
        code.reset();
        copy = std::make_unique<Pinable>(original);
    }
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(copy->getCode(), watch.lock());
    copy.reset();
    // Dropping the copy frees the code, so no hidden reference remains.
    EXPECT_TRUE(watch.expired());
}

} // namespace
