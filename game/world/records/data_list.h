#pragma once
// Data lists: ordered lists of pointers to records that live in the fixed
// world tables. A list never owns its records; emptying or destroying it
// never touches a record. Each list knows the record class it accepts and
// (in the typed lists) the world table of that class, so it can fill itself
// from the table, filter, sort, pick at random and combine with other lists.
//
// Selection and ordering are driven by small free functions (predicates and
// key functions) that receive a context record whose first member is the
// current item; the list writes the item before each call. A predicate
// passes an item when it returns more than 0.

#include <cstdint>
#include <deque>

#include "game/world/records/game_data.h"
#include "game/world/records/geometry.h"

// --- Context records -------------------------------------------------------
struct ListContext {
    CGameData* item = nullptr;
};

// A value: a parameter code or a threshold.
struct ListValueQuery : ListContext {
    int value = 0;
    explicit ListValueQuery(int v = 0) : value(v) {}
};

// An inclusive range.
struct ListQuery : ListContext {
    int lo = 0;
    int hi = 0x7FFFFFFF;
    ListQuery() = default;
    ListQuery(int l, int h) : lo(l), hi(h) {}
};

// A range and a reference record (for example the force to compare with).
struct ListQueryRef : ListQuery {
    CGameData* ref = nullptr;
    ListQueryRef() = default;
    ListQueryRef(CGameData* r, int l, int h) : ListQuery(l, h), ref(r) {}
    // lo 0, hi 0x7FFFFFFF.
    void InitUnbounded(CGameData* r) {
        lo = 0;
        hi = 0x7FFFFFFF;
        ref = r;
    }
};

// Two references over the whole range.
struct ListQueryRef2 : ListQueryRef {
    CGameData* ref2 = nullptr;
    ListQueryRef2(CGameData* r, CGameData* r2) : ListQueryRef(r, 0, 0x7FFFFFFF), ref2(r2) {}
};

// A range and a point.
struct ListQueryPoint : ListQuery {
    CIntPoint point;
    explicit ListQueryPoint(const CIntPoint& p) : point(p) {}
    ListQueryPoint(const CIntPoint& p, int l, int h) : ListQuery(l, h), point(p) {}
};

// A rectangle, normalised so that left <= right and top <= bottom.
struct ListQueryRect : ListContext {
    CIntRect rect;
    explicit ListQueryRect(const CIntRect& r);
};

// A predicate passes the item when it returns more than 0; a key function
// returns the item's sort key. Both read only the fields of the context
// form they were written for.
using ListPredicate = int (*)(ListContext* context);
using ListKeyFunc = int (*)(ListContext* context);

// The key function of SortByParam: the item's GetParam of the query's value.
int ParamKey(ListContext* context);

// Sort orders.
inline constexpr int kSortDescending = 0;
inline constexpr int kSortAscending = 1;
inline constexpr int kAllElements = 0x7FFFFFFF;

// The list storage and its accepted record class.
class CGameDataList {
public:
    explicit CGameDataList(RecordClass accepted = &IsRecordOf<CGameData>) : accepted_(accepted) {}
    virtual ~CGameDataList() = default;
    CGameDataList(const CGameDataList&) = default;
    CGameDataList& operator=(const CGameDataList&) = default;

    // Record i of the class's world table (null outside it); the base has
    // no table.
    virtual CGameData* GetTableRecord(int i) const;
    virtual int GetTableSize() const;

    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    RecordClass GetAcceptedClass() const { return accepted_; }

    void RemoveAll() { items_.clear(); }
    // No type and no duplicate test; null may be added.
    void AddTail(CGameData* record) { items_.push_back(record); }
    void AddHead(CGameData* record) { items_.push_front(record); }
    // Null for an empty list.
    CGameData* RemoveHead();
    CGameData* RemoveTail();
    CGameData* GetHead() const { return items_.empty() ? nullptr : items_.front(); }
    CGameData* GetTail() const { return items_.empty() ? nullptr : items_.back(); }

    // The record at position i, null outside 0..count - 1.
    CGameData* GetAtIndex(int i) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    std::deque<CGameData*> items_;
    RecordClass accepted_;
};

class CKeldDataList : public CGameDataList {
public:
    explicit CKeldDataList(RecordClass accepted = &IsRecordOf<CGameData>)
        : CGameDataList(accepted) {}

    // --- Access ---------------------------------------------------------
    // The element at a random position (global stream); null when empty.
    CGameData* GetRandom() const;
    // The same draw; the element is removed and returned.
    CGameData* RemoveRandom();
    int Contains(const CGameData* record) const;
    // Non-null, valid and of the accepted class.
    int IsAcceptedRecord(const CGameData* record) const;
    // Sets values[0..capacity) to -1, then writes the index of each valid
    // element in list order, at most capacity of them; returns the number
    // written.
    int ExportIndices(int* values, int capacity) const;

