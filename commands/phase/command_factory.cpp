/*
 * Makes the command entry for a command code and the object whose menu was opened. The code is
 * first sorted into a target kind, the kind decides how the selected object becomes a target, and
 * the code's row in the maker table builds the entry with it. The switch over codes and the maker
 * table are separate lists that must agree, since a code yields an entry only with both a kind and
 * a maker. The target is also stored as the entry's command object, on which its ownership test
 * relies.
 */
#include "commands/phase/command_factory.h"

#include "commands/phase/building_order_entries.h"
#include "commands/phase/command_entry.h"
#include "commands/phase/diplomacy_entries.h"
#include "commands/phase/domestic_entries.h"
#include "commands/phase/kensetsu_shingun_entry.h"
#include "commands/phase/mission_entries.h"
#include "commands/phase/officer_mission_entries.h"
#include "commands/phase/personnel_entries.h"
#include "commands/phase/unit_order_entries.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/unit_data.h"

namespace {

using EntryMaker = CCommandEntry* (*)(CCommandPhase* phase, CForceData* force, CGameData* target);

// The table has one row more than this, 53 rows for the codes 0 to 52. If this is raised without
// adding rows, the new ones at the end are null and make no entry.
constexpr int32_t kLastEntryCode = 52;

// An entry built with (phase, force, target), the target taken as the kind
// the code acts on (null when it is not).
template <class Entry, class Target>
CCommandEntry* MakeTargetEntry(CCommandPhase* phase, CForceData* force, CGameData* target) {
    // For each filled row the target class matches the kind GetCommandTargetKind gives the code,
    // so the cast only restores the type lost in the common signature. The entry is built even
    // when the target is null, and its class has to cope with that.
    return new Entry(phase, force, dynamic_cast<Target*>(target));
}

// An entry that acts for the whole force, built with (phase, force).
template <class Entry>
CCommandEntry* MakeForceEntry(CCommandPhase* phase, CForceData* force, CGameData* /*target*/) {
    // The unused parameter is there so that both templates fit the one EntryMaker signature.
    return new Entry(phase, force);
}

// The maker of each code's entry class, by code; a code's row is filled when
// its entry class is built, and a code without one makes no entry.
// clang-format off
constexpr EntryMaker kEntryMakers[kLastEntryCode + 1] = {
    &MakeTargetEntry<CJunsatsuEntry, CCityData>,  // 0
    &MakeTargetEntry<CShougyouEntry, CCityData>,  // 1
    &MakeTargetEntry<CKaikonEntry, CCityData>,  // 2
    &MakeTargetEntry<CKaishuuEntry, CChiikiBuildingData>,  // 3
    &MakeTargetEntry<CChouheiEntry, CCityData>,  // 4
    &MakeTargetEntry<CKunrenEntry, CChiikiBuildingData>,  // 5
    &MakeTargetEntry<CKounyuuEntry, CCityData>,  // 6
    &MakeTargetEntry<CBaikyakuEntry, CCityData>,  // 7
    &MakeTargetEntry<CDemolishEntry, CChiikiBuildingData>,  // 8
    &MakeTargetEntry<CShutsujinEntry, CChiikiBuildingData>,  // 9
    &MakeTargetEntry<CKensetsuEntry, CChiikiBuildingData>,  // 10
    &MakeTargetEntry<CYusouEntry, CChiikiBuildingData>,  // 11
    &MakeForceEntry<CIninEntry>,  // 12
    &MakeForceEntry<CGunshiEntry>,  // 13
    &MakeForceEntry<CShakuiEntry>,  // 14
    &MakeForceEntry<CHoubiEntry>,  // 15
    &MakeForceEntry<CJuyoEntry>,  // 16
    &MakeForceEntry<CBosshuuEntry>,  // 17
    &MakeForceEntry<CShodanEntry>,  // 18
    &MakeForceEntry<CTsuihouEntry>,  // 19
    nullptr,  // 20
    &MakeTargetEntry<CYobiyoseEntry, CChiikiBuildingData>,  // 21
    &MakeTargetEntry<CIdouEntry, CChiikiBuildingData>,  // 22
    &MakeTargetEntry<CTansakuEntry, CChiikiBuildingData>,  // 23
    &MakeTargetEntry<CTouyouEntry, CChiikiBuildingData>,  // 24
    &MakeTargetEntry<CGihouEntry, CChiikiBuildingData>,  // 25
    &MakeTargetEntry<CKakuranEntry, CChiikiBuildingData>,  // 26
    &MakeTargetEntry<CGekireiEntry, CChiikiBuildingData>,  // 27
    &MakeTargetEntry<CKyuuenEntry, CChiikiBuildingData>,  // 28
    &MakeTargetEntry<CRikanEntry, CChiikiBuildingData>,  // 29
    &MakeTargetEntry<CYakiuchiEntry, CChiikiBuildingData>,  // 30
    &MakeTargetEntry<CDasshuEntry, CChiikiBuildingData>,  // 31
    &MakeTargetEntry<CRyuugenEntry, CChiikiBuildingData>,  // 32
    &MakeTargetEntry<CZouteiEntry, CChiikiBuildingData>,  // 33
    &MakeTargetEntry<CYouseiEntry, CChiikiBuildingData>,  // 34
    &MakeTargetEntry<CHenkanEntry, CChiikiBuildingData>,  // 35
    &MakeTargetEntry<CKankokuEntry, CChiikiBuildingData>,  // 36
    nullptr,  // 37
    &MakeTargetEntry<CKougekiEntry, CUnitData>,  // 38
    &MakeTargetEntry<CShingunEntry, CUnitData>,  // 39
    nullptr,  // 40
    nullptr,  // 41
    nullptr,  // 42
    nullptr,  // 43
    nullptr,  // 44
    nullptr,  // 45
    nullptr,  // 46
    nullptr,  // 47
    nullptr,  // 48
    nullptr,  // 49
    nullptr,  // 50
    &MakeTargetEntry<CUnitYusouEntry, CUnitData>,  // 51
    &MakeTargetEntry<CKensetsuShingunEntry, CUnitData>,  // 52
};
// clang-format on

}  // namespace

