/*
 * Sorts records by taking their pointers from a list into an array, sorting the array and
 * refilling a list from it. The comparison functions order the records by Big5 text: each fetches
 * a name from both sides, directly or through a related person.
 */
#include "ui/data_list_sorter.h"

#include <string>

#include "game/world/data_list.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "platform/codepage950.h"

// Members initialise in the order the class declares them, not in the order written here, and
// array_ is built from state_ and rows_.
CDataListSorter::CDataListSorter(const CKeldDataList& list, ListRowCompare compare)
    : rows_(static_cast<size_t>(list.GetCount())), array_(state_, rows_), compare_(compare) {
    int i = 0;
    for (CGameData* record : list) {
        array_.SetRecord(i++, record);
    }
}

// The rows are those taken in the constructor, so a record added to the source list since then is
// not in the result.
void CDataListSorter::SortInto(CKeldDataList& list, bool descending) {
    list.RemoveAll();
    array_.Sort(compare_, 0, descending);
    const int count = array_.Count();
    for (int i = 0; i < count; ++i) {
        list.AddTail(array_.GetRecord(i));
    }
}

namespace {

// Parameter 5: the record's name (a person's full name).
constexpr int kNameCode = 5;

// A missing record has the empty name.
std::string NameParamOf(const CGameData* record) {
    std::string text;
    if (IsValidData(record)) {
        record->GetParamText(text, kNameCode);
    }
    return text;
}

}  // namespace

// The direction is ignored in this and the other comparisons; it goes to the array's Sort instead.
int CompareRecordsByName(const CGameData* left, const CGameData* right, int /*user*/,
                         bool /*descending*/) {
    return platform::CompareBig5(NameParamOf(left), NameParamOf(right));
}

int CompareForcesByRulerName(const CGameData* left, const CGameData* right, int /*user*/,
                             bool /*descending*/) {
    // A record that is no valid force gives null here, so it compares by the empty name, just as a
    // force without a valid ruler does.
    auto ruler = [](const CGameData* record) -> const CGameData* {
        const CForceData* force = DowncastIfValid<CForceData>(record);
        return force != nullptr ? force->GetRuler() : nullptr;
    };
    return platform::CompareBig5(NameParamOf(ruler(left)), NameParamOf(ruler(right)));
}

int CompareForcesByLeaderName(const CGameData* left, const CGameData* right, int /*user*/,
                              bool /*descending*/) {
    auto leader = [](const CGameData* record) -> const CGameData* {
        const CForceData* force = DowncastIfValid<CForceData>(record);
        return force != nullptr ? force->GetLeader() : nullptr;
    };
    return platform::CompareBig5(NameParamOf(leader(left)), NameParamOf(leader(right)));
}

int CompareUnitsByCommanderName(const CGameData* left, const CGameData* right, int /*user*/,
                                bool /*descending*/) {
    auto commander = [](const CGameData* record) -> const CGameData* {
        const CUnitData* unit = DowncastIfValid<CUnitData>(record);
        return unit != nullptr ? unit->GetLeader() : nullptr;
    };
    return platform::CompareBig5(NameParamOf(commander(left)), NameParamOf(commander(right)));
}