    // --- Editing --------------------------------------------------------
    // Removes the first element equal to the record: 1 when found.
    int Remove(const CGameData* record);
    // Removes the first occurrence of each element of other; the count.
    int RemoveEach(const CKeldDataList& other);
    // Keeps the first n elements; the count.
    int TruncateTo(int n);
    // Appends the first n elements of other (kAllElements for all), nulls
    // included; the count.
    int AppendFirst(const CKeldDataList& other, int n);
    int AppendFirstIfAny(const CKeldDataList* other, int n);
    // Puts the last n elements of other in front, in their order.
    int PrependLast(const CKeldDataList& other, int n);
    int Copy(const CKeldDataList& other);
    // Copy, or empty for a null other.
    int Assign(const CKeldDataList* other);
    // Empty, then the valid table records named by the entries, in order,
    // up to len entries or the terminator (255, 0xFFFF, -1). A null array
    // gives 0 and leaves the list alone.
    int SetFromByteIndices(const uint8_t* bytes, int len);
    int SetFromWordIndices(const uint16_t* words, int len);
    int SetFromIndices(const int* ints, int len);
    // Reorders at random (global stream); lists of fewer than two elements
    // stay as they are.
    void Shuffle(int passes);

    // --- Selecting from the table ---------------------------------------
    int SelectAll();
    int SelectFromTableWithQuery(ListPredicate predicate, ListContext& query, bool append);
    int SelectFromTable(ListPredicate predicate, bool append);
    // With an unbounded query about one record (the predicate's ref).
    int SelectFromTableAbout(ListPredicate predicate, CGameData* about, bool append);
    int TableHasMatchWithQuery(ListPredicate predicate, ListContext& query) const;
    int TableHasMatch(ListPredicate predicate) const;

    // --- Filtering another list -----------------------------------------
    int FilterFromWithQuery(const CKeldDataList& source, ListPredicate predicate,
                            ListContext& query, bool append);
    int FilterFrom(const CKeldDataList& source, ListPredicate predicate, bool append);
    int FilterFromWithValue(const CKeldDataList& source, ListPredicate predicate, int value,
                            bool append);
    int FilterFromAbout(const CKeldDataList& source, ListPredicate predicate, CGameData* about,
                        bool append);
    int CountMatchingWithQuery(ListPredicate predicate, ListContext& query) const;

    // --- One record -----------------------------------------------------
    int TestRecordWithQuery(ListPredicate predicate, ListContext& query, CGameData* record) const;
    int TestRecord(ListPredicate predicate, CGameData* record) const;
    // The function's own result for a valid record, else 0.
    int EvaluateRecord(ListKeyFunc function, ListContext& query, CGameData* record) const;
    int SumOfWithQuery(ListKeyFunc function, ListContext& query) const;
    int SumOf(ListKeyFunc function) const;
    int SumOfWithValue(ListKeyFunc function, int value) const;

    // --- Sorting (stable in both directions) ----------------------------
    // 0 for a null key or an order other than 0 and 1 (list unchanged).
    int SortByKeyWithQuery(ListKeyFunc key, ListContext& query, int order);
    int SortByKey(ListKeyFunc key, int order);
    int SortByKeyWithValue(ListKeyFunc key, int value, int order);
    int SortByParam(int code, int order);
    // Appends the source elements that pass, sorted among themselves, after
    // the list's own elements.
    int FilterAndSortWithQuery(const CKeldDataList& source, ListPredicate predicate,
                               ListKeyFunc key, ListContext& query, int order, bool append);
    // The element with the largest (maximum) or smallest GetParam (code);
    // the first of equal values wins. Null (best untouched) when empty.
    CGameData* FindExtremeByParam(int* best, int code, bool maximum) const;

    // --- Set operations -------------------------------------------------
    int Differs(const CKeldDataList& other) const;
    int SetIntersection(const CKeldDataList& a, const CKeldDataList& b);
    int IntersectWith(const CKeldDataList& other);
    int SetUnion(const CKeldDataList& a, const CKeldDataList& b);
    int UnionWith(const CKeldDataList& other);

    // --- Regional buildings -----------------------------------------------
    // The regional buildings in the realm of the object's top force (the
    // list's own table); the count.
    int SelectBuildingsOfRealm(CGameData* object);

private:
    template <class T>
    int SetFromEntries(const T* entries, int len, T terminator);
};
