// A person list's first click on an ability column: the 800 person rows of
// a full world, in table order, sorted by war, descending, with the stable
// merge sort of the list dialogs, beside the standard library's stable sort
// of the same rows with the same comparison. The list's sort should take at
// most 1.5 times the standard one's time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "tests/fixtures/full_world.h"
#include "ui/lists/list_row_sorter.h"
#include "ui/lists/list_types.h"

namespace {

constexpr uint32_t kSeed = 11;
// The persons' war: their ability 1.
constexpr int kWarCode = 28;

// What a list's numeric column compares: the records' sort values.
int CompareSortValues(const CGameData* left, const CGameData* right, int code, bool) {
    return left->GetSortValue(code) - right->GetSortValue(code);
}

// The person rows in table order, from one world for the whole run.
const std::vector<ListRow>& PersonRows() {
    static const std::vector<ListRow> rows = [] {
        static fixtures::FullWorld world(kSeed);
        std::vector<ListRow> made;
        for (int i = 0; i < kPersonCount; ++i) {
            made.push_back(ListRow{GetPersonData(i), 0});
        }
        return made;
    }();
    return rows;
}

void BM_ListRowSorter(benchmark::State& state) {
    const std::vector<ListRow>& source = PersonRows();
    std::vector<ListRow> rows;
    for (auto _ : state) {
        rows = source;
        ListRowSorter sorter(rows, CompareSortValues, kWarCode, false);
        benchmark::DoNotOptimize(sorter.Sort());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ListRowSorter);

void BM_StdStableSort(benchmark::State& state) {
    const std::vector<ListRow>& source = PersonRows();
    std::vector<ListRow> rows;
    for (auto _ : state) {
        rows = source;
        std::stable_sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) {
            return CompareSortValues(a.record, b.record, kWarCode, true) > 0;
        });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdStableSort);

}  // namespace
