/*
 * Builds adjacency tables by folding links between small elements into links between the areas
 * they belong to. GetNeighbours rebuilds a missing or dirty matrix before answering: BuildMatrix
 * walks the elements, the subclass supplies each one's area and neighbours, and AddLink stores the
 * pairs. Squares give the building links, and the city, corps and force tables are derived from
 * those through a nested handle. Handles of one kind share one AroundShare, whose matrix is
 * dropped with the last reference. Invalidation sets dirty marks and leaves rebuilding to the next
 * question.
 */
#include "game/world/lists/game_data_around.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "game/world/lists/force_frontier.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/param_word.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Indexed by the value of AroundKind, so the enum must stay gapless from 0 and in step with
// kAroundKindCount. The shares start without a dirty mark; the missing matrix is what triggers the
// first build.
std::array<AroundShare, kAroundKindCount> g_aroundShares;

constexpr int kHarbourClass = 1;
constexpr int kMaxShare = 100;

// Cells lie row by row: with 6 columns, row 2 column 3 is cell 15. Callers must bound both numbers
// first, as a negative one would turn into a huge index.
size_t CellIndex(const AroundMatrix& m, int row, int col) {
    return static_cast<size_t>(row) * static_cast<size_t>(m.cols) + static_cast<size_t>(col);
}

// A square a unit could cross: not closed on every side, and not water
// unless it lies in a harbour's area.
bool IsUsableSquare(const CSquareData* square) {
    if (!IsValidData(square) || square->IsFullyClosed()) {
        return false;
    }
    if (!square->IsWater()) {
        return true;
    }
    // Water counts only through the building whose area it lies in; water without a valid building
    // is never usable.
    const CChiikiBuildingData* owner = square->GetBuilding();
    return IsValidData(owner) && owner->GetBuildingClass() == kHarbourClass;
}

// A building without a valid top force gets -1, which AddLink drops, so unowned buildings add no
// link to the force table.
int TopForceIndexOf(const CGameData* record) {
    const auto* b = DowncastIfValid<CChiikiBuildingData>(record);
    if (b == nullptr) {
        return -1;
    }
    const CForceData* top = b->GetTopForce();
    return IsValidData(top) ? top->GetTopForceIndex() : -1;
}

}  // namespace

AroundShare& GetAroundShare(AroundKind kind) {
    return g_aroundShares[static_cast<size_t>(kind)];
}

int AcquireShare(AroundShare& share, int n) {
    share.references += n;
    return share.references;
}

int ReleaseShare(AroundShare& share, int n) {
    share.references -= n;
    // Releasing 3 of 2 references ends at 0, not -1, so a later acquire starts counting from a
    // true zero.
    if (share.references <= 0) {
        share.matrix.reset();
        share.references = 0;
    }
    return share.references;
}

// Without discard the old matrix stays readable through the share until the next GetNeighbours
// replaces it.
void InvalidateShare(AroundShare& share, bool discard) {
    share.dirty = 1;
    if (discard) {
        share.matrix.reset();
    }
}

std::unique_ptr<AroundMatrix> NewMatrix(int rows, int cols) {
    if (rows <= 0 || cols <= 0) {
        return nullptr;
    }
    auto matrix = std::make_unique<AroundMatrix>();
    matrix->rows = rows;
    matrix->cols = cols;
    // The -1 fill is needed by AddLink, which takes the first negative cell of a row as free.
    matrix->cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), -1);
    return matrix;
}

int MatrixCell(const AroundMatrix* matrix, int row, int col) {
    if (matrix == nullptr || row < 0 || row >= matrix->rows || col < 0 || col >= matrix->cols) {
        return -1;
    }
    return matrix->cells[CellIndex(*matrix, row, col)];
}

// Cells of dst outside the overlap keep their values. Copying 10 by 10 into 10 by 3 fills the
// three columns and still returns false.
bool CopyMatrix(AroundMatrix* dst, const AroundMatrix* src) {
    if (dst == nullptr || src == nullptr) {
        return false;
    }
    const int rows = std::min(dst->rows, src->rows);
    const int cols = std::min(dst->cols, src->cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            dst->cells[CellIndex(*dst, r, c)] = src->cells[CellIndex(*src, r, c)];
        }
    }
    return src->rows <= dst->rows && src->cols <= dst->cols;
}

// --- The handle ------------------------------------------------------------------

CGameDataAround::CGameDataAround(AroundShare& share, CKeldDataList& scratch, int elementCount,
                                 int areaCount)
    : share_(share), scratch_(scratch), elementCount_(elementCount), areaCount_(areaCount) {
    // A handle is one reference from here to its destructor, so a matrix outlives it only if
    // something else holds the share too. scratch_ refers to a member of the derived handle that
    // is not constructed yet, so it must not be used here.
    AcquireShare(share_, 1);
}

