/*
 * Guards the mission record's count and entry access against values out of range; both records
 * finish at once when played.
 */
#include "map/anime_panel_records.h"

#include <algorithm>

void CAnimeMissionData::SetCount(int count) {
    count_ = std::clamp(count, 0, kAnimeMissionEntryMax);
}

// The bound is the array's size and not count_, so entries can be filled before SetCount.
AnimeMissionEntry* CAnimeMissionData::GetEntry(int i) {
    return i >= 0 && i < kAnimeMissionEntryMax ? &entries_[static_cast<std::size_t>(i)] : nullptr;
}

const AnimeMissionEntry* CAnimeMissionData::GetEntry(int i) const {
    return i >= 0 && i < kAnimeMissionEntryMax ? &entries_[static_cast<std::size_t>(i)] : nullptr;
}

int CAnimeMissionData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}

int CAnimePointData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}
