#include "game/world/records/param_word.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/world_tables.h"

namespace {
constexpr uint32_t kMaskCode = 0x000000FF;
constexpr uint32_t kMaskLowValue = 0x0000007F;
constexpr uint32_t kMaskFlag7 = 0x00000080;
constexpr uint32_t kMaskFlag8 = 0x00000100;
constexpr uint32_t kMaskFlag11 = 0x00000800;
constexpr uint32_t kMaskAmount = 0x00003F00;
constexpr uint32_t kMaskObjectKind = 0x0000F000;
constexpr uint32_t kMaskObjectNumber = 0x0FFF0000;
constexpr uint32_t kMaskByte2 = 0x00FF0000;
constexpr uint32_t kMaskFlag24 = 0x01000000;
constexpr int kAmountUnit = 2500;
constexpr int kAmountLimit = 150000;
}  // namespace

int CParamWord::Field(uint32_t mask) const {
    return get_bit_data(word_, mask);
}

void CParamWord::SetField(uint32_t mask, int v) {
    set_bit_data(word_, mask, v);
}

int CParamWord::GetCode() const {
    return Field(kMaskCode);
}
void CParamWord::SetCode(int v) {
    SetField(kMaskCode, v);
}
int CParamWord::GetLowValue() const {
    return Field(kMaskLowValue);
}
void CParamWord::SetLowValue(int v) {
    SetField(kMaskLowValue, v);
}
int CParamWord::GetFlag7() const {
    return Field(kMaskFlag7);
}
void CParamWord::SetFlag7(bool on) {
    SetField(kMaskFlag7, on ? 1 : 0);
}
int CParamWord::GetFlag8() const {
    return Field(kMaskFlag8);
}
void CParamWord::SetFlag8(bool on) {
    SetField(kMaskFlag8, on ? 1 : 0);
}
int CParamWord::GetFlag11() const {
    return Field(kMaskFlag11);
}
void CParamWord::SetFlag11(bool on) {
    SetField(kMaskFlag11, on ? 1 : 0);
}
int CParamWord::GetFlag24() const {
    return Field(kMaskFlag24);
}
void CParamWord::SetFlag24(bool on) {
    SetField(kMaskFlag24, on ? 1 : 0);
}
int CParamWord::GetByte2() const {
    return Field(kMaskByte2);
}
void CParamWord::SetByte2(int v) {
    SetField(kMaskByte2, v);
}

int CParamWord::GetAmount() const {
    return Field(kMaskAmount) * kAmountUnit;
}

void CParamWord::SetAmount(int amount) {
    SetField(kMaskAmount, (min(amount, kAmountLimit) + kAmountUnit - 1) / kAmountUnit);
}

int CParamWord::GetObjectKind() const {
    return Field(kMaskObjectKind);
}

void CParamWord::SetObjectRef(int kind, int index) {
    SetField(kMaskObjectKind, kind);
    SetField(kMaskObjectNumber, index < 0 ? 0 : index + 1);
}

int CParamWord::ObjectNumber() const {
    return Field(kMaskObjectNumber);
}

CForceData* CParamWord::GetForce() const {
    const int n = ObjectNumber();
    return GetObjectKind() == kObjectForce && n > 0 ? GetForceData(n - 1) : nullptr;
}

CChiikiBuildingData* CParamWord::GetBuilding() const {
    const int n = ObjectNumber();
    return GetObjectKind() == kObjectBuilding && n > 0 ? GetChiikiBuildingByIndex(n - 1) : nullptr;
}

CAreaData* CParamWord::GetArea() const {
    const int n = ObjectNumber();
    return GetObjectKind() == kObjectArea && n > 0 ? GetAreaData(n - 1) : nullptr;
}

void CParamWord::SetForceRef(const CForceData* force) {
    if (IsValidData(force)) {
        SetObjectRef(kObjectForce, force->GetTopForceIndex());
    } else {
        SetObjectRef(kObjectNone, -1);
    }
}

void CParamWord::SetBuildingRef(const CChiikiBuildingData* building) {
    if (IsValidData(building)) {
        SetObjectRef(kObjectBuilding, building->GetNumber());
    } else {
        SetObjectRef(kObjectNone, -1);
    }
}

void CParamWord::SetAreaRef(const CAreaData* area) {
    if (IsValidData(area)) {
        SetObjectRef(kObjectArea, area->GetIndex());
    } else {
        SetObjectRef(kObjectNone, -1);
    }
}

TypedId CParamWord::GetObjectTypedId() const {
    const CGameData* candidates[] = {GetForce(), GetBuilding(), GetArea()};
    for (const CGameData* record : candidates) {
        if (IsValidData(record)) {
            return record->GetTypedId();
        }
    }
    return kNoTypedId;
}