CGameDataAround::~CGameDataAround() {
    ReleaseShare(share_, 1);
}

int CGameDataAround::GetNeighbours(CKeldDataList& list, int area, bool rebuild) {
    if (share_.matrix == nullptr || share_.dirty != 0 || rebuild) {
        // Always from scratch: a row may now need more columns than the
        // last build gave it, and no link may be lost.
        auto full = NewMatrix(areaCount_, areaCount_);
        share_.matrix.reset();
        if (full != nullptr) {
            // The full matrix has a column for every area, so no row can run out of space while
            // the longest row is still unknown.
            const int longest = BuildMatrix(*full);
            // A table without a single link is built too (one column of
            // -1): it must not be built again at every question.
            share_.matrix = NewMatrix(areaCount_, std::max(longest, 1));
            // The false result is expected when columns are cut off. Nothing is lost: with a
            // longest row of 7, column 7 and those after it hold only -1.
            CopyMatrix(share_.matrix.get(), full.get());
        }
    }
    share_.dirty = 0;
    std::vector<int> row;
    const AroundMatrix* m = share_.matrix.get();
    if (m != nullptr && area >= 0 && area < m->rows) {
        for (int c = 0; c < m->cols; ++c) {
            row.push_back(m->cells[CellIndex(*m, area, c)]);
        }
    }
    // The closing -1 ends a row that uses every column, and keeps the array non-empty when the
    // area is out of range.
    row.push_back(-1);
    return list.SetFromIndices(row.data(), static_cast<int>(row.size()));
}

int CGameDataAround::BuildMatrix(AroundMatrix& matrix) {
    std::fill(matrix.cells.begin(), matrix.cells.end(), -1);
    int longest = 0;
    for (int i = 0; i < elementCount_; ++i) {
        const CGameData* e = GetElement(i);
        if (!IsValidData(e)) {
            continue;
        }
        const int a = GetAreaOf(e);
        // Each element fills and drains the scratch list before the next one. A nested building
        // table has a scratch list of its own, so its rebuild in the middle of this walk does not
        // disturb this one.
        CollectElementNeighbours(scratch_, i);
        while (!scratch_.IsEmpty()) {
            // Only row a is written. The reverse link comes when the walk reaches the neighbour,
            // so a side closed in one direction can leave a link that runs one way.
            AddLink(matrix, a, GetAreaOf(scratch_.RemoveHead()), longest);
        }
    }
    return longest;
}

void CGameDataAround::AddLink(AroundMatrix& matrix, int a, int b, int& longest) const {
    if (a < 0 || a >= areaCount_ || b < 0 || b >= areaCount_ || a == b || a >= matrix.rows) {
        return;
    }
    // Never past the row's end, whatever the area count says.
    const int cols = std::min(areaCount_, matrix.cols);
    // Takes the first free cell and stops at a duplicate. With a row of 4, 9, -1, adding 9 changes
    // nothing, while adding 2 gives 4, 9, 2 and raises longest to at least 3.
    for (int c = 0; c < cols; ++c) {
        int32_t& cell = matrix.cells[CellIndex(matrix, a, c)];
        if (cell == b) {
            return;
        }
        if (cell < 0 || cell >= areaCount_) {
            cell = b;
            longest = std::max(longest, c + 1);
            return;
        }
    }
}

// --- Squares into regional-building areas -------------------------------------------

CChiikiBuildingAround::CChiikiBuildingAround()
    : CGameDataAround(GetAroundShare(AroundKind::kChiikiBuilding), squares_,
                      GetMapWidth() * GetMapHeight(), kChiikiBuildingNumberCount),
      squares_(&IsRecordOf<CSquareData>) {}

CGameData* CChiikiBuildingAround::GetElement(int i) const {
    return GetSquareData(i);
}

int CChiikiBuildingAround::GetAreaOf(const CGameData* element) const {
    const auto* square = dynamic_cast<const CSquareData*>(element);
    return square != nullptr ? square->GetBuildingNumber() : -1;
}

