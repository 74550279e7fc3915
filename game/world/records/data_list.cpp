/*
 * Holds lists of record pointers and fills them from a table, from index arrays or from other
 * lists, then filters, sorts, sums, samples and combines them. Table selection goes through the
 * virtual GetTableRecord and GetTableSize, so a derived list supplies the records while the loops
 * here stay the same. The forms with a plain function, a value or a reference record build a
 * context on the stack and pass it to the WithQuery form, which does the work. Operations that
 * take another list first snapshot its pointers where they would otherwise change it while
 * reading, so a list may be its own source.
 */
#include "game/world/records/data_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"

// Swaps crossed edges so that a predicate can test left <= x without caring how the rectangle was
// drawn: left 8 and right 3 become 3 and 8.
ListQueryRect::ListQueryRect(const CIntRect& r) : rect(r) {
    if (rect.left > rect.right) {
        std::swap(rect.left, rect.right);
    }
    if (rect.top > rect.bottom) {
        std::swap(rect.top, rect.bottom);
    }
}

// The cast is unchecked, so the context must really be a ListValueQuery, as SortByParam passes. A
// null item gives key 0, which lets a list holding nulls be sorted.
int ParamKey(ListContext* context) {
    const CGameData* item = context->item;
    return item != nullptr ? item->GetParam(static_cast<ListValueQuery*>(context)->value) : 0;
}

// With no table behind it, the base answers null here and 0 for the size, so selecting from the
// table finds nothing and index arrays yield an empty list.
CGameData* CGameDataList::GetTableRecord(int) const {
    return nullptr;
}

int CGameDataList::GetTableSize() const {
    return 0;
}

CGameData* CGameDataList::RemoveHead() {
    if (items_.empty()) {
        return nullptr;
    }
    CGameData* r = items_.front();
    items_.pop_front();
    return r;
}

CGameData* CGameDataList::RemoveTail() {
    if (items_.empty()) {
        return nullptr;
    }
    CGameData* r = items_.back();
    items_.pop_back();
    return r;
}

CGameData* CGameDataList::GetAtIndex(int i) const {
    if (i < 0 || i >= GetCount()) {
        return nullptr;
    }
    return items_[static_cast<size_t>(i)];
}

namespace {

// Writes the item before the call, as predicates read it from the context. The record stays in the
// query afterwards, and FilterAndSortWithQuery relies on that when it calls the key function next.
bool Passes(ListPredicate predicate, ListContext& query, CGameData* record) {
    query.item = record;
    return predicate(&query) > 0;
}

}  // namespace

CGameData* CKeldDataList::GetRandom() const {
    if (items_.empty()) {
        // The empty test comes before the draw, so an empty list takes nothing from the global
        // random stream.
        return nullptr;
    }
    return items_[static_cast<size_t>(rnd(GetCount(), RANDOM_GLOBAL, 1))];
}

CGameData* CKeldDataList::RemoveRandom() {
    if (items_.empty()) {
        return nullptr;
    }
    // Makes the same rnd call as GetRandom, so from the same stream state both pick the same
    // position.
    const auto it = items_.begin() + rnd(GetCount(), RANDOM_GLOBAL, 1);
    CGameData* r = *it;
    items_.erase(it);
    return r;
}

int CKeldDataList::Contains(const CGameData* record) const {
    return std::find(items_.begin(), items_.end(), record) != items_.end() ? 1 : 0;
}

int CKeldDataList::IsAcceptedRecord(const CGameData* record) const {
    return IsValidData(record) && accepted_(record) ? 1 : 0;
}

int CKeldDataList::ExportIndices(int* values, int capacity) const {
    if (values == nullptr || capacity <= 0) {
        return 0;
    }
    // Fills the whole array first, so unused places read -1. With capacity 4 and elements of index
    // 7, null and 3, the array becomes 7, 3, -1, -1 and the result is 2.
    std::fill(values, values + capacity, -1);
    int written = 0;
    for (const CGameData* r : items_) {
        if (written >= capacity) {
            break;
        }
        if (r != nullptr && r->IsValid()) {
            values[written++] = r->GetIndex();
        }
    }
    return written;
}

