/*
 * Sorts command codes by what they act on, narrows the selected map object to that kind, and looks
 * up the maker for the command's entry. MakeCommandEntry leads through the other two functions: it
 * turns away codes without a target kind, finds the row in kEntryMakers, and passes the maker the
 * phase, the force and the target.
 */
#include "commands/command_factory.h"

#include "commands/command_entry.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/unit_data.h"

namespace {

using EntryMaker = CCommandEntry* (*)(CCommandPhase* phase, CForceData* force, CGameData* target);

constexpr int32_t kLastEntryCode = 52;

// The maker of each code's entry class, by code; a code's row is filled when
// its entry class is built, and a code without one makes no entry.
constexpr EntryMaker kEntryMakers[kLastEntryCode + 1] = {};

}  // namespace

// Codes outside the cases and ranges, such as 20, 37, 40 to 50 and negative ones, are kNone.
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
    if (code >= 21 && code <= 36) {
        return CommandTarget::kBuilding;
    }
    return CommandTarget::kNone;
}

// Null comes back for a selection of the wrong type and also for force commands, which take no map
// object, so null alone does not tell which it was.
CGameData* GetCommandTarget(int32_t code, CMapObjectData* selected) {
    switch (GetCommandTargetKind(code)) {
        case CommandTarget::kCity:
            return dynamic_cast<CCityData*>(selected);
        case CommandTarget::kBuilding:
            return dynamic_cast<CChiikiBuildingData*>(selected);
        case CommandTarget::kUnit:
            return IsValidData(selected) ? selected->GetUnit() : nullptr;
        case CommandTarget::kForce:
        case CommandTarget::kNone:
            break;
    }
    return nullptr;
}

CCommandEntry* MakeCommandEntry(CCommandPhase* phase, CForceData* force, int32_t code,
                                CMapObjectData* selected) {
    // The kind test also stops negative codes, so the index below stays within the 53 rows.
    if (GetCommandTargetKind(code) == CommandTarget::kNone || code > kLastEntryCode) {
        return nullptr;
    }
    EntryMaker make = kEntryMakers[code];
    if (make == nullptr) {
        return nullptr;
    }
    return make(phase, force, GetCommandTarget(code, selected));
}