int CChiikiBuildingAround::CollectElementNeighbours(CKeldDataList& list, int i) const {
    list.RemoveAll();
    const int width = GetMapWidth();
    const int count = width * GetMapHeight();
    const CSquareData* square = GetSquareData(i);
    // The width test comes before the division by width below.
    if (width <= 0 || i < 0 || i >= count || !IsUsableSquare(square)) {
        return 0;
    }
    const int x = i % width;
    struct Step {
        int direction;
        bool onMap;
        int index;
    };
    // Squares are numbered row by row, so x needs its own edge test: with width 100, square 199
    // has x 99, and square 200 starts the next row instead of lying beside it.
    const Step steps[] = {
        {2, x + 1 < width, i + 1},
        {4, i + width < count, i + width},
        {6, x - 1 >= 0, i - 1},
        {0, i - width >= 0, i - width},
    };
    for (const Step& s : steps) {
        if (!s.onMap || square->IsSideClosed(s.direction)) {
            continue;
        }
        CSquareData* next = GetSquareData(s.index);
        if (IsUsableSquare(next)) {
            list.AddTail(next);
        }
    }
    return list.GetCount();
}

// --- Regional buildings into cities, corps and realms --------------------------------

CChiikiBuildingGroupAround::CChiikiBuildingGroupAround(AroundShare& share, int areaCount)
    : CGameDataAround(share, buildings_, kChiikiBuildingNumberCount, areaCount) {}

CGameData* CChiikiBuildingGroupAround::GetElement(int i) const {
    return GetChiikiBuildingByIndex(i);
}

int CChiikiBuildingGroupAround::CollectElementNeighbours(CKeldDataList& list, int i) const {
    const CChiikiBuildingData* b = GetChiikiBuildingByIndex(i);
    // An invalid building asks for area -1 and gets no neighbours. Passing false lets one build of
    // the square table serve the whole walk.
    return squares_.GetNeighbours(list, IsValidData(b) ? b->GetNumber() : -1, false);
}

CCityAround::CCityAround()
    : CChiikiBuildingGroupAround(GetAroundShare(AroundKind::kCity), kCityCount) {}

int CCityAround::GetAreaOf(const CGameData* element) const {
    const auto* b = DowncastIfValid<CChiikiBuildingData>(element);
    const CCityData* city = b != nullptr ? b->GetCity() : nullptr;
    return IsValidData(city) ? city->GetIndex() : -1;
}

CCorpsAround::CCorpsAround()
    : CChiikiBuildingGroupAround(GetAroundShare(AroundKind::kCorps), kForceCount) {}

int CCorpsAround::GetAreaOf(const CGameData* element) const {
    const auto* b = DowncastIfValid<CChiikiBuildingData>(element);
    const CForceData* owner = b != nullptr ? b->GetForce() : nullptr;
    return IsValidData(owner) ? owner->GetIndex() : -1;
}

CForceAround::CForceAround()
    : CChiikiBuildingGroupAround(GetAroundShare(AroundKind::kForce), kForceCount) {}

// Rows and cells of this table are top-force indices, unlike the corps table, which uses the index
// of the direct owner.
int CForceAround::GetAreaOf(const CGameData* element) const {
    return TopForceIndexOf(element);
}

// --- Invalidation ------------------------------------------------------------------

void InvalidateForceAdjacency(const CGameData* force) {
    // The building and city tables do not depend on who owns a building, so they stay as they are.
    InvalidateShare(GetAroundShare(AroundKind::kForce), false);
    InvalidateShare(GetAroundShare(AroundKind::kCorps), false);
    if (IsValidData(force)) {
        MarkFrontierRowDirty(force);
    } else {
        MarkAllFrontierRowsDirty();
    }
}

void InvalidateAllAdjacency() {
    for (int k = 0; k < kAroundKindCount; ++k) {
        InvalidateShare(GetAroundShare(static_cast<AroundKind>(k)), false);
    }
    MarkAllFrontierRowsDirty();
    RecomputeOpenSquareShares();
}

// Two passes are needed, as the average must be known before the first share is stored. Open
// squares of 30, 60 and 90 average 60 and give 50, 100 and 150, the last cut to 100.
void RecomputeOpenSquareShares() {
    int64_t total = 0;
    int valid = 0;
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        const CChiikiBuildingData* b = GetChiikiBuildingByIndex(i);
        if (IsValidData(b)) {
            total += b->GetOpenSquares();
            ++valid;
        }
    }
    const int64_t average = valid > 0 ? total / valid : 0;
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        CChiikiBuildingData* b = GetChiikiBuildingByIndex(i);
        if (!IsValidData(b)) {
            continue;
        }
        // With no open squares on average there is nothing to share.
        const int64_t share =
            average > 0 ? std::min<int64_t>(kMaxShare, b->GetOpenSquares() * int64_t{100} / average)
                        : 0;
        // The word is read, changed in one byte and written back, so that its other parts are
        // kept.
        CParamWord word(b->GetParamWord());
        word.SetByte2(static_cast<int>(share));
        b->SetParamWord(word.Raw());
    }
}