int CKeldDataList::Remove(const CGameData* record) {
    const auto it = std::find(items_.begin(), items_.end(), record);
    if (it == items_.end()) {
        return 0;
    }
    items_.erase(it);
    return 1;
}

int CKeldDataList::RemoveEach(const CKeldDataList& other) {
    // A snapshot, so that removing a list's elements from itself works.
    const std::vector<CGameData*> others(other.begin(), other.end());
    // One removal per element of other, so duplicates count: {A, A, B} less {A} leaves {A, B}, and
    // less {A, A} leaves {B}. Elements not found are passed over.
    for (CGameData* r : others) {
        Remove(r);
    }
    return GetCount();
}

int CKeldDataList::TruncateTo(int n) {
    // A negative n counts as 0; without that clamp the loop would go on to pop from an empty
    // deque. An n above the count changes nothing.
    while (GetCount() > max(n, 0)) {
        items_.pop_back();
    }
    return GetCount();
}

int CKeldDataList::AppendFirst(const CKeldDataList& other, int n) {
    // The copy is needed when other is this list, since inserting into a deque invalidates the
    // iterators being read.
    const std::vector<CGameData*> others(other.begin(), other.end());
    // Clamped to what other holds, so kAllElements takes everything and n of 0 or less takes
    // nothing.
    const size_t take = n <= 0 ? 0 : std::min(others.size(), static_cast<size_t>(n));
    items_.insert(items_.end(), others.begin(), others.begin() + static_cast<std::ptrdiff_t>(take));
    return GetCount();
}

int CKeldDataList::AppendFirstIfAny(const CKeldDataList* other, int n) {
    return other != nullptr ? AppendFirst(*other, n) : GetCount();
}

int CKeldDataList::PrependLast(const CKeldDataList& other, int n) {
    const std::vector<CGameData*> others(other.begin(), other.end());
    const size_t take = n <= 0 ? 0 : std::min(others.size(), static_cast<size_t>(n));
    // With {A, B, C} as other and n of 2, a list {X} becomes {B, C, X}.
    items_.insert(items_.begin(), others.end() - static_cast<std::ptrdiff_t>(take), others.end());
    return GetCount();
}

int CKeldDataList::Copy(const CKeldDataList& other) {
    if (&other != this) {
        // Copies only the elements; the list keeps its own accepted class, unlike the assignment
        // operator, which takes over that too.
        items_ = other.items_;
    }
    return GetCount();
}

int CKeldDataList::Assign(const CKeldDataList* other) {
    // A null other empties the list here, whereas AppendFirstIfAny leaves it as it was.
    if (other == nullptr) {
        RemoveAll();
        return 0;
    }
    return Copy(*other);
}

template <class T>
int CKeldDataList::SetFromEntries(const T* entries, int len, T terminator) {
    if (entries == nullptr) {
        return 0;
    }
    RemoveAll();
    // The terminator ends the reading, but an entry with a null or invalid record is merely
    // skipped. For the bytes 4, 9, 255, 2 and a len of 4, records 4 and 9 are looked up and 2 is
    // never reached.
    for (int i = 0; i < len && entries[i] != terminator; ++i) {
        CGameData* r = GetTableRecord(static_cast<int>(entries[i]));
        if (r != nullptr && r->IsValid()) {
            items_.push_back(r);
        }
    }
    return GetCount();
}

int CKeldDataList::SetFromByteIndices(const uint8_t* bytes, int len) {
    // The terminator cannot double as an index, so a byte array can name records 0 to 254 at most.
    return SetFromEntries<uint8_t>(bytes, len, 255);
}

int CKeldDataList::SetFromWordIndices(const uint16_t* words, int len) {
    return SetFromEntries<uint16_t>(words, len, 0xFFFF);
}

int CKeldDataList::SetFromIndices(const int* ints, int len) {
    return SetFromEntries<int>(ints, len, -1);
}

