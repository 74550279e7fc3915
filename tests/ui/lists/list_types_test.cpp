/*
 * Checks the small value types that list dialogs are built on: a set of column codes with an
 * optional fixed column in front, a set of named column pages with an optional extra page in
 * front, the drag state, and the range of items in view. The two sets share a rule: the optional
 * entry takes position 0 and shifts the others up by one, and positions outside give -1 or null.
 * The range tests work out which item is shown first for a given current item.
 */
#include "ui/lists/list_types.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "ui/pictures/view_range.h"

namespace {

const uint8_t kCodes[] = {27, 28, 29};

// Codes by position, -1 past the end.
std::vector<int> CodesOf(const ListColumnSet& set) {
    std::vector<int> codes;
    // Runs one position past each end, so a correct result starts and ends with -1.
    for (int p = -1; p <= set.Count(); ++p) {
        codes.push_back(set.GetCode(p));
    }
    return codes;
}

TEST(ListColumnSet, TheFixedColumnComesFirst) {
    ListColumnSet set;
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.GetCode(0), -1);

    set.Init(kCodes, 5);
    EXPECT_EQ(set.Count(), 4);
    EXPECT_EQ(CodesOf(set), (std::vector<int>{-1, 5, 27, 28, 29, -1}));

    // Replaces the ordinary columns only: the fixed column 5 from Init stays in front, so one code
    // makes a count of 2.
    set.SetColumns(std::span<const uint8_t>(kCodes).first(1));
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(CodesOf(set), (std::vector<int>{-1, 5, 27, -1}));

    // A second Init replaces everything, including the earlier fixed column.
    set.Init(kCodes, ListColumnSet::kNoFixedColumn);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(CodesOf(set), (std::vector<int>{-1, 27, 28, 29, -1}));
    EXPECT_EQ(set.GetCode(INT_MIN), -1);
    EXPECT_EQ(set.GetCode(INT_MAX), -1);
}

TEST(ListPageSet, TheCallersPageComesFirst) {
    const uint8_t first[] = {1, 2};
    const uint8_t second[] = {3};
    const uint8_t extraCodes[] = {9, 8, 7};
    const ListColumnPage table[] = {{first, "one"}, {second, "two"}};
    const ListColumnPage extra = {extraCodes, "extra"};

    struct PageCase {
        const ListColumnPage* extra;
        int count;
        std::vector<const ListColumnPage*> pages;  // by page number from -1
    };
    const PageCase kCases[] = {
        {nullptr, 2, {nullptr, &table[0], &table[1], nullptr}},
        {&extra, 3, {nullptr, &extra, &table[0], &table[1], nullptr}},
    };
    for (const PageCase& c : kCases) {
        ListPageSet set;
        set.Init(table, c.extra);
        EXPECT_EQ(set.Count(), c.count);
        for (size_t i = 0; i < c.pages.size(); ++i) {
            // The expected pages start at page -1, so entry 0 stands for the position before the
            // first page.
            const int page = static_cast<int>(i) - 1;
            SCOPED_TRACE(page);
            const ListColumnPage* expected = c.pages[i];
            const std::span<const uint8_t> codes = set.GetPage(page);
            if (expected == nullptr) {
                EXPECT_EQ(set.GetName(page), nullptr);
                EXPECT_EQ(codes.data(), nullptr);
                EXPECT_TRUE(codes.empty());
            } else {
                EXPECT_EQ(set.GetName(page), expected->name);
                // Compares addresses, not contents: a page refers to the caller's codes, which
                // must therefore outlive the set.
                EXPECT_EQ(codes.data(), expected->codes.data());
                EXPECT_EQ(codes.size(), expected->codes.size());
            }
        }
    }
}

TEST(ListDragState, ResetClearsEveryField) {
    ListDragState drag;
    drag.active = 1;
    drag.moved = 1;
    drag.outside = 1;
    // Any value but -1 would do; 0 is a valid row, so "no anchor" has to be -1.
    drag.anchor = 7;
    drag.point = CIntPoint(30, 40);
    drag.unselect = 1;
    drag.Reset();
    EXPECT_EQ(drag.active, 0);
    EXPECT_EQ(drag.moved, 0);
    EXPECT_EQ(drag.outside, 0);
    EXPECT_EQ(drag.anchor, -1);
    EXPECT_EQ(drag.point, CIntPoint(0, 0));
    EXPECT_EQ(drag.unselect, 0);
}

struct RangeCase {
    int total;
    int shown;
    int margin;
    int index;
    int first;
    // The current index minus the first one shown, so an index of -1 gives -1.
    int offset;
};

// The first item is the index minus the margin, held between 0 and total minus shown. With 40
// items, 15 shown and margin 1, index 20 gives 19, while index 39 gives 38, held to 25. A negative
// margin counts as 0, and a list shorter than the view starts at 0.
TEST(ViewRange, TheCurrentItemKeepsItsMargin) {
    const RangeCase kCases[] = {
        {40, 15, 1, 0, 0, 0},   {40, 15, 1, 20, 19, 1},  {40, 15, 1, 39, 25, 14},
        {40, 15, 1, 1, 0, 1},   {40, 15, 1, 26, 25, 1},  {40, 15, 1, 27, 25, 2},
        {40, 15, 0, 20, 20, 0}, {40, 15, -1, 20, 20, 0}, {40, 15, -1, 30, 25, 5},
        {10, 15, 1, 9, 0, 9},   {15, 15, 1, 14, 0, 14},  {0, 15, 1, 0, 0, 0},
        {20, 18, 3, 10, 2, 8},  {40, 15, 1, -1, 0, -1},
    };
    for (const RangeCase& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.total << " " << c.shown << " " << c.margin << " " << c.index);
        CViewRange range;
        range.Init(c.total, c.shown, c.margin);
        EXPECT_EQ(range.SetCurrent(c.index), c.first);
        EXPECT_EQ(range.GetFirst(), c.first);
        EXPECT_EQ(range.GetOffset(), c.offset);
        EXPECT_EQ(range.GetCurrent(), c.index);
    }
}

TEST(ViewRange, AShownCountOfZeroKeepsTheOldOne) {
    CViewRange range;
    EXPECT_EQ(range.GetShown(), 0);
    range.Init(40, 15, 1);
    // Only the shown count is kept; the new total of 50 is taken.
    range.Init(50, 0, 1);
    EXPECT_EQ(range.GetTotal(), 50);
    EXPECT_EQ(range.GetShown(), 15);
    // 49 less the margin is 48, held to 50 - 15 = 35, which shows that the kept count is really
    // used.
    EXPECT_EQ(range.SetCurrent(49), 35);
    range.Init(50, -3, 0);
    EXPECT_EQ(range.GetShown(), 15);
    EXPECT_EQ(range.GetMargin(), 0);
}

}  // namespace
