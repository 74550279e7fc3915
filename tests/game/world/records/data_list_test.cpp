/*
 * Exercises the CKeldDataList operations (selecting, filtering, sorting, picking, set arithmetic,
 * index import and export) on a small made-up world. A Table owns eight records, and a RecList
 * holds pointers to them and answers the base class's table lookups, so changing a record between
 * two calls changes what the later call sees. The callbacks reach the record through the context's
 * item and find their bounds by casting the context to the query type that was passed in. Indexes
 * turns a list into plain numbers so that order and duplicates can be compared. The fixture gives
 * each test a fresh table and puts the random stream back afterwards.
 */
#include "game/world/records/data_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"

namespace {

// A record with one parameter (code 0: its key) that can be made invalid.
class Rec : public CGameData {
public:
    int key = 0;
    // Makes the record invalid while its key, kind and index stay as they are, so a test can tell
    // skipping for validity from skipping for value.
    bool empty = false;
    bool IsValid() const override { return GetKind() == kKindItem && GetIndex() != -1 && !empty; }
    // A code other than 0 gives the same number for each record (code 3 gives -3), which is how a
    // tie between all of them is produced.
    int GetParam(int code) const override { return code == 0 ? key : -code; }
};

// Always valid, but of another class than Rec, so a list can only turn it away by its type.
class OtherRec : public CGameData {
public:
    bool IsValid() const override { return true; }
};

// A small world table of eight records with keys 0, 10, 20, ...
struct Table {
    Rec records[8];
    // Kind and index have to be set here, because Rec::IsValid tests both and the selections would
    // otherwise skip the records.
    Table() {
        for (int i = 0; i < 8; ++i) {
            records[i].SetKind(kKindItem);
            records[i].SetIndex(i);
            records[i].key = 10 * i;
        }
    }
};

class RecList : public CKeldDataList {
public:
    // The base class gets the type test for Rec; the table is only pointed to and must outlive the
    // list.
    explicit RecList(Table* t) : CKeldDataList(&IsRecordOf<Rec>), table(t) {}
    CGameData* GetTableRecord(int i) const override {
        // An index outside 0..7 answers null, which is what lets an import drop a number such as
        // 200 without touching memory past the array.
        return i >= 0 && i < 8 ? &table->records[i] : nullptr;
    }
    int GetTableSize() const override { return 8; }
    Table* table;
};

int KeyOf(ListContext* c) {
    // The cast is unchecked, so this may only be handed to lists whose elements are Rec. It also
    // reads the item without a null test and relies on the list to pass over null elements first.
    return static_cast<Rec*>(c->item)->key;
}
int IsEvenIndex(ListContext* c) {
    return c->item->GetIndex() % 2 == 0 ? 1 : 0;
}
int InRange(ListContext* c) {
    // The context must really be a ListQuery, so this predicate goes only with the calls that take
    // a query. Both bounds belong to the range: 50 to 60 passes the keys 50 and 60.
    const auto* q = static_cast<ListQuery*>(c);
    const int k = static_cast<Rec*>(c->item)->key;
    return k >= q->lo && k <= q->hi ? 1 : 0;
}
int KeyAbove(ListContext* c) {
    // Needs a ListValueQuery as its context, which FilterFromWithValue is expected to supply from
    // its plain value. The comparison is strict.
    return static_cast<Rec*>(c->item)->key > static_cast<ListValueQuery*>(c)->value ? 1 : 0;
}

std::vector<int> Indexes(const CKeldDataList& list) {
    std::vector<int> out;
    for (CGameData* r : list) {
        // A null element becomes -100, a number no record here has, so it shows up in a comparison
        // instead of crashing it.
        out.push_back(r == nullptr ? -100 : r->GetIndex());
    }
    return out;
}

class DataListTest : public ::testing::Test {
protected:
    // The random stream is global and some tests seed it. Its state is saved here and restored in
    // TearDown so that the order of the tests does not matter.
    void SetUp() override { seed_ = game_grand(); }
    void TearDown() override { game_srand(seed_); }
    Table t;

private:
    int seed_ = 0;
};

TEST_F(DataListTest, SelectFromTable) {
    RecList list(&t);
    t.records[3].empty = true;
    EXPECT_EQ(list.SelectAll(), 7);
    EXPECT_EQ(Indexes(list), (std::vector<int>{0, 1, 2, 4, 5, 6, 7}));
    // A null predicate selects nothing here, and without append the seven earlier elements are
    // dropped as well.
    EXPECT_EQ(list.SelectFromTable(nullptr, false), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.SelectFromTable(&IsEvenIndex, false), 4);
    ListQuery range(50, 60);
    // Appending does not look for duplicates: records 5 and 6 join 0, 2, 4 and 6, so 6 is in the
    // list twice and the size returned is 6.
    EXPECT_EQ(list.SelectFromTableWithQuery(&InRange, range, true), 6);
    EXPECT_EQ(Indexes(list), (std::vector<int>{0, 2, 4, 6, 5, 6}));
    // The answer is a yes or no, not a count: two records match and it is still 1.
    EXPECT_EQ(list.TableHasMatchWithQuery(&InRange, range), 1);
    ListQuery none(1000, 2000);
    EXPECT_EQ(list.TableHasMatchWithQuery(&InRange, none), 0);
    EXPECT_EQ(list.TableHasMatch(nullptr), 0);
}

TEST_F(DataListTest, AcceptedRecords) {
    RecList list(&t);
    OtherRec other;
    EXPECT_EQ(list.IsAcceptedRecord(&t.records[0]), 1);
    EXPECT_EQ(list.IsAcceptedRecord(&other), 0);
    EXPECT_EQ(list.IsAcceptedRecord(nullptr), 0);
    // The same record is refused once it is invalid, so acceptance needs the right type and
    // validity together.
    t.records[0].empty = true;
    EXPECT_EQ(list.IsAcceptedRecord(&t.records[0]), 0);
}

TEST_F(DataListTest, SortIsStableBothWays) {
    RecList list(&t);
    t.records[0].key = 5;
    t.records[1].key = 7;
    t.records[2].key = 5;
    for (int i : {0, 1, 2}) {
        list.AddTail(&t.records[i]);
    }
    // The keys are 5, 7 and 5. Descending puts record 1 first, and records 0 and 2, which tie,
    // keep the order they had; the ascending sort that follows must keep it too.
    EXPECT_EQ(list.SortByKey(&KeyOf, kSortDescending), 1);
    EXPECT_EQ(Indexes(list), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(list.SortByKey(&KeyOf, kSortAscending), 1);
    EXPECT_EQ(Indexes(list), (std::vector<int>{0, 2, 1}));
    // Order 2 and a null key change nothing.
    EXPECT_EQ(list.SortByKey(&KeyOf, 2), 0);
    EXPECT_EQ(list.SortByKey(nullptr, kSortAscending), 0);
    EXPECT_EQ(Indexes(list), (std::vector<int>{0, 2, 1}));
    // Sorting by a parameter column gives the same order.
    EXPECT_EQ(list.SortByParam(0, kSortDescending), 1);
    EXPECT_EQ(Indexes(list), (std::vector<int>{1, 0, 2}));
    // A short list is "sorted" without calling the key.
    RecList one(&t);
    // With one element even the null key and the unknown order 5, both refused for the longer list
    // above, report success.
    one.AddTail(&t.records[4]);
    EXPECT_EQ(one.SortByKey(nullptr, 5), 1);
}

TEST_F(DataListTest, FilterAndSort) {
    RecList source(&t);
    source.SelectAll();
    // The filter has to pass over this null before it calls InRange, which would read through it.
    source.AddTail(nullptr);
    RecList list(&t);
    list.AddTail(&t.records[1]);
    list.AddTail(&t.records[0]);
    // Lets through records 2 to 5 with keys 20 to 50. The result counts the whole list, so two old
    // elements and four new ones give 6.
    ListQuery range(20, 50);
    // With append: the old elements stay first and unsorted; the new ones
    // are sorted among themselves.
    EXPECT_EQ(list.FilterAndSortWithQuery(source, &InRange, &KeyOf, range, kSortDescending, true),
              6);
    EXPECT_EQ(Indexes(list), (std::vector<int>{1, 0, 5, 4, 3, 2}));
    // Null predicate with append: old and new elements sorted together.
    RecList some(&t);
    some.AddTail(&t.records[6]);
    some.AddTail(&t.records[2]);
    list.RemoveAll();
    list.AddTail(&t.records[4]);
    EXPECT_EQ(list.FilterAndSortWithQuery(some, nullptr, &KeyOf, range, kSortAscending, true), 3);
    EXPECT_EQ(Indexes(list), (std::vector<int>{2, 4, 6}));
    // Without a key it is a plain filter; without append it empties first.
    EXPECT_EQ(list.FilterAndSortWithQuery(source, &InRange, nullptr, range, kSortAscending, false),
              4);
    EXPECT_EQ(Indexes(list), (std::vector<int>{2, 3, 4, 5}));
    RecList empty(&t);
    EXPECT_EQ(list.FilterAndSortWithQuery(empty, &InRange, &KeyOf, range, 0, false), 0);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(DataListTest, FilterFrom) {
    RecList source(&t);
    source.AddTail(&t.records[1]);
    source.AddTail(nullptr);
    source.AddTail(&t.records[2]);
    RecList list(&t);
    EXPECT_EQ(list.FilterFrom(source, nullptr, false), 3);  // nulls copied too
    // Keys 10 and 20 are tested against 15, so only record 2 passes, and the null in between never
    // reaches the predicate.
    EXPECT_EQ(list.FilterFromWithValue(source, &KeyAbove, 15, false), 1);
    EXPECT_EQ(Indexes(list), (std::vector<int>{2}));
    ListContext item;
    // Counting with a null predicate leaves the null element out, although FilterFrom with a null
    // predicate copies it.
    EXPECT_EQ(source.CountMatchingWithQuery(nullptr, item), 2);
    // A list may filter itself.
    EXPECT_EQ(source.FilterFrom(source, &IsEvenIndex, false), 1);
    EXPECT_EQ(Indexes(source), (std::vector<int>{2}));
}

TEST_F(DataListTest, RecordTestsAndSums) {
    RecList list(&t);
    list.SelectAll();
    ListContext item;
    EXPECT_EQ(list.TestRecord(&IsEvenIndex, &t.records[2]), 1);
    EXPECT_EQ(list.TestRecord(&IsEvenIndex, &t.records[3]), 0);
    EXPECT_EQ(list.TestRecord(nullptr, &t.records[2]), 0);
    t.records[2].empty = true;
    EXPECT_EQ(list.TestRecord(&IsEvenIndex, &t.records[2]), 0);
    // Record 2 still has key 20, but an invalid record is valued at 0 without that key being used.
    EXPECT_EQ(list.EvaluateRecord(&KeyOf, item, &t.records[2]), 0);
    EXPECT_EQ(list.EvaluateRecord(&KeyOf, item, &t.records[7]), 70);
    // The keys 0 to 70 add up to 280 only with the 20 of record 2, so the sum counts an element
    // that is in the list even when it has become invalid.
    EXPECT_EQ(list.SumOf(&KeyOf), 280);
    EXPECT_EQ(list.SumOf(nullptr), 0);
    int best = -5;
    EXPECT_EQ(list.FindExtremeByParam(&best, 0, true), &t.records[7]);
    EXPECT_EQ(best, 70);
    EXPECT_EQ(list.FindExtremeByParam(&best, 0, false), &t.records[0]);
    EXPECT_EQ(best, 0);
    // Equal values: the first wins.
    EXPECT_EQ(list.FindExtremeByParam(&best, 3, true), &t.records[0]);
    RecList empty(&t);
    best = 99;
    // With no element there is no value to report: the result is null and the caller's variable
    // keeps its 99.
    EXPECT_EQ(empty.FindExtremeByParam(&best, 0, true), nullptr);
    EXPECT_EQ(best, 99);
}

TEST_F(DataListTest, EditingOperations) {
    RecList list(&t);
    list.SelectAll();
    // A limit above the size changes nothing; the return value is the size afterwards, not the
    // limit.
    EXPECT_EQ(list.TruncateTo(10), 8);
    EXPECT_EQ(list.TruncateTo(5), 5);
    EXPECT_EQ(list.Remove(&t.records[2]), 1);
    EXPECT_EQ(list.Remove(&t.records[2]), 0);
    EXPECT_EQ(Indexes(list), (std::vector<int>{0, 1, 3, 4}));
    RecList other(&t);
    other.AddTail(&t.records[6]);
    other.AddTail(&t.records[7]);
    other.AddTail(&t.records[5]);
    // The last two of {6, 7, 5} go in front in their own order, 7 and then 5, not reversed.
    list.PrependLast(other, 2);
    EXPECT_EQ(Indexes(list), (std::vector<int>{7, 5, 0, 1, 3, 4}));
    list.AppendFirst(other, 1);
    EXPECT_EQ(Indexes(list), (std::vector<int>{7, 5, 0, 1, 3, 4, 6}));
    EXPECT_EQ(list.AppendFirstIfAny(nullptr, kAllElements), 7);
    // Returns how many elements are left: seven less the three of the other list.
    EXPECT_EQ(list.RemoveEach(other), 4);
    EXPECT_EQ(Indexes(list), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(list.Assign(nullptr), 0);
    EXPECT_EQ(list.Copy(other), 3);
    EXPECT_EQ(list.TruncateTo(0), 0);
    EXPECT_EQ(list.GetAtIndex(0), nullptr);
    EXPECT_EQ(list.GetAtIndex(-1), nullptr);
    EXPECT_EQ(list.RemoveHead(), nullptr);
}

TEST_F(DataListTest, IndexImportAndExport) {
    RecList list(&t);
    // The 4 behind the 255 must not be read, although it would be a good index and the count of 5
    // includes it.
    const uint8_t bytes[] = {3, 1, 200, 255, 4};
    EXPECT_EQ(list.SetFromByteIndices(bytes, 5), 2);  // 200 is no record; 255 ends
    EXPECT_EQ(Indexes(list), (std::vector<int>{3, 1}));
    const uint16_t words[] = {7, 0xFFFF};
    EXPECT_EQ(list.SetFromWordIndices(words, 2), 1);
    const int ints[] = {5, 6, 0};
    t.records[6].empty = true;
    // The count stops before the 0, and 6 names an invalid record, so only 5 is taken.
    EXPECT_EQ(list.SetFromIndices(ints, 2), 1);
    EXPECT_EQ(list.SetFromIndices(nullptr, 3), 0);
    EXPECT_EQ(Indexes(list), (std::vector<int>{5}));  // untouched by the null array

    list.AddTail(nullptr);
    list.AddTail(&t.records[6]);  // invalid: not exported
    list.AddTail(&t.records[2]);
    int values[3] = {9, 9, 9};
    EXPECT_EQ(list.ExportIndices(values, 3), 2);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[1], 2);
    // When room is left, -1 follows the last exported index. The array of one below is filled by
    // its single index and gets no end mark.
    EXPECT_EQ(values[2], -1);
    int small[1] = {9};
    EXPECT_EQ(list.ExportIndices(small, 1), 1);  // never beyond the capacity
}

TEST_F(DataListTest, RandomPicksAndShuffle) {
    RecList list(&t);
    EXPECT_EQ(list.GetRandom(), nullptr);
    EXPECT_EQ(list.RemoveRandom(), nullptr);
    list.AddTail(&t.records[4]);
    // Here game_grand serves to read the state of the stream, so two equal readings mean that
    // nothing was drawn in between.
    const int seed = game_grand();
    EXPECT_EQ(list.GetRandom(), &t.records[4]);
    EXPECT_EQ(game_grand(), seed);  // a range of 1 does not step the stream
    list.Shuffle(3);
    EXPECT_EQ(Indexes(list), (std::vector<int>{4}));
    EXPECT_EQ(list.RemoveRandom(), &t.records[4]);
    EXPECT_TRUE(list.IsEmpty());

    list.SelectAll();
    list.AddTail(&t.records[0]);  // a duplicate stays a duplicate
    std::vector<int> before = Indexes(list);
    game_srand(12345);
    list.Shuffle(4);
    // Nine elements: four passes of four swaps, each of two draws below 9.
    EXPECT_EQ(Indexes(list), (std::vector<int>{6, 7, 3, 0, 2, 5, 4, 0, 1}));
    std::vector<int> after = Indexes(list);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    // Two elements: one pair of draws per pass.
    RecList two(&t);
    two.AddTail(&t.records[0]);
    two.AddTail(&t.records[1]);
    game_srand(7);
    two.Shuffle(1);
    // The same seed is used twice: first two draws are made by hand and the state noted, then
    // Shuffle must leave the stream in that same state. An extra or missing draw would shift later
    // random results.
    game_srand(7);
    rnd(2, RANDOM_GLOBAL, 1);
    rnd(2, RANDOM_GLOBAL, 1);
    const int expectedSeed = game_grand();
    game_srand(7);
    two.Shuffle(1);
    EXPECT_EQ(game_grand(), expectedSeed);
}

TEST_F(DataListTest, SetOperations) {
    Rec* a = &t.records[0];
    Rec* b = &t.records[1];
    Rec* c = &t.records[2];
    RecList ab(&t), ba(&t), aa(&t), bc(&t), out(&t);
    ab.AddTail(a);
    ab.AddTail(b);
    ba.AddTail(b);
    ba.AddTail(a);
    aa.AddTail(a);
    aa.AddTail(a);
    bc.AddTail(b);
    bc.AddTail(c);
    EXPECT_EQ(ab.Differs(ba), 0);
    // The check runs one way: each element of {a, a} is found in {a, b}, so nothing differs, while
    // the reverse call below finds b missing.
    EXPECT_EQ(aa.Differs(ab), 0);
    EXPECT_EQ(ab.Differs(bc), 1);
    EXPECT_EQ(ab.Differs(aa), 1);  // b is not in {a, a}
    RecList e1(&t), e2(&t);
    EXPECT_EQ(e1.Differs(e2), 0);

    EXPECT_EQ(out.SetIntersection(ab, bc), 1);
    EXPECT_EQ(Indexes(out), (std::vector<int>{1}));
    // An empty operand also clears the one element left in the output by the call before.
    EXPECT_EQ(out.SetIntersection(ab, e1), 0);
    EXPECT_EQ(out.SetUnion(ab, bc), 3);
    EXPECT_EQ(Indexes(out), (std::vector<int>{0, 1, 2}));

    out.Copy(ab);
    EXPECT_EQ(out.IntersectWith(ba), 2);
    EXPECT_EQ(Indexes(out), (std::vector<int>{1, 0}));  // in other's order
    out.Copy(ab);
    // The other list's elements come first and then the list's own that are not among them: {0, 1}
    // with {1, 2} gives 1, 2, 0.
    EXPECT_EQ(out.UnionWith(bc), 3);
    EXPECT_EQ(Indexes(out), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(out.UnionWith(out), 3);
}

TEST(ListQueries, RectIsNormalised) {
    // The corners are given the wrong way round, and each axis is put in order by itself: 10 and 2
    // swap, 8 and 3 swap.
    ListQueryRect q(CIntRect(10, 8, 2, 3));
    EXPECT_EQ(q.rect, CIntRect(2, 3, 10, 8));
    ListQueryRef r;
    r.lo = 5;
    r.InitUnbounded(nullptr);
    EXPECT_EQ(r.lo, 0);
    EXPECT_EQ(r.hi, 0x7FFFFFFF);
}

}  // namespace