void CKeldDataList::Shuffle(int passes) {
    const int n = GetCount();
    if (n < 2) {
        return;
    }
    std::vector<CGameData*> array(items_.begin(), items_.end());
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass tries n / 2 swaps of two drawn positions. Both draws are made even when they
        // coincide, so the use of the random stream depends only on n and passes: 5 elements and 3
        // passes take 2 * 2 * 3 = 12 draws. Changing this shifts the results of later draws from
        // the same stream.
        for (int k = 0; k < n / 2; ++k) {
            const int a = rnd(n, RANDOM_GLOBAL, 1);
            const int b = rnd(n, RANDOM_GLOBAL, 1);
            if (a != b) {
                std::swap(array[static_cast<size_t>(a)], array[static_cast<size_t>(b)]);
            }
        }
    }
    items_.assign(array.begin(), array.end());
}

int CKeldDataList::SelectAll() {
    RemoveAll();
    const int size = GetTableSize();
    // Elements come out in table order, and invalid records or those of another class are left
    // out.
    for (int i = 0; i < size; ++i) {
        CGameData* r = GetTableRecord(i);
        if (IsAcceptedRecord(r)) {
            items_.push_back(r);
        }
    }
    return GetCount();
}

int CKeldDataList::SelectFromTableWithQuery(ListPredicate predicate, ListContext& query,
                                            bool append) {
    if (!append) {
        RemoveAll();
    }
    if (predicate == nullptr) {
        return 0;
    }
    const int size = GetTableSize();
    for (int i = 0; i < size; ++i) {
        CGameData* r = GetTableRecord(i);
        // Acceptance is tested first, so the predicate is called only with valid records of the
        // list's class and needs no checks of its own for that. Appending makes no duplicate test:
        // a record already in the list is added again if it passes.
        if (IsAcceptedRecord(r) && Passes(predicate, query, r)) {
            items_.push_back(r);
        }
    }
    return GetCount();
}

int CKeldDataList::SelectFromTable(ListPredicate predicate, bool append) {
    ListContext query;
    return SelectFromTableWithQuery(predicate, query, append);
}

int CKeldDataList::TableHasMatchWithQuery(ListPredicate predicate, ListContext& query) const {
    if (predicate == nullptr) {
        return 0;
    }
    const int size = GetTableSize();
    for (int i = 0; i < size; ++i) {
        CGameData* r = GetTableRecord(i);
        // Stops at the first match, leaving that record as the query's item. The list's own
        // elements play no part.
        if (IsAcceptedRecord(r) && Passes(predicate, query, r)) {
            return 1;
        }
    }
    return 0;
}

int CKeldDataList::TableHasMatch(ListPredicate predicate) const {
    ListContext query;
    return TableHasMatchWithQuery(predicate, query);
}

int CKeldDataList::FilterFromWithQuery(const CKeldDataList& source, ListPredicate predicate,
                                       ListContext& query, bool append) {
    // Taken before RemoveAll, so a list can filter itself in place; otherwise clearing it would
    // empty the source too.
    const std::vector<CGameData*> sources(source.begin(), source.end());
    if (!append) {
        RemoveAll();
    }
    if (sources.empty()) {
        return 0;
    }
    for (CGameData* r : sources) {
        // Without a predicate this is a plain copy that keeps nulls; with one, nulls are dropped
        // before the call. Unlike table selection, neither path tests validity or the accepted
        // class.
        if (predicate == nullptr) {
            items_.push_back(r);
        } else if (r != nullptr && Passes(predicate, query, r)) {
            items_.push_back(r);
        }
    }
    return GetCount();
}

int CKeldDataList::FilterFrom(const CKeldDataList& source, ListPredicate predicate, bool append) {
    ListContext query;
    return FilterFromWithQuery(source, predicate, query, append);
}

int CKeldDataList::FilterFromWithValue(const CKeldDataList& source, ListPredicate predicate,
                                       int value, bool append) {
    ListValueQuery query(value);
    return FilterFromWithQuery(source, predicate, query, append);
}

int CKeldDataList::FilterFromAbout(const CKeldDataList& source, ListPredicate predicate,
                                   CGameData* about, bool append) {
    ListQueryRef query;
    // Sets the range to 0..0x7FFFFFFF, so a predicate that also reads lo and hi is held back by
    // neither for values from 0 up.
    query.InitUnbounded(about);
    return FilterFromWithQuery(source, predicate, query, append);
}

