// The force's state title and official rank by name and value.
#include "game/world/records/force_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Every force's lowest official rank carries no name.
constexpr int kLowestKanshaku = kKanshakuCount - 1;

}  // namespace

const char* CForceData::KokugouNameText() const {
    return KokugouNameByIndex(GetKokugouIndex());
}

CKanshakuData* CForceData::GetKanshaku() const {
    return GetKanshakuData(GetKanshakuIndex());
}

const char* CForceData::KanshakuNameText() const {
    const CKanshakuData* rank = GetKanshaku();
    return IsValidData(rank) && GetKanshakuIndex() != kLowestKanshaku ? rank->Name() : "";
}

int CForceData::GetKanshakuValue() const {
    const CKanshakuData* rank = GetKanshaku();
    return IsValidData(rank) ? rank->GetLoyaltyValue() : 0;
}