// The codes left at kNone (20, 37, 40 to 50 and whatever lies outside 0 to 52) are the ones
// without a maker. A new code needs a case here and a row in the table; with only one of them
// MakeCommandEntry still returns null.
CommandTarget GetCommandTargetKind(int32_t code) {
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 6:
        case 7:
            return CommandTarget::kCity;
        case 3:
        case 5:
        case 8:
        case 9:
        case 10:
        case 11:
            return CommandTarget::kBuilding;
        case 38:
        case 39:
        case 51:
        case 52:
            return CommandTarget::kUnit;
        default:
            break;
    }
    if (code >= 12 && code <= 19) {
        return CommandTarget::kForce;
    }
    // Code 20 falls between this range and the one before it and so ends as kNone.
    if (code >= 21 && code <= 36) {
        return CommandTarget::kBuilding;
    }
    return CommandTarget::kNone;
}

CGameData* GetCommandTarget(int32_t code, CMapObjectData* selected) {
    switch (GetCommandTargetKind(code)) {
        case CommandTarget::kCity:
            // A failed cast gives null, which is how an object of the wrong kind is turned away.
            // For a regional building that is not a city, code 0 gets null, while code 5 gets the
            // building.
            return dynamic_cast<CCityData*>(selected);
        case CommandTarget::kBuilding:
            return dynamic_cast<CChiikiBuildingData*>(selected);
        case CommandTarget::kUnit:
            // This needs the validity test because it calls a method on the object; the casts
            // above accept a null pointer as it is.
            return IsValidData(selected) ? selected->GetUnit() : nullptr;
        case CommandTarget::kForce:
        case CommandTarget::kNone:
            break;
    }
    return nullptr;
}

// The caller owns the entry returned: the phase either links it as the next process or deletes it
// after asking for its availability.
CCommandEntry* MakeCommandEntry(CCommandPhase* phase, CForceData* force, int32_t code,
                                CMapObjectData* selected) {
    // A negative code has kind kNone, so this test keeps the index from going below the table, and
    // the second half keeps it from going past the end.
    if (GetCommandTargetKind(code) == CommandTarget::kNone || code > kLastEntryCode) {
        return nullptr;
    }
    EntryMaker make = kEntryMakers[code];
    if (make == nullptr) {
        return nullptr;
    }
    // For a unit code with a building selected, the target is the unit that GetUnit answers, so
    // ownership is later tested on that unit and not on the building. For a force code the target
    // is null and the ownership test does not apply.
    CGameData* target = GetCommandTarget(code, selected);
    CCommandEntry* entry = make(phase, force, target);
    if (entry != nullptr) {
        // Every entry checks whose object it was given in one place.
        entry->SetCommandObject(dynamic_cast<CMapObjectData*>(target));
    }
    return entry;
}