int CKeldDataList::SelectFromTableAbout(ListPredicate predicate, CGameData* about, bool append) {
    ListQueryRef query;
    query.InitUnbounded(about);
    return SelectFromTableWithQuery(predicate, query, append);
}

int CKeldDataList::CountMatchingWithQuery(ListPredicate predicate, ListContext& query) const {
    int count = 0;
    for (CGameData* r : items_) {
        // Nulls are not counted even without a predicate, so the result can be below GetCount.
        if (r == nullptr) {
            continue;
        }
        if (predicate == nullptr || Passes(predicate, query, r)) {
            ++count;
        }
    }
    return count;
}

int CKeldDataList::TestRecordWithQuery(ListPredicate predicate, ListContext& query,
                                       CGameData* record) const {
    // Only IsValidData is asked here; the accepted class and membership of this list are not, so
    // any valid record can be tested.
    if (predicate == nullptr || !IsValidData(record)) {
        return 0;
    }
    return Passes(predicate, query, record) ? 1 : 0;
}

int CKeldDataList::TestRecord(ListPredicate predicate, CGameData* record) const {
    ListContext query;
    return TestRecordWithQuery(predicate, query, record);
}

int CKeldDataList::EvaluateRecord(ListKeyFunc function, ListContext& query,
                                  CGameData* record) const {
    if (function == nullptr || !IsValidData(record)) {
        return 0;
    }
    query.item = record;
    return function(&query);
}

int CKeldDataList::SumOfWithQuery(ListKeyFunc function, ListContext& query) const {
    if (function == nullptr) {
        return 0;
    }
    int sum = 0;
    for (CGameData* r : items_) {
        // Nulls are skipped, so the function can rely on having an item.
        if (r != nullptr) {
            query.item = r;
            sum += function(&query);
        }
    }
    return sum;
}

int CKeldDataList::SumOf(ListKeyFunc function) const {
    ListContext query;
    return SumOfWithQuery(function, query);
}

int CKeldDataList::SumOfWithValue(ListKeyFunc function, int value) const {
    ListValueQuery query(value);
    return SumOfWithQuery(function, query);
}

namespace {

using KeyedRecord = std::pair<CGameData*, int>;

// Equal keys keep their order in both directions.
void StableSortByKey(std::vector<KeyedRecord>& pairs, int order) {
    // Descending uses its own comparison instead of reversing an ascending sort, which would turn
    // equal keys around. Any other order sorts ascending, so the callers check the order first.
    if (order == kSortDescending) {
        std::stable_sort(
            pairs.begin(), pairs.end(),
            [](const KeyedRecord& a, const KeyedRecord& b) { return a.second > b.second; });
    } else {
        std::stable_sort(
            pairs.begin(), pairs.end(),
            [](const KeyedRecord& a, const KeyedRecord& b) { return a.second < b.second; });
    }
}

}  // namespace

int CKeldDataList::SortByKeyWithQuery(ListKeyFunc key, ListContext& query, int order) {
    // Fewer than two elements count as sorted before the arguments are looked at, so even a null
    // key gives 1 here.
    if (GetCount() < 2) {
        return 1;
    }
    if (key == nullptr || (order != kSortDescending && order != kSortAscending)) {
        return 0;
    }
    std::vector<KeyedRecord> pairs;
    pairs.reserve(items_.size());
    for (CGameData* r : items_) {
        query.item = r;
        // The key is worked out once per element, in list order, and the sort compares the stored
        // numbers. Null elements are passed on as a null item, so a key function used on such a
        // list must cope with them, as ParamKey does.
        pairs.emplace_back(r, key(&query));
    }
    StableSortByKey(pairs, order);
    items_.clear();
    for (const KeyedRecord& p : pairs) {
        items_.push_back(p.first);
    }
    return 1;
}

int CKeldDataList::SortByKey(ListKeyFunc key, int order) {
    ListContext query;
    return SortByKeyWithQuery(key, query, order);
}

int CKeldDataList::SortByKeyWithValue(ListKeyFunc key, int value, int order) {
    ListValueQuery query(value);
    return SortByKeyWithQuery(key, query, order);
}

int CKeldDataList::SortByParam(int code, int order) {
    ListValueQuery query(code);
    return SortByKeyWithQuery(&ParamKey, query, order);
}

int CKeldDataList::FilterAndSortWithQuery(const CKeldDataList& source, ListPredicate predicate,
                                          ListKeyFunc key, ListContext& query, int order,
                                          bool append) {
    // Without a usable key or order the elements are still filtered, just left in source order.
    if (key == nullptr || (order != kSortDescending && order != kSortAscending)) {
        return FilterFromWithQuery(source, predicate, query, append);
    }
    const std::vector<CGameData*> sources(source.begin(), source.end());
    if (!append) {
        RemoveAll();
    }
    if (sources.empty()) {
        return 0;
    }
    if (predicate == nullptr) {
        items_.insert(items_.end(), sources.begin(), sources.end());
        SortByKeyWithQuery(key, query, order);
        return GetCount();
    }
    std::vector<KeyedRecord> pairs;
    for (CGameData* r : sources) {
        if (r != nullptr && Passes(predicate, query, r)) {
            // Reads the item that Passes has just written, so nothing may change the query between
            // the two calls.
            pairs.emplace_back(r, key(&query));
        }
    }
    StableSortByKey(pairs, order);
    for (const KeyedRecord& p : pairs) {
        items_.push_back(p.first);
    }
    return GetCount();
}

CGameData* CKeldDataList::FindExtremeByParam(int* best, int code, bool maximum) const {
    CGameData* found = nullptr;
    int bestValue = 0;
    for (CGameData* r : items_) {
        if (r == nullptr) {
            continue;
        }
        const int v = r->GetParam(code);
        // The first element is taken whatever its value, so the starting 0 never competes and
        // all-negative values work. The strict comparisons keep the earlier of equal values.
        if (found == nullptr || (maximum ? v > bestValue : v < bestValue)) {
            found = r;
            bestValue = v;
        }
    }
    if (found != nullptr && best != nullptr) {
        *best = bestValue;
    }
    return found;
}

int CKeldDataList::Differs(const CKeldDataList& other) const {
    // Order plays no part: {A, B} and {B, A} have the same count and the same members, so the
    // result is 0.
    if (GetCount() != other.GetCount()) {
        return 1;
    }
    for (CGameData* r : items_) {
        if (!other.Contains(r)) {
            return 1;
        }
    }
    return 0;
}

int CKeldDataList::SetIntersection(const CKeldDataList& a, const CKeldDataList& b) {
    // Both are copied because either may be this list, which is emptied next. The result follows
    // the order of a: {A, B, C} with {C, A} gives {A, C}.
    const CKeldDataList ca = a;
    const CKeldDataList cb = b;
    RemoveAll();
    if (cb.IsEmpty()) {
        return 0;
    }
    for (CGameData* r : ca) {
        if (cb.Contains(r)) {
            items_.push_back(r);
        }
    }
    return GetCount();
}

int CKeldDataList::IntersectWith(const CKeldDataList& other) {
    const CKeldDataList before = *this;
    const CKeldDataList others = other;
    RemoveAll();
    // Walks other, so its order wins, unlike SetIntersection(*this, other): {A, B, C} with {C, A}
    // becomes {C, A}.
    for (CGameData* r : others) {
        if (before.Contains(r)) {
            items_.push_back(r);
        }
    }
    return GetCount();
}

int CKeldDataList::SetUnion(const CKeldDataList& a, const CKeldDataList& b) {
    const CKeldDataList ca = a;
    const CKeldDataList cb = b;
    Copy(ca);
    for (CGameData* r : cb) {
        // Tests the growing result, so an element that b holds twice is added once. Duplicates
        // within a stay.
        if (!Contains(r)) {
            items_.push_back(r);
        }
    }
    return GetCount();
}

int CKeldDataList::UnionWith(const CKeldDataList& other) {
    const CKeldDataList before = *this;
    // The elements of other come first, followed by the list's own that other lacks: {A, B} with
    // {B, C} becomes {B, C, A}. The own elements must be saved beforehand, since this overwrites
    // them.
    Copy(other);
    for (CGameData* r : before) {
        if (!other.Contains(r)) {
            items_.push_back(r);
        }
    }
    return GetCount();
}
